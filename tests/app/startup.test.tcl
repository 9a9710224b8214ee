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

cleanupTests
