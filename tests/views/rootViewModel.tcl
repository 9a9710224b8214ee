# Small models for the root view's tests: roles found by name, elements added
# with what their required roles need, and the one-application Shop root.

proc role {element name} {
    foreach r [::c::getSubElements $element] {
        if {[::c::getRole $r] eq $name} { return $r }
    }
    error "no role $name"
}
proc first {element roleName} { ::c::getFirst [role $element $roleName] }
proc add {parent roleName type} {
    set e [::wm::newElement $type]
    ::c::insertBefore_internal [::c::getEOL [role $parent $roleName]] $e
    return $e
}
proc setValue {element roleName value} { ::c::setValue_internal [role $element $roleName] $value }

# A root whose application is named Shop; answers root, application, zone.
proc shop {} {
    set root [::wm::newElement Root]
    set app [first $root webApp]
    setValue $app name Shop
    return [list $root $app [first $app webZone]]
}
# A web page or web action of the zone with a name, at a position.
proc target {zone type name position} {
    set e [add $zone webTargets $type]
    setValue $e name $name
    setValue $e position $position
    return $e
}
