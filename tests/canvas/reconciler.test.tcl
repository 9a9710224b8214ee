# The rules by which a redraw reconciles its drawing with the items of the
# drawing before, case by case on a canvas of their own, through the
# layer's drawing procedures: a drawing, a change of its items (or none),
# then a redraw with a variation. Each case says which items of the drawing
# before the redraw keeps (their places in it, in the order they stand
# after the redraw) and how many it makes and deletes; after it the canvas
# holds, item for item and in stacking order, what a fresh drawing makes.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common canvasSnapshot.tcl]

canvas .r -width 400 -height 300
pack .r
::viewWindows::useCanvas .r

# The pieces the drawings are made of: a rectangle of the element at x
# (its coordinates a text, as a script writes them), and one that takes a
# click.
proc rect {element x {fill red}} {
    ::vlDraw::createObject $element rectangle "$x 0 [expr {$x + 10}] 10" [list -fill $fill] \
        [list -fill green]
}
proc clickable {element x} {
    ::vlDraw::createClickableObject $element rectangle "$x 0 [expr {$x + 10}] 10" {-fill red} {} \
        $element [list set ::clicked $element]
}

# An item of the drawing before changed and marked touched while a redraw
# is under way (an event handled during the run: the pointer showing a
# mark); nothing in a fresh drawing (no items before).
proc touchNow {c ids at args} {
    if {[llength $ids] == 0} return
    $c {*}[string map [list @ [lindex $ids $at]] $args]
    ::canvasLayer::kept touched $c [lindex $ids $at]
}

# A drawing: the script run with c the canvas and ids the layer's items of
# the drawing before, in stacking order.
proc run {script c ids} { apply [list {c ids} $script] $c $ids }

# The items of each drawing stand between redrawBegin and redrawEnd, as the
# views draw them (a fresh one after a clear).
proc drawing {script c ids} {
    ::canvasLayer::redrawBegin
    run $script $c $ids
    return [::canvasLayer::redrawEnd]
}

# Every item's bindings, its own id written "#".
proc bindings {c} {
    lmap id [$c find all] {
        lmap sequence [$c bind $id] { list $sequence [regsub -all "\\m$id\\M" [$c bind $id $sequence] #] }
    }
}

# Draws old, runs between, redraws with new. Answers the places (in the
# drawing before) of the items kept, in their order after the redraw; the
# counts of the layer's items made and deleted; whether the counts the
# redraw answered are those of all items (the selection mark the end of
# each drawing makes among them); and the first difference from a fresh
# drawing of new ("" for none).
proc redrawCase {old between new} {
    set c .r
    ::vlDraw::clickFkt_std 0x0
    ::canvasLayer::clear
    drawing $old $c {}
    set ids [$c find withtag wm]
    set all [$c find all]
    run $between $c $ids
    set answered [drawing $new $c $ids]
    set now [$c find withtag wm]
    set kept [lmap id $now { set at [lsearch -exact $ids $id]; if {$at < 0} continue; set at }]
    set nowAll [$c find all]
    set keptAll [llength [lmap id $nowAll { if {$id ni $all} continue; set id }]]
    set counted [list $keptAll [expr {[llength $nowAll] - $keptAll}] [expr {[llength $all] - $keptAll}]]
    set redrawn [list [snapshot $c] [bindings $c]]
    ::canvasLayer::clear
    drawing $new $c {}
    set fresh [list [snapshot $c] [bindings $c]]
    set difference [difference [lindex $redrawn 0] [lindex $fresh 0]]
    if {$difference eq "" && [lindex $redrawn 1] ne [lindex $fresh 1]} {
        set difference [list bindings [lindex $redrawn 1] [lindex $fresh 1]]
    }
    return [list $kept [expr {[llength $now] - [llength $kept]}] [expr {[llength $ids] - [llength $kept]}] \
                [expr {$answered eq $counted}] $difference]
}

set three {
    rect a 0
    rect b 20
    rect c 40
}

# name, the drawing, the change between, the redraw, the places kept,
# the counts made and deleted.
set cases [list \
    {the same words} $three {} $three {0 1 2} 0 0 \
    {the last first: the items before it are made anew} $three {} {
        rect c 40
        rect a 0
        rect b 20
    } {2} 2 2 \
    {two swapped: the second is kept, the first made anew} $three {} {
        rect b 20
        rect a 0
        rect c 40
    } {1 2} 1 1 \
    {one left out} $three {} {
        rect a 0
        rect c 40
    } {0 2} 0 1 \
    {one more in the middle: made and stacked between} {
        rect a 0
        rect c 40
    } {} $three {0 1} 1 0 \
    {one with another option} $three {} {
        rect a 0
        rect b 20 blue
        rect c 40
    } {0 2} 1 1 \
    {the same words three times, then twice} {
        rect a 0
        rect a 0
        rect a 0
    } {} {
        rect a 0
        rect a 0
    } {0 1} 0 1 \
    {items of no owner, the last first: found by their words} {
        rect "" 0
        rect "" 20
        rect "" 40
    } {} {
        rect "" 40
        rect "" 0
        rect "" 20
    } {2} 2 2 \
    {an insertion line and point drawn again} {
        ::vlDraw::createInsertionLine m {0 20 30 20}
        ::vlDraw::createInsertionPoint m {0 30 10 40}
    } {} {
        ::vlDraw::createInsertionLine m {0 20 30 20}
        ::vlDraw::createInsertionPoint m {0 30 10 40}
    } {0 1} 0 0 \
    {integer coordinates against the same as a text} {
        ::vlDraw::createObject a rectangle {0 0 10 10} {-fill red}
    } {} {
        ::vlDraw::createObject a rectangle [list [expr {0}] [expr {0}] [expr {10}] [expr {10}]] {-fill red}
    } {} 1 1 \
    {integer coordinates against the same integers} {
        ::vlDraw::createObject a rectangle [list [expr {0}] [expr {0}] [expr {10}] [expr {10}]] {-fill red}
    } {} {
        ::vlDraw::createObject a rectangle [list [expr {0}] [expr {0}] [expr {10}] [expr {10}]] {-fill red}
    } {0} 0 0 \
    {a double coordinate against the integer of its value} {
        ::vlDraw::createObject a rectangle [list 0 0 [expr {10.0}] 10] {-fill red}
    } {} {
        ::vlDraw::createObject a rectangle [list 0 0 [expr {10}] 10] {-fill red}
    } {} 1 1 \
    {a coordinate written otherwise: 10.0 against 10} {
        ::vlDraw::createObject a rectangle {0 0 10 10} {-fill red}
    } {} {
        ::vlDraw::createObject a rectangle {0 0 10.0 10} {-fill red}
    } {} 1 1 \
    {the same coordinates, the list spaced otherwise} {
        ::vlDraw::createObject a rectangle {0 0 10 10} {-fill red}
    } {} {
        ::vlDraw::createObject a rectangle " 0  0 10   10 " {-fill red}
    } {0} 0 0 \
    {one marked touched} $three {
        ::canvasLayer::kept touched $c [lindex $ids 1]
    } $three {0 2} 1 1 \
    {the first raised (not marked): made anew and stacked as drawn} $three {
        $c raise [lindex $ids 0]
    } $three {1 2} 1 1 \
    {the last lowered: the items it went below are made anew} $three {
        $c lower [lindex $ids 2]
    } $three {2} 2 2 \
    {one moved by a drag (marked touched): made anew where drawn} $three {
        $c move [lindex $ids 1] 5 5
        ::canvasLayer::kept touched $c [lindex $ids 1]
    } $three {0 2} 1 1 \
    {the element of one selected: its items made anew} $three {
        ::vlDraw::clickFkt_std b
    } $three {0 2} 1 1 \
    {an item that takes a click: made anew at every drawing, with its binding} {
        rect a 0
        clickable b 20
        rect c 40
    } {} {
        rect a 0
        clickable b 20
        rect c 40
    } {0 2} 1 1 \
    {a handle with a drag: made anew at every drawing, its bindings for the new item} {
        rect a 0
        ::vlDraw::createResizer a {0 0 10 10} {set ::resized}
    } {} {
        rect a 0
        ::vlDraw::createResizer a {0 0 10 10} {set ::resized}
    } {0} 1 1 \
    {one raised and marked while the redraw is under way: made anew} $three {} {
        rect a 0
        touchNow $c $ids 1 raise @
        rect b 20
        rect c 40
    } {0 2} 1 1 \
    {one changed and marked during the redraw, after its words were looked up} {
        rect "" 0
        rect "" 20
        rect "" 40
    } {} {
        rect "" 99
        touchNow $c $ids 1 itemconfigure @ -fill green
        rect "" 0
        rect "" 20
        rect "" 40
    } {0 2} 2 1 \
]

test reconciler-1 {each rule of the reconciler: the items kept, made and deleted; the canvas a fresh drawing's} -body {
    set out {}
    foreach {name old between new kept made deleted} $cases {
        set got [redrawCase $old $between $new]
        set expected [list $kept $made $deleted 1 {}]
        if {$got ne $expected} { lappend out [list $name got $got expected $expected] }
    }
    join $out \n
} -cleanup {
    ::vlDraw::clickFkt_std 0x0
    ::canvasLayer::clear
} -result {}

# An insertion mark moved since it was made (a drag moves the marks of the
# target with it, marked touched) is answered near every point, wherever it
# went; a redraw that draws it at its new place makes it anew, and then the
# record finds it near its new place only. The marks not moved are kept and
# found where they were made.
test reconciler-2 {a mark moved: found near its new place before and after the redraw} -body {
    set c .r
    ::canvasLayer::clear
    set old {
        ::vlDraw::createInsertionLine m {10 50 90 50}
        ::vlDraw::createInsertionLine n {10 80 90 80}
        ::vlDraw::createInsertionRegion r {0 100 100 200} {} 0
    }
    drawing $old $c {}
    lassign [$c find withtag insertion] m n
    set region [$c find withtag insertionRegion]
    set out [list [expr {[::canvasLayer::kept near $c insertion 50 50 3] eq $m}]]
    ::canvasLayer::kept touched $c $m
    $c move $m 200 100
    lappend out [expr {[::canvasLayer::kept near $c insertion 250 150 3] eq $m}] \
        [expr {[::canvasLayer::kept near $c insertion 50 80 3] eq [list $n $m]}]
    set new [string map {{10 50 90 50} {210 150 290 150}} $old]
    drawing $new $c {}
    set moved [$c find withtag elem:m]
    lappend out [expr {$moved ni [list $m $n]}] [expr {[$c find withtag elem:n] eq $n}] \
        [expr {[$c find withtag insertionRegion] eq $region}] \
        [expr {[::canvasLayer::kept near $c insertion 250 150 3] eq $moved}] \
        [::canvasLayer::kept near $c insertion 50 50 3] \
        [expr {[::canvasLayer::kept near $c insertion 50 80 3] eq $n}] \
        [expr {[::canvasLayer::kept near $c insertionRegion 50 150 0] eq $region}] \
        [expr {[::insertMarks::markAt $c 250 151] eq $moved}] [::insertMarks::markAt $c 50 51]
    set redrawn [snapshot $c]
    ::canvasLayer::clear
    drawing $new $c {}
    lappend out [difference $redrawn [snapshot $c]]
} -cleanup {
    ::canvasLayer::clear
} -result {1 1 1 1 1 1 1 {} 1 1 1 {} {}}

# An element of many items, past the steps a redraw takes along an owner's
# items looking for the same words (four for each item of the drawing
# before): every item of the same words that stands after the last one kept
# is still found, and the items of the next element too; its items are
# found by their owner afterwards as by their tag.
proc owners {old new} {
    set script {
        for {set i 0} {$i < 60} {incr i} { rect a $i OLD }
        for {set i 0} {$i < 10} {incr i} { rect b [expr {100 + $i}] }
    }
    list [string map [list OLD $old] $script] [string map [list OLD $new] $script]
}
test reconciler-3 {many items of one owner, past the step budget: the same words still found} -body {
    set out {}
    set b [lmap i {0 1 2 3 4 5 6 7 8 9} { expr {60 + $i} }]
    foreach {old new kept} [list \
        red {[expr {$i % 6 ? "blue" : "red"}]} [concat [lmap i {0 1 2 3 4 5 6 7 8 9} { expr {6 * $i} }] $b] \
        red {[expr {$i == 59 ? "red" : "blue"}]} [concat 59 $b] \
        {[expr {$i < 30 ? "red" : "blue"}]} {[expr {$i < 30 ? "blue" : "red"}]} $b] {
        lassign [owners $old $new] before after
        set got [redrawCase $before {} $after]
        set made [expr {60 - [llength $kept] + 10}]
        set expected [list $kept $made $made 1 {}]
        lappend out [expr {$got eq $expected ? 1 : [list $got $expected]}] \
            [expr {[lsort -integer [::canvasLayer::kept itemsOf .r a]] eq [lsort -integer [.r find withtag elem:a]]}]
    }
    set out
} -cleanup {
    ::canvasLayer::clear
} -result {1 1 1 1 1 1}

cleanupTests
