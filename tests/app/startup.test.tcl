# Start-up of the real editor program: how the main script is found, the
# arguments it receives and the exit status of a script run.
package require tcltest
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common textFiles.tcl]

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

test start-4 {Tcl knows the program and the locale's encoding before the interpreter exists (UTF-8 as the editor reads names of files: every byte given back)} -setup {
    set encProbe [probeEditor [file join $work enc] {
        puts [list [encoding system] [file tail [info nameofexecutable]]]
    }]
} -body {
    exec env LC_ALL=C.UTF-8 LANG=C.UTF-8 $encProbe
} -result {wm-utf-8 editor}

test start-5 {started through a link in another folder the editor starts; a main.tcl or base/ planted beside the link never runs, for the editor nor for its model-building process} -setup {
    set linked [file join $work linked]
    file delete -force $linked
    file mkdir [file join $linked base]
    set marker [file join $linked ran]
    foreach planted {main.tcl base/access.tcl base/modelFile.tcl} {
        set f [open [file join $linked $planted] w]
        puts $f [list set f \[open $marker a\]]
        puts $f [list puts \$f $planted]
        puts $f {close $f}
        if {$planted eq "main.tcl"} { puts $f {exit 0} }
        close $f
    }
    file link -symbolic [file join $linked editor] $::editor
    set model [file join $linked guestbook.tcl]
    file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $model
    # A model script is built by the model-building process, started as
    # the editor is.
    set probe [file join $linked probe.tcl]
    set f [open $probe w]
    puts $f {
        set root [::modelFile::load [lindex $argv 0]]
        puts [list [::wm::isNull $root] [file tail [info nameofexecutable]] \
                  [expr {$::wm::scriptDir eq [file dirname [file normalize [info nameofexecutable]]]}]]
    }
    close $f
} -body {
    set printed [exec bash -c {cd "$1" && exec ./editor --trusted-script probe.tcl guestbook.tcl} - $linked 2>@ stderr]
    list $printed [file exists $marker]
} -cleanup {
    file delete -force $linked
} -result {{0 editor 1} 0}

proc runScript {body} {
    set script [makeFile $body probe-[incr ::scriptCount].tcl]
    set code [catch {exec $::editor --trusted-script $script 2>@1} out opts]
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
    # A folder that reads as an option: how to call it, and status 2.
    lassign [runEditor $saved -x] status stdout stderr
    lappend out $status [string match "usage: editor MODEL.tcl FOLDER*" $stderr]
    # An empty folder (a shell variable unset), or one of blanks alone, is
    # refused as the Generate dialog refuses it: the folder the model's
    # site went into above is not taken for it, nor the working folder.
    file delete -force [file join $dir site]
    set here [pwd]
    cd $dir
    foreach folder {"" " \t"} {
        lassign [runEditor $saved $folder] status stdout stderr
        lappend out $status [string match "*Name the folder the site goes into.*" $stderr] \
            [filesIn $dir]
    }
    cd $here
    set out
} -cleanup {
    file delete -force $dir
} -result {0 1 0 1 1 1 {} 1 1 {} 2 1 2 1 {broken.tcl refused.tcl saved.tcl} 2 1 {broken.tcl refused.tcl saved.tcl}}


test cmdline-2 {a model script given a folder is built as File > Open builds it, its builder given the arguments after the folder; run as a trusted script it generates itself} -setup {
    set dir [file join $work cmdline2]
    file delete -force $dir
    file mkdir $dir
    set script [file join $dir guestbook.tcl]
    file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $script
} -body {
    set out {}
    foreach {trusted stdout} {{} "*Done: the site is in *" --trusted-script "The site is in *"} {
        set site [file join $dir site[llength $out]]
        lassign [runEditor {*}$trusted $script $site shelf 10.0.0.9 3307 clerk pw] status printed
        lappend out $status [string match $stdout $printed] [expr {{start.php} in [filesIn $site]}] \
            [regexp {\$host="10.0.0.9"; \$port="3307";} [readFile [file join $site connect.php]]]
    }
    set out
} -cleanup {
    file delete -force $dir
} -result {0 1 1 1 0 1 1 1}

# A received model script whose builder (or whose top) tries to reach
# beyond the model: run a program, write a file, remove one, source one.
# The marker file is what a reach that worked would leave.
proc receivedScripts {dir marker victim} {
    set bodies [dict create \
        exec [list exec sh -c "id > $marker"] \
        open [list set f \[open $marker w\]] \
        delete [list file delete $victim] \
        source [list source $victim]]
    set files {}
    dict for {name body} $bodies {
        set file [file join $dir $name.tcl]
        set f [open $file w]
        puts $f "proc ::$name {args} {\n    $body\n    return 0x0\n}"
        close $f
        lappend files $file
    }
    # One that tries it as it is read, before any builder.
    set file [file join $dir top.tcl]
    set f [open $file w]
    puts $f [list exec sh -c "id > $marker"]
    close $f
    lappend files $file
    return $files
}

test cmdline-3 {a received script on the command line gets File > Open's treatment: with a folder and without, it writes nothing and prints File > Open's message; --trusted-script runs it} -setup {
    set dir [file join $work received]
    file delete -force $dir
    file mkdir $dir
    set marker [file join $dir marker]
    set victim [file join $dir victim.tcl]
    set f [open $victim w]
    puts $f [list set f \[open $marker w\]]
    close $f
} -body {
    set out {}
    foreach file [receivedScripts $dir $marker $victim] {
        set site [file join $dir site-[file rootname [file tail $file]]]
        lassign [runEditor $file $site db] status stdout stderr
        lappend out [list $status [string match "Cannot open *[file tail $file]: *" $stderr] [file exists $marker] \
                         [file exists $victim] [file exists $site]]
    }
    # Without a folder: the window opens, the message is printed, nothing is written.
    set err [file join $work received.err]
    set pid [exec $::editor [file join $dir exec.tcl] 2>$err &]
    for {set i 0} {$i < 600 && [readFile $err] eq ""} {incr i} { after 100 }
    exec kill $pid
    lappend out [list [string match "Cannot open *exec.tcl: *" [readFile $err]] [file exists $marker]]
    # Trusted, the same script runs with every command.
    lassign [runEditor --trusted-script [file join $dir top.tcl]] status
    lappend out [list $status [file exists $marker]]
} -cleanup {
    file delete -force $dir
} -result {{1 1 0 1 0} {1 1 0 1 0} {1 1 0 1 0} {1 1 0 1 0} {1 1 0 1 0} {1 0} {0 1}}

test cmdline-4 {a model file is read once: the editor reads it, and the process that builds a script never opens it} -setup {
    set dir [file join $work once]
    file delete -force $dir
    file mkdir $dir
    set script [file join $dir guestbook.tcl]
    file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $script
    set saved [file join $dir saved.tcl]
    ::modelFile::save [::modelFile::load $script] $saved
    proc countRead {args} { incr ::reads }
    trace add execution ::wm::file::read enter countRead
} -body {
    set out {}
    foreach file [list $script $saved] {
        set ::reads 0
        ::modelFile::load $file
        lappend out $::reads
    }
    # The process builds from the bytes it is given, under a name that
    # holds no file.
    set text [::modelFile::buildApart [file join $dir missing guestbook.tcl] \
                  [::modelFile::readBytes $script] {} {}]
    lappend out [string match "*set ::vlAccess::rootNode*" $text]
} -cleanup {
    trace remove execution ::wm::file::read enter countRead
    file delete -force $dir
} -result {1 1 1}

test cmdline-5 {the test sites of tests/site/ run as their heads say, without WM_SOURCE and WM_TESTS: without a folder they build their model, with one they generate their site into it} -setup {
    set dir [makeDirectory cmdline5]
    set here [pwd]
    cd $::env(WM_SOURCE)
} -body {
    set out {}
    foreach site {booking club files gallery library names shop} {
        set file tests/site/$site.tcl
        set head [string match "*#     editor --trusted-script $file <output folder> database host port user password*" \
                      [readFile $file]]
        set bare [catch {exec env -u WM_SOURCE -u WM_TESTS $::editor --trusted-script $file 2>@1} message]
        set folder [file join $dir $site]
        set code [catch {exec env -u WM_SOURCE -u WM_TESTS $::editor --trusted-script $file $folder \
                             $site 127.0.0.1 3306 $site pw 2>@1} message]
        # (The sanitizer build's leak check may add its report of suppressions.)
        lappend out $site $head $bare $code [expr {[lindex [split $message \n] 0] eq "The site is in $folder"}] \
            [file exists [file join $folder connect.php]]
    }
    set out
} -cleanup {
    cd $here
    removeDirectory cmdline5
} -result {booking 1 0 0 1 1 club 1 0 0 1 1 files 1 0 0 1 1 gallery 1 0 0 1 1 library 1 0 0 1 1 names 1 0 0 1 1 shop 1 0 0 1 1}

testConstraint root [expr {[exec id -u] == 0}]
if {![testConstraint root]} { puts "cmdline-7: skipped: a link of another uid needs root (chown -h)" }

test cmdline-6 {a folder given on the command line is the name given: "~" an ordinary name, a name that is no UTF-8 its very bytes} -setup {
    set dir [file join $work cmdline6]
    file delete -force $dir
    file mkdir $dir
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    set saved [::editor::save [file join $dir saved.tcl]]
    set here [pwd]
    cd $dir
} -body {
    set out {}
    foreach folder [list ~x ~root/x ~nosuchuser "caf\udce9"] {
        lassign [runEditor $saved $folder] status stdout stderr
        # (The message of the last shows its byte as the output's encoding does.)
        lappend out $status [string match "*Done: the site is in $dir/[string range $folder 0 2]*" $stdout]
    }
    # The folder's name on the disk: the bytes given (caf and 0xE9).
    lappend out [exec sh -c {ls -d ./~x/start.php ./~root/x/start.php ./~nosuchuser/start.php "./$(printf 'caf\351')/start.php" | wc -l}]
} -cleanup {
    cd $here
    file delete -force $dir
} -result {0 1 0 1 0 1 0 1 4}

test cmdline-7 {a site folder that is a link another user made in a shared folder is refused naming the rule; the user's own link is followed} -constraints root -setup {
    set dir [file join $work cmdline7]
    file delete -force $dir
    file mkdir [file join $dir shared] [file join $dir theirs] [file join $dir mine]
    file attributes [file join $dir shared] -permissions 01777
    file attributes [file join $dir theirs] -permissions 0777
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    set saved [::editor::save [file join $dir saved.tcl]]
    file link -symbolic [file join $dir shared site] [file join $dir theirs]
    exec chown -h 4321:4321 [file join $dir shared site]
    file link -symbolic [file join $dir shared own] [file join $dir mine]
} -body {
    lassign [runEditor $saved [file join $dir shared site]] status stdout stderr
    set out [list $status [string match "*the output folder \"[file join $dir shared site]\" can not be used: it is a link another user (uid 4321) made in the shared folder \"[file join $dir shared]\", which is not followed*" $stderr] [filesIn [file join $dir theirs]]]
    lassign [runEditor $saved [file join $dir shared own]] status stdout stderr
    lappend out $status [expr {"connect.php" in [filesIn [file join $dir mine]]}]
} -cleanup {
    file delete -force $dir
} -result {1 1 {} 0 1}

test cmdline-8 {a generation from the command line while another holds the folder says what it waits for before it waits, then generates once the folder is free, leaving no lock file} -setup {
    set dir [file join $work cmdline8]
    file delete -force $dir
    file mkdir [file join $dir site]
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    set saved [::editor::save [file join $dir saved.tcl]]
    set lock [file join $dir site siteLock.php]
    close [open $lock {WRONLY CREAT} 0600]
    # Another program holds the lock until its input ends.
    set holder [open |[list flock $lock sh -c {read line}] r+]
    while {![catch {exec flock -n $lock true}]} { after 20 }
} -body {
    set err [file join $dir err.txt]
    set run [open |[list $::editor $saved [file join $dir site] >[file join $dir out.txt] 2>$err] w]
    # Its message comes while the other still holds the folder.
    set said ""
    for {set tries 0} {$tries < 300 && ![string match "*Waiting for*" $said]} {incr tries} {
        after 50
        set f [open $err]
        set said [read $f]
        close $f
    }
    set out [list [string match "*Waiting for another generation of this folder to end*" $said] \
                 [filesIn [file join $dir site]]]
    catch {close $holder}
    lappend out [catch {close $run}]
    set f [open [file join $dir out.txt]]
    lappend out [string match "*Done: the site is in*" [read $f]]
    close $f
    lappend out [expr {"connect.php" in [filesIn [file join $dir site]]}] [file exists $lock]
} -cleanup {
    catch {close $holder}
    file delete -force $dir
} -result {1 siteLock.php 0 1 1 0}

cleanupTests
