# rootViewModel.tcl -- the model of about a thousand elements that the root
# view benches draw (bench/rootView.tcl, bench/views.tcl), and the helpers
# that build models through the core's commands and count their elements
# (with the tests' model walk).
namespace eval ::bench {}
source [file join $::env(WM_TESTS) common modelWalk.tcl]

proc ::bench::add {parent roleName type} {
    set element [::wm::newElement $type]
    ::c::insertBefore_internal [::c::getEOL [::wm::role $parent $roleName]] $element
    return $element
}
proc ::bench::value {element roleName value} {
    ::c::setValue_internal [::wm::role $element $roleName] $value
}
# A new element of the type appended to the role, with the name given.
proc ::bench::addNamed {parent roleName type name} {
    set element [::bench::add $parent $roleName $type]
    ::bench::value $element name $name
    return $element
}
proc ::bench::app {root} { return [::c::getFirst [::wm::role $root webApp]] }
proc ::bench::part {root roleName} {
    return [::c::getFirst [::wm::role [::bench::app $root] $roleName]]
}
# The part of the role of a new model's application (a new Root's), with
# the name given.
proc ::bench::newPart {roleName name} {
    set part [::bench::part [::wm::newElement Root] $roleName]
    ::bench::value $part name $name
    return $part
}

# A database of n tables of the given number of columns, `across` tables a
# row of the grid, the rows dy apart (across 0: the tables have no
# positions, as a script or a generator inserts them one after another).
# Answers the database.
proc ::bench::tables {n columns across dy} {
    set db [::bench::newPart database bench]
    for {set t 0} {$t < $n} {incr t} {
        ::bench::table $db $t $columns $across $dy
    }
    return $db
}

# Table number i of a database, of the given number of columns, on a grid
# of `across` tables a row, the rows dy apart (across 0: at no position).
# Answers the table.
proc ::bench::table {db i columns across dy} {
    set table [::bench::addNamed $db dataSources DataSourceDB table$i]
    if {$across > 0} {
        ::bench::value $table position [list [expr {($i % $across) * 200}] [expr {($i / $across) * $dy}]]
    }
    for {set k 0} {$k < $columns} {incr k} {
        set column [::bench::addNamed $table columns DBColumn column$k]
        ::bench::add $column type [lindex {DBString DBInteger DBDate} [expr {$k % 3}]]
    }
    return $table
}

# The condition of a form's text field with n actual parameters. Answers
# the condition.
proc ::bench::parameters {n} {
    set root [::wm::newElement Root]
    set page [::bench::add [::bench::part $root webZone] webTargets WebPage]
    set form [::bench::add [::c::getFirst [::wm::role $page frame]] components Formular]
    set field [::bench::addNamed $form elements FormularTextElement field]
    set condition [::c::getFirst [::wm::role $field condition]]
    for {set i 0} {$i < $n} {incr i} {
        ::bench::value [::bench::add $condition params FormularConditionActualParam] value v$i
    }
    return $condition
}

# Pages (each with a heading and a parameter) and actions (each with a
# success page pointing at a page and a parameter) on a grid in the root
# zone, sub-zones with a role reference and pages of their own, roles,
# global frames and external links.
proc ::bench::model {} {
    set root [::wm::newElement Root]
    set app [::c::getFirst [::wm::role $root webApp]]
    ::bench::value $app name Bench
    set zone [::c::getFirst [::wm::role $app webZone]]
    set roles {}
    for {set i 0} {$i < 10} {incr i} {
        set role [::bench::addNamed $app roles WebRole role$i]
        lappend roles $role
        ::bench::addNamed $app frames GlobalFrame frame$i
        set link [::bench::addNamed $app linksExtern LinkTargetExtern link$i]
        ::bench::value $link url http://example.org/$i
    }
    set pages {}
    for {set i 0} {$i < 180} {incr i} {
        set page [::bench::addNamed $zone webTargets WebPage page$i]
        ::bench::value $page position [list [expr {($i % 15) * 170}] [expr {($i / 15) * 120}]]
        ::bench::add [::c::getFirst [::wm::role $page frame]] components Heading
        ::bench::addNamed $page formalParameter WebNodeFormalParam p$i
        lappend pages $page
    }
    for {set i 0} {$i < 30} {incr i} {
        set action [::bench::addNamed $zone webTargets WebAction action$i]
        ::bench::value $action position [list [expr {($i % 15) * 170}] [expr {1500 + ($i / 15) * 120}]]
        ::bench::value [::c::getFirst [::wm::role $action successpage]] targetpage \
            [lindex $pages [expr {$i * 5}]]
        ::bench::addNamed $action formalParameter WebNodeFormalParam a$i
    }
    for {set i 0} {$i < 10} {incr i} {
        set sub [::bench::addNamed $zone webTargets SubWebZone zone$i]
        ::bench::value $sub position [list [expr {$i * 700}] 1800]
        ::bench::value [::bench::add $sub roles WebRoleRef] role [lindex $roles $i]
        for {set k 0} {$k < 4} {incr k} {
            set page [::bench::addNamed $sub webTargets WebPage z${i}page$k]
            ::bench::value $page position [list [expr {($k % 2) * 170}] [expr {($k / 2) * 120}]]
            ::bench::addNamed $page formalParameter WebNodeFormalParam q$k
        }
    }
    return $root
}

# The number of elements below the root, the root included.
proc ::bench::count {root} { return [llength [elementsBelow $root]] }
