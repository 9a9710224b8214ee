# market.tcl -- a classifieds market for the site run. The start page has a
# search (a form whose target is the search page, handing the page's
# parameter "q" from its field "term") and a form that places an ad with
# its photo (a file field labelled "Foto"). A category's page, whose
# parameter "name" (a String) is the category, has a form to the action
# quickAd, whose parameter "name" is the seller's (from the field "Ihr
# Name", whose check reads the page's $name, the category) while the
# category goes to its "cat" from the page's name and its "note" is
# computed from the page's $name, and below it the category's ads. The search page lists the ads of the title
# it is given (their photos by their addresses) and has a form that keeps
# watch over the search, handing the page's "q" on. An ad's page, whose
# parameter "aid" (an Integer) is the ad, lists its messages and has two
# forms on one action, sendMessage, which both hand the ad on from the
# page: a message (its text must not be empty) and an offer, which hands
# its sender under another field's name. A global frame on the search
# page, the alert, keeps watch over another term: its post form's field
# "term" has the name of the start page's search field.
#     editor --trusted-script tests/site/market.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [market] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::market {}

proc ::market {{database market} {host 127.0.0.1} {port 3306} {user market} {password ""}} {
    namespace upvar ::market g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name market imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set g(filled) [siteFilled $lib]
    # A check that reads a value of the page beside the field's: the
    # category the ad goes to.
    set g(inCategory) [$add $lib formularconditions [$new FormularConditionDefinition name inCategory body {
$error = '';
if (!is_string($category) || $category === '') { $error = 'braucht eine Rubrik'; }
}]]
    set g(inCategory.category) [$add $g(inCategory) params [$new FormularConditionFormalParam name {$category}]]

    # The tables, each with an insert named after it, its columns those its
    # inserts fill; a quick ad goes into the ads without a photo, with a
    # note.
    foreach {table insert columns} {
        ad      add_ad      {cat DBString name DBString title DBString photo DBBlob}
        ad      add_quick   {cat DBString name DBString title DBString note DBString}
        message add_message {aid DBInteger body DBString sender DBString kind DBString offer DBString}
        watch   add_watch   {q DBString email DBString}
    } {
        if {![info exists g(table:$table)]} {
            set g(table:$table) [$add $db dataSources [$new DataSourceDB name $table]]
        }
        foreach {col type} $columns {
            if {[info exists g(column:$table.$col)]} continue
            set c [$add $g(table:$table) columns [$new DBColumn name $col]]
            $add $c type [::c::${type}_new]
            set g(column:$table.$col) $c
        }
        set i [$add $db dataSourceModifications [$new DataSourceInsert name $insert]]
        $ref $i targetDataSource $g(table:$table)
        set g(insert:$insert) $i
        set g(columns:$insert) $columns
        foreach {col type} $columns {
            set p [$add $i formalParams [$new DataSourceFormalParam name $col]]
            $add $p type [::c::${type}_new]
            set v [$add $i values [$new DataSourceValue]]
            $ref $v column $g(column:$table.$col)
            $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
            set g(param:$insert.$col) $p
        }
    }
    # The rows of a table whose column given equals the parameter of its name.
    foreach {name table col param type} {
        adsIn      ad      cat   cat DBString
        adsTitled  ad      title q   DBString
        messagesOf message aid   aid DBInteger
    } {
        set f [$add $db dataSources [$new DataSourceProjectionFilter name $name]]
        $ref $f sourceDataSource $g(table:$table)
        set p [$add $f formalParameters [$new DataSourceFormalParam name $param]]
        $add $p type [::c::${type}_new]
        set cond [$add $f condition [$new BinaryExpression operator =]]
        $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:$table.$col)
        $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p
        set g(filter:$name) $f
        set g(filterParam:$name) $p
    }

    # The pages, each with a parameter of the type given.
    foreach {name title param type} {
        start  "Markt"        ""   ""
        rubrik "Rubrik"       name DBString
        search "Suche"        q    DBString
        ad     "Anzeige"      aid  DBInteger
    } {
        set page [$add $zone webTargets [$new WebPage name $name title $title]]
        set g(page:$name) $page
        set g(frame:$name) [$add $page frame [$new Frame]]
        if {$param ne ""} {
            set fp [$add $page formalParameter [$new WebNodeFormalParam name $param]]
            $add $fp type [::c::${type}_new]
            set g(pageParam:$name) $fp
        }
    }

    # An action that stores the insert given from its parameters (named as
    # its columns), then shows the page given with its parameter from the
    # action's parameter given.
    proc ::market::action {name insert target from} {
        namespace upvar ::market g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        lassign [siteStoringAction $g(zone) $name $g(insert:$insert) $g(columns:$insert) $g(page:$target)] \
            action formals handler
        dict for {col fp} $formals { set g(formal:$name.$col) $fp }
        set hand [$add $handler params [$new WebNodeActualParam]]
        $ref $hand formalParam $g(pageParam:$target)
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $g(formal:$name.$from)
        set g(action:$name) $action
        return $action
    }
    set g(zone) $zone
    # A form of the page given to the target given (an action's name, or
    # page:NAME) handing its fields to the target's parameters: {parameter
    # field ...}, each field made here ({class name label check given},
    # given the check's further parameters and the PHP each reads: {formal
    # value ...}) or an element of the model.
    proc ::market::form {page target handed} {
        namespace upvar ::market g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set form [$add $g(frame:$page) components [$new Formular]]
        foreach {param field} $handed {
            if {[llength $field] > 1} {
                lassign $field class name label check given
                set field [$add $form elements [$new $class name $name label $label]]
                set c [$add $field condition [$new FormularCondition]]
                if {$check ne ""} { $ref $c condition $g($check) }
                foreach {formal value} $given {
                    $ref [$add $c params [$new FormularConditionActualParam value $value]] formalparam $g($formal)
                }
                set g(field:$page.$name) $field
            }
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            if {[string match page:* $target]} {
                $ref $hand formalParam $g(pageParam:[string range $target 5 end])
            } else {
                $ref $hand formalParam $g(formal:$target.$param)
            }
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        }
        if {[string match page:* $target]} {
            $ref $form action $g(page:[string range $target 5 end])
        } else {
            $ref $form action $g(action:$target)
        }
        return $form
    }
    # A list of the page given over the filter given, called with the page's
    # parameter.
    proc ::market::listOf {page filter} {
        namespace upvar ::market g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set l [$add $g(frame:$page) components [$new ListOutputElement]]
        $ref $l dataSource $g(filter:$filter)
        set ap [$add $l dataSourceActualParams [$new DataSourceActualParam]]
        $ref $ap formalParam $g(filterParam:$filter)
        $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $g(pageParam:$page)
        return $l
    }

    ::market::action placeAd add_ad rubrik cat
    ::market::action quickAd add_quick rubrik cat
    ::market::action watch add_watch search q
    ::market::action sendMessage add_message ad aid

    # The start page: the search, handing "q" from the field "term", and an
    # ad with its photo.
    $add $g(frame:start) components [$new Heading text "Markt" level 1]
    set g(form:find) [::market::form start page:search {
        q {FormularTextElement term Suchbegriff}
    }]
    set g(form:place) [::market::form start placeAd {
        cat {FormularTextElement cat Rubrik} name {FormularTextElement seller {Ihr Name}}
        title {FormularTextElement title Titel filled} photo {FormularFileElement photo Foto}
    }]
    # A category's page: the quick ad, which hands the page's name to the
    # category and the seller's name to its own "name" (the seller's check
    # reads the page's $name), and its note computed from the page's $name,
    # then the category's ads.
    $add $g(frame:rubrik) components [$new Heading text "Rubrik" level 1]
    set g(form:quick) [::market::form rubrik quickAd [list \
        cat $g(pageParam:rubrik) name {FormularTextElement seller {Ihr Name} inCategory {inCategory.category $name}} \
        title {FormularTextElement title Titel filled}]]
    set hand [$add $g(form:quick) actualParams [$new WebNodeActualParam]]
    $ref $hand formalParam $g(formal:quickAd.note)
    $add $hand expressions [$new WebNodeComputedExpression value {'aus der Rubrik ' . $name}]
    set g(list:rubrik) [::market::listOf rubrik adsIn]
    # The search page: the ads of the title, and the watch over the search.
    set g(list:search) [::market::listOf search adsTitled]
    set g(form:watch) [::market::form search watch [list \
        q $g(pageParam:search) email {FormularTextElement email E-Mail filled}]]
    # An ad's page: its messages, a message and an offer.
    set g(list:ad) [::market::listOf ad messagesOf]
    set g(form:message) [::market::form ad sendMessage [list \
        aid $g(pageParam:ad) body {FormularTextAreaElement body Nachricht filled} \
        sender {FormularTextElement sender {Ihr Name}} kind {FormularTextElement kind Art}]]
    set g(form:offer) [::market::form ad sendMessage [list \
        aid $g(pageParam:ad) offer {FormularTextElement offer Angebot} sender {FormularTextElement from Von}]]

    # The alert on the search page: another term to keep watch over, sent
    # to the watch with its e-mail.
    set alert [$add $app frames [$new GlobalFrame name alert]]
    set g(form:alert) [$add $alert components [$new Formular]]
    foreach {param name label} {q term {Weiteres Suchwort} email to {E-Mail}} {
        set field [$add $g(form:alert) elements [$new FormularTextElement name $name label $label]]
        $ref [$add $field condition [$new FormularCondition]] condition $g(filled)
        set hand [$add $g(form:alert) actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $g(formal:watch.$param)
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
    }
    $ref $g(form:alert) action $g(action:watch)
    $ref [$add $g(frame:search) components [$new FrameRef]] frame $alert

    $ref [$add $bar elements [$new NavigationBarElement]] target $g(page:start)
    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::market
