# modelFile.tcl -- saving a model of about a thousand elements as a model
# script and opening it again (read, as File > Open reads a saved model);
# prints the element count, the file size and the best time of each over a
# number of repeats, and of writing the file's bytes with plain puts; then
# the open against the overview's first drawing of the model opened (goal:
# at most 0.5), and the opening of a copy of the guest-book example, a
# script run in the model-building process (goal: within 300 ms). Run
# inside the editor:
#     xvfb-run -a build/editor --trusted-script bench/modelFile.tcl ?elements? ?repeats?
# (elements default 1000, repeats default 10; 100000 for the goal's size).

set wanted [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 10}]

source [file join [file dirname [info script]] common.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]

wm geometry . 1200x900+0+0
set root [lindex [::bench::overviewModel $wanted] 0]
set file [file join [pwd] bench-model-[pid].tcl]
set save [::bench::best $repeats { ::modelFile::save $root $file }]
set open [::bench::best $repeats { set again [::modelFile::load $file] }]
set text [::modelFile::text $root [file tail $file]]
set write [::bench::best $repeats {
    set f [open $file.bytes w]
    fconfigure $f -encoding utf-8 -translation lf
    puts -nonewline $f $text
    close $f
}]
file delete $file.bytes
set same [expr {[::modelFile::text $again [file tail $file]] eq [::modelFile::text $root [file tail $file]]}]
puts [format "elements %d, file %d bytes: save %.1f ms (writing its bytes %.1f ms), open %.1f ms (best of %d), reopened model the same: %s" \
          [::bench::count $root] [file size $file] [expr {$save / 1000.0}] [expr {$write / 1000.0}] \
          [expr {$open / 1000.0}] $repeats [expr {$same ? "yes" : "NO"}]]

# The overview's first drawing of a model just opened (each run on a fresh
# canvas: the view keeps no items of the model before).
set first ""
for {set r 0} {$r < min($repeats, 3)} {incr r} {
    ::editor::show [::wm::newElement Root]
    update
    set again [::modelFile::load $file]
    set t [lindex [time { ::editor::show $again; update idletasks }] 0]
    if {$first eq "" || $t < $first} { set first $t }
}
puts [format "open %.1f ms against the overview's first drawing %.1f ms: ratio %.2f (goal 0.5)" \
          [expr {$open / 1000.0}] [expr {$first / 1000.0}] [expr {double($open) / $first}]]
file delete $file

# A model script: the guest book, run apart.
# (Its builder is named after the file: the copy keeps the name.)
set folder [file join [pwd] bench-guestbook-[pid]]
file mkdir $folder
set example [file join $folder guestbook.tcl]
file copy -force [file join $::env(WM_SOURCE) examples guestbook.tcl] $example
set script [::bench::best $repeats { ::modelFile::load $example }]
puts [format "the guest book (a script, run in its own process): open %.1f ms (goal 300 ms)" \
          [expr {$script / 1000.0}]]
file delete -force $folder
exit 0
