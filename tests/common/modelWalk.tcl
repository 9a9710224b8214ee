# modelWalk.tcl -- the tests' walk over a model: the elements below an
# element (all of them, or those of a class), in breadth-first model order,
# the first of a class in the open model, an element's role by its name
# and the first element in it, and the open model as its file's text.
#
#   source [file join $::env(WM_TESTS) common modelWalk.tcl]
#   foreach page [elementsOf $root WebPage] { ... }

# The element and every element below it, each parent before its children
# and the children in their roles' order: a loop along the list it makes,
# not a recursion as deep as the model.
proc elementsBelow {top} {
    set found [list $top]
    for {set i 0} {$i < [llength $found]} {incr i} {
        foreach role [::c::getSubElements [lindex $found $i]] {
            if {[::c::isAggregate $role]} { lappend found {*}[::c::getSubElements $role] }
        }
    }
    return $found
}

# The elements of the class below the element, the element itself first when
# it is one.
proc elementsOf {top class} {
    return [lmap element [elementsBelow $top] {
        if {[::c::getClassName $element] ne $class} continue
        set element
    }]
}

# The first element of the class below the element whose name is the name,
# 0x0 for none.
proc elementNamed {top class name} {
    foreach element [elementsOf $top $class] {
        if {[::wm::attr $element name] eq $name} { return $element }
    }
    return 0x0
}

# The first element of the class in the open model (with the name, when one
# is given); an error when there is none.
proc firstOf {class {name ""}} {
    foreach e [elementsOf $::vlAccess::rootNode $class] {
        if {$name eq "" || [::wm::attr $e name] eq $name} { return $e }
    }
    error "no $class $name"
}

# The elements of a containment role, in order, walked as the scripts walk
# it (getFirst, getSuccessor up to the end mark).
proc roleElements {role} {
    set out {}
    for {set e [::c::getFirst $role]} {![::c::isEOLObject $e]} {set e [::c::getSuccessor $e]} {
        lappend out $e
    }
    return $out
}

# The element's role object of the name (::wm::role), "0x0" for none.
proc roleOf {element name} { return [::wm::role $element $name] }

# The first element in the element's role of the name (0x0 for an empty
# role).
proc firstIn {element name} { return [::c::getFirst [roleOf $element $name]] }

# The open model as its file's text (::modelFile::text).
proc dump {} { return [::modelFile::text $::vlAccess::rootNode] }
