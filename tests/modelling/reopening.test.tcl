# Opening another model, or a new one, frees the model before with all
# that was kept of it (its undo steps and the elements they held, the
# emptied elements kept for reuse, its views' and pane's state): the
# objects, commands, variables and windows after many opens are those after
# one, and the resident size stays flat; while a processor runs, the model
# before is freed once the run is over.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
source [file join $::env(WM_SOURCE) bench common.tcl]
set dir [freshFolder reopening]
file copy [file join $::env(WM_SOURCE) examples todo.tcl] $dir
wm geometry . 1200x900+0+0

# What the editor holds, counted: the live objects the scripts may name,
# the commands and the size of every variable of each namespace (an
# array's count of elements, a list's length), the timers, images, fonts
# and windows.
proc census {} {
    set out [dict create objects [::c::liveObjectCount] afters [llength [after info]] \
                 images [llength [image names]] fonts [llength [font names]] \
                 windows [llength [winfo children .]]]
    set spaces {::}
    while {[llength $spaces]} {
        set ns [lindex $spaces end]
        set spaces [lrange $spaces 0 end-1]
        lappend spaces {*}[namespace children $ns]
        dict set out "commands $ns" [llength [info commands ${ns}::*]]
        foreach v [info vars ${ns}::*] {
            if {[array exists $v]} {
                dict set out $v [array size $v]
            } elseif {[info exists $v]} {
                # A text that is no list counts by its length.
                if {[catch {llength [set $v]} n]} { set n [string length [set $v]] }
                dict set out $v $n
            }
        }
    }
    return $out
}
# The entries of the census `after` that differ from those of `before`.
proc grown {before after} {
    set out {}
    dict for {key n} $after {
        set was [expr {[dict exists $before $key] ? [dict get $before $key] : "none"}]
        if {$was ne $n} { lappend out "$key: $was -> $n" }
    }
    return $out
}

# Edits that leave undo steps and emptied elements behind: a page added,
# another deleted, the deletion undone, a page added again (which drops
# the undone step), a value set; and a view opened.
proc edit {} {
    set zone [firstOf RootWebZone]
    ::editor::insert [::wm::role $zone webTargets] WebPage
    set page [::editor::insert [::wm::role $zone webTargets] WebPage]
    ::editor::delete $page
    ::editor::undo
    ::editor::undo
    ::editor::insert [::wm::role $zone webTargets] WebPage
    ::editor::set [firstOf WebApplication] name renamed
    ::editor::openView [lindex [elementsOf $::vlAccess::rootNode WebPage] 0]
    update
}

set saved [file join $dir todo-saved.tcl]
::editor::open [file join $dir todo.tcl]
::editor::save $saved

test reopening-1 {many opens and News with edits keep what one keeps} -body {
  apply {{saved} {
    # Round one makes what every round reuses (fonts, the pane's rows).
    foreach round {1 2} {
        ::editor::open $saved
        edit
        ::editor::new
        edit
        ::editor::open $saved
        edit
        if {$round == 1} { set before [census] }
    }
    for {set i 0} {$i < 6} {incr i} {
        ::editor::new
        edit
        ::editor::open $saved
        edit
    }
    grown $before [census]
  }} $saved
} -result {}

test reopening-2 {the model before is freed after the processor that runs} -body {
    ::editor::open $saved
    set old $::vlAccess::rootNode
    set ::editor::generating 1
    ::editor::open $saved
    set during [::modelEdit::isElement $old]
    set ::editor::generating 0
    ::viewWindows::runEnded
    list $during [::modelEdit::isElement $old] [::modelEdit::isElement $::vlAccess::rootNode]
} -cleanup {
    set ::editor::generating 0
} -result {1 0 1}

# A model of many elements that the overview draws little of: a data
# source of 3,000 columns.
set large [file join $dir large.tcl]
::editor::open $saved
set table [firstOf DataSourceDB]
for {set i 0} {$i < 3000} {incr i} { ::model::add $table columns DBColumn name c$i }
::editor::save $large

# AddressSanitizer keeps freed memory in quarantine: its build counts
# above, and checks that nothing freed is touched again.
set f [open /proc/self/maps]
testConstraint unsanitized [expr {![string match *libasan* [read $f]]}]
close $f

test reopening-3 {the resident size over many opens of a large model stays flat} -constraints {
    unsanitized
} -body {
    for {set i 0} {$i < 5} {incr i} { ::editor::open $large; update }
    set kb [::bench::residentKb]
    for {set i 0} {$i < 40} {incr i} { ::editor::open $large; update }
    set grown [expr {[::bench::residentKb] - $kb}]
    # Each model kept would be megabytes: 40 of them far more than this.
    expr {$grown < 20000 ? "flat" : "grew by $grown kB"}
} -result flat

file delete -force $dir
cleanupTests
