# cutSaveGrowth.test.tcl -- saves of a model file cut again and again, each
# opened again and its model restored and saved: the work of a round and
# the files it leaves stay flat. A save of a file with a second name (in
# place) and one of a file of one name (a new file renamed over it), cut
# at each step of the test point in turn (abandoned where it stands, as a
# kill leaves it, in this editor, which then opens the file as the next
# editor would), the file opened by each of its names in turn.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]

set dir [freshFolder cutSaveGrowth]
set ::autosave::enabled 1
set rounds [expr {[info exists ::env(WM_CUT_ROUNDS)] ? $::env(WM_CUT_ROUNDS) : 1000}]

# Answers each question the open asks with Restore.
proc restoring {script} {
    set ::asked 0
    proc pressRestore {} {
        if {[winfo exists .ask]} {
            incr ::asked
            .ask.buttons.restore invoke
        }
        set ::pressing [after 20 pressRestore]
    }
    set ::pressing [after 20 pressRestore]
    try { uplevel 1 $script } finally { after cancel $::pressing }
    return $::asked
}

# The names beside the file and in the state folder's "elsewhere" but the
# file's own.
proc leftBeside {folder} {
    set elsewhere [file join $::env(XDG_STATE_HOME) wm-editor elsewhere]
    set names [concat [glob -nocomplain -tails -directory $folder .*] [glob -nocomplain -tails -directory $elsewhere *]]
    return [lsort [lsearch -all -inline -not -regexp $names {^\.\.?$}]]
}

# One round: an edit, a save cut at the round's step, the file opened by
# the round's name, the model restored when asked and saved. Answers the
# Tcl commands it ran; an error when the saved model did not come back.
proc round {file names i} {
    set steps {recorded marked writing written sized truncated}
    # (The steps a save of a file of one name passes: the others end it.)
    set cutting [expr {[llength $names] > 1 ? {recorded marked writing written sized} : {recorded written}}]
    set step [lindex $steps [expr {$i % [llength $steps]}]]
    ::editor::set [named WebPage start] title "Round $i"
    set work [::growth::commands {
        ::wm::file::stopSaveAt $step 3000 abandon
        catch {::editor::save}
        ::wm::file::stopSaveAt none
        set asked [restoring { ::editor::open [lindex $names [expr {$i % [llength $names]}]] }]
        if {$::editor::modified} { ::editor::save }
    }]
    set title [::wm::attr [named WebPage start] title]
    if {$title ne "Round $i" || ![string match "*Round $i*" [readFile $file]]} {
        error "round $i (cut at $step) gave back \"$title\""
    }
    if {$asked != ($step in $cutting)} {
        error "round $i (cut at $step) asked $asked questions"
    }
    return $work
}

test growth-cutSaves "cut saves in place and renamed over, opened again and restored, keep their work and files flat" -body {
    set out {}
    foreach kind {inPlace renamed} {
        set folder [file join $::dir $kind]
        file mkdir $folder
        set file [file join $folder m.tcl]
        ::editor::open $::example
        ::editor::save $file
        set names [list $file]
        if {$kind eq "inPlace"} {
            file link -hard [file join $folder second.tcl] $file
            lappend names [file join $folder second.tcl]
        }
        set left [leftBeside $folder]
        set first 0
        set last 0
        for {set i 1} {$i <= $rounds} {incr i} {
            set work [round $file $names $i]
            # (The first tenth warms up.)
            if {$i > $rounds / 10 && $i <= $rounds / 5} { incr first $work }
            if {$i > $rounds - $rounds / 10} { incr last $work }
            if {[leftBeside $folder] ne $left} {
                error "$kind: round $i left [leftBeside $folder] (before: $left)"
            }
        }
        # The last tenth's work against the second's.
        if {$last > 1.5 * $first} {
            error "$kind: the rounds' work grew: $first commands in the second tenth of $rounds, $last in the last"
        }
        lappend out $kind [leftBeside $folder]
    }
    set out
} -result {inPlace {} renamed {}}

file delete -force $dir
cleanupTests
