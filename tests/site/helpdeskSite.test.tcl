# helpdeskSite.test.tcl -- the help desk's model (tests/site/helpdesk.tcl)
# generated with our Tcl layer answering: Generate warns of every way to a
# page that leaves one of the page's parameters unset, naming the way, the
# page and the parameter, and of none that hands it on (the site run drives
# what such a page then does).
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
source [file join $::env(WM_TESTS) site helpdesk.tcl]
namespace upvar ::helpdesk g g

set work [file join [temporaryDirectory] helpdeskSiteTest]
set out [file join $work site]

# The warnings of a run of the generator on a fresh model changed by the
# script, each {label-of-element text}, that speak of a page's parameter.
proc paramWarnings {change} {
    set root [::helpdesk]
    uplevel #0 $change
    freshOutput
    ::vlMessage::clear
    ::c::startProcessor_codeGen $root
    set found {}
    foreach m $::vlMessage::messages {
        lassign $m element level text
        if {$level == 1 && [string match {*is reached without its parameter*} $text]} { lappend found $text }
    }
    return $found
}

set reached {WebPage "ticket", is reached without its parameter "tid": the page shows without it, and a form there that hands it on is refused}

test helpdeskSite-1 {the action's success page that gets no number is warned of, naming the action, the page and the parameter; the desk's link that opens a ticket with its number is not} -body {
    paramWarnings {}
} -result [list "the success page of WebAction \"addComment\", $reached"]

# What is added to the model, and the warning it brings (none when it hands
# the parameter on).
set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
set cases {
    "a navigation-bar entry" {
        $ref [$add [::c::getFirst [::wm::role $g(app) navigationBar]] elements [$new NavigationBarElement]] target $g(ticket)
    } {the target of the 3rd NavigationBarElement of the NavigationBar}
    "a fragment's link" {
        set p [$add [::c::getFirst [::wm::role $g(start) frame]] components [$new Paragraph]]
        $ref [$add $p fragments [$new TextFragment value "a ticket"]] link $g(ticket)
    } {the link of the TextFragment of the Paragraph of the Frame of WebPage "start"}
    "a zone's error page" {
        $ref [::c::getFirst [::wm::role $g(app) webZone]] errorLink $g(ticket)
    } {the error page of the RootWebZone}
    "a form whose target is the page" {
        set f [$add [::c::getFirst [::wm::role $g(tickets) frame]] components [$new Formular]]
        $add [$add $f elements [$new FormularTextElement name ticket label Ticket]] condition [$new FormularCondition]
        $ref $f action $g(ticket)
    } {the target of the Formular of the Frame of WebPage "tickets"}
    "a form whose field is named as the parameter" {
        set f [$add [::c::getFirst [::wm::role $g(tickets) frame]] components [$new Formular]]
        $add [$add $f elements [$new FormularTextElement name tid label Ticket]] condition [$new FormularCondition]
        $ref $f action $g(ticket)
    } {}
    "a form that hands a field to the parameter" {
        set f [$add [::c::getFirst [::wm::role $g(tickets) frame]] components [$new Formular]]
        set field [$add $f elements [$new FormularTextElement name number label Ticket]]
        $add $field condition [$new FormularCondition]
        set hand [$add $f actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $g(tid)
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        $ref $f action $g(ticket)
    } {}
    "the success page given its number" {
        set hand [$add $g(success:addComment) params [$new WebNodeActualParam]]
        $ref $hand formalParam $g(tid)
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $g(formal:addComment.ticket)
    } {}
}
set n 0
foreach {what change way} $cases {
    test helpdeskSite-2.[incr n] "$what that leaves the ticket's number unset is warned of, naming both" -body {
        set found [paramWarnings $change]
        # The success page's warning stands beside, but where the case gives it the number.
        lsearch -all -inline -not $found "the success page of WebAction \"addComment\", *"
    } -result [expr {$way eq "" ? {} : [list "$way, $reached"]}]
}

test helpdeskSite-3 {the page reads its number as absent when empty, its forms' hidden rows carry none then, and the action refuses a post without it before any statement, naming the field of the form that sent it} -body {
    paramWarnings {}
    set page [readFile [file join $out ticket.php]]
    set action [readFile [file join $out addComment.php]]
    list [regexp {\$tid = wm_page_param\('tid', 'int'\);} $page] \
        [regexp -all {<\?php echo wm_page_param_row\('tid', \$tid\); \?>} $page] \
        [regexp -all {wm_given\('tid', \$ticket\);} $action] \
        [regexp {wm_value_ok\(wm_named\(array\('ticket.php form1' => 'Comment', 'ticket.php form2' => 'Note'\), 'text'\), \$text, 'text', 255\);\s+if \(wm_refused\(\)\) \{ return; \}\s+wm_begin\(\);} $action]
} -result {1 2 2 1}

file delete -force $work
cleanupTests
