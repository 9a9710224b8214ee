# canvasPress.tcl -- pressing on the canvases: a press on an insertion
# mark (insertMarks.tcl finds the place it adds at) opens the menu of the
# types the place takes (a left click on a mark whose role takes a single
# type adds it at once, a right click always asks); a click elsewhere selects the element there; editing a
# name; the keys and the Edit menu of modelling.

namespace eval ::canvasPress {
    variable context {}      ;# what the open menu inserts: canvas role before values
    variable press {}        ;# {canvas x y} of the last press that may select
    variable onRelease {}    ;# the menu a press on a mark opens at its release
    variable pressedAt {}    ;# {x y} of that press in its canvas's window
    variable dismissed ""    ;# when a double click took the menu down
    variable menu .insertMenu
}

bind WmCanvasPress <ButtonPress-1> {if {[::canvasPress::press %W %x %y %X %Y 1]} break}
bind WmCanvasPress <ButtonPress-3> {::canvasPress::press %W %x %y %X %Y 3}
bind WmCanvasPress <ButtonRelease-1> {::canvasPress::release %W %x %y}

# Gives a view's canvas the bindings of pressing (after the ones that make
# it the canvas in use, before its own drags).
proc ::canvasPress::adopt {c} {
    set tags [bindtags $c]
    if {"WmCanvasPress" in $tags} return
    set at [lsearch -exact $tags $c]
    bindtags $c [linsert $tags $at WmCanvasPress]
}

# ---------------------------------------------------------------------------
# Pressing.

# A press: on a mark (or, in the insert mode or with the right button, on
# an area's free room), not the left on a handle, it answers 1, so that nothing
# else takes the press, and the menu opens (the left button's at the
# release, so that the release chooses nothing in it); otherwise it notes
# the place for a selection.
proc ::canvasPress::press {c x y rootX rootY button} {
    variable press
    variable onRelease
    variable pressedAt
    variable dismissed
    set press {}
    set onRelease {}
    # The second press of a double click that opened a view opens no menu.
    if {$dismissed ne "" && [clock milliseconds] - $dismissed < 500} {
        set dismissed ""
        return 0
    }
    set dismissed ""
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    # A left press on a handle is the handle's (its drag, its resize), as
    # its double click is: a mark near it opens nothing and adds nothing.
    # The right button, which no handle takes, asks as anywhere else.
    if {$button == 1 && "handle" in [::viewWindows::currentTags $c]} {
        set place {}
    } else {
        set place [::insertMarks::pressedPlace $c $cx $cy $button]
    }
    if {[llength $place]} {
        lassign $place role before values atOnce
        set menu [list $c $role $before $values $rootX $rootY $atOnce]
        if {$button == 1} {
            set onRelease $menu
            set pressedAt [list $x $y]
        } else {
            ::canvasPress::popup {*}$menu
        }
        return 1
    }
    if {$button == 1} { set press [list $c $cx $cy] }
    return 0
}

# A release where the press was selects the element of the item there (in
# the overview, where there is none, the model's root). After a press on a
# mark it opens the mark's menu; one that adds at once adds only at the
# release of a click, where the press was (a press moved away asks).
proc ::canvasPress::release {c x y} {
    variable press
    variable onRelease
    variable pressedAt
    if {[llength $onRelease]} {
        set menu $onRelease
        set onRelease {}
        lassign $pressedAt px py
        if {$c ne [lindex $menu 0] || abs($x - $px) > 3 || abs($y - $py) > 3} {
            lset menu end 0
        }
        ::canvasPress::popup {*}$menu
        return
    }
    if {[llength $press] != 3} return
    lassign $press pc px py
    set press {}
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    if {$pc ne $c || abs($cx - $px) > 3 || abs($cy - $py) > 3} return
    set tags [::viewWindows::currentTags $c]
    if {[llength $tags] == 0 || "insertionRegion" in $tags} {
        set id [lindex [$c find overlapping $cx $cy $cx $cy] end]
        set tags [expr {$id eq "" ? {} : [$c gettags $id]}]
    }
    set element [::insertMarks::elementOf [::layers::calls::tagsElement $tags]]
    # The overview's free room is the model's: the root, whose lists (the
    # application, the library) the pane shows.
    if {$element eq "" && $c eq [::viewWindows::mainCanvas]} { set element $::vlAccess::rootNode }
    ::canvasPress::select $c $element
}

# Selects the element on the canvas (its items take their selected look)
# and shows it in the properties pane; "" selects nothing.
proc ::canvasPress::select {c element} {
    if {$element eq ""} { set element 0x0 }
    if {[winfo exists $c]} {
        ::viewWindows::useCanvas $c
        ::vlDraw::clickFkt_std $element
    }
    # The pane already showing the element keeps its rows as they are (the
    # release that ends a double click on a name leaves the name row being
    # edited alone).
    if {$element ne $::properties::element} { ::properties::show $element }
}

# F2, Edit > Edit name and a double click on a drawn name: the cursor into
# the pane's name row, its whole text selected, so that typing replaces
# it. The focus may come to the main window only after the events that are
# pending (from a view's window), and the rows may be filled again before:
# the selection is made once more when they have been handled. A window
# manager may keep the focus in the view's window: the click that then
# brings it into the row (and puts the cursor where it clicks) selects the
# whole name too, once.
proc ::canvasPress::editName {element} {
    ::properties::focusName $element
    set w [::properties::row name]
    if {$w eq "" || ![winfo exists $w]} return
    if {[focus] ne $w && "WmEditName" ni [bindtags $w]} { bindtags $w [list WmEditName {*}[bindtags $w]] }
    after idle [list ::canvasPress::selectName $w]
}

bind WmEditName <FocusIn> {::canvasPress::nameFocused %W}
proc ::canvasPress::nameFocused {w} {
    bindtags $w [lsearch -all -inline -not -exact [bindtags $w] WmEditName]
    after idle [list ::canvasPress::selectName $w]
}

proc ::canvasPress::selectName {w} {
    if {![winfo exists $w] || [focus -lastfor $w] ne $w} return
    $w selection range 0 end
    $w icursor end
}

# ---------------------------------------------------------------------------
# The menu of new elements.

# The menu of the types the place takes opens at the root point; a left
# click on a mark (atOnce 1) whose place takes a single type adds it at
# once (a menu of that one entry would only ask for the click again).
proc ::canvasPress::popup {c role before values rootX rootY {atOnce 0}} {
    variable menu
    ::canvasPress::fillMenu $c $role $before $values
    if {$atOnce && [$menu index end] eq "0" && [$menu entrycget 0 -state] ne "disabled"} {
        $menu invoke 0
        return
    }
    tk_popup $menu $rootX $rootY
}

# The menu of new elements taken down again, or not opened at the coming
# release, unchosen (a double click on an element near a mark opens the
# element's view instead).
proc ::canvasPress::unpost {} {
    variable menu
    variable onRelease
    variable dismissed
    set onRelease {}
    set dismissed [clock milliseconds]
    ::editor::unpostMenu $menu
}

# Fills the menu for a place (tests read and invoke it without posting).
proc ::canvasPress::fillMenu {c role before values} {
    variable context
    variable menu
    # (Made again when another program destroyed its window.)
    if {[::editor::menuGone $menu]} { destroy $menu }
    if {![winfo exists $menu]} { menu $menu -tearoff 0 }
    $menu delete 0 end
    set context [list $c $role $before $values]
    if {[catch {::editor::insertableTypes $role} types]} {
        $menu add command -label $types -state disabled
        return $menu
    }
    foreach type $types {
        $menu add command -label $type -command [list ::canvasPress::choose $type]
    }
    return $menu
}

# A type chosen from the menu: the new element goes in and is selected.
proc ::canvasPress::choose {type} {
    variable context
    variable menu
    ::editor::unpostMenu $menu
    lassign $context c role before values
    if {[catch {::editor::insert $role $type $before $values} element]} {
        ::editor::showMessages [list [list error $element]]
        ::editor::status $element
        return ""
    }
    ::canvasPress::select $c $element
    ::editor::status "Added [::wm::elementName $element]"
    return $element
}

# ---------------------------------------------------------------------------
# Keys and the Edit menu.

# The element selected on the canvas in use (or shown in the pane).
proc ::canvasPress::selected {} {
    if {![::wm::isNull $::vlDraw::selected] && [::modelEdit::isElement $::vlDraw::selected]} {
        return $::vlDraw::selected
    }
    return $::properties::element
}

# Edit > Delete and the Delete key: a refusal says why in the messages pane.
proc ::canvasPress::deleteSelected {} {
    set element [::canvasPress::selected]
    if {[::wm::isNull $element]} {
        ::editor::status "Select an element to delete first"
        return
    }
    set name [::wm::elementName $element]
    if {[catch {::editor::delete $element} message]} {
        ::editor::showMessages [list [list error $message]]
        ::editor::status $message
        return
    }
    ::properties::show 0x0
    ::editor::status "Deleted $name"
}

proc ::canvasPress::undoMenu {direction} {
    if {[catch {::editor::$direction} label]} {
        ::editor::showMessages [list [list error $label]]
        return
    }
    if {$label eq ""} { ::editor::status "Nothing to $direction" }
}

# The keys of modelling on a toplevel; in an entry Delete and Insert are
# the entry's own (an entry has no undo of its own: Ctrl+Z undoes the
# model's last step there too).
proc ::canvasPress::bindKeys {w} {
    foreach {event command} {
        <Control-z> {::canvasPress::undoMenu undo}
        <Control-y> {::canvasPress::undoMenu redo}
        <Control-Z> {::canvasPress::undoMenu redo}
        <Delete> ::canvasPress::deleteSelected
        <F2> {::canvasPress::editName [::canvasPress::selected]}
        <Insert> {::insertMarks::setMode [expr {!$::insertMarks::mode}]}
    } {
        bind $w $event [list ::canvasPress::key %W $event $command]
    }
}

proc ::canvasPress::key {w event command} {
    if {$event in {<Delete> <Insert>} && [winfo class $w] in {Entry TEntry Text}} return
    uplevel #0 $command
}

# The Edit menu of the main window.
proc ::canvasPress::editMenu {bar} {
    set m $bar.edit
    if {[winfo exists $m]} return
    menu $m -tearoff 0 -postcommand ::canvasPress::editMenuLabels
    $bar add cascade -label Edit -menu $m -underline 0
    $m add command -label Undo -underline 0 -accelerator Ctrl+Z -command {::canvasPress::undoMenu undo}
    $m add command -label Redo -underline 0 -accelerator Ctrl+Y -command {::canvasPress::undoMenu redo}
    $m add separator
    $m add command -label Delete -underline 0 -accelerator Del -command ::canvasPress::deleteSelected
    $m add command -label "Edit name" -underline 5 -accelerator F2 \
        -command {::canvasPress::editName [::canvasPress::selected]}
    $m add checkbutton -label "Insert mode" -underline 0 -accelerator Ins \
        -variable ::insertMarks::mode -command {::insertMarks::setMode $::insertMarks::mode}
}

# Undo and Redo say what they would take back or make again.
proc ::canvasPress::editMenuLabels {} {
    lassign [::modelEdit::nextLabels] undo redo
    .menu.edit entryconfigure 0 -label [expr {$undo eq "" ? "Undo" : "Undo $undo"}] \
        -state [expr {$undo eq "" ? "disabled" : "normal"}]
    .menu.edit entryconfigure 1 -label [expr {$redo eq "" ? "Redo" : "Redo $redo"}] \
        -state [expr {$redo eq "" ? "disabled" : "normal"}]
}
