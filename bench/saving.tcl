# saving.tcl -- File > Save of a model of about 3.5 MB as the user makes it
# (::editor::save): into a file of one name (a new file written beside it
# and renamed over it) and into a file with a second name (written in place
# over it), each after an edit, with the records either save writes first;
# prints the file's size, the best time of each over a number of repeats,
# and the time of writing the file's bytes with plain puts. Run inside the
# editor:
#     xvfb-run -a build/editor --trusted-script bench/saving.tcl ?elements? ?repeats?
# (elements default 39000, about 3.5 MB; repeats default 7).

set wanted [expr {[llength $argv] > 0 ? [lindex $argv 0] : 39000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 7}]

source [file join [file dirname [info script]] common.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]

# The state folder of the run's own, so that no record of the user's is
# touched.
set folder [file join [pwd] bench-saving-[pid]]
file mkdir [file join $folder state]
set ::env(XDG_STATE_HOME) [file join $folder state]

wm geometry . 1200x900+0+0
set root [lindex [::bench::overviewModel $wanted] 0]
::editor::show $root
set one [file join $folder one.tcl]
set two [file join $folder two.tcl]
::editor::save $one
::editor::save $two
file link -hard [file join $folder second.tcl] $two

# Each save follows an edit, as File > Save does after the user's.
source [file join $::env(WM_TESTS) common exampleViews.tcl]
set n 0
proc ::bench::edited {file} {
    ::editor::set $::page title "Title [incr ::n]"
    ::editor::save $file
}
::editor::open $one
set page [named WebPage page1]
set renamed [::bench::best $repeats { ::bench::edited $one }]
::editor::open $two
set page [named WebPage page1]
set inPlace [::bench::best $repeats { ::bench::edited $two }]
set text [::modelFile::text $::vlAccess::rootNode two.tcl]
set write [::bench::best $repeats {
    set f [open $folder/bytes w]
    fconfigure $f -encoding utf-8 -translation lf
    puts -nonewline $f $text
    close $f
}]
puts [format "elements %d, file %d bytes: save %.1f ms (a file of one name, renamed over), %.1f ms (a file\
              with a second name, in place); writing its bytes %.1f ms (best of %d)" \
          [::bench::count $::vlAccess::rootNode] [file size $two] [expr {$renamed / 1000.0}] \
          [expr {$inPlace / 1000.0}] [expr {$write / 1000.0}] $repeats]
file delete -force $folder
exit 0
