# The editor's initialisation as the scripts see it: Tcl's view of the
# program, the main script's helpers and the Classy commands.
package require tcltest
namespace import ::tcltest::*

test init-1 {Tcl knows the executable and the system encoding is set} -body {
    list [file executable [info nameofexecutable]] \
        [expr {[encoding system] ne "identity"}]
} -result {1 1}

test init-2 {the scripts lie beside the executable} -body {
    expr {[file dirname [info nameofexecutable]] eq $::wm::scriptDir
          && [file exists [file join $::wm::scriptDir main.tcl]]}
} -result 1

test init-3 {a test script gets the remaining arguments} -body {
    list $::argv0 $::argc $::argv
} -match glob -result {*main.test.tcl 0 {}}

test window-1 {the main window shows what the editor was started with} -setup {
    set saved $::wm::arguments
} -body {
    set ::wm::arguments {-geometry 100x100 model.dat}
    ::scripts::showMainWindow
    list [wm title .] [::editor::statusText]
} -cleanup {
    set ::wm::arguments $saved
} -result {{Web application modeller} {Arguments: -geometry 100x100 model.dat}}

test classy-1 {the six commands exist and reinit makes ::Class} -body {
    set found {}
    foreach c {::Class::reinit ::super ::private ::setprivate ::getprivate ::privatevar} {
        lappend found [llength [info commands $c]]
    }
    catch {::Class destroy}
    lappend found [info object isa object ::Class]
    ::Class::reinit
    lappend found [info object isa class ::Class]
} -result {1 1 1 1 1 1 0 1}

test classy-2 {subclasses, methods, super and private variables} -setup {
    ::Class::reinit
} -body {
    ::Class subclass Base
    Base method init {value} {
        setprivate $object value $value
    }
    Base method describe {} {
        return "base [getprivate $object value]"
    }
    Base subclass Derived
    Derived method describe {} {
        private $object value
        incr value
        return "derived [super]"
    }
    Derived classmethod kind {} { return "class $class" }
    set d [Derived new]
    $d init 41
    list [$d describe] [Derived kind] [set [privatevar $d value]]
} -cleanup {
    ::Class::reinit
} -result {{derived base 42} {class ::Derived} 42}

test classy-3 {reinit removes the classes made from ::Class} -body {
    ::Class::reinit
    ::Class subclass Gone
    ::Class::reinit
    info commands ::Gone
} -result {}

# The names the core calls that the editor's commands hold from the start
# (the property store, the element names, the tree paths), and the two
# answers of the interactive editor beside the drawing (an error also on
# standard error, the output directory asked of the user): what answers each
# in the canvas layer, in the recording layer (which records every call)
# and in the canvas layer again.
set coreCommands {
    ::vlProperty::get ::vlProperty::set ::vlDraw::getSimpleName ::vlDraw::getShortName
    ::vlDraw::getFullName ::vlDraw::getRelativeName ::treePath::eval
}
proc coreAnswers {} {
    set out {}
    foreach name $::coreCommands {
        if {[info procs $name] eq ""} {
            lappend out [llength [info commands $name]]
        } elseif {[string match ::rec::call* [info body $name]]} {
            lappend out records
        } else {
            lappend out procedure
        }
    }
    set root [::wm::newElement Root]
    set app [::c::getFirst [::wm::role $root webApp]]
    ::c::setValue_internal [::wm::role $app name] shop
    set page [::wm::newElement WebPage]
    ::c::insertBefore_internal [::c::getEOL [::wm::role [::c::getFirst [::wm::role $app webZone]] webTargets]] $page
    ::c::setValue_internal [::wm::role $page name] start
    ::vlProperty::set $page colour red
    lappend out [::vlDraw::getFullName $page] [::vlDraw::getRelativeName $page $app] \
        [::vlProperty::get $page colour none] [::treePath::eval $page THIS.IVALUE\[NavigationBarElement.target\]]
    foreach name {::log::error ::outputDirectory::getOutputDirectory} {
        set answering $name
        if {[string match ::rec::call* [info body $name]]} {
            set answering ::rec::impl::[string map {:: __} $name]
        }
        # A call each layer answers its own way hands over to the layer's answer.
        if {[regexp {::layers::answerOf (\w+)} [info body $answering] -> call]} {
            set answering [::layers::answerOf $call]
        }
        lappend out [regexp {puts stderr|tk_chooseDirectory} [info body $answering]]
    }
    if {$::wm::layer eq "recording"} { lappend out [llength [::rec::calls vlDraw::getFullName vlProperty::set]] }
    return $out
}

test layers-1 {the editor's commands hold their names in the canvas layer, are recorded in the recording layer, and hold them again} -setup {
    set layer $::wm::layer
} -body {
    list [coreAnswers] [useRecordingLayer] [coreAnswers] [useCanvasLayer] [coreAnswers]
} -cleanup {
    ::scripts::loadLayer $layer
} -result [list {1 1 1 1 1 1 1 shop.start start red {} 1 1} recording \
               {records records records records records records records shop.start start red {} 0 0 2} \
               canvas {1 1 1 1 1 1 1 shop.start start red {} 1 1}]

# What the windows ask of a layer (::layers::calls): each layer answers
# every call with a command of its own, none left from the layer before.
proc windowsCalls {} {
    set calls [lsort [info procs ::layers::calls::*]]
    set owners [lmap name $calls {
        namespace qualifiers [lindex [::layers::answerOf [namespace tail $name]] 0]
    }]
    return [list [expr {[llength $calls] > 10}] [lsort -unique $owners]]
}
test layers-2 {each layer answers every call the windows ask of it with its own command} -setup {
    set layer $::wm::layer
} -body {
    list [windowsCalls] [useRecordingLayer] [windowsCalls] [useCanvasLayer] [windowsCalls]
} -cleanup {
    ::scripts::loadLayer $layer
} -result {{1 {::canvasLayer ::dialogWindow}} recording {1 ::rec} canvas {1 {::canvasLayer ::dialogWindow}}}

cleanupTests
