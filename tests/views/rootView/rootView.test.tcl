# The root view inside the real editor: models made with ::wm::newElement are
# complete, a run on them builds and releases the tree, a missing required
# sub-element fails the run with its message and the next run works again.
package require tcltest 2
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common commandResults.tcl]

# Every required role ('%') below an element that holds no element, as
# "Type.role" words, walking the whole model without recursion.
proc emptyRequired {element} {
    set out {}
    set pending [list $element]
    while {[llength $pending]} {
        set pending [lassign $pending e]
        foreach r [::c::getSubElements $e] {
            if {![::c::isAggregate $r]} continue
            set subs [roleElements $r]
            if {[::c::minMultiplicityIsOne $r] && [llength $subs] == 0} {
                lappend out [::c::getClassName $e].[::c::getRole $r]
            }
            lappend pending {*}$subs
        }
    }
    return $out
}

test newElement-1 {a root comes with its application and the application's required parts} {
    set root [::wm::newElement Root]
    set app [lindex [roleElements [roleOf $root webApp]] 0]
    set out [list [::c::getClassName $app]]
    foreach r {webZone navigationBar styleSheet meta database frames roles} {
        lappend out [lmap e [roleElements [roleOf $app $r]] {::c::getClassName $e}]
    }
    lappend out [roleElements [roleOf $root library]] [emptyRequired $root]
} {WebApplication RootWebZone NavigationBar StyleSheet MetaInformation DataBase {} {} {} {}}

test newElement-2 {every type with required roles is made complete, optional roles stay empty} {
    set out {}
    foreach type {WebPage WebAction TableCell FormularTextElement FormularSelectElement} {
        set e [::wm::newElement $type]
        lappend out [emptyRequired $e]
    }
    set page [::wm::newElement WebPage]
    lappend out [llength [roleElements [roleOf $page formalParameter]]] \
        [::c::getClassName [lindex [roleElements [roleOf $page frame]] 0]]
} {{} {} {} {} {} 0 Frame}

test newElement-3 {the type name is data: an unknown type fails with Tcl's own message} {
    res {::wm::newElement {Root; set ::touched 1}}
} {1 {invalid command name "::c::Root; set ::touched 1_new"}}

# A model holding at least one element of every kind the root view builds.
proc fullModel {} {
    set root [::wm::newElement Root]
    set app [lindex [roleElements [roleOf $root webApp]] 0]
    set zone [lindex [roleElements [roleOf $app webZone]] 0]
    set lib [add $root library Library]
    add $lib formularconditions FormularConditionDefinition
    add $lib navigationElement NavigationElement
    add $app frames GlobalFrame
    add $app roles WebRole
    add $app linksExtern LinkTargetExtern
    set sub [add $zone webTargets SubWebZone]
    add $sub webTargets WebPage
    add $sub roles WebRoleRef
    add $sub globalparams WebNodeFormalParam
    set page [add $zone webTargets WebPage]
    set action [add $zone webTargets WebAction]
    add $action operations PHPOperation
    set frame [lindex [roleElements [roleOf $page frame]] 0]
    set form [add $frame components Formular]
    foreach t {FormularRadioGroupElement FormularTextElement FormularFileElement
               FormularTextAreaElement FormularPasswordElement FormularCheckboxElement
               FormularSelectElement} {
        add $form elements $t
    }
    set table [add $frame components Table]
    set row [add $table rows TableRow]
    add $row cells TableCell
    return $root
}

test run-1 {a run on a complete model builds the tree, draws nothing and returns nothing} {
    set root [fullModel]
    list [res {::c::startProcessor_rootView $root}] [res {::c::startProcessor_rootView $root}]
} {{0 {}} {0 {}}}

# The required roles, each as the path to its owner in the full model and
# the role: a run without the role's element fails, and once a new element
# is in place the next run works.
set requiredCases {
    {{} webApp}
    {{webApp} webZone}
    {{webApp} navigationBar}
    {{webApp} styleSheet}
    {{webApp} meta}
    {{webApp} database}
    {{webApp webZone webTargets:WebPage} frame}
    {{webApp webZone webTargets:WebAction} successpage}
    {{webApp webZone webTargets:WebPage frame components:Table rows cells} content}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularRadioGroupElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularTextElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularFileElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularTextAreaElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularPasswordElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularCheckboxElement} condition}
    {{webApp webZone webTargets:WebPage frame components:Formular elements:FormularSelectElement} condition}
}
# Follows a path of role names from an element; "role:Type" takes the first
# element of that type in the role, a plain role its first element.
proc follow {element path} {
    foreach step $path {
        lassign [split $step :] r type
        set next ""
        foreach e [roleElements [roleOf $element $r]] {
            if {$type eq "" || [::c::getClassName $e] eq $type} { set next $e; break }
        }
        if {$next eq ""} { error "no $step below [::c::getClassName $element]" }
        set element $next
    }
    return $element
}

test required-1 {a missing required sub-element fails the run; the run after it is put back works} {
    set out {}
    foreach case $requiredCases {
        lassign $case path roleName
        set root [fullModel]
        set owner [follow $root $path]
        set r [roleOf $owner $roleName]
        set type [::c::getNameOfType [::c::getAcceptedType $r]]
        ::c::extract [lindex [roleElements $r] 0]
        set failed [res {::c::startProcessor_rootView $root}]
        ::c::insertBefore_internal [::c::getEOL $r] [::wm::newElement $type]
        set again [res {::c::startProcessor_rootView $root}]
        if {$failed ne {1 {Error during function execution: Required subelement is missing}}
            || $again ne {0 {}}} {
            lappend out [list [::c::getClassName $owner].$roleName $failed $again]
        }
    }
    list [llength $requiredCases] $out
} {16 {}}

# In the recording layer: every drawing call a run makes would be logged.
source [file join $::env(WM_TESTS) common goldenLog.tcl]

test run-2 {a run on the full model draws, starting with the background, and ends without error} {
    set log [split [::golden::run rootView [fullModel]] \n]
    list [lindex [lsearch -all -inline $log vlDraw::createObject*] 0] \
        [llength [lsearch -all -inline $log error:*]]
} {{vlDraw::createObject @Root rect {10 10 625 430} {-outline {} -fill white -stipple {}} {}} 0}

# cleanupTests would exit the Tk application with status 0 itself.
set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
