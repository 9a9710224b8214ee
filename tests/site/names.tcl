# names.tcl -- a model for the site run whose names the site must carry: a
# page "grüße" (linked from the navigation bar and reached by a redirect)
# and a success page "dank-schön", an insert named "header" like PHP's
# function,
# a column "first name" whose values the list's action link carries, a list
# over a join, a paged list, two global frames, each shown by its page, and
# a page parameter and an action parameter named "action" (the action's
# hands the city on to the success page's).
#     editor --trusted-script tests/site/names.tcl <output folder> database host port user password [variant]
# A variant gives the model a shape the generator refuses: "clash" a page
# "Start" beside "start", "blank" a page "thank you", "quote" a page
# "don't", "upload" a file field handed to a text parameter, "size" a paged list of 0 rows a page,
# "variable" an action parameter named "link".
# Sourced without a folder it only builds the model: [names] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::names {}

proc ::names {{database names} {host 127.0.0.1} {port 3306} {user names} {password ""} {variant ""}} {
    namespace upvar ::names n n
    array unset n
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name names} $database $host $port $user $password] \
        root app zone bar meta db lib
    set pager [$add $lib navigationElement [$new NavigationElement name pages code {
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
}]]

    # The people with their towns, and the towns with their countries.
    set people [$add $db dataSources [$new DataSourceDB name person]]
    foreach column {{first name} city} {
        set c [$add $people columns [$new DBColumn name $column]]
        $add $c type [::c::DBString_new]
        set n(column:$column) $c
    }
    set towns [$add $db dataSources [$new DataSourceDB name town]]
    foreach column {place country} {
        set c [$add $towns columns [$new DBColumn name $column]]
        $add $c type [::c::DBString_new]
        set n(column:$column) $c
    }
    set join [$add $db dataSources [$new DataSourceJoin name personTown]]
    $ref $join dataSource1 $people
    $ref $join dataSource2 $towns
    $ref $join columnRef1 $n(column:city)
    $ref $join columnRef2 $n(column:place)
    set paged [$add $db dataSources [$new LimitDataSource name personPage]]
    $ref $paged sourceDataSouce $people
    foreach {name role} {first minRow count maxRow} {
        set p [$add $paged formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        $ref [$add $paged $role [$new ParameterValueExpression]] parameter $p
    }
    # The insert is named like PHP's header(): its function is the site's.
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name header]]
    $ref $insert targetDataSource $people
    foreach {param column} {first {first name} city city} {
        set p [$add $insert formalParams [$new DataSourceFormalParam name $param]]
        $add $p type [::c::DBString_new]
        set v [$add $insert values [$new DataSourceValue]]
        $ref $v column $n(column:$column)
        $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
        set n(param:$param) $p
    }
    set delete [$add $db dataSourceModifications [$new DataSourceDelete name removePerson]]
    $ref $delete targetDataSource $people
    set who [$add $delete formalParams [$new DataSourceFormalParam name who]]
    $add $who type [::c::DBString_new]
    set eq [$add $delete conditions [$new BinaryExpression operator =]]
    $ref [$add $eq leftOperand [$new ColumnValueExpression]] column $n(column:first name)
    $ref [$add $eq rightOperand [$new ParameterValueExpression]] parameter $who

    # Two global frames, each shown by one page.
    foreach frame {top bottom} {
        set n(frame:$frame) [$add $app frames [$new GlobalFrame name $frame]]
        $add $n(frame:$frame) components [$new Heading text "The $frame frame" level 2]
    }

    # The start page: the top frame and the form.
    set start [$add $zone webTargets [$new WebPage name start title "Names"]]
    set frame [$add $start frame [$new Frame]]
    $ref [$add $frame components [$new FrameRef]] frame $n(frame:top)
    set form [$add $frame components [$new Formular]]
    foreach field {first city} {
        set n(field:$field) [$add $form elements [$new FormularTextElement name $field label $field]]
        $add $n(field:$field) condition [$new FormularCondition]
    }
    # The page of greetings: the bottom frame, the people with the remove
    # links, the people with their countries, the paged people.
    set greetings [$add $zone webTargets [$new WebPage name "gr\u00fc\u00dfe" title "Greetings"]]
    set frame [$add $greetings frame [$new Frame]]
    $ref [$add $frame components [$new FrameRef]] frame $n(frame:bottom)
    set list [$add $frame components [$new ListOutputElement]]
    $ref $list dataSource $people
    $ref [$add $frame components [$new ListOutputElement]] dataSource $join
    set size [expr {$variant eq "size" ? 0 : 5}]
    set pagedList [$add $frame components [$new ListOutputElement maxNumberOfElements $size]]
    $ref $pagedList dataSource $paged
    $ref $pagedList navigationElement $pager
    # The thanks take a parameter named "action", as a request's field
    # often is, and show it.
    set thanks [$add $zone webTargets [$new WebPage name "dank-sch\u00f6n" title "Thanks"]]
    set said [$add $thanks formalParameter [$new WebNodeFormalParam name action]]
    $add $said type [::c::DBString_new]
    set frame [$add $thanks frame [$new Frame]]
    $add $frame components [$new Heading text "Thank you" level 1]
    set p [$add $frame components [$new Paragraph]]
    $add $p fragments [$new TextFragment value "From: "]
    $ref [$add $p fragments [$new OutputElement]] content $said

    # The action the form hands its fields to: the insert, then the thanks.
    set action [$add $zone webTargets [$new WebAction name sign]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach field {first city} {
        set name [expr {$variant eq "variable" && $field eq "city" ? "link" : $field}]
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $name]]
        $add $fp type [::c::DBString_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $fp
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $n(field:$field)
        set ap [$add $op params [$new DataSourceActualParam]]
        $ref $ap formalParam $n(param:$field)
        $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $fp
        set n(fp:$field) $hand
    }
    # Its parameter "action" takes the city too, and hands it on to the
    # thanks' parameter of that name.
    set fp [$add $action formalParameter [$new WebNodeFormalParam name action]]
    $add $fp type [::c::DBString_new]
    set hand [$add $form actualParams [$new WebNodeActualParam]]
    $ref $hand formalParam $fp
    $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $n(field:city)
    set handler [$add $action successpage [$new ActionHandler]]
    $ref $handler targetpage $thanks
    set onward [$add $handler params [$new WebNodeActualParam]]
    $ref $onward formalParam $said
    $ref [$add $onward expressions [$new WebNodeVariableExpression]] content $fp
    $ref $form action $action
    # The action behind each person's first name: the person goes, the
    # greetings show again.
    set remove [$add $zone webTargets [$new WebAction name remove]]
    set op [$add $remove operations [$new DataBaseOperation]]
    $ref $op filter $delete
    set fp [$add $remove formalParameter [$new WebNodeFormalParam name who]]
    $add $fp type [::c::DBString_new]
    set ap [$add $op params [$new DataSourceActualParam]]
    $ref $ap formalParam $who
    $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $fp
    $ref [$add $remove successpage [$new ActionHandler]] targetpage $greetings
    set link [$add $list actionConnections [$new ActionConnection]]
    $ref $link action $remove
    set lp [$add $link actualParams [$new ListOutputActualParam]]
    $ref $lp formalParam $fp
    $ref $lp columnRef $n(column:first name)

    foreach target [list $start $greetings] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    switch -- $variant {
        clash {
            set page [$add $zone webTargets [$new WebPage name Start title "Another start"]]
            $add $page frame [$new Frame]
        }
        blank {
            set page [$add $zone webTargets [$new WebPage name "thank you" title "Thank you"]]
            $add $page frame [$new Frame]
            $ref [$add $bar elements [$new NavigationBarElement]] target $page
        }
        quote {
            set page [$add $zone webTargets [$new WebPage name "don't" title "Thanks"]]
            $add $page frame [$new Frame]
        }
        upload {
            set file [$add $form elements [$new FormularFileElement name picture label Picture]]
            $add $file condition [$new FormularCondition]
            $ref [::c::getFirst [::wm::role $n(fp:city) expressions]] content $file
        }
    }
    array set n [list root $root app $app start $start greetings $greetings form $form]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::names
