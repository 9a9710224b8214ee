# viewDrawing.tcl -- the drawing of the views' windows: their processor's
# run under a watch whose progress window's Cancel stops it, the
# window's size that follows its drawing, a redraw asked for, a picture.

# Runs the window's processor on its element: a view draws on its canvas
# afresh, a dialog hands its fields over again. Notes the run's error in
# the window (its status line shows it).
proc ::viewWindows::draw {w} {
    variable windows
    variable drawing
    set info [dict get $windows $w]
    set element [dict get $info element]
    set command [list ::c::startProcessor_[dict get $info processor] $element]
    if {[dict get $info kind] eq "dialog"} {
        set drawing $w
        set failed [catch {uplevel #0 $command} message options]
        set drawing ""
        ::viewWindows::runEnded
    } else {
        set c [dict get $info canvas]
        set previous [::viewWindows::useCanvas $c 1]
        # The items drawn again with the same words are kept. The run is
        # watched: one that takes more than a moment (thousands of boxes
        # at one spot that its placement puts apart) shows the progress
        # window, whose Cancel stops it; while another work shows that
        # window (a drawing asked for while it waits), the run is that
        # work's to wait for.
        ::layers::calls::redrawBegin
        set drawing $w
        variable drawStarted [clock milliseconds]
        variable drawStop ""
        set watched [expr {![winfo exists .loading]}]
        if {$watched} { ::wm::watchRuns [list ::viewWindows::drawWatched [dict get $info name]] }
        try {
            set failed [catch {uplevel #0 $command} message options]
        } finally {
            if {$watched} {
                ::wm::watchRuns {}
                ::editor::progressDone
            }
        }
        if {$drawStop ne ""} {
            set failed 1
            lassign $drawStop message code
            set options [list -errorcode $code]
        }
        set drawing ""
        ::viewWindows::runEnded
        if {![winfo exists $c]} {
            # A script of the run closed the window.
            ::viewWindows::useCanvas $previous
            return
        }
        ::layers::calls::redrawEnd
        ::viewWindows::drawn $c
        set items [::layers::calls::itemCount $c]
        if {$previous ne "" && [winfo exists $previous]} { ::viewWindows::useCanvas $previous }
    }
    if {![dict exists $windows $w]} { return }
    dict set windows $w redraws [expr {[dict get $windows $w redraws] + 1}]
    if {$failed} {
        dict set windows $w error $message
        dict set windows $w errorOptions [list -errorcode [dict get $options -errorcode]]
        ::viewWindows::status $w \
            "The [dict get $info name] could not be drawn: [::userMessages::text $message $options]"
    } else {
        dict set windows $w error ""
        dict set windows $w errorOptions {}
        if {[dict get $info kind] ne "dialog"} {
            ::viewWindows::status $w "Drawn: $items items"
            # The first drawing's fit is made when the window opens; a
            # later drawing that grew grows the window with it.
            if {[dict get $windows $w redraws] > 1} { ::viewWindows::fit $w 1 }
        }
    }
}

# View > Redraw: the window drawn again now (at idle time while a
# processor runs).
proc ::viewWindows::redrawWindow {w} {
    variable windows
    variable dirty
    if {![dict exists $windows $w]} return
    dict set dirty $w 1
    if {[::viewWindows::busy]} {
        ::viewWindows::schedule
    } else {
        ::viewWindows::redrawDirty
    }
}

# View > Save picture...: the view's canvas, as File > Save picture... saves
# the overview's.
proc ::viewWindows::pictureDialog {w} {
    variable windows
    if {![dict exists $windows $w]} return
    set element [dict get $windows $w element]
    set name [string map {. _ / _} [::wm::elementName $element]].ps
    ::editor::screenshotDialog $w.canvas $name
}

proc ::viewWindows::status {w text} { ::editor::statusIn $w.status $text }

# The watch of a view's drawing (::wm::watchRuns), its view's name given:
# after ::editor::loadingAfter milliseconds the progress window shows and
# the editor's events are handled; its Cancel stops the drawing, with the
# message kept for ::viewWindows::draw (the error the run ends with is
# only its text). So does the window's closing meanwhile (its close box,
# which the progress window's grab does not hold back): nothing shows
# what is left to draw.
proc ::viewWindows::drawWatched {name} {
    variable drawStarted
    variable drawStop
    if {$drawStop ne ""} { error [lindex $drawStop 0] }
    set elapsed [expr {[clock milliseconds] - $drawStarted}]
    set cancelled [::editor::progress "Drawing" "Drawing the $name ..." $elapsed]
    if {!$cancelled && [winfo exists .loading]} {
        ::editor::progressEvents
        set cancelled $::editor::progressCancelled
    }
    if {$cancelled} {
        set drawStop [list "its drawing was cancelled" {WM VIEW CANCELLED}]
        error [lindex $drawStop 0]
    }
    if {![dict exists $::viewWindows::windows $::viewWindows::drawing]} {
        set drawStop [list "its window was closed while it was drawn" {WM VIEW CLOSED}]
        error [lindex $drawStop 0]
    }
}

# Sizes a view's canvas to show its whole drawing, up to what the screen
# holds right of and below where the window stands (from the screen's
# corner while it is not on the screen yet), beside the window's menu,
# scroll bars and status line: at its first drawing to the drawing's size;
# after a later one (grow 1) only larger, never smaller than it asks now.
# (A window put aside for the next view stands again where it stood.)
# A window its user has sized keeps the size it was given, whatever its
# canvas asks (Tk holds a toplevel that its window manager resized, or `wm
# geometry` sized, at that size).
proc ::viewWindows::fit {w {grow 0}} {
    set c $w.canvas
    if {![winfo exists $c]} return
    set box [$c bbox all]
    if {[llength $box] != 4} return
    set width [expr {[lindex $box 2] + 20}]
    set height [expr {[lindex $box 3] + 20}]
    # (Where its frame stands, as its window manager placed it: the menu
    # below counts in the room's margin.)
    set left 0
    set top 0
    if {([winfo ismapped $w] || [wm state $w] eq "withdrawn")
            && [regexp {^\d+x\d+\+(-?\d+)\+(-?\d+)$} [wm geometry $w] -> x y]} {
        set left [expr {max(0, $x)}]
        set top [expr {max(0, $y)}]
    }
    set maxWidth [expr {[winfo screenwidth $w] - $left - 80}]
    set maxHeight [expr {[winfo screenheight $w] - $top - 160}]
    set width [expr {max(200, min($width, $maxWidth))}]
    set height [expr {max(150, min($height, $maxHeight))}]
    if {$grow} {
        set width [expr {max($width, [$c cget -width])}]
        set height [expr {max($height, [$c cget -height])}]
        if {$width == [$c cget -width] && $height == [$c cget -height]} return
    }
    $c configure -width $width -height $height
}
