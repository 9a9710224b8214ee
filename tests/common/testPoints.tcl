# testPoints.tcl -- whether the editor a test runs in has the file module's
# test points (::wm::file::stopSaveAt, ::wm::file::insidePoint), which only
# a build with the CMake option WM_TEST_POINTS has (tests/run-all's): the
# tcltest constraint testPoints of the tests that use them, set when
# tcltest is loaded, and testPointsBuilt for the scripts that are no
# tcltest files.

proc testPointsBuilt {} {
    expr {[info commands ::wm::file::stopSaveAt] ne "" && [info commands ::wm::file::insidePoint] ne ""}
}
if {[info commands ::tcltest::testConstraint] ne ""} {
    ::tcltest::testConstraint testPoints [testPointsBuilt]
}
