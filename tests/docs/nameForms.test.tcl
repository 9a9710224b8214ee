# nameForms.test.tcl -- the language reference says of every name the
# generated site takes as a file, a link or a PHP name (each row of
# model/nameForms.def) what form it must have, so that the table and the
# reference can't drift apart.
package require tcltest 2
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common textFiles.tcl]

# The rows of the table: {Type role} each.
proc nameFormRows {} {
    set text [readFile [file join $::env(WM_SOURCE) model nameForms.def]]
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

# The notes of the forms, as the table writes them: form -> the note's
# text (its C strings joined, their escapes read), and the names of each
# list of reserved names.
proc formNotes {} {
    set text [readFile [file join $::env(WM_SOURCE) model nameForms.def]]
    set notes [dict create]
    foreach {- form strings} [regexp -all -inline {WM_NAME_FORM_NOTE\((\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)} $text] {
        set note ""
        foreach {- piece} [regexp -all -inline {"((?:[^"\\]|\\.)*)"} $strings] {
            append note [subst -nocommands -novariables $piece]
        }
        dict set notes $form $note
    }
    return $notes
}
proc reservedNames {} {
    set text [readFile [file join $::env(WM_SOURCE) model nameForms.def]]
    set lists [dict create]
    foreach {- list name} [regexp -all -inline -line {^WM_RESERVED_NAME\((\w+), (\w+)\)} $text] {
        dict lappend lists $list $name
    }
    return $lists
}
# The rows with their forms: {Type role Form} each.
proc formRows {} {
    set text [readFile [file join $::env(WM_SOURCE) model nameForms.def]]
    set rows {}
    foreach {- type role form} [regexp -all -inline -line {^WM_NAME_FORM\((\w+), (\w+), \w+, "[^"]*", (\w+)\)} $text] {
        lappend rows [list $type $role $form]
    }
    return $rows
}
# A note's text up to its first list ({List}), which the reference writes
# out.
proc noteStart {note} { lindex [split $note "\{"] 0 }

test nameForms-2 {each row's role says its form's note, with every name of the lists the note names} -body {
    set reference [readFile [file join [file dirname [info nameofexecutable]] LANGUAGE.md]]
    set notes [formNotes]
    set lists [reservedNames]
    set missing {}
    foreach row [formRows] {
        lassign $row type role form
        set line [referenceLine $reference $type $role]
        set note [dict get $notes $form]
        if {[string first [noteStart $note] $line] < 0} { lappend missing $row }
        foreach {- list} [regexp -all -inline {\{(\w+)\}} $note] {
            if {[dict exists $notes $list]} continue
            foreach name [dict get $lists $list] {
                if {[string first "`$name`" $line] < 0} { lappend missing [list {*}$row $name] }
            }
        }
    }
    list [dict size $notes] [llength [formRows]] $missing
} -result [list [dict size [formNotes]] [llength [formRows]] {}]

test nameForms-3 {no role says a form's note that no row gives it, and the image's bound is the table's} -body {
    set reference [readFile [file join [file dirname [info nameofexecutable]] LANGUAGE.md]]
    set notes [formNotes]
    set rows [formRows]
    set extra {}
    # Each section's role lines, against the rows of the type or a
    # supertype of it (the reference names a role's owner after it).
    set sections [lrange [split [string map [list "\n### " \u0001] $reference] \u0001] 1 end]
    foreach section $sections {
        set type [lindex [split $section \n] 0]
        set body [string range $section [string length $type] end]
        set kinds [list $type]
        if {[regexp {A kind of ([^.]*)\.} $body -> chain]} {
            lappend kinds {*}[regexp -all -inline {(?:\[)(\w+)(?:\])} $chain]
        }
        foreach line [split $body \n] {
            if {![regexp {^\| `(\w+)`} $line -> role]} continue
            dict for {form note} $notes {
                if {[string match Any* $form] || [string first [noteStart $note] $line] < 0} continue
                set given 0
                foreach row $rows {
                    lassign $row rowType rowRole rowForm
                    if {$rowRole eq $role && $rowType in $kinds
                            && ($rowForm eq $form || $rowForm eq "Any$form")} {
                        set given 1
                    }
                }
                if {!$given} { lappend extra [list $type $role $form] }
            }
        }
    }
    set limits [readFile [file join $::env(WM_SOURCE) model siteLimits.def]]
    regexp {WM_SITE_LIMIT\(imageLimit, (\d+)\)} $limits -> bytes
    set image [referenceLine $reference ImageFragment imageName]
    list $extra [string match "*larger than [expr {$bytes / 1048576}] MiB*" $image]
} -result {{} 1}

cleanupTests
