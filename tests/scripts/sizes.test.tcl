# sizes.test.tcl -- each script of the editor (scripts/, the tables'
# sources there too) and of the site's tools (site/) stays under 700 lines:
# a longer one holds more than one job and is split along them.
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

test sizes-1 {every script of scripts/ and site/ is under 700 lines} -body {
    set files [concat [scriptsBelow $top/scripts] [scriptsBelow $top/site]]
    set long {}
    foreach path $files {
        set f [open $path]
        set count [regexp -all {\n} [read $f]]
        close $f
        if {$count >= 700} { lappend long "[string range $path [string length $top/] end]: $count" }
    }
    list [expr {[llength $files] > 50}] $long
} -result {1 {}}

cleanupTests
