# questions.tcl -- the editor's questions (::editor::ask, the window .ask)
# answered as a user answers them, for the tests of opening, saving and
# autosaves: while a script runs, by a button, the Escape key or the close
# box in turn; or, in an editor a test starts, Restore for good.

# Runs the script in the caller's frame, answering each question it asks
# with the answers in turn: a button's name (restore, discard, saveAs ...),
# "escape" or "close" for the key and the close box, or "" for Not now
# (the close box where there is none); once they ran out, with then.
# Answers the questions' texts, each on one line.
proc answering {answers script {then ""}} {
    set ::answering [dict create answers $answers then $then texts {} seen $::editor::asked answer ""]
    set ::answeringAfter [after 100 answerQuestion]
    try {
        uplevel 1 $script
    } finally {
        after cancel $::answeringAfter
    }
    return [lmap text [dict get $::answering texts] { string map {\n " "} $text }]
}

# Answers the question on the screen, if one is, and looks again a moment
# later. A question still there is one whose key a loaded X server did not
# deliver yet: it counts once, and gets its answer again.
proc answerQuestion {} {
    if {[winfo exists .ask]} {
        if {$::editor::asked != [dict get $::answering seen]} {
            dict set ::answering seen $::editor::asked
            dict lappend ::answering texts [.ask.message cget -text]
            set answers [dict get $::answering answers]
            dict set ::answering answer [dict get $::answering then]
            if {[llength $answers]} {
                dict set ::answering answer [lindex $answers 0]
                dict set ::answering answers [lrange $answers 1 end]
            }
        }
        set answer [dict get $::answering answer]
        switch -- $answer {
            "" {
                if {[winfo exists .ask.buttons.later]} {
                    .ask.buttons.later invoke
                } else {
                    uplevel #0 [wm protocol .ask WM_DELETE_WINDOW]
                }
            }
            escape {
                # Keys go where the focus is: the question's own.
                focus -force .ask
                event generate .ask <Escape>
            }
            close { uplevel #0 [wm protocol .ask WM_DELETE_WINDOW] }
            default { .ask.buttons.$answer invoke }
        }
    }
    set ::answeringAfter [after 100 answerQuestion]
}

# Answers every question that offers Restore with it, from now on (an
# editor a test starts, which gives back the model a save left).
proc restoreAlways {} {
    if {[winfo exists .ask.buttons.restore]} { .ask.buttons.restore invoke }
    after 100 restoreAlways
}
