# reopening.tcl -- File > Open of one model again and again: the editor's
# resident size per open after a first round, for a saved model of a wanted
# number of elements and for a copy of the to-do example (a script run in
# the model-building process). Flat means a few kB per open: the model
# before, its undo steps and what the views kept of it are freed. Run
# inside the editor:
#     xvfb-run -a build/editor --trusted-script bench/reopening.tcl ?opens? ?elements?
# (opens default 500, elements default 30000).

set opens [expr {[llength $argv] > 0 ? [lindex $argv 0] : 500}]
set wanted [expr {[llength $argv] > 1 ? [lindex $argv 1] : 30000}]

source [file join [file dirname [info script]] common.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]

wm geometry . 1200x900+0+0
set dir [file join [pwd] bench-reopening-[pid]]
file mkdir $dir
set saved [file join $dir saved.tcl]
set root [lindex [::bench::overviewModel $wanted] 0]
set elements [llength [::modelEdit::subtree $root]]
::modelFile::save $root $saved
::c::destroyTree $root
set todo [file join $dir todo.tcl]
file copy [file join $::env(WM_SOURCE) examples todo.tcl] $todo

# The kB the resident size grew by per open over `count` opens of the
# file, after a first tenth of them.
proc perOpen {file count} {
    set first [expr {max(1, $count / 10)}]
    for {set i 0} {$i < $first} {incr i} { ::editor::open $file; update }
    set kb [::bench::residentKb]
    for {set i 0} {$i < $count} {incr i} { ::editor::open $file; update }
    return [format %.1f [expr {([::bench::residentKb] - $kb) / double($count)}]]
}
puts "saved model of $elements elements: [perOpen $saved [expr {max(1, $opens / 10)}]] kB per open"
puts "to-do example: [perOpen $todo $opens] kB per open"
file delete -force $dir
exit 0
