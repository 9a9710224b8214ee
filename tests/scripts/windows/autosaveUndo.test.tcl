# autosaveUndo.test.tcl -- undo, redo and autosaves in an editor killed
# (kill -9) after them: a model back in its saved state leaves no autosave,
# one equal to the file is not asked about, and the work not undone is
# offered once; and in one killed while another model's open asks, the
# work of the model it had open is offered once.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder autosaveUndo]
set ::autosave::enabled 0
::editor::open $::example
set model [::editor::save [file join $dir model.tcl]]

# An editor that opens the file, takes the steps (edit TITLE, undo, redo,
# write: an autosave now; open OTHER: killed once the open's question has
# shown a while, autosave ticks falling due all along) and is killed at
# once after the last; answers what it printed of its autosave before its
# end.
set child [file join $dir child.tcl]
writeFile $child {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    set ::autosave::enabled 1
    lassign $argv file steps
    proc killed {} {
        puts [list $::editor::modified [file exists [::autosave::of $::file]]]
        flush stdout
        exec kill -KILL [pid]
    }
    proc killedAsked {} {
        if {[winfo exists .ask] && [winfo ismapped .ask]} { after 500 killed } else { after 20 killedAsked }
    }
    ::editor::open $file
    foreach step $steps {
        switch -- [lindex $step 0] {
            edit { ::editor::set [named WebPage start] title [lindex $step 1] }
            undo { ::editor::undo }
            redo { ::editor::redo }
            write { ::autosave::write }
            open {
                set ::autosave::interval 11
                after cancel $::autosave::timer
                ::autosave::schedule
                after 20 killedAsked
                ::editor::open [lindex $step 1]
            }
        }
        update
    }
    killed
}
proc killedAfter {file steps} {
    catch {exec [info nameofexecutable] --trusted-script $::child $file $steps 2>@ stderr} printed
    return [lindex [split $printed \n] 0]
}
# Opens the file, answering each question Discard; answers the titles the
# questions offered (from the autosaves' models).
proc opening {file} {
    set ::offered {}
    proc whenShown {} {
        if {[winfo exists .ask.buttons.discard]} {
            lappend ::offered [.ask.message cget -text]
            .ask.buttons.discard invoke
        }
        set ::watching [after 50 whenShown]
    }
    set ::watching [after 50 whenShown]
    try { ::editor::open $file } finally { after cancel $::watching }
    return [llength $::offered]
}

test undo-1 {after edits, autosaves, undo and redo and a kill -9: the model back in its saved state leaves nothing to offer, an autosave equal to the file is removed unasked, an edit not undone is offered} -body {
    set out {}
    set i 0
    foreach steps {
        {{edit First} write undo}
        {{edit First} write {edit Second} write undo undo}
        {{edit First} write undo redo undo}
        {{edit First} write {edit {Guest book}} write}
        {{edit First} write undo redo write}
        {{edit First} write undo {edit Second} write undo redo write}
    } {
        set file [file join $dir case[incr i] m.tcl]
        file mkdir [file dirname $file]
        ::modelFile::save $::vlAccess::rootNode $file
        set printed [killedAfter $file $steps]
        set left [llength [::autosave::allOf $file]]
        set ::autosave::enabled 1
        lappend out [list $printed $left [opening $file] [llength [::autosave::allOf $file]]]
        set ::autosave::enabled 0
    }
    join $out \n
} -result [join {
    {{0 0} 0 0 0}
    {{0 0} 0 0 0}
    {{0 0} 0 0 0}
    {{1 1} 1 0 0}
    {{1 1} 1 1 0}
    {{1 1} 1 1 0}
} \n]

test undo-2 {an editor killed while the question of another model's open waits: the work of the model it had open, its last change made just before the open, is offered once} -body {
    set other [file join $dir asking other.tcl]
    file mkdir [file dirname $other]
    ::modelFile::save $::vlAccess::rootNode $other
    # (Another editor's work on it, left by its kill: its open asks.)
    killedAfter $other {{edit Other} write}
    set out {}
    set i 0
    foreach steps [list [list {edit First} write {edit Second} [list open $other]] \
                       [list {edit Second} [list open $other]]] {
        set file [file join $dir asking case[incr i].tcl]
        ::modelFile::save $::vlAccess::rootNode $file
        set printed [killedAfter $file $steps]
        set kept [lmap autosave [::autosave::allOf $file] { string match "*Second*" [readFile $autosave] }]
        set ::autosave::enabled 1
        lappend out [list $printed $kept [opening $file] [opening $file]]
        set ::autosave::enabled 0
    }
    join $out \n
} -result [join {
    {{1 1} 1 1 0}
    {{1 1} 1 1 0}
} \n]

cleanupTests
