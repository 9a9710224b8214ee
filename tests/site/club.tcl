# club.tcl -- a club's sign-up site for the site run: each event's page takes
# the event as its parameter, lists the event's own sign-ups (a projection
# filter by the parameter) and holds a form that hands the event on to the
# action storing a sign-up, with a field preset from the parameter; the
# action's success handler hands the event back to the page. A second form
# stores a payment: a Boolean, a date and a time stamp. Two zones guard a page each for roles
# whose names read as numbers ("1e1", "00"); the board's error page lies
# inside its own zone, the vault names none.
#     editor --trusted-script tests/site/club.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [club] answers its root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::club {}

proc ::club {{database club} {host 127.0.0.1} {port 3306} {user club} {password ""}} {
    namespace upvar ::club g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name club imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set boardRole [$add $app roles [$new WebRole name 1e1]]
    set vaultRole [$add $app roles [$new WebRole name 00]]

    # The sign-ups, the insert of one, and the sign-ups of one event.
    set columns {event DBString person DBString}
    set paidColumns {person DBString paid DBBoolean day DBDate at DBTimeStamp}
    siteInsertTables $db [list signup $columns payment $paidColumns] g
    set of [$add $db dataSources [$new DataSourceProjectionFilter name signupsOf]]
    $ref $of sourceDataSource $g(table:signup)
    set p [$add $of formalParameters [$new DataSourceFormalParam name ev]]
    $add $p type [::c::DBString_new]
    set cond [$add $of condition [$new BinaryExpression operator =]]
    $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:signup.event)
    $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p

    # The event's page: its parameter, the list of its sign-ups, the form.
    set page [$add $zone webTargets [$new WebPage name event title "Event"]]
    set ev [$add $page formalParameter [$new WebNodeFormalParam name ev]]
    $add $ev type [::c::DBString_new]
    set frame [$add $page frame [$new Frame]]
    set list [$add $frame components [$new ListOutputElement]]
    $ref $list dataSource $of
    set ap [$add $list dataSourceActualParams [$new DataSourceActualParam]]
    $ref $ap formalParam $p
    $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $ev
    set form [$add $frame components [$new Formular]]
    set shown [$add $form elements [$new FormularTextElement name shown label "Event"]]
    $ref $shown pvalue $ev
    set g(field:person) [$add $form elements [$new FormularTextElement name person label "Name"]]
    # The payments: a second form with a truth value, a date and a time.
    set payForm [$add $frame components [$new Formular]]
    foreach field {payer paid day at} {
        set g(field:$field) [$add $payForm elements [$new FormularTextElement name $field label $field]]
    }
    # Every element holds a condition; these name no check.
    foreach field [list $shown $g(field:person) $g(field:payer) $g(field:paid) $g(field:day) $g(field:at)] {
        $add $field condition [$new FormularCondition]
    }

    # The actions: a sign-up stored, then the event's page again, the event
    # handed back; a payment stored, then the event's page.
    foreach {name table cols theForm} [list signUp signup $columns $form pay payment $paidColumns $payForm] {
        set action [$add $zone webTargets [$new WebAction name $name]]
        set op [$add $action operations [$new DataBaseOperation]]
        $ref $op filter $g(insert:$table)
        foreach {col type} $cols {
            set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
            $add $fp type [::c::${type}_new]
            set hand [$add $theForm actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam $fp
            set from [if {$col eq "event"} { set ev } elseif {$name eq "pay" && $col eq "person"} {
                set g(field:payer) } else { set g(field:$col) }]
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $from
            set arg [$add $op params [$new DataSourceActualParam]]
            $ref $arg formalParam $g(param:$table.$col)
            $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
            set g(formal:$name.$col) $fp
        }
        set back [$add $action successpage [$new ActionHandler]]
        $ref $back targetpage $page
        $ref $theForm action $action
        set g(back:$name) $back
    }
    set hp [$add $g(back:signUp) params [$new WebNodeActualParam]]
    $ref $hp formalParam $ev
    $ref [$add $hp expressions [$new WebNodeVariableExpression]] content $g(formal:signUp.event)

    # The board's zone, its error page inside it; the vault without one.
    set board [$add $zone webTargets [$new SubWebZone name board]]
    $ref [$add $board roles [$new WebRoleRef]] role $boardRole
    set boardroom [$add $board webTargets [$new WebPage name boardroom title "Board room"]]
    $add [$add $boardroom frame [$new Frame]] components [$new Heading text "Board room" level 1]
    set noentry [$add $board webTargets [$new WebPage name noentry title "No entry"]]
    $add [$add $noentry frame [$new Frame]] components [$new Heading text "Board members only" level 1]
    $ref $board errorLink $noentry
    set vault [$add $zone webTargets [$new SubWebZone name vault]]
    $ref [$add $vault roles [$new WebRoleRef]] role $vaultRole
    set safe [$add $vault webTargets [$new WebPage name safe title "Safe"]]
    $add [$add $safe frame [$new Frame]] components [$new Heading text "Safe" level 1]

    array set g [list root $root app $app page $page ev $ev form $form]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::club
