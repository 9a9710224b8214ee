# focus.tcl -- the keyboard focus of windows that go, and the dialogs of
# the editor's windows: each transient to the window it was asked from.

# ---------------------------------------------------------------------------
# The keyboard focus. A window about to go (a dialog, a progress window,
# rows made again) first gives the focus it holds to a window that stays:
# the one given (the window that had the focus before it), else the
# toplevel it is in, else the main window's last focus, else the main
# window. So Tk never has to move the focus off a window it is destroying,
# and no focus is ever given to a window that is gone or going.

proc ::layers::focusAway {w {back ""}} {
    if {![::layers::windowThere $w]} return
    # Only the focus the editor holds now is moved: a toplevel's remembered
    # focus, while the focus is in another window (or program), is Tk's to
    # pass on, and moving it would take the focus from where it is.
    if {![::layers::within [focus] $w]} return
    set candidates [list $back]
    if {[winfo toplevel $w] ne $w} { lappend candidates [winfo toplevel $w] }
    if {[winfo exists .]} { lappend candidates [focus -lastfor .] . }
    foreach to $candidates {
        if {$to ne "" && [winfo exists $to] && ![::layers::within $to $w]} {
            focus $to
            return
        }
    }
}

# Whether the window exists, in an application that is still there: once
# the main window is gone (another program took it away, or the editor
# ends) every command of Tk fails, winfo's too, and nothing of Tk is left
# to touch. Every wait and question ends then (::editor::waitFor,
# ::editor::ask), and what they do on their way out asks this first.
proc ::layers::windowThere {w} {
    return [expr {![catch {winfo exists $w} there] && $there}]
}
proc ::layers::applicationGone {} { return [expr {![::layers::windowThere .]}] }

# Whether the window x is the window w or lies inside it.
proc ::layers::within {x w} {
    return [expr {$x ne "" && ($x eq $w || [string first $w. $x] == 0)}]
}

# ---------------------------------------------------------------------------
# Dialogs. A dialog belongs to the window it was asked from: it is transient
# to that window (kept above it by the window manager, iconified with it)
# and raised, so that it never comes up behind it. That window is the
# toplevel of the widget given, else of the window an action of the editor
# runs in (a key or a double click there, a menu of the main window:
# ::layers::actingIn), else of the keyboard focus, else the main window; a
# window not shown (withdrawn, a menu) is passed over.

if {![info exists ::layers::acting]} { set ::layers::acting "" }

# Runs the command list as an action of the window w (the dialogs it asks
# belong to w's toplevel) and answers its result.
proc ::layers::actingIn {w command} {
    set before $::layers::acting
    set ::layers::acting $w
    try {
        return [uplevel #0 $command]
    } finally {
        set ::layers::acting $before
    }
}

# The toplevel a dialog asked now belongs to (see above).
proc ::layers::dialogParent {{near ""}} {
    foreach w [list $near $::layers::acting [focus]] {
        if {$w eq "" || ![winfo exists $w]} continue
        set top [winfo toplevel $w]
        if {[winfo class $top] ne "Menu" && [winfo viewable $top]} { return $top }
    }
    return .
}

# Makes the toplevel w a dialog of the window given (by default the one
# dialogParent answers) and raises it. A parent that is not shown is no
# master: a window manager may keep the transient of a withdrawn window
# withdrawn too.
proc ::layers::ownDialog {w {parent ""}} {
    if {$parent eq ""} { set parent [::layers::dialogParent] }
    if {$parent ne $w && [winfo exists $parent] && [winfo viewable $parent]} {
        wm transient $w $parent
    }
    raise $w
}

# Makes the toplevel w anew, with the title, as a dialog of the window
# dialogParent answers: a dialog of that path left over from before goes
# first (put off). Answers the window that had the focus before, which
# the dialog gives it back to when it goes (::layers::focusAway w back).
proc ::layers::newDialog {w title} {
    ::layers::focusAway $w
    destroy $w
    set back [focus]
    set parent [::layers::dialogParent]
    toplevel $w
    ::textFit::title $w $title
    ::layers::ownDialog $w $parent
    return $back
}

# The grab of the editor's dialogs nests as their questions do: a dialog
# asked while another holds the grab (a question inside a dialog that
# waits, or inside a wait under the progress window) takes it, and when it
# goes the grab goes back to that one, so that the dialog still waiting
# below holds back the other windows again. ::layers::grabOver takes the grab
# for the dialog w and answers the window it took it from ("" for none);
# ::layers::grabBack lets w's grab go and gives it back to that window, while
# no other holds one. (A grab fails while the dialog is not yet viewable:
# it is asked all the same.)
proc ::layers::grabOver {w} {
    set before [grab current]
    if {$before eq $w} { set before "" }
    # (Not viewable yet, the dialog takes no grab: asked all the same.)
    catch {grab $w}
    return $before
}
proc ::layers::grabBack {w before} {
    if {[::layers::applicationGone]} return
    if {[winfo exists $w] && [grab current] eq $w} { grab release $w }
    # (One withdrawn meanwhile takes no grab back: the others are free.)
    if {$before ne "" && [winfo exists $before] && [grab current] eq ""} { catch {grab $before} }
}

# The toplevels another program took away and the editor then destroyed.
set ::layers::takenAway 0
proc ::layers::noteTakenAway {} { incr ::layers::takenAway }

# Runs one of Tk's dialogs (tk_getOpenFile, tk_chooseDirectory,
# tk_messageBox ...) with its options as a dialog of the window it belongs
# to: its -parent (unless the options name one), and raised once it shows
# (its wait has begun then). Answers what the dialog answers; "" when it
# was taken away by another program, or the main window with it.
proc ::layers::tkDialog {command args} {
    if {[::layers::applicationGone]} { return "" }
    if {[dict exists $args -parent]} {
        set parent [dict get $args -parent]
    } else {
        set parent [::layers::dialogParent]
        lappend args -parent $parent
    }
    set raising [after 0 [list ::layers::raiseDialogsOf $parent]]
    # A dialog taken away by another program (::layers::noteTakenAway) is put
    # off, whatever Tk's own dialog makes of its window gone.
    set swept $::layers::takenAway
    try {
        return [$command {*}$args]
    } on error {message options} {
        if {$::layers::takenAway != $swept || [::layers::applicationGone]} { return "" }
        return -options $options $message
    } finally {
        after cancel $raising
    }
}

# Raises the dialogs of the window that show: its toplevel children
# transient to it.
proc ::layers::raiseDialogsOf {parent} {
    if {![winfo exists $parent]} return
    foreach w [winfo children $parent] {
        if {[winfo toplevel $w] eq $w && [wm transient $w] eq $parent && [wm state $w] eq "normal"} {
            raise $w
        }
    }
}
