# viewWindowsGrowth.test.tcl -- a page's view window opened and closed
# again and again keeps nothing: the bytes the allocator has handed out rise
# by less than 64 bytes a window, the least rise of three rounds of 512
# windows after a warm-up (::growth::bytesKept), at two sizes: the start
# page of a copy of the guest-book example, and the same page with 80
# headings more. Every window has its menus, scroll bars and status line,
# and its canvas's items are tagged by the elements they show; the skip in
# the sanitized build is its allocator's, which the count does not see.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]
testConstraint unsanitized [expr {!$::growth::sanitized}]

set dir [::growth::openGuestbook viewWindowsGrowth]

test growth-viewWindows {a page's view window opened and closed keeps under 64 bytes, at two sizes of the page} -constraints {
    unsanitized
} -body {
    set page [elementNamed $::vlAccess::rootNode WebPage start]
    set frame [::c::getFirst [::wm::role $page frame]]
    set out {}
    foreach more {0 80} {
        for {set i 0} {$i < $more} {incr i} { ::model::add $frame components Heading text "Heading $i" }
        update
        set rises [::growth::bytesKept {
            set w [::editor::openView $page]
            update
            ::viewWindows::close $w
            update
        } 64 3 512]
        if {[tcl::mathfunc::min {*}$rises] >= 64} {
            set w [::editor::openView $page]
            update
            set items [llength [$w.canvas find all]]
            ::viewWindows::close $w
            lappend out "the start page ($items items): $rises bytes a window over rounds of 512"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
