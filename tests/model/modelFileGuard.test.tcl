# modelFileGuard.test.tcl -- a model file while it loads: it reaches none
# of the editor's elements (not the open model's, nor those only the undo
# steps or the pool of emptied elements hold), it is stopped after its time,
# past its memory and by Cancel, whatever one command of it does, and
# every text comes back from a save as it was, carriage returns too. After
# each the editor lives and its model, steps and pool are as they were.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder modelFileGuard]
wm geometry . 1000x700+0+0

# The open model, an element only an undo step holds (a page deleted) and
# one only the pool holds; what they are now, written as model scripts, and
# the steps there are to undo and redo.
set root [::editor::open $example]
update
set app [firstOf WebApplication]
set page [named WebPage thanks]
set held [named WebPage moderate]
::editor::delete $held
set pooled [::c::WebPage_new]
::c::setValue_internal [::wm::role $pooled name] pooled
::modelEdit::recycle $pooled
proc state {} {
    list [::modelFile::text $::vlAccess::rootNode] [::modelFile::text $::held] \
        [::modelFile::text $::pooled] [::modelEdit::nextLabels] $::editor::modified \
        $::vlAccess::rootNode [dict get $::modelEdit::pool WebPage]
}
set before [state]

proc residentMegabytes {} {
    set f [open /proc/self/statm]
    set pages [lindex [read $f] 1]
    close $f
    return [expr {$pages * 4096 >> 20}]
}

# Opens the script as a model file: 1 and the message, or 0 and the root.
proc openScript {name script} {
    set file [file join $::dir $name.tcl]
    writeFile $file $script
    list [catch {::editor::open $file} message] $message
}

# What a file tries on an element not its own (h, its name role r): each
# must fail as a wrong handle does, or answer nothing.
set attempts {
    {::c::getClassName $h} {::c::getParent $h} {::c::getRoot $h} {::c::getSubElements $h}
    {::c::getRefererList $h} {::c::setValue_internal $r renamed} {::c::getValue $r}
    {::c::extract $h} {::c::insertBefore_internal [::c::getEOL [::wm::role $mine webTargets]] $h}
    {::c::insertBefore_internal $h [::c::WebPage_new]} {::c::isAncestorOf $h $mine}
    {model::add $h webTargets WebPage} {model::ref [model::new ActionHandler] targetpage $h}
    {::c::setValue_internal [::wm::role [model::new ActionHandler] targetpage] $h}
    {::wm::role $h name} {::wm::newElement [::c::getClassName $h]}
}

test guard-1 {a file reaches none of the open model, the undo steps or the pool, and fails leaving them} -body {
    set targets {}
    foreach h [list $root $app $page $held $pooled] {
        lappend targets [list $h [::wm::role $h name]]
    }
    set script {
        set zone [model::add [model::add [model::new Root] webApp WebApplication] webZone RootWebZone]
        set mine $zone
        set out {}
    }
    append script [list set targets $targets] \n [list set attempts $::attempts] \n {
        foreach target $targets {
            lassign $target h r
            foreach attempt $attempts {
                set failed [catch $attempt message]
                if {!$failed && $message ni {0x0 {}}} { lappend out [list $attempt $message] }
                # (An element without a name has the null role: 0x0.)
                if {$failed && ![string match "*Not a valid object pointer: $h*" $message]
                        && ![string match "*Not a valid object pointer: $r*" $message]
                        && ![string match "*invalid type: $r" $message]
                        && ![string match "unknown element type*" $message]} {
                    lappend out [list $attempt $message]
                }
            }
        }
        error "reached: $out"
    }
    set result [openScript reach $script]
    list $result [expr {[state] eq $before}]
} -result [list {1 {*/reach.tcl:* reached: }} 1] -match glob

test guard-2 {a file whose root is the open model's opens nothing, and the model stays} -body {
    set out {}
    foreach h [list $root $held] {
        lappend out [openScript root "set ::vlAccess::rootNode [list $h]\n"]
    }
    lappend out [expr {[state] eq $before}]
} -result [list [list 1 "no model in \"[file join $dir root.tcl]\": its root is no element the file made"] \
               [list 1 "no model in \"[file join $dir root.tcl]\": its root is no element the file made"] 1]

# Files that would freeze the editor or end it: each is stopped by itself
# within the limits set here, or lacks the command.
# (The memory cases have the time they need on a busy machine.)
test guard-3 {a file that runs for good or takes all memory is stopped, and the editor lives} -setup {
    set limits [list $::modelFile::timeLimit $::modelFile::memoryLimit]
    set ::modelFile::memoryLimit 150
    set resident [residentMegabytes]
} -body {
    set time "it ran longer than 2 s"
    set memory "it needed more than $::modelFile::memoryLimit MB"
    set out {}
    foreach {name script stopped} [list \
        loop {while 1 {}} $time \
        caught {while 1 {catch {while 1 {}}}} $time \
        recursing {proc f {} {catch f; f}; f} $time \
        doubling {set s x; while 1 {append s $s}} $memory \
        concatenating {set s x; while 1 {set s $s$s}} $memory \
        listing {lrepeat 300000000 a} $memory \
        repeating {string repeat x 2000000000} $memory \
        formatting {format %2000000000s x} $memory \
        mapping {set s [string repeat a 100000]; string map [list a $s] $s} $memory \
        growing {set l {}; while 1 {lappend l [string repeat x 1000000]}} $memory \
    ] {
        set ::modelFile::timeLimit [expr {$stopped eq $time ? 2 : 300}]
        set started [clock milliseconds]
        lassign [openScript $name $script] failed message
        set took [expr {[clock milliseconds] - $started}]
        set expected "stopped loading \"[file join $dir $name.tcl]\": $stopped"
        # (Under the limit of its address space Tcl may refuse the memory
        # itself, an error of the file's line.)
        if {$stopped eq $memory && [string match "[file join $dir $name.tcl]:1: *out of memory*" $message]} {
            set expected $message
        }
        if {!$failed || $message ne $expected || ($stopped eq $time && $took > 10000)
                || [residentMegabytes] > $resident + 50} {
            lappend out [list $name $failed $message $took [residentMegabytes]]
        }
    }
    foreach command {vwait update after chan interp zlib} {
        lassign [openScript $command "$command x\n"] failed message
        if {$message ne "[file join $dir $command.tcl]:1: invalid command name \"$command\""} {
            lappend out [list $command $message]
        }
    }
    update
    lappend out [expr {[state] eq $before}] [string match "Cannot open*" [::editor::statusText]]
} -cleanup {
    lassign $limits ::modelFile::timeLimit ::modelFile::memoryLimit
} -result {1 1}

test guard-4 {a long load shows a window whose Cancel stops it} -body {
    set seen 0
    after 1200 {
        set seen [winfo ismapped .loading]
        .loading.cancel invoke
    }
    set started [clock milliseconds]
    set result [openScript forever {while 1 {}}]
    list $result $seen [expr {[clock milliseconds] - $started < 10000}] [winfo exists .loading] \
        [grab current] [expr {[state] eq $before}]
} -result [list [list 1 "stopped loading \"[file join $dir forever.tcl]\": it was cancelled"] 1 1 0 {} 1]

# Texts with every character special to a file or to Tcl, carriage returns
# alone and before line feeds among them, each the text of a heading of its
# own, saved and opened again.
test guard-5 {every text comes back from a save as it was, and the file holds no carriage return} -body {
    set texts [list "a\rb" "a\r\nb" "\r" "\r\n" "end\r" "\n\r" "\{\r" "\\\r" "\r\}" "x\r\r\ny" \
        "nul\u0000byte" "\{" "\}" {[exit 3]} "\\" "\ud83d" "\U0001F600" "#\r" "\r#" "\$x\r\[y\]" \
        [string repeat "line\r\n" 20000] [string repeat x 100000]]
    ::editor::open $::example
    set frame [::c::getFirst [::wm::role [named WebPage thanks] frame]]
    foreach text $texts { ::model::add $frame components Heading text $text level 2 }
    set file [::editor::save [file join $dir texts.tcl]]
    ::editor::open $file
    set frame [::c::getFirst [::wm::role [named WebPage thanks] frame]]
    set back [lrange [lmap heading [::c::getSubElements [::wm::role $frame components]] {
        ::wm::attr $heading text
    }] end-[expr {[llength $texts] - 1}] end]
    set out {}
    foreach text $texts got $back {
        if {$got ne $text} { lappend out [list [string range $text 0 20] [string range $got 0 20]] }
    }
    list $out [string first \r [readFile $file]]
} -result {{} -1}

test guard-6 {a file written before with a carriage return in a text opens as before} -body {
    set file [file join $dir old.tcl]
    writeFile $file "set e(1) \[model::new Root\]\nmodel::add \$e(1) webApp WebApplication name {a\rb}\r\nset ::vlAccess::rootNode \$e(1)\r\n"
    ::editor::open $file
    ::wm::attr [firstOf WebApplication] name
} -result "a\nb"

# One command that takes the time, the memory or the stack of its process
# all at once (no check between commands sees it coming), and files whose
# work would stay in the editor: each ends as an error that names the file,
# or opens, within the limits set here, and the editor keeps nothing of it
# (no element, no procedure of its clock, its memory as it was).
test guard-7 {a file whose one command would freeze or end the editor, or stay in it, is stopped and leaves nothing} -setup {
    set limits [list $::modelFile::timeLimit $::modelFile::memoryLimit]
    set resident [residentMegabytes]
    set clockProcedures [llength [info procs ::tcl::clock::*]]
} -body {
    set time "it ran longer than 1 s"
    set memory "it needed more than 150 MB"
    # Under the limit of its address space Tcl may refuse the memory itself
    # first: an error of the file's first line.
    set refused ":1: *out of memory*"
    set stack "it ended with signal SIGSEGV"
    # A value past the largest Tcl holds (a list's string): Tcl's panic.
    set panic "it ended with Tcl's panic \"max size for a Tcl value *\""
    set model {set ::vlAccess::rootNode [model::new Root]}
    set pages {
        set root [model::new Root]
        set zone [model::add [model::add $root webApp WebApplication] webZone RootWebZone]
        for {set i 0} {$i < 15000} {incr i} { model::add $zone webTargets WebPage name p$i }
    }
    set out {}
    # name, seconds, megabytes, the file, the endings it may have ("opens",
    # or what follows the file's name in the message); the files not about
    # memory have the default (a sanitizer's process takes much more).
    foreach {name seconds megabytes script endings} [list \
        listString 30 150 {set l [lrepeat 300000 [string repeat x 10000]]; string length $l} [list $memory $panic] \
        deepList 30 150 {set l x; for {set i 0} {$i < 200000} {incr i} { set l [list $l] }; string length $l} \
            [list $stack $memory] \
        deepPattern 30 150 {regexp [string repeat ( 100000]a[string repeat ) 100000] a} \
            [list $stack $memory $refused] \
        deepBrackets 30 150 "[string repeat \[ 100000]list[string repeat \] 100000]\n" [list $stack $memory] \
        deepBodies 30 150 "[string repeat "if 1 \{" 100000]list[string repeat \} 100000]\n" \
            [list $stack $memory ":1: too many nested compilations*"] \
        backtracking 1 1024 {regexp {^(.*)(.*)(.*)(.*)(.*)\5\4\3\2\1\1$} [string repeat a 70]b} [list $time] \
        stars 1 1024 {string match [string repeat *a 9]b [string repeat a 64]} [list $time] \
        power 1 1024 {expr {10**1000000}} [list $time] \
        pagesThenFail 30 1024 "$pages\nerror {no more}\n" [list ":6: no more"] \
        clockFormats 30 1024 "for {set i 0} {\$i < 30000} {incr i} { clock format \$i -format \"%H:%M \$i\" }\n$model\n" \
            opens \
    ] {
        set ::modelFile::timeLimit $seconds
        set ::modelFile::memoryLimit $megabytes
        set file [file join $dir $name.tcl]
        lassign [openScript $name $script] failed message
        if {$endings eq "opens"} {
            if {$failed || [::c::getClassName $message] ne "Root"} { lappend out [list $name $message] }
            ::editor::open $::example
            set ::root $::vlAccess::rootNode
            continue
        }
        set ok 0
        foreach ending $endings {
            set pattern [expr {[string match :* $ending] ? "$file$ending" : "stopped loading \"$file\": $ending"}]
            if {$failed && [string match $pattern $message]} { set ok 1 }
        }
        if {!$ok} { lappend out [list $name $failed $message] }
    }
    lappend out [expr {[residentMegabytes] < $resident + 50}] \
        [expr {[llength [info procs ::tcl::clock::*]] - $clockProcedures}]
} -cleanup {
    lassign $limits ::modelFile::timeLimit ::modelFile::memoryLimit
} -result {1 0}

# A file in the saved form is read in the editor: a model of many pages
# takes many times its text in memory, and the read stops once the editor
# has grown by more than the limit, freeing what it made. (The model of a
# few pages is read, not run: the file is in the saved form.)
proc pages {n} {
    set text "set e(1) \[model::new Root\]\nset e(2) \[model::add \$e(1) webApp WebApplication\]\n"
    append text "set e(3) \[model::add \$e(2) webZone RootWebZone\]\n"
    for {set i 0} {$i < $n} {incr i} { append text "  model::add \$e(3) webTargets WebPage name p$i\n" }
    append text "set ::vlAccess::rootNode \$e(1)\n"
}
test guard-8 {a saved model that needs more than the memory limit is stopped, and the model stays} -setup {
    set limit $::modelFile::memoryLimit
    set ::modelFile::memoryLimit 10
} -body {
    set file [file join $dir pages.tcl]
    writeFile $file [pages 40000]
    set was [list [::modelFile::text $::vlAccess::rootNode] $::vlAccess::rootNode]
    set failed [catch {::editor::open $file} message options]
    list $failed $message [dict get $options -errorcode] \
        [expr {[list [::modelFile::text $::vlAccess::rootNode] $::vlAccess::rootNode] eq $was}] \
        [::c::getClassName [::modelFile::native::read [pages 2] few.tcl]]
} -cleanup {
    set ::modelFile::memoryLimit $limit
} -result [list 1 "stopped loading \"[file join $dir pages.tcl]\": it needed more than 10 MB" \
               {WM MODELFILE STOPPED memory} 1 Root]

file delete -force $dir
cleanupTests
