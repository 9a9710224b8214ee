# callbacks.tcl -- the edits of the views' handles and drags: the shared
# answer of ::edit::setValue and the callbacks the core's drawing routines
# name.

# ---------------------------------------------------------------------------
# Editing. A value set from a drag never redraws at once: views redraw from
# the change handlers, and our own redraw requests go through "after idle".
# A value equal to the stored one is not set again, so that a view that
# places every box where it stands, or a drag that ends where it started,
# changes nothing and runs no change handler. What a view writes back is
# compared by value (::wm::sameValue: "60.0 20" over "60 20" is no change);
# what a user typed, as text (::layers::shared::editText).

# The shared answer of ::edit::setValue (the recording layer's own records
# the edit and passes it on here only when asked: ::rec::applyEdits). What
# a user typed (a dialog's row: ::layers::shared::editText) is compared as text,
# any character a change.
proc ::layers::shared::editValue {handle value {asText 0}} {
    if {[::wm::isNull $handle]} { return "" }
    if {![catch {::c::getValue $handle} current]
            && ($asText ? $current eq $value : [::wm::sameValue $current $value])} {
        return ""
    }
    # Every change goes through the edit path (base/steps.tcl, a floor
    # below): undoable for the open model's elements, made at once for
    # others.
    return [::modelEdit::setValue $handle $value]
}
proc ::layers::shared::editText {handle value} { return [::layers::shared::editValue $handle $value 1] }

# Callbacks named by the core's drawing routines. The canvas layer appends
# the new position (x y) of the dragged handle to the command list.

proc ::vlDraw::attrRepositionFkt_adjustIntermediate {offset holder k x y} {
    set points [::wm::storedPoints $holder]
    lassign $offset ox oy
    set i [expr {2 * $k}]
    if {$i + 1 >= [llength $points]} { return "" }
    set points [lreplace $points $i [expr {$i + 1}] [expr {$x - $ox}] [expr {$y - $oy}]]
    ::edit::setValue $holder $points
}

proc ::vlDraw::attrRepositionFkt_addIntermediate {offset holder i x y} {
    set points [::wm::storedPoints $holder]
    lassign $offset ox oy
    set at [expr {2 * $i}]
    if {$at > [llength $points]} { set at [llength $points] }
    set points [linsert $points $at [expr {$x - $ox}] [expr {$y - $oy}]]
    ::edit::setValue $holder $points
}

proc ::vlDraw::onDoubleClick_removeIntermediate {holder k} {
    set points [::wm::storedPoints $holder]
    set i [expr {2 * $k}]
    if {$i + 1 >= [llength $points]} { return "" }
    ::edit::setValue $holder [lreplace $points $i [expr {$i + 1}]]
}

# A parted line keeps its bends as a list of words: "v" or "h", then the
# alternating coordinates. Dragging segment i moves the coordinate that the
# segment lies on.
proc ::vlDraw::attrRepositionFkt_createLinePartPoints {offset holder i x y} {
    if {[::wm::isNull $holder]} { return "" }
    set words [::wm::storedPoints $holder]
    if {[llength $words] == 0} { set words [list h] }
    set dir [lindex $words 0]
    set coords [lrange $words 1 end]
    set vertical [expr {($dir eq "v") == ($i % 2 == 0)}]
    set value [expr {$vertical ? $x : $y}]
    while {[llength $coords] < $i} { lappend coords $value }
    if {$i > 0 && $i <= [llength $coords]} {
        set coords [lreplace $coords [expr {$i - 1}] [expr {$i - 1}] $value]
    } else {
        set coords [linsert $coords 0 $value]
    }
    ::edit::setValue $holder [linsert $coords 0 $dir]
}

proc ::vlDraw::setSizeFkt_std {origin holder x y} {
    lassign $origin ox oy
    set w [expr {$x - $ox}]; set h [expr {$y - $oy}]
    if {$w < 1} { set w 1 }
    if {$h < 1} { set h 1 }
    ::edit::setValue $holder [list $w $h]
}

# Positions are stored relative to the origin of the area that holds them.
proc ::vlDraw::setPositionFkt_std {origin roleName element x y} {
    lassign $origin ox oy
    ::edit::setValue [::wm::role $element $roleName] [list [expr {$x - $ox}] [expr {$y - $oy}]]
}
