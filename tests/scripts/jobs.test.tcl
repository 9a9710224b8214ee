# jobs.test.tcl -- each script of the editor (scripts/, the tables'
# sources there too) and of the site's tools (site/) holds one job, which
# its head names: its first comment line, within its first three lines,
# says "<its name> -- <its job>". A change that gives a file a second job
# splits it along the jobs, each file heading its own (MAINTAINING.md,
# "The scripts' floors"); a reader finds a job by the heads.
package require tcltest 2
namespace import ::tcltest::*

set top [file normalize $::env(WM_SOURCE)]

# The files below the folder, its subfolders' too, but its notes and its
# build rules.
proc scriptsBelow {dir} {
    set out {}
    foreach path [lsort [glob -nocomplain -directory $dir *]] {
        if {[file isdirectory $path]} {
            lappend out {*}[scriptsBelow $path]
        } elseif {[file tail $path] ne "CMakeLists.txt" && [file extension $path] ne ".md"} {
            lappend out $path
        }
    }
    return $out
}

# The job the file's head names ("" for none): its first comment line
# among its first three (a "#!" line, "<?php" before it), in the comment
# marks of Tcl, the shell, C and PHP.
proc jobOf {path} {
    set f [open $path]
    set lines [lrange [split [read $f] \n] 0 2]
    close $f
    set name [regsub -all {\.} [file tail $path] {\.}]
    foreach line $lines {
        if {[regexp {^#!|^<\?php} $line]} continue
        if {[regexp "^(?:#|//|/\\*)\\s*$name -- (\\S.*)\$" $line -> job]} { return $job }
        return ""
    }
    return ""
}

test jobs-1 {every script of scripts/ and site/ names itself and its one job in its head} -body {
    set files [concat [scriptsBelow $top/scripts] [scriptsBelow $top/site]]
    set unheaded {}
    foreach path $files {
        if {[jobOf $path] eq ""} { lappend unheaded [string range $path [string length $top/] end] }
    }
    list [expr {[llength $files] > 50}] $unheaded
} -result {1 {}}

# The head is read as it is written: a file whose first comment names
# another file, or no job, or comes past the third line, has none.
test jobs-2 {a head that names another file, no job, or comes late names no job} -setup {
    set folder [file join [::tcltest::temporaryDirectory] jobsHeads]
    file mkdir $folder
} -body {
    set out {}
    foreach {name text} {
        good.tcl      "# good.tcl -- draws the overview\nproc ::a::b {} {}\n"
        shebang.sh    "#!/bin/sh\n# shebang.sh -- runs the site\n"
        page.php      "<?php\n// page.php -- the router\n"
        template.tcl.in "/* template.tcl.in -- the build fills it in\n"
        other.tcl     "# good.tcl -- draws the overview\n"
        nojob.tcl     "# nojob.tcl --\n"
        late.tcl      "proc ::a::b {} {}\n\n\n# late.tcl -- too late\n"
        code.tcl      "set x 1\n# code.tcl -- after code\n"
    } {
        set path [file join $folder $name]
        set f [open $path w]
        puts -nonewline $f $text
        close $f
        lappend out $name [jobOf $path]
    }
    set out
} -cleanup {
    file delete -force $folder
} -result {good.tcl {draws the overview} shebang.sh {runs the site} page.php {the router} template.tcl.in {the build fills it in} other.tcl {} nojob.tcl {} late.tcl {} code.tcl {}}

cleanupTests
