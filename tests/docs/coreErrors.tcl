# coreErrors.tcl -- the core's error texts (tcl/coreErrors.def) as the
# heads and guides of the project quote them: a quote ("..." or `...`, its
# lines joined) is one of a row's when its kind stands right before it
# ("the core's subelementMissing (...)", "scriptFailed, ..."), and then it
# begins with the row's text, word for word; a quote that begins with a
# row's text names its kind at most 80 characters before it. (The code's
# CoreErrorKind::kind is no quote's.) Heads and guides are the C++, Tcl and
# Markdown files outside tests/ and the build folders.
#     tclsh coreErrors.tcl SOURCE_FOLDER [FILE ...]
# (with files, only those are read). Each fault is printed; the exit status
# is 1 when there is one.
set files [lassign $argv top]
source [file join $top tests common textFiles.tcl]
source [file join $top tests common filesUnder.tcl]

set rows {}
foreach {- kind text} [regexp -all -inline -line {^CORE_ERROR\((\w+), *"\w+", *"([^"]*)"\)} \
                           [readFile [file join $top tcl coreErrors.def]]] {
    lappend rows $kind [string trimright $text]
}
if {[llength $rows] == 0} {
    puts "no row read from tcl/coreErrors.def"
    exit 1
}
if {![llength $files]} {
    foreach path [filesMatching $top {*.h *.cpp *.tcl *.in *.md}] {
        set relative [string range $path [string length $top/] end]
        if {[regexp {^(tests|build[^/]*|\.git)/} $relative]} continue
        lappend files $path
    }
}

set faults 0
foreach path $files {
    set relative [string range $path [string length $top/] end]
    # The text with its lines joined: a line's end, the blanks and comment
    # marks that begin the next one are one blank.
    regsub -all {\n[ \t]*((//|#|\*|>)[ \t]?)?} [readFile $path] " " text
    regsub -all {[ \t]+} $text " " text
    foreach {kind quoted} $rows {
        # The quotes that follow the kind.
        foreach at [regexp -all -inline -indices "\\m$kind\\M" $text] {
            # (The code's own uses, CoreErrorKind::kind, quote nothing.)
            if {[string range $text [lindex $at 0]-2 [lindex $at 0]-1] eq "::"} continue
            set after [string range $text [lindex $at 1]+1 end]
            if {![regexp {^`?[^\w"`]{0,6}["`]([^"`]*)["`]} $after - quote]} continue
            if {[string first $quoted $quote] != 0 && $quote ne [string trimright $quoted :]} {
                puts "$relative: the quote of $kind \"$quote\" is not its text \"$quoted\" (tcl/coreErrors.def)"
                incr faults
            }
        }
        # The quotes that begin with the text.
        foreach mark {\" `} {
            for {set at [string first $mark$quoted $text]} {$at >= 0} \
                    {set at [string first $mark$quoted $text [expr {$at + 1}]]} {
                set before [string range $text [expr {max(0, $at - 80)}] $at]
                if {![regexp "\\m$kind\\M" $before]} {
                    puts "$relative: \"[string range $text $at+1 $at+60]...\" quotes\
                        tcl/coreErrors.def's $kind without naming it"
                    incr faults
                }
            }
        }
    }
}
exit [expr {min($faults, 1)}]
