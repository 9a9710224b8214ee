# guestbook.tcl -- an example model built through the editor's ::c commands:
# a small guest book with a role, zones, pages, a navigation bar, a style
# sheet, a table, a list output that shows 20 entries a page, a form that
# inserts, and an action with a success page; a guarded moderation page whose
# list links each row's author to a guarded action that removes the entries
# of that author. Run it
# inside the editor to generate its site:
#     editor --trusted-script examples/guestbook.tcl <output folder>
# (or open it as a model: editor examples/guestbook.tcl <output folder>).
# Sourced without a folder it only builds the model: [guestbook] answers
# its root, which also becomes the editor's current model.

namespace eval ::guestbook {}

proc ::guestbook::new {type args} {
    set e [::c::${type}_new]
    foreach {role value} $args { ::c::setValue_internal [::wm::role $e $role] $value }
    return $e
}
proc ::guestbook::add {parent role child} {
    ::c::insertBefore_internal [::c::getEOL [::wm::role $parent $role]] $child
    return $child
}
proc ::guestbook::ref {element role target} {
    ::c::setValue_internal [::wm::role $element $role] $target
}

proc ::guestbook {{database guestbook} {host 127.0.0.1} {port 3306} {user guestbook} {password ""}} {
    namespace upvar ::guestbook e e
    array unset e
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    set root [$new Root]
    set app [$add $root webApp [$new WebApplication name guestbook imagePath images]]
    set zone [$add $app webZone [$new RootWebZone setSize {680 400}]]
    set bar [$add $app navigationBar [$new NavigationBar alignment left]]
    set style [$add $app styleSheet [$new StyleSheet name style]]
    set e(entriesClass) [$add $style custom [$new CustomStyleSheetBlock name entries]]
    set menuClass [$add $style custom [$new CustomStyleSheetBlock name menu]]
    $ref $bar styleSheetBlock $menuClass
    set meta [$add $app meta [$new MetaInformation name site]]
    $add $meta elements [$new MetaInformationElement property keywords value "guest book"]
    set db [$add $app database [$new DataBase name $database userName $user \
        userPassword $password hostName $host port $port dataBaseType mysql]]
    set e(admin) [$add $app roles [$new WebRole name admin color red]]

    # The table and its insert.
    set table [$add $db dataSources [$new DataSourceDB name entry position {30 20}]]
    foreach {col type} {author DBString message DBString} {
        set c [$add $table columns [$new DBColumn name $col]]
        $add $c type [::c::${type}_new]
        set e(column:$col) $c
    }
    set e(table) $table
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name addEntry position {30 20}]]
    $ref $insert targetDataSource $table
    foreach col {author message} {
        set p [$add $insert formalParams [$new DataSourceFormalParam name $col]]
        $add $p type [::c::DBString_new]
        set v [$add $insert values [$new DataSourceValue]]
        $ref $v column $e(column:$col)
        set x [$add $v expression [$new ParameterValueExpression]]
        $ref $x parameter $p
        set e(param:$col) $p
    }
    set e(insert) $insert

    # The entries a page at a time: from row `first`, `count` rows; the
    # navigation below the list links the pages before and after.
    set paged [$add $db dataSources [$new LimitDataSource name entryPage position {300 20}]]
    $ref $paged sourceDataSouce $table
    foreach {name role} {first minRow count maxRow} {
        set p [$add $paged formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        set x [$add $paged $role [$new ParameterValueExpression]]
        $ref $x parameter $p
    }
    set e(paged) $paged
    set lib [$add $root library [$new Library name lib]]
    set pager [$add $lib navigationElement [$new NavigationElement name pages code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
}]]

    # Pages: the start page with the list and the form, the thank-you page,
    # the login page a refused visitor is sent to, and the guarded page.
    set start [$add $zone webTargets [$new WebPage name start title "Guest book" position {60 20}]]
    set frame [$add $start frame [$new Frame]]
    $add $frame components [$new Heading text "Our guest book" level 1]
    set list [$add $frame components [$new ListOutputElement maxNumberOfElements 20]]
    $ref $list dataSource $paged
    $ref $list navigationElement $pager
    $ref $list styleSheetBlock $e(entriesClass)
    set e(list) $list
    set form [$add $frame components [$new Formular]]
    foreach {type name label} {
        FormularTextElement author "Your name"
        FormularTextAreaElement message "Your message"
    } {
        set e(field:$name) [$add $form elements [$new $type name $name label $label]]
        $add $e(field:$name) condition [$new FormularCondition]
    }
    set e(form) $form
    set thanks [$add $zone webTargets [$new WebPage name thanks title "Thank you" position {520 20}]]
    set f [$add $thanks frame [$new Frame]]
    $add $f components [$new Heading text "Thank you for your entry" level 1]
    set login [$add $zone webTargets [$new WebPage name login title "Login" position {60 300}]]
    set f [$add $login frame [$new Frame]]
    $add $f components [$new Heading text "Please log in" level 1]
    $ref $zone errorLink $login
    set area [$add $zone webTargets [$new SubWebZone name staff position {300 160} setSize {340 190}]]
    set rr [$add $area roles [$new WebRoleRef]]
    $ref $rr role $e(admin)
    $ref $area errorLink $login
    set guarded [$add $area webTargets [$new WebPage name moderate title "Moderation" position {50 20}]]
    set f [$add $guarded frame [$new Frame]]
    $add $f components [$new Heading text "Moderation" level 1]
    # The whole table, each author's name linked to the removal.
    set e(moderationList) [$add $f components [$new ListOutputElement]]
    $ref $e(moderationList) dataSource $table

    # The action the form calls: insert the entry, then show the thanks.
    # The form hands its fields to the action's parameters, which feed the
    # insert.
    set action [$add $zone webTargets [$new WebAction name sign position {290 20}]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach col {author message} {
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::DBString_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $fp
        set x [$add $hand expressions [$new WebNodeVariableExpression]]
        $ref $x content $e(field:$col)
        set ap [$add $op params [$new DataSourceActualParam]]
        $ref $ap formalParam $e(param:$col)
        set x [$add $ap expressions [$new WebNodeVariableExpression]]
        $ref $x content $fp
    }
    set success [$add $action successpage [$new ActionHandler]]
    $ref $success targetpage $thanks
    $ref $form action $action

    # The guarded action behind each row of the moderation list: it removes
    # the entries of the row's author, which the row's link hands over, and
    # shows the moderation page again.
    set delete [$add $db dataSourceModifications [$new DataSourceDelete name removeEntries position {300 20}]]
    $ref $delete targetDataSource $table
    set who [$add $delete formalParams [$new DataSourceFormalParam name author]]
    $add $who type [::c::DBString_new]
    set eq [$add $delete conditions [$new BinaryExpression operator =]]
    set x [$add $eq leftOperand [$new ColumnValueExpression]]
    $ref $x column $e(column:author)
    set x [$add $eq rightOperand [$new ParameterValueExpression]]
    $ref $x parameter $who
    set remove [$add $area webTargets [$new WebAction name remove position {50 110}]]
    set op [$add $remove operations [$new DataBaseOperation]]
    $ref $op filter $delete
    set fp [$add $remove formalParameter [$new WebNodeFormalParam name author]]
    $add $fp type [::c::DBString_new]
    set ap [$add $op params [$new DataSourceActualParam]]
    $ref $ap formalParam $who
    set x [$add $ap expressions [$new WebNodeVariableExpression]]
    $ref $x content $fp
    set back [$add $remove successpage [$new ActionHandler]]
    $ref $back targetpage $guarded
    set link [$add $e(moderationList) actionConnections [$new ActionConnection]]
    $ref $link action $remove
    set lp [$add $link actualParams [$new ListOutputActualParam]]
    $ref $lp formalParam $fp
    $ref $lp columnRef $e(column:author)

    foreach target [list $start $guarded] {
        set entry [$add $bar elements [$new NavigationBarElement]]
        $ref $entry target $target
    }
    array set e [list root $root app $app start $start thanks $thanks login $login \
        moderate $guarded action $action remove $remove zone $zone db $db]
    set ::vlAccess::rootNode $root
    return $root
}

# Run as the script the editor was given, with an output folder: build the
# model with the builder (the other arguments are its own) and generate,
# then print the generator's warnings as the messages pane shows them, and
# the site's session cookie and roles (::generator::siteNames).
proc ::guestbook::generateWhenRun {script builder} {
    if {[info exists ::wm::runningScript] && [info exists ::argv0]
        && [file tail $::argv0] eq [file tail $script] && [llength $::argv] >= 1} {
        set root [$builder {*}[lrange $::argv 1 end]]
        ::outputDirectory::setOutputDirectory [file normalize [lindex $::argv 0]]
        ::vlMessage::clear
        ::c::startProcessor_codeGen $root
        puts "The site is in [::outputDirectory::getOutputDirectory]"
        foreach line [::userMessages::generatorLines] {
            if {[lindex $line 0] eq "warning"} { puts [lindex $line 1] }
        }
        # The name of its session cookie and its roles, for whoever serves it.
        foreach line [::generator::siteNames [::c::getFirst [::wm::role $root webApp]]] { puts $line }
    }
}
::guestbook::generateWhenRun [info script] ::guestbook
