# The ::c command layer inside the real editor: the registered command set,
# the frame's error texts, the generic commands on a real model, the
# per-type commands and the geometry commands.
package require tcltest 2
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common commandResults.tcl]
proc names {descriptors} {
    set out {}
    foreach d $descriptors { lappend out [::c::getNameOfType $d] }
    return $out
}
proc append_to {role element} {
    ::c::insertBefore_internal [::c::getEOL $role] $element
}

# ---------------------------------------------------------------------------
# The command set

set generic {
    getNameOfType getSubtypes getSupertypes getIsAbstract isSubtypeOf ChangeHandler_new
    isLanguageObject isVirtualLanguageObject isEOLObject isRelationObject getClassName
    getSubElements getParent addChangeHandler removeChangeHandler propagateChange getInfo
    getRoot isAncestorOf insertBefore_internal getSuccessor getPredecessor canExtract extract
    getTypeId getRefererList getRole isAggregate getAcceptedType getEOL getFirst
    maxMultiplicityIsOne minMultiplicityIsOne minProcessorMultiplicityIsOne getValue
    setValue_internal getTypeName getNullAllowed roundedRectanglePoints cleanupTemp
    abscoord2linecoord destroyTree liveObjectCount
}
set starts {
    codeGen rootView webPageView globalFrameView navigationBarView metaInformation
    dataBaseView stylesheetView sspDlg webActionView dbSelectView fcDlg
}

# The core's commands: everything in ::c that is not a procedure of the scripts.
proc coreCommands {} {
    set out {}
    foreach c [info commands ::c::*] {
        if {[info procs $c] eq ""} { lappend out [namespace tail $c] }
    }
    return [lsort $out]
}

test registration-1 {exactly the table's commands of the core in ::c after start} {
    # the generic rows, _new and _type of each element type, the starts and
    # getFormattedText
    expr {[llength [coreCommands]] - [llength $generic] - 2 * [llength $::metamodel::typeOrder]
          - [llength $starts] - 1}
} 0

test registration-2 {43 generic, 114 creation, 114 type, 12 start commands and getFormattedText} {
    set all [coreCommands]
    set news [lsearch -all -inline -glob $all *_new]
    set types [lsearch -all -inline -glob $all *_type]
    set missing {}
    foreach g $generic { if {$g ni $all} { lappend missing $g } }
    foreach p $starts { if {"startProcessor_$p" ni $all} { lappend missing startProcessor_$p } }
    if {"getFormattedText" ni $all} { lappend missing getFormattedText }
    # ChangeHandler_new is a generic command, not a creation command
    list [llength $generic] [expr {[llength $news] - 1}] [llength $types] [llength $starts] $missing
} {43 114 114 12 {}}

test registration-3 {every _type command answers the descriptor of its own type} {
    set bad {}
    foreach c [coreCommands] {
        if {![string match *_type $c]} continue
        set t [string range $c 0 end-5]
        set d [::c::${t}_type]
        if {[::c::getNameOfType $d] ne $t || [::c::${t}_type] ne $d} { lappend bad $t }
    }
    set bad
} {}

test registration-4 {every _new command makes a free element of its type} {
    set bad {}
    set abstract 0
    foreach c [coreCommands] {
        if {![string match *_new $c] || $c eq "ChangeHandler_new"} continue
        set t [string range $c 0 end-4]
        set e [::c::${t}_new]
        if {[::c::getClassName $e] ne $t || [::c::getTypeId $e] ne [::c::${t}_type]
            || [::c::getParent $e] ne "0x0" || [::c::getInfo $e] ne $t
            || ![::c::isLanguageObject $e] || [::c::getRefererList $e] ne ""} {
            lappend bad $t
        }
        incr abstract [::c::getIsAbstract [::c::${t}_type]]
        if {[::c::${t}_new] eq $e} { lappend bad "$t twice" }
    }
    list $bad $abstract
} {{} 17}

# ---------------------------------------------------------------------------
# The frame's error texts

test frame-1 {a table of error cases} {
    set page [::c::WebPage_new]
    set node [::c::WebNode_new]
    set root [::c::Root_new]
    set handler [::c::ChangeHandler_new {}]
    set d [::c::WebPage_type]
    set out {}
    foreach {script expected} [list \
        {::c::getParent} {1 {Function 'getParent' needs 1 parameters.}} \
        "::c::getParent $page $page" {1 {Function 'getParent' needs 1 parameters.}} \
        {::c::cleanupTemp x} {1 {Function 'cleanupTemp' needs 0 parameters.}} \
        {::c::Root_new x} {1 {Function 'Root_new' needs 0 parameters.}} \
        {::c::WebPage_type x} {1 {Function 'WebPage_type' needs 0 parameters.}} \
        "::c::isSubtypeOf $d" {1 {Function 'isSubtypeOf' needs 2 parameters.}} \
        {::c::getFormattedText a b} {1 {Function 'getFormattedText' needs 3 parameters.}} \
        {::c::getFormattedText a b 1 2} {1 {Function 'getFormattedText' needs 3 parameters.}} \
        {::c::startProcessor_rootView} {1 {Function 'startProcessor_rootView' needs 1 parameters.}} \
        {::c::roundedRectanglePoints 1 2 3 4} {1 {Function 'roundedRectanglePoints' needs 5 parameters.}} \
        {::c::getParent 0x0} {1 {Parameter 1 is invalid: Object pointer has invalid type: 0x0}} \
        {::c::getParent xyz} {1 {Parameter 1 is invalid: Invalid pointer value: xyz}} \
        {::c::getParent {}} {1 {Parameter 1 is invalid: Invalid pointer value: }} \
        {::c::getParent 0x10} {1 {Parameter 1 is invalid: Not a valid object pointer: 0x10}} \
        "::c::isSubtypeOf $d $page" "1 {Parameter 2 is invalid: Object pointer has invalid type: $page}" \
        "::c::isSubtypeOf $page xyz" "1 {Parameter 1 is invalid: Object pointer has invalid type: $page}" \
        "::c::addChangeHandler $handler $page" "1 {Parameter 1 is invalid: Object pointer has invalid type: $handler}" \
        "::c::getFirst [roleOf $page title]" "1 {Parameter 1 is invalid: Object pointer has invalid type: [roleOf $page title]}" \
        "::c::extract [::c::getEOL [roleOf $page frame]]" "1 {Parameter 1 is invalid: Object pointer has invalid type: [::c::getEOL [roleOf $page frame]]}" \
        "::c::startProcessor_rootView $page" "1 {Parameter 1 is invalid: Object pointer has invalid type: $page}" \
        "::c::startProcessor_webPageView $node" "1 {Parameter 1 is invalid: Object pointer has invalid type: $node}" \
        {::c::startProcessor_webActionView 0x0} {1 {Parameter 1 is invalid: Object pointer has invalid type: 0x0}} \
        {::c::startProcessor_codeGen {}} {1 {Parameter 1 is invalid: Invalid pointer value: }} \
        "::c::extract $root" {1 {Error during function execution: Node is not extractable}} \
        "::c::getSuccessor [::c::getEOL [roleOf $page frame]]" {1 {Error during function execution: EOLObject: getSuccessor called}} \
        "::c::propagateChange $handler" "1 {Parameter 1 is invalid: Object pointer has invalid type: $handler}" \
        "::c::cleanupTemp" {0 {}} \
    ] {
        set got [res $script]
        if {$got ne $expected} { lappend out "$script => $got" }
    }
    set out
} {}

test frame-2 {a nested error: a change handler's script calls a command with a bad handle} {
    set page [::c::WebPage_new]
    set h [::c::ChangeHandler_new [list ::c::getParent 0x0]]
    ::c::addChangeHandler $page $h
    res {::c::propagateChange $page}
} {1 {Error during function execution: Error while executing command: Parameter 1 is invalid: Object pointer has invalid type: 0x0}}

test frame-3 {a start command fails with an execution error until its processor can run} {
    lassign [res {::c::startProcessor_codeGen [::c::Root_new]}] code msg
    list $code [string match "Error during function execution: *" $msg]
} {1 1}

# ---------------------------------------------------------------------------
# Type descriptors and kinds

test types-1 {supertypes, subtypes, subtype tests} {
    set page [::c::WebPage_type]
    set node [::c::WebNode_type]
    list [names [::c::getSupertypes $page]] \
        [names [::c::getSubtypes $page]] \
        [names [::c::getSupertypes [::c::Root_type]]] \
        [names [::c::getSubtypes [::c::LinkTarget_type]]] \
        [::c::isSubtypeOf $page $page] [::c::isSubtypeOf $page $node] \
        [::c::isSubtypeOf $node $page] [::c::isSubtypeOf $page [::c::LinkTarget_type]] \
        [::c::getIsAbstract [::c::Expression_type]] [::c::getIsAbstract [::c::BinaryExpression_type]]
} {{WebPage WebNode LinkTargetIntern LinkTarget} WebPage Root {LinkTarget LinkTargetIntern SubWebZone WebNode WebPage WebAction LinkTargetExtern} 1 1 0 1 1 0}

test kinds-1 {kind queries, class names and information texts by class} {
    set page [::c::WebPage_new]
    set out {}
    foreach o [list $page [roleOf $page frame] [roleOf $page title] [roleOf $page styleSheetBlock] \
                   [::c::getEOL [roleOf $page frame]]] {
        lappend out [list [::c::isVirtualLanguageObject $o] [::c::isRelationObject $o] \
                         [::c::isLanguageObject $o] [::c::isEOLObject $o] \
                         [::c::getClassName $o] [::c::getInfo $o] [llength [::c::getSubElements $o]]]
    }
    set out
} {{1 0 1 0 WebPage WebPage 6} {0 1 0 0 AggregateRelation AggregateRelation:Frame 0} {0 1 0 0 ObservedType ObservedType:VLString 0} {0 1 0 0 ObservedType ObservedType:VLPointer 0} {1 0 0 1 EOLObject {not implemented} 0}}

# ---------------------------------------------------------------------------
# Tree editing

test tree-1 {insert at the end and before the first, walk both ways} {
    set zone [::c::RootWebZone_new]
    set targets [roleOf $zone webTargets]
    set a [::c::WebPage_new]; set b [::c::WebAction_new]; set c [::c::SubWebZone_new]
    set eol [::c::getEOL $targets]
    set empty [expr {[::c::getFirst $targets] eq $eol}]
    append_to $targets $a
    set one [list [expr {[::c::getSuccessor $a] eq $eol}] [expr {[::c::getPredecessor $a] eq $eol}]]
    append_to $targets $b
    ::c::insertBefore_internal $a $c
    set order [expr {[roleElements $targets] eq [list $c $a $b]}]
    set back [list [expr {[::c::getPredecessor $b] eq $a}] [expr {[::c::getPredecessor $c] eq $eol}]]
    list $empty $one $order $back [expr {[::c::getParent $a] eq $targets}]
} {1 {1 1} 1 {1 1} 1}

test tree-2 {insertion checks: a parent, a circle, a wrong type; nothing changes} {
    set zone [::c::RootWebZone_new]
    set targets [roleOf $zone webTargets]
    set sub [::c::SubWebZone_new]
    set page [::c::WebPage_new]
    append_to $targets $sub
    set out [list [res {append_to $targets $sub}] \
                  [res {set free [::c::SubWebZone_new]; append_to [roleOf $free webTargets] $free}] \
                  [res {append_to [roleOf $page frame] [::c::WebPage_new]}]]
    set inner [::c::SubWebZone_new]
    append_to [roleOf $sub webTargets] $inner
    lappend out [res {::c::extract $sub; append_to [roleOf $inner webTargets] $sub}]
    lappend out [expr {[::c::getParent $sub] eq "0x0"}] [roleElements [roleOf $inner webTargets]]
} {{1 {Error during function execution: Can't insert; element has a parent}} {1 {Error during function execution: Can't insert; would induce a circle}} {1 {Error during function execution: Unexpected type: need Frame, got WebPage}} {1 {Error during function execution: Can't insert; would induce a circle}} 1 {}}

test tree-3 {extract, re-insert, and the positions outside a role} {
    set root [::c::Root_new]
    set lib1 [::c::Library_new]; set lib2 [::c::Library_new]
    set libs [roleOf $root library]
    append_to $libs $lib1
    append_to $libs $lib2
    set two [llength [roleElements $libs]]
    ::c::extract $lib1
    set after [list [::c::canExtract $lib1] [::c::getParent $lib1] [expr {[roleElements $libs] eq [list $lib2]}]]
    set other [::c::Root_new]
    append_to [roleOf $other library] $lib1
    list $two $after [::c::canExtract $lib1] [::c::canExtract $root] \
        [res {::c::getSuccessor $root}] [res {::c::getPredecessor $root}] \
        [res {::c::insertBefore_internal $root $lib2}] \
        [res {::c::getPredecessor [::c::getEOL $libs]}]
} {2 {0 0x0 1} 1 0 {1 {Error during function execution: Can't get successor}} {1 {Error during function execution: Can't get predecessor}} {1 {Error during function execution: Cant't insert before}} {1 {Error during function execution: EOLObject: getPredecessor called}}}

test tree-4 {parents, roots and ancestry} {
    set root [::c::Root_new]
    set app [::c::WebApplication_new]
    set webApp [roleOf $root webApp]
    append_to $webApp $app
    set name [roleOf $app name]
    set eol [::c::getEOL $webApp]
    list [expr {[::c::getParent $app] eq $webApp}] [expr {[::c::getParent $webApp] eq $root}] \
        [expr {[::c::getParent $eol] eq $webApp}] [::c::getParent $root] \
        [expr {[::c::getRoot $name] eq $root}] [expr {[::c::getRoot $root] eq $root}] \
        [::c::isAncestorOf $root $name] [::c::isAncestorOf $name $name] \
        [::c::isAncestorOf $app $root] [::c::isAncestorOf $webApp $eol]
} {1 1 1 0x0 1 1 1 1 0 1}

# ---------------------------------------------------------------------------
# Relations and role facts

test roles-1 {role names, kinds, accepted types and multiplicities per mark} {
    set root [::c::Root_new]
    set column [::c::DBColumn_new]
    set library [::c::Library_new]
    set out {}
    foreach r [list [roleOf $root library] [roleOf $library formularconditions] \
                   [roleOf $column type] [roleOf $root webApp]] {
        lappend out [list [::c::getRole $r] [::c::isAggregate $r] \
                         [::c::getNameOfType [::c::getAcceptedType $r]] \
                         [::c::maxMultiplicityIsOne $r] [::c::minMultiplicityIsOne $r] \
                         [::c::minProcessorMultiplicityIsOne $r]]
    }
    lappend out [::c::isAggregate [roleOf $library name]]
    # a role marked '?' takes a second element without complaint
    append_to [roleOf $root library] [::c::Library_new]
    append_to [roleOf $root library] [::c::Library_new]
    lappend out [llength [roleElements [roleOf $root library]]]
} {{library 1 Library 1 0 0} {formularconditions 1 FormularConditionDefinition 0 0 0} {type 1 DBColumnType 1 0 1} {webApp 1 WebApplication 1 1 1} 0 2}

# ---------------------------------------------------------------------------
# Observed values and references

test values-1 {attribute roles keep any value unchanged} {
    set page [::c::WebPage_new]
    set title [roleOf $page title]
    set db [::c::DataBase_new]
    set port [roleOf $db port]
    ::c::setValue_internal $title {a {b c} "d"}
    ::c::setValue_internal $port abc
    list [::c::getValue $title] [::c::getTypeName $title] [::c::getValue $port] \
        [::c::getTypeName $port] [::c::getNullAllowed $title] \
        [::c::getNullAllowed [roleOf $page styleSheetBlock]]
} {{a {b c} "d"} VLString abc VLInt 0 1}

test values-2 {references: canonical handles, referrer lists, moving and clearing} {
    set a [::c::FrameRef_new]; set b [::c::FrameRef_new]
    set f1 [::c::Frame_new]; set f2 [::c::Frame_new]
    set ra [roleOf $a frame]; set rb [roleOf $b frame]
    set out [list [::c::getValue $ra] [::c::getTypeName $ra]]
    ::c::setValue_internal $ra $f1
    ::c::setValue_internal $rb $f1
    lappend out [expr {[::c::getValue $ra] eq $f1}] [expr {[lsort [::c::getRefererList $f1]] eq [lsort [list $ra $rb]]}]
    ::c::setValue_internal $rb $f2
    lappend out [expr {[::c::getRefererList $f1] eq [list $ra]}] [expr {[::c::getRefererList $f2] eq [list $rb]}]
    lappend out [expr {[::c::getParent [lindex [::c::getRefererList $f2] 0]] eq $b}]
    lappend out [res {::c::setValue_internal $ra $ra}] [expr {[::c::getValue $ra] eq $f1}]
    lappend out [res {::c::setValue_internal $ra xyz}] [res {::c::setValue_internal $ra 0x10}]
    ::c::setValue_internal $ra 0x0
    lappend out [::c::getValue $ra] [::c::getRefererList $f1]
} [list 0x0 VLPointer 1 1 1 1 1 \
       {1 {Error during function execution: Object pointer has invalid type (not LanguageObject)}} 1 \
       {1 {Error during function execution: Invalid pointer value: xyz}} \
       {1 {Error during function execution: Not a valid object pointer: 0x10}} 0x0 {}]

# ---------------------------------------------------------------------------
# Change handlers

test handlers-1 {handlers run on every change below an object, nearest first} {
    set ::log {}
    set root [::c::Root_new]
    set app [::c::WebApplication_new]
    set webApp [roleOf $root webApp]
    foreach {obj tag} [list $root root $webApp webApp $app app] {
        ::c::addChangeHandler $obj [::c::ChangeHandler_new [list lappend ::log $tag]]
    }
    append_to $webApp $app
    lappend ::log |
    ::c::setValue_internal [roleOf $app name] shop
    lappend ::log |
    ::c::propagateChange [roleOf $app name]
    lappend ::log |
    ::c::extract $app
    set ::log
} {webApp root | app webApp root | app webApp root | webApp root}

test handlers-2 {twice attached runs twice, one removal removes both} {
    set ::log {}
    set page [::c::WebPage_new]
    set h [::c::ChangeHandler_new [list lappend ::log h]]
    set other [::c::ChangeHandler_new [list lappend ::log other]]
    ::c::addChangeHandler $page $h
    ::c::addChangeHandler $page $other
    ::c::addChangeHandler $page $h
    ::c::propagateChange $page
    lappend ::log |
    ::c::removeChangeHandler $page $h
    ::c::removeChangeHandler $page [::c::ChangeHandler_new {}]
    ::c::propagateChange $page
    lappend ::log |
    ::c::addChangeHandler $page [::c::ChangeHandler_new {}]
    ::c::propagateChange $page
    set ::log
} {h other h | other | other}

test handlers-3 {a failing handler stops the propagation; the change stays made} {
    set ::log {}
    set root [::c::Root_new]
    set webApp [roleOf $root webApp]
    ::c::addChangeHandler $root [::c::ChangeHandler_new [list lappend ::log root]]
    ::c::addChangeHandler $webApp [::c::ChangeHandler_new [list error "handler broke"]]
    ::c::addChangeHandler $webApp [::c::ChangeHandler_new [list lappend ::log second]]
    set app [::c::WebApplication_new]
    set r [res {append_to $webApp $app}]
    list $r $::log [expr {[roleElements $webApp] eq [list $app]}]
} {{1 {Error during function execution: Error while executing command: handler broke}} {} 1}

test handlers-4 {a handler may edit the model itself} {
    set ::log {}
    set library [::c::Library_new]
    set conds [roleOf $library formularconditions]
    set name [roleOf $library name]
    ::c::addChangeHandler $conds [::c::ChangeHandler_new [list ::c::setValue_internal $name changed]]
    ::c::addChangeHandler $library [::c::ChangeHandler_new [list lappend ::log library]]
    append_to $conds [::c::FormularConditionDefinition_new]
    list [::c::getValue $name] $::log
} {changed {library library}}

test handlers-5 {a handler command written as a script runs as that script, at global level} {
    set ::level unset
    set e [::c::WebPage_new]
    ::c::addChangeHandler $e [::c::ChangeHandler_new {set ::level [info level]}]
    ::c::propagateChange $e
    set ::level
} 0

test handlers-6 {a script of two commands whose second edits the model propagates before the next handler} {
    set ::log {}
    set x [::c::WebRole_new]
    set y [::c::WebRole_new]
    set yName [roleOf $y name]
    ::c::addChangeHandler $y [::c::ChangeHandler_new [list lappend ::log y]]
    ::c::addChangeHandler $x [::c::ChangeHandler_new "lappend ::log A; [list ::c::setValue_internal $yName v]"]
    ::c::addChangeHandler $x [::c::ChangeHandler_new [list lappend ::log B]]
    ::c::propagateChange $x
    list $::log [::c::getValue $yName]
} {{A y B} v}

test handlers-7 {a list whose words hold script characters runs as one command with those words} {
    set e [::c::WebPage_new]
    set ::got {}
    ::c::addChangeHandler $e [::c::ChangeHandler_new [list set ::got {a; $b [exit 3]}]]
    ::c::propagateChange $e
    set ::got
} {a; $b [exit 3]}

# ---------------------------------------------------------------------------
# Geometry and housekeeping

test geometry-1 {rounded rectangle outlines} {
    list [::c::roundedRectanglePoints 0 0 100 50 10] \
         [::c::roundedRectanglePoints 0 0 100 20 50] \
         [::c::roundedRectanglePoints x 0 10 10.5 0]
} {{4 0 10 0 50 0 90 0 96 0 100 4 100 10 100 25 100 40 100 46 96 50 90 50 50 50 10 50 4 50 0 46 0 40 0 25 0 10 0 4} {3 0 9 0 50 0 91 0 97 0 100 3 100 9 100 10 100 11 100 17 97 20 91 20 50 20 9 20 3 20 0 17 0 11 0 10 0 9 0 3} {0 0 0 0 5 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0}}

test geometry-2 {label line coordinates} {
    list [::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 -30}] \
         [::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 -5}] \
         [::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 30}] \
         [::c::abscoord2linecoord {0 0} {0 100} {20 10} {30 40}] \
         [::c::abscoord2linecoord {5 5} {5 5} {20 10} {30 40}] \
         [::c::abscoord2linecoord {0 0} {100 0} {0 0} {50 0}]
} {{21000 500} {0 500} {-31000 500} {31000 450} {0 0} {0 500}}

test geometry-3 {cleanupTemp with nothing registered} {
    list [::c::cleanupTemp] [::c::cleanupTemp]
} {{} {}}

# ---------------------------------------------------------------------------
# Formatted text, against measures of our own

namespace eval ::vlDraw {}
if {[info commands ::vlDraw::measure] ne ""} { rename ::vlDraw::measure ::vlDraw::measure_saved }
proc ::vlDraw::measure {text font} {
    if {$font eq "broken"} { error "no such font" }
    if {$font eq "fractional"} { return [list [expr {10.0 * [string length $text]}] 12.0] }
    list [expr {10 * [string length $text]}] 12
}

test text-1 {wrapping against a fixed-width measure} {
    list [::c::getFormattedText "hello world" f 50] \
         [::c::getFormattedText "hello world" f 200] \
         [::c::getFormattedText "abcdefghij" f 30] \
         [::c::getFormattedText "" f 10] \
         [::c::getFormattedText "ab c" f 0] \
         [::c::getFormattedText "ab c" f -5] \
         [::c::getFormattedText "ab c" f xyz]
} [list "hello\nworld" "hello world" "abc\ndef\nghi\nj" "" "a\nb\nc\n" "a\nb\nc\n" "a\nb\nc\n"]

test text-2 {fractional widths read as their numbers} {
    ::c::getFormattedText "hello world" fractional 50
} "hello\nworld"

test text-3 {a failing measure fails the command} {
    res {::c::getFormattedText "hello" broken 10}
} {1 {Error during function execution: Error while executing command: no such font}}

rename ::vlDraw::measure {}
if {[info commands ::vlDraw::measure_saved] ne ""} { rename ::vlDraw::measure_saved ::vlDraw::measure }

# cleanupTests would exit the Tk application with status 0 itself.
set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
