# The benches' reading of the process's resident memory.
namespace eval ::bench {}

# The resident set size of this process in kB, from /proc/self/status.
proc ::bench::residentKb {} {
    set f [open /proc/self/status]
    set status [read $f]
    close $f
    regexp {VmRSS:\s+(\d+)} $status -> kb
    return $kb
}
