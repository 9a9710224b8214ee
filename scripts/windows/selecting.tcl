# selecting.tcl -- pressing on the canvases: the menu of the types a mark
# takes, a click that selects an element, editing a name, and the keys
# and the Edit menu of modelling (insertMarks.tcl finds and shows the
# marks).

# ---------------------------------------------------------------------------
# Pressing.

# A press: on a mark (or, in the insert mode or with the right button, on
# an area's free room) it answers 1, so that nothing else takes the press,
# and the menu opens (the left button's at the release, so that the release
# chooses nothing in it); otherwise it notes the place for a selection.
proc ::insertMarks::press {c x y rootX rootY button} {
    variable press
    variable mode
    variable onRelease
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
    set id [::insertMarks::markAt $c $cx $cy]
    if {$id eq "" && ($mode || $button == 3)} {
        set region [::insertMarks::regionAt $c $cx $cy]
        if {$region ne "" && ([::insertMarks::onFreeRoom $c ""]
                              || ($button == 3 && [::insertMarks::standsIn $c $region]))} {
            set id $region
        }
    }
    # A right click anywhere else: the place that fits there, else the area
    # around.
    if {$id eq "" && $button == 3} { set id [::insertMarks::emptyMarkAt $c $cx $cy] }
    if {$id eq "" && $button == 3} { set id [::insertMarks::fittingMarkAt $c $cx $cy] }
    if {$id eq "" && $button == 3} { set id [::insertMarks::regionAt $c $cx $cy] }
    if {$id ne ""} {
        set place [::insertMarks::placeOf $c $id $cx $cy]
        if {[llength $place]} {
            if {$button == 1} {
                set onRelease [list $c {*}$place $rootX $rootY]
            } else {
                ::insertMarks::popup $c {*}$place $rootX $rootY
            }
            return 1
        }
    }
    if {$button == 1} { set press [list $c $cx $cy] }
    return 0
}

# Whether what lies under the pointer leaves the free room of an area
# open: nothing, the area itself (region: its item; "" for any area), or
# the box of an element that owns an area (a zone's own box around its
# free room).
proc ::insertMarks::onFreeRoom {c region} {
    set tags [::viewWindows::currentTags $c]
    if {[llength $tags] == 0} { return 1 }
    set element [::canvasLayer::tagsElement $tags]
    if {"insertionRegion" in $tags} {
        return [expr {$region eq "" || $element eq [::canvasLayer::itemElement $c $region]}]
    }
    return [::insertMarks::ownsArea $c $element]
}

# Whether the element under the pointer is one of those the area holds
# (a page in a zone, a table in the database diagram): a right click on it
# adds beside it in the area.
proc ::insertMarks::standsIn {c region} {
    set element [::insertMarks::pointedElement $c]
    return [expr {$element ne "" && ![catch {::c::getParent $element} role]
                  && $role eq [::canvasLayer::itemElement $c $region]}]
}

# Whether the item is the box of an element that owns an area.
proc ::insertMarks::isAreaOwner {c id} {
    return [::insertMarks::ownsArea $c [::canvasLayer::itemElement $c $id]]
}

# Whether one of the element's roles has an area on the canvas: where the
# layer recorded the canvas's items, its roles' items are looked up by
# their owners; else every area is looked at.
proc ::insertMarks::ownsArea {c element} {
    if {$element eq ""} { return 0 }
    if {[::canvasLayer::kept knows $c]} {
        if {[catch {::c::getSubElements $element} roles]} { return 0 }
        set areas {}
        foreach id [::canvasLayer::kept itemsOf $c $roles] {
            if {"insertionRegion" in [$c gettags $id]} { lappend areas $id }
        }
    } else {
        set areas [$c find withtag insertionRegion]
    }
    foreach region $areas {
        set role [::canvasLayer::itemElement $c $region]
        if {![catch {::c::getParent $role} owner] && $owner eq $element} { return 1 }
    }
    return 0
}

# A release where the press was selects the element of the item there (in
# the overview, where there is none, the model's root).
proc ::insertMarks::release {c x y} {
    variable press
    variable onRelease
    if {[llength $onRelease]} {
        set menu $onRelease
        set onRelease {}
        ::insertMarks::popup {*}$menu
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
    set element [::insertMarks::elementOf [::canvasLayer::tagsElement $tags]]
    # The overview's free room is the model's: the root, whose lists (the
    # application, the library) the pane shows.
    if {$element eq "" && $c eq [::viewWindows::mainCanvas]} { set element $::vlAccess::rootNode }
    ::insertMarks::select $c $element
}

# The model element a handle belongs to: itself, or the element that owns
# the role it is ("" for none).
proc ::insertMarks::elementOf {handle} {
    set current $handle
    for {set depth 0} {$depth < 100} {incr depth} {
        if {[::wm::isNull $current]} { return "" }
        if {[::modelEdit::isElement $current]} { return $current }
        if {[catch {::c::getParent $current} current]} { return "" }
    }
    return ""
}

# Selects the element on the canvas (its items take their selected look)
# and shows it in the properties pane; "" selects nothing.
proc ::insertMarks::select {c element} {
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
proc ::insertMarks::editName {element} {
    ::properties::focusName $element
    set w [::properties::row name]
    if {$w eq "" || ![winfo exists $w]} return
    if {[focus] ne $w && "WmEditName" ni [bindtags $w]} { bindtags $w [list WmEditName {*}[bindtags $w]] }
    after idle [list ::insertMarks::selectName $w]
}

bind WmEditName <FocusIn> {::insertMarks::nameFocused %W}
proc ::insertMarks::nameFocused {w} {
    bindtags $w [lsearch -all -inline -not -exact [bindtags $w] WmEditName]
    after idle [list ::insertMarks::selectName $w]
}

proc ::insertMarks::selectName {w} {
    if {![winfo exists $w] || [focus -lastfor $w] ne $w} return
    $w selection range 0 end
    $w icursor end
}

# ---------------------------------------------------------------------------
# The menu of new elements.

proc ::insertMarks::popup {c role before values rootX rootY} {
    variable context
    variable menu
    ::insertMarks::fillMenu $c $role $before $values
    tk_popup $menu $rootX $rootY
}

# The menu of new elements taken down again, or not opened at the coming
# release, unchosen (a double click on an element near a mark opens the
# element's view instead).
proc ::insertMarks::unpost {} {
    variable menu
    variable onRelease
    variable dismissed
    set onRelease {}
    set dismissed [clock milliseconds]
    if {[winfo exists $menu] && [winfo ismapped $menu]} { catch {::tk::MenuUnpost $menu} }
}

# Fills the menu for a place (tests read and invoke it without posting).
proc ::insertMarks::fillMenu {c role before values} {
    variable context
    variable menu
    if {![winfo exists $menu]} { menu $menu -tearoff 0 }
    $menu delete 0 end
    set context [list $c $role $before $values]
    if {[catch {::editor::insertableTypes $role} types]} {
        $menu add command -label $types -state disabled
        return $menu
    }
    foreach type $types {
        $menu add command -label $type -command [list ::insertMarks::choose $type]
    }
    return $menu
}

# A type chosen from the menu: the new element goes in and is selected.
proc ::insertMarks::choose {type} {
    variable context
    variable menu
    catch {$menu unpost}
    catch {grab release $menu}
    lassign $context c role before values
    if {[catch {::editor::insert $role $type $before $values} element]} {
        ::editor::showMessages [list [list error $element]]
        ::editor::status $element
        return ""
    }
    ::insertMarks::select $c $element
    ::editor::status "Added [::wm::elementName $element]"
    return $element
}

# ---------------------------------------------------------------------------
# Keys and the Edit menu.

# The element selected on the canvas in use (or shown in the pane).
proc ::insertMarks::selected {} {
    if {![::wm::isNull $::vlDraw::selected] && [::modelEdit::isElement $::vlDraw::selected]} {
        return $::vlDraw::selected
    }
    return $::properties::element
}

# Edit > Delete and the Delete key: a refusal says why in the messages pane.
proc ::insertMarks::deleteSelected {} {
    set element [::insertMarks::selected]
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

proc ::insertMarks::undoMenu {direction} {
    if {[catch {::editor::$direction} label]} {
        ::editor::showMessages [list [list error $label]]
        return
    }
    if {$label eq ""} { ::editor::status "Nothing to $direction" }
}

# The keys of modelling on a toplevel; in an entry Delete and Insert are
# the entry's own (an entry has no undo of its own: Ctrl+Z undoes the
# model's last step there too).
proc ::insertMarks::bindKeys {w} {
    foreach {event command} {
        <Control-z> {::insertMarks::undoMenu undo}
        <Control-y> {::insertMarks::undoMenu redo}
        <Control-Z> {::insertMarks::undoMenu redo}
        <Delete> ::insertMarks::deleteSelected
        <F2> {::insertMarks::editName [::insertMarks::selected]}
        <Insert> {::insertMarks::setMode [expr {!$::insertMarks::mode}]}
    } {
        bind $w $event [list ::insertMarks::key %W $event $command]
    }
}

proc ::insertMarks::key {w event command} {
    if {$event in {<Delete> <Insert>} && [winfo class $w] in {Entry TEntry Text}} return
    uplevel #0 $command
}

# The Edit menu of the main window.
proc ::insertMarks::editMenu {bar} {
    set m $bar.edit
    if {[winfo exists $m]} return
    menu $m -tearoff 0 -postcommand ::insertMarks::editMenuLabels
    $bar add cascade -label Edit -menu $m -underline 0
    $m add command -label Undo -underline 0 -accelerator Ctrl+Z -command {::insertMarks::undoMenu undo}
    $m add command -label Redo -underline 0 -accelerator Ctrl+Y -command {::insertMarks::undoMenu redo}
    $m add separator
    $m add command -label Delete -underline 0 -accelerator Del -command ::insertMarks::deleteSelected
    $m add command -label "Edit name" -underline 5 -accelerator F2 \
        -command {::insertMarks::editName [::insertMarks::selected]}
    $m add checkbutton -label "Insert mode" -underline 0 -accelerator Ins \
        -variable ::insertMarks::mode -command {::insertMarks::setMode $::insertMarks::mode}
}

# Undo and Redo say what they would take back or make again.
proc ::insertMarks::editMenuLabels {} {
    lassign [::modelEdit::nextLabels] undo redo
    .menu.edit entryconfigure 0 -label [expr {$undo eq "" ? "Undo" : "Undo $undo"}] \
        -state [expr {$undo eq "" ? "disabled" : "normal"}]
    .menu.edit entryconfigure 1 -label [expr {$redo eq "" ? "Redo" : "Redo $redo"}] \
        -state [expr {$redo eq "" ? "disabled" : "normal"}]
}
