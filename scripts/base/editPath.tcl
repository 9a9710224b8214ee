# editPath.tcl -- modelling: the one path every change a user makes to the
# open model goes through (an insertion, an extraction, a value), kept as
# steps that Edit > Undo and Edit > Redo take back and make again, and the
# script API that the menus, the canvas and the properties pane call:
#
#   ::editor::new                       a new model, every required element and
#                                       an empty library in it
#   ::editor::insertableTypes role      the type names a containment role takes
#   ::editor::insert role type ?before? a new element in the role (before an
#                                       element of it, default at the end)
#   ::editor::delete element            takes the element out of the model
#   ::editor::set element roleName value  a value or a reference ("" for none)
#   ::editor::undo, ::editor::redo      answer what they undid or redid
#   ::modelEdit::listen command         the command runs after each undo and
#                                       redo (what shows the model, as the
#                                       properties pane, hears of them so)
#   ::modelEdit::hook name command      what shows the model is told or
#                                       asked through it (see there): the
#                                       edit path names nothing above it
#
# Its parts, in this folder: facts.tcl (facts about elements and roles),
# newElements.tcl, steps.tcl (the steps of undo and redo), checks.tcl (the
# API's arguments), api.tcl (the script API), over the metamodel's tables
# (metamodel.tcl, which the build writes here from model/metamodel.def).
#
# A step is what one user action changed: a list of records, each one model
# change, {insert element role successor}, {extract element role successor},
# {move element role successor oldSuccessor} or {set handle old new}
# (successor: the element the inserted or moved one stands before, "" at
# the end). Undoing a step takes its records back, last first;
# redoing makes them again in order. Steps before `position` are done. A new
# step drops the steps undone before it; the elements that only those steps
# had made are emptied and kept for the next new element of their class, so
# that inserting and undoing again and again makes no new objects. Another
# model made the open one frees the model before, its steps' elements and
# the kept ones (::modelEdit::forget answers them).
#
# Required elements: a new element comes with an element in each of its
# containment roles marked '%' or '!', each of the simplest type the role
# takes (of its concrete types the one with the fewest required roles of its
# own, the first in table order of those), made in the same way; a type is
# not made again inside an element of its own type, and a role whose every
# type is one on the way stays empty.

namespace eval ::modelEdit {
    # The names of the elements of a new model's application that become
    # file names of its site (the style sheet's .css, the meta information's
    # .dat): role name.
    variable newNames {styleSheet style meta site}
    # The condition definitions of a new model's library, ready for a form
    # field's condition row: name, PHP body. A body gets the field's value
    # as $fieldValue: the text sent, "" when none was; of a multi-select,
    # the list of the values chosen, null for none. It refuses the value by
    # setting $error to the message the visitor reads. The first refuses
    # nothing but blanks; the others refuse every value sent that is not
    # of their kind, an empty text too, so that one condition is all a
    # field needs.
    variable newConditions {
        required {if (trim(implode('', (array)$fieldValue)) === '') { $error = 'A value is required'; }}
        wholeNumber {foreach ((array)$fieldValue as $value) { if (!preg_match('/^[+-]?[0-9]+$/D', $value)) { $error = 'Must be a whole number, such as 42'; } }}
        number {foreach ((array)$fieldValue as $value) { if (!preg_match('/^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][+-]?[0-9]+)?$/D', $value) || !is_finite((float)$value)) { $error = 'Must be a number, such as 3.5'; } }}
        date {foreach ((array)$fieldValue as $value) { if (!preg_match('/^([0-9]{4})-([0-9]{2})-([0-9]{2})$/D', $value, $part) || !checkdate((int)$part[2], (int)$part[3], (int)$part[1])) { $error = 'Must be a date written YYYY-MM-DD, such as 2024-03-31'; } }}
    }
    variable steps {}       ;# the steps, oldest first: {label records}
    variable position 0     ;# how many of them are done
    variable savedAt 0      ;# the position of the saved state (-1: none)
    variable open {}        ;# the records of the step being made
    variable label ""       ;# its label
    variable depth 0        ;# nesting of begin/end
    variable listeners {}   ;# the commands run after each undo and redo
    variable hooks [dict create] ;# hook name -> the command set for it
    variable hookNames {busy place open deleted modified status currentTags warning file scripted} ;# the hooks there are (::modelEdit::hook)
    variable pool [dict create] ;# class -> emptied free elements to reuse
    variable reuses [dict create] ;# element -> how often it was taken from the pool
    variable requiredCounts [dict create] ;# type -> how many of its roles are required
    # The whole numbers a number role takes, Type.role -> {lowest highest},
    # from the table's rows (model/numberRanges.def: a port, a heading's
    # level); every other takes what the core keeps of a number, an int,
    # as a point's coordinates do. (Filled below, once the metamodel's
    # tables are read.)
    variable numberRanges [dict create]
    variable intRange {-2147483648 2147483647}
}
source [file join [file dirname [info script]] metamodel.tcl]
# The script API (api.tcl) lives in ::editor beside the editor window's
# own procedures.
namespace eval ::editor {}
namespace eval ::modelEdit {
    variable typeIndex [dict create]
    foreach t $::metamodel::typeOrder { dict set typeIndex $t [dict size $typeIndex] }
    # Type.role -> the type the site takes in the reference (its Site where
    # that narrows its Target), the choice's words.
    variable targets [dict create]
    # Type.role -> what the generated site needs of the reference (its Need)
    variable needs [dict create]
    # Type -> its reference role that names a data source it calls
    variable dataSourceCallees [dict create]
    foreach row $::metamodel::referenceTargets {
        lassign $row type roleName target site - - calls need
        dict set targets $type.$roleName [expr {$site eq "" ? $target : $site}]
        dict set needs $type.$roleName $need
        if {$calls eq "dataSource"} { dict set dataSourceCallees $type $roleName }
    }
    foreach row $::metamodel::numberRanges {
        dict set numberRanges [join [lrange $row 0 1] .] [lrange $row 2 3]
    }
    variable words [dict create]
    foreach row $::metamodel::choiceWords { dict set words [join [lrange $row 0 1] .] [lindex $row 2] }
    unset -nocomplain t row type roleName target site calls need
}

foreach part {facts newElements steps checks api} {
    source [file join [file dirname [info script]] $part.tcl]
}
unset part
