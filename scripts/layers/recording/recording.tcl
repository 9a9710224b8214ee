# recording.tcl -- the recording layer for tests: the same procedures as the
# canvas layer, but nothing is drawn. Every call is written to a log with
# its arguments in order (object handles renamed, so that logs compare
# across runs), texts are measured with fixed
# metrics, and a chosen call can be made to fail. The log format is described
# in RECORDING.md beside this file.

# ::scripts::loadLayer (loadOrder.tcl) loads it over the shared half of the
# layers, set back first; a load over an earlier one first gives every name
# that one recorded back what it held (::rec::uninstall, below).

namespace eval ::rec {}
namespace eval ::rec::impl {}

# The procedures the layer records, by their full names: the commands the
# core calls through its proxies and the command lists it evaluates itself
# that the table marks recorded (::rec::proxied, from the table
# tcl/tclProc.def: proxies.tcl, which the build writes beside this file),
# and the canvas layer's procedures that its items call back, which the
# core never calls.
source [file join [file dirname [info script]] proxies.tcl]
set ::rec::procedures {}
foreach name [concat $::rec::proxied {
    ::vlDraw::attrRepositionFkt_adjustIntermediate ::vlDraw::attrRepositionFkt_addIntermediate
    ::vlDraw::onDoubleClick_removeIntermediate ::vlDraw::attrRepositionFkt_createLinePartPoints
    ::vlDraw::setSizeFkt_std ::vlDraw::setPositionFkt_std ::vlDraw::clickFkt_std
}] {
    set name ::[string trimleft $name :]
    if {$name ni $::rec::procedures} { lappend ::rec::procedures $name }
}
unset name

# ---------------------------------------------------------------------------
# Fixed metrics and answers (no canvas, no Tk fonts).

set ::rec::charWidth 7
set ::rec::lineHeight 14
set ::layers::flow::gap $::rec::charWidth

# A text is 7 units per character wide (its longest line) and 14 high per
# line, whatever the font.
proc ::rec::textSize {text} {
    set w 0
    set lines [split $text \n]
    foreach l $lines {
        set lw [expr {$::rec::charWidth * [string length $l]}]
        if {$lw > $w} { set w $lw }
    }
    set n [llength $lines]
    if {$n < 1} { set n 1 }
    return [list $w [expr {$::rec::lineHeight * $n}]]
}

# The layer's answers of the calls each layer answers its own way
# (layers/common/answers.tcl).
proc ::rec::flowSize {text fontKey} { return [::rec::textSize $text] }
proc ::rec::measure {text font} { return [::rec::textSize $text] }
# A button adds its border to its text.
proc ::rec::measureButton {text} {
    lassign [::rec::textSize $text] w h
    return [list [expr {$w + 10}] [expr {$h + 6}]]
}
proc ::rec::measureImage {name} { return {16 16} }
proc ::rec::validImage {name} {
    if {$name eq ""} { return img::missing }
    return $name
}

proc ::rec::createObject {element type points options {options2 {}}} {
    return [incr ::rec::itemId]
}
proc ::rec::createClickableObject {element type points options options2 target command} {
    return [incr ::rec::itemId]
}
# What draws nothing here: the flow's texts, insertion marks, handles, areas
# and the grid; the dialog object (no area's command to answer, no run of
# a dialog to end).
proc ::rec::nothing {args} { return "" }

# Edits are recorded only; set ::rec::applyEdits to 1 to pass them on to
# the shared answer, as the canvas layer does: in the editor an edit of the
# open model is then a step of undo (or a view's placement) there too.
set ::rec::applyEdits 0
proc ::rec::edit {handle value} {
    if {$::rec::applyEdits} { return [::layers::shared::editValue $handle $value] }
    return ""
}

# What the windows ask of a canvas's items: this layer draws none, keeps
# no record of a canvas and writes no picture; the canvas in use is the one
# ::vlDraw::canvas names.
proc ::rec::none {args} { return 0 }
proc ::rec::canvas {} { return $::vlDraw::canvas }
# The dialog window is an empty toplevel of its own: the dialog views
# fill no rows here.
proc ::rec::dialogWindow {} { return .recordedDialog }
proc ::rec::openDialog {} {
    if {![winfo exists .recordedDialog]} {
        toplevel .recordedDialog
        wm title .recordedDialog Properties
    }
    return .recordedDialog
}
proc ::rec::postscript {file} {
    error "the recording layer draws no picture" "" [list WM RECORDING PICTURE]
}

set ::rec::outputDirectory ""
proc ::rec::outputFolder {} { return $::rec::outputDirectory }
# Every image is there (the copy answers "").
proc ::rec::copyFile {source directory} { return "" }

foreach {call command} {
    createObject ::rec::createObject
    createInsertionLine ::rec::nothing
    createInsertionPoint ::rec::nothing
    measure ::rec::measure
    flowDraw ::rec::nothing
    flowSize ::rec::flowSize
    measureButton ::rec::measureButton
    measureImage ::rec::measureImage
    getValidImage ::rec::validImage
    createClickableObject ::rec::createClickableObject
    createDragHandle ::rec::nothing
    createInsertionRegion ::rec::nothing
    createResizer ::rec::nothing
    createAttrReposition ::rec::nothing
    drawGrid ::rec::nothing
    SpecialDialogView ::rec::nothing
    editValue ::rec::edit
    outputDirectory ::rec::outputFolder
    copyFile ::rec::copyFile
    targetArea ::rec::nothing
    runEnded ::rec::nothing
    canvas ::rec::canvas
    clear ::rec::nothing
    redrawBegin ::rec::nothing
    redrawEnd ::rec::nothing
    postscript ::rec::postscript
    releaseImages ::rec::nothing
    itemCount ::rec::none
    tagsElement ::rec::nothing
    itemElement ::rec::nothing
    elementItems ::rec::nothing
    keepsItems ::rec::none
    marksNear ::rec::nothing
    itemsOf ::rec::nothing
    touched ::rec::nothing
    forgetItems ::rec::nothing
    forgetState ::rec::nothing
    forgetSelectionMark ::rec::nothing
    dialogWindow ::rec::dialogWindow
    openDialog ::rec::openDialog
    dialogHeading ::rec::nothing
    flushEdits ::rec::nothing
} {
    ::layers::answer $call $command
}
unset call command

# ---------------------------------------------------------------------------
# The log.

# Empties the log and everything a run leaves in the layer. The "KEY"
# property of every handle stays: it holds the element's definition key,
# which in the editor lives as long as the element, and the properties that
# the code generator stores on that key are read again by later runs.
proc ::rec::reset {} {
    set ::rec::depth 0
    set ::rec::entries {}
    set ::rec::handles [dict create]
    set ::rec::names [dict create]
    set ::rec::counts [dict create]
    set ::rec::failures [dict create]
    set ::rec::answers [dict create]
    set ::rec::itemId 0
    set ::log::messages {}
    set ::vlMessage::messages {}
    set keys [dict create]
    dict for {handle properties} $::vlProperty::store {
        if {[dict exists $properties KEY]} {
            dict set keys $handle KEY [dict get $properties KEY]
        }
    }
    set ::vlProperty::store $keys
}

# How handles are named in the log: "order" numbers them @1, @2 ... in order
# of first appearance; "model" names them after the model (::rec::modelName),
# so that a call added to a run renames no other handle.
set ::rec::naming order

# The name a handle text has in the log: "0x0" stays, every other handle
# gets its name on its first appearance since the last reset.
proc ::rec::handle {text} {
    if {[::wm::isNull $text]} { return 0x0 }
    if {![dict exists $::rec::handles $text]} {
        set name ""
        if {$::rec::naming eq "model"} {
            # What the layer asks to name the handle is not logged: the
            # element's class among it, a question it records when the
            # core asks it.
            incr ::rec::depth
            try {
                set name [::rec::modelName $text]
            } finally {
                incr ::rec::depth -1
            }
        }
        if {$name eq ""} {
            set name @[expr {[dict size $::rec::handles] + 1}]
        } elseif {[dict exists $::rec::names $name]} {
            # A second object of the same name: numbered from 2, in order of
            # appearance.
            dict incr ::rec::names $name
            set name $name#[dict get $::rec::names $name]
        } else {
            dict set ::rec::names $name 1
        }
        dict set ::rec::handles $text $name
    }
    return [dict get $::rec::handles $text]
}

# The model name of a handle: @Type:name for an element with a name
# (@Type when it has none), <element>.role for a role object and
# <element>.role.end for the end of a containment role, where <element> is
# the log name of the owning element; "" when the handle names no live
# object. Blanks and braces in a name become "_", so that a
# name stays one word inside a logged list.
proc ::rec::modelName {handle} {
    set class [::wm::className $handle]
    if {$class eq ""} { return "" }
    if {$class eq "EOLObject"} {
        if {[catch {::c::getParent $handle} role] || [::wm::isNull $role]} { return "" }
        return [::rec::handle $role].end
    }
    if {![catch {::c::isRelationObject $handle} isRole] && $isRole} {
        if {[catch {::c::getParent $handle} element] || [catch {::c::getRole $handle} role]} {
            return ""
        }
        if {[::wm::isNull $element]} { return @$class.$role }
        return [::rec::handle $element].$role
    }
    set name [::wm::attr $handle name]
    if {$name eq ""} { return @$class }
    return @$class:[regsub -all {[\s{}\\"]} $name _]
}

# Replaces every handle inside a word by its log name; the rest of the word
# is kept character for character.
proc ::rec::normalise {word} {
    if {[string first 0x $word] < 0} { return $word }
    set out ""
    set at 0
    foreach range [regexp -all -inline -indices {\m0x[0-9a-fA-F]+\M} $word] {
        lassign $range from to
        append out [string range $word $at [expr {$from - 1}]]
        append out [::rec::handle [string range $word $from $to]]
        set at [expr {$to + 1}]
    }
    append out [string range $word $at end]
    return $out
}

# Only calls from outside the layer are logged: a recorded procedure that
# our own code calls on the way (a name asked for inside a path, the edit a
# callback makes) goes straight to its implementation.
set ::rec::depth 0

proc ::rec::call {name args} {
    set impl ::rec::impl::[string map {:: __} $name]
    if {$::rec::depth > 0} { return [$impl {*}$args] }
    set entry [list [string trimleft $name :]]
    foreach a $args { lappend entry [::rec::normalise $a] }
    lappend ::rec::entries $entry
    dict incr ::rec::counts $name
    if {[dict exists $::rec::failures $name]} {
        lassign [dict get $::rec::failures $name] n message
        if {[dict get $::rec::counts $name] == $n} { error $message }
    }
    if {[dict exists $::rec::answers $name]} { return [dict get $::rec::answers $name] }
    incr ::rec::depth
    try {
        return [$impl {*}$args]
    } finally {
        incr ::rec::depth -1
    }
}

proc ::rec::fullName {name} {
    if {[string range $name 0 1] ne "::"} { set name ::$name }
    if {$name ni $::rec::procedures} { error "not a recorded procedure: $name" }
    return $name
}

# Makes the n-th call (counted since the last reset) of a procedure fail
# with the message.
proc ::rec::failOn {name n {message ""}} {
    set name [::rec::fullName $name]
    if {$message eq ""} { set message "recorded failure of [string trimleft $name :]" }
    dict set ::rec::failures $name [list $n $message]
}

# Makes every call of a procedure answer the value (after being logged).
proc ::rec::answer {name value} {
    dict set ::rec::answers [::rec::fullName $name] $value
}

proc ::rec::log {} { return $::rec::entries }
proc ::rec::text {} { return [join $::rec::entries \n] }

# The entries of the named procedures only (names without leading "::").
proc ::rec::calls {args} {
    set out {}
    foreach e $::rec::entries {
        if {[lindex $e 0] in $args} { lappend out $e }
    }
    return $out
}

proc ::rec::write {file} {
    ::wm::file::write $file [encoding convertto [encoding system] "[::rec::text]\n"]
}

# The body of the procedure that records the calls of a name.
proc ::rec::recorder {name} { return "::rec::call [list $name] {*}\$args" }

# Install: each recorded procedure (or command of the editor: the property
# store, the element names and the tree paths are commands from the start)
# moves to ::rec::impl and its name now records the call first.
foreach name $::rec::procedures {
    if {![llength [info commands $name]]} continue
    set impl ::rec::impl::[string map {:: __} $name]
    if {[llength [info commands $impl]]} { rename $impl "" }
    rename $name $impl
    proc $name args [::rec::recorder $name]
}
unset name impl

# Uninstall: each name that still records the calls (or holds nothing)
# gets back what it held when the layer was loaded; a name defined anew
# since keeps its new definition. The layers call it before they load
# another layer (::scripts::loadLayer), so that the editor's commands answer again.
proc ::rec::uninstall {} {
    foreach name $::rec::procedures {
        set impl ::rec::impl::[string map {:: __} $name]
        if {![llength [info commands $impl]]} continue
        if {![llength [info commands $name]]} {
            rename $impl $name
        } elseif {[info procs $name] eq $name && [info body $name] eq [::rec::recorder $name]} {
            rename $name ""
            rename $impl $name
        } else {
            rename $impl ""
        }
    }
}
::rec::reset
