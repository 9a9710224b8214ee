# common.tcl -- what the benches share: the folders of the project's files
# they use, the reading of the process's resident memory and processor time,
# and the median and the best of their times. Every bench sources it first:
#     source [file join [file dirname [info script]] common.tcl]
namespace eval ::bench {}

# The project's folder and its tests' folder, as the Tcl tests are given
# them (WM_SOURCE, WM_TESTS): a bench names the helpers of the tests it
# uses by them, [file join $::env(WM_TESTS) common modelWalk.tcl], and the
# examples by [file join $::env(WM_SOURCE) examples guestbook.tcl].
if {![info exists ::env(WM_SOURCE)]} {
    set ::env(WM_SOURCE) [file dirname [file dirname [file normalize [info script]]]]
}
if {![info exists ::env(WM_TESTS)]} { set ::env(WM_TESTS) [file join $::env(WM_SOURCE) tests] }

# The resident set size of this process in kB, from /proc/self/status.
proc ::bench::residentKb {} {
    set f [open /proc/self/status]
    set status [read $f]
    close $f
    regexp {VmRSS:\s+(\d+)} $status -> kb
    return $kb
}

# The processor time of this process so far, in microseconds.
proc ::bench::cpu {} {
    set f [open /proc/self/stat]
    set stat [read $f]
    close $f
    # The fields after the command's name in parentheses (which may hold
    # blanks); utime and stime are the 14th and 15th of the line.
    set fields [string range $stat [expr {[string last ) $stat] + 2}] end]
    return [expr {([lindex $fields 11] + [lindex $fields 12]) * 1000000 / 100}]
}

# The best time of the script over the repeats, run in the caller's frame,
# in microseconds.
proc ::bench::best {repeats script} {
    set best ""
    for {set r 0} {$r < $repeats} {incr r} {
        set t [lindex [time {uplevel 1 $script}] 0]
        if {$best eq "" || $t < $best} { set best $t }
    }
    return $best
}

# The median of the values (the upper one of an even count).
proc ::bench::median {values} {
    set sorted [lsort -real $values]
    return [lindex $sorted [expr {[llength $sorted] / 2}]]
}
