# helpersOnce.tcl -- the tests' helpers are written once: no test file
# defines a procedure a helper file of tests/common/ defines (its *.tcl but
# the tests of the helpers, *.test.tcl, which are test files too), nor a
# shell function one of its *.sh defines; and no two test files define
# copies of one helper. Test files are the Tcl, C++ (whose Tcl stands in raw strings)
# and shell files below tests/.
#
# A helper of tests/common/ is a definition at the start of its line; a
# definition in a test file is one wherever it stands in its line's head
# (in a namespace, a test's body). Names count without their leading "::".
# A helper defined by two files of tests/common/ counts too.
#
# Copies: the top-level definitions of the Tcl and shell test files (a
# procedure or a shell function at the start of its line, with its body)
# are compared between files, as their words (blanks, braces, brackets,
# quotes, semicolons and comment lines aside): two of one name whose words differ in at
# most one word of ten (none in one of fewer than ten), or two of other
# names with the
# very same words after their names (six or more), are a copy, which belongs in
# tests/common/ (or in a helper file of the folder both lie in) once.
#
# Each found is printed with its file (a test file's with its line); the
# exit status is 1 when there is one.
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
# name -> the shell helper file of tests/common/ that defines it.
set functions {}
foreach path [lsort [glob -directory $here *.sh]] {
    foreach {- name} [regexp -all -line -inline {^(\w+)\s*\(\)} [readFile $path]] {
        dict set functions $name [file tail $path]
    }
}
if {![dict exists $helpers readFile] || ![dict exists $functions fail]} {
    puts "no helpers read from $here (readFile of textFiles.tcl, fail of harness.sh)"
    exit 1
}

# The words of a definition's text.
proc wordsOf {text} { regexp -all -inline {[^\s{}\[\]";]+} $text }

# The top-level definitions of a test file's lines: {name line words} each,
# the words those after the name.
proc definitionsOf {lines shell} {
    set found {}
    for {set i 0} {$i < [llength $lines]} {incr i} {
        set line [lindex $lines $i]
        if {!$shell && [regexp {^proc\s+(\S+)} $line - name]} {
            set text $line
            set j $i
            while {![info complete $text\n] && $j + 1 < [llength $lines]} {
                append text \n [lindex $lines [incr j]]
            }
        } elseif {$shell && [regexp {^(\w+)\s*\(\)\s*(.*)$} $line - name rest]} {
            set text $rest
            set j $i
            # A body of more lines ends with a closing brace at the start
            # of a line.
            if {![regexp {\}\s*(#.*)?$} $rest]} {
                while {$j + 1 < [llength $lines]} {
                    append text \n [lindex $lines [incr j]]
                    if {[string index [lindex $lines $j] 0] eq "\}"} break
                }
            }
        } else {
            continue
        }
        # Comment lines say nothing of what a copy does.
        set words [wordsOf [regsub -all -line {^[ \t]*#.*$} $text ""]]
        if {!$shell} { set words [lrange $words 2 end] }
        lappend found [list [string trimleft $name :] [expr {$i + 1}] $words]
        set i $j
    }
    return $found
}

# The words the two lists have in common, in order (their longest common
# subsequence's length).
proc commonWords {a b} {
    set n [llength $b]
    set previous [lrepeat [expr {$n + 1}] 0]
    foreach word $a {
        set row [list 0]
        for {set j 0} {$j < $n} {incr j} {
            if {$word eq [lindex $b $j]} {
                lappend row [expr {[lindex $previous $j] + 1}]
            } else {
                lappend row [expr {max([lindex $previous $j+1], [lindex $row $j])}]
            }
        }
        set previous $row
    }
    return [lindex $previous end]
}

# Whether two definitions of one name are copies: their words differ in at
# most one word of ten (a word replaced counts twice: out and in).
proc alike {a b} {
    set most [expr {max([llength $a], [llength $b])}]
    set apart [expr {[llength $a] + [llength $b] - 2 * [commonWords $a $b]}]
    return [expr {$apart <= 2 * ($most / 10)}]
}

# name -> {file line words} of the top-level definitions of the test files;
# words -> {name file line} of each.
set definitions {}
set bodies {}
foreach path [filesMatching [file join $top tests] {*.tcl *.cpp *.h *.sh}] {
    set relative [string range $path [string length $top/] end]
    if {[file dirname $path] eq $here && [file extension $path] eq ".tcl"
            && ![string match *.test.tcl $path]} continue
    if {[file dirname $path] eq $here && [file extension $path] eq ".sh"} continue
    set lines [split [readFile $path] \n]
    set n 0
    foreach line $lines {
        incr n
        if {[regexp {^\s*proc\s+(\S+)} $line - name]
                && [dict exists $helpers [string trimleft $name :]]} {
            puts "$relative:$n: proc $name is tests/common/[dict get $helpers [string trimleft $name :]]'s"
            set found 1
        }
        if {[file extension $path] eq ".sh"
                && ([regexp {^\s*(\w+)\s*\(\)} $line - name] || [regexp {^\s*function\s+(\w+)} $line - name])
                && [dict exists $functions $name]} {
            puts "$relative:$n: ${name}() is tests/common/[dict get $functions $name]'s"
            set found 1
        }
    }
    if {[file extension $path] ni {.tcl .sh}} continue
    foreach definition [definitionsOf $lines [expr {[file extension $path] eq ".sh"}]] {
        lassign $definition name line words
        dict lappend definitions $name [list $relative $line $words]
        if {[llength $words] >= 6} { dict lappend bodies $words [list $name $relative $line] }
    }
}

# Each copy once, by its two places.
set told {}
proc copy {one other} {
    if {[dict exists $::told [list $one $other]]} return
    dict set ::told [list $one $other] 1
    puts "$one: a copy of $other: write it once in tests/common/"
    set ::found 1
}
dict for {name all} $definitions {
    for {set i 0} {$i < [llength $all]} {incr i} {
        lassign [lindex $all $i] file line words
        for {set j [expr {$i + 1}]} {$j < [llength $all]} {incr j} {
            lassign [lindex $all $j] otherFile otherLine otherWords
            if {$otherFile ne $file && [alike $words $otherWords]} {
                copy "$otherFile:$otherLine: $name" "$file:$line"
            }
        }
    }
}
dict for {words all} $bodies {
    set first [lindex $all 0]
    foreach one [lrange $all 1 end] {
        lassign $one name file line
        if {$name ne [lindex $first 0] && $file ne [lindex $first 1]} {
            copy "$file:$line: $name" "[lindex $first 1]:[lindex $first 2] ([lindex $first 0])"
        }
    }
}
exit $found
