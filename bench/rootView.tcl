# rootView.tcl -- the root view drawing a model of about a thousand elements
# into the canvas layer, beside a replay of the Tk calls that the same run
# made (canvas and font commands, recorded once, replayed into the same
# canvas widget made afresh, so that item numbers agree). It reports the
# time of a view run, the time of its replay and their ratio (the view's
# cost over the bare Tk calls), then the resident size over many redraws.
# Run inside the editor under a display:
#     xvfb-run -a build/editor bench/rootView.tcl ?redraws? ?repeats?
# (redraws default 1000, repeats of the timed runs default 15).

set redraws [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 15}]

source [file join [file dirname [info script]] resident.tcl]

proc ::bench::add {parent roleName type} {
    set element [::wm::newElement $type]
    ::c::insertBefore_internal [::c::getEOL [::wm::role $parent $roleName]] $element
    return $element
}
proc ::bench::value {element roleName value} {
    ::c::setValue_internal [::wm::role $element $roleName] $value
}

# Pages (each with a heading and a parameter) and actions (each with a
# success page pointing at a page and a parameter) on a grid in the root
# zone, sub-zones with a role reference and pages of their own, roles,
# global frames and external links.
proc ::bench::model {} {
    set root [::wm::newElement Root]
    set app [::c::getFirst [::wm::role $root webApp]]
    ::bench::value $app name Bench
    set zone [::c::getFirst [::wm::role $app webZone]]
    set roles {}
    for {set i 0} {$i < 10} {incr i} {
        set role [::bench::add $app roles WebRole]
        ::bench::value $role name role$i
        lappend roles $role
        ::bench::value [::bench::add $app frames GlobalFrame] name frame$i
        set link [::bench::add $app linksExtern LinkTargetExtern]
        ::bench::value $link name link$i
        ::bench::value $link url http://example.org/$i
    }
    set pages {}
    for {set i 0} {$i < 180} {incr i} {
        set page [::bench::add $zone webTargets WebPage]
        ::bench::value $page name page$i
        ::bench::value $page position [list [expr {($i % 15) * 170}] [expr {($i / 15) * 120}]]
        ::bench::add [::c::getFirst [::wm::role $page frame]] components Heading
        ::bench::value [::bench::add $page formalParameter WebNodeFormalParam] name p$i
        lappend pages $page
    }
    for {set i 0} {$i < 30} {incr i} {
        set action [::bench::add $zone webTargets WebAction]
        ::bench::value $action name action$i
        ::bench::value $action position [list [expr {($i % 15) * 170}] [expr {1500 + ($i / 15) * 120}]]
        ::bench::value [::c::getFirst [::wm::role $action successpage]] targetpage \
            [lindex $pages [expr {$i * 5}]]
        ::bench::value [::bench::add $action formalParameter WebNodeFormalParam] name a$i
    }
    for {set i 0} {$i < 10} {incr i} {
        set sub [::bench::add $zone webTargets SubWebZone]
        ::bench::value $sub name zone$i
        ::bench::value $sub position [list [expr {$i * 700}] 1800]
        ::bench::value [::bench::add $sub roles WebRoleRef] role [lindex $roles $i]
        for {set k 0} {$k < 4} {incr k} {
            set page [::bench::add $sub webTargets WebPage]
            ::bench::value $page name z${i}page$k
            ::bench::value $page position [list [expr {($k % 2) * 170}] [expr {($k / 2) * 120}]]
            ::bench::value [::bench::add $page formalParameter WebNodeFormalParam] name q$k
        }
    }
    return $root
}

# The number of elements below the root, the root included.
proc ::bench::count {root} {
    set n 0
    set queue [list $root]
    while {[llength $queue]} {
        set queue [lassign $queue element]
        incr n
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role]} continue
            for {set sub [::c::getFirst $role]} {![::c::isEOLObject $sub]} \
                    {set sub [::c::getSuccessor $sub]} {
                lappend queue $sub
            }
        }
    }
    return $n
}

# A fresh, empty canvas under the editor's name for it.
proc ::bench::freshCanvas {} {
    set c $::vlDraw::canvas
    ::canvasLayer::clear
    destroy $c
    canvas $c -width 900 -height 650 -background white -highlightthickness 0
    grid $c -row 0 -column 0 -sticky nsew
    update
    return $c
}

# One view run with every canvas and font command recorded.
proc ::bench::record {root} {
    set c [::bench::freshCanvas]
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
        ::c::startProcessor_rootView $root
    } finally {
        rename ::$c ""
        rename ::bench::realCanvas ::$c
        rename ::font ""
        rename ::bench::realFont ::font
    }
    return $::bench::log
}

proc ::bench::median {values} {
    set sorted [lsort -real $values]
    return [lindex $sorted [expr {[llength $sorted] / 2}]]
}

proc ::bench::viewRun {root} {
    ::bench::freshCanvas
    set t [clock microseconds]
    ::c::startProcessor_rootView $root
    set us [expr {[clock microseconds] - $t}]
    update idletasks
    return $us
}

proc ::bench::replay {log} {
    ::bench::freshCanvas
    set t [clock microseconds]
    foreach call $log { {*}$call }
    set us [expr {[clock microseconds] - $t}]
    update idletasks
    return $us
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
set kinds [dict create]
foreach call $log {
    set last [expr {[lindex $call 1] eq "create" ? 2 : 1}]
    dict incr kinds [concat [file tail [lindex $call 0]] [lrange $call 1 $last]]
}
puts "model: $elements elements; one view run makes $items canvas items with [llength $log] Tk calls"
dict for {kind n} $kinds { puts [format "    %-36s %6d" $kind $n] }

set views {}
set replays {}
for {set i 0} {$i < $repeats} {incr i} {
    lappend views [::bench::viewRun $root]
    lappend replays [::bench::replay $log]
}
set view [::bench::median $views]
set bare [::bench::median $replays]
puts [format "view run %.1f ms, replay of its Tk calls %.1f ms (medians of %d): ratio %.2f" \
          [expr {$view / 1000.0}] [expr {$bare / 1000.0}] $repeats [expr {double($view) / $bare}]]

# Redraws as the editor makes them after an edit: the canvas cleared and
# the view run again.
set ::editor::redraws 0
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
exit 0
