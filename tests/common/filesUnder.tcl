# filesUnder.tcl -- what the tests that generate files look at: every file
# and folder a run left in its work folder.

# filesUnder folder
#   Every file and folder below the folder (hidden ones too), as paths
#   relative to the test's work folder ::work, sorted. A loop over a queue of
#   folders, so that a deep tree costs no stack.
proc filesUnder {folder} {
    set found {}
    set pending [list $folder]
    while {[llength $pending]} {
        set pending [lassign $pending dir]
        foreach path [glob -nocomplain -directory $dir * .*] {
            if {[file tail $path] in {. ..}} continue
            lappend found [string range $path [string length $::work]+1 end]
            if {[file isdirectory $path]} { lappend pending $path }
        }
    }
    return [lsort $found]
}
