# filesUnder.tcl -- the files below a folder: every file and folder a run
# left in its work folder, as the tests that generate files look at them,
# and the files of a kind below a folder of the project, as the checks of
# its sources read them.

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

# filesMatching folder patterns
#   Every file below the folder, its subfolders' too (hidden ones not), whose
#   name matches one of the glob patterns, each once, as the folder's path
#   joined with its own, sorted: the files of a kind that a check of the
#   project's sources reads.
proc filesMatching {folder patterns} {
    set found {}
    set pending [list $folder]
    while {[llength $pending]} {
        set pending [lassign $pending dir]
        lappend found {*}[glob -nocomplain -directory $dir -types f {*}$patterns]
        lappend pending {*}[glob -nocomplain -directory $dir -types d *]
    }
    return [lsort -unique $found]
}
