# opening.tcl -- opening a model (read, or run apart, under a progress
# window with Cancel), making it the open one, and redrawing its overview
# after the model changed.

# ---------------------------------------------------------------------------
# Opening a model.

# Reads the model file, or runs it apart (base/modelFile.tcl), and answers the
# root it built. A load that takes more than a moment shows a window with a
# Cancel button (.loading, its button .loading.cancel) until it ends; the
# command `then`, when given, is called with the root before the window
# goes (the first drawing of the model, which takes no input either). A
# script's builder is given the arguments. Bytes, when given, stand for the
# file's (::modelFile::load).
proc ::editor::load {file {then {}} {arguments {}} args} {
    set ::editor::loadCancelled 0
    set watch [list ::modelFile::watch $file [clock milliseconds] [::modelFile::native::resident] \
                   [list ::editor::loading $file]]
    try {
        set root [::modelFile::load $file [list ::editor::loading $file] $arguments {*}$args]
        if {[llength $then]} {
            # The first drawing is part of the load: its Cancel and limits
            # hold for it (::editor::redraw).
            set ::editor::drawWatch $watch
            try {
                {*}$then $root
            } finally {
                set ::editor::drawWatch {}
            }
        }
        return $root
    } finally {
        ::editor::progressDone
    }
}

# Called every tenth of a second of a load (base/modelFile.tcl) with the time
# since its start: after ::editor::loadingAfter milliseconds (half a
# second) the progress window opens (progress.tcl); its events and the
# editor's are handled. Answers 1 once Cancel was pressed.
set ::editor::loadingAfter 500
proc ::editor::loading {file elapsed} {
    set tail [::modelFile::tail $file]
    if {[::editor::progress "Opening model" "Opening $tail ..." $elapsed]} {
        set ::editor::loadCancelled 1
    }
    # A passing hint: the progress window says what is opened.
    if {[winfo exists .loading]} { ::editor::status "Opening $tail: [expr {$elapsed / 1000}] s" 1 }
    ::editor::progressEvents
    # (A Cancel the update handled counts now.)
    if {$::editor::progressCancelled} { set ::editor::loadCancelled 1 }
    return $::editor::loadCancelled
}

# Opens the model that the file builds and draws its overview. A file that
# fails keeps the model that was open. When a save in place of the file
# did not end (saveRecords.tcl) the user may open the model as that save
# saved it instead, and when the file has a newer autosave (autosave.tcl)
# the user may restore its changes instead: the model is then the file's,
# with unsaved changes; a question put off opens nothing (the status line
# says so) and answers "". A file that carries the cut mark of a save in
# place holds no model: its load refuses it (::modelFile::load), and the
# status line says where its record was or who holds it. The folders the
# open looks in beside the file are listed first, each once
# (::saveRecords::seen), under the load's progress window past a moment:
# its Cancel ends the open there with the load's error of a Cancel,
# nothing asked or taken. What a later save compares the file with
# (::editor::stamp) is the file as it was when its questions were put, or
# for restored changes the file their work began from; what the editor's
# autosaves say their work began from (::autosave::mark) is that file too.
# No autosave tick writes once its questions are answered, while it loads
# and shows what was chosen (::autosave::tick); while it looks and asks the
# ticks go on writing the model open before.
proc ::editor::open {file} {
    ::editor::window
    set previous $::vlAccess::rootNode
    set file [::modelFile::normalize $file]
    # The file as it was when its questions were put: what another program
    # writes while one is open is no part of what the user opens.
    set stamp [::editor::stampOf $file]
    set began [::autosave::beganOf $file]
    # What the open looks at beside the file first (the folders listed
    # once, under the load's progress window past a moment: its Cancel ends
    # the open there, nothing asked or taken).
    set tail [::modelFile::tail $file]
    try {
        set seen [::saveRecords::seen $file [list ::editor::lookWatch "Opening model" "Opening $tail ..." \
                                                 [list ::modelFile::stopped $file cancel]]]
    } on error {message options} {
        ::editor::status "Cannot open $tail: [::userMessages::text $message $options]"
        return -options $options $message
    } finally {
        ::editor::progressDone
    }
    set offer [::autosave::offer $file $seen]
    if {[dict get $offer choice] eq "putoff"} {
        ::editor::status "[::modelFile::tail $file] was not opened: a save of it did not end, and the\
            question was put off (it is asked again at the next open)"
        return ""
    }
    incr ::editor::opening
    try {
        return [::editor::openChosen $file $offer $previous $stamp $began]
    } finally {
        incr ::editor::opening -1
    }
}

# The open of the file as its questions chose (::editor::open).
proc ::editor::openChosen {file offer previous stamp began} {
    set from [dict get $offer from]
    set restored [expr {[dict get $offer choice] eq "restore"}]
    # (A restored autosave is what its check read of it.)
    set bytes [expr {$restored ? [list [dict get $offer bytes]] : {}}]
    set notes [lsearch -all -inline -not -exact [list $::saveRecords::note $::autosave::note] ""]
    if {[catch {::editor::load $from [list ::editor::showFile $file] {} {*}$bytes} root options]} {
        set ::vlAccess::rootNode $previous
        foreach record [dict get $offer declined] { ::autosave::release $record }
        # (What the look found may tell why: another editor holds a save that did not end.)
        ::editor::status [join [list "Cannot open [::modelFile::tail $from]: [::userMessages::text $root $options]" \
                                    {*}$notes] "; "]
        return -options $options $root
    }
    set ::editor::stamp [expr {[dict get $offer stamp] ne "" ? [dict get $offer stamp] : $stamp}]
    set ::autosave::mark [expr {$restored ? [dict get $offer mark] : $began}]
    # The records of the saves the user declined go once the file opened
    # (those of one save left to lie by the look, while no editor took them
    # since).
    foreach record [dict get $offer declined] {
        if {[::autosave::take $record]} { ::autosave::release $record forget }
    }
    if {$restored} {
        ::modelEdit::unsaved
        if {[dict get $offer kind] eq "cut"} {
            ::editor::status "Opened [::modelFile::tail $file] as the save that did not end saved it: save\
                it to keep that"
        } else {
            ::editor::status "Restored the unsaved changes of [::modelFile::tail $file]"
        }
    }
    if {[llength $notes]} { ::editor::status [join $notes "; "] }
    return $root
}

proc ::editor::showFile {file root} { ::editor::show $root $file }

# Makes the model of the root the open one (the file it came from, "" for
# none, names it in the title) and draws its overview. The positions its
# first drawing gives boxes that overlap or have none are an undo step of
# their own. A first drawing stopped (a load's Cancel or limit,
# ::editor::redraw) keeps the model that was open, and the new one is
# freed.
proc ::editor::show {root {file ""}} {
    ::editor::window
    set previous $::vlAccess::rootNode
    set previousFile $::editor::file
    if {$::editor::handler ne "" && ![::wm::isNull $previous]} {
        ::c::removeChangeHandler $previous $::editor::handler
    }
    if {$::editor::handler eq ""} {
        set ::editor::handler [::c::ChangeHandler_new [list ::editor::modelChanged]]
    }
    set previousStamp $::editor::stamp
    ::editor::useRoot $root $file
    # (An opening sets it to the file as it was before it was read.)
    set ::editor::stamp [expr {$file eq "" ? "" : [::editor::stampOf $file]}]
    # The messages of the model before are no concern of this one.
    ::editor::showMessages {}
    ::c::addChangeHandler $root $::editor::handler
    set ::vlDraw::selected 0x0
    # Another model: its overview keeps none of the items drawn before.
    ::layers::calls::forgetItems .view.canvas
    # Nor any image of the model before: the images are read afresh.
    ::layers::calls::releaseImages
    ::modelEdit::gather 1
    set modified $::editor::modified
    set changes $::editor::changes
    if {[catch {::editor::redraw} message options]} {
        ::modelEdit::gather 0
        ::c::removeChangeHandler $root $::editor::handler
        ::editor::useRoot $previous $previousFile
        set ::editor::stamp $previousStamp
        if {![::wm::isNull $previous]} { ::c::addChangeHandler $previous $::editor::handler }
        ::layers::calls::forgetItems .view.canvas
        ::editor::redraw
        set ::editor::modified $modified
        set ::editor::changes $changes
        ::editor::showTitle
        ::editor::release [list $root]
        return -options $options $message
    }
    set placements [::modelEdit::gather 0]
    # An untitled model's output folder was its root's: that root goes.
    if {$previousFile eq ""} { dict unset ::editor::outputFolders $previous }
    ::viewWindows::modelReplaced
    set ::editor::modified 0
    set ::editor::changes 0
    set ::editor::redraws 0
    set discarded [::modelEdit::forget]
    if {![::wm::isNull $previous] && $previous ne $root} { lappend discarded $previous }
    ::modelEdit::placementStep $placements
    ::properties::show 0x0
    ::editor::showTitle
    ::autosave::start
    ::editor::release $discarded
    return $root
}

# The root and its file are the open model's.
proc ::editor::useRoot {root file} {
    set ::vlAccess::rootNode $root
    set ::editor::file $file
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

# File > New: a new model (base/api.tcl), after asking about unsaved changes.
proc ::editor::newMenu {} {
    if {![::editor::confirmDiscard "starting a new model"]} return
    ::editor::new
    ::editor::status "A new model: add pages, tables and forms on the green marks (Edit > Insert mode)"
}

proc ::editor::openDialog {} {
    if {![::editor::confirmDiscard "opening another model"]} return
    set file [::layers::tkDialog tk_getOpenFile -title "Open model" -initialdir [::editor::modelFolder] \
                  -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} return
    if {[catch {::editor::open $file} message options]} {
        ::layers::tkDialog tk_messageBox -icon error -title "Open model" \
            -message [::textFit::paragraph [::userMessages::text $message $options]]
    }
}

# ---------------------------------------------------------------------------
# Changes and redraws.

set ::editor::drawWatch {}
set ::editor::drawStop {}
set ::editor::drawWatching 0

# The watch of a first drawing (::wm::watchRuns): the load's watch, whose
# error stops the drawing and is kept for ::editor::redraw to answer.
proc ::editor::drawWatched {} {
    if {[llength $::editor::drawStop]} { error [lindex $::editor::drawStop 0] }
    if {$::editor::drawWatching} return
    set ::editor::drawWatching 1
    set failed [catch {uplevel #0 $::editor::drawWatch} message options]
    set ::editor::drawWatching 0
    if {$failed} {
        set ::editor::drawStop [list $message [dict get $options -errorcode]]
        return -options $options $message
    }
}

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
    if {[::wm::isNull $::vlAccess::rootNode]} {
        ::layers::calls::clear
        ::viewWindows::useCanvas $previousCanvas
        ::editor::status "No model"
        return
    }
    # The items drawn again with the same words are kept. A first drawing
    # of a load runs under the load's watch (::editor::drawWatch: its
    # Cancel and limits), which stops it with the load's error.
    ::layers::calls::redrawBegin
    set ::editor::running 1
    set ::editor::drawStop {}
    set watched [llength $::editor::drawWatch]
    if {$watched} { ::wm::watchRuns ::editor::drawWatched }
    set failed [catch {::c::startProcessor_rootView $::vlAccess::rootNode} message options]
    if {$watched} { ::wm::watchRuns {} }
    set ::editor::running 0
    ::layers::calls::redrawEnd
    ::viewWindows::runEnded
    incr ::editor::redraws
    if {[llength $::editor::drawStop]} {
        ::viewWindows::useCanvas $previousCanvas
        lassign $::editor::drawStop text code
        set ::editor::drawStop {}
        return -code error -errorcode $code $text
    }
    ::viewWindows::drawn $c
    if {$failed} {
        set ::editor::lastError $message
        puts stderr $message
        set text "The overview could not be drawn: [::userMessages::text $message $options]"
        ::editor::showMessages [list [list error $text]]
        ::editor::status $text
    } else {
        set ::editor::lastError ""
        ::editor::status "Overview drawn: [::layers::calls::itemCount $c] items"
    }
    ::viewWindows::useCanvas $previousCanvas
    return ""
}
