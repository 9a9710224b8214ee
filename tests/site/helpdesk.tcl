# helpdesk.tcl -- a help desk for the site run: visitors report a problem on
# the start page (a title that must not be empty, an e-mail and the problem,
# each a String column); the desk's zone, for the role agent, sends a
# visitor without it to the login page outside it. The desk lists the
# tickets, each with a link "open" to an action that shows the ticket's
# page with its number, the page's parameter "tid" (an Integer). The
# ticket's page lists the ticket's comments and has two forms on one
# action, which stores a comment under the page's ticket: a comment whose
# text must not be empty and an agent's note, which hand the text under
# other names. The action's success page is the ticket's page, which it
# reaches without its number.
#     editor --trusted-script tests/site/helpdesk.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [helpdesk] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::helpdesk {}

proc ::helpdesk {{database helpdesk} {host 127.0.0.1} {port 3306} {user helpdesk} {password ""}} {
    namespace upvar ::helpdesk g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name helpdesk imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set agent [$add $app roles [$new WebRole name agent]]
    set filled [siteFilled $lib]

    # The tables; an insert into the comments and the reports.
    siteInsertTables $db {
        ticket  {id DBInteger title DBString}
        comment {ticket DBInteger text DBString}
        report  {title DBString email DBString problem DBString}
    } g ticket
    # The comments of one ticket.
    set of [$add $db dataSources [$new DataSourceProjectionFilter name commentsOf]]
    $ref $of sourceDataSource $g(table:comment)
    set p [$add $of formalParameters [$new DataSourceFormalParam name tid]]
    $add $p type [::c::DBInteger_new]
    set cond [$add $of condition [$new BinaryExpression operator =]]
    $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:comment.ticket)
    $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p
    set tidOfComments $p

    # The pages: the start page, the thanks page and the login page outside
    # the desk, the tickets and the ticket's page inside it.
    set start [$add $zone webTargets [$new WebPage name start title "Help desk"]]
    set thanks [$add $zone webTargets [$new WebPage name thanks title "Thanks"]]
    $add [$add $thanks frame [$new Frame]] components [$new Heading text "Thank you" level 1]
    set login [$add $zone webTargets [$new WebPage name login title "Login"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Please log in" level 1]
    set desk [$add $zone webTargets [$new SubWebZone name desk]]
    $ref [$add $desk roles [$new WebRoleRef]] role $agent
    $ref $desk errorLink $login
    set tickets [$add $desk webTargets [$new WebPage name tickets title "Tickets"]]
    set ticket [$add $desk webTargets [$new WebPage name ticket title "Ticket"]]
    set tid [$add $ticket formalParameter [$new WebNodeFormalParam name tid]]
    $add $tid type [::c::DBInteger_new]
    array set g [list start $start ticket $ticket tickets $tickets tid $tid]

    # An action of the zone given that stores the table's insert from its
    # parameters (named as the columns), then shows the page given.
    proc ::helpdesk::action {zone name table target} {
        namespace upvar ::helpdesk g g
        lassign [siteStoringAction $zone $name $g(insert:$table) $g(columns:$table) $target] action formals handler
        dict for {col fp} $formals { set g(formal:$name.$col) $fp }
        set g(success:$name) $handler
        return $action
    }
    # A form of the frame given handing its fields to the action's
    # parameters: {parameter element ...}, each a field made here
    # ({class name label check}) or an element of the model.
    proc ::helpdesk::form {frame action handed} {
        namespace upvar ::helpdesk g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set form [$add $frame components [$new Formular]]
        foreach {param field} $handed {
            if {[llength $field] > 1} {
                lassign $field class name label check
                set field [$add $form elements [$new $class name $name label $label]]
                set c [$add $field condition [$new FormularCondition]]
                if {$check ne ""} { $ref $c condition $check }
            }
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam $g(formal:$action.$param)
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        }
        $ref $form action $g(action:$action)
        return $form
    }

    # The start page: a visitor's report.
    set g(action:report) [::helpdesk::action $zone report report $thanks]
    set frame [$add $start frame [$new Frame]]
    $add $frame components [$new Heading text "Report a problem" level 1]
    set g(form:report) [::helpdesk::form $frame report [list \
        title [list FormularTextElement title Title $filled] email {FormularTextElement email E-mail} \
        problem {FormularTextAreaElement problem Problem}]]

    # The ticket's page: its comments and the two forms on one action, whose
    # success page gets no number.
    set g(action:addComment) [::helpdesk::action $desk addComment comment $ticket]
    set frame [$add $ticket frame [$new Frame]]
    set list [$add $frame components [$new ListOutputElement]]
    $ref $list dataSource $of
    set ap [$add $list dataSourceActualParams [$new DataSourceActualParam]]
    $ref $ap formalParam $tidOfComments
    $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $tid
    set g(form:comment) [::helpdesk::form $frame addComment [list \
        text [list FormularTextAreaElement body Comment $filled] ticket $tid]]
    set g(form:note) [::helpdesk::form $frame addComment [list \
        text {FormularTextElement note Note} ticket $tid]]

    # The desk: the tickets, each opened by its link with its number.
    set open [$add $desk webTargets [$new WebAction name openTicket]]
    set fp [$add $open formalParameter [$new WebNodeFormalParam name tid]]
    $add $fp type [::c::DBInteger_new]
    set handler [$add $open successpage [$new ActionHandler]]
    $ref $handler targetpage $ticket
    set hand [$add $handler params [$new WebNodeActualParam]]
    $ref $hand formalParam $tid
    $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $fp
    set frame [$add $tickets frame [$new Frame]]
    set all [$add $frame components [$new ListOutputElement]]
    $ref $all dataSource $g(table:ticket)
    set link [$add $all actionConnections [$new ActionConnection]]
    $ref $link action $open
    set lp [$add $link actualParams [$new ListOutputActualParam]]
    $ref $lp formalParam $fp
    $ref $lp columnRef $g(column:ticket.id)

    foreach target [list $start $tickets] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::helpdesk
