# The root view's connection lines in the recording layer: success pages,
# error handlers and forms, drawn from the box being drawn to the region the
# target's box stored in the same run, or as the loop below the source box.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# The connection lines of a log: the line items that belong to no element.
proc lines {log} {
    set out {}
    foreach entry [split $log \n] {
        if {[lrange $entry 0 2] eq {vlDraw::createObject 0x0 line}} { lappend out $entry }
    }
    return $out
}
proc linePoints {log} {
    set out {}
    foreach entry [lines $log] { lappend out [lindex $entry 3] }
    return $out
}

# The region a box drew its pattern over: the first rounded rectangle of
# the element's items (the box patterns' outline).
proc boxRegion {log name} {
    foreach entry [split $log \n] {
        if {[lrange $entry 0 2] eq [list vlDraw::createObject $name roundedRectangle]} {
            return [lindex $entry 3]
        }
    }
    error "no box of $name"
}

# The loop below a region x0 y0 x1 y1: with cx its middle (integer halves)
# and b its bottom, (cx - 10, b) (cx - 20, b + 20) (cx + 20, b + 20)
# (cx + 10, b).
proc loopBelow {region} {
    lassign $region x0 y0 x1 y1
    set cx [expr {$x0 + ($x1 - $x0) / 2}]
    list [expr {$cx - 10}] $y1 [expr {$cx - 20}] [expr {$y1 + 20}] \
        [expr {$cx + 20}] [expr {$y1 + 20}] [expr {$cx + 10}] $y1
}

# A zone with two pages and an action, and every kind of line
# (expected/lines/zone.log, the line items only). The boxes: Start at the
# zone area's corner (20, 90), Next 300 to the right, Save 150 below; a box
# of a five-letter name is 105 by 29 (as the box log shows), so Start is
# 20 90 125 119, Next 320 90 425 119 and Save 20 240 125 269.
# - Start's form submits to Save: from Start's centre (72, 104) straight
#   down, the ray leaves through the bottom at the centre plus half the
#   height 29 / 2 = 14, (72, 118); it ends on Save's top, its centre (72,
#   254) less 14: (72, 240). Options "-arrow last".
# - Start's second form has no action: the loop below Start, cx = 20 + 105
#   / 2 = 72, b = 119: (62 119) (52 139) (92 139) (82 119).
# - Save's success page is Next: the direction (300, -150) is steeper than
#   the box's diagonal (150 * 105 > 29 * 300), so both ends leave through
#   top or bottom: x offset 300 * 29 / (2 * 150) = 29, from (72 + 29, 254 -
#   14) = (101, 240) to (372 - 29, 104 + 14) = (343, 118); the arrowhead on
#   Next's border.
# - The PHP operation's error handler is Start: (72, 240) to (72, 118), red
#   and dashed. The database operation has none and draws nothing.
# - The projection's error handler is Save itself: the loop below Save, cx
#   72, b 269.
# Every line has the extra options "-width 2 -fill" and the selection
# colour (red in the recording layer). Order: Start's forms inside Start's
# drawing, then Save's success line before its operations' lines.
proc zoneWithLines {} {
    lassign [shopRoot] root app zone
    set start [target $zone WebPage Start {0 0}]
    set next [target $zone WebPage Next {300 0}]
    set save [target $zone WebAction Save {0 150}]
    setValue [firstIn $save successpage] targetpage $next
    set php [add $save operations PHPOperation]
    setValue [add $php errorhandler ActionHandler] targetpage $start
    add $save operations DataBaseOperation
    set projection [add $save operations DataBaseProjection]
    setValue [add $projection errorhandler ActionHandler] targetpage $save
    set frame [firstIn $start frame]
    setValue [add $frame components Formular] action $save
    add $frame components Formular
    return [list $root $start $next $save]
}

test lines-1 {every kind of connection line in one zone} -body {
    lassign [zoneWithLines] root
    ::golden::expect lines/zone [join [lines [::golden::run rootView $root]] \n]
} -result {}

test lines-2 {the loops hang below the box they start from} -body {
    lassign [zoneWithLines] root
    set log [::golden::run rootView $root]
    set points [linePoints $log]
    list [expr {[lindex $points 1] eq [loopBelow [boxRegion $log @WebPage:Start]]}] \
        [expr {[lindex $points 4] eq [loopBelow [boxRegion $log @WebAction:Save]]}]
} -result {1 1}

test lines-3 {a line to a page moved between runs follows the page} -body {
    # Next moved 100 down: its box is 320 190 425 219, centre (372, 204).
    # From Save's centre (72, 254) the direction (300, -50) is flatter than
    # the box's diagonal (50 * 105 < 29 * 300): both ends leave through the
    # sides, y offset -50 * 105 / (2 * 300) = -8 (truncated), from (72 + 52,
    # 254 - 8) = (124, 246) to (372 - 52, 204 + 8) = (320, 212).
    lassign [zoneWithLines] root start next save
    set before [lindex [linePoints [::golden::run rootView $root]] 2]
    setValue $next position {300 100}
    set log [::golden::run rootView $root]
    list $before [boxRegion $log @WebPage:Next] [lindex [linePoints $log] 2]
} -result {{101 240 343 118} {320 190 425 219} {124 246 320 212}}

test lines-4 {a target whose box stored no region gets the loop, without a report} -body {
    # The success page names a page that no zone holds: no box stores a
    # region for it, the line falls back to Save's own region.
    lassign [zoneWithLines] root start next save
    setValue [firstIn $save successpage] targetpage [::wm::newElement WebPage]
    set log [::golden::run rootView $root]
    list [expr {[lindex [linePoints $log] 2] eq [loopBelow [boxRegion $log @WebAction:Save]]}] \
        [llength [lsearch -all -inline [split $log \n] error:*]] \
        [llength [lsearch -all -inline [split $log \n] log::error*]]
} -result {1 0 0}

test lines-5 {a target later in the zone and one inside a sub-zone find their regions of the same run} -body {
    # Start (20 90 125 119, centre (72, 104)) has two forms: to Later, which
    # comes after Start in the zone's list, at 320 90 425 119 (centre (372,
    # 104)): a level line from Start's right side (72 + 105 / 2, 104) =
    # (124, 104) to Later's left side (320, 104); and to Inner, inside the
    # sub-zone at 25 275 130 304 (centre (77, 289)): the direction (5, 185)
    # leaves through the bottom, x offset 5 * 29 / (2 * 185) = 0, so (72,
    # 118), and reaches Inner's top (77, 275). The two actions' success
    # pages have no target yet: each draws its loop below its own box, Inner
    # (drawn with its sub-zone) before Later.
    lassign [shopRoot] root app zone
    set start [target $zone WebPage Start {0 0}]
    set frame [firstIn $start frame]
    set sub [addNamed $zone webTargets SubWebZone Sub]
    setValue $sub position {0 150}
    set inner [target $sub WebAction Inner {0 0}]
    set later [target $zone WebAction Later {300 0}]
    setValue [add $frame components Formular] action $later
    setValue [add $frame components Formular] action $inner
    set log [::golden::run rootView $root]
    set points [linePoints $log]
    list [boxRegion $log @WebAction:Later] [boxRegion $log @WebAction:Inner] \
        [lrange $points 0 1] \
        [expr {[lindex $points 2] eq [loopBelow [boxRegion $log @WebAction:Inner]]}] \
        [expr {[lindex $points 3] eq [loopBelow [boxRegion $log @WebAction:Later]]}]
} -result {{320 90 425 119} {25 275 130 304} {{124 104 320 104} {72 118 77 275}} 1 1}

test lines-6 {a form in a global frame draws its line from the diagram root's region} -body {
    # The Root's region is 10 10 625 430 (the whole diagram, one frame row
    # high), centre (317, 220). Towards Save's centre (72, 104) the
    # direction (-245, -116) is flatter than the Root's diagonal (116 * 615
    # < 420 * 245): the line leaves the Root's left side at x 317 - 307 =
    # 10, y 220 - 116 * 615 / (2 * 245) = 220 - 145 = 75 (truncated). It
    # ends where the ray from Save's centre towards the Root's centre, the
    # direction (245, 116), leaves Save (20 90 125 119): through its bottom
    # (116 * 105 > 29 * 245), x offset 245 * 29 / (2 * 116) = 30, so (72 +
    # 30, 104 + 14) = (102, 118). Save's own targetless success page draws
    # its loop first, inside Save's drawing.
    lassign [shopRoot] root app zone
    set save [target $zone WebAction Save {0 0}]
    set frame [addNamed $app frames GlobalFrame Top]
    setValue [add $frame components Formular] action $save
    set log [::golden::run rootView $root]
    set root [lindex [lsearch -inline [split $log \n] {vlDraw::createObject @Root rect *}] 3]
    list $root [lindex [linePoints $log] 1]
} -result {{10 10 625 430} {10 75 102 118}}

test lines-7 {a failing script procedure in a line ends the run with its message; the next run works} -body {
    # The selection colour is asked only by the lines: the first line fails.
    lassign [zoneWithLines] root
    set log [::golden::run rootView $root {::rec::failOn vlDraw::getCfg 1}]
    set again [::golden::run rootView $root]
    list [lindex [split $log \n] end] [llength [lines $again]] \
        [llength [lsearch -all -inline [split $again \n] error:*]]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::getCfg} 5 0}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
