# editor.tcl -- the editor's window: a menu, the canvas that the canvas layer
# draws on, a messages pane and a status line; opening a model, drawing its
# overview (the root view), redrawing it after the model changed, opening
# the views and dialogs of its elements (viewWindows.tcl), saving the model,
# generating its site and saving a picture of what the canvas shows; the
# modelling (File > New, adding, deleting, the properties pane, undo and
# redo) lives in modelEdit.tcl, properties.tcl and insertMarks.tcl. Note:
# ::editor::set (modelEdit.tcl) is the model's setter with three words and
# the built-in set with one or two, so the procedures here use `set` as
# ever.
#
# A model file is a Tcl script that builds a model through the ::c commands
# (modelFile.tcl runs it in a safe interpreter and writes the open model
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
    variable root 0x0       ;# the open model's root element
    variable file ""        ;# the file it was opened from
    variable handler ""     ;# the change handler attached to the root
    variable modified 0     ;# the model changed since it was opened
    variable running 0      ;# 1 while the root view runs
    variable generating 0   ;# 1 while the code generator runs
    variable pending ""     ;# the scheduled redraw ("" when none)
    variable again 0        ;# a redraw was asked for while a processor ran
    variable changes 0      ;# changes of the model seen since it was opened
    variable redraws 0      ;# redraws finished since it was opened
    variable lastError ""   ;# the error of the last redraw ("" after a good one)
    variable title "Web application modeller"
    variable outputFolders [dict create] ;# model (its file, else its root) -> output folder
    variable answer ""      ;# the button last chosen in a question dialog
    variable loadCancelled 0 ;# Cancel was pressed in the window of the load that runs
    variable loadFocus ""   ;# the focus before that window took it
    variable released {}    ;# trees to free once no processor runs (::editor::release)
    variable messageElements {} ;# per line of the messages pane, the element it is about, or ""
}

# ---------------------------------------------------------------------------
# The window.

proc ::editor::window {} {
    if {[winfo exists .view]} { return .view.canvas }
    wm title . $::editor::title
    if {![winfo exists .status]} {
        label .status -anchor w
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
            -command [list ::wm::actingIn . $command]
    }
    ::insertMarks::editMenu .menu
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
        bind $w <$key> [list ::wm::actingIn %W $command]
    }
    ::insertMarks::bindKeys $w
}

# The status line shows one line of the text, cut to fit (textFit.tcl).
proc ::editor::status {text} {
    if {[winfo exists .status]} { ::textFit::show .status $text }
}

# The folder the Open and Save dialogs start in: the open model's, else the
# working directory.
proc ::editor::modelFolder {} {
    if {$::editor::file ne ""} { return [file dirname $::editor::file] }
    return [pwd]
}

# Whether the open model differs from the saved one, shown in the title.
proc ::editor::showModified {changed} {
    set ::editor::modified $changed
    if {[winfo exists .view]} { ::editor::showTitle }
}

# The element deleted is selected no more.
proc ::editor::unselect {element} {
    if {$::vlDraw::selected eq $element} { set ::vlDraw::selected 0x0 }
}

proc ::editor::showTitle {} {
    set title $::editor::title
    if {$::editor::file ne ""} {
        append title " - " [file tail $::editor::file]
    } elseif {![::wm::isNull $::editor::root]} {
        append title " - untitled"
    }
    if {$::editor::modified} { append title " *" }
    ::textFit::title . $title
}

# ---------------------------------------------------------------------------
# Opening a model.

# Reads the model file, or runs it apart (modelFile.tcl), and answers the
# root it built. A load that takes more than a moment shows a window with a
# Cancel button (.loading, its button .loading.cancel) until it ends; the
# command `then`, when given, is called with the root before the window
# goes (the first drawing of the model, which takes no input either).
proc ::editor::load {file {then {}}} {
    set ::editor::loadCancelled 0
    try {
        set root [::modelFile::load $file [list ::editor::loading $file]]
        if {[llength $then]} { {*}$then $root }
        return $root
    } finally {
        if {[winfo exists .loading]} {
            catch {grab release .loading}
            ::wm::focusAway .loading $::editor::loadFocus
            destroy .loading
        }
    }
}

# Called every tenth of a second of a load (modelFile.tcl) with the time
# since its start: after ::editor::loadingAfter milliseconds (half a
# second) the progress window opens; its events and the editor's are
# handled. Answers 1 once Cancel was pressed.
set ::editor::loadingAfter 500
proc ::editor::loading {file elapsed} {
    if {$elapsed >= $::editor::loadingAfter && ![winfo exists .loading]} {
        set w .loading
        toplevel $w
        ::textFit::title $w "Opening model"
        ::wm::ownDialog $w
        label $w.message -text [::textFit::paragraph "Opening [file tail $file] ..."] \
            -justify left -wraplength $::textFit::wrapWidth -padx 12 -pady 12
        button $w.cancel -text Cancel -width 10 -command {set ::editor::loadCancelled 1}
        pack $w.message -side top -fill x
        pack $w.cancel -side top -pady 8
        wm protocol $w WM_DELETE_WINDOW {set ::editor::loadCancelled 1}
        bind $w <Escape> {set ::editor::loadCancelled 1}
        set ::editor::loadFocus [focus]
        focus $w.cancel
    }
    if {![winfo exists .loading]} {
        # Until then the windows are drawn, but take no input.
        update idletasks
        return 0
    }
    # Only the window's Cancel takes input while the load runs.
    catch {grab .loading}
    ::editor::status "Opening [file tail $file]: [expr {$elapsed / 1000}] s"
    update
    return $::editor::loadCancelled
}

# Opens the model that the file builds and draws its overview. A file that
# fails keeps the model that was open. When the file has a newer autosave
# (autosave.tcl) the user may restore its changes instead: the model is then
# the file's, with unsaved changes.
proc ::editor::open {file} {
    ::editor::window
    set previous $::vlAccess::rootNode
    set file [file normalize $file]
    lassign [::autosave::offer $file] from restored
    if {[catch {::editor::load $from [list ::editor::showFile $file]} root options]} {
        set ::vlAccess::rootNode $previous
        ::editor::status "Cannot open [file tail $from]: [::userMessages::text $root]"
        return -options $options $root
    }
    if {$restored} {
        ::modelEdit::unsaved
        ::editor::status "Restored the unsaved changes of [file tail $file]"
    }
    return $root
}

proc ::editor::showFile {file root} { ::editor::show $root $file }

# Makes the model of the root the open one (the file it came from, "" for
# none, names it in the title) and draws its overview.
proc ::editor::show {root {file ""}} {
    ::editor::window
    set previous $::editor::root
    if {$::editor::handler ne "" && ![::wm::isNull $previous]} {
        ::c::removeChangeHandler $previous $::editor::handler
    }
    # An untitled model's output folder was its root's: that root goes.
    if {$::editor::file eq ""} { dict unset ::editor::outputFolders $previous }
    if {$::editor::handler eq ""} {
        set ::editor::handler [::c::ChangeHandler_new [list ::editor::modelChanged]]
    }
    set ::editor::root $root
    set ::editor::file $file
    set ::vlAccess::rootNode $root
    ::viewWindows::modelReplaced
    # The messages of the model before are no concern of this one.
    ::editor::showMessages {}
    ::c::addChangeHandler $root $::editor::handler
    set ::vlDraw::selected 0x0
    # Another model: its overview keeps none of the items drawn before.
    ::canvasLayer::kept forget .view.canvas
    ::editor::redraw
    set ::editor::modified 0
    set ::editor::changes 0
    set ::editor::redraws 0
    set discarded [::modelEdit::forget]
    if {![::wm::isNull $previous] && $previous ne $root} { lappend discarded $previous }
    ::properties::show 0x0
    ::editor::showTitle
    ::autosave::start
    ::editor::release $discarded
    return $root
}

# Frees the trees of elements (each in no role) that nothing of the editor
# holds any more: the model before and what its steps kept. While a
# processor runs (an event loop entered inside it), it may still walk
# them: they are freed once the run is over (::viewWindows::runEnded).
proc ::editor::release {tops} {
    lappend ::editor::released {*}$tops
    if {[::viewWindows::busy]} return
    set tops $::editor::released
    set ::editor::released {}
    foreach top $tops {
        # A tree freed already (one named twice) is gone; one put into a
        # model since is that model's.
        if {![::modelEdit::isElement $top] || ![::wm::isNull [::c::getParent $top]]} continue
        ::c::destroyTree $top
    }
}

# File > New: a new model (modelEdit.tcl), after asking about unsaved changes.
proc ::editor::newMenu {} {
    if {![::editor::confirmDiscard "starting a new model"]} return
    ::editor::new
    ::editor::status "A new model: add pages, tables and forms on the green marks (Edit > Insert mode)"
}

proc ::editor::openDialog {} {
    if {![::editor::confirmDiscard "opening another model"]} return
    set file [::wm::tkDialog tk_getOpenFile -title "Open model" -initialdir [::editor::modelFolder] \
                  -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} return
    if {[catch {::editor::open $file} message]} {
        ::wm::tkDialog tk_messageBox -icon error -title "Open model" \
            -message [::textFit::paragraph [::userMessages::text $message]]
    }
}

# ---------------------------------------------------------------------------
# Changes and redraws.

# The change handler of the open model: runs after every change below its
# root, inside the command that made the change.
proc ::editor::modelChanged {} {
    incr ::editor::changes
    if {!$::editor::modified} {
        set ::editor::modified 1
        ::editor::showTitle
    }
    if {!$::editor::running} { ::editor::scheduleRedraw }
    ::viewWindows::modelChanged
    ::properties::modelChanged
}

proc ::editor::scheduleRedraw {} {
    if {[::viewWindows::busy]} {
        set ::editor::again 1
        return
    }
    if {$::editor::pending eq ""} {
        set ::editor::pending [after idle ::editor::redraw]
    }
}

# Draws the open model's overview afresh. Called while a processor runs (an
# event loop entered from inside it), it is done once the run is over.
proc ::editor::redraw {} {
    if {$::editor::pending ne ""} {
        after cancel $::editor::pending
        set ::editor::pending ""
    }
    if {[::viewWindows::busy]} {
        set ::editor::again 1
        return
    }
    set c [::editor::window]
    # The overview is drawn on its own canvas, whichever the pointer is in.
    set previousCanvas [::viewWindows::useCanvas $c 1]
    if {[::wm::isNull $::editor::root]} {
        ::canvasLayer::clear
        ::viewWindows::useCanvas $previousCanvas
        ::editor::status "No model"
        return
    }
    # The items drawn again with the same words are kept.
    ::canvasLayer::redrawBegin
    set ::editor::running 1
    set failed [catch {::c::startProcessor_rootView $::editor::root} message]
    set ::editor::running 0
    ::canvasLayer::redrawEnd
    ::viewWindows::runEnded
    incr ::editor::redraws
    ::viewWindows::drawn $c
    if {$failed} {
        set ::editor::lastError $message
        puts stderr $message
        set text "The overview could not be drawn: [::userMessages::text $message]"
        ::editor::showMessages [list [list error $text]]
        ::editor::status $text
    } else {
        set ::editor::lastError ""
        ::editor::status "Overview drawn: [::canvasLayer::itemCount $c] items"
    }
    ::viewWindows::useCanvas $previousCanvas
    return ""
}

# ---------------------------------------------------------------------------
# Pictures.

# The most bytes a picture Ghostscript made may have (a canvas as large as
# Tk draws gives far less).
set ::editor::pictureLimit [expr {1 << 30}]

# Saves what the canvas (by default the overview's) shows: PostScript, or
# PNG for a name ending in ".png" when Ghostscript is installed to convert
# it. Answers the file.
proc ::editor::screenshot {file {canvas ""}} {
    if {$canvas eq ""} { set canvas [::editor::window] }
    ::viewWindows::useCanvas $canvas
    if {[string tolower [file extension $file]] ne ".png"} {
        ::canvasLayer::postscript $file
        return $file
    }
    set gs [auto_execok gs]
    if {$gs eq ""} { error "saving a PNG picture needs Ghostscript (gs); save it as .ps instead" }
    # Ghostscript reads and writes in a folder of this editor's own (0700, a
    # random name); the picture then goes through the file module like any
    # other write, so no link planted where it goes takes it elsewhere.
    set base /tmp
    if {[info exists ::env(TMPDIR)] && [file pathtype $::env(TMPDIR)] eq "absolute"} { set base $::env(TMPDIR) }
    set folder [file join $base wm-picture-[::wm::file::randomWord]]
    ::wm::file::privateFolder $folder
    set ps [file join $folder picture.ps]
    set png [file join $folder picture.png]
    try {
        ::canvasLayer::postscript $ps
        exec {*}$gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=png16m \
            -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile=$png $ps
        ::wm::file::write $file [::wm::file::read $png $::editor::pictureLimit]
    } finally {
        # The folder's files go through the file module, and the folder is
        # removed only once it is empty.
        foreach made [list $ps $png] {
            if {![catch {file lstat $made written}]} { ::wm::file::remove $made }
        }
        file delete $folder
    }
    return $file
}

# The dialog of Save picture...: of the overview, or of the canvas of a view
# (its picture named after the view's element).
proc ::editor::screenshotDialog {{canvas ""} {name ""}} {
    set types {{PostScript .ps}}
    if {[auto_execok gs] ne ""} { lappend types {PNG .png} }
    if {$name eq ""} {
        set name overview.ps
        if {$::editor::file ne ""} { set name [file rootname [file tail $::editor::file]].ps }
    }
    set file [::wm::tkDialog tk_getSaveFile -title "Save picture" -filetypes $types \
                  -initialfile $name -initialdir [::editor::modelFolder] -defaultextension .ps \
                  -parent [::wm::dialogParent $canvas]]
    if {$file eq ""} return
    if {[catch {::editor::screenshot $file $canvas} message]} {
        ::wm::tkDialog tk_messageBox -icon error -title "Save picture" \
            -message [::textFit::paragraph $message] -parent [::wm::dialogParent $canvas]
    } else {
        ::editor::status "Saved [file tail $file]"
    }
}

# ---------------------------------------------------------------------------
# Saving.

# Writes the open model into the file (by default the one it came from) and
# makes that the model's file. A failing write leaves the model, its file
# and the file on disk as they were. Answers the file.
proc ::editor::save {{file ""}} {
    if {[::wm::isNull $::editor::root]} { error "there is no model to save" }
    if {$file eq ""} { set file $::editor::file }
    if {$file eq ""} { error "the model has no file yet: name one (Save as...)" }
    set old [::editor::modelKey]
    set file [::modelFile::save $::editor::root $file]
    ::autosave::remove $::editor::file
    set ::editor::file $file
    ::autosave::remove $file
    if {[dict exists $::editor::outputFolders $old]} {
        ::editor::rememberFolder $file [dict get $::editor::outputFolders $old]
    }
    set ::editor::modified 0
    ::modelEdit::saved
    ::editor::showTitle
    ::editor::status "Saved [file tail $file]"
    return $file
}

# File > Save: into the model's file, or as a new one when it has none.
# Answers 1 when the model was saved.
proc ::editor::saveMenu {} {
    if {[::wm::isNull $::editor::root]} { return 0 }
    if {$::editor::file eq ""} { return [::editor::saveAsDialog] }
    return [::editor::saveReporting $::editor::file]
}

proc ::editor::saveAsDialog {} {
    if {[::wm::isNull $::editor::root]} { return 0 }
    set name model.tcl
    if {$::editor::file ne ""} { set name [file tail $::editor::file] }
    set file [::wm::tkDialog tk_getSaveFile -title "Save model as" -initialfile $name \
                  -initialdir [::editor::modelFolder] \
                  -defaultextension .tcl -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} { return 0 }
    return [::editor::saveReporting $file]
}

# Saves, and tells the user when that failed. Answers 1 when it was saved.
proc ::editor::saveReporting {file} {
    if {[catch {::editor::save $file} message]} {
        ::editor::status "Not saved: $message"
        ::wm::tkDialog tk_messageBox -icon error -title "Save model" -message "The model was not saved." \
            -detail [::textFit::paragraph $message]
        return 0
    }
    return 1
}

# ---------------------------------------------------------------------------
# Questions before unsaved changes are dropped.

# A question in a dialog of its own: the buttons are name label pairs, the
# first one the default; closing the dialog answers the last. Answers the
# chosen button's name (tests press one: .ask.buttons.<name>).
proc ::editor::ask {title message buttons} {
    set w .ask
    # A dialog left over from an earlier question goes.
    ::wm::focusAway $w
    catch {destroy $w}
    set back [focus]
    set parent [::wm::dialogParent]
    toplevel $w
    ::textFit::title $w $title
    ::wm::ownDialog $w $parent
    label $w.message -text [::textFit::paragraph $message] -justify left \
        -wraplength $::textFit::wrapWidth -padx 12 -pady 12
    frame $w.buttons
    set ::editor::answer ""
    foreach {name label} $buttons {
        button $w.buttons.$name -text $label -width 10 -command [list set ::editor::answer $name]
        pack $w.buttons.$name -side left -padx 4 -pady 8
    }
    pack $w.message -side top -fill x
    pack $w.buttons -side top
    set last [lindex $buttons end-1]
    wm protocol $w WM_DELETE_WINDOW [list set ::editor::answer $last]
    bind $w <Escape> [list set ::editor::answer $last]
    bind $w <Return> [list $w.buttons.[lindex $buttons 0] invoke]
    focus $w.buttons.[lindex $buttons 0]
    # A grab fails while the dialog is not yet viewable: the question is
    # asked all the same.
    catch {grab $w}
    tkwait variable ::editor::answer
    catch {grab release $w}
    # The question may have gone while it was asked (a question after it).
    ::wm::focusAway $w $back
    catch {destroy $w}
    return $::editor::answer
}

# Before the open model is dropped (the action says what for): asks whether
# to save its unsaved changes. Answers 1 when the action may go on (saved,
# or the changes discarded, or nothing to lose), 0 when it was cancelled or
# the save failed.
proc ::editor::confirmDiscard {action} {
    if {[::wm::isNull $::editor::root] || !$::editor::modified} { return 1 }
    set name "The model"
    if {$::editor::file ne ""} { set name "The model [file tail $::editor::file]" }
    switch -- [::editor::ask "Unsaved changes" \
                   "$name has unsaved changes. Save them before $action?" \
                   {save Save discard Discard cancel Cancel}] {
        save { return [::editor::saveMenu] }
        discard {
            ::autosave::remove $::editor::file
            return 1
        }
        default { return 0 }
    }
}

# A clean quit leaves no autosave behind.
proc ::editor::quit {} {
    if {[::editor::confirmDiscard quitting]} {
        ::autosave::remove $::editor::file
        exit 0
    }
}

# ---------------------------------------------------------------------------
# Generating the site.

# The key the output folder of the open model is remembered under.
proc ::editor::modelKey {} {
    if {$::editor::file ne ""} { return $::editor::file }
    return $::editor::root
}

# The output folder remembered for the open model, "" for none: the one
# of this session, else the one a session before chose for the model's file
# (siteFolders.tcl).
proc ::editor::outputFolder {} {
    set key [::editor::modelKey]
    if {[dict exists $::editor::outputFolders $key]} { return [dict get $::editor::outputFolders $key] }
    if {$::editor::file ne ""} { return [::siteFolders::lookup $::editor::file] }
    return ""
}

# Remembers the output folder of the model (its file, else its root); one of
# a file is kept for later sessions too. A settings file that can't be
# written costs only that memory: the status line says so.
proc ::editor::rememberFolder {key folder} {
    dict set ::editor::outputFolders $key $folder
    if {$key ne $::editor::file || $key eq ""} return
    if {[catch {::siteFolders::remember $key $folder} message]} {
        ::editor::status "The output folder is not remembered: $message"
    }
}

# Replaces what the messages pane shows: a list of {tag text ?element?}
# lines (addMessages).
proc ::editor::showMessages {lines} {
    variable messageElements
    if {![winfo exists .messages.text]} return
    .messages.text configure -state normal
    .messages.text delete 1.0 end
    set messageElements {}
    ::editor::addMessages $lines
}

# Adds lines ({tag text ?element?} each) at the end of the messages pane:
# the tag is "", warning or error; a line about an element keeps it, and a
# double click on the line leads to it (openMessage).
proc ::editor::addMessages {lines} {
    variable messageElements
    if {![winfo exists .messages.text]} return
    set t .messages.text
    $t configure -state normal
    foreach line $lines {
        lassign $line tag text element
        $t insert end $text\n [list $tag message[llength $messageElements]]
        set life [expr {$element eq "" ? 0 : [::modelEdit::life $element]}]
        lappend messageElements [list $element $life]
    }
    $t configure -state disabled
    $t see end
}

# The element the line of the messages pane is about (the first line is
# 0), "" when it is about none.
proc ::editor::messageElement {line} {
    variable messageElements
    return [lindex $messageElements $line 0]
}

# Whether the element of the line is still the one the line is about: its
# handle may since name an element the editor made again from a freed one.
proc ::editor::messageElementLives {line} {
    variable messageElements
    lassign [lindex $messageElements $line] element life
    return [expr {$element ne "" && [::modelEdit::life $element] == $life
                  && [::modelEdit::inModel $element]}]
}

# The line of the messages pane at the text index, "" for none.
proc ::editor::messageAt {index} {
    foreach tag [.messages.text tag names $index] {
        if {[regexp {^message([0-9]+)$} $tag -> line]} { return $line }
    }
    return ""
}

# A double click on the messages pane: a line about an element leads to it
# at the next idle time (never inside the binding); a failure shows in the
# status line, the messages stay.
proc ::editor::messageClicked {w x y} {
    set line [::editor::messageAt [$w index @$x,$y]]
    if {$line eq "" || [::editor::messageElement $line] eq ""} return
    after idle [list ::editor::openMessageReporting $line]
}

proc ::editor::openMessageReporting {line} {
    if {[catch {::editor::openMessage $line} message]} { ::editor::status $message }
}

# Leads to the element of the line of the messages pane: opens the view
# that draws it (that of the nearest element around it with a view of its
# own, else the overview), selects it there and shows it in the properties
# pane. Answers the canvas it is selected on. Fails with a message for the
# user when the line is about no element or the element left the model.
proc ::editor::openMessage {line} {
    set element [::editor::messageElement $line]
    if {$element eq ""} { error "the message is about no element of the model" }
    if {![::editor::messageElementLives $line]} {
        error "the element of the message is no longer in the model"
    }
    set c [::viewWindows::mainCanvas]
    set viewed [::viewWindows::viewedElement [::c::getParent $element] $::editor::root]
    if {$viewed ne ""} {
        set w [::viewWindows::open $viewed]
        set c [expr {[winfo exists $w.canvas] ? "$w.canvas" : ""}]
    }
    ::insertMarks::select $c $element
    return $c
}

# What the messages pane shows, as text.
proc ::editor::messagesText {} {
    if {![winfo exists .messages.text]} { return "" }
    return [string trimright [.messages.text get 1.0 end-1c] \n]
}

# Runs the code generator on the open model into the folder (by default the
# one remembered for the model) with a busy cursor, and shows its messages,
# warnings and errors in the messages pane. Answers the folder; a failed
# run is an error with the generator's message.
proc ::editor::generate {{folder ""}} {
    if {[::wm::isNull $::editor::root]} { error "there is no model to generate a site from" }
    if {$folder eq ""} { set folder [::editor::outputFolder] }
    if {$folder eq ""} { error "name the folder the site goes into" }
    set folder [file normalize $folder]
    ::editor::rememberFolder [::editor::modelKey] $folder
    set lines [list [list {} "Generating the site into $folder"]]
    if {[catch {file mkdir $folder} message]} {
        set failed 1
        set text [::userMessages::text $message]
        lappend lines [list error "error: $text"]
    } else {
        ::outputDirectory::setOutputDirectory $folder
        ::vlMessage::clear
        ::editor::busy 1
        set ::editor::generating 1
        set failed [catch {
            ::siteFolders::generate $folder {::c::startProcessor_codeGen $::editor::root}
        } message]
        set ::editor::generating 0
        ::viewWindows::runEnded
        ::editor::busy 0
        lappend lines {*}[::userMessages::generatorLines]
        if {$failed} {
            set text [::userMessages::generatorError $message]
            lappend lines {*}[::userMessages::generatorErrorLines $message]
        } else {
            lappend lines {*}[::editor::removedLines {*}$message]
        }
    }
    if {$failed} {
        lappend lines [list error "The site was not generated completely."]
        ::editor::status "Generating failed: $text"
    } else {
        lappend lines [list {} "Done: the site is in $folder"]
        ::editor::status "Generated the site into $folder"
    }
    ::editor::showMessages $lines
    if {$failed} { error $message }
    return $folder
}

# After a successful run: the lines of the messages pane that name the
# files an earlier run wrote and this one did not, which it removed, or
# why they stay (::siteFolders::generate).
proc ::editor::removedLines {removed problem} {
    # The site is there all the same: what can't be removed is a warning.
    if {$problem ne ""} {
        return [list [list warning "warning: the files of an earlier generation stay: $problem"]]
    }
    set lines {}
    foreach name $removed {
        lappend lines [list {} "Removed $name: this generation no longer writes it"]
    }
    return $lines
}

# Shows or takes away the busy cursor over the window.
proc ::editor::busy {on} {
    if {![winfo exists .view]} return
    # Only the cursor is at stake: a Tk without [tk busy] runs unmarked.
    if {$on} {
        catch {tk busy hold . -cursor watch}
        update idletasks
    } else {
        catch {tk busy forget .}
    }
}

proc ::editor::generateDialog {} {
    if {[::wm::isNull $::editor::root]} {
        ::editor::status "No model to generate a site from"
        return
    }
    set dir [::editor::outputFolder]
    if {$dir eq "" && $::editor::file ne ""} {
        set dir [file join [file dirname $::editor::file] [file rootname [file tail $::editor::file]]-site]
    }
    if {$dir eq ""} { set dir [file join [pwd] generated] }
    # The dialog starts only in a folder that exists (else in the working
    # one, often the model's): the one offered is made for it, and taken
    # away again when it stays unused. One that can't be made is offered
    # all the same.
    set made [expr {![file exists $dir] && ![catch {file mkdir $dir}]}]
    set folder [::wm::tkDialog tk_chooseDirectory -title "Generate the site into" \
                    -initialdir $dir -mustexist 0]
    if {$made && [file normalize $folder] ne [file normalize $dir]} {
        # A folder that is not empty by now is not ours to remove.
        catch {file delete -- $dir}
    }
    if {$folder eq ""} return
    # The messages pane and the status line already tell what went wrong.
    catch {::editor::generate $folder}
}

# ---------------------------------------------------------------------------
# Views and dialogs (viewWindows.tcl): a double click on an element in the
# overview or in a view opens its view.

source [file join [file dirname [info script]] textFit.tcl]
source [file join [file dirname [info script]] autosave.tcl]
source [file join [file dirname [info script]] userMessages.tcl]
source [file join [file dirname [info script]] siteFolders.tcl]
source [file join [file dirname [info script]] viewWindows.tcl]

# Opens the element's view in a window of its own (a style-sheet pair or a
# form condition: its dialog) and answers the window's path; an open one is
# raised. Fails with a message for the user when there is none to open.
proc ::editor::openView {element} {
    return [::viewWindows::open $element]
}

# ---------------------------------------------------------------------------
# Modelling: the undoable changes and the script API (modelEdit.tcl), the
# properties pane (properties.tcl), the insertion marks, selection, keys and
# Edit menu (insertMarks.tcl).

source [file join [file dirname [info script]] modelEdit.tcl]
source [file join [file dirname [info script]] properties.tcl]
source [file join [file dirname [info script]] insertMarks.tcl]

# What the edit path tells and asks the editor's layers: a processor's run
# makes a value set a placement; a new element takes a free place in its
# area; a new model is shown; the selection leaves a deleted element; the
# title marks a changed model; the status line says what an undo did.
::modelEdit::hook busy ::viewWindows::busy
::modelEdit::hook place ::insertMarks::freePlace
::modelEdit::hook open ::editor::show
::modelEdit::hook deleted ::editor::unselect
::modelEdit::hook modified ::editor::showModified
::modelEdit::hook status ::editor::status
