# editing.tcl -- the editor over a day of editing: its resident size over
# runs of edits on the root view's model (rootViewModel.tcl), each measured
# after a warm-up of a tenth of its rounds (at least ten; for the text, as
# many rounds as are measured: the measure cache keeps each new text's size
# until it reaches its bound of bytes) and again after all of them, in kB
# per round (goal: at most 2 kB, but 25 kB for the edits of a text with
# their undo kept); and the time of the database view on tables without
# positions.
#   text      a heading's text of 10 KB (2,000 words) set anew 1,000 times
#             through the undoable path with its page view open, drawn at
#             idle after each edit: once with the undo history kept, once
#             with it dropped after each edit (what the caches keep)
#   views     2,000 view windows opened and closed, a page's and a
#             database's in turn
#   inserts   5,000 insertions of a page into the root zone, each undone
#   generate  2,000 generations of the guest book example's site (into a
#             temporary folder)
#   database  the first drawing of the database view of 1,000 and of 4,000
#             tables of one column with no positions (processor time, as
#             bench/viewGrowth.tcl measures): goal at most 6 times
#   todo      300 pages inserted without a position into a copy of the
#             to-do example (examples/todo.tcl), the overview drawn at idle
#             after each: the resident size and the processor time of the
#             first and of the last 100 (and the time of the insertions
#             alone, without the drawing), and the records the last step
#             holds (goal: the last 100 within 1.3 times the first in both)
# Run inside the editor under a display:
#     xvfb-run -a build/editor --trusted-script bench/editing.tcl ?scale? ?run ...?
# `scale` multiplies the rounds and the tables (default 1; 0.1 for a quick
# look); the runs are any of the names above (default all of them).

set scale [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1}]
set runs [lrange $argv 1 end]
if {[llength $runs] == 0} { set runs {text views inserts generate database todo} }
# Each run in an editor of its own: memory freed by one run (the process
# keeps it) would hide the growth of the next.
if {[llength $runs] > 1} {
    foreach run $runs {
        exec [info nameofexecutable] --trusted-script [info script] $scale $run >@ stdout 2>@ stderr
    }
    exit 0
}

source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]

proc ::bench::scaled {n} { return [expr {max(1, int($n * $::scale))}] }
# A tenth of the rounds, at least ten.
proc ::bench::tenth {rounds} { return [expr {max(10, $rounds / 10)}] }

# Runs the script `warmUp` times and then `rounds` times more (the variable
# i holds the round), each followed by the events it left, as the event
# loop takes them between a user's actions (without, the events of the
# windows gone and their timers would pile up); prints the growth per round
# of the rounds after the warm-up and answers it in kB.
proc ::bench::perRound {what warmUp rounds goal script} {
    for {set ::i 0} {$::i < $warmUp} {incr ::i} {
        uplevel #0 $script
        update
    }
    set before [::bench::residentKb]
    set t [clock milliseconds]
    for {set ::i 0} {$::i < $rounds} {incr ::i} {
        uplevel #0 $script
        update
    }
    set after [::bench::residentKb]
    set perRound [expr {double($after - $before) / $rounds}]
    puts [format "%s: %d kB after %d rounds of warm-up, %d kB after %d more: %.2f kB a round (goal %s kB), %.1f ms a round" \
              $what $before $warmUp $after $rounds $perRound $goal \
              [expr {double([clock milliseconds] - $t) / $rounds}]]
    flush stdout
    return $perRound
}

# The open model: the root view's, with a database of twenty tables.
proc ::bench::editedModel {} {
    set root [::bench::model]
    set db [::bench::part $root database]
    for {set t 0} {$t < 20} {incr t} { ::bench::table $db $t 3 5 200 }
    ::editor::show $root
    update
    return $root
}

wm geometry . 1000x800+0+0
update
set root [::bench::editedModel]
set zone [::c::getFirst [::wm::role [::bench::app $root] webZone]]
set page [::c::getFirst [::wm::role $zone webTargets]]
set heading [::c::getFirst [::wm::role [::c::getFirst [::wm::role $page frame]] components]]
set database [::bench::part $root database]

if {"text" in $runs} {
    # Two thousand words, the last one the round's.
    set words [string repeat "word " 1999]
    set w [::editor::openView $page]
    update
    foreach {history drop} {dropped 1 kept 0} {
        set edits [::bench::scaled 1000]
        ::bench::perRound "a text of 10 KB edited, undo $history" $edits $edits \
            [expr {$drop ? 2 : 25}] [list apply {{heading words drop} {
                ::editor::set $heading text "$words$::i"
                update idletasks
                if {$drop} { ::modelEdit::forget }
            }} $heading $words $drop]
        ::modelEdit::forget
    }
    ::viewWindows::close $w
    update
}

if {"views" in $runs} {
    set opens [::bench::scaled 2000]
    ::bench::perRound "a view window opened and closed" [::bench::tenth $opens] $opens 2 [list apply {{page database} {
        set w [::editor::openView [lindex [list $page $database] [expr {$::i % 2}]]]
        update idletasks
        ::viewWindows::close $w
    }} $page $database]
}

if {"inserts" in $runs} {
    set targets [::wm::role $zone webTargets]
    set inserts [::bench::scaled 5000]
    ::bench::perRound "a page inserted and undone" [::bench::tenth $inserts] $inserts 2 [list apply {{targets} {
        ::editor::insert $targets WebPage
        ::editor::undo
    }} $targets]
}

if {"generate" in $runs} {
    # The generator takes a complete model: the guest book example's.
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    update
    set tmp [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
    set folder [file join $tmp editingBench[pid]]
    set generations [::bench::scaled 2000]
    ::bench::perRound "the site generated" [::bench::tenth $generations] $generations 2 \
        [list ::editor::generate $folder]
    file delete -force $folder
}

if {"todo" in $runs} {
    set tmp [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
    set copy [file join $tmp editingTodo[pid].tcl]
    file copy -force [file join $::env(WM_SOURCE) examples todo.tcl] $copy
    ::editor::open $copy
    update
    set targets [::wm::role [::c::getFirst [::wm::role [::bench::app $::vlAccess::rootNode] webZone]] webTargets]
    set inserts [::bench::scaled 100]
    set rounds {}
    foreach round {first middle last} {
        set kb [::bench::residentKb]
        set t [::bench::cpu]
        set own 0
        for {set i 0} {$i < $inserts} {incr i} {
            set t0 [clock microseconds]
            ::editor::insert $targets WebPage
            incr own [expr {[clock microseconds] - $t0}]
            update
        }
        lappend rounds [expr {double([::bench::residentKb] - $kb) / $inserts}] \
            [expr {([::bench::cpu] - $t) / 1000.0}] [expr {$own / 1000.0}]
    }
    lassign $rounds kb1 ms1 own1 - - - kb3 ms3 own3
    set records [llength [lindex [lindex $::modelEdit::steps end] 1]]
    puts [format "%d pages inserted into the to-do example, the overview drawn after each: %.1f kB and %.2f ms an insertion for the first %d (%.2f ms the insertion alone), %.1f kB and %.2f ms (%.2f ms) for the last: time %.2fx (goal 1.3); the last step holds %d records" \
              [expr {3 * $inserts}] $kb1 [expr {$ms1 / $inserts}] $inserts [expr {$own1 / $inserts}] \
              $kb3 [expr {$ms3 / $inserts}] [expr {$own3 / $inserts}] [expr {$ms3 / max($ms1, 1)}] $records]
    file delete $copy
}

if {"database" in $runs} {
    # The view's first drawing on a canvas of its own, as viewGrowth.tcl
    # times it; the tables get their positions from it.
    set times {}
    foreach n {1000 4000} {
        set n [::bench::scaled $n]
        set tables [::bench::tables $n 1 0 0]
        ::canvasLayer::clear
        ::canvasLayer::clearMeasureCache
        set t [::bench::cpu]
        ::c::startProcessor_dataBaseView $tables
        update idletasks
        lappend times $n [expr {[::bench::cpu] - $t}]
    }
    lassign $times n1 us1 n4 us4
    puts [format "database view of tables without positions: %d tables %.2f s, %d tables %.2f s: ratio %.2f (goal 6)" \
              $n1 [expr {$us1 / 1e6}] $n4 [expr {$us4 / 1e6}] [expr {double($us4) / max(1, $us1)}]]
}
exit 0
