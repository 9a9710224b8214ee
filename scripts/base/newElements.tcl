# newElements.tcl -- new elements of the edit path: each with the required
# elements of its roles, its numbers in range, and the emptied elements of
# undone steps reused for the next element of their class.

# ---------------------------------------------------------------------------
# New elements.

# A new element of the type with its required elements (see the head of the
# file); an emptied element of the class is taken when there is one. The
# element is free: nothing of it is in a model yet, so nothing here is a step.
proc ::modelEdit::build {type} {
    variable pool
    set top [::modelEdit::fresh $type]
    # {element types-on-the-way}
    set stack [list [list $top [list $type]]]
    while {[llength $stack]} {
        lassign [lindex $stack end] element path
        set stack [lrange $stack 0 end-1]
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role] || ![::c::minProcessorMultiplicityIsOne $role]} continue
            if {![::c::isEOLObject [::c::getFirst $role]]} continue
            set sub [::modelEdit::simplestType $role $path]
            if {$sub eq ""} continue
            set child [::modelEdit::fresh $sub]
            ::c::insertBefore_internal [::c::getEOL $role] $child
            lappend stack [list $child [linsert $path end $sub]]
        }
    }
    return $top
}

# The concrete type of the role that has the fewest required parts of its
# own (of those in table order, the first), leaving out the types on the
# way ("" when none is left).
proc ::modelEdit::simplestType {role path} {
    set best ""
    foreach type [::modelEdit::concreteTypes $role] {
        if {$type in $path} continue
        set parts [::modelEdit::requiredParts $type]
        if {$best eq "" || $parts < $fewest} {
            set best $type
            set fewest $parts
        }
    }
    return $best
}

# How many roles of the type must hold an element, counted once per type
# on a new element of it, which is then kept for reuse.
proc ::modelEdit::requiredParts {type} {
    variable pool
    variable requiredCounts
    if {[dict exists $requiredCounts $type]} { return [dict get $requiredCounts $type] }
    set element [::modelEdit::fresh $type]
    set count 0
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role] && [::c::minProcessorMultiplicityIsOne $role]} { incr count }
    }
    dict lappend pool $type $element
    dict set requiredCounts $type $count
    return $count
}

proc ::modelEdit::fresh {type} {
    variable pool
    variable reuses
    if {[dict exists $pool $type] && [llength [dict get $pool $type]]} {
        set list [dict get $pool $type]
        dict set pool $type [lrange $list 0 end-1]
        set element [lindex $list end]
        dict incr reuses $element
    } else {
        set element [[::model::creator $type]]
    }
    ::modelEdit::startInRange $element
    return $element
}

# Which life of its handle an element lives: a handle kept by an upper layer
# (a line of the messages pane) names the same element only while this
# answers what it answered when the handle was kept; an element taken
# again from the pool is another one.
proc ::modelEdit::life {element} {
    variable reuses
    if {[dict exists $reuses $element]} { return [dict get $reuses $element] }
    return 0
}

# Gives each number role of a new element whose range leaves out the core's
# 0 the lowest number of its range (a heading starts at level 1), so that an
# element made in the editor holds only what the pane would take.
proc ::modelEdit::startInRange {element} {
    variable numberRanges
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role] || [::c::getTypeName $role] ne "VLInt"} continue
        set key [::modelEdit::roleKey $numberRanges $role]
        if {$key eq ""} continue
        lassign [dict get $numberRanges $key] low high
        set value [::c::getValue $role]
        if {$value < $low || $value > $high} { ::c::setValue_internal $role $low }
    }
}

# Empties a free element that no step holds any more (its values back to a
# new element's, its references unset, the elements below it taken out and
# emptied too) and keeps each for reuse. An element something still refers
# to is left as it is.
proc ::modelEdit::recycle {element} {
    variable pool
    set stack [list $element]
    while {[llength $stack]} {
        set e [lindex $stack end]
        set stack [lrange $stack 0 end-1]
        if {[llength [::c::getRefererList $e]]} continue
        set class [::wm::className $e]
        set defaults [::modelFile::defaults $class]
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role]} {
                foreach child [::wm::elements $role] {
                    ::c::extract $child
                    lappend stack $child
                }
            } elseif {[::c::getTypeName $role] eq "VLPointer"} {
                if {![::wm::isNull [::c::getValue $role]]} { ::c::setValue_internal $role 0x0 }
            } else {
                set name [::c::getRole $role]
                if {[dict exists $defaults $name]
                        && [::c::getValue $role] ne [dict get $defaults $name]} {
                    ::c::setValue_internal $role [dict get $defaults $name]
                }
            }
        }
        dict lappend pool [::modelEdit::typeName $e] $e
    }
}
