# nameForms.test.tcl -- the language reference says of every name the
# generated site takes as a file, a link or a PHP name (each row of
# codegen/nameForms.def) what form it must have, so that the table and the
# reference can't drift apart.
package require tcltest 2
namespace import ::tcltest::*

proc readFile {path} {
    set f [open $path]
    set text [read $f]
    close $f
    return $text
}

# The rows of the table: {Type role} each.
proc nameFormRows {} {
    set text [readFile [file join $::env(WM_SOURCE) codegen nameForms.def]]
    set rows {}
    foreach {- type role} [regexp -all -inline -line {^WM_NAME_FORM\((\w+), (\w+),} $text] {
        lappend rows [list $type $role]
    }
    return $rows
}

# The reference's line of the role in the type's section ("" for none).
proc referenceLine {reference type role} {
    set at [string first "\n### $type\n" $reference]
    if {$at < 0} { return "" }
    set end [string first "\n### " $reference [expr {$at + 1}]]
    if {$end < 0} { set end [string length $reference] }
    foreach line [split [string range $reference $at $end] \n] {
        if {[string match "| `$role`*" $line]} { return $line }
    }
    return ""
}

test nameForms-1 {every name the table gives a form has a note in the language reference} -body {
    set reference [readFile [file join [file dirname [info nameofexecutable]] LANGUAGE.md]]
    set rows [nameFormRows]
    set missing {}
    foreach row $rows {
        lassign $row type role
        # The note follows the count of values: "one value; ...".
        if {![string match "*one value*; *" [referenceLine $reference $type $role]]} {
            lappend missing $row
        }
    }
    list [expr {[llength $rows] > 10}] $missing
} -result {1 {}}

cleanupTests
