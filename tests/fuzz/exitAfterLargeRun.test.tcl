# exitAfterLargeRun.test.tcl -- the editor ends right after a root-view run
# over a frame of 5,000 components: the run's tree still holds the Tcl
# values of its nodes then, and gives them back at the exit (in the
# sanitizer build a leak report at the exit fails this test).
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_SOURCE) examples guestbook.tcl]
namespace upvar ::guestbook e e

test exitAfterLargeRun-1 {a root-view run over a frame of 5,000 components, the last run before the exit} -body {
    set root [guestbook]
    set frame [::c::getFirst [::wm::role $e(start) frame]]
    for {set i 0} {$i < 5000} {incr i} {
        ::guestbook::add $frame components [::guestbook::new Heading text h$i level 2]
    }
    list [catch {::c::startProcessor_rootView $root} message] $message
} -result {0 {}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
