# failedOpenGrowth.test.tcl -- opens that fail leave nothing behind, however
# many: no process, pipe, window, grab, timer, namespace, command, variable,
# interpreter or image of the load stays, no file, temporary file or
# autosave appears, the model that was open stays as it was, unmodified and
# drawn, and the editor's memory does not grow with the number of failed
# opens (half a model read or built and then refused is freed).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder failedOpenGrowth]
wm geometry . 1000x700+0+0

proc residentKb {} {
    set f [open /proc/self/statm]
    set pages [lindex [read $f] 1]
    close $f
    return [expr {$pages * 4096 / 1024}]
}

# The processes the editor started that are there still (ended ones not
# yet waited for too).
proc children {} {
    set out {}
    foreach task [glob -nocomplain -directory /proc/[pid]/task *] {
        set f [open [file join $task children]]
        lappend out {*}[read $f]
        close $f
    }
    return [lsort $out]
}

# The namespaces, and the commands and variables of each, walked by a queue.
proc namesCount {} {
    set count 0
    set queue {::}
    while {[llength $queue]} {
        set queue [lassign $queue ns]
        incr count
        incr count [llength [info commands ${ns}::*]]
        incr count [llength [info vars ${ns}::*]]
        lappend queue {*}[namespace children $ns]
    }
    return $count
}

# The names in a folder, hidden ones too.
proc filesIn {folder} {
    lsort [concat [glob -nocomplain -directory $folder *] [glob -nocomplain -directory $folder -types hidden *]]
}

# Everything a load could leave behind, but the memory.
proc footprint {} {
    list children [children] descriptors [llength [glob -directory /proc/self/fd *]] \
        names [namesCount] timers [llength [after info]] toplevels [lsort [wm stackorder .]] \
        loading [winfo exists .loading] grab [grab current] \
        interps [interp slaves] images [lsort [image names]] \
        files [filesIn $::dir] stateFiles [filesIn [::autosave::stateFolder]] \
        temporary [filesIn $::env(TMPDIR)] locks [dict size $::autosave::held] \
        model [list $::vlAccess::rootNode $::editor::file $::editor::modified \
                   [string length [::modelFile::text $::vlAccess::rootNode]] [file mtime $::model]] \
        shown [list [wm title .] [llength [.view.canvas find all]] $::editor::lastError]
}

# A saved model of many pages with a faulty last line (read in the editor,
# then refused), a script that builds as many and then fails (built apart),
# two opens cancelled once the window is up (a script that runs for good and
# a larger saved model without the fault), and loads stopped by their
# limits: a script that runs for good, one command that takes all the time
# (a backtracking pattern) or all the memory (a string of a long list), and
# a saved model with brackets nested thousands deep in a line (no saved
# form, so run apart, where its parse takes the stack), and a file whose
# head is the mark a save in place cut short writes there (refused before
# any reader sees it, after the folders beside it were listed); and files
# that hold no model: a text that is no script (a brace left open, run
# apart), a FIFO (refused unopened: a read of it would wait for good,
# holding its descriptor) and a file past the load's bound of size
# (refused before its holes are read).
writeFile [file join $dir savedFault.tcl] "[savedPagesText 5000]model::add \$e(3) noSuchRole WebPage\n"
writeFile [file join $dir scriptFault.tcl] {
    set zone [model::add [model::add [model::new Root] webApp WebApplication] webZone RootWebZone]
    for {set i 0} {$i < 5000} {incr i} { model::add $zone webTargets WebPage name p$i }
    error "no more"
}
writeFile [file join $dir forever.tcl] "while 1 {}\n"
writeFile [file join $dir saved.tcl] [savedPagesText 20000]
writeFile [file join $dir pattern.tcl] {regexp {^(.*)(.*)(.*)(.*)(.*)\5\4\3\2\1\1$} [string repeat a 70]b}
writeFile [file join $dir listString.tcl] {join [lrepeat 10000000 [string repeat x 100]] [string repeat y 100]}
writeFile [file join $dir savedNested.tcl] \
    "[savedPagesText 10]model::add \$e(3) webTargets WebPage name [string repeat \[ 100000]list[string repeat \] 100000]\n"
writeFile [file join $dir cutShort.tcl] \
    "error {wm-editor: cut-save-7d41b0e95c2a36f8: a save of this file did not end\n[savedPagesText 10]"
writeFile [file join $dir notModel.tcl] "Shopping list: milk, eggs {and a brace left open\n"
exec mkfifo [file join $dir fifo.tcl]
set f [open [file join $dir large.tcl] w]
puts $f "# a model"
seek $f [expr {40 << 20}]
puts -nonewline $f x
close $f
# Each kind: its file, whether Cancel is pressed, the load's seconds and
# megabytes, and what the message says (a pattern).
set kinds {
    savedFault.tcl 0 60 1024 {:5005: a RootWebZone holds no elements in "noSuchRole"$}
    scriptFault.tcl 0 60 1024 {:4: no more$}
    forever.tcl 1 60 1024 {it was cancelled$}
    saved.tcl 1 60 1024 {it was cancelled$}
    forever.tcl 0 1 1024 {it ran longer than 1 s$}
    pattern.tcl 0 1 1024 {it ran longer than 1 s$}
    listString.tcl 0 60 150 {it needed more than 150 MB$|out of memory|panic}
    savedNested.tcl 0 1 150 {it ended with signal SIGSEGV$|too many nested}
    cutShort.tcl 0 60 1024 {its mark is cut short, and names no record$}
    notModel.tcl 0 60 1024 {:1: missing close-brace$}
    fifo.tcl 0 60 1024 {it is no regular file \(a FIFO\)$}
    large.tcl 0 60 150 {the file is larger than a quarter of 150 MB$}
}
set cancelNext 0

# Fails `count` opens, the kinds in turn; answers the messages that are not
# what each open should say.
proc failOpens {count} {
    set wrong {}
    set limits [list $::modelFile::timeLimit $::modelFile::memoryLimit]
    for {set i 0} {$i < $count} {incr i} {
        set at [expr {$i % ([llength $::kinds] / 5) * 5}]
        lassign [lrange $::kinds $at [expr {$at + 4}]] \
            name ::cancelNext ::modelFile::timeLimit ::modelFile::memoryLimit says
        set file [file join $::dir $name]
        if {![catch {::editor::open $file} message]} {
            lappend wrong [list $name opened]
        } elseif {![regexp -- $says $message] || [string first $file $message] < 0} {
            lappend wrong [list $name $message]
        }
    }
    lassign $limits ::modelFile::timeLimit ::modelFile::memoryLimit
    update
    return $wrong
}
# Cancel is pressed as the window shows, in the first watch of the load
# (handled by the update it makes then, whatever the number of slices).
proc cancelShown {args} {
    if {$::cancelNext} {
        after idle { if {[winfo exists .loading]} { .loading.cancel invoke } }
    }
}

# Fails a first round of opens (one of each kind), so that what stays once (the pools of Tcl
# and of the allocator, the widgets made on first use) is there before the
# counts; then 4 and 20 more. Answers what each round got wrong or left.
proc measureFailedOpens {} {
    set out [list [failOpens [expr {[llength $::kinds] / 5}]]]
    set before [footprint]
    set text [::modelFile::text $::vlAccess::rootNode]
    set memory {}
    foreach count {4 20} {
        set kb [residentKb]
        lappend out [failOpens $count]
        lappend memory [expr {[residentKb] - $kb}]
        set now [footprint]
        foreach {what was} $before {
            if {[dict get $now $what] ne $was} { lappend out [list $what $was [dict get $now $what]] }
        }
        if {[::modelFile::text $::vlAccess::rootNode] ne $text} { lappend out "the open model changed" }
    }
    # Flat: 20 failed opens take no more memory than 4 do, but for the
    # allocator's noise of a few megabytes (the half-read or half-built
    # model of each faulty open kept would take eight times its megabytes
    # more). A rise seen once is the heap's high-water mark (a cancelled
    # load that read further on a busy machine); what failed opens keep
    # rises again with each round, so a rise is measured twice.
    lassign $memory four twenty
    if {$twenty - $four > 8192} {
        set kb [residentKb]
        set wrong [failOpens 20]
        set again [expr {[residentKb] - $kb}]
        if {[llength $wrong]} { lappend out $wrong }
        if {$again - $four > 8192} {
            lappend out [list memory $four kB after 4 opens, $twenty kB and then $again kB after 20]
        }
    }
    set out
}

test growth-failedOpen {failed opens leave nothing behind, and memory stays flat with their number} -setup {
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    # Autosaves on, and often: the failed opens make none, and take no lock.
    set autosave [list $::autosave::enabled $::autosave::interval]
    set ::autosave::enabled 1
    set ::autosave::interval 100
    # A temporary folder and a state folder of its own (the model-building
    # process's too; the tests run beside it share the build's state folder).
    set environment {}
    foreach name {TMPDIR XDG_STATE_HOME} folder {tmp state} {
        lappend environment $name [expr {[info exists ::env($name)] ? [list $::env($name)] : {}}]
        set ::env($name) [file normalize [file join $dir $folder]]
        file mkdir $::env($name)
    }
    trace add execution ::editor::loading enter cancelShown
    set model [file join $dir guestbook.tcl]
    file copy $::example $model
    ::editor::open $model
    update
} -body {
    measureFailedOpens
} -cleanup {
    trace remove execution ::editor::loading enter cancelShown
    set ::editor::loadingAfter $after
    lassign $autosave ::autosave::enabled ::autosave::interval
    foreach {name was} $environment {
        if {[llength $was]} { set ::env($name) [lindex $was 0] } else { unset ::env($name) }
    }
} -result {{} {} {}}

file delete -force $dir
cleanupTests
