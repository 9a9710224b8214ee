# librarySite.test.tcl -- the library's model (tests/site/library.tcl) in
# shapes the generator refuses: an action link's parameter over a column the
# list does not fetch is refused as its sister with no column is, the
# generator's error value naming the parameter, before any file is written.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
source [file join $::env(WM_TESTS) site library.tcl]

set work [file join [temporaryDirectory] librarySiteTest]
set out [file join $work site]

test librarySite-1 {a link parameter over a column the list does not fetch, or over none, ends the run with the generator's error value, no script's stack, and no file} -body {
    set found {}
    foreach variant {linkColumn noColumn} {
        set root [library library 127.0.0.1 3306 library "" $variant]
        freshOutput
        catch {::c::startProcessor_codeGen $root} message options
        lappend found $message [expr {[lindex [split [dict get $options -errorinfo] \n] 0] eq $message}] \
            [llength [glob -nocomplain -directory $::out *]]
    }
    join $found \n
} -cleanup {
    file delete -force $work
} -result [join {
    {Error during function execution: Action link parameter "borrower": its column "name" is not one the list fetches} 1 0
    {Error during function execution: the 2nd ListOutputActualParam of the ActionConnection of the 2nd ListOutputElement of the Frame of WebPage "desk": its columnRef is not set (it refers to a DBColumn)} 1 0
} \n]

cleanupTests
