# The meta-information view on the canvas: the guest-book example's meta
# information drawn, its picture kept under the build tree's artefacts.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common canvasPicture.tcl]

# The words in order; "!NL" and "!EOF" draw nothing; one insertion line for
# the element and one at the end of the list.
test metaDrawing-1 {the example's meta information on the canvas} -body {
    set drawn [::picture::draw metaInformation [::picture::ofGuestbook meta] metaInformation-guestbook]
    list [dict get $drawn texts] [lsort -unique [dict get $drawn kinds]] \
        [expr {[file size [dict get $drawn picture]] > 1000}]
} -result {{META INFORMATION \{ keywords = {guest book} \}} {line text} 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
