# viewRuns.tcl -- what the view benches (bench/rootView.tcl, bench/views.tcl)
# share: a fresh canvas, a timed run of a processor or of a replay of
# recorded Tk calls, and the median of the times.
namespace eval ::bench {}

# A fresh, empty canvas under the editor's name for it, and no dialog.
proc ::bench::fresh {} {
    set c [::editor::window]
    ::canvasLayer::clear
    ::dialogWindow::clear
    destroy $c
    canvas $c -width 900 -height 650 -background white -highlightthickness 0
    grid $c -row 0 -column 0 -sticky nsew
    # The old canvas's going made the layer forget it: the new one is the
    # canvas in use.
    set ::vlDraw::canvas $c
    update
}

# The time of the script in the caller's frame, in microseconds; what it
# left for idle time is done after the clock stops.
proc ::bench::timed {script} {
    set t [clock microseconds]
    uplevel 1 $script
    set us [expr {[clock microseconds] - $t}]
    update idletasks
    return $us
}

# One run of the processor on the element into a fresh canvas, the layer's
# measure cache empty: its time.
proc ::bench::run {processor element} {
    ::bench::fresh
    ::canvasLayer::clearMeasureCache
    return [::bench::timed [list ::c::startProcessor_$processor $element]]
}

# The recorded calls made again into a fresh canvas (so that item numbers
# agree with the recording): their time. A call that fails (one for a
# widget a replayed call destroyed) is passed over.
proc ::bench::replay {calls} {
    ::bench::fresh
    return [::bench::timed {
        foreach call $calls { catch {{*}$call} }
    }]
}

