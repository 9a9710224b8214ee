# Small models for the web action view's tests: actions in the zone of a
# Shop application (tests/common/smallModels.tcl), with the data sources
# their operations use and the pages their handlers show.
source [file join $::env(WM_TESTS) common smallModels.tcl]

# An action of a fresh Shop application; answers the action, whose success
# page ::wm::newElement has made.
proc action {name} {
    lassign [shopRoot] root app zone
    set a [addNamed $zone webTargets WebAction $name]
    return $a
}
proc successPage {action} { firstIn $action successpage }
proc zoneOf {action} { ::c::getParent [::c::getParent $action] }
proc databaseOf {action} {
    set app [::c::getParent [::c::getParent [zoneOf $action]]]
    return [firstIn $app database]
}
# A page of the action's zone.
proc page {action name} {
    set p [add [zoneOf $action] webTargets WebPage]
    setValue $p name $name
    return $p
}
# A formal parameter of an element (an action, a data source) with an
# optional column type.
proc formal {element roleName name {type ""}} {
    set p [add $element $roleName [expr {$roleName eq "formalParams" ? "DataSourceFormalParam" : "WebNodeFormalParam"}]]
    setValue $p name $name
    if {$type ne ""} { add $p type $type }
    return $p
}
# An expression of an actual parameter: a constant or computed one with its
# value, a variable or column one with its content.
proc expression {param type value} {
    set x [add $param expressions $type]
    if {$type in {WebNodeConstantExpression WebNodeComputedExpression}} {
        setValue $x value $value
    } elseif {$value ne ""} {
        ref $x content $value
    }
    return $x
}
