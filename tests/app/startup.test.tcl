# Start-up of the real editor program: how the main script is found, the
# arguments it receives and the exit status of a script run.
package require tcltest
namespace import ::tcltest::*

set editor [info nameofexecutable]
set work [makeDirectory startup-work]

# A copy of the editor whose main script only reports how it was started.
proc probeEditor {dir script} {
    file mkdir $dir
    file copy -force $::editor [file join $dir editor]
    set f [open [file join $dir main.tcl] w]
    puts $f $script
    puts $f {exit 0}
    close $f
    return [file join $dir editor]
}

set probe [probeEditor [file join $work bin] {
    puts beside
    puts [list $argc {*}$argv]
}]

test start-1 {the user's arguments reach the main script unchanged} -body {
    exec $probe -geometry 100x100 model.dat
} -result "beside\n3 -geometry 100x100 model.dat"

test start-2 {no user arguments} -body {
    exec $probe
} -result "beside\n0"

test start-3 {with a bare program name the main script in the working directory never runs} -setup {
    set cwd [file join $work cwd]
    file mkdir $cwd
    set f [open [file join $cwd main.tcl] w]
    puts $f {puts cwd; exit 0}
    close $f
} -body {
    exec bash -c {cd "$1" && exec -a editor "$2" x} - $cwd $probe
} -result "beside\n1 x"

test start-4 {Tcl knows the program and the locale's encoding before the interpreter exists} -setup {
    set encProbe [probeEditor [file join $work enc] {
        puts [list [encoding system] [file tail [info nameofexecutable]]]
    }]
} -body {
    exec env LC_ALL=C.UTF-8 LANG=C.UTF-8 $encProbe
} -result {utf-8 editor}

proc runScript {body} {
    set script [makeFile $body probe-[incr ::scriptCount].tcl]
    set code [catch {exec $::editor $script 2>@1} out opts]
    set status 0
    if {$code} {
        set err [dict get $opts -errorcode]
        if {[lindex $err 0] eq "CHILDSTATUS"} { set status [lindex $err 2] } else { set status $err }
    }
    return $status
}

test status-1 {exit status of a script run} -body {
    list [runScript {set x 1}] \
        [runScript {error boom}] \
        [runScript {exit 3}] \
        [runScript {
            package require tcltest
            tcltest::test t {} -body {expr 1} -result 2
            tcltest::cleanupTests
        }] \
        [runScript {
            package require tcltest
            tcltest::test t {} -body {expr 1} -result 1
            tcltest::cleanupTests
        }]
} -result {0 1 3 1 0}

# The editor run with a model file and a folder: its status, what it wrote
# on its output and its error output, and the files in the folder.
proc runEditor {args} {
    set out [file join $::work out.txt]
    set err [file join $::work err.txt]
    set status 0
    if {[catch {exec $::editor {*}$args >$out 2>$err} message options]} {
        lassign [dict get $options -errorcode] kind - status
        if {$kind ne "CHILDSTATUS"} { return -options $options $message }
    }
    set texts {}
    foreach file [list $out $err] {
        set f [open $file]
        lappend texts [string trim [read $f]]
        close $f
    }
    return [list $status {*}$texts]
}
proc filesIn {folder} {
    return [lsort [glob -nocomplain -tails -directory $folder *]]
}

test cmdline-1 {a model the editor saved, given a folder, is generated as File > Generate does; one that fails says why on the error output and ends with status 1} -setup {
    set dir [file join $work cmdline]
    file delete -force $dir
    file mkdir $dir
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    set saved [::editor::save [file join $dir saved.tcl]]
    set f [open $saved]
    set text [read $f]
    close $f
    # The same model with a page the generator refuses, and with a line
    # that names no type of the language.
    set refused [file join $dir refused.tcl]
    set f [open $refused w]
    puts -nonewline $f [string map {"name thanks" "name {thank you}"} $text]
    close $f
    set broken [file join $dir broken.tcl]
    set f [open $broken w]
    puts -nonewline $f [string map {"webApp WebApplication" "webApp NoSuchType"} $text]
    close $f
} -body {
    set out {}
    lassign [runEditor $saved [file join $dir site]] status stdout stderr
    # (A sanitizer's report may follow on the error output.)
    lappend out $status [string match "*Done: the site is in*" $stdout] [string match "*error*" $stderr] \
        [expr {{start.php} in [filesIn [file join $dir site]]}]
    foreach {file wanted} [list $refused {*Web page "thank you": the name can not be a file name*} \
                               $broken {Cannot open*NoSuchType*}] {
        set site [file join $dir [file rootname [file tail $file]]]
        lassign [runEditor $file $site] status stdout stderr
        lappend out $status [string match $wanted $stderr] [filesIn $site]
    }
    # Without the folder: how to call it, and status 2.
    lassign [runEditor $saved] status stdout stderr
    lappend out $status [string match "usage: editor MODEL.tcl FOLDER*" $stderr]
} -cleanup {
    file delete -force $dir
} -result {0 1 0 1 1 1 {} 1 1 {} 2 1}

test cmdline-2 {a model script given a folder: one that generates itself still does; one that does not is generated as a saved model is} -setup {
    set dir [file join $work cmdline2]
    file delete -force $dir
    file mkdir [file join $dir plain]
    set script [file join $dir guestbook.tcl]
    file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $script
    set f [open $script]
    set text [read $f]
    close $f
    # The same script without its own generation.
    set plain [file join $dir plain guestbook.tcl]
    set f [open $plain w]
    puts -nonewline $f [regsub {\n::guestbook::generateWhenRun [^\n]*} $text ""]
    close $f
} -body {
    set out {}
    foreach {file stdout} [list $script "The site is in *" $plain "*Done: the site is in *"] {
        set site [file join [file dirname $file] site]
        lassign [runEditor $file $site] status printed
        lappend out $status [string match $stdout $printed] [expr {{start.php} in [filesIn $site]}]
    }
    set out
} -cleanup {
    file delete -force $dir
} -result {0 1 1 0 1 1}

cleanupTests
