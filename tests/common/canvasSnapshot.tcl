# canvasSnapshot.tcl -- what a canvas holds, item for item, for the tests
# that compare a redrawn canvas with a fresh drawing.
#
#   source [file join $::env(WM_TESTS) common canvasSnapshot.tcl]
#   difference [snapshot $c] $fresh

# Every item of the canvas in stacking order: its kind, coordinates, tags
# (but Tk's own "current") and options.
proc snapshot {c} {
    set out {}
    foreach id [$c find all] {
        set options {}
        foreach option [$c itemconfigure $id] {
            if {[lindex $option 0] ne "-tags"} { lappend options [lindex $option 0] [lindex $option end] }
        }
        set tags [lsearch -all -inline -not -exact [$c gettags $id] current]
        lappend out [list [$c type $id] [$c coords $id] $tags $options]
    }
    return $out
}

# The first difference of two snapshots, "" when they are the same.
proc difference {a b} {
    if {[llength $a] != [llength $b]} { return "[llength $a] items against [llength $b]" }
    foreach x $a y $b {
        if {$x ne $y} { return [list $x $y] }
    }
    return ""
}
