# modelFileLarge.test.tcl -- a large model the editor saved opens again
# through the editor while the progress window is up and the editor's
# events are handled, between the reader's slices only; Cancel in the
# window stops it and keeps the model that was open.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder modelFileLarge]
wm geometry . 1000x700+0+0
# The load's time is not what these tests measure (the sanitizer build
# reads many times slower than the plain one).
set ::modelFile::timeLimit 900

# A model the editor saved, opened while the progress window is up and the
# editor's events are handled (after no time here: it shows at once).
test modelFileLarge-1 {a saved model of 30,000 pages opens through the editor with the progress window up} -setup {
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    set ::shown 0
    set ::overDrawing {}
    proc noteShown {args} { if {[winfo exists .loading]} { set ::shown 1 } }
    # Over the first drawing the window is up, and the model read is whole:
    # saved again, it is the file's text (the drawing itself may then place
    # overlapping pages apart).
    proc noteDrawing {command op} {
        lappend ::overDrawing [winfo ismapped .loading]
        set ::readAgain [::modelFile::text [lindex $command 1] big.tcl]
    }
    trace add execution ::editor::loading leave noteShown
    trace add execution ::editor::show enter noteDrawing
} -body {
    # The guest book with 30,000 pages more.
    set big [::modelFile::load $::example]
    set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $big webApp]] webZone]]
    for {set i 0} {$i < 30000} {incr i} {
        set p [::model::add $zone webTargets WebPage name p$i \
                   position [list [expr {$i % 200 * 200}] [expr {$i / 200 * 100 + 500}]]]
        ::model::add $p frame Frame
    }
    set file [::modelFile::save $big [file join $dir big.tcl]]
    set opened [::editor::open $file]
    list $::shown $::overDrawing [winfo exists .loading] [expr {$opened eq $::vlAccess::rootNode}] \
        [llength [::c::getSubElements [::wm::role [firstOf RootWebZone] webTargets]]] \
        [::wm::attr [named WebPage p29999] position] $::editor::lastError \
        [expr {$::readAgain eq [readFile $file]}]
} -cleanup {
    trace remove execution ::editor::loading leave noteShown
    trace remove execution ::editor::show enter noteDrawing
    set ::editor::loadingAfter $after
} -result {1 1 0 1 30005 {39800 15400} {} 1}

# Cancel in the progress window of a large model's read stops it at the
# next slice: the open fails and says so, the window and its grab go, and
# the model that was open stays as it was.
test modelFileLarge-3 {Cancel stops the read of a saved model of 30,000 pages, and the model stays} -setup {
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    ::editor::open $::example
    set was [list $::vlAccess::rootNode [::modelFile::text $::vlAccess::rootNode] $::editor::modified]
    proc cancelShown {args} {
        if {[winfo exists .loading] && $::editor::loadCancelled == 0} { .loading.cancel invoke }
    }
    trace add execution ::editor::loading leave cancelShown
} -body {
    set file [file join $dir big.tcl]
    set failed [catch {::editor::open $file} message]
    list $failed $message [winfo exists .loading] [grab current] \
        [expr {[list $::vlAccess::rootNode [::modelFile::text $::vlAccess::rootNode] $::editor::modified] eq $was}]
} -cleanup {
    trace remove execution ::editor::loading leave cancelShown
    set ::editor::loadingAfter $after
} -result [list 1 "stopped loading \"[file join $dir big.tcl]\": it was cancelled" 0 {} 1]

# Whether a handler runs from inside a command of the reader: one on the
# stack that reads a whole text, or a slice of the reader the load steps
# (its step, called in ::modelFile::readSaved; the watch between slices is
# not inside one).
proc insideReader {} {
    for {set level [info frame]} {$level > 0} {incr level -1} {
        set frame [info frame $level]
        if {![dict exists $frame cmd]} continue
        set cmd [dict get $frame cmd]
        if {[string match {*::modelFile::native::read *} $cmd]} { return 1 }
        if {[dict exists $frame proc] && [dict get $frame proc] eq "::modelFile::readSaved"
                && [string match {* step *} $cmd]} {
            return 1
        }
    }
    return 0
}

# Timers and idle handlers that touch the model (an autosave, a redraw)
# run while a large model is read, but only between the reader's slices,
# never from inside it.
test modelFileLarge-2 {timers and idle handlers run between the reader's slices, never inside it} -setup {
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    set ::runs {}
    proc touch {kind} {
        lappend ::runs [list $kind [insideReader] [string length [::modelFile::text $::vlAccess::rootNode]]]
        if {[llength $::runs] < 40} { after 0 [list touch $kind] }
    }
} -body {
    after 0 {touch timer}
    after idle {touch idle}
    set opened [::editor::open [file join $dir big.tcl]]
    set kinds [lsort -unique [lmap run $::runs { lindex $run 0 }]]
    set inside [lsort -unique [lmap run $::runs { lindex $run 1 }]]
    list $kinds $inside [expr {$opened eq $::vlAccess::rootNode}]
} -cleanup {
    after cancel {touch timer}
    set ::editor::loadingAfter $after
} -result {{idle timer} 0 1}

file delete -force $dir
cleanupTests
