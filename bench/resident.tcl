# The benches' reading of the process's resident memory and processor time.
namespace eval ::bench {}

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
