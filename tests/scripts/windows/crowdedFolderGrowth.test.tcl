# crowdedFolderGrowth.test.tcl -- an open and a save of a model that lies
# in a folder of many other names (a download or cache folder) cost what
# they look for, not what lies there: with 2,000 and with 8,000 other names
# beside the guest book (half of them hidden ones, none the editor's), the
# open (File > Open's ::editor::open, with the autosaves on: the records,
# the old copies, the sweep and the autosaves looked for) and the save
# after an edit each read the folder's entries once (the file module's
# count of the folders it listed and the entries it read,
# ::wm::file::listings), list as many folders at both sizes, and run no
# more Tcl commands with four times the names (the module keeps only the
# editor's own names: the scripts never see the others).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set ::autosave::enabled 1
set dir [::growth::openGuestbook crowdedFolderGrowth]
set model [file join $dir guestbook.tcl]
::editor::save $model

# Names beside the model up to the count.
set made 0
proc crowd {count} {
    while {$::made < $count} {
        close [open [file join $::dir [expr {$::made % 2 ? "item-$::made.dat" : ".cache-$::made"}]] w]
        incr ::made
    }
}

# What the script did: {folders entries commands}, the folders the file
# module listed, the entries it read and the Tcl commands run.
proc work {script} {
    lassign [::wm::file::listings] folders entries
    set commands [::growth::commands [list uplevel #0 $script]]
    lassign [::wm::file::listings] foldersNow entriesNow
    return [list [expr {$foldersNow - $folders}] [expr {$entriesNow - $entries}] $commands]
}

# An edit and its save, as the user makes them.
set titles 0
proc editedSave {} {
    ::editor::set [named WebPage start] title "Title [incr ::titles]"
    ::editor::save
}
# (The first open after an edit and a save draws what the next ones do.)
::editor::open $model
editedSave

test growth-crowdedFolder {an open and a save read the crowded folder once, and their scripts' work stays flat} -body {
    set works [dict create]
    foreach size {2000 8000} {
        crowd $size
        dict set works open $size [work {
            ::editor::open $::model
            update
        }]
        # (The overview's redraw after the edit, which a watch of the
        # listing may run early, is counted at both sizes.)
        dict set works save $size [work {
            editedSave
            update
        }]
    }
    set out {}
    dict for {what bySize} $works {
        lassign [dict get $bySize 2000] folders entries commands
        lassign [dict get $bySize 8000] bigFolders bigEntries bigCommands
        if {$entries >= 2 * 2000 || $bigEntries >= 2 * 8000} {
            lappend out "$what read the folder more than once: $entries entries of 2000 names,\
                $bigEntries of 8000"
        }
        if {$folders != $bigFolders} {
            lappend out "$what listed $folders folders beside 2000 names, $bigFolders beside 8000"
        }
        if {[catch {::growth::check "$what's entries read" 2000 $entries 8000 $bigEntries} message]} {
            lappend out $message
        }
        if {$bigCommands > $commands * 1.1 + 100} {
            lappend out "$what ran $commands Tcl commands beside 2000 names, $bigCommands beside 8000"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
