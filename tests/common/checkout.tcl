# checkout.tcl -- the folders of the checkout for a script of tests/ that
# also runs by hand (editor --trusted-script tests/site/club.tcl FOLDER ...):
# WM_SOURCE and WM_TESTS as the test runs set them, else the checkout this
# file lies in and its tests/ folder.
#     source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
if {![info exists ::env(WM_SOURCE)]} {
    set ::env(WM_SOURCE) [file dirname [file dirname [file dirname [file normalize [info script]]]]]
}
if {![info exists ::env(WM_TESTS)]} { set ::env(WM_TESTS) [file join $::env(WM_SOURCE) tests] }
