# insertMarks.tcl -- the insertion marks the views draw on the canvases
# (lines and points, tag "insertion", hidden; areas where elements stand at
# a position, tag "insertionRegion"): found with the pointer, shown near
# it, and the place a press on one adds at; the free place of a new
# element. What a press then does (the menu of the types the place takes,
# a selection, the keys and the Edit menu) is canvasPress.tcl's.
#
# A mark's handle says where a new element goes: a containment role (the
# mark at the end of its list, or over an empty role) takes it at the end;
# an element takes it just before itself, in its own role; an area takes it
# at the end with the clicked point as its position.
#
# The marks stay hidden until the pointer comes within `near` pixels of one
# or anywhere over an element with an empty role (the nearest mark of its
# empty roles is then shown, and a click on it opens the menu), or all of
# them show in the insert mode (Edit > Insert mode, the Insert key), in
# which a click on the free room of an area opens its menu too. A right
# click opens the menu (never adds at once) of the mark under the pointer
# at any time, that of an area on its free room and on the elements it
# holds; elsewhere that of the empty role shown there, else of the nearest
# mark of the element under the pointer (its roles and the place before
# it) or of the nearest element around it that has one, else of the area
# around, else of the nearest mark of the element whose drawing holds the
# point (a style sheet's empty section).

namespace eval ::insertMarks {
    variable near 6          ;# how close the pointer must come to a mark
    variable hot ""          ;# {canvas item} of the mark shown under the pointer
    variable mode 0          ;# 1 in the insert mode: every mark shown
    variable nextItem [dict create] ;# canvas -> its next item's number at the last redrawn
    # A new element without a position gets a free one in its area: at
    # least `gap` away from every box drawn there (the spacing at which the
    # views place their boxes apart), so that placing it moves no box.
    variable gap 10
    variable lastFree {}     ;# {role element x y}: the last free place given
}

bind WmInsertMarks <Motion> {::insertMarks::motion %W %x %y}
bind WmInsertMarks <Leave> {::insertMarks::cool}

# Gives a view's canvas the marks' bindings (after the ones that make it
# the canvas in use, before its own drags).
proc ::insertMarks::adopt {c} {
    set tags [bindtags $c]
    if {"WmInsertMarks" in $tags} return
    set at [lsearch -exact $tags $c]
    bindtags $c [linsert $tags $at WmInsertMarks]
}

# ---------------------------------------------------------------------------
# Finding marks.

# The distance from the point to the box of the coordinates (0 inside).
proc ::insertMarks::distance {coords x y} {
    lassign $coords x1 y1 x2 y2
    if {$x2 eq ""} { return 1e9 }
    if {$x1 > $x2} { lassign [list $x2 $x1] x1 x2 }
    if {$y1 > $y2} { lassign [list $y2 $y1] y1 y2 }
    set dx [expr {$x < $x1 ? $x1 - $x : ($x > $x2 ? $x - $x2 : 0)}]
    set dy [expr {$y < $y1 ? $y1 - $y : ($y > $y2 ? $y - $y2 : 0)}]
    return [expr {hypot($dx, $dy)}]
}

# The items of the tag (insertion or insertionRegion) that may lie within
# reach of the canvas point, in stacking order: where the layer recorded
# the canvas's items it answers those near the point (a press or a motion
# costs no walk over every mark), else every one.
proc ::insertMarks::candidates {c tag x y reach} {
    if {[::layers::calls::keepsItems $c]} { return [::layers::calls::marksNear $c $tag $x $y $reach] }
    return [$c find withtag $tag]
}

# The insertion line or point nearest the canvas point within `near`, ""
# for none; of marks as near, the smallest (an inner list's end line lies
# along the outer one's, which is longer).
proc ::insertMarks::markAt {c x y} {
    variable near
    set best ""
    set bestDistance [expr {$near + 0.5}]
    set bestSize 0
    foreach id [::insertMarks::candidates $c insertion $x $y $bestDistance] {
        set coords [$c coords $id]
        set d [::insertMarks::distance $coords $x $y]
        if {$d > $bestDistance} continue
        lassign $coords x1 y1 x2 y2
        set size [expr {abs($x2 - $x1) + abs($y2 - $y1)}]
        if {$d < $bestDistance || $size < $bestSize} {
            set best $id
            set bestDistance $d
            set bestSize $size
        }
    }
    return $best
}

# The insertion marks drawn on the canvas for the handles (roles, or
# elements: the marks before them): looked up by their owners where the
# layer recorded the canvas's items, else by their tags.
proc ::insertMarks::marksOf {c handles} {
    set marks {}
    if {[::layers::calls::keepsItems $c]} {
        foreach id [::layers::calls::itemsOf $c $handles] {
            if {"insertion" in [$c gettags $id]} { lappend marks $id }
        }
        return $marks
    }
    foreach handle $handles { lappend marks {*}[$c find withtag elem:$handle&&insertion] }
    return $marks
}

# Of the marks, the one nearest the canvas point (of marks as near, the
# smallest); "" for none.
proc ::insertMarks::nearest {c marks x y} {
    set best ""
    foreach id $marks {
        set coords [$c coords $id]
        set d [::insertMarks::distance $coords $x $y]
        lassign $coords x1 y1 x2 y2
        set size [expr {abs($x2 - $x1) + abs($y2 - $y1)}]
        if {$best eq "" || $d < $bestDistance || ($d == $bestDistance && $size < $bestSize)} {
            set best $id
            set bestDistance $d
            set bestSize $size
        }
    }
    return $best
}

# The element drawn under the pointer ("" for none): the element of the
# item there, or the one that owns the role the item is drawn for.
proc ::insertMarks::pointedElement {c} {
    return [::insertMarks::elementOf [::layers::calls::tagsElement [::viewWindows::currentTags $c]]]
}

# The containment roles of the element (all, or only the empty ones).
proc ::insertMarks::rolesOf {element {emptyOnly 0}} {
    if {[catch {::c::getSubElements $element} roles]} { return {} }
    set out {}
    foreach role $roles {
        if {![::modelEdit::isContainment $role]} continue
        if {$emptyOnly && ![::c::isEOLObject [::c::getFirst $role]]} continue
        lappend out $role
    }
    return $out
}

# The mark of an empty role of the element under the pointer, nearest the
# canvas point: hovering anywhere over an empty container shows where its
# first element goes. "" for none, and over the free room of an area (an
# item drawn for a role, not for the element).
proc ::insertMarks::emptyMarkAt {c x y} {
    set element [::layers::calls::tagsElement [::viewWindows::currentTags $c]]
    if {![::modelEdit::isElement $element]} { return "" }
    return [::insertMarks::nearest $c [::insertMarks::marksOf $c [::insertMarks::rolesOf $element 1]] $x $y]
}

# Where a right click away from every mark and area adds: the nearest mark
# of the element under the pointer (in its roles, or the one before it),
# else of the element around it, and so on; "" for none.
proc ::insertMarks::fittingMarkAt {c x y} {
    return [::insertMarks::fittingMarkFrom $c [::insertMarks::pointedElement $c] $x $y]
}

# The nearest mark of the element (in its roles, or the one before it),
# else of the element around it, and so on; "" for none.
proc ::insertMarks::fittingMarkFrom {c element x y} {
    for {set depth 0} {$depth < 100 && $element ne ""} {incr depth} {
        set marks [::insertMarks::marksOf $c [list $element {*}[::insertMarks::rolesOf $element]]]
        if {[llength $marks]} { return [::insertMarks::nearest $c $marks $x $y] }
        set element [::insertMarks::elementOf [::c::getParent $element]]
    }
    return ""
}

# Where a right click on the free room inside an element's drawing adds,
# where no item lies under the pointer (the room of a style sheet's
# section, which nothing covers): the nearest mark of the innermost
# element whose own items' box holds the point (fittingMarkFrom), found
# from the item nearest the point and the elements around it; "" for none.
proc ::insertMarks::enclosingMarkAt {c x y} {
    set nearest [lindex [$c find closest $x $y] 0]
    if {$nearest eq ""} { return "" }
    set element [::insertMarks::elementOf [::layers::calls::itemElement $c $nearest]]
    for {set depth 0} {$depth < 100 && $element ne ""} {incr depth} {
        set items [::layers::calls::elementItems $c $element]
        if {[llength $items]} {
            lassign [$c bbox {*}$items] x1 y1 x2 y2
            if {$x2 ne "" && $x >= $x1 && $x <= $x2 && $y >= $y1 && $y <= $y2} {
                return [::insertMarks::fittingMarkFrom $c $element $x $y]
            }
        }
        if {[catch {::c::getParent $element} role]} break
        set element [::insertMarks::elementOf $role]
    }
    return ""
}

# The innermost area that holds the canvas point, "" for none.
proc ::insertMarks::regionAt {c x y} {
    set best ""
    set bestArea ""
    foreach id [::insertMarks::candidates $c insertionRegion $x $y 0] {
        lassign [$c coords $id] x1 y1 x2 y2
        if {$x < $x1 || $x > $x2 || $y < $y1 || $y > $y2} continue
        set area [expr {($x2 - $x1) * ($y2 - $y1)}]
        if {$best eq "" || $area < $bestArea} {
            set best $id
            set bestArea $area
        }
    }
    return $best
}

# Where a new element goes for the mark item: {role before values}, or {}
# when its handle takes none. An area's point is the canvas point.
proc ::insertMarks::placeOf {c id x y} {
    set handle [::layers::calls::itemElement $c $id]
    if {$handle eq ""} { return {} }
    if {[::modelEdit::isContainment $handle]} {
        set values {}
        if {"insertionRegion" in [$c gettags $id]} {
            # The area's command: vlDraw::setPositionFkt_std origin roleName.
            set area [::layers::calls::targetArea $c $handle]
            if {$area ne ""} {
                lassign $area - origin roleName
                lassign $origin ox oy
                if {[string is double -strict $ox] && [string is double -strict $oy] && $roleName ne ""} {
                    set values [list $roleName [list [expr {max(round($x - $ox), 0)}] \
                                                    [expr {max(round($y - $oy), 0)}]]]
                }
            }
        }
        return [list $handle "" $values]
    }
    if {[::modelEdit::isElement $handle] && ![catch {::c::getParent $handle} role]
            && [::modelEdit::isContainment $role]} {
        return [list $role $handle {}]
    }
    return {}
}

# ---------------------------------------------------------------------------
# Free places.

# The position a new element (not yet in the role) takes in the role's area
# when the values given do not set one: {roleName {x y}} to add to them, or
# {} (the values set it, or no canvas shows the area as it stands). The
# place overlaps nothing drawn there whatever the new element's size: it
# goes on the row of the last element given a free place in the area, to
# its right, while the row's lower right holds nothing and the area's width
# takes it; else it begins a row below everything in the area.
proc ::insertMarks::freePlace {role element values} {
    variable lastFree
    foreach c [::insertMarks::canvases] {
        if {![::layers::calls::keepsItems $c]} continue
        set command [::layers::calls::targetArea $c $role]
        if {[llength $command] < 3} continue
        lassign $command - origin roleName
        if {$roleName in [lmap {name value} $values {set name}]
                || [::wm::isNull [::wm::role $element $roleName]]} { return {} }
        set place [::insertMarks::freeSpot $c $role $origin $roleName]
        if {$place eq ""} { return {} }
        set lastFree [list $role $element {*}$place]
        return [list $roleName $place]
    }
    return {}
}

# A free place in the role's area on the canvas, in the area's coordinates
# (from its origin), "" when the area has no origin or region to go by, or
# none of the role's elements is drawn there (the canvas shows an older
# state of the model). Whatever the number of
# elements, it takes a constant few commands: Tk walks the items.
proc ::insertMarks::freeSpot {c role origin roleName} {
    variable gap
    variable lastFree
    set elements [::c::getSubElements $role]
    if {[llength $elements] == 0} { return {0 0} }
    set area {}
    foreach id [::layers::calls::itemsOf $c [list $role]] {
        if {"insertionRegion" in [$c gettags $id]} { set area [$c coords $id] }
    }
    lassign $origin ox oy
    if {[llength $area] != 4 || ![string is double -strict $ox] || ![string is double -strict $oy]} {
        return ""
    }
    lassign $area - - ax2 ay2
    # The row of the last free place, when its element stands there still.
    lassign $lastFree lastRole last lx ly
    if {$lastRole eq $role && $last in $elements
            && [::wm::modelPoint [::wm::storedPoints [::wm::role $last $roleName]]] eq [list $lx $ly]} {
        set own [::layers::calls::itemsOf $c [list $last]]
        if {[llength $own]} {
            lassign [$c bbox {*}$own] x1 - x2
            set x [expr {int(ceil($x2 - $ox)) + $gap}]
            if {$x + ($x2 - $x1) <= $ax2 - $ox
                    && ![::insertMarks::blocked $c $elements [expr {$ox + $x - $gap + 1}] \
                             [expr {$oy + $ly - $gap + 1}] $ax2 $ay2]} {
                return [list $x $ly]
            }
        }
    }
    # A row below everything: no box reaches down to it.
    set items [::layers::calls::itemsOf $c $elements]
    if {[llength $items] == 0} { return "" }
    lassign [$c bbox {*}$items] - - - bottom
    return [list 0 [expr {max(int(ceil($bottom - $oy)) + $gap, 0)}]]
}

# Whether an item drawn for one of the elements reaches into the rectangle.
proc ::insertMarks::blocked {c elements x1 y1 x2 y2} {
    if {$x1 > $x2 || $y1 > $y2} { return 0 }
    foreach id [$c find overlapping $x1 $y1 $x2 $y2] {
        if {[::layers::calls::itemElement $c $id] in $elements} { return 1 }
    }
    return 0
}

# ---------------------------------------------------------------------------
# Showing them.

proc ::insertMarks::motion {c x y} {
    variable hot
    variable mode
    if {$mode} return
    set x [$c canvasx $x]; set y [$c canvasy $y]
    set id [::insertMarks::markAt $c $x $y]
    set over 0
    if {$id eq ""} {
        set id [::insertMarks::emptyMarkAt $c $x $y]
        set over [expr {$id ne ""}]
    }
    if {$hot ne [list $c $id]} {
        ::insertMarks::cool
        if {$id ne ""} {
            set hot [list $c $id]
            $c itemconfigure $id -state normal
            $c raise $id
            # Raised: a redraw makes it anew (canvas/keep.h).
            ::layers::calls::touched $c $id
        }
    } elseif {!$over} {
        return
    }
    if {$id ne "" && !$over} {
        set place [::insertMarks::placeOf $c $id $x $y]
        if {[llength $place]} {
            ::editor::status "Click to add to [::modelEdit::describe [lindex $place 0]] here" 1
        }
        return
    }
    # Over an area's free room: how to add there. (The mark of an empty
    # role shown over its element is cue enough: the status line speaks of
    # what a click at the pointer does.)
    set region [::insertMarks::regionAt $c $x $y]
    if {$region ne "" && [::insertMarks::onFreeRoom $c $region]} {
        set role [::layers::calls::itemElement $c $region]
        ::editor::status "Right-click to add to [::modelEdit::describe $role] here" 1
    }
}

# The mark shown under the pointer goes hidden again.
proc ::insertMarks::cool {} {
    variable hot
    variable mode
    if {[llength $hot] == 2} {
        lassign $hot c id
        if {!$mode && [winfo exists $c]} { $c itemconfigure $id -state hidden }
    }
    set hot ""
}

# Every canvas's marks shown (in the insert mode) or hidden; a canvas drawn
# again shows them from the start (redrawn).
proc ::insertMarks::setMode {on} {
    variable mode [expr {$on ? 1 : 0}]
    ::insertMarks::cool
    foreach c [::insertMarks::canvases] { ::insertMarks::redrawn $c 1 }
    ::editor::status [expr {$mode ? "Insert mode: click a green mark or the free room of an area to add"
                                    : "Insert mode off"}]
}

# The marks and areas of the canvas look as the mode says: all of them
# (all 1: the mode changed), else those made since the last time. Out of
# the insert mode that is none: the views make marks hidden and areas
# without an outline, and the one shown under the pointer was changed, so
# that a redraw makes it anew. In the insert mode the items a redraw kept
# are shown already; the new ones have the numbers from the one the canvas
# was to give next at the last time up to the one it gives now.
proc ::insertMarks::redrawn {c {all 0}} {
    variable mode
    variable nextItem
    if {![winfo exists $c]} return
    if {!$all && !$mode} return
    set next [::insertMarks::nextItem $c]
    set from [expr {$all || ![dict exists $nextItem $c] ? 0 : [dict get $nextItem $c]}]
    # A canvas made again under the name numbers from 1 again.
    if {$from > $next} { set from 0 }
    dict set nextItem $c $next
    set state [expr {$mode ? "normal" : "hidden"}]
    set outline [list -outline [expr {$mode ? [::vlDraw::getCfg insertionColor] : ""}] \
                     -dash [expr {$mode ? {4 4} : {}}]]
    if {$next - $from > [::layers::calls::itemCount $c] / 2} {
        $c itemconfigure insertion -state $state
        $c itemconfigure insertionRegion {*}$outline
        return
    }
    for {set id $from} {$id < $next} {incr id} {
        set tags [$c gettags $id]
        if {"insertion" in $tags} {
            $c itemconfigure $id -state $state
        } elseif {"insertionRegion" in $tags} {
            $c itemconfigure $id {*}$outline
        }
    }
}

# The number the canvas gives the next item it makes (a canvas numbers its
# items upwards and never again gives a number it gave).
proc ::insertMarks::nextItem {c} {
    set id [$c create line 0 0 0 0]
    $c delete $id
    return [expr {$id + 1}]
}

proc ::insertMarks::canvases {} {
    set out {}
    if {[winfo exists .view.canvas]} { lappend out .view.canvas }
    foreach w [::viewWindows::windows] {
        if {[winfo exists $w.canvas]} { lappend out $w.canvas }
    }
    return $out
}

# ---------------------------------------------------------------------------
# Where a press adds.

# The place a press at the canvas point adds at, {role before values
# atOnce}, or {} for none. A mark clicked with the left button (an area's
# free room is one in the insert mode, where it is drawn) may add at once
# (atOnce 1); the right button (3) always offers the menu, of the mark
# under the pointer, else of a place found around it: the area whose free
# room or element is pressed, the empty role shown there, the place that
# fits there, the area around, else the nearest place of the element
# whose drawing holds the point.
proc ::insertMarks::pressedPlace {c x y button} {
    variable mode
    set id [::insertMarks::markAt $c $x $y]
    set onMark [expr {$id ne ""}]
    if {$id eq "" && ($mode || $button == 3)} {
        set region [::insertMarks::regionAt $c $x $y]
        if {$region ne "" && [::insertMarks::onFreeRoom $c ""]} {
            set id $region
            set onMark $mode
        } elseif {$region ne "" && $button == 3 && [::insertMarks::standsIn $c $region]} {
            set id $region
        }
    }
    if {$id eq "" && $button == 3} { set id [::insertMarks::emptyMarkAt $c $x $y] }
    if {$id eq "" && $button == 3} { set id [::insertMarks::fittingMarkAt $c $x $y] }
    if {$id eq "" && $button == 3} { set id [::insertMarks::regionAt $c $x $y] }
    if {$id eq "" && $button == 3} { set id [::insertMarks::enclosingMarkAt $c $x $y] }
    if {$id eq ""} { return {} }
    set place [::insertMarks::placeOf $c $id $x $y]
    if {![llength $place]} { return {} }
    return [list {*}$place [expr {$onMark && $button == 1}]]
}

# Whether what lies under the pointer leaves the free room of an area
# open: nothing, the area itself (region: its item; "" for any area), or
# the box of an element that owns an area (a zone's own box around its
# free room).
proc ::insertMarks::onFreeRoom {c region} {
    set tags [::viewWindows::currentTags $c]
    if {[llength $tags] == 0} { return 1 }
    set element [::layers::calls::tagsElement $tags]
    if {"insertionRegion" in $tags} {
        return [expr {$region eq "" || $element eq [::layers::calls::itemElement $c $region]}]
    }
    return [::insertMarks::ownsArea $c $element]
}

# Whether the element under the pointer is one of those the area holds
# (a page in a zone, a table in the database diagram): a right click on it
# adds beside it in the area.
proc ::insertMarks::standsIn {c region} {
    set element [::insertMarks::pointedElement $c]
    return [expr {$element ne "" && ![catch {::c::getParent $element} role]
                  && $role eq [::layers::calls::itemElement $c $region]}]
}

# Whether one of the element's roles has an area on the canvas: where the
# layer recorded the canvas's items, its roles' items are looked up by
# their owners; else every area is looked at.
proc ::insertMarks::ownsArea {c element} {
    if {$element eq ""} { return 0 }
    if {[::layers::calls::keepsItems $c]} {
        if {[catch {::c::getSubElements $element} roles]} { return 0 }
        set areas {}
        foreach id [::layers::calls::itemsOf $c $roles] {
            if {"insertionRegion" in [$c gettags $id]} { lappend areas $id }
        }
    } else {
        set areas [$c find withtag insertionRegion]
    }
    foreach region $areas {
        set role [::layers::calls::itemElement $c $region]
        if {![catch {::c::getParent $role} owner] && $owner eq $element} { return 1 }
    }
    return 0
}

# The model element a handle belongs to: itself, or the element that owns
# the role it is ("" for none).
proc ::insertMarks::elementOf {handle} {
    set current $handle
    for {set depth 0} {$depth < 100} {incr depth} {
        if {[::wm::isNull $current]} { return "" }
        if {[::modelEdit::isElement $current]} { return $current }
        if {[catch {::c::getParent $current} current]} { return "" }
    }
    return ""
}
