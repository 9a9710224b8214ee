# modelEdit.tcl -- modelling: the one path every change a user makes to the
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
# A step is what one user action changed: a list of records, each one model
# change, {insert element role successor}, {extract element role successor}
# or {set handle old new} (successor: the element the inserted one stands
# before, "" at the end). Undoing a step takes its records back, last first;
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
    variable hookNames {busy place open deleted modified status} ;# the hooks there are (::modelEdit::hook)
    variable pool [dict create] ;# class -> emptied free elements to reuse
    variable reuses [dict create] ;# element -> how often it was taken from the pool
    variable requiredCounts [dict create] ;# type -> how many of its roles are required
    # From the metamodel table (metamodel.tcl, which the build writes):
    variable typeOrder {}        ;# the type names in table order
    variable referenceTargets {} ;# {Type role Target Site Reads}: what a reference refers to
    variable choiceWords {}      ;# {Type role words}: the words a choice takes
    variable referenceScopes {}  ;# {Type role scope}: where a reference's elements are
    variable columnTypes {}      ;# {Type limit bits pattern what}: what a column type takes
    # The whole numbers a number role takes, Type.role -> {lowest highest}:
    # a port (0 for the database's default port) and a heading's level (h1
    # to h6); every other takes what the core keeps of a number, an int,
    # as a point's coordinates do.
    variable numberRanges [dict create DataBase.port {0 65535} Heading.level {1 6}]
    variable intRange {-2147483648 2147483647}
}
source [file join [file dirname [info script]] metamodel.tcl]
# The script API below lives in ::editor beside the editor's own procedures.
namespace eval ::editor {}
namespace eval ::modelEdit {
    variable typeIndex [dict create]
    foreach t $typeOrder { dict set typeIndex $t [dict size $typeIndex] }
    # Type.role -> the type the site takes in the reference (its Site where
    # that narrows its Target), the choice's words.
    variable targets [dict create]
    variable fileTargets [dict create] ;# Type.role -> the type a model file takes
    foreach row $referenceTargets {
        lassign $row type roleName target site
        dict set targets $type.$roleName [expr {$site eq "" ? $target : $site}]
        dict set fileTargets $type.$roleName $target
    }
    variable words [dict create]
    foreach row $choiceWords { dict set words [join [lrange $row 0 1] .] [lindex $row 2] }
    unset -nocomplain t row type roleName target site
}

# ---------------------------------------------------------------------------
# Facts about elements and roles.

# The key of a role in a table keyed by Type.role: the class of the role's
# element, or the supertype of it that declares the role, and the role's
# name; "" when no row of the table names it.
proc ::modelEdit::roleKey {table role} {
    set name [::c::getRole $role]
    set owner [::c::getParent $role]
    foreach d [::c::getSupertypes [::c::getTypeId $owner]] {
        set key [::c::getNameOfType $d].$name
        if {[dict exists $table $key]} { return $key }
    }
    return ""
}

# The type the generated site takes in a reference role (or a supertype of
# it; AnyElement for a reference that may refer to any element), as the
# metamodel table says: the pane offers and ::editor::set takes no other.
# "" for a role that is no reference.
proc ::modelEdit::referenceTarget {role} {
    variable targets
    set key [::modelEdit::roleKey $targets $role]
    if {$key eq ""} { return "" }
    return [dict get $targets $key]
}

# The type a model file's model::ref takes in a reference role: the table's
# Target, which may be wider than what the site takes (a file saved before
# keeps opening, and Generate names the reference).
proc ::modelEdit::fileTarget {role} {
    variable fileTargets
    set key [::modelEdit::roleKey $fileTargets $role]
    if {$key eq ""} { return "" }
    return [dict get $fileTargets $key]
}

# The words a choice role takes, as the metamodel table says ({} for a role
# that is no choice of the table).
proc ::modelEdit::choiceWords {role} {
    variable words
    set key [::modelEdit::roleKey $words $role]
    if {$key eq ""} { return {} }
    return [dict get $words $key]
}

proc ::modelEdit::isElement {handle} {
    return [expr {![::wm::isNull $handle]
                  && ![catch {::c::isLanguageObject $handle} is] && $is}]
}

proc ::modelEdit::isContainment {handle} {
    return [expr {![::wm::isNull $handle]
                  && ![catch {::c::isRelationObject $handle} is] && $is
                  && ![catch {::c::isAggregate $handle} agg] && $agg}]
}

proc ::modelEdit::inModel {handle} {
    set root $::editor::root
    if {[::wm::isNull $root]} { return 0 }
    return [expr {![catch {::c::isAncestorOf $root $handle} in] && $in}]
}

# A handle for messages: the element's full name (or class), a role as
# "role of full name".
proc ::modelEdit::describe {handle} {
    if {[::modelEdit::isElement $handle]} { return [::wm::elementName $handle] }
    if {![catch {::c::getRole $handle} role] && ![catch {::c::getParent $handle} owner]} {
        return "\"$role\" of [::wm::elementName $owner]"
    }
    return "\"$handle\""
}

proc ::modelEdit::typeName {element} {
    return [::c::getNameOfType [::c::getTypeId $element]]
}

# The element and every element below it (a loop over a stack).
proc ::modelEdit::subtree {element} {
    set out {}
    set stack [list $element]
    while {[llength $stack]} {
        set e [lindex $stack end]
        set stack [lrange $stack 0 end-1]
        lappend out $e
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role]} { lappend stack {*}[::wm::elements $role] }
        }
    }
    return $out
}

# The concrete types a containment role takes (its accepted type and the
# subtypes), in table order.
proc ::modelEdit::concreteTypes {role} {
    variable typeIndex
    set names {}
    foreach d [::c::getSubtypes [::c::getAcceptedType $role]] {
        if {![::c::getIsAbstract $d]} { lappend names [::c::getNameOfType $d] }
    }
    set names [lsort -unique $names]
    return [lsort -command [list ::modelEdit::byTable $typeIndex] $names]
}
proc ::modelEdit::byTable {index a b} {
    set x [expr {[dict exists $index $a] ? [dict get $index $a] : 1000}]
    set y [expr {[dict exists $index $b] ? [dict get $index $b] : 1000}]
    return [expr {$x - $y}]
}

# ---------------------------------------------------------------------------
# New elements.

# A new element of the type with its required elements (see the head of the
# file); an emptied element of the class is taken when there is one. The
# element is free: nothing of it is in a model yet, so nothing here is a step.
proc ::modelEdit::build {type} {
    variable pool
    set top [::modelEdit::fresh $type]
    # {element types-on-the-way}
    set stack [list [list $top [list $type]]]
    while {[llength $stack]} {
        lassign [lindex $stack end] element path
        set stack [lrange $stack 0 end-1]
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role] || ![::c::minProcessorMultiplicityIsOne $role]} continue
            if {![::c::isEOLObject [::c::getFirst $role]]} continue
            set sub [::modelEdit::simplestType $role $path]
            if {$sub eq ""} continue
            set child [::modelEdit::fresh $sub]
            ::c::insertBefore_internal [::c::getEOL $role] $child
            lappend stack [list $child [linsert $path end $sub]]
        }
    }
    return $top
}

# The concrete type of the role that has the fewest required parts of its
# own (of those in table order, the first), leaving out the types on the
# way ("" when none is left).
proc ::modelEdit::simplestType {role path} {
    set best ""
    foreach type [::modelEdit::concreteTypes $role] {
        if {$type in $path} continue
        set parts [::modelEdit::requiredParts $type]
        if {$best eq "" || $parts < $fewest} {
            set best $type
            set fewest $parts
        }
    }
    return $best
}

# How many roles of the type must hold an element, counted once per type
# on a new element of it, which is then kept for reuse.
proc ::modelEdit::requiredParts {type} {
    variable pool
    variable requiredCounts
    if {[dict exists $requiredCounts $type]} { return [dict get $requiredCounts $type] }
    set element [::modelEdit::fresh $type]
    set count 0
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role] && [::c::minProcessorMultiplicityIsOne $role]} { incr count }
    }
    dict lappend pool $type $element
    dict set requiredCounts $type $count
    return $count
}

proc ::modelEdit::fresh {type} {
    variable pool
    variable reuses
    if {[dict exists $pool $type] && [llength [dict get $pool $type]]} {
        set list [dict get $pool $type]
        dict set pool $type [lrange $list 0 end-1]
        set element [lindex $list end]
        dict incr reuses $element
    } else {
        set element [[::model::creator $type]]
    }
    ::modelEdit::startInRange $element
    return $element
}

# Which life of its handle an element lives: a handle kept by an upper layer
# (a line of the messages pane) names the same element only while this
# answers what it answered when the handle was kept; an element taken
# again from the pool is another one.
proc ::modelEdit::life {element} {
    variable reuses
    if {[dict exists $reuses $element]} { return [dict get $reuses $element] }
    return 0
}

# Gives each number role of a new element whose range leaves out the core's
# 0 the lowest number of its range (a heading starts at level 1), so that an
# element made in the editor holds only what the pane would take.
proc ::modelEdit::startInRange {element} {
    variable numberRanges
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role] || [::c::getTypeName $role] ne "VLInt"} continue
        set key [::modelEdit::roleKey $numberRanges $role]
        if {$key eq ""} continue
        lassign [dict get $numberRanges $key] low high
        set value [::c::getValue $role]
        if {$value < $low || $value > $high} { ::c::setValue_internal $role $low }
    }
}

# Empties a free element that no step holds any more (its values back to a
# new element's, its references unset, the elements below it taken out and
# emptied too) and keeps each for reuse. An element something still refers
# to is left as it is.
proc ::modelEdit::recycle {element} {
    variable pool
    set stack [list $element]
    while {[llength $stack]} {
        set e [lindex $stack end]
        set stack [lrange $stack 0 end-1]
        if {[llength [::c::getRefererList $e]]} continue
        set class [::wm::className $e]
        set defaults [::modelFile::defaults $class]
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role]} {
                foreach child [::wm::elements $role] {
                    ::c::extract $child
                    lappend stack $child
                }
            } elseif {[::c::getTypeName $role] eq "VLPointer"} {
                if {![::wm::isNull [::c::getValue $role]]} { ::c::setValue_internal $role 0x0 }
            } else {
                set name [::c::getRole $role]
                if {[dict exists $defaults $name]
                        && [::c::getValue $role] ne [dict get $defaults $name]} {
                    ::c::setValue_internal $role [dict get $defaults $name]
                }
            }
        }
        dict lappend pool [::modelEdit::typeName $e] $e
    }
}

# ---------------------------------------------------------------------------
# Steps.

proc ::modelEdit::begin {text} {
    variable depth
    variable open
    variable label
    if {[incr depth] == 1} {
        set open {}
        set label $text
    }
}

# Ends the step begun last; the outermost end keeps it (a step that changed
# nothing is none).
proc ::modelEdit::end {} {
    variable depth
    variable open
    variable label
    variable steps
    variable position
    variable savedAt
    if {[incr depth -1] > 0} return
    set depth 0
    if {[llength $open] == 0} return
    ::modelEdit::dropUndone
    lappend steps [list $label $open]
    set open {}
    incr position
    ::modelEdit::showModified
}

# Takes back what the step being made did so far (a failed user action
# leaves nothing half-done) and ends it.
proc ::modelEdit::abandon {} {
    variable depth
    variable open
    set records $open
    set open {}
    set depth 0
    foreach record [lreverse $records] { ::modelEdit::replay $record undo }
}

# Runs the command list as one step named by the label; an error takes
# back what it did and is the answer.
proc ::modelEdit::run {label command} {
    ::modelEdit::begin $label
    if {[catch {uplevel #0 $command} result options]} {
        ::modelEdit::abandon
        return -options $options $result
    }
    ::modelEdit::end
    return $result
}

# The steps undone before a new one are gone: what only they made is kept
# for reuse.
proc ::modelEdit::dropUndone {} {
    variable steps
    variable position
    variable savedAt
    if {$position >= [llength $steps]} return
    set dropped [lrange $steps $position end]
    set steps [lrange $steps 0 [expr {$position - 1}]]
    if {$savedAt > $position} { set savedAt -1 }
    foreach step $dropped {
        foreach record [lindex $step 1] {
            lassign $record kind element
            if {$kind eq "insert" && [::wm::isNull [::c::getParent $element]]} {
                ::modelEdit::recycle $element
            }
        }
    }
}

proc ::modelEdit::note {record} {
    variable open
    variable depth
    variable label
    lappend open $record
    if {$depth == 0} {
        # A change outside a step (a drag, a dialog field) is a step of its
        # own, named for what it changed.
        set label [::modelEdit::recordLabel $record]
        set depth 1
        ::modelEdit::end
    }
}

# What a record does, in the words of the steps' labels: "Set position of
# guestbook.start", "Add WebPage", "Delete guestbook.start".
proc ::modelEdit::recordLabel {record} {
    lassign $record kind handle
    switch -- $kind {
        set {
            if {[catch {::c::getRole $handle} role] || [catch {::c::getParent $handle} owner]} {
                return "Set a value"
            }
            return "Set $role of [::wm::elementName $owner]"
        }
        insert { return "Add [::modelEdit::typeName $handle]" }
        default { return "Delete [::wm::elementName $handle]" }
    }
}

# Makes or takes back one record.
proc ::modelEdit::replay {record direction} {
    lassign $record kind a b c
    switch -- $kind/$direction {
        insert/redo - extract/undo {
            ::c::insertBefore_internal [::modelEdit::positionIn $b $c] $a
        }
        insert/undo - extract/redo { ::c::extract $a }
        set/undo { ::c::setValue_internal $a $b }
        set/redo { ::c::setValue_internal $a $c }
    }
}

# Where an insertion before the element goes ("": the role's end). (No
# expr: it would read a handle as a number.)
proc ::modelEdit::positionIn {role before} {
    if {$before eq ""} { return [::c::getEOL $role] }
    return $before
}

# The three changes. Each is noted in the step being made (or is one).
proc ::modelEdit::insertElement {role before element} {
    ::c::insertBefore_internal [::modelEdit::positionIn $role $before] $element
    ::modelEdit::note [list insert $element $role $before]
    return $element
}

proc ::modelEdit::extractElement {element} {
    set role [::c::getParent $element]
    set next [::c::getSuccessor $element]
    if {[::c::isEOLObject $next]} { set next "" }
    ::c::extract $element
    ::modelEdit::note [list extract $element $role $next]
}

# Sets the value unless it is the stored one (every view's drag, resize and
# dialog field comes here through ::edit::setValue). A model other than
# the open one keeps no steps; an element outside the open model that a
# step holds (one deleted, or one whose insertion was undone) is left as it
# is, since no step could give its change back (a dialog's field applied
# at idle time after its element was deleted). The positions a running
# view writes back itself (boxes placed apart) are placements.
proc ::modelEdit::setValue {handle value} {
    variable depth
    if {[::wm::isNull $handle]} { return "" }
    set old [::c::getValue $handle]
    if {[::edit::sameValue $old $value]} { return "" }
    if {![::modelEdit::inModel $handle]} {
        if {![::modelEdit::held $handle]} { ::c::setValue_internal $handle $value }
        return ""
    }
    if {$depth == 0 && ![::modelEdit::ask busy 0]} {
        # A change outside a step (a dialog field) is a step of its own,
        # named for what it changed, with the changes that follow from it.
        # The steps undone before go first: what only they made is reused.
        ::modelEdit::dropUndone
        ::modelEdit::run [::modelEdit::recordLabel [list set $handle]] \
            [list ::modelEdit::setValue $handle $value]
        return ""
    }
    ::c::setValue_internal $handle $value
    set new [::c::getValue $handle]
    if {$depth > 0} {
        ::modelEdit::note [list set $handle $old $new]
        ::modelEdit::follow $handle
    } else {
        ::modelEdit::placed $handle $old $new
    }
    return ""
}

# The changes that follow, in the step being made, from a value set: a
# value's column, once set, gives its constant the column's type; a
# style-sheet pair's attribute gives the pair's value category the kind of
# value the attribute takes, and the value category gives the pair a value
# of that kind (a new one, unless it has one).
proc ::modelEdit::follow {handle} {
    # A handle that is no role of an element has nothing that follows.
    if {[catch {::c::getParent $handle} owner] || [catch {::c::getRole $handle} roleName]} return
    switch -- [::wm::className $owner].$roleName {
        DataSourceValue.column {
            set constant [::c::getFirst [::wm::role $owner expression]]
            if {[::c::isEOLObject $constant]
                    || [::wm::className $constant] ne "ConstantExpression"} return
            set class [::modelEdit::valueType [::wm::role $owner expression]]
            if {$class ne ""} { ::modelEdit::replaceElement [::wm::role $constant type] $class }
        }
        StyleSheetPair.attribute {
            set kind [::wm::attributeKind [::c::getValue $handle]]
            if {$kind eq ""} return
            ::modelEdit::setValue [::wm::role $owner valueCategory] $kind
            ::modelEdit::valueOfKind $owner
        }
        StyleSheetPair.valueCategory { ::modelEdit::valueOfKind $owner }
    }
}

# The class of value a style-sheet pair's value category names, "" for a
# category that names none of the classes its value role takes.
proc ::modelEdit::kindClass {pair} {
    set class [::wm::attr $pair valueCategory]Value
    if {$class ni [::modelEdit::concreteTypes [::wm::role $pair value]]} { return "" }
    return $class
}

proc ::modelEdit::valueOfKind {pair} {
    set class [::modelEdit::kindClass $pair]
    if {$class ne ""} { ::modelEdit::replaceElement [::wm::role $pair value] $class }
}

# A view's placement at the undo position: the model there is now the
# placed one. The step that led there ends with it, so that undoing that
# step takes it back too, and the next step, if it is undone, begins by
# taking it back, so that redoing it gives the model it gave before; the
# saved state, if it was this one, is no more. (Every model an undo or redo
# comes back to is the one last seen at its position.)
proc ::modelEdit::placed {handle old new} {
    variable steps
    variable position
    variable savedAt
    if {$position > 0} {
        set i [expr {$position - 1}]
        lset steps $i 1 [linsert [lindex $steps $i 1] end [list set $handle $old $new]]
    }
    if {$position < [llength $steps]} {
        lset steps $position 1 [linsert [lindex $steps $position 1] 0 [list set $handle $new $old]]
    }
    if {$savedAt == $position} { set savedAt -1 }
}

# Whether a step holds the element of the handle, which is outside the open
# model: the top of its free tree is one that a step inserts or extracts.
proc ::modelEdit::held {handle} {
    variable steps
    variable open
    if {[catch {::c::getRoot $handle} top]} { return 0 }
    foreach records [concat [lmap step $steps {lindex $step 1}] [list $open]] {
        foreach record $records {
            if {[lindex $record 0] ne "set" && [lindex $record 1] eq $top} { return 1 }
        }
    }
    return 0
}

proc ::modelEdit::showModified {} {
    variable position
    variable savedAt
    ::modelEdit::ask modified {} [expr {$position != $savedAt}]
}

# Another model is open: no step of the last one can be undone. Answers
# the elements that only the steps and the pool held, each the top of a
# tree in no model (the open model's own go with its root), for the caller
# to free.
proc ::modelEdit::forget {} {
    variable steps
    variable open
    variable pool
    set tops [dict create]
    foreach records [concat [lmap step $steps {lindex $step 1}] [list $open]] {
        foreach record $records {
            lassign $record kind element
            # A set record's handle is a role; the element of a role goes
            # with its tree.
            if {$kind eq "set" || [catch {::c::getRoot $element} top]} continue
            if {$top ne $::editor::root} { dict set tops $top 1 }
        }
    }
    dict for {type elements} $pool {
        foreach element $elements { dict set tops $element 1 }
    }
    set pool [dict create]
    variable reuses [dict create]
    variable steps {}
    variable position 0
    variable savedAt 0
    variable open {}
    variable depth 0
    return [dict keys $tops]
}

# The model was saved: this is the saved state.
proc ::modelEdit::saved {} {
    variable position
    variable savedAt $position
}

# The open model is not the one its file holds (restored unsaved changes):
# no state the steps come back to is saved.
proc ::modelEdit::unsaved {} {
    variable savedAt -1
    ::modelEdit::showModified
}

# ::modelEdit::listen command
#   Has the command (a word list) run at the global level after every undo
#   and redo, once the whole step is taken back or made again: the model's
#   change handler runs inside each change of a step, in states the model
#   passes through. A command given again is kept once.
proc ::modelEdit::listen {command} {
    variable listeners
    if {$command ni $listeners} { lappend listeners $command }
}

# ::modelEdit::hook name command
#   Sets the command (a word list) that the hook of the name runs at the
#   global level, its arguments appended; a command set again replaces the
#   one before, "" takes it away. The hooks, and what a hook without a
#   command answers:
#     busy                   whether a processor runs now: a value set then
#                            is a placement its view writes back (0)
#     place role element values  role value pairs to add to the values of
#                            a new element of the role: a free place ({})
#     open root              the new model is the open one
#     deleted element        the element was deleted from the model
#     modified changed       whether the open model differs from the saved one
#     status text            what an undo or a redo did ("Undo: Add Link")
proc ::modelEdit::hook {name command} {
    variable hooks
    variable hookNames
    if {$name ni $hookNames} {
        error "unknown hook \"$name\": use [join [lrange $hookNames 0 end-1] {, }] or [lindex $hookNames end]"
    }
    if {$command eq ""} {
        dict unset hooks $name
    } else {
        dict set hooks $name $command
    }
    return ""
}

# What the hook's command answers, the default when none is set.
proc ::modelEdit::ask {name default args} {
    variable hooks
    if {![dict exists $hooks $name]} { return $default }
    return [uplevel #0 [list {*}[dict get $hooks $name] {*}$args]]
}

proc ::modelEdit::undoOrRedo {direction} {
    variable steps
    variable position
    variable depth
    if {$depth > 0} { error "cannot $direction while a change is made" }
    if {$direction eq "undo"} {
        if {$position == 0} { return "" }
        set step [lindex $steps [expr {$position - 1}]]
        foreach record [lreverse [lindex $step 1]] { ::modelEdit::replay $record undo }
        incr position -1
    } else {
        if {$position >= [llength $steps]} { return "" }
        set step [lindex $steps $position]
        foreach record [lindex $step 1] { ::modelEdit::replay $record redo }
        incr position
    }
    ::modelEdit::showModified
    variable listeners
    foreach command $listeners { uplevel #0 $command }
    ::modelEdit::ask status {} "[string totitle $direction]: [lindex $step 0]"
    return [lindex $step 0]
}

# What Undo and Redo would take back or make again ("" for nothing).
proc ::modelEdit::nextLabels {} {
    variable steps
    variable position
    set undo [expr {$position > 0 ? [lindex $steps [expr {$position - 1}] 0] : ""}]
    set redo [expr {$position < [llength $steps] ? [lindex $steps $position 0] : ""}]
    return [list $undo $redo]
}

# ---------------------------------------------------------------------------
# Checks of the API's arguments.

proc ::modelEdit::needElement {element} {
    if {![::modelEdit::isElement $element]} { error "\"$element\" is no model element" }
    if {![::modelEdit::inModel $element]} {
        error "[::modelEdit::describe $element] is not part of the open model"
    }
}

proc ::modelEdit::needRole {role} {
    if {![::modelEdit::isContainment $role]} {
        error "\"$role\" is no role that holds elements"
    }
    if {![::modelEdit::inModel $role]} {
        error "the role [::modelEdit::describe $role] is not part of the open model"
    }
}

# Why the element may not be deleted ("" when it may).
proc ::modelEdit::whyNotDelete {element} {
    if {$element eq $::editor::root} { return "it is the model's root" }
    if {![::c::canExtract $element]} { return "it is in no role it could leave" }
    set role [::c::getParent $element]
    if {[::c::minMultiplicityIsOne $role] && [llength [::wm::elements $role]] == 1} {
        set owner [::wm::elementName [::c::getParent $role]]
        return "it is the required [::modelEdit::typeName $element] of $owner (role \"[::c::getRole $role]\")"
    }
    return ""
}

# ---------------------------------------------------------------------------
# The script API.

# A new model, every required element in it and a library (for the form
# conditions and navigation elements) that holds the conditions nearly
# every form needs (newConditions), made the open one. Answers the root.
proc ::editor::new {} {
    set root [::modelEdit::build Root]
    set library [::wm::role $root library]
    if {[::c::isEOLObject [::c::getFirst $library]]} {
        ::c::insertBefore_internal [::c::getEOL $library] [::modelEdit::build Library]
    }
    set conditions [::wm::role [::c::getFirst $library] formularconditions]
    foreach {name body} $::modelEdit::newConditions {
        set definition [::modelEdit::build FormularConditionDefinition]
        ::c::setValue_internal [::wm::role $definition name] $name
        ::c::setValue_internal [::wm::role $definition body] $body
        ::c::insertBefore_internal [::c::getEOL $conditions] $definition
    }
    set app [::c::getFirst [::wm::role $root webApp]]
    foreach {role name} $::modelEdit::newNames {
        set element [::c::getFirst [::wm::role $app $role]]
        if {![::c::isEOLObject $element]} { ::c::setValue_internal [::wm::role $element name] $name }
    }
    ::modelEdit::ask open {} $root
    return $root
}

proc ::editor::insertableTypes {role} {
    ::modelEdit::needRole $role
    return [::modelEdit::concreteTypes $role]
}

# A new element of the type in the role, before the element `before` of it
# (default: at the end). `values` are role value pairs the new element gets
# before it goes into the model (a clicked position; without one, a free
# place where its area is drawn). Answers the element.
proc ::editor::insert {role type {before ""} {values {}}} {
    ::modelEdit::needRole $role
    set types [::modelEdit::concreteTypes $role]
    if {$type ni $types} {
        set what [::modelEdit::describe $role]
        if {[llength [info commands ::c::${type}_new]] == 0 || ![regexp {^[A-Za-z][A-Za-z0-9]*$} $type]} {
            error "unknown element type \"$type\""
        }
        error "the role $what takes no $type: it takes [join $types {, }]"
    }
    if {![::wm::isNull $before]} {
        if {![::modelEdit::isElement $before] || [::c::getParent $before] ne $role} {
            error "[::modelEdit::describe $before] is no element of the role [::modelEdit::describe $role]"
        }
    } else {
        set before ""
    }
    # The steps undone before go first: what only they made is reused.
    ::modelEdit::dropUndone
    set element [::modelEdit::build $type]
    # An element the role's area places without overlap comes with a free
    # place there, so that placing it moves none of the others.
    lappend values {*}[::modelEdit::ask place {} $role $element $values]
    foreach {name value} $values { ::c::setValue_internal [::wm::role $element $name] $value }
    ::modelEdit::typeAsColumn $element [::modelEdit::valueType $role]
    ::modelEdit::valueAsAttribute $element
    ::modelEdit::run "Add $type" [list ::modelEdit::insertElement $role $before $element]
    return $element
}

# The column whose value an expression in the role becomes, "" for none: the
# column of a value of an insert or update, or the one a comparison's other
# operand reads.
proc ::modelEdit::valueColumn {role} {
    set owner [::c::getParent $role]
    switch -- [::wm::className $owner] {
        DataSourceValue {
            if {[::c::getRole $role] ne "expression"} { return "" }
            set column [::c::getValue [::wm::role $owner column]]
        }
        BinaryExpression {
            set other [dict get {leftOperand rightOperand rightOperand leftOperand} [::c::getRole $role]]
            set operand [::c::getFirst [::wm::role $owner $other]]
            if {[::c::isEOLObject $operand] || [::wm::className $operand] ne "ColumnValueExpression"} {
                return ""
            }
            set column [::c::getValue [::wm::role $operand column]]
        }
        default { return "" }
    }
    if {[::wm::isNull $column] || [::wm::className $column] ne "DBColumn"} { return "" }
    return $column
}

# The class of the type of the column an expression in the role becomes the
# value of (valueColumn), "" for none.
proc ::modelEdit::valueType {role} {
    set column [::modelEdit::valueColumn $role]
    if {$column eq ""} { return "" }
    set type [::c::getFirst [::wm::role $column type]]
    if {[::c::isEOLObject $type]} { return "" }
    return [::modelEdit::typeName $type]
}

# A free constant takes the type of the column it is the value of, the
# class given (nothing for another element or ""): its type element is one
# of that class. Not a step: the constant is in no model yet.
proc ::modelEdit::typeAsColumn {element class} {
    if {$class eq "" || [::wm::className $element] ne "ConstantExpression"} return
    ::modelEdit::replaceFree [::wm::role $element type] $class
}

# A free style-sheet pair takes a value of the kind its attribute takes
# (or its value category names), as one set in the model would
# (::modelEdit::follow). Not a step: the pair is in no model yet.
proc ::modelEdit::valueAsAttribute {element} {
    if {[::wm::className $element] ne "StyleSheetPair"} return
    set kind [::wm::attributeKind [::wm::attr $element attribute]]
    if {$kind ne ""} { ::c::setValue_internal [::wm::role $element valueCategory] $kind }
    set class [::modelEdit::kindClass $element]
    if {$class ne ""} { ::modelEdit::replaceFree [::wm::role $element value] $class }
}

# Replaces the element of a role of a free element by a new one of the
# class (with its required elements); the same class changes nothing.
proc ::modelEdit::replaceFree {role class} {
    set old [::c::getFirst $role]
    if {![::c::isEOLObject $old]} {
        if {[::modelEdit::typeName $old] eq $class} return
        ::c::extract $old
        ::modelEdit::recycle $old
    }
    ::c::insertBefore_internal [::c::getEOL $role] [::modelEdit::build $class]
}

# Replaces the element of a role that holds one by a new one of the type
# (with its required elements), in the step being made; the same type
# changes nothing.
proc ::modelEdit::replaceElement {role type} {
    set old [::c::getFirst $role]
    if {![::c::isEOLObject $old]} {
        if {[::modelEdit::typeName $old] eq $type} return
        ::modelEdit::extractElement $old
    }
    set element [::modelEdit::build $type]
    ::modelEdit::typeAsColumn $element [::modelEdit::valueType $role]
    ::modelEdit::insertElement $role "" $element
}

# Takes the element out of the model; references to it (or to an element
# below it) from the rest of the model are unset in the same step.
proc ::editor::delete {element} {
    ::modelEdit::needElement $element
    set name [::wm::elementName $element]
    set why [::modelEdit::whyNotDelete $element]
    if {$why ne ""} { error "cannot delete $name: $why" }
    set inside [dict create]
    foreach e [::modelEdit::subtree $element] { dict set inside $e 1 }
    # References held outside the open model (by an element that only a
    # step holds) stay: undo brings that element back only after this
    # deletion is undone, when they refer into the model again.
    set refs {}
    dict for {e -} $inside {
        foreach ref [::c::getRefererList $e] {
            if {![dict exists $inside [::c::getParent $ref]] && [::modelEdit::inModel $ref]} {
                lappend refs $ref
            }
        }
    }
    ::modelEdit::begin "Delete $name"
    try {
        foreach ref $refs { ::modelEdit::setValue $ref 0x0 }
        ::modelEdit::extractElement $element
    } on error {message options} {
        ::modelEdit::abandon
        return -options $options $message
    }
    ::modelEdit::end
    ::modelEdit::ask deleted {} $element
    return ""
}

# Without a third word this is the built-in set: the editor's own
# procedures live in this namespace and call it.
proc ::editor::set {args} {
    if {[llength $args] < 3} { return [uplevel 1 [linsert $args 0 ::set]] }
    if {[llength $args] > 3} { error "wrong # args: should be \"::editor::set element roleName value\"" }
    lassign $args element roleName value
    ::modelEdit::needElement $element
    set role [::wm::role $element $roleName]
    set class [::wm::className $element]
    if {[::wm::isNull $role]} { error "a $class has no role \"$roleName\"" }
    set label "Set $roleName of [::wm::elementName $element]"
    if {[::c::isAggregate $role]} {
        # A role of one element of a kind to choose (a constant's or a
        # column's type, an expression) takes the name of a type it accepts:
        # its element is replaced by a new one.
        if {![::c::maxMultiplicityIsOne $role] || ![::c::getIsAbstract [::c::getAcceptedType $role]]} {
            error "the role \"$roleName\" of a $class holds elements, not a value"
        }
        set types [::modelEdit::concreteTypes $role]
        if {$value ni $types} {
            error "\"$roleName\" takes one of [join $types {, }], not \"$value\""
        }
        ::modelEdit::dropUndone
        ::modelEdit::run $label [list ::modelEdit::replaceElement $role $value]
        return ""
    }
    set value [::modelEdit::checkedValue $role $value]
    ::modelEdit::run $label [list ::modelEdit::setValue $role $value]
    return ""
}

# The value as the role stores it, or an error that says why it can't.
proc ::modelEdit::checkedValue {role value} {
    set roleName [::c::getRole $role]
    switch -- [::c::getTypeName $role] {
        VLPointer {
            if {[::wm::isNull $value]} { return 0x0 }
            ::modelEdit::needElement $value
            set accepted [::modelEdit::referenceTarget $role]
            if {$accepted ni {"" AnyElement}
                    && ![::c::isSubtypeOf [::c::getTypeId $value] [::c::${accepted}_type]]} {
                error "\"$roleName\" refers to a $accepted, not to a [::modelEdit::typeName $value]"
            }
            return $value
        }
        VLInt {
            set text [string trim $value]
            if {![string is entier -strict $text]} {
                error "\"$roleName\" takes a whole number, not \"$value\""
            }
            set key [::modelEdit::roleKey $::modelEdit::numberRanges $role]
            set range $::modelEdit::intRange
            if {$key ne ""} { set range [dict get $::modelEdit::numberRanges $key] }
            lassign $range low high
            if {$text < $low || $text > $high} {
                error "\"$roleName\" takes a whole number from $low to $high, not \"$value\""
            }
            return [expr {$text}]
        }
        VLBoolean {
            if {![string is boolean -strict $value]} {
                error "\"$roleName\" takes true or false, not \"$value\""
            }
            return [expr {$value ? 1 : 0}]
        }
        VLPoint {
            if {[catch {llength $value} n] || $n != 2
                    || ![::modelEdit::isCoordinate [lindex $value 0]]
                    || ![::modelEdit::isCoordinate [lindex $value 1]]} {
                lassign $::modelEdit::intRange low high
                error "\"$roleName\" takes a point, two numbers \"x y\" from $low to $high, not \"$value\""
            }
            return $value
        }
    }
    # A name the generated site takes as a file, a link or a PHP name has
    # the form the code generator checks.
    set refusal [::codeGen::nameRefusal [::c::getParent $role] $roleName $value]
    if {$refusal ne ""} { error $refusal }
    return $value
}

# Whether the text is a coordinate a point keeps: a finite number within
# the range of an int (no Inf, no NaN, no 1e308).
proc ::modelEdit::isCoordinate {text} {
    if {![string is double -strict $text] || [catch {expr {double($text)}} number]} { return 0 }
    lassign $::modelEdit::intRange low high
    return [expr {$number >= $low && $number <= $high}]
}

proc ::editor::undo {} { return [::modelEdit::undoOrRedo undo] }
proc ::editor::redo {} { return [::modelEdit::undoOrRedo redo] }
