# filesUnder.tcl -- what the tests that generate files look at: every file
# and folder a run left in its work folder.

# pathsUnder folder
#   Every file and folder below the folder (hidden ones too), each as the
#   folder's path joined with its own, in the order found; a link is listed,
#   not followed. A loop over a queue of folders, so that a deep tree costs
#   no stack.
proc pathsUnder {folder} {
    set found {}
    set pending [list $folder]
    while {[llength $pending]} {
        set pending [lassign $pending dir]
        foreach path [glob -nocomplain -directory $dir * .*] {
            if {[file tail $path] in {. ..}} continue
            lappend found $path
            if {[file isdirectory $path] && [file type $path] ne "link"} { lappend pending $path }
        }
    }
    return $found
}

# filesUnder folder
#   The paths below the folder as pathsUnder finds them, relative to the
#   test's work folder ::work, sorted.
proc filesUnder {folder} {
    return [lsort [lmap path [pathsUnder $folder] {string range $path [string length $::work]+1 end}]]
}
