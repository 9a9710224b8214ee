# The navigation-bar view on the canvas: the guest-book example's bar drawn,
# its picture kept under the build tree's artefacts.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common canvasPicture.tcl]

# A left bar: the pattern's five rectangles, one text per entry (the name
# of its target page), one insertion line.
test navDrawing-1 {the example's navigation bar on the canvas} -body {
    set bar [::picture::ofGuestbook navigationBar]
    set drawn [::picture::draw navigationBarView $bar navigationBar-guestbook]
    set entries [llength [::c::getSubElements [::wm::role $bar elements]]]
    list [expr {[llength [dict get $drawn texts]] == $entries}] \
        [lsort -unique [dict get $drawn kinds]] [dict get $drawn items] \
        [expr {[file size [dict get $drawn picture]] > 1000}]
} -result {1 {line rectangle text} 8 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
