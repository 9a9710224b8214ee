# modelEdit.tcl -- model edits through the editor's undoable path on the
# root view's model of about a thousand elements (rootViewModel.tcl):
#   - the resident size over two rounds of `cycles` insertions of a page,
#     each undone again, after a hundred first (flat: the second round grows
#     nothing; the undone pages are reused, nothing new is made; the number
#     of different pages the insertions answered is printed), the overview
#     redrawn at idle every hundred cycles;
#   - the overview's redraw after an insertion and after a deletion against
#     its redraw after a move of a page (the edit of bench/rootView.tcl's
#     "redraw after an edit" figure), medians of `repeats` runs in this one
#     run: ratio about 1 means they redraw within that figure.
# Run inside the editor under a display:
#     xvfb-run -a build/editor --trusted-script bench/modelEdit.tcl ?cycles? ?repeats?
# With --check (first) it exits with status 1 when the second round grew by
# more than 1,024 kB or the insertions made new pages (a test of the suite).

set check [expr {[lindex $argv 0] eq "--check"}]
if {$check} { set argv [lrange $argv 1 end] }
set cycles [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 15}]

source [file join [file dirname [info script]] common.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]

# The time of the overview's redraw after the edit (a command list).
proc ::bench::redrawAfter {edit} {
    uplevel #0 $edit
    set t [clock microseconds]
    ::editor::redraw
    set us [expr {[clock microseconds] - $t}]
    update idletasks
    return $us
}

wm geometry . 1000x800+0+0
set root [::bench::model]
::editor::show $root
update
set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] webZone]]
set targets [::wm::role $zone webTargets]
puts "model: [::bench::count $root] elements"

# Insert and undo, again and again.
# A hundred first, with their redraws: what a session makes once (the
# caches of names and sizes, the emptied page kept for reuse).
for {set i 0} {$i < 100} {incr i} {
    ::editor::insert $targets WebPage
    ::editor::undo
    if {$i % 10 == 9} { update }
}
update
# Two rounds of `cycles`: the second must not grow.
set made [dict create]
set sizes [list [::bench::residentKb]]
set t [clock milliseconds]
foreach round {1 2} {
    for {set i 0} {$i < $cycles} {incr i} {
        dict set made [::editor::insert $targets WebPage] 1
        ::editor::undo
        if {$i % 100 == 99} { update }
    }
    update
    lappend sizes [::bench::residentKb]
}
set ms [expr {[clock milliseconds] - $t}]
lassign $sizes start first second
set grew [expr {$second - $first}]
puts [format "memory over insert/undo cycles: %d kB after 100, %d kB after %d more (%+d kB), %d kB after %d more (%+d kB); %d different pages; %.2f ms a cycle" \
          $start $first $cycles [expr {$first - $start}] $second $cycles $grew [dict size $made] \
          [expr {double($ms) / (2 * $cycles)}]]

# Redraws after a move, an insertion and a deletion.
set page [::c::getFirst $targets]
set moves {}; set inserts {}; set deletes {}
for {set i 0} {$i < $repeats} {incr i} {
    set at [::c::getValue [::wm::role $page position]]
    lappend moves [::bench::redrawAfter [list ::editor::set $page position \
        [expr {$at eq "0 0" ? "0 10" : "0 0"}]]]
    lappend inserts [::bench::redrawAfter [list set ::bench::new [::editor::insert $targets WebPage]]]
    lappend deletes [::bench::redrawAfter [list ::editor::delete $::bench::new]]
}
set move [::bench::median $moves]
foreach {name times} [list insertion $inserts deletion $deletes] {
    set us [::bench::median $times]
    puts [format "redraw after the %s %.1f ms, after a move %.1f ms (medians of %d): ratio %.2f" \
              $name [expr {$us / 1000.0}] [expr {$move / 1000.0}] $repeats [expr {double($us) / $move}]]
}
if {$check && ($grew > 1024 || [dict size $made] != 1)} {
    puts stderr "model edits grew by $grew kB and made [dict size $made] pages over $cycles cycles"
    exit 1
}
exit 0
