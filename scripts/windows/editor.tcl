# editor.tcl -- the editor's window: a menu, the canvas that the canvas layer
# draws on, a messages pane and a status line; opening a model, drawing its
# overview (the root view), redrawing it after the model changed, opening
# the views and dialogs of its elements (viewWindows.tcl), saving the model,
# generating its site and saving a picture of what the canvas shows; the
# modelling (File > New, adding, deleting, the properties pane, undo and
# redo) lives in the edit path (base/editPath.tcl), properties.tcl,
# insertMarks.tcl and canvasPress.tcl. This file holds the window itself;
# progress.tcl the progress window of whatever makes the user wait,
# opening.tcl opening a model and redrawing it, saving.tcl pictures,
# saving and quitting, generating.tcl the messages pane and generating the
# site. Note: ::editor::set (base/api.tcl) is the model's setter with three
# words and the built-in set with one or two, so the procedures here use
# `set` as ever.
#
# A model file is a Tcl script that builds a model through the ::c commands
# (base/modelFile.tcl runs it in a safe interpreter and writes the open model
# back as one). It either leaves the model's root in ::vlAccess::rootNode or
# defines a procedure named after the file (guestbook.tcl: [guestbook]) that
# answers the root.
#
# Redraws never run inside a running view: a change of the model (an edit on
# the canvas, a dialog field) only schedules one with "after idle", and the
# changes scheduled before it runs are drawn by one redraw. The positions a
# running view writes back itself schedule nothing, since that run already
# draws them. A redraw asked for while any processor runs (a script of the
# run that enters an event loop: update, a message box, a file dialog) is
# only noted, and scheduled once when the run is over: put back with "after
# idle" inside the run, it would keep such an event loop busy for good.

namespace eval ::editor {
    # The open model's root element is ::vlAccess::rootNode (base/access.tcl),
    # the one variable the core, the edit path and the windows read it from.
    variable file ""        ;# the file it was opened from
    variable handler ""     ;# the change handler attached to the root
    variable modified 0     ;# the model changed since it was opened
    variable running 0      ;# 1 while the root view runs
    variable generating 0   ;# 1 while the code generator runs
    variable autosaveOwed 0 ;# the main window went while a processor ran
    variable opening 0      ;# opens under way (::editor::open): no autosave tick writes
    variable pending ""     ;# the scheduled redraw ("" when none)
    variable again 0        ;# a redraw was asked for while a processor ran
    variable changes 0      ;# changes of the model seen since it was opened
    variable redraws 0      ;# redraws finished since it was opened
    variable lastError ""   ;# the error of the last redraw ("" after a good one)
    variable title "Web application modeller"
    variable outputFolders [dict create] ;# model (its file, else its root) -> output folder
    variable answer ""      ;# the answer to the last question ("" put off)
    variable asked 0        ;# questions asked (each waits in answers(N))
    variable loadCancelled 0 ;# Cancel was pressed in the window of the load that runs
    variable released {}    ;# trees to free once no processor runs (::editor::release)
    variable messageElements {} ;# per line of the messages pane, the element it is about, or ""
}

# ---------------------------------------------------------------------------
# The window.

proc ::editor::window {} {
    if {[winfo exists .view]} { return .view.canvas }
    wm title . $::editor::title
    if {![winfo exists .status]} {
        ::editor::statusLabel .status
        pack .status -side bottom -fill x
    }
    if {![winfo exists .messages]} {
        frame .messages
        text .messages.text -height 5 -wrap word -state disabled -relief sunken -borderwidth 1 \
            -yscrollcommand {.messages.y set}
        scrollbar .messages.y -orient vertical -command {.messages.text yview}
        .messages.text tag configure warning -foreground #a05000
        .messages.text tag configure error -foreground #c00000
        bind .messages.text <Double-1> {::editor::messageClicked %W %x %y}
        pack .messages.y -side right -fill y
        pack .messages.text -side left -fill both -expand 1
        pack .messages -side bottom -fill x
    }
    menu .menu -tearoff 0
    menu .menu.file -tearoff 0
    .menu add cascade -label File -menu .menu.file -underline 0
    foreach {label underline key accelerator command} $::editor::fileMenu {
        if {$label eq "-"} {
            .menu.file add separator
            continue
        }
        .menu.file add command -label $label -underline $underline -accelerator $accelerator \
            -command [list ::layers::actingIn . $command]
    }
    ::canvasPress::editMenu .menu
    ::editor::bindKeys .
    . configure -menu .menu
    wm protocol . WM_DELETE_WINDOW ::editor::quit

    frame .view
    canvas .view.canvas -width 900 -height 650 -background white -highlightthickness 0 \
        -xscrollcommand {.view.x set} -yscrollcommand {.view.y set}
    scrollbar .view.x -orient horizontal -command {.view.canvas xview}
    scrollbar .view.y -orient vertical -command {.view.canvas yview}
    grid .view.canvas .view.y -sticky nsew
    grid .view.x -sticky ew
    grid rowconfigure .view 0 -weight 1
    grid columnconfigure .view 0 -weight 1
    pack [::properties::pane] -side right -fill y
    pack .view -side top -fill both -expand 1
    set ::vlDraw::canvas .view.canvas
    ::viewWindows::adoptCanvas .view.canvas
    ::insertMarks::adopt .view.canvas
    ::canvasPress::adopt .view.canvas
    return .view.canvas
}

# The File menu: label, underlined letter, key binding, its accelerator
# text, command; "-" is a separator.
set ::editor::fileMenu {
    New                0 Control-n Ctrl+N ::editor::newMenu
    "Open model..."    0 Control-o Ctrl+O ::editor::openDialog
    Save               0 Control-s Ctrl+S ::editor::saveMenu
    "Save as..."       5 {}        {}     ::editor::saveAsDialog
    -                  - -         -      -
    "Generate site..." 0 Control-g Ctrl+G ::editor::generateDialog
    "Save picture..."  5 Control-p Ctrl+P ::editor::screenshotDialog
    Redraw             0 F5        F5     ::editor::scheduleRedraw
    -                  - -         -      -
    Quit               0 Control-q Ctrl+Q ::editor::quit
}

# Gives a toplevel the editor's keys: those of the File menu but the ones
# in `own` (keys the window gives commands of its own: a view's Ctrl+P and
# F5 are its picture and its redraw) and those of modelling.
proc ::editor::bindKeys {w {own {}}} {
    foreach {label underline key accelerator command} $::editor::fileMenu {
        if {$key in [list "" - {*}$own]} continue
        bind $w <$key> [list ::layers::actingIn %W $command]
    }
    ::canvasPress::bindKeys $w
}

# The status line shows one line of the text, cut to the window's width
# (layers/common/textFit.tcl), and asks for no width of its own, so that
# no text makes the window wider; a text it shows cut is added whole to
# the messages pane, once, when it first shows so (as it is set, or when
# the window first shows or is narrowed), unless the pane tells it already
# or it is a passing hint (told), or the pane's last line is that text.
proc ::editor::status {text {told 0}} { ::editor::statusIn .status $text $told }

# The same for the status line w (the main window's or a view's).
proc ::editor::statusIn {w text {told 0}} {
    if {![::layers::windowThere $w]} return
    set ::editor::statusTexts($w) $text
    if {$told} {
        unset -nocomplain ::editor::statusOwed($w)
    } else {
        set ::editor::statusOwed($w) 1
    }
    bind $w <Destroy> [list ::editor::statusGone $w]
    ::editor::fitStatus $w
}

# A status line: a label whose own width is a character's (the window's
# layout gives it the rest), its text fitted again when its width changes
# and when it comes into sight.
proc ::editor::statusLabel {w} {
    label $w -anchor w -width 1
    bind $w <Configure> [list ::editor::fitStatus $w]
    bind $w <Visibility> [list ::editor::fitStatus $w]
    return $w
}
namespace eval ::editor {
    # Each status line's whole text, and whether the messages pane is owed
    # it should it show cut.
    variable statusTexts
    array set statusTexts {}
    variable statusOwed
    array set statusOwed {}
}
proc ::editor::statusGone {w} {
    unset -nocomplain ::editor::statusTexts($w) ::editor::statusOwed($w)
}

# Fits the status line's text to its width (the whole text kept for its
# tooltip and ::editor::statusText), and hands a text cut where it shows
# to the messages pane when the pane is owed it (a line not yet shown at
# its width is cut only for now). Answers whether the text was cut.
proc ::editor::fitStatus {w} {
    if {![info exists ::editor::statusTexts($w)] || ![::layers::windowThere $w]} { return 0 }
    set text $::editor::statusTexts($w)
    # Before the label has its width, the window's: what it will show.
    set width [winfo width $w]
    if {$width <= 1} { set width [winfo width [winfo toplevel $w]] }
    if {$width <= 1} { set width [winfo reqwidth [winfo toplevel $w]] }
    set room [expr {$width - 2 * ([$w cget -padx] + [$w cget -borderwidth] + [$w cget -highlightthickness]) - 4}]
    set shown [::textFit::fit $text [::textFit::fontOf $w] [expr {max(1, $room)}]]
    $w configure -text $shown
    ::textFit::keep $w $text $shown
    if {$shown eq $text} { return 0 }
    if {[info exists ::editor::statusOwed($w)] && [winfo viewable $w] && [winfo width $w] > 1} {
        unset ::editor::statusOwed($w)
        if {[lindex [split [::editor::messagesText] \n] end] ne $text} {
            ::editor::addMessages [list [list {} $text]]
        }
    }
    return 1
}

# The whole text the status line shows (its window's: the main window's
# by default).
proc ::editor::statusText {{w .status}} {
    if {[info exists ::editor::statusTexts($w)]} { return $::editor::statusTexts($w) }
    if {[::layers::windowThere $w]} { return [$w cget -text] }
    return ""
}

# The folder the Open and Save dialogs start in: the open model's, else the
# working directory.
proc ::editor::modelFolder {} {
    if {$::editor::file ne ""} { return [file dirname $::editor::file] }
    return [pwd]
}

# Whether the open model differs from the saved one, shown in the title. A
# model back in its saved state (its edits undone) has no unsaved changes
# to keep: this editor's autosave of them goes.
proc ::editor::showModified {changed} {
    set was $::editor::modified
    set ::editor::modified $changed
    if {$was && !$changed && ![::wm::isNull $::vlAccess::rootNode]} { ::autosave::remove $::editor::file }
    if {[winfo exists .view]} { ::editor::showTitle }
}

# The element deleted is selected no more.
proc ::editor::unselect {element} {
    if {$::vlDraw::selected eq $element} { set ::vlDraw::selected 0x0 }
}

proc ::editor::showTitle {} {
    set title $::editor::title
    if {$::editor::file ne ""} {
        append title " - " [::modelFile::tail $::editor::file]
    } elseif {![::wm::isNull $::vlAccess::rootNode]} {
        append title " - untitled"
    }
    if {$::editor::modified} { append title " *" }
    ::textFit::title . $title
}

# A toplevel whose window or frame another X client destroyed (X tells the
# editor nothing of it): the server is asked, every half second, for every
# toplevel that shows or is withdrawn but the main window (::editor::sweepGone;
# the core runs it at once too when X reports an error about one of Tk's
# windows), and one found gone is destroyed in Tk too, which its <Destroy>
# bindings see: a question's, the Generate dialog's, Tk's own dialogs' and
# the progress window's are put off. The errors of the requests Tk then
# makes on its windows end nothing (app/windowsGone.cpp). The main window's
# own window so destroyed stays; its frame so destroyed ends the editor
# (::editor::mainGone), and the watch with it. The view windows put aside
# for the next views are not asked for (two requests each, every half
# second, for windows that show nothing): the next view that takes one asks
# (viewWindows.tcl).
proc ::editor::sweepGone {} {
    set tops [winfo children .]
    while {[llength $tops]} {
        set tops [lassign $tops w]
        if {![winfo exists $w] || [winfo toplevel $w] ne $w || [winfo class $w] eq "Menu"} continue
        if {![winfo ismapped $w] && [wm state $w] ne "withdrawn"} continue
        if {[info exists ::viewWindows::spares] && $w in $::viewWindows::spares} continue
        if {[::editor::dropIfGone $w]} continue
        lappend tops {*}[winfo children $w]
    }
}
proc ::editor::watchGone {} {
    # Once the application is gone (its main window destroyed) there is
    # nothing left to watch.
    if {[::layers::applicationGone]} return
    ::editor::sweepGone
    after 500 ::editor::watchGone
}

# The main window destroyed by another X client (its frame: Tk then
# destroys the main window, which ends the editor as the window manager's
# kill would, with status 0 and no question): its unsaved changes are
# written to their autosave first. The editor's own end destroys the main
# window too, while its window is still there on the server: that writes
# nothing. Either way every wait that runs ends at once, as cancelled (its
# caller ends what it waited for and removes what it made), and a question
# open is put off (its dialog goes with the main window): the editor's
# commands return to the event loop, which ends once the main window is
# gone. While a processor runs (a view's drawing, the overview's, a
# generation), which holds the autosave back, the autosave is written as
# its run ends, cancelled with the window (::viewWindows::runEnded).
proc ::editor::mainGone {window} {
    if {$window ne "."} return
    ::editor::endWaits
    if {[catch {winfo id .} id] || [::wm::xWindowExists $id]} return
    if {[::viewWindows::busy]} {
        set ::editor::autosaveOwed 1
        return
    }
    # (The main window goes: no window is left to tell a fault of the
    # write in, and the editor ends all the same.)
    catch {::autosave::write}
}
bind . <Destroy> {::editor::mainGone %W}
if {![info exists ::wm::watchingGone]} {
    set ::wm::watchingGone 1
    after 500 ::editor::watchGone
}
# Answers 1 when the toplevel's window or frame is gone, and then destroys
# it (::layers::noteTakenAway counts it).
proc ::editor::dropIfGone {w} {
    foreach id [list [winfo id $w] [wm frame $w]] {
        if {![::wm::xWindowExists $id]} {
            ::layers::noteTakenAway
            destroy $w
            return 1
        }
    }
    return 0
}

# Whether the menu's window is gone from the server, another program having
# destroyed it (posted, most likely): Tk goes on holding the menu, which
# would never show again. A menu found so is counted as taken away; the
# editor makes the menus it posts again anew when it finds them gone (the
# properties pane's, the menu of new elements, those of a view's window put
# aside for the next view).
proc ::editor::menuGone {m} {
    if {![winfo exists $m]} { return 0 }
    if {[::wm::xWindowExists [winfo id $m]]} { return 0 }
    ::layers::noteTakenAway
    return 1
}

# Takes down a posted menu by its own unpost, and gives up the grab a
# popup menu holds (tk_popup's), which the unpost leaves: the pointer and
# the keys are the windows' again.
proc ::editor::unpostMenu {m} {
    if {![winfo exists $m]} return
    if {[winfo ismapped $m]} { $m unpost }
    if {[grab current] eq $m} { grab release $m }
}

# Runs a command of the file module that keeps the editor's own files (an
# autosave, its lock, a record: removed, moved or unmarked). A file gone
# already is what the upkeep wanted, and so is each fault that passes
# names (locked: another editor holds it); another fault leaves the file as
# it is, and the messages pane and the status line say so, after what: the
# work goes on. Answers 1 when the command did its work.
proc ::editor::upkeep {what command {passes {}}} {
    try {
        {*}$command
    } trap {WM FILE missing} {} {
        return 0
    } trap {WM FILE} {message options} {
        if {[lindex [dict get $options -errorcode] 2] ni $passes} { ::editor::warn "$what: $message" "" }
        return 0
    }
    return 1
}

foreach part {progress opening saving generating} {
    source [file join [file dirname [info script]] $part.tcl]
}
unset part

# ---------------------------------------------------------------------------
# Views and dialogs (viewWindows.tcl): a double click on an element in the
# overview or in a view opens its view.

# Opens the element's view in a window of its own (a style-sheet pair or a
# form condition: its dialog) and answers the window's path; an open one is
# raised. Fails with a message for the user when there is none to open.
proc ::editor::openView {element} {
    return [::viewWindows::open $element]
}

# ---------------------------------------------------------------------------
# Modelling: the undoable changes and the script API (the edit path,
# base/editPath.tcl), the reference scopes and choices of the language
# (language/scopes.tcl), the properties pane (properties.tcl), the
# insertion marks (insertMarks.tcl), the pressing on the canvases, the
# selection, the keys and the Edit menu (canvasPress.tcl), loaded beside
# this file in the order loadOrder.tcl writes.

# What the edit path and the layers tell and ask the editor's windows: a
# processor's run makes a value set a placement and ends a dialog's run
# later; a new element takes a free place in its area; a new model is
# shown; the selection leaves a deleted element; the title marks a changed
# model; the status line says what an undo did; the tags of the item under
# the pointer; a warning for the messages pane; the open model's file,
# which the generator finds the images beside.
::modelEdit::hook busy ::viewWindows::busy
::modelEdit::hook place ::insertMarks::freePlace
::modelEdit::hook open ::editor::show
::modelEdit::hook deleted ::editor::unselect
::modelEdit::hook modified ::editor::showModified
::modelEdit::hook status ::editor::status
::modelEdit::hook currentTags ::viewWindows::currentTags
::modelEdit::hook warning ::editor::warn
::modelEdit::hook file {set ::editor::file}
