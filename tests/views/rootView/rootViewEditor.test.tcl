# The editor a user sees: the guest-book example opened in the window, its
# overview drawn on the canvas (the picture kept beside the test's build
# files), every element the overview shows found on the canvas by the
# handle its items carry, and a page dragged and the zone resized through
# the canvas's own bindings.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common modelWalk.tcl]

set example [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]
set artefacts [pwd]
if {[info exists ::env(WM_ARTEFACTS)]} { set artefacts $::env(WM_ARTEFACTS) }
file mkdir $artefacts

# The classes whose elements the overview shows as items of their own (its
# first item, the lowest, is the element's box).
set shownClasses {
    WebApplication RootWebZone SubWebZone WebPage WebAction WebRole WebRoleRef
    WebNodeFormalParam DataBase GlobalFrame LinkTargetExtern NavigationBar
    StyleSheet MetaInformation
}

# What the core is asked to do, in order: "set <inside a view>" for a value
# change, "draw" for a start of the root view.
proc noteSet {args} { lappend ::calls [list set $::editor::running] }
proc noteDraw {args} { lappend ::calls draw }
trace add execution ::c::setValue_internal enter noteSet
trace add execution ::c::startProcessor_rootView enter noteDraw

proc theCanvas {} { return $::vlDraw::canvas }

# The items of an element that a press can pick (not its handles), topmost
# first.
proc pickable {element} {
    set c [theCanvas]
    set out {}
    foreach id [lreverse [$c find withtag elem:$element]] {
        if {"handle" ni [$c gettags $id] && [$c itemcget $id -state] ne "hidden"
                && [$c type $id] ne "line"} {
            lappend out $id
        }
    }
    return $out
}

# A press at the centre of an item, a move by (dx, dy) in steps and the
# release, through the canvas's bindings; then the idle work.
proc drag {id dx dy} {
    set c [theCanvas]
    lassign [$c bbox $id] x1 y1 x2 y2
    set x [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}]
    set y [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]
    event generate $c <Motion> -x $x -y $y
    event generate $c <ButtonPress-1> -x $x -y $y -button 1
    foreach step {1 2} {
        event generate $c <Motion> -x [expr {$x + $dx * $step / 2}] \
            -y [expr {$y + $dy * $step / 2}] -state 256
    }
    event generate $c <ButtonRelease-1> -x [expr {$x + $dx}] -y [expr {$y + $dy}] -button 1 \
        -state 256
    update
}

wm geometry . 1200x900+0+0
set root [::editor::open $example]
update
# The model file was read or built apart from the editor: the elements the
# tests use are found by name in the tree.
foreach element [elementsBelow $root] {
    switch -- [::c::getClassName $element] {
        SubWebZone - WebPage { set e([::wm::attr $element name]) $element }
        RootWebZone { set e(zone) $element }
    }
}

test editor-1 {the example's overview: every element shown has canvas items; the picture is kept} -body {
    set missing {}
    set shown 0
    foreach element [elementsBelow $root] {
        if {[::c::getClassName $element] ni $shownClasses} continue
        incr shown
        if {[llength [[theCanvas] find withtag elem:$element]] == 0} {
            lappend missing "[::c::getClassName $element] [::vlDraw::getSimpleName $element]"
        }
    }
    set ps [::editor::screenshot [file join $artefacts guestbook-overview.ps]]
    if {[auto_execok gs] ne ""} {
        set png [::editor::screenshot [file join $artefacts guestbook-overview.png]]
        if {[file size $png] < 1000} { lappend missing "an empty PNG picture" }
    }
    list $::editor::lastError $missing [expr {$shown >= 12}] [expr {[file size $ps] > 5000}] \
        [wm title .]
} -result {{} {} 1 1 {Web application modeller - guestbook.tcl}}

test editor-2 {a redraw of the unchanged overview writes nothing back} -body {
    set ::calls {}
    set before [llength [[theCanvas] find all]]
    ::editor::redraw
    list $::calls $::editor::changes $::editor::modified \
        [expr {[llength [[theCanvas] find all]] == $before}]
} -result {draw 0 0 1}

# Where the element's box (its first item) stands in the root zone's area:
# the area itself may move when the application's layout stretches.
proc boxInArea {element} {
    set c [theCanvas]
    lassign [$c coords [$c find withtag elem:[::wm::role $::e(zone) webTargets]&&insertionRegion]] ox oy
    lassign [$c bbox [lindex [$c find withtag elem:$element] 0]] x y
    return [list [expr {round($x - $ox)}] [expr {round($y - $oy)}]]
}

# A page and a sub-zone, each dragged to free room (below or right of every
# other box, so that no overlap moves it).
test editor-3 {a dragged target: one change, one redraw after it, its items at the new place} -body {
    set out {}
    foreach {name dx dy} {start 40 400 staff 500 20} {
        set position [::wm::role $e($name) position]
        lassign [::c::getValue $position] px py
        lassign [boxInArea $e($name)] bx by
        set redraws $::editor::redraws
        set changes $::editor::changes
        set ::calls {}
        drag [lindex [pickable $e($name)] 0] $dx $dy
        lassign [::c::getValue $position] nx ny
        lassign [boxInArea $e($name)] nbx nby
        lappend out [list $name [expr {$nx - $px}] [expr {$ny - $py}] $::calls \
            [expr {$::editor::changes - $changes}] [expr {$::editor::redraws - $redraws}] \
            [expr {$nbx - $bx}] [expr {$nby - $by}]]
    }
    lappend out $::editor::modified [string match {* \*} [wm title .]]
} -result {{start 40 400 {{set 0} draw} 1 1 40 400} {staff 500 20 {{set 0} draw} 1 1 500 20} 1 1}

test editor-4 {a press without a move changes nothing} -body {
    set ::calls {}
    set changes $::editor::changes
    drag [lindex [pickable $e(thanks)] 0] 0 0
    list $::calls [expr {$::editor::changes - $changes}]
} -result {{} 0}

test editor-5 {resizing the zone with its resizer stores the new size} -body {
    set size [::wm::role $e(zone) setSize]
    set c [theCanvas]
    lassign [$c coords [$c find withtag elem:$size&&handle]] x1 y1 x2 y2
    set corner [list [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}]]
    # The area's origin: where the zone's web-target area starts.
    lassign [$c coords [$c find withtag elem:[::wm::role $e(zone) webTargets]&&insertionRegion]] ox oy
    set ::calls {}
    set changes $::editor::changes
    drag [$c find withtag elem:$size&&handle] 50 30
    lassign [::c::getValue $size] w h
    lassign [$c coords [$c find withtag elem:$size&&handle]] nx1 ny1 nx2 ny2
    # The application's layout may stretch the area: the corner moves by at
    # least the drag.
    list $::calls [expr {$::editor::changes - $changes}] \
        [expr {$w == [lindex $corner 0] + 50 - $ox}] [expr {$h == [lindex $corner 1] + 30 - $oy}] \
        [expr {($nx1 + $nx2) / 2 - [lindex $corner 0] >= 50}] \
        [expr {($ny1 + $ny2) / 2 - [lindex $corner 1] >= 30}]
} -result {{{set 0} draw} 1 1 1 1 1}

# A zone stored smaller than it is drawn: its resizer stands where the
# drawing put it, and a click there is no resize. With the zone's action
# moved right the resizer lies on the action's mark, whose role takes one
# type: a press on a handle is the handle's, no mark under it adds.
test editor-5.1 {a click and a double click on the resizer of a zone drawn larger than stored, over a mark: no step, no change, nothing added} -setup {
    set remove [elementNamed $e(staff) WebAction remove]
    set before $::modelEdit::position
} -body {
    set size [::wm::role $e(staff) setSize]
    ::modelEdit::setValue [::wm::role $remove position] {90 110}
    ::modelEdit::setValue $size {1 1}
    update
    set c [theCanvas]
    set id [$c find withtag elem:$size&&handle]
    lassign [$c bbox $id] x1 y1 x2 y2
    set x [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}]
    set y [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]
    set text [dump]
    set steps [llength $::modelEdit::steps]
    set changes $::editor::changes
    set out {}
    foreach clicks {1 2} {
        event generate $c <Motion> -x $x -y $y
        for {set n 0} {$n < $clicks} {incr n} {
            event generate $c <ButtonPress-1> -x $x -y $y -button 1
            event generate $c <ButtonRelease-1> -x $x -y $y -button 1 -state 256
        }
        update
        lappend out [expr {[llength $::modelEdit::steps] - $steps}] \
            [expr {$::editor::changes - $changes}] [expr {[dump] eq $text}] \
            [expr {[winfo exists .insertMenu] && [winfo ismapped .insertMenu]}]
    }
    lappend out [::c::getValue $size]
} -cleanup {
    while {$::modelEdit::position > $before} { ::modelEdit::undoOrRedo undo }
    update
} -result {0 0 1 0 0 0 1 0 {1 1}}

test editor-6 {a file that builds no model leaves the open one} -setup {
    set empty [file join [temporaryDirectory] nothing.tcl]
    set f [open $empty w]; puts $f "set x 1"; close $f
} -body {
    list [catch {::editor::open $empty} message] $message \
        [expr {$::vlAccess::rootNode eq $root}] [expr {$::vlAccess::rootNode eq $root}]
} -cleanup {
    file delete $empty
} -result {1 {no model in "*nothing.tcl": it neither sets ::vlAccess::rootNode nor defines ::nothing} 1 1} \
  -match glob

cleanupTests
