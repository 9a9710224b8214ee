# facts.tcl -- facts about elements and roles that the edit path and every
# layer above it ask: the type a reference takes, a choice's words, whether
# a handle is an element or a containment role of the open model, the names
# messages give them, an element's subtree and a role's concrete types.

# ---------------------------------------------------------------------------
# Facts about elements and roles.

# The key of a role in a table keyed by Type.role: the class of the role's
# element, or the supertype of it that declares the role, and the role's
# name; "" when no row of the table names it.
proc ::modelEdit::roleKey {table role} {
    set name [::c::getRole $role]
    set owner [::c::getParent $role]
    foreach d [::c::getSupertypes [::c::getTypeId $owner]] {
        set key [::c::getNameOfType $d].$name
        if {[dict exists $table $key]} { return $key }
    }
    return ""
}

# The type the generated site takes in a reference role (or a supertype of
# it; AnyElement for a reference that may refer to any element), as the
# metamodel table says: the pane offers and ::editor::set takes no other.
# "" for a role that is no reference.
proc ::modelEdit::referenceTarget {role} {
    variable targets
    set key [::modelEdit::roleKey $targets $role]
    if {$key eq ""} { return "" }
    return [dict get $targets $key]
}

# What the generated site needs of a reference role where its element
# stands, from the metamodel table's Need: "needed" when Generate refuses
# it unset (Need yes, or pagedList where the element's data source is a
# LimitDataSource, whose rows a list pages through the reference), "warns"
# when an unset one is generated as a comment with a warning (warn), ""
# when the site works without it and for a role that is no reference.
proc ::modelEdit::siteNeed {role} {
    variable needs
    variable dataSourceCallees
    set key [::modelEdit::roleKey $needs $role]
    if {$key eq ""} { return "" }
    switch -- [dict get $needs $key] {
        yes { return needed }
        warn { return warns }
        pagedList {
            set element [::c::getParent $role]
            foreach d [::c::getSupertypes [::c::getTypeId $element]] {
                set type [::c::getNameOfType $d]
                if {![dict exists $dataSourceCallees $type]} continue
                set source [::c::getValue [::wm::role $element [dict get $dataSourceCallees $type]]]
                if {![::wm::isNull $source] && [::c::isSubtypeOf [::c::getTypeId $source] \
                        [::c::LimitDataSource_type]]} {
                    return needed
                }
                break
            }
        }
    }
    return ""
}

# The words a choice role takes, as the metamodel table says ({} for a role
# that is no choice of the table).
proc ::modelEdit::choiceWords {role} {
    variable words
    set key [::modelEdit::roleKey $words $role]
    if {$key eq ""} { return {} }
    return [dict get $words $key]
}

proc ::modelEdit::isElement {handle} {
    return [expr {![::wm::isNull $handle]
                  && ![catch {::c::isLanguageObject $handle} is] && $is}]
}

proc ::modelEdit::isContainment {handle} {
    return [expr {![::wm::isNull $handle]
                  && ![catch {::c::isRelationObject $handle} is] && $is
                  && ![catch {::c::isAggregate $handle} agg] && $agg}]
}

proc ::modelEdit::inModel {handle} {
    set root $::vlAccess::rootNode
    if {[::wm::isNull $root]} { return 0 }
    return [expr {![catch {::c::isAncestorOf $root $handle} in] && $in}]
}

# A handle for messages: the element's full name (or class), a role as
# "role of full name".
proc ::modelEdit::describe {handle} {
    if {[::modelEdit::isElement $handle]} { return [::wm::elementName $handle] }
    if {![catch {::c::getRole $handle} role] && ![catch {::c::getParent $handle} owner]} {
        return "\"$role\" of [::wm::elementName $owner]"
    }
    return "\"$handle\""
}

proc ::modelEdit::typeName {element} {
    return [::c::getNameOfType [::c::getTypeId $element]]
}

# The element and every element below it (a loop over a stack).
proc ::modelEdit::subtree {element} {
    set out {}
    set stack [list $element]
    while {[llength $stack]} {
        set e [lindex $stack end]
        set stack [lrange $stack 0 end-1]
        lappend out $e
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role]} { lappend stack {*}[::wm::elements $role] }
        }
    }
    return $out
}

# The concrete types a containment role takes (its accepted type and the
# subtypes), in table order.
proc ::modelEdit::concreteTypes {role} {
    variable typeIndex
    set names {}
    foreach d [::c::getSubtypes [::c::getAcceptedType $role]] {
        if {![::c::getIsAbstract $d]} { lappend names [::c::getNameOfType $d] }
    }
    set names [lsort -unique $names]
    return [lsort -command [list ::modelEdit::byTable $typeIndex] $names]
}
proc ::modelEdit::byTable {index a b} {
    set x [expr {[dict exists $index $a] ? [dict get $index $a] : 1000}]
    set y [expr {[dict exists $index $b] ? [dict get $index $b] : 1000}]
    return [expr {$x - $y}]
}
