# A reference names an element of its target type (the metamodel table's):
# every reference role of the guest book set to an element of a wrong class
# is refused by a model file's model::ref, naming the element and the role,
# and by the code generator when a script set it through the core; a column
# without a name is named when the generator refuses it.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

set dir [freshFolder referenceTargets]
set copy [file join $dir guestbook.tcl]
file copy $example $copy
set saved [file join $dir saved.tcl]
wm geometry . 1200x900+0+0
::editor::open $copy
::editor::save $saved

# An element of the open model no reference of the target type may name:
# the first of a table column, a page and a role that is of another type.
proc wrongFor {target} {
    foreach class {DBColumn WebPage WebRole} {
        set element [firstOf $class]
        if {![::c::isSubtypeOf [::c::getTypeId $element] [::c::${target}_type]]} { return $element }
    }
    error "no wrong target for $target"
}

# The reference roles of the open guest book's elements, set or not, one
# case each: {element role target wrong} for the first element that has
# the role, the target type the table gives and a wrong target.
proc cases {} {
    set seen {}
    set out {}
    foreach element [elementsBelow $::vlAccess::rootNode] {
        foreach role [::c::getSubElements $element] {
            if {[::c::isAggregate $role] || [::c::getTypeName $role] ne "VLPointer"} continue
            set key [::c::getClassName $element].[::c::getRole $role]
            if {$key in $seen} continue
            lappend seen $key
            set target [::modelEdit::referenceTarget $role]
            lappend out [list $element [::c::getRole $role] $target [wrongFor $target]]
        }
    }
    return $out
}

# The saved file's lines, and the class of each of its variables:
# e(N) -> class.
proc savedLines {} {
    set f [open $::saved]
    set lines [split [read $f] \n]
    close $f
    return $lines
}
proc classesOf {lines} {
    set classes [dict create]
    foreach line $lines {
        if {[regexp {^\s*set (e\([0-9]+\)) \[model::(?:add \S+ \S+|new) (\S+)} $line -> var class]} {
            dict set classes $var [string trimright $class \]]
        }
    }
    return $classes
}

# The target type of a class's reference role, as the table gives it.
proc targetOf {class role} {
    return [::modelEdit::fileTarget [::wm::role [::c::${class}_new] $role]]
}

test referenceTargets-1 {the guest book's reference roles, each set by a saved file's model::ref to an element of a wrong class: the open fails naming the element and the role, and the model open stays} -body {
    set lines [savedLines]
    set classes [classesOf $lines]
    set seen {}
    set failures {}
    for {set at 0} {$at < [llength $lines]} {incr at} {
        set line [lindex $lines $at]
        if {![regexp {^model::ref \$(e\([0-9]+\)) (\S+) } $line -> var role]} continue
        set class [dict get $classes $var]
        if {"$class.$role" in $seen} continue
        lappend seen $class.$role
        set target [targetOf $class $role]
        # A variable of the first class of these the role can't refer to.
        set wrong ""
        foreach wrongClass {DBColumn WebPage WebRole} {
            if {![::c::isSubtypeOf [::c::${wrongClass}_type] [::c::${target}_type]]} break
        }
        dict for {v c} $classes {
            if {$c eq $wrongClass} { set wrong "\$$v"; break }
        }
        set file [file join $::dir wrong.tcl]
        set f [open $file w]
        puts -nonewline $f [join [lreplace $lines $at $at "model::ref \$$var $role $wrong"] \n]
        close $f
        set before $::vlAccess::rootNode
        set failed [catch {::editor::open $file} message]
        if {!$failed || $::vlAccess::rootNode ne $before
                || ![string match "*:[expr {$at + 1}]: *$class*: its reference $role names $wrongClass*, which is not a $target*" $message]} {
            lappend failures [list $class.$role $failed $message]
        }
    }
    list [expr {[llength $seen] >= 20}] $failures
} -result {1 {}}

test referenceTargets-2 {the guest book's reference roles, each set through the core to an element of a wrong class: the generator refuses the site, naming the element and the role, and writes nothing} -body {
    ::editor::open $copy
    set out [file join $::dir site]
    set failures {}
    set cases [cases]
    foreach case $cases {
        lassign $case element role target wrong
        set holder [::wm::role $element $role]
        set right [::c::getValue $holder]
        ::c::setValue_internal $holder $wrong
        file delete -force $out
        set failed [catch {::editor::generate $out} message]
        ::c::setValue_internal $holder $right
        set expected "[::wm::names::label $element]: its reference $role names [::wm::names::label $wrong], which is not a $target"
        set text [::editor::messagesText]
        if {!$failed || ![string match "*: $expected*" $message]
                || [string first "error: $expected" $text] < 0
                || [llength [glob -nocomplain -directory $out *]]} {
            lappend failures [list $role $failed $message]
        }
    }
    # With every reference as it was the site is made.
    file delete -force $out
    ::editor::generate $out
    list [expr {[llength $cases] >= 30}] $failures [file exists [file join $out start.php]]
} -result {1 {} 1}

test referenceTargets-3 {a column without a name is named when the generator refuses it} -body {
    ::editor::open $copy
    set column [named DBColumn author]
    ::c::setValue_internal [::wm::role $column name] ""
    set failed [catch {::editor::generate [file join $::dir unnamed]} message]
    list $failed [string match "*[::wm::names::label $column] has no name*" $message]
} -result {1 1}

test referenceTargets-4 {what the language gives two roles beyond their target opens from a file: a form sent to a page, a frame reference to a page's frame} -body {
    set file [file join $::dir wider.tcl]
    set f [open $file w]
    puts $f {set e(1) [model::new Root]}
    puts $f {set e(2) [model::add $e(1) webApp WebApplication name wider]}
    puts $f {set e(3) [model::add $e(2) webZone RootWebZone]}
    puts $f {set e(4) [model::add $e(3) webTargets WebPage name start]}
    puts $f {set e(5) [model::add $e(4) frame Frame]}
    puts $f {set e(6) [model::add $e(5) components Formular]}
    puts $f {set e(7) [model::add $e(5) components FrameRef]}
    puts $f {model::ref $e(6) action $e(4)}
    puts $f {model::ref $e(7) frame $e(5)}
    puts $f {set ::vlAccess::rootNode $e(1)}
    close $f
    set root [::editor::open $file]
    list [::c::getClassName [::c::getValue [::wm::role [firstOf Formular] action]]] \
        [::c::getClassName [::c::getValue [::wm::role [firstOf FrameRef] frame]]]
} -result {WebPage Frame}

file delete -force $dir
cleanupTests
