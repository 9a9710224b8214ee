# The file module's test points (::wm::file::stopSaveAt, which ends the
# editor by SIGKILL in a save, and ::wm::file::insidePoint) are commands of
# the editor exactly when its build has the CMake option WM_TEST_POINTS
# (WM_TEST_POINTS_BUILT, 1 or 0, as CMake says it); tcl_test_points_product
# sees the product's build of them leave both out.
package require tcltest
namespace import ::tcltest::*

test testPoints-1 {the test points are commands of the editor exactly when its build has them} -body {
    lmap command {::wm::file::stopSaveAt ::wm::file::insidePoint ::wm::file::read} {
        llength [info commands $command]
    }
} -result [list $::env(WM_TEST_POINTS_BUILT) $::env(WM_TEST_POINTS_BUILT) 1]

cleanupTests
