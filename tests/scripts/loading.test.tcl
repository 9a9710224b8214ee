# loading.test.tcl -- the scripts load once, in loadOrder.tcl's order: a
# second load of the floors sources nothing, a layer loaded again (or
# switched, twice) sources only the layers' floor, and what the windows set
# for the floors below (the hooks, the open model) stays across it.
package require tcltest 2
namespace import ::tcltest::*

# The files sourced while the script runs, by their path below the
# scripts' directory.
proc sourcedBy {script} {
    set ::sourced {}
    trace add execution source enter noteSource
    try {
        uplevel #0 $script
    } finally {
        trace remove execution source enter noteSource
    }
    return $::sourced
}
proc noteSource {command op} {
    set path [file normalize [lindex $command end]]
    set top [file normalize $::wm::scriptDir]/
    if {[string match $top* $path]} { set path [string range $path [string length $top] end] }
    lappend ::sourced $path
}

test loading-1 {the order names every script of the floors' folders once, each loaded} -body {
    set named {}
    dict for {folder files} $::wm::loadOrder {
        foreach file $files { lappend named $folder/$file }
    }
    list [expr {[llength $named] == [llength [lsort -unique $named]]}] \
        [lmap path $named { if {$path in $::wm::loaded} continue; set path }]
} -result {1 {}}

test loading-2 {a second load of the floors sources nothing; each layer loaded twice, and back, sources the layers' floor alone} -body {
    set out [list [sourcedBy ::scripts::loadFloors]]
    foreach layer {recording recording canvas canvas} {
        set below [lsearch -all -inline -regexp [sourcedBy [list ::scripts::loadLayer $layer]] \
                       {^(base|language|generator|windows)/}]
        lappend out $layer $below $::wm::layer
    }
    set out
} -result {{} recording {} recording recording {} recording canvas {} canvas canvas {} canvas}

test loading-3 {the hooks the windows set and the open model stay across layer loads} -body {
    set hooks [dict get [namespace eval ::modelEdit {set hooks}]]
    set root [::editor::new]
    ::useRecordingLayer
    ::useCanvasLayer
    list [expr {[namespace eval ::modelEdit {set hooks}] eq $hooks}] \
        [expr {$::vlAccess::rootNode eq $root}] [::vlAccess::getRootNode] \
        [lsort [dict keys $hooks]]
} -match glob -result {1 1 0x* {busy currentTags deleted file modified open place scripted status warning}}

test loading-4 {an unknown floor or layer is refused, naming those there are} -body {
    list [catch {::scripts::loadFloors upstairs} m1] $m1 [catch {::scripts::loadLayer paper} m2] $m2 $::wm::layer
} -result {1 {unknown floor "upstairs": use base, language, generator, layers/common or windows} 1 {unknown layer "paper": use canvas or recording} canvas}

cleanupTests
