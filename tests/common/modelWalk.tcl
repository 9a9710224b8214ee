# modelWalk.tcl -- the tests' walk over a model: the elements of a class
# below an element, in breadth-first model order.
#
#   source [file join $::env(WM_TESTS) common modelWalk.tcl]
#   foreach page [elementsOf $root WebPage] { ... }

# The elements of the class below the element, the element itself first when
# it is one (a loop over a queue, not a recursion as deep as the model).
proc elementsOf {top class} {
    set out {}
    set queue [list $top]
    while {[llength $queue]} {
        set queue [lassign $queue element]
        if {[::c::getClassName $element] eq $class} { lappend out $element }
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role]} continue
            for {set sub [::c::getFirst $role]} {![::c::isEOLObject $sub]} {set sub [::c::getSuccessor $sub]} {
                lappend queue $sub
            }
        }
    }
    return $out
}

# The first element of the class below the element whose name is the name,
# 0x0 for none.
proc elementNamed {top class name} {
    foreach element [elementsOf $top $class] {
        if {[::wm::attr $element name] eq $name} { return $element }
    }
    return 0x0
}
