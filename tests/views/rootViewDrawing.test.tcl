# The root view's drawing of small models in the recording layer: every
# call it makes into the scripts, in order, against an expected log.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]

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

test drawing-1 {the minimal Shop application} -body {
    lassign [shop] root
    ::golden::expect shop [::golden::run rootView $root]
} -result {}

test drawing-2 {two sub-zones at one position are placed apart; a second run writes nothing} -body {
    lassign [shop] root app zone
    foreach name {A B} { setValue [add $zone webTargets SubWebZone] name $name }
    set ::rec::applyEdits 1
    set first [::golden::run rootView $root]
    set second [::golden::run rootView $root]
    set ::rec::applyEdits 0
    list [::golden::expect twoTargets $first] \
        [llength [lsearch -all -inline [split $second \n] edit::setValue*]]
} -result {{} 0}

test drawing-3 {three nested sub-zones: the inner ones are placed first} -body {
    lassign [shop] root app zone
    set outer [add $zone webTargets SubWebZone]
    setValue $outer name Outer
    set middle [add $outer webTargets SubWebZone]
    setValue $middle name Middle
    setValue [add $middle webTargets SubWebZone] name Inner
    ::golden::expect nestedZones [::golden::run rootView $root]
} -result {}

test drawing-4 {roles and role references} -body {
    lassign [shop] root app zone
    set admin [add $app roles WebRole]
    setValue $admin name Admin
    setValue $admin color red
    set sub [add $zone webTargets SubWebZone]
    setValue $sub name Back
    setValue [add $sub roles WebRoleRef] role $admin
    add $sub roles WebRoleRef
    ::golden::expect roles [::golden::run rootView $root]
} -result {}

test drawing-5 {a sub-zone with a typed and an untyped parameter} -body {
    lassign [shop] root app zone
    set sub [add $zone webTargets SubWebZone]
    setValue $sub name Params
    set a [add $sub globalparams WebNodeFormalParam]
    setValue $a name a
    add $a type DBString
    setValue [add $sub globalparams WebNodeFormalParam] name b
    ::golden::expect parameters [::golden::run rootView $root]
} -result {}

test drawing-6 {a failing script procedure ends the run; the next run works} -body {
    lassign [shop] root
    set log [::golden::run rootView $root {::rec::failOn vlDraw::measure 1}]
    list [lindex [split $log \n] end] [catch {::c::startProcessor_rootView $root}]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::measure} 0}

# The texts a log creates, in order.
proc loggedTexts {log} {
    set out {}
    foreach entry [split $log \n] {
        if {[lindex $entry 0] eq "vlDraw::createObject" && [lindex $entry 2] eq "text"} {
            lappend out [dict get [lindex $entry 4] -text]
        }
    }
    return $out
}

test drawing-7 {the canvas layer draws the Shop model's texts; the picture is kept} -body {
    lassign [shop] root
    set log [::golden::run rootView $root]
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_rootView $root
    update
    set c [::canvasLayer::widget]
    set texts {}
    foreach id [$c find all] {
        if {[$c type $id] eq "text"} { lappend texts [$c itemcget $id -text] }
    }
    ::canvasLayer::postscript shop.ps
    list [expr {[lsort $texts] eq [lsort [loggedTexts $log]]}] [llength $texts] \
        [expr {[file size shop.ps] > 1000}] [expr {[llength [$c find all]] >= 10}]
} -result {1 5 1 1}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
