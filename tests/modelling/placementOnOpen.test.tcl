# placementOnOpen.test.tcl -- the placement of an opened model's first
# drawing: the pages the solver's passes move (the right or lower one of a
# pair that overlaps, by the smaller overlap) move, and those without a
# position get one; those that stand apart stay; the placement is an undo
# step of its own and marks the model changed. A Cancel pressed during the
# first drawing, or during the placement itself, keeps the model that was
# open.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common smallModels.tcl]

set dir [file join [temporaryDirectory] placementOnOpen-[pid]]
file delete -force $dir
file mkdir $dir

# Saves a model of pages in its root zone, each {name position} ("" for
# none), as the editor saves it; answers the file.
proc savedPages {file pages} {
    set root [::wm::newElement Root]
    set zone [firstIn [firstIn $root webApp] webZone]
    foreach {name at} $pages {
        set page [addNamed $zone webTargets WebPage $name]
        if {$at ne ""} { setValue $page position $at }
    }
    # Saved as it stands: the positions are the file's, not a drawing's.
    ::modelFile::save $root $file
    ::c::destroyTree $root
    return $file
}
proc positions {} {
    set zone [firstIn [firstIn $::vlAccess::rootNode webApp] webZone]
    return [lmap page [::generator::elements $zone webTargets] { list [::wm::attr $page name] [::wm::attr $page position] }]
}

# first and third stand at one spot, second overlaps them both: first
# moves right off third (by second's push), second and third move down,
# none gets a place of its own.
test placementOnOpen-1 {the pages the passes move and those without a position move, as an undo step of its own that marks the model changed} -body {
    set file [savedPages [file join $dir overlap.tcl] {
        first {60 20} apart {600 20} second {70 30} none {} third {60 20}
    }]
    ::editor::open $file
    set placed [positions]
    set moved [lmap pair $placed {
        lassign $pair name at
        if {$at eq [dict get {first {60 20} apart {600 20} second {70 30} none {} third {60 20}} $name]} continue
        set name
    }]
    set marked [list $::editor::modified [string match "* \\*" [wm title .]] [llength $::modelEdit::steps] \
        [lindex $::modelEdit::steps 0 0]]
    ::editor::undo
    list $moved $marked [positions] $::editor::modified
} -result {{first second none third} {1 1 1 {Place overlapping boxes apart}} {{first {60 20}} {apart {600 20}} {second {70 30}} {none {}} {third {60 20}}} 0}

test placementOnOpen-2 {a model whose pages stand apart opens unchanged} -body {
    ::editor::open [savedPages [file join $dir apart.tcl] {a {0 0} b {200 0} c {0 200}}]
    list [positions] $::editor::modified [llength $::modelEdit::steps]
} -result {{{a {0 0}} {b {200 0}} {c {0 200}}} 0 0}

test placementOnOpen-3 {a Cancel pressed during the first drawing of 8,000 pages keeps the model that was open} -setup {
    set pages {}
    for {set i 0} {$i < 8000} {incr i} { lappend pages page$i {} }
    set file [savedPages [file join $dir many.tcl] $pages]
    set kept [savedPages [file join $dir kept.tcl] {kept {10 10}}]
    ::editor::open $kept
    set before $::vlAccess::rootNode
    set after $::editor::loadingAfter
    # The progress window from the start, and Cancel pressed as the first
    # drawing begins.
    set ::editor::loadingAfter 0
    trace add execution ::c::startProcessor_rootView enter {apply {args {
        if {[winfo exists .loading]} { set ::editor::loadCancelled 1 }
    }}}
} -body {
    set failed [catch {::editor::open $file} message]
    list $failed $message [expr {$::vlAccess::rootNode eq $before}] [file tail $::editor::file] [positions] \
        $::editor::modified [string match "Cannot open many.tcl: *cancelled" [::editor::statusText]]
} -cleanup {
    foreach t [trace info execution ::c::startProcessor_rootView] { trace remove execution ::c::startProcessor_rootView {*}$t }
    set ::editor::loadingAfter $after
} -result [list 1 "stopped loading \"[file join $dir many.tcl]\": it was cancelled" 1 kept.tcl {{kept {10 10}}} 0 1]

# The watch is asked from inside the placement (the placement's passes
# grow between two asks): Cancel is pressed there, and the open must end
# within a second of it. 4,000 pages at one spot beside one placed page
# take the passes of every pair.
proc cancelInPlacement {args} {
    if {$::pressedAt ne "" || ![winfo exists .loading]} return
    lassign [::wm::placementWork] work passes
    if {$::passesBefore eq ""} {
        set ::passesBefore $passes
        return
    }
    if {$passes == $::passesBefore} return
    set ::pressedAt [clock milliseconds]
    .loading.cancel invoke
}
test placementOnOpen-4 {a Cancel pressed while 4,000 pages at one spot beside one placed page are placed keeps the model that was open, within a second} -setup {
    set pages {placed {30 5}}
    for {set i 0} {$i < 4000} {incr i} { lappend pages page$i {} }
    set file [savedPages [file join $dir beside.tcl] $pages]
    set kept [savedPages [file join $dir kept.tcl] {kept {10 10}}]
    ::editor::open $kept
    set before $::vlAccess::rootNode
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    set ::pressedAt ""
    set ::passesBefore ""
    trace add execution ::editor::loading enter cancelInPlacement
} -body {
    set failed [catch {::editor::open $file} message]
    set ended [clock milliseconds]
    list $failed $message [expr {$::pressedAt ne ""}] [expr {$ended - $::pressedAt < 1000}] \
        [expr {$::vlAccess::rootNode eq $before}] [file tail $::editor::file] [positions] $::editor::modified
} -cleanup {
    trace remove execution ::editor::loading enter cancelInPlacement
    set ::editor::loadingAfter $after
} -result [list 1 "stopped loading \"[file join $dir beside.tcl]\": it was cancelled" 1 1 1 kept.tcl {{kept {10 10}}} 0]

file delete -force $dir
cleanupTests
