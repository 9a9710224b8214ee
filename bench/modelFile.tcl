# modelFile.tcl -- saving a model of about a thousand elements as a model
# script and opening it again (in the safe interpreter, as File > Open
# does); prints the element count, the file size and the best time of each
# over a number of repeats. Run inside the editor:
#     xvfb-run -a build/editor bench/modelFile.tcl ?elements? ?repeats?
# (elements default 1000, repeats default 10).

set wanted [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 10}]

namespace eval ::bench {}

proc ::bench::count {root} {
    set n 0
    set queue [list $root]
    while {[llength $queue]} {
        set queue [lassign $queue element]
        incr n
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role]} continue
            for {set sub [::c::getFirst $role]} {![::c::isEOLObject $sub]} {set sub [::c::getSuccessor $sub]} {
                lappend queue $sub
            }
        }
    }
    return $n
}

# Pages with a heading and a list, actions whose success page names a page,
# until the model holds the wanted number of elements.
proc ::bench::model {wanted} {
    set root [::model::new Root]
    set app [::model::add $root webApp WebApplication name bench]
    set zone [::model::add $app webZone RootWebZone]
    set db [::model::add $app database DataBase name bench]
    set table [::model::add $db dataSources DataSourceDB name items]
    ::model::add [::model::add $table columns DBColumn name id] type DBInteger
    set n 7
    set i 0
    while {$n < $wanted} {
        incr i
        set page [::model::add $zone webTargets WebPage name page$i title "Page $i" \
                      position [list [expr {($i % 20) * 90}] [expr {($i / 20) * 70}]]]
        set frame [::model::add $page frame Frame]
        ::model::add $frame components Heading text "Heading $i" level 2
        set list [::model::add $frame components ListOutputElement maxNumberOfElements $i]
        ::model::ref $list dataSource $table
        set action [::model::add $zone webTargets WebAction name action$i]
        ::model::ref [::model::add $action successpage ActionHandler] targetpage $page
        incr n 6
    }
    return $root
}

proc ::bench::best {repeats script} {
    set best ""
    for {set r 0} {$r < $repeats} {incr r} {
        set t [lindex [time {uplevel 1 $script}] 0]
        if {$best eq "" || $t < $best} { set best $t }
    }
    return $best
}

set root [::bench::model $wanted]
set file [file join [pwd] bench-model-[pid].tcl]
set save [::bench::best $repeats { ::modelFile::save $root $file }]
set open [::bench::best $repeats { set again [::modelFile::load $file] }]
set same [expr {[::modelFile::text $again [file tail $file]] eq [::modelFile::text $root [file tail $file]]}]
puts [format "elements %d, file %d bytes: save %.1f ms, open %.1f ms (best of %d), reopened model the same: %s" \
          [::bench::count $root] [file size $file] [expr {$save / 1000.0}] [expr {$open / 1000.0}] \
          $repeats [expr {$same ? "yes" : "NO"}]]
file delete $file
exit 0
