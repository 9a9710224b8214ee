# rootView.tcl -- the root view drawing a model of about a thousand elements
# into the canvas layer, beside a replay of the Tk calls that the same run
# made (canvas and font commands, recorded once, replayed into the same
# canvas widget made afresh, so that item numbers agree). It reports, each
# as a ratio measured in this one run:
#   - the first draw (the canvas layer's measure cache empty) against the
#     replay of all its calls, font measurements included;
#   - a redraw after an edit (one page moved, ::editor::redraw in the
#     editor's own window, deleting the old items included) against making
#     its canvas items with the plain Tk calls of that redraw (into a fresh
#     canvas);
#   - the Tk calls and font measurements of each;
# then the resident size over many redraws, and the first draw of 240
# pages at one spot, which the view pushes apart.
# Run inside the editor under a display:
#     xvfb-run -a build/editor --trusted-script bench/rootView.tcl ?redraws? ?repeats?
# (redraws default 1000, repeats of the timed runs default 15).

set redraws [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 15}]

source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] viewRuns.tcl]

# Runs the script with every canvas and font command recorded; answers the
# calls.
proc ::bench::recording {script} {
    set c $::vlDraw::canvas
    set ::bench::log {}
    rename ::$c ::bench::realCanvas
    proc ::$c {args} {
        lappend ::bench::log [linsert $args 0 $::vlDraw::canvas]
        ::bench::realCanvas {*}$args
    }
    rename ::font ::bench::realFont
    proc ::font {args} {
        lappend ::bench::log [linsert $args 0 ::font]
        ::bench::realFont {*}$args
    }
    try {
        uplevel #0 $script
    } finally {
        rename ::$c ""
        rename ::bench::realCanvas ::$c
        rename ::font ""
        rename ::bench::realFont ::font
    }
    return $::bench::log
}

# One first draw with every canvas and font command recorded.
proc ::bench::record {root} {
    ::bench::fresh
    ::canvasLayer::clearMeasureCache
    return [::bench::recording [list ::c::startProcessor_rootView $root]]
}

# Moves the page to the other of two places, as a drag on the canvas does.
proc ::bench::edit {page} {
    set position [::wm::role $page position]
    set at [::c::getValue $position]
    ::edit::setValue $position [expr {$at eq "0 0" ? "0 10" : "0 0"}]
}

# A redraw after an edit, as the editor makes it: the time of the redraw.
proc ::bench::redrawRun {page} {
    ::bench::edit $page
    return [::bench::timed ::editor::redraw]
}

proc ::bench::kinds {log} {
    set kinds [dict create]
    foreach call $log {
        set last [expr {[lindex $call 1] eq "create" ? 2 : 1}]
        dict incr kinds [concat [file tail [lindex $call 0]] [lrange $call 1 $last]]
    }
    return $kinds
}

proc ::bench::fontMeasures {log} {
    set n 0
    foreach call $log {
        if {[lrange $call 0 1] eq {::font measure}} { incr n }
    }
    return $n
}

# ---------------------------------------------------------------------------

wm geometry . 1000x800+0+0
set root [::bench::model]
::editor::show $root
update
if {$::editor::lastError ne ""} {
    puts stderr "the root view failed: $::editor::lastError"
    exit 1
}
set elements [::bench::count $root]
set log [::bench::record $root]
set items [llength [$::vlDraw::canvas find all]]
puts "model: $elements elements; the first draw makes $items canvas items with [llength $log] Tk calls"
dict for {kind n} [::bench::kinds $log] { puts [format "    %-36s %6d" $kind $n] }

set views {}
set replays {}
for {set i 0} {$i < $repeats} {incr i} {
    lappend views [::bench::run rootView $root]
    lappend replays [::bench::replay $log]
}
set view [::bench::median $views]
set bare [::bench::median $replays]
puts [format "first draw %.1f ms, replay of its Tk calls %.1f ms (medians of %d): ratio %.2f" \
          [expr {$view / 1000.0}] [expr {$bare / 1000.0}] $repeats [expr {double($view) / $bare}]]

# A redraw after an edit in the editor's own window.
::editor::show $root
set page [::c::getFirst [::wm::role [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] webZone]] webTargets]]
::bench::fresh
::bench::edit $page
set redrawLog [::bench::recording ::editor::redraw]
set itemCalls {}
foreach call $redrawLog {
    if {[lindex $call 0] ne "::font"} { lappend itemCalls $call }
}
puts "a redraw after an edit: [llength $redrawLog] Tk calls, [::bench::fontMeasures $redrawLog] of them font measurements"
set redrawTimes {}
set itemTimes {}
for {set i 0} {$i < $repeats} {incr i} {
    lappend redrawTimes [::bench::redrawRun $page]
    lappend itemTimes [::bench::replay $itemCalls]
}
::editor::redraw
set redrawUs [::bench::median $redrawTimes]
set itemsUs [::bench::median $itemTimes]
puts [format "redraw after an edit %.1f ms, its %d canvas calls with plain Tk %.1f ms (medians of %d): ratio %.2f" \
          [expr {$redrawUs / 1000.0}] [llength $itemCalls] [expr {$itemsUs / 1000.0}] $repeats \
          [expr {double($redrawUs) / $itemsUs}]]

# Redraws as the editor makes them after an edit: the canvas cleared and
# the view run again.
set ::editor::redraws 0
set ::editor::changes 0
for {set i 0} {$i < 10} {incr i} { ::editor::redraw }
set before [::bench::residentKb]
set t [clock milliseconds]
for {set i 0} {$i < $redraws} {incr i} {
    ::editor::redraw
    if {$i % 100 == 99} { update }
}
set ms [expr {[clock milliseconds] - $t}]
set after [::bench::residentKb]
puts [format "memory over %d redraws: %d kB after 10, %d kB after %d more (%+d kB); %.1f ms a redraw" \
          $redraws $before $after $redraws [expr {$after - $before}] [expr {double($ms) / $redraws}]]
puts "model changes during the redraws: $::editor::changes"

# 240 pages at one spot: the first draw places them apart.
set piled [::wm::newElement Root]
set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $piled webApp]] webZone]]
for {set i 0} {$i < 240} {incr i} {
    ::bench::addNamed $zone webTargets WebPage page$i
}
::canvasLayer::clearMeasureCache
set t [clock microseconds]
::editor::show $piled
set us [expr {[clock microseconds] - $t}]
set spots [dict create]
for {set p [::c::getFirst [::wm::role $zone webTargets]]} {![::c::isEOLObject $p]} \
        {set p [::c::getSuccessor $p]} {
    dict set spots [::c::getValue [::wm::role $p position]] 1
}
puts [format "240 pages at one spot: the first draw places them at %d spots in %.1f ms" \
          [dict size $spots] [expr {$us / 1000.0}]]
exit 0
