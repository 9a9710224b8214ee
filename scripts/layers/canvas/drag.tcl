# drag.tcl -- what the user moves on a canvas: clickable items, the handles
# of drags and resizes, the areas new elements go into, the drag of a web
# target and the grid.

proc ::canvasLayer::createClickableObject {element type points options options2 target command} {
    set c [::canvasLayer::widget]
    set id [::vlDraw::createObject $element $type $points $options $options2]
    $c bind $id <Button-1> [::canvasLayer::bindScript ::canvasLayer::run $command $target]
    # An item with bindings is made afresh at each drawing.
    ::canvasLayer::kept touched $c $id
    return $id
}
::layers::answer createClickableObject ::canvasLayer::createClickableObject

# Runs a command list that the core built, with further words appended.
proc ::canvasLayer::run {command args} {
    if {[llength $command] == 0} { return }
    uplevel #0 [linsert $command end {*}$args]
}

# A small square that can be dragged; on release the command runs with the
# square's new centre appended.
proc ::canvasLayer::handle {element region command fill {options {}}} {
    set c [::canvasLayer::widget]
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    set id [::canvasLayer::kept made $c [list rectangle $x1 $y1 $x2 $y2 -fill $fill -outline black \
            -tags [concat [::canvasLayer::tags $element] handle]]]
    # An item with bindings is made afresh at each drawing.
    ::canvasLayer::kept touched $c $id
    if {[llength $command]} {
        $c bind $id <ButtonPress-1> [list ::canvasLayer::dragStart $c $id %x %y]
        $c bind $id <B1-Motion> [list ::canvasLayer::dragMove $c $id %x %y]
        $c bind $id <ButtonRelease-1> [::canvasLayer::bindScript ::canvasLayer::dragEnd $c $id $command]
    }
    if {![catch {dict get $options -onDoubleClick} dbl]} {
        $c bind $id <Double-Button-1> [::canvasLayer::bindScript ::canvasLayer::run $dbl]
    }
    return $id
}

# The drag of a handle under way: {canvas item startX startY lastX lastY}
# in canvas coordinates, {} for none. A move or a release belongs to the
# handle pressed: one whose press never came (its item made again while the
# button was down) moves and changes nothing.
set ::canvasLayer::drag {}
proc ::canvasLayer::dragStart {c id x y} {
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    set ::canvasLayer::drag [list $c $id $cx $cy $cx $cy]
}
proc ::canvasLayer::dragMove {c id x y} {
    lassign $::canvasLayer::drag dc did sx sy ox oy
    if {$dc ne $c || $did ne $id} return
    set nx [$c canvasx $x]; set ny [$c canvasy $y]
    $c move $id [expr {$nx - $ox}] [expr {$ny - $oy}]
    ::canvasLayer::kept touched $c $id
    set ::canvasLayer::drag [list $c $id $sx $sy $nx $ny]
}
# A handle that was not moved (a click, a double click, a drag back to where
# it began) changes nothing: its command would write back the place the
# handle was drawn at, which is not always the stored value (a box drawn at
# its least size).
proc ::canvasLayer::dragEnd {c id command} {
    lassign $::canvasLayer::drag dc did sx sy lx ly
    set ::canvasLayer::drag {}
    if {$dc ne $c || $did ne $id} return
    if {round($lx - $sx) == 0 && round($ly - $sy) == 0} return
    lassign [$c coords $id] x1 y1 x2 y2
    # The value is set at once; any redraw it causes waits for idle time.
    after idle [list ::canvasLayer::run $command \
            [expr {round(($x1 + $x2) / 2.0)}] [expr {round(($y1 + $y2) / 2.0)}]]
}

proc ::canvasLayer::createDragHandle {element region} {
    ::canvasLayer::handle $element $region {} black
    return ""
}
::layers::answer createDragHandle ::canvasLayer::createDragHandle

proc ::canvasLayer::createAttrReposition {holder region command options} {
    ::canvasLayer::handle $holder $region $command [::vlDraw::getCfg selectionColor] $options
    return ""
}
::layers::answer createAttrReposition ::canvasLayer::createAttrReposition

proc ::canvasLayer::createResizer {element region command} {
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    ::canvasLayer::handle $element [list [expr {$x2 - 3}] [expr {$y2 - 3}] [expr {$x2 + 3}] [expr {$y2 + 3}]] \
        $command white
    return ""
}
::layers::answer createResizer ::canvasLayer::createResizer

# The area of a zone's web targets: the targets drawn inside it (pages,
# actions, sub-zones: the elements of the role `element`) can be dragged to
# a new place. On release the command runs with the target and the canvas
# point of its new position appended; the command's second word is the
# origin of the area, from which the stored positions count.
proc ::canvasLayer::createInsertionRegion {element region command minimumSize} {
    set c [::canvasLayer::widget]
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    ::canvasLayer::kept made $c [list rectangle $x1 $y1 $x2 $y2 -outline "" -fill "" \
        -tags [concat [::canvasLayer::tags $element] insertionRegion]]
    if {[llength $command] >= 2} {
        ::canvasLayer::kept put $c targetAreas $element $command
        ::canvasLayer::bindTargetDrag $c
    }
    return ""
}
::layers::answer createInsertionRegion ::canvasLayer::createInsertionRegion

# The command of the element's draggable target area on the canvas, "" for
# none.
proc ::canvasLayer::targetArea {c element} {
    return [lindex [::canvasLayer::kept get $c targetAreas [list $element]] 1]
}
::layers::answer targetArea ::canvasLayer::targetArea

# The drag of a web target is bound to the canvas itself, so that a press on
# any item of a target starts it; handles keep their own drags.
proc ::canvasLayer::bindTargetDrag {c} {
    if {[string match *targetPress* [bind $c <ButtonPress-1>]]} return
    bind $c <ButtonPress-1> +[list ::canvasLayer::targetPress $c %x %y]
    bind $c <B1-Motion> +[list ::canvasLayer::targetMove $c %x %y]
    bind $c <ButtonRelease-1> +[list ::canvasLayer::targetRelease $c]
}

# The element an item was drawn for ("" for none).
proc ::canvasLayer::itemElement {c id} { return [::canvasLayer::tagsElement [$c gettags $id]] }

# The element of an item with the tags ("" for none).
proc ::canvasLayer::tagsElement {tags} {
    foreach tag $tags {
        if {[string match elem:* $tag]} { return [string range $tag 5 end] }
    }
    return ""
}

# The nearest of the element and its ancestors that stands in a draggable
# target area of the canvas: {target command}, or {} when there is none.
proc ::canvasLayer::draggedTarget {c element} {
    set current $element
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {[::wm::isNull $current] || [catch {::c::getParent $current} role]} break
        if {[::wm::isNull $role]} break
        set area [::canvasLayer::kept get $c targetAreas [list $role]]
        if {[llength $area]} { return [list $current [lindex $area 1]] }
        if {[catch {::c::getParent $role} current]} break
    }
    return {}
}

# Whether the element is the target or lies inside it.
proc ::canvasLayer::inside {element target} {
    set current $element
    for {set depth 0} {$depth < 2000} {incr depth} {
        if {$current eq $target} { return 1 }
        if {[::wm::isNull $current] || [catch {::c::getParent $current} current]} {
            return 0
        }
    }
    return 0
}

# The items drawn for the element or for what lies inside it (its roles,
# the elements in them, their roles, and so on). Where the layer recorded
# the canvas's items they are looked up by their owners, found by a walk
# down from the element (a cost that grows with the element's part of the
# model, not with the canvas); else every item's owner is walked up.
proc ::canvasLayer::itemsInside {c element} {
    if {[::canvasLayer::kept knows $c]} {
        return [::canvasLayer::kept itemsOf $c [::canvasLayer::handlesInside $element]]
    }
    set items {}
    set seen [dict create]
    foreach item [$c find withtag wm] {
        set owner [::canvasLayer::itemElement $c $item]
        if {![dict exists $seen $owner]} {
            dict set seen $owner [::canvasLayer::inside $owner $element]
        }
        if {[dict get $seen $owner]} { lappend items $item }
    }
    return $items
}

# The element and every handle whose walk up (::canvasLayer::inside) meets
# it: its roles, the ends of its containment roles, the elements in them,
# and theirs in turn; a loop over a queue.
proc ::canvasLayer::handlesInside {element} {
    set handles {}
    set queue [list $element]
    for {set i 0} {$i < [llength $queue]} {incr i} {
        set current [lindex $queue $i]
        lappend handles $current
        if {[catch {::c::getSubElements $current} roles]} continue
        foreach role $roles {
            lappend handles $role
            if {![::c::isAggregate $role]} continue
            lappend handles [::c::getEOL $role]
            # The elements it holds, in order (a role's sub-elements).
            lappend queue {*}[::c::getSubElements $role]
        }
    }
    return $handles
}

# The drag of a web target under way is kept with the canvas (kept drag):
# {target command startX startY lastX lastY items}.
proc ::canvasLayer::targetPress {c x y} {
    ::canvasLayer::kept drag $c ""
    # The tags of the item under the pointer: the view windows keep them
    # from the pointer's coming onto it; else Tk looks for the item tagged
    # "current" from the lowest up and stops at it (`find withtag` would go
    # on over every item of the canvas).
    if {[::modelEdit::hooked currentTags]} {
        set tags [::modelEdit::ask currentTags {} $c]
    } else {
        set tags [$c gettags current]
    }
    if {[llength $tags] == 0 || "handle" in $tags} return
    set found [::canvasLayer::draggedTarget $c [::canvasLayer::tagsElement $tags]]
    if {[llength $found] == 0} return
    lassign $found target command
    # Everything drawn for the target or inside it moves with it, item by
    # item (a tag would be looked for in every item of the canvas at each
    # move).
    set items [::canvasLayer::itemsInside $c $target]
    ::canvasLayer::kept touched $c {*}$items
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    ::canvasLayer::kept drag $c [list $target $command $cx $cy $cx $cy $items]
}

proc ::canvasLayer::targetMove {c x y} {
    set drag [::canvasLayer::kept drag $c]
    if {$drag eq ""} return
    lassign $drag target command sx sy lx ly items
    set nx [$c canvasx $x]; set ny [$c canvasy $y]
    set dx [expr {$nx - $lx}]; set dy [expr {$ny - $ly}]
    foreach item $items { $c move $item $dx $dy }
    ::canvasLayer::kept drag $c [list $target $command $sx $sy $nx $ny $items]
}

# A target that moved gets its new position, at idle time: a redraw that the
# change causes never runs inside the binding.
proc ::canvasLayer::targetRelease {c} {
    set drag [::canvasLayer::kept drag $c]
    if {$drag eq ""} return
    lassign $drag target command sx sy lx ly
    ::canvasLayer::kept drag $c ""
    set dx [expr {round($lx - $sx)}]; set dy [expr {round($ly - $sy)}]
    if {$dx == 0 && $dy == 0} return
    # The stored position as the view placed it (NaN, infinities and words
    # that are no numbers read as the core reads them).
    lassign [::wm::modelPoint [::wm::storedPoints [::wm::role $target position]]] px py
    lassign [::canvasLayer::coords [lindex $command 1]] ox oy
    # Positions count from the area's origin: a target is not dragged out of
    # it to the left or above.
    set x [expr {max($px + $dx, 0) + $ox}]
    set y [expr {max($py + $dy, 0) + $oy}]
    after idle [list ::canvasLayer::run $command $target $x $y]
}

proc ::canvasLayer::drawGrid {element spacing origin size background color extra} {
    set c [::canvasLayer::widget]
    if {![string is integer -strict $spacing] || $spacing < 2} { return "" }
    lassign [::canvasLayer::coords $origin] ox oy
    lassign [::canvasLayer::coords $size] w h
    if {$color eq ""} { set color [::vlDraw::getCfg gridColor] }
    for {set x $ox} {$x <= $ox + $w} {incr x $spacing} {
        $c create line $x $oy $x [expr {$oy + $h}] -fill $color -tags {wm grid}
    }
    for {set y $oy} {$y <= $oy + $h} {incr y $spacing} {
        $c create line $ox $y [expr {$ox + $w}] $y -fill $color -tags {wm grid}
    }
    $c lower grid
    # The grid goes below the items made before it: the canvas's items are
    # no longer in the order made, and the next redraw makes them all anew.
    ::canvasLayer::kept forget $c
    return ""
}
::layers::answer drawGrid ::canvasLayer::drawGrid
