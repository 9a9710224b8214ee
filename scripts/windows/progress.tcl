# progress.tcl -- the one progress window of the editor: whatever makes the
# user wait (a model's load and first drawing, the listing of the folders
# an open or a save looks in, a picture that Ghostscript writes, a
# generation waiting for its site folder) shows it, with a Cancel
# button, and while it shows only its Cancel takes input.
#
# Two ways to wait under it. A work that runs in the editor's own thread (a
# load) calls ::editor::progress now and then and handles the events itself
# (::editor::loading). A wait for something outside (a process, a lock)
# goes through ::editor::waitFor, which asks its step from the event loop
# (`after`), so that the editor's other events (its after scripts, redraws,
# the windows) are handled while it waits: nothing waits on the window's
# thread.

namespace eval ::editor {
    variable progressCancelled 0 ;# Cancel was pressed in the progress window that shows
    variable progressFocus ""    ;# the focus before that window took it
    variable progressGrab ""     ;# the window whose grab it took over ("" for none)
    variable waits               ;# per wait that runs (::editor::waitFor): "" until it ends
    array set waits {}
    variable waitCount 0         ;# waits started
}

# Shows the progress window (.loading, its button .loading.cancel) once the
# work has run `elapsed` >= ::editor::loadingAfter milliseconds (half a
# second), or at once when `elapsed` is "now": titled `title`, saying
# `message`. Called again, it says the message given. While it shows, it
# holds the grab: only its Cancel takes input. Answers 1 once Cancel (or
# Escape, or the close box) was pressed, or the main window is gone, else
# 0; until the window shows, 0.
proc ::editor::progress {title message elapsed} {
    set w .loading
    # The main window gone, the window with it: Cancel.
    if {[::layers::applicationGone]} { return 1 }
    if {![winfo exists $w]} {
        # The window taken away by anything else (another program) was
        # Cancel: it is not made again for the same work.
        if {$::editor::progressCancelled} { return 1 }
        if {$elapsed ne "now" && $elapsed < $::editor::loadingAfter} { return 0 }
        toplevel $w
        ::textFit::title $w $title
        ::layers::ownDialog $w
        label $w.message -justify left -wraplength $::textFit::wrapWidth -padx 12 -pady 12
        button $w.cancel -text Cancel -width 10 -command {set ::editor::progressCancelled 1}
        pack $w.message -side top -fill x
        pack $w.cancel -side top -pady 8
        wm protocol $w WM_DELETE_WINDOW {set ::editor::progressCancelled 1}
        bind $w <Escape> {set ::editor::progressCancelled 1}
        bind $w <Destroy> {if {"%W" eq ".loading"} {set ::editor::progressCancelled 1}}
        set ::editor::progressFocus [focus]
        focus $w.cancel
        set ::editor::progressGrab [::layers::grabOver $w]
    }
    set text [::textFit::paragraph $message]
    if {[$w.message cget -text] ne $text} { $w.message configure -text $text }
    # A window not mapped yet takes no grab; the next call tries again. A
    # question asked inside the wait (the main window's close box, which
    # the grab does not hold back) keeps the grab while it is open.
    if {[grab current] eq ""} { catch {grab $w} } ;# (not mapped yet: the next call)
    return $::editor::progressCancelled
}

# The events of a tick of a load's or a drawing's work, which runs on
# inside the command that called it (the model read, or the model-building
# process waited for; a processor's run): once the progress window holds
# its grab (::editor::progress takes it once the window is mapped), a
# full update; until then (or without the window) only the idle tasks,
# which draw the windows, map the progress window and run what was put
# off to idle time, but take no input. What the full update may run, and
# why each is safe there:
#   - the progress window's Cancel, Escape and close box, and its taking
#     away by another program: they set ::editor::progressCancelled alone,
#     which the work's watch reads after the update;
#   - the pointer and the keys in the editor's other windows: the grab
#     holds them back (no edit, menu or second opening starts);
#   - what the grab does not hold back, the window manager's close boxes:
#     a view's closes its window (a drawing's watch then stops its
#     drawing: ::viewWindows::drawWatched), the main window's asks the
#     quit's question as at any time (::editor::quit): the work only
#     reads the model and its file, so an end there cuts nothing half
#     written;
#   - the timers and the idle tasks (redraws of the overview and of the
#     views, the autosave, the dialog's end of a run, the watch of windows
#     another program took away): while a processor runs (the first
#     drawing of a load, a view's drawing) ::viewWindows::busy holds every
#     redraw, autosave and release back until the run is over
#     (::viewWindows::runEnded); while a model is read apart they work on
#     the model open before, which is still the open one.
proc ::editor::progressEvents {} {
    if {[::layers::applicationGone]} return
    if {[winfo exists .loading] && [grab status .loading] ne "none"} {
        update
    } else {
        update idletasks
    }
}

# The watch of the listing of the folders an open or a save looks in first
# (::beside::listed calls it now and then with the milliseconds since
# the listing began): past ::editor::loadingAfter the
# progress window shows, titled and saying as given, and the events are
# handled as a load's (::editor::progressEvents); Cancel (Escape, its
# close box, the main window gone) ends the listing with the error the
# command `cancelled` raises. Its caller closes the window
# (::editor::progressDone).
proc ::editor::lookWatch {title message cancelled elapsed} {
    if {[::editor::progress $title $message $elapsed]} { {*}$cancelled }
    ::editor::progressEvents
    if {$::editor::progressCancelled} { {*}$cancelled }
}

# Closes the progress window, if it shows, giving the focus back to where it
# was before it.
proc ::editor::progressDone {} {
    set w .loading
    set ::editor::progressCancelled 0
    set before $::editor::progressGrab
    set ::editor::progressGrab ""
    ::layers::grabBack $w $before
    if {![::layers::windowThere $w]} return
    ::layers::focusAway $w $::editor::progressFocus
    bind $w <Destroy> {}
    destroy $w
}

# Waits, under the progress window, until the step is done. The step, a
# command prefix, is called at once and then every `interval` milliseconds
# from the event loop with the milliseconds since the wait began, and
# answers 1 when what it waits for is done, else 0; an error of it ends the
# wait with that error. The window (title and message as
# ::editor::progress takes them) shows from the first call that does not
# end the wait. Answers "done", or "cancelled" when Cancel, Escape or the
# close box ended the wait first, or the main window went (the step is not
# called again: what it waited for is the caller's to give up). The
# editor's events are handled meanwhile, its after scripts included. A wait
# started while another waits (an after script's) is refused: the progress
# window is the outer one's.
proc ::editor::waitFor {title message step {interval 100}} {
    foreach {id state} [array get ::editor::waits] {
        if {$state eq ""} {
            return -code error -errorcode {WM EDITOR WAITING} "the editor is already waiting for something"
        }
    }
    set start [clock milliseconds]
    if {[{*}$step 0]} { return done }
    if {[::layers::applicationGone]} { return cancelled }
    set id [incr ::editor::waitCount]
    set ::editor::waits($id) ""
    try {
        ::editor::progress $title $message now
        after $interval [list ::editor::waitTick $id $title $message $step $interval $start]
        vwait ::editor::waits($id)
        lassign $::editor::waits($id) how result options
        if {$how eq "error"} { return -options $options $result }
        return $how
    } finally {
        unset -nocomplain ::editor::waits($id)
        ::editor::progressDone
    }
}

# Ends every wait that runs as cancelled (the main window is gone: nothing
# is left to wait under; ::editor::mainGone).
proc ::editor::endWaits {} {
    foreach {id state} [array get ::editor::waits] {
        if {$state eq ""} { set ::editor::waits($id) cancelled }
    }
}

# One look of the wait `id` (::editor::waitFor): ends it when its step is
# done, fails or Cancel was pressed, else looks again after `interval`.
proc ::editor::waitTick {id title message step interval start} {
    if {![info exists ::editor::waits($id)]} return
    if {[::editor::progress $title $message now]} {
        set ::editor::waits($id) cancelled
        return
    }
    try {
        set done [{*}$step [expr {[clock milliseconds] - $start}]]
    } on error {result options} {
        set ::editor::waits($id) [list error $result $options]
        return
    }
    if {$done} {
        set ::editor::waits($id) done
        return
    }
    after $interval [list ::editor::waitTick $id $title $message $step $interval $start]
}
