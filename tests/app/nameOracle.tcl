# nameOracle.tcl -- the element names the views show, read through
# ::wm::attr and the ::c commands of scripts/base/access.tcl: the reference that
# tests/app/elementNames_test.cpp compares the editor's commands
# ::vlDraw::getSimpleName, getShortName, getFullName and getRelativeName
# (app/elementNames.cpp) with. Each procedure here, under ::nameOracle, answers
# as the command of its name should for every argument.

namespace eval ::nameOracle {}

# The element's "name" attribute, else its class name; "" for the null
# handle or one that names no live object.
proc ::nameOracle::getSimpleName {element} {
    set name [::wm::attr $element name]
    if {$name ne ""} { return $name }
    return [::wm::className $element]
}

proc ::nameOracle::getShortName {element} { return [::nameOracle::getSimpleName $element] }

# The element's simple name, then the names of its named ancestors,
# outermost first, joined by dots. The walk goes up through the role
# objects that hold the elements (a column of a table's role "columns", a
# data source of a database's "dataSources") without reading a name from
# them. "" for the null handle or one that names no live object.
proc ::nameOracle::getFullName {element} {
    if {$element eq "0x0" || $element eq ""} { return "" }
    if {[catch {::c::getParent $element} current]} { return "" }
    set parts [list [::nameOracle::getSimpleName $element]]
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {$current eq "0x0" || $current eq ""} break
        if {![catch {::c::isRelationObject $current} isRole] && !$isRole} {
            set name [::wm::attr $current name]
            if {$name ne ""} { set parts [linsert $parts 0 $name] }
        }
        if {[catch {::c::getParent $current} current]} break
    }
    return [join $parts .]
}

# The full name of the referenced element without the leading names it
# shares with the element that names it (its own name always stays);
# "###" for the null handle, the mark the views show for an unset
# reference.
proc ::nameOracle::getRelativeName {referenced from} {
    if {$referenced eq "0x0" || $referenced eq ""} { return "###" }
    set target [split [::nameOracle::getFullName $referenced] .]
    set here [split [::nameOracle::getFullName $from] .]
    set i 0
    while {$i < [llength $target] - 1 && $i < [llength $here]
           && [lindex $target $i] eq [lindex $here $i]} { incr i }
    return [join [lrange $target $i end] .]
}
