# A role of at most one element ('%', '!' or '?' in the metamodel's table)
# that holds its element takes no second one: ::editor::insert refuses it
# naming the role, and so does the properties pane's Add. Every such role of
# model/metamodel.def is walked: an element that has it is made in a new
# model by insertions along a way from the root that the table's
# containments give, the role filled, and a second element inserted.
source [file join $::env(WM_TESTS) modelling fixture.tcl]

# The table's types ({name abstract supertype}) and containments ({owner
# role mark accepted}), read from the metamodel's table and its column types.
set table [readFile [file join $::env(WM_SOURCE) model metamodel.def]]
set supertype [dict create]
set abstract [dict create]
foreach {- kind name isAbstract - super} [regexp -all -inline -line \
        {^WM_(TYPE|SUBTYPE)\((\w+), ([01])(, (\w+))?,} $table] {
    dict set abstract $name $isAbstract
    dict set supertype $name $super
}
foreach {- name} [regexp -all -inline -line {^WM_DB_COLUMN_TYPE\((\w+),} \
        [readFile [file join $::env(WM_SOURCE) model columnTypes.def]]] {
    dict set abstract $name 0
    dict set supertype $name DBColumnType
}
set containments [regexp -all -inline {WM_CONTAINMENT\((\w+), (\w+), '(.)', (\w+)\)} $table]

# Whether the type is the other one or below it.
proc isA {type other} {
    while {$type ne ""} {
        if {$type eq $other} { return 1 }
        set type [dict get $::supertype $type]
    }
    return 0
}
proc concrete {type} {
    set out {}
    dict for {name isAbstract} $::abstract {
        if {!$isAbstract && [isA $name $type]} { lappend out $name }
    }
    return $out
}
# The way from the root to an element of each concrete type the model can
# hold: {role type ...}, the roles and types of the insertions, breadth
# first.
set way [dict create Root {}]
set queue {Root}
while {[llength $queue]} {
    set queue [lassign $queue owner]
    foreach {- declaring role mark accepted} $containments {
        if {![isA $owner $declaring]} continue
        foreach type [concrete $accepted] {
            if {[dict exists $way $type]} continue
            dict set way $type [list {*}[dict get $way $owner] $role $type]
            lappend queue $type
        }
    }
}

# An element of the type in a new model, made along its way: a role of one
# element that holds another type already gets this one through
# ::editor::set.
proc elementOf {type} {
    set element [::editor::new]
    foreach {roleName next} [dict get $::way $type] {
        set role [roleOf $element $roleName]
        set held [::c::getFirst $role]
        if {[::c::maxMultiplicityIsOne $role] && ![::c::isEOLObject $held]} {
            if {[::modelEdit::typeName $held] ne $next} { ::editor::set $element $roleName $next }
            set element [::c::getFirst $role]
        } else {
            set element [::editor::insert $role $next]
        }
    }
    return $element
}

test singleRoles-1 {every role of at most one element refuses a second insert, naming the role; the pane's Add the same} -body {
    set out {}
    set walked 0
    foreach {- declaring roleName mark accepted} $containments {
        if {$mark eq "*"} continue
        set owners [lmap t [concrete $declaring] { if {[dict exists $way $t]} { set t } else continue }]
        if {![llength $owners]} { lappend out "$declaring.$roleName: no element of the type is reached"; continue }
        set owner [elementOf [lindex $owners 0]]
        set role [roleOf $owner $roleName]
        set type [lindex [::editor::insertableTypes $role] 0]
        if {[::c::isEOLObject [::c::getFirst $role]]} { ::editor::insert $role $type }
        set held [::c::getFirst $role]
        set isAbstract [dict get $abstract $accepted]
        set tail [expr {$isAbstract ? "use ::editor::set ELEMENT $roleName TYPE to replace it" : "delete its element first"}]
        set want "the role \"$roleName\" of [::wm::elementName $owner] holds its one element already ([::wm::elementName $held]): $tail"
        set steps [llength $::modelEdit::steps]
        set message [errorOf ::editor::insert $role $type]
        if {$message ne $want} { lappend out "$declaring.$roleName: $message" }
        if {[::wm::elements $role] ne [list $held] || [llength $::modelEdit::steps] != $steps} {
            lappend out "$declaring.$roleName: the role changed"
        }
        # The pane's Add: a role of a concrete type refuses with the same
        # message (one of an abstract type replaces its element).
        if {!$isAbstract} {
            ::properties::show $owner
            update
            set added [::properties::addElement $role $type]
            set shown [string map {"\n" " "} [.props.message cget -text]]
            if {$added ne "" || $shown ne $want || [::wm::elements $role] ne [list $held]} {
                lappend out "$declaring.$roleName: the pane's Add gave \"$added\" and showed \"$shown\""
            }
        }
        incr walked
    }
    lappend out $walked
} -result 29

cleanupTests
