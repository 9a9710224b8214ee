# The root view's boxes of web pages and web actions in the recording layer:
# their patterns, names and parameter rows, the navigation marker, the
# placement that pushes overlapping boxes apart, a failing script call, and
# the same boxes on the real canvas.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A formal parameter of the owner, with a column type when one is given.
proc parameter {owner name {type ""}} {
    set p [addNamed $owner formalParameter WebNodeFormalParam $name]
    if {$type ne ""} { add $p type $type }
    return $p
}

# Sizes in the recording layer: a text is 7 per character wide and 14 high;
# a label adds its margin of 10 to both; a parameter row is its text line
# (pieces one gap of 7 apart) plus the row margin of 10. A page or action
# pattern is 105 wide at rest, its name container 20 high and its parameter
# container 5; a container that needs more grows by the stretch interval
# inside it.

test boxes-1 {a page and an action with names and formal parameters, typed and untyped} -body {
    lassign [shopRoot] root app zone
    # Start: name 35 x 14, label 45 x 24; rows "id : Integer" 14+7+7+7+49 =
    # 84 wide and "q : ..." 49 wide, each 24 high: the parameter list is
    # 94 x 48, so the box is 105 (the pattern's width) x 24 + 48 = 72.
    set page [target $zone WebPage Start {20 20}]
    parameter $page id DBInteger
    parameter $page q
    # Save: label 38 x 24; one row "text : String" 28+7+7+7+42 = 91 + 10 =
    # 101 wide: the box is 105 x 24 + 24 = 48. No parameter, no row: the
    # list of Empty is 30 x 0 and its insertion line crosses the middle of
    # its container.
    set action [target $zone WebAction Save {200 20}]
    parameter $action text DBString
    target $zone WebAction Empty {20 150}
    ::golden::expect boxes/pageAndAction [::golden::run rootView $root]
} -result {}

test boxes-2 {a page and an action that navigation-bar elements target take the navigation patterns} -body {
    lassign [shopRoot] root app zone
    set bar [firstIn $app navigationBar]
    set home [target $zone WebPage Home {0 0}]
    set go [target $zone WebAction Go {200 0}]
    parameter $go id DBInteger
    target $zone WebPage Other {0 150}
    # Two elements target Home, one targets Go; Other is targeted by none.
    foreach t [list $home $home $go] { setValue [add $bar elements NavigationBarElement] target $t }
    set log [::golden::run rootView $root]
    # The navigation pattern at rest is 150 x 25 with the box at its right,
    # 105 wide from x 45: the name and parameter containers start 45 right
    # of the box's left edge.
    list [::golden::expect boxes/navigationTarget $log] [llength [::golden::calls $log treePath::eval]]
} -result {{} 3}

test boxes-3 {two boxes at one position are pushed apart; the moved one is written back once} -body {
    lassign [shopRoot] root app zone
    set a [target $zone WebPage A {0 0}]
    set b [target $zone WebAction B {0 0}]
    set ::rec::applyEdits 1
    set first [::golden::run rootView $root]
    set second [::golden::run rootView $root]
    set ::rec::applyEdits 0
    # A page of one label (7 + 10 wide, 24 high) is 105 x 29 (24 + the
    # parameter container's 5); with the spacing of 10 the second box is
    # pushed down to y 29 + 10 = 39.
    list [::golden::expect boxes/pushedApart $first] [::golden::calls $first edit::setValue] \
        [::golden::calls $second edit::setValue] [::c::getValue [roleOf $b position]]
} -result {{} {{edit::setValue @WebAction:B.position {0 39}}} {} {0 39}}

# The procedure that fails, and which call of it: the page's pattern choice,
# the first region stored (the element's key is asked for), the page's name.
set failingCalls {
    {treePath::eval 1}
    {vlProperty::get 1}
    {vlDraw::getSimpleName 2}
}
test boxes-4 {a failing script procedure ends the run with its error; the next run works} -body {
    lassign [shopRoot] root app zone
    target $zone WebPage Start {0 0}
    set out {}
    foreach call $failingCalls {
        lassign $call name n
        set log [::golden::run rootView $root [list ::rec::failOn $name $n]]
        set again [::golden::run rootView $root]
        lappend out [lindex [split $log \n] end] [string match *error:* $again]
    }
    set out
} -result [list \
    {error: Error during function execution: Error while executing command: recorded failure of treePath::eval} 0 \
    {error: Error during function execution: Error while executing command: recorded failure of vlProperty::get} 0 \
    {error: Error during function execution: Error while executing command: recorded failure of vlDraw::getSimpleName} 0]

# The number of items a log creates for each of the handles (log names).
proc itemsPerOwner {log owners} {
    set counts {}
    foreach owner $owners {
        set n 0
        foreach e [::golden::calls $log vlDraw::createObject] { if {[lindex $e 1] eq $owner} { incr n } }
        lappend counts $n
    }
    return $counts
}

test boxes-5 {the canvas layer draws the boxes; their items carry the element's handle} -body {
    lassign [shopRoot] root app zone
    set page [target $zone WebPage Start {0 0}]
    parameter $page id DBInteger
    set action [target $zone WebAction Save {200 0}]
    setValue [add [firstIn $app navigationBar] elements NavigationBarElement] target $action
    set log [::golden::run rootView $root]
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_rootView $root
    update
    set c [::canvasLayer::widget]
    set drawn {}
    set texts {}
    foreach element [list $page $action] {
        set items [$c find withtag elem:$element]
        lappend drawn [llength $items]
        foreach id $items {
            if {[$c type $id] eq "text"} { lappend texts [$c itemcget $id -text] }
        }
    }
    # The page: its pattern's rectangle and line, its name; the parameter
    # row draws through the text procedures under the parameter's handle.
    # The action: the navigation pattern's five shapes and its name.
    list [expr {$drawn eq [itemsPerOwner $log {@WebPage:Start @WebAction:Save}]}] $drawn $texts
} -result {1 {3 6} {Start Save}}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
