# The edit path's floor reading the window's open file itself.
proc ::modelEdit::plantedVariable {} {
    return [file tail $::editor::title]
}
