# viewTest.tcl -- what the tests of a view or dialog in the recording layer
# start from: tcltest with its commands imported, the golden logs
# (goldenLog.tcl) and the small models (smallModels.tcl); and how such a
# test file ends.
#
#   source [file join $::env(WM_TESTS) common viewTest.tcl]
#   test ...
#   finishTests
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]

# Reports the tests and ends the editor, with the status 1 when a test
# failed.
proc finishTests {} {
    set failed $::tcltest::numTests(Failed)
    cleanupTests
    exit [expr {$failed > 0}]
}
