# viewWindows.tcl -- the windows of the views and dialogs: which processor
# shows which element class (one table), opening an element's view in a
# window of its own (a toplevel with a scrolled canvas that the canvas layer
# draws on, as it draws the overview in the main window) or its dialog (the
# canvas layer's dialog window), a double click on an element that opens
# its view, one redraw at idle after changes of the model, and closing a
# window when its element leaves the model. The drawing of a window, its
# watch and its size: viewDrawing.tcl.
#
# The canvas layer draws on one canvas at a time, ::vlDraw::canvas, and
# keeps what belongs to a canvas's items (selection options by item id,
# the drag areas) with that canvas, until the canvas goes; the windows ask
# it of the layer through ::layers::calls. The canvas in use is set before
# a canvas is drawn, or pointed at (pointer entering, button press); each
# canvas has its own selected element, which comes back with it
# (useCanvas).

namespace eval ::viewWindows {
    # Which processor shows which element class, and how, four words per
    # processor that opens in a window, from the processor table
    # (processors.tcl, which the build writes from model/processors.def):
    #   class      the element class (its exact name)
    #   processor  the processor's start command is ::c::startProcessor_<processor>
    #   kind       view (drawn on a canvas in a window of its own) or dialog
    #              (fields in the canvas layer's dialog window)
    #   name       what the user reads in titles and messages
    variable table {}
    source [file join [file dirname [info script]] processors.tcl]
    # class -> {processor kind name}, made from the table.
    variable byClass [dict create]
    foreach {class processor kind name} $table {
        dict set byClass $class [list $processor $kind $name]
    }
    unset class processor kind name

    # The open windows: path -> dict with element, class, processor, kind,
    # name, redraws (runs finished since it opened), error (of the last
    # run, "" after a good one), the canvas (views only).
    variable windows [dict create]
    # element -> path of its open window.
    variable byElement [dict create]
    variable counter 0
    # The windows of the views closed, withdrawn, that the next views
    # opened take, the last closed first (viewWindow).
    variable spares {}
    # Windows to redraw at the next idle time, and the scheduled redraw.
    variable dirty [dict create]
    variable pending ""
    # The window whose processor runs now ("" when none).
    variable drawing ""
    # The drawing of a view under its watch: when it began (milliseconds of
    # the clock), and what stopped it ("" or its message and error code).
    variable drawStarted 0
    variable drawStop ""

    # The selected element of each canvas not in use (canvas -> element).
    variable selectedOn [dict create]
    # The tags of the item under the pointer, by canvas (none: not read
    # since the pointer came onto another item; see currentTags), and the
    # canvases whose items say when the pointer comes onto them.
    variable underPointer [dict create]
    variable watched [dict create]
}

# ---------------------------------------------------------------------------
# The table.

# The table's row for an element's class: {processor kind name}, or {} when
# no view shows the class.
proc ::viewWindows::rowOf {element} {
    variable byClass
    set class [::wm::className $element]
    if {![dict exists $byClass $class]} { return {} }
    return [dict get $byClass $class]
}

# ---------------------------------------------------------------------------
# The canvas in use.

# Makes the canvas the one the canvas layer draws on and answers the one
# it drew on before ("" or a canvas that is gone changes nothing). The
# selected element of the canvas left is put aside with it, and the
# canvas's own comes back (0x0 for a new one). For a drawing (drawing 1)
# the state the layer keeps for the canvas starts anew, as a drawing
# starts it (::layers::calls::redrawBegin, clear).
proc ::viewWindows::useCanvas {c {drawing 0}} {
    variable selectedOn
    if {![info exists ::vlDraw::canvas]} { set ::vlDraw::canvas "" }
    if {![info exists ::vlDraw::selected]} { set ::vlDraw::selected 0x0 }
    set previous $::vlDraw::canvas
    if {$c eq $previous || $c eq "" || ![winfo exists $c]} { return $previous }
    if {$previous ne "" && [winfo exists $previous]} {
        dict set selectedOn $previous $::vlDraw::selected
    }
    set ::vlDraw::selected 0x0
    if {[dict exists $selectedOn $c]} {
        set ::vlDraw::selected [dict get $selectedOn $c]
        dict unset selectedOn $c
    }
    if {$drawing} { ::layers::calls::forgetState $c }
    set ::vlDraw::canvas $c
    return $previous
}

# Gives a canvas the bindings of the views' canvases: pointing at it makes
# it the canvas in use, a double click opens the view of the element
# under the pointer. The window shows the element (the overview: the
# model's root).
proc ::viewWindows::adoptCanvas {c} {
    variable watched
    set tags [bindtags $c]
    if {"WmViewCanvas" ni $tags} { bindtags $c [linsert $tags 0 WmViewCanvas] }
    if {![string match *::viewWindows::* [$c bind all <Enter>]]} {
        $c bind all <Enter> {+::viewWindows::pointerMoved %W}
        $c bind all <Leave> {+::viewWindows::pointerLeft %W}
    }
    dict set watched $c 1
}

# The item under the pointer. Tk tags the item it picked there "current";
# finding it by that tag goes over the canvas's items from the lowest up
# (over all of them when there is none), so its tags are read once after
# the pointer came onto an item (every item's <Enter> says so) and kept
# until it leaves it (every item's <Leave>, which leaves no item under the
# pointer until the next <Enter>) or the canvas is drawn again (drawn: the
# item may be gone). currentTags answers them, {} for none (on a canvas
# not adopted, read each time).
proc ::viewWindows::currentTags {c} {
    variable underPointer
    variable watched
    if {[dict exists $underPointer $c]} { return [dict get $underPointer $c] }
    set tags [$c gettags current]
    if {[dict exists $watched $c]} { dict set underPointer $c $tags }
    return $tags
}

proc ::viewWindows::pointerMoved {c} {
    variable underPointer
    dict unset underPointer $c
}

proc ::viewWindows::pointerLeft {c} {
    variable underPointer
    dict set underPointer $c {}
}

bind WmViewCanvas <Enter> {::viewWindows::useCanvas %W}
# A press also gives the canvas the keyboard focus: the keys then go to
# the window pressed in (each window takes the editor's keys).
bind WmViewCanvas <ButtonPress-1> {::viewWindows::useCanvas %W; focus %W}
bind WmViewCanvas <ButtonPress-3> {::viewWindows::useCanvas %W; focus %W}
bind WmViewCanvas <Double-Button-1> {::viewWindows::doubleClick %W %x %y}
bind WmViewCanvas <Destroy> {::viewWindows::forgetCanvas %W}
# The wheel scrolls the canvas, three units of its scroll bars a step (a
# wheel reporting <MouseWheel> counts 120 a step); with Shift across.
bind WmViewCanvas <Button-4> {::viewWindows::wheel %W yview 1}
bind WmViewCanvas <Button-5> {::viewWindows::wheel %W yview -1}
bind WmViewCanvas <Shift-Button-4> {::viewWindows::wheel %W xview 1}
bind WmViewCanvas <Shift-Button-5> {::viewWindows::wheel %W xview -1}
bind WmViewCanvas <MouseWheel> {::viewWindows::wheel %W yview %D 120}
bind WmViewCanvas <Shift-MouseWheel> {::viewWindows::wheel %W xview %D 120}

# Scrolls the canvas along the view (yview or xview) by the wheel's delta,
# `step` of it a step: a positive delta up or left.
proc ::viewWindows::wheel {c view delta {step 1}} {
    if {![string is integer -strict $delta] || $delta == 0} return
    set steps [expr {max(1, abs($delta) / $step)}]
    $c $view scroll [expr {($delta > 0 ? -3 : 3) * $steps}] units
}

# A canvas that goes: when the layer drew on it, it draws on the
# overview's canvas again; what is known of the canvas goes (the layer's
# state of it goes with its command).
proc ::viewWindows::forgetCanvas {c} {
    variable selectedOn
    variable underPointer
    variable watched
    dict unset underPointer $c
    dict unset watched $c
    dict unset selectedOn $c
    ::layers::calls::forgetSelectionMark $c
    if {$::vlDraw::canvas eq $c} {
        set ::vlDraw::canvas ""
        ::viewWindows::useCanvas [::viewWindows::mainCanvas]
    }
}

# The overview's canvas in the main window ("" before the window is made).
proc ::viewWindows::mainCanvas {} {
    if {[winfo exists .view.canvas]} { return .view.canvas }
    return ""
}

# ---------------------------------------------------------------------------
# Opening.

# Opens the element's view in a window of its own, or its dialog, and
# answers the window's path; a view already open is raised. The element
# must belong to the open model. Fails with a message for the user when no
# view shows the element's class, or when the first drawing fails (the
# window is then closed again).
proc ::viewWindows::open {element} {
    variable byElement
    variable windows
    if {[catch {::c::isLanguageObject $element} isElement] || !$isElement} {
        error "\"$element\" is no model element"
    }
    set row [::viewWindows::rowOf $element]
    set name [::wm::names::shown [::wm::elementName $element]]
    if {[llength $row] == 0} {
        error "there is no view of a [::wm::className $element] element ($name)"
    }
    if {![::modelEdit::inModel $element]} {
        error "$name is not part of the open model"
    }
    if {[dict exists $byElement $element]} {
        set w [dict get $byElement $element]
        if {[winfo exists $w]} {
            wm deiconify $w
            if {$w eq [::layers::calls::dialogWindow]} {
                # The dialog belongs to the window it is opened from now.
                ::layers::ownDialog $w
            } else {
                raise $w
            }
            return $w
        }
        ::viewWindows::forget $w
    }
    if {[::viewWindows::busy]} {
        error "a view is being drawn: open $name at idle time"
    }
    lassign $row processor kind title
    if {$kind eq "dialog"} {
        set w [::viewWindows::dialogWindow]
    } else {
        set w [::viewWindows::viewWindow]
    }
    dict set windows $w [dict create element $element class [::wm::className $element] \
        processor $processor kind $kind name $title redraws 0 error "" errorOptions {}]
    dict set byElement $element $w
    if {$kind ne "dialog"} { dict set windows $w canvas $w.canvas }
    set failed [catch {::viewWindows::draw $w} message options]
    if {![dict exists $windows $w]} {
        error "cannot open $name: its window was closed while it was drawn"
    }
    if {!$failed && [dict get $windows $w error] ne ""} {
        set failed 1
        set message [dict get $windows $w error]
        set options [dict get $windows $w errorOptions]
    }
    if {$failed} {
        ::viewWindows::close $w
        set message [::userMessages::text $message $options]
        error "cannot open $name in the $title: $message"
    }
    if {$kind eq "dialog"} {
        # A dialog that handed over no field has no window yet.
        if {![winfo exists $w]} { ::layers::calls::openDialog }
        ::editor::bindKeys $w
        bind $w <Destroy> [list ::viewWindows::windowDestroyed %W $w]
        ::viewWindows::closeKeys $w {<Control-w> <Escape>}
        ::layers::calls::dialogHeading "[string totitle $title 0 0] - $name"
        ::layers::ownDialog $w
    }
    ::textFit::title $w "[string totitle $title 0 0] - $name"
    if {$kind ne "dialog"} {
        ::viewWindows::fit $w
        # (A window put aside shows again; a new one shows at idle time.)
        if {[wm state $w] eq "withdrawn"} { wm deiconify $w }
    }
    return $w
}

# Whether a processor runs now: the overview's, a window's or the code
# generator.
proc ::viewWindows::busy {} {
    variable drawing
    return [expr {$drawing ne "" || $::editor::running || $::editor::generating}]
}

# Called when a run is over: the redraws asked for during it are scheduled
# now, once (the overview's, the windows', the end of the dialog's run).
# The main window gone meanwhile, the autosave it held back is written
# (::editor::mainGone), and nothing else is left to schedule.
proc ::viewWindows::runEnded {} {
    if {[::viewWindows::busy]} return
    if {$::editor::autosaveOwed} {
        set ::editor::autosaveOwed 0
        # (Owed by a main window gone: no window is left to tell a fault.)
        catch {::autosave::write}
    }
    if {[::layers::applicationGone]} return
    ::editor::release {}
    if {$::editor::again} {
        set ::editor::again 0
        ::editor::scheduleRedraw
    }
    ::viewWindows::schedule
    ::layers::calls::runEnded
}

# After a drawing of the canvas: its scroll region holds the drawing, the
# selected element shows selected again, the insertion marks follow.
proc ::viewWindows::drawn {c} {
    ::viewWindows::pointerMoved $c
    set box [$c bbox all]
    if {[llength $box] == 4} {
        lassign $box x1 y1 x2 y2
        $c configure -scrollregion [list 0 0 [expr {$x2 + 20}] [expr {$y2 + 20}]]
    }
    if {![::wm::isNull $::vlDraw::selected]} { ::vlDraw::clickFkt_std $::vlDraw::selected }
    ::insertMarks::redrawn $c
}

# A toplevel for a view: a canvas with scroll bars and a status line.
# The window of a view closed serves the next view opened, under its name,
# with a canvas made anew (putAside): Tk 8.6 keeps 130 to 190 bytes of every
# menu it makes for good (bench/NOTES.md), and each window made anew, with
# its menu bar, its View menu and Tk's copy of that menu for the bar, kept
# 0.7 kB a view; and every new name of a window is a name Tk keeps.
proc ::viewWindows::viewWindow {} {
    variable counter
    variable spares
    set w ""
    # (The last one closed first; one that another program destroyed in
    # part, its window or a menu of it, which the watch of windows gone may
    # not have seen yet, goes.)
    while {$w eq "" && [llength $spares]} {
        set w [lindex $spares end]
        set spares [lrange $spares 0 end-1]
        if {![winfo exists $w] || [::viewWindows::takenAway $w]} { set w "" }
    }
    if {$w eq ""} {
        set w .wmView[incr counter]
        toplevel $w
        menu $w.menu -tearoff 0
        menu $w.menu.view -tearoff 0
        $w.menu add cascade -label View -menu $w.menu.view -underline 0
        $w.menu.view add command -label "Save picture..." -underline 5 -accelerator Ctrl+P \
            -command [list ::viewWindows::pictureDialog $w]
        $w.menu.view add command -label Redraw -underline 0 -accelerator F5 \
            -command [list ::viewWindows::redrawWindow $w]
        $w.menu.view add separator
        $w.menu.view add command -label Close -underline 0 -accelerator Ctrl+W \
            -command [list ::viewWindows::close $w]
        $w configure -menu $w.menu
        bind $w <Control-p> [list ::viewWindows::pictureDialog $w]
        bind $w <F5> [list ::viewWindows::redrawWindow $w]
        ::viewWindows::closeKeys $w
        wm protocol $w WM_DELETE_WINDOW [list ::viewWindows::close $w]
        ::editor::statusLabel $w.status
        scrollbar $w.x -orient horizontal -command [list $w.canvas xview]
        scrollbar $w.y -orient vertical -command [list $w.canvas yview]
        grid $w.y -row 0 -column 1 -sticky nsew
        grid $w.x -row 1 -column 0 -sticky ew
        grid $w.status -row 2 -column 0 -columnspan 2 -sticky ew
        grid rowconfigure $w 0 -weight 1
        grid columnconfigure $w 0 -weight 1
        ::editor::bindKeys $w {Control-p F5}
    }
    # (Below the scroll bars in their stacking, where a canvas made before
    # them stands.)
    canvas $w.canvas -width 700 -height 500 -background white -highlightthickness 0 \
        -xscrollcommand [list $w.x set] -yscrollcommand [list $w.y set]
    lower $w.canvas $w.x
    grid $w.canvas -row 0 -column 0 -sticky nsew
    ::viewWindows::adoptCanvas $w.canvas
    ::insertMarks::adopt $w.canvas
    ::canvasPress::adopt $w.canvas
    bind $w <Destroy> [list ::viewWindows::windowDestroyed %W $w]
    return $w
}

# Whether another program destroyed the window put aside, or a menu of it
# (its menu bar, its View menu, or Tk's copies of them for the bar):
# destroys it then.
proc ::viewWindows::takenAway {w} {
    if {[::editor::dropIfGone $w]} { return 1 }
    set menus {}
    set pending [winfo children $w]
    while {[llength $pending]} {
        set pending [lassign $pending child]
        if {[winfo class $child] ne "Menu"} continue
        lappend menus $child
        lappend pending {*}[winfo children $child]
    }
    foreach m $menus {
        if {[::editor::menuGone $m]} {
            destroy $w
            return 1
        }
    }
    return 0
}

# A view's window closed: withdrawn, its canvas destroyed with all its
# drawing held (the layer's state of it goes with the canvas), its status
# line emptied and a size given to it forgotten, it waits for the next view.
# What else it held goes as it went with the window destroyed (a toplevel
# made under it; a dialog of Tk's asked from it that waits is put off, and
# Tk's dialogs stay, withdrawn), and the windows transient to it are so no
# more (Tk withdraws a transient window with its master).
proc ::viewWindows::putAside {w} {
    variable spares
    foreach child [winfo children $w] {
        # (Tk's copies of the menu for the bar: $w.#...)
        if {$child in [list $w.menu $w.status $w.x $w.y] || [string match $w.#* $child]} continue
        # A dialog of Tk's asked from the window (Tk makes it the window's
        # child, and keeps a file dialog withdrawn for the next question
        # there: made anew, it would make its menus anew) stays with it; one
        # that waits for its answer is put off, as by its close box, and
        # ends by itself: destroyed under its wait, it would fail, or never
        # answer.
        if {[string match __tk* [winfo name $child]] && [winfo toplevel $child] eq $child} {
            if {[wm state $child] ne "withdrawn" && [wm protocol $child WM_DELETE_WINDOW] ne ""} {
                uplevel #0 [wm protocol $child WM_DELETE_WINDOW]
            }
            continue
        }
        destroy $child
    }
    set pending [winfo children .]
    while {[llength $pending]} {
        set pending [lassign $pending t]
        if {![winfo exists $t]} continue
        lappend pending {*}[winfo children $t]
        if {[winfo toplevel $t] eq $t && [winfo class $t] ne "Menu" && [wm transient $t] eq $w} {
            wm transient $t ""
        }
    }
    wm withdraw $w
    wm geometry $w {}
    ::viewWindows::status $w ""
    lappend spares $w
}

# Ctrl+W closes a view's or the dialog's window, Escape the dialog's alone:
# in a view, Escape takes down a menu, and one pressed with none open (a
# menu that did not open) leaves the view as it is.
proc ::viewWindows::closeKeys {w {keys {<Control-w>}}} {
    foreach key $keys { bind $w $key [list ::viewWindows::close $w] }
}

# The dialog window of the canvas layer. It shows the fields of one
# element at a time: a dialog opened for another element takes it over.
proc ::viewWindows::dialogWindow {} {
    variable windows
    set w [::layers::calls::dialogWindow]
    if {[dict exists $windows $w]} {
        ::viewWindows::forget $w
    }
    # What was committed for the element before goes to it first.
    if {[winfo exists $w]} {
        ::layers::calls::flushEdits
        SpecialDialogView clear
    }
    return $w
}

# ---------------------------------------------------------------------------
# Changes of the model.

# Called by the open model's change handler, inside the command that made
# the change: every open window except the one whose run made the change
# is drawn again, once, at the next idle time.
proc ::viewWindows::modelChanged {} {
    variable windows
    variable dirty
    variable drawing
    foreach w [dict keys $windows] {
        if {$w ne $drawing} { dict set dirty $w 1 }
    }
    ::viewWindows::schedule
}

# While a processor runs, the windows stay marked: the end of the run
# schedules them (runEnded).
proc ::viewWindows::schedule {} {
    variable dirty
    variable pending
    if {$pending eq "" && [dict size $dirty] > 0 && ![::viewWindows::busy]} {
        set pending [after idle ::viewWindows::redrawDirty]
    }
}

# Draws the windows marked since the last time; a window whose element has
# left the open model closes instead. While a processor runs (an event
# loop entered from inside it) the windows wait for the end of the run.
proc ::viewWindows::redrawDirty {} {
    variable windows
    variable dirty
    variable pending
    set pending ""
    if {[::viewWindows::busy]} return
    set marked [dict keys $dirty]
    set dirty [dict create]
    foreach w $marked {
        if {![dict exists $windows $w]} continue
        if {![::modelEdit::inModel [dict get $windows $w element]]} {
            ::viewWindows::close $w
            continue
        }
        ::viewWindows::draw $w
        if {[dict exists $windows $w] && [dict get $windows $w error] ne ""} {
            puts stderr [dict get $windows $w error]
        }
    }
}

# After another model was opened: the windows of elements not in it close.
proc ::viewWindows::modelReplaced {} {
    variable windows
    foreach w [dict keys $windows] {
        if {![::modelEdit::inModel [dict get $windows $w element]]} { ::viewWindows::close $w }
    }
}

# ---------------------------------------------------------------------------
# Closing.

proc ::viewWindows::close {w} {
    variable windows
    variable spares
    if {![dict exists $windows $w]} {
        # (A window put aside waits for the next view: a second Escape or
        # close box on its way as the first closed it closes nothing.)
        if {[winfo exists $w] && $w ni $spares} { destroy $w }
        return
    }
    set kind [dict get $windows $w kind]
    ::viewWindows::forget $w
    if {$kind eq "dialog"} {
        if {[winfo exists $w]} {
            ::layers::calls::flushEdits
            SpecialDialogView clear
        }
    } elseif {[winfo exists $w]} {
        ::layers::focusAway $w
        ::viewWindows::putAside $w
    }
}

# Drops what is known of the window (it stays on the screen).
proc ::viewWindows::forget {w} {
    variable windows
    variable byElement
    variable dirty
    if {![dict exists $windows $w]} return
    set element [dict get $windows $w element]
    if {[dict exists $byElement $element] && [dict get $byElement $element] eq $w} {
        dict unset byElement $element
    }
    dict unset windows $w
    dict unset dirty $w
    if {[winfo exists $w]} { bind $w <Destroy> {} }
}

# The <Destroy> binding of a window (its children's destruction too).
proc ::viewWindows::windowDestroyed {destroyed w} {
    if {$destroyed eq $w} { ::viewWindows::forget $w }
}

# The open windows, oldest first.
proc ::viewWindows::windows {} {
    variable windows
    return [dict keys $windows]
}

# ---------------------------------------------------------------------------
# Double clicks.

# The element a canvas shows: the model's root on the overview's canvas,
# else the window's element.
proc ::viewWindows::shownBy {c} {
    variable windows
    foreach w [dict keys $windows] {
        if {[dict exists $windows $w canvas] && [dict get $windows $w canvas] eq $c} {
            return [dict get $windows $w element]
        }
    }
    return $::vlAccess::rootNode
}

# The element whose view a double click on an item of the element opens:
# the element itself or the nearest element it lies in that a view shows,
# "" when that is the element the canvas shows (or above it), or the
# model's root.
proc ::viewWindows::viewedElement {element shown} {
    set current $element
    for {set depth 0} {$depth < 2000} {incr depth} {
        if {[::wm::isNull $current]} { return "" }
        if {$current eq $shown || $current eq $::vlAccess::rootNode} { return "" }
        if {![catch {::c::isLanguageObject $current} isElement] && $isElement
                && [llength [::viewWindows::rowOf $current]]} {
            return $current
        }
        if {[catch {::c::getParent $current} current]} { return "" }
    }
    return ""
}

# The reference of the class that a double click in a view follows, "" for
# none: an element of the class drawn in a view (not the overview) leads to
# the view of the element its role refers to (or of the nearest element
# around that one which has a view: a table's is the database view). The
# metamodel table's Opens column (a select option shows its data source
# through its parameters, DataSourceActualParam).
proc ::viewWindows::followedRole {class} {
    foreach row $::metamodel::referenceTargets {
        lassign $row type roleName target site reads opens
        if {$opens && $type eq $class} { return $roleName }
    }
    return ""
}

# The element whose view a double click on an item of the element opens
# through the element's reference (followedRole), "" for none: on
# the overview, for an element that no reference of the table leaves or
# whose reference is unset, and for an element that has a view of its own
# (other than the one the canvas shows), which opens instead.
proc ::viewWindows::referencedView {element shown} {
    if {$shown eq $::vlAccess::rootNode} { return "" }
    set followed [::viewWindows::followedRole [::wm::className $element]]
    if {$followed eq ""} { return "" }
    if {$element ne $shown && [llength [::viewWindows::rowOf $element]]} { return "" }
    set role [::wm::role $element $followed]
    if {[::wm::isNull $role] || [catch {::c::getValue $role} target]} { return "" }
    if {[::wm::isNull $target] || ![::modelEdit::inModel $target]} { return "" }
    if {[llength [::viewWindows::rowOf $target]]} {
        if {$target eq $shown} { return "" }
        return $target
    }
    return [::viewWindows::viewedElement $target $shown]
}

# A double click on a canvas: the view of the element under the pointer
# opens at the next idle time (never inside the binding); double clicks on
# handles belong to the handles.
proc ::viewWindows::doubleClick {c x y} {
    set id current
    set tags [::viewWindows::currentTags $c]
    if {[llength $tags] == 0} {
        set x [$c canvasx $x]
        set y [$c canvasy $y]
        set id [lindex [$c find overlapping $x $y $x $y] end]
        if {$id eq ""} return
        set tags [$c gettags $id]
    }
    if {"handle" in $tags} return
    set element [::layers::calls::tagsElement $tags]
    if {$element eq ""} return
    ::canvasPress::unpost
    set shown [::viewWindows::shownBy $c]
    set target [::viewWindows::referencedView $element $shown]
    if {$target eq ""} { set target [::viewWindows::viewedElement $element $shown] }
    if {$target eq ""} {
        # A name of an element no other view shows: the cursor goes into the
        # name row of the properties pane.
        if {[$c type $id] eq "text"} { ::canvasPress::editName [::insertMarks::elementOf $element] }
        return
    }
    after idle [list ::layers::actingIn [winfo toplevel $c] [list ::viewWindows::openReporting $target]]
}

# Opens the element's view; a failure shows in the messages pane and the
# status line. Answers the window's path, "" when it failed.
proc ::viewWindows::openReporting {element} {
    if {[catch {::viewWindows::open $element} message]} {
        ::editor::showMessages [list [list error $message]]
        ::editor::status $message
        return ""
    }
    return $message
}
