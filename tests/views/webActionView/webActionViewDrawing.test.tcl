# Every web action of the guest-book example drawn by the web action view on
# the canvas: the canvas holds the items the recording layer's log of the
# same run lists, a second run draws the same again, and each picture is kept
# under the build tree's artefacts.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common drawingLog.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# Draws an action in the recording layer and then on the canvas and keeps
# the picture (tests/common/drawingLog.tcl); answers the action's name, the
# number of canvas items and, when the canvas does not hold what the log
# lists or the picture is empty, what differs.
proc drawnAsLogged {action} {
    set actionName [::c::getValue [::wm::role $action name]]
    list $actionName {*}[::drawingLog::drawnAsLogged webActionView $action webActionView-$actionName]
}

# The example has two actions. "sign" makes 39 items: the action's 8 shapes
# and its name; two typed parameter lines of 3 pieces and an insertion line
# each, and the list's line (9); the success page's 3 shapes, its parameter
# compartment's and its own line, and the container's (6); the operations'
# line; the insert's 2 shapes, its error-handler line, its filter text, its
# parameters' line, two parameter lines of 3 pieces and a line each, and its
# own line (14). "remove" has one parameter line in each list: 9 + 5 + 6 +
# 1 + 10 = 31.
test drawing-1 {every action of the example draws on the canvas as the log lists it; the pictures are kept} -body {
    lmap action [elementsOf [guestbook] WebAction] { drawnAsLogged $action }
} -result {{sign 39 {}} {remove 31 {}}}

# The items an action draws on the canvas, as the log of the run before
# names their elements.
proc drawOnCanvas {action} {
    ::drawingLog::canvasItems [::picture::run webActionView $action]
}
test drawing-2 {a second run draws the same items and logs the same calls} -body {
    set root [guestbook]
    set out {}
    foreach action [elementsOf $root WebAction] {
        set first [list [::golden::run webActionView $action] [drawOnCanvas $action]]
        set second [list [::golden::run webActionView $action] [drawOnCanvas $action]]
        lappend out [expr {$first eq $second}]
    }
    set out
} -result {1 1}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
