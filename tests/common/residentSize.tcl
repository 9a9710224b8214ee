# residentSize.tcl -- the editor's resident size, as the tests that bound
# the memory a case may take read it.

# The process's resident size in MB (/proc/self/statm, pages of 4 KiB).
proc residentMegabytes {} {
    set f [open /proc/self/statm]
    set pages [lindex [read $f] 1]
    close $f
    return [expr {$pages * 4096 >> 20}]
}
