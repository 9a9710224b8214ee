# Every procedure the editor's scripts define is there for the product: the
# product's own files (the scripts, the C++ code and its tables) name it
# beside its definition, or a guide lists it as a command of scripts written
# inside the editor or of tests: the user's guide's list of the script API
# (its section "Running a Tcl script inside the editor"; a name shown
# anywhere else in the guide, an example's line, does not count), or the
# recording layer's guide (scripts/layers/recording/RECORDING.md, all of it
# that layer's commands for tests). A procedure only tests or benches call
# belongs with them (tests/common/scriptProbes.tcl). Each found is printed
# with its file; the exit status is 1 when there is one.
#     tclsh productProcedures.tcl SOURCE_FOLDER
#
# A name counts as named where its full name, or its last part after a
# character that is none of a name's, stands (a call within its namespace
# names the last part alone); so a procedure is seen as used more often
# than it is, never less.
lassign $argv top

source [file join $top tests common textFiles.tcl]
source [file join $top tests common filesUnder.tcl]

set product ""
set scripts {}
foreach folder {scripts app canvas codegen commands model patterns runtime site tcl views} {
    foreach path [filesMatching [file join $top $folder] {*.tcl *.tcl.in *.cpp *.h *.def *.inc}] {
        set text [readFile $path]
        append product $text \n
        if {$folder eq "scripts"} { lappend scripts [string range $path [string length $top/] end] $text }
    }
}
set apiSection "Running a Tcl script inside the editor"
if {![regexp "\n## $apiSection\n(.*?)(?:\n## |\$)" \
          [readFile [file join $top USERGUIDE.md]] -> guides]} {
    puts "USERGUIDE.md has no section \"$apiSection\", the list of the script API"
    exit 1
}
append guides \n [readFile [file join $top scripts/layers/recording/RECORDING.md]]

set found 0
foreach {file text} $scripts {
    foreach {- name} [regexp -all -line -inline {^\s*proc\s+(::[\w:]+)\s} $text] {
        if {[string first $name $guides] >= 0} continue
        set tail [namespace tail $name]
        if {[regexp -all "(?:^|\[^\\w:\])(?:[string map {:: ::} $name]|$tail)\\M" $product] > 1} continue
        puts "$file defines $name, which no product file names and no guide lists"
        incr found
    }
}
exit [expr {min($found, 1)}]
