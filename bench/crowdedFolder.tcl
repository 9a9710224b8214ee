# crowdedFolder.tcl -- File > Open and File > Save of the guest book in a
# folder that holds many other names (a download or cache folder), as the
# user makes them (::editor::open, ::editor::save after an edit), with the
# autosaves on: the best time of each over a number of repeats with 0 and
# each count of other names beside the model, and each over its time with
# none. Half the names are hidden ones (".cache-N"), half plain
# ("item-N.dat"), none the editor's. Run inside the editor:
#     xvfb-run -a build/editor --trusted-script bench/crowdedFolder.tcl ?counts? ?repeats?
# (counts separated by commas, default 200000,400000; repeats default 5).

set counts [split [expr {[llength $argv] > 0 ? [lindex $argv 0] : "200000,400000"}] ,]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 5}]

source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common exampleViews.tcl]

# A state folder of the run's own, so that no autosave of the user's is
# touched; the autosaves on, as for the user.
set folder [file join [pwd] bench-crowded-[pid]]
file mkdir [file join $folder state] [file join $folder model]
set ::env(XDG_STATE_HOME) [file join $folder state]
set ::autosave::enabled 1

wm geometry . 1200x900+0+0
set model [file join $folder model guestbook.tcl]
file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $model
::editor::open $model
::editor::save $model
update

# Names up to the count in the model's folder.
set made 0
proc ::bench::crowd {count} {
    while {$::made < $count} {
        set name [expr {$::made % 2 ? "item-$::made.dat" : ".cache-$::made"}]
        close [open [file join $::folder model $name] w]
        incr ::made
    }
}

set n 0
proc ::bench::edited {} {
    ::editor::set [named WebPage start] title "Title [incr ::n]"
    ::editor::save
}

set rows {}
foreach count [concat 0 $counts] {
    ::bench::crowd $count
    set open [::bench::best $repeats {
        ::editor::open $model
        update
    }]
    set save [::bench::best $repeats { ::bench::edited }]
    lappend rows [list $count $open $save]
}
lassign [lindex $rows 0] - open0 save0
foreach row $rows {
    lassign $row count open save
    puts [format "%7d other names: open %8.1f ms (%5.1fx), save %7.1f ms (%5.1fx) (best of %d)" \
              $count [expr {$open / 1000.0}] [expr {double($open) / $open0}] \
              [expr {$save / 1000.0}] [expr {double($save) / $save0}] $repeats]
}
file delete -force $folder
exit 0
