# api.tcl -- the script API of the edit path, which the menus, the canvas
# and the properties pane call (and scripts and tests as users do):
# ::editor::new, ::editor::insertableTypes, ::editor::insert,
# ::editor::delete, ::editor::set, ::editor::undo and ::editor::redo.

# ---------------------------------------------------------------------------
# The script API.

# A new model, every required element in it and a library (for the form
# conditions and navigation elements) that holds the conditions nearly
# every form needs (newConditions), made the open one. Answers the root.
proc ::editor::new {} {
    set root [::modelEdit::build Root]
    set library [::wm::role $root library]
    if {[::c::isEOLObject [::c::getFirst $library]]} {
        ::c::insertBefore_internal [::c::getEOL $library] [::modelEdit::build Library]
    }
    set conditions [::wm::role [::c::getFirst $library] formularconditions]
    foreach {name body} $::modelEdit::newConditions {
        set definition [::modelEdit::build FormularConditionDefinition]
        ::c::setValue_internal [::wm::role $definition name] $name
        ::c::setValue_internal [::wm::role $definition body] $body
        ::c::insertBefore_internal [::c::getEOL $conditions] $definition
    }
    set app [::c::getFirst [::wm::role $root webApp]]
    foreach {role name} $::modelEdit::newNames {
        set element [::c::getFirst [::wm::role $app $role]]
        if {![::c::isEOLObject $element]} { ::c::setValue_internal [::wm::role $element name] $name }
    }
    ::modelEdit::ask open {} $root
    return $root
}

proc ::editor::insertableTypes {role} {
    ::modelEdit::needRole $role
    return [::modelEdit::concreteTypes $role]
}

# A new element of the type in the role, before the element `before` of it
# (default: at the end). `values` are role value pairs the new element gets
# before it goes into the model (a clicked position; without one, a free
# place where its area is drawn). A role of at most one element that holds
# it takes no other. Answers the element.
proc ::editor::insert {role type {before ""} {values {}}} {
    ::modelEdit::needRole $role
    set types [::modelEdit::concreteTypes $role]
    if {$type ni $types} {
        set what [::modelEdit::describe $role]
        if {[llength [info commands ::c::${type}_new]] == 0 || ![regexp {^[A-Za-z][A-Za-z0-9]*$} $type]} {
            error "unknown element type \"$type\""
        }
        error "the role $what takes no $type: it takes [join $types {, }]"
    }
    # A role of at most one element takes no second one.
    if {[::c::maxMultiplicityIsOne $role] && [llength [::wm::elements $role]]} {
        set held [::wm::elementName [::c::getFirst $role]]
        set what [::modelEdit::describe $role]
        if {[::c::getIsAbstract [::c::getAcceptedType $role]]} {
            error "the role $what holds its one element already ($held): use ::editor::set ELEMENT [::c::getRole $role] TYPE to replace it"
        }
        error "the role $what holds its one element already ($held): delete its element first"
    }
    if {![::wm::isNull $before]} {
        if {![::modelEdit::isElement $before] || [::c::getParent $before] ne $role} {
            error "[::modelEdit::describe $before] is no element of the role [::modelEdit::describe $role]"
        }
    } else {
        set before ""
    }
    # The steps undone before go first: what only they made is reused.
    ::modelEdit::dropUndone
    set element [::modelEdit::build $type]
    # An element the role's area places without overlap comes with a free
    # place there, so that placing it moves none of the others.
    lappend values {*}[::modelEdit::ask place {} $role $element $values]
    foreach {name value} $values { ::c::setValue_internal [::wm::role $element $name] $value }
    ::modelEdit::typeAsColumn $element [::modelEdit::valueType $role]
    ::modelEdit::valueAsAttribute $element
    ::modelEdit::run "Add $type" [list ::modelEdit::insertElement $role $before $element]
    return $element
}

# Takes the element out of the model; references to it (or to an element
# below it) from the rest of the model are unset in the same step.
proc ::editor::delete {element} {
    ::modelEdit::needElement $element
    set name [::wm::elementName $element]
    set why [::modelEdit::whyNotDelete $element]
    if {$why ne ""} { error "cannot delete $name: $why" }
    set inside [dict create]
    foreach e [::modelEdit::subtree $element] { dict set inside $e 1 }
    # References held outside the open model (by an element that only a
    # step holds) stay: undo brings that element back only after this
    # deletion is undone, when they refer into the model again.
    set refs {}
    dict for {e -} $inside {
        foreach ref [::c::getRefererList $e] {
            if {![dict exists $inside [::c::getParent $ref]] && [::modelEdit::inModel $ref]} {
                lappend refs $ref
            }
        }
    }
    ::modelEdit::begin "Delete $name"
    try {
        foreach ref $refs { ::modelEdit::setValue $ref 0x0 }
        ::modelEdit::extractElement $element
    } on error {message options} {
        ::modelEdit::abandon
        return -options $options $message
    }
    ::modelEdit::end
    ::modelEdit::ask deleted {} $element
    return ""
}

# Without a third word this is the built-in set: the editor's own
# procedures live in this namespace and call it.
proc ::editor::set {args} {
    if {[llength $args] < 3} { return [uplevel 1 [linsert $args 0 ::set]] }
    if {[llength $args] > 3} { error "wrong # args: should be \"::editor::set element roleName value\"" }
    lassign $args element roleName value
    ::modelEdit::needElement $element
    set role [::wm::role $element $roleName]
    set class [::wm::className $element]
    if {[::wm::isNull $role]} { error "a $class has no role \"$roleName\"" }
    set label "Set $roleName of [::wm::elementName $element]"
    if {[::c::isAggregate $role]} {
        # A role of one element of a kind to choose (a constant's or a
        # column's type, an expression) takes the name of a type it accepts:
        # its element is replaced by a new one.
        if {![::c::maxMultiplicityIsOne $role] || ![::c::getIsAbstract [::c::getAcceptedType $role]]} {
            error "the role \"$roleName\" of a $class holds elements, not a value"
        }
        set types [::modelEdit::concreteTypes $role]
        if {$value ni $types} {
            error "\"$roleName\" takes one of [join $types {, }], not \"$value\""
        }
        ::modelEdit::dropUndone
        ::modelEdit::run $label [list ::modelEdit::replaceElement $role $value]
        return ""
    }
    set value [::modelEdit::checkedValue $role $value]
    ::modelEdit::run $label [list ::modelEdit::setValue $role $value]
    return ""
}

proc ::editor::undo {} { return [::modelEdit::undoOrRedo undo] }
proc ::editor::redo {} { return [::modelEdit::undoOrRedo redo] }
