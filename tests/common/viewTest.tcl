# viewTest.tcl -- what the tests of a view or dialog in the recording layer
# start from: tcltest with its commands imported, the golden logs
# (goldenLog.tcl) and the small models (smallModels.tcl).
#
#   source [file join $::env(WM_TESTS) common viewTest.tcl]
package require tcltest 2
namespace import ::tcltest::*
source [file join [file dirname [file normalize [info script]]] goldenLog.tcl]
source [file join [file dirname [file normalize [info script]]] smallModels.tcl]
