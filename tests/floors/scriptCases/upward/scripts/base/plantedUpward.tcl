# The edit path's floor telling the window's status line itself.
proc ::modelEdit::plantedUpward {} {
    ::editor::status "done"
}
