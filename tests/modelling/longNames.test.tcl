# longNames.test.tcl -- a received model's name of megabytes is cut where
# the editor shows it: the messages pane, the status line and the window
# titles show at most 200 characters of it, with an ellipsis.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

set dir [file join [temporaryDirectory] longNames-[pid]]
file delete -force $dir
file mkdir $dir

# The longest run of the character in the text.
proc longestRun {text char} {
    set longest 0
    foreach run [regexp -all -inline "$char+" $text] { set longest [expr {max($longest, [string length $run])}] }
    return $longest
}

test longNames-1 {a 1.6 MB application name of a model the overview finds incomplete: the messages pane, the status line and the titles hold at most 200 characters of it} -body {
    set root [guestbook]
    set app [::c::getFirst [::wm::role $root webApp]]
    ::c::setValue_internal [::wm::role $app name] [string repeat N 1600000]
    # Incomplete: the application's navigation bar is required.
    ::c::extract [::c::getFirst [::wm::role $app navigationBar]]
    set file [file join $dir long.tcl]
    ::modelFile::save $root $file
    ::editor::open $file
    update
    set app [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]]
    # A view's title names its element by its full name, the application's
    # first.
    set page [::c::getFirst [::wm::role [::c::getFirst [::wm::role $app webZone]] webTargets]]
    set view [::editor::openView $page]
    update
    set texts [list [::editor::messagesText] [.status cget -text] [wm title .] [wm title $view]]
    set out [lmap text $texts { expr {[longestRun $text N] <= 200} }]
    lappend out [string match "*N\u2026*" [lindex $texts 0]] [string length [::wm::attr $app name]]
} -cleanup {
    catch {destroy $view}
} -result {1 1 1 1 1 1600000}

file delete -force $dir
cleanupTests
