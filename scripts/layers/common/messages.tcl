# messages.tcl -- the core's messages and log, kept for the windows to show.

# ---------------------------------------------------------------------------
# Messages and logging.

if {![info exists ::log::messages]} { set ::log::messages {} }
if {![info exists ::vlMessage::messages]} { set ::vlMessage::messages {} }

# The shared answer of ::log::error (the canvas layer's own,
# interactive.tcl, also writes it on standard error).
proc ::layers::shared::logError {message} {
    lappend ::log::messages [list error $message]
    return ""
}

proc ::log::log {level message} {
    lappend ::log::messages [list $level $message]
    return ""
}

proc ::vlMessage::add {element level text} {
    lappend ::vlMessage::messages [list $element $level $text]
    return ""
}

proc ::vlMessage::getErrorLevel {} {
    set max 0
    foreach m $::vlMessage::messages {
        set level [lindex $m 1]
        if {[string is integer -strict $level] && $level > $max} { set max $level }
    }
    return $max
}

proc ::vlMessage::clear {} { set ::vlMessage::messages {} }
