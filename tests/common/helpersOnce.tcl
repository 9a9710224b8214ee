# helpersOnce.tcl -- the tests' helpers are written once, in tests/common/:
# no test file defines a procedure a helper file of tests/common/ defines
# (its *.tcl but the tests of the helpers, *.test.tcl, which are test files
# too), nor a shell function harness.sh defines. Test files are the Tcl,
# C++ (whose Tcl stands in raw strings) and shell files below tests/; a
# helper is a definition at the start of its line, a definition in a test
# file one wherever it stands in its line's head (in a namespace, a test's
# body). Names count without their leading "::". A helper defined by two
# files of tests/common/ counts too. Each found is printed with its file
# (a test file's with its line); the exit status is 1 when there is one.
#     tclsh helpersOnce.tcl SOURCE_FOLDER
lassign $argv top
set here [file join $top tests common]
source [file join $here textFiles.tcl]
source [file join $here filesUnder.tcl]

# name -> the helper file that defines it.
set helpers {}
set found 0
foreach path [lsort [glob -directory $here *.tcl]] {
    if {[string match *.test.tcl $path]} continue
    set file [file tail $path]
    foreach {- name} [regexp -all -line -inline {^proc\s+(\S+)} [readFile $path]] {
        set name [string trimleft $name :]
        if {[dict exists $helpers $name] && [dict get $helpers $name] ne $file} {
            puts "tests/common: $name is defined by [dict get $helpers $name] and by $file"
            set found 1
        }
        dict set helpers $name $file
    }
}
set functions {}
foreach {- name} [regexp -all -line -inline {^(\w+)\s*\(\)} [readFile [file join $here harness.sh]]] {
    lappend functions $name
}
if {![dict exists $helpers readFile] || "fail" ni $functions} {
    puts "no helpers read from $here (readFile of textFiles.tcl, fail of harness.sh)"
    exit 1
}

foreach path [filesMatching [file join $top tests] {*.tcl *.cpp *.h *.sh}] {
    set relative [string range $path [string length $top/] end]
    if {[file dirname $path] eq $here && [file extension $path] eq ".tcl"
            && ![string match *.test.tcl $path]} continue
    if {$relative eq "tests/common/harness.sh"} continue
    set n 0
    foreach line [split [readFile $path] \n] {
        incr n
        if {[regexp {^\s*proc\s+(\S+)} $line - name]
                && [dict exists $helpers [string trimleft $name :]]} {
            puts "$relative:$n: proc $name is tests/common/[dict get $helpers [string trimleft $name :]]'s"
            set found 1
        }
        if {[file extension $path] eq ".sh"
                && ([regexp {^\s*(\w+)\s*\(\)} $line - name] || [regexp {^\s*function\s+(\w+)} $line - name])
                && $name in $functions} {
            puts "$relative:$n: ${name}() is tests/common/harness.sh's"
            set found 1
        }
    }
}
exit $found
