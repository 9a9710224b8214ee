# steps.tcl -- the steps of the edit path, which Edit > Undo and Edit > Redo
# take back and make again: a step begun and ended, the four changes noted
# in it (an insertion, an extraction, a move, a value set), the changes that follow
# a value, undo and redo, the saved state, and what the layers above hear
# of it (::modelEdit::listen) and are asked through (::modelEdit::hook).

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

# Whether a step is being made: a change of the model now is part of one
# (a view writing back a placement makes none).
proc ::modelEdit::making {} {
    variable depth
    return [expr {$depth > 0}]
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
        move { return "Move [::wm::elementName $handle]" }
        default { return "Delete [::wm::elementName $handle]" }
    }
}

# Makes or takes back one record.
proc ::modelEdit::replay {record direction} {
    lassign $record kind a b c d
    switch -- $kind/$direction {
        move/redo {
            ::c::extract $a
            ::c::insertBefore_internal [::modelEdit::positionIn $b $c] $a
        }
        move/undo {
            ::c::extract $a
            ::c::insertBefore_internal [::modelEdit::positionIn $b $d] $a
        }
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

# The four changes. Each is noted in the step being made (or is one).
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

# Moves the element within its role, before the element `before` of it (""
# the role's end); a move to where it stands is none.
proc ::modelEdit::moveElement {element before} {
    set role [::c::getParent $element]
    set from [::c::getSuccessor $element]
    if {[::c::isEOLObject $from]} { set from "" }
    if {$before eq $from || $before eq $element} return
    ::c::extract $element
    ::c::insertBefore_internal [::modelEdit::positionIn $role $before] $element
    ::modelEdit::note [list move $element $role $before $from]
}

# Sets the value unless it is the stored text, character for character
# (every view's drag and resize comes here through ::edit::setValue, which
# has left out what is the stored value by number already; a row typed in
# the pane or a dialog and ::editor::set come as text). A model other than
# the open one keeps no steps; an element outside the open model that a
# step holds (one deleted, or one whose insertion was undone) is left as it
# is, since no step could give its change back (a dialog's field applied
# at idle time after its element was deleted). The positions a running
# view writes back itself (boxes placed apart) are placements.
proc ::modelEdit::setValue {handle value} {
    variable depth
    if {[::wm::isNull $handle]} { return "" }
    set old [::c::getValue $handle]
    if {$old eq $value} { return "" }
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
    } elseif {$::modelEdit::gathering} {
        lappend ::modelEdit::gathered [list set $handle $old $new]
    } else {
        ::modelEdit::placed $handle $old $new
    }
    return ""
}

# The placements of a model's first drawing: gathered aside while it runs
# (::modelEdit::gather 1), then answered (::modelEdit::gather 0) for
# ::modelEdit::placementStep, once the model is the open one.
set ::modelEdit::gathering 0
set ::modelEdit::gathered {}
proc ::modelEdit::gather {on} {
    set records $::modelEdit::gathered
    set ::modelEdit::gathered {}
    set ::modelEdit::gathering $on
    return $records
}

# The placements gathered as an undo step of their own, "Place overlapping
# boxes apart": the model differs from its file.
proc ::modelEdit::placementStep {records} {
    if {[llength $records] == 0} return
    ::modelEdit::begin "Place overlapping boxes apart"
    foreach record $records { ::modelEdit::note $record }
    ::modelEdit::end
}

# The changes that follow, in the step being made, from a value set: a
# value's column, once set, gives its constant the column's type, and so
# does a comparison's column to the constant on its other side; a
# style-sheet pair's attribute gives the pair's value category the kind of
# value the attribute takes, and the value category gives the pair a value
# of that kind (a new one, unless it has one).
proc ::modelEdit::follow {handle} {
    # A handle that is no role of an element has nothing that follows.
    if {[catch {::c::getParent $handle} owner] || [catch {::c::getRole $handle} roleName]} return
    switch -- [::wm::className $owner].$roleName {
        DataSourceValue.column { ::modelEdit::constantAsColumn [::wm::role $owner expression] }
        ColumnValueExpression.column {
            if {[catch {::c::getParent $owner} role] || [catch {::c::getRole $role} side]
                    || [catch {::c::getParent $role} comparison]} return
            if {[::wm::className $comparison] ne "BinaryExpression" || $side ni {leftOperand rightOperand}} return
            ::modelEdit::constantAsColumn [::wm::role $comparison [expr {$side eq "leftOperand" ? "rightOperand" : "leftOperand"}]]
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

# The constant the role holds (if it holds one) takes the type of the
# column it becomes the value of, in the step being made.
proc ::modelEdit::constantAsColumn {role} {
    set constant [::c::getFirst $role]
    if {[::c::isEOLObject $constant] || [::wm::className $constant] ne "ConstantExpression"} return
    set class [::modelEdit::valueType $role]
    if {$class ne ""} { ::modelEdit::replaceElement [::wm::role $constant type] $class }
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
            if {$top ne $::vlAccess::rootNode} { dict set tops $top 1 }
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
#   one before, "" takes it away. The one way a lower floor asks and
#   tells the windows: the edit path's hooks and the layers' alike. The
#   hooks, and what a hook without a command answers:
#     busy                   whether a processor runs now: a value set then
#                            is a placement its view writes back, a
#                            dialog's run ends later (0)
#     place role element values  role value pairs to add to the values of
#                            a new element of the role: a free place ({})
#     open root              the new model is the open one
#     deleted element        the element was deleted from the model
#     modified changed       whether the open model differs from the saved one
#     status text            what an undo or a redo did ("Undo: Add Link")
#     currentTags canvas     the layers ask: the tags of the item under the
#                            pointer, as the view windows keep them ({})
#     warning text element   the layers tell: a warning the user reads (an
#                            image drawn as its text)
#     file                   the generator asks: the open model's file, which
#                            its images are found beside ("")
#     scripted               whether the editor runs a script it was started
#                            with (--trusted-script, or a model generated
#                            into a folder): no dialog asks the output
#                            folder, no autosave is made (0)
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

# Whether a command is set for the hook.
proc ::modelEdit::hooked {name} { return [dict exists $::modelEdit::hooks $name] }

# Runs the hook's command, when one is set, for what it does.
proc ::modelEdit::tell {name args} {
    ::modelEdit::ask $name {} {*}$args
    return ""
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
