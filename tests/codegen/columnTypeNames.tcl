# columnTypeNames.tcl -- no code of the editor outside model/ names a column
# type's class to decide a bound or a kind: the code, its comments taken
# out, of the folders of the program (and the scripts' templates the build
# fills in from the tables) holds none of the class names of
# model/columnTypes.def but those whose values carry no check of their own
# (a Kind of "text" or none: String, Blob; a truth value, Kind "bool", is
# told by its Kind). Each found is printed with
# its file and line; the exit status is the number of files that hold one
# (at most 1).
#     tclsh columnTypeNames.tcl SOURCE_FOLDER
lassign $argv source
set folders {app canvas codegen commands patterns runtime scripts site tcl views}

source [file join $source tests common textFiles.tcl]
source [file join $source tests common filesUnder.tcl]

# The table's rows: WM_DB_COLUMN_TYPE(Type, Display, Sql, Limit, Cast, Kind, ...
set names {}
foreach {- type kind} [regexp -all -inline \
        {WM_DB_COLUMN_TYPE\((\w+), *"[^"]*", *"[^"]*", *[0-9]+, *"[^"]*", *"([^"]*)"} \
        [readFile [file join $source model columnTypes.def]]] {
    if {$kind ni {text ""}} { lappend names $type }
}
if {[llength $names] == 0} {
    puts "no column type with a bound read from model/columnTypes.def"
    exit 1
}

# The text without its comments, line for line: C and C++ comments for
# C++ files and tables, a "#" that starts a command for Tcl, PHP and shell.
proc code {path text} {
    if {[file extension $path] in {.cpp .h .def .inc .in}} {
        regsub -all {/\*.*?\*/} $text {} text
        regsub -all -line {//.*$} $text {} text
    } else {
        regsub -all -line {^\s*#.*$} $text {} text
        regsub -all -line {;\s*#.*$} $text {} text
    }
    return $text
}

set found 0
set pattern "\\m([join $names |])\\M"
foreach folder $folders {
    foreach path [filesMatching [file join $source $folder] {*.cpp *.h *.def *.inc *.in *.tcl *.php *.sh}] {
        set n 0
        set held 0
        foreach line [split [code $path [readFile $path]] \n] {
            incr n
            if {[regexp $pattern $line]} {
                puts "$path:$n: $line"
                set held 1
            }
        }
        incr found $held
    }
}
exit [expr {min($found, 1)}]
