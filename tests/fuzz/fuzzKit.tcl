# fuzzKit.tcl -- what the fuzzes of this folder share: their random
# choices, the background errors they note, and a case's failure.

# A random element of the list; whether a chance of p comes up; a whole
# number from 0 up to below n.
proc pick {list} { lindex $list [expr {int(rand() * [llength $list])}] }
proc chance {p} { expr {rand() < $p} }
proc upTo {n} { expr {int(rand() * $n)} }

# Background errors are faults of the editor's own scripts (a binding, an
# idle redraw): each is noted, and the case fails with the first.
set bgerrors {}
proc bgerror {message} { lappend ::bgerrors [list $message $::errorInfo] }

# The case ::case failed: the text, with the fuzz's name (::fuzzName) and
# the replay of the case (::seed); the editor ends with status 1.
proc failCase {text} {
    puts "$::fuzzName: FAILED in case $::case (replay: WM_FUZZ_SEED=$::seed WM_FUZZ_CASE=$::case): $text"
    flush stdout
    exit 1
}
