# modelFile.tcl -- saving a model of about a thousand elements as a model
# script and opening it again (in the safe interpreter, as File > Open
# does); prints the element count, the file size and the best time of each
# over a number of repeats, and of writing the file's bytes with plain puts. Run inside the editor:
#     xvfb-run -a build/editor bench/modelFile.tcl ?elements? ?repeats?
# (elements default 1000, repeats default 10).

set wanted [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 10}]

source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]

proc ::bench::best {repeats script} {
    set best ""
    for {set r 0} {$r < $repeats} {incr r} {
        set t [lindex [time {uplevel 1 $script}] 0]
        if {$best eq "" || $t < $best} { set best $t }
    }
    return $best
}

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
file delete $file
exit 0
