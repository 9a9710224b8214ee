# The navigation-bar view in the recording layer: every call it makes into
# the scripts, in order, against expected logs (one per alignment of the
# table below), and its runs on failing answers and on a nested start.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# The Shop application's navigation bar with the alignment and one entry
# per target name given ("-" for an entry without target); the targets are
# web pages of the zone. Answers the bar.
proc bar {alignment args} {
    lassign [shopRoot] root app zone
    set bar [firstIn $app navigationBar]
    if {$alignment ne "(unset)"} { setValue $bar alignment $alignment }
    set x 0
    foreach name $args {
        set entry [add $bar elements NavigationBarElement]
        if {$name eq "-"} continue
        setValue $entry target [target $zone WebPage $name [list $x 0]]
        incr x 200
    }
    return $bar
}

# How the numbers come about (7 by 14 a character in the recording layer,
# texts in boxes 10 larger): "Home" 28 by 14 in a box 38 by 24, "About" 35
# by 14 in a box 45 by 24.
# - top: the list is 83 long (38 + 45) and 30 across (at least 30); the
#   container "elements" (55 85)-(465 115) holds it without stretching, so
#   the bar keeps its pattern's size and stands at (10, 10): its shapes lie
#   50 right and 80 down less, the container at (15 15), 410 by 30. The
#   spare 410 - 83 = 327 goes 163 to Home, 164 to About: slots 201 and 209
#   long; texts centred in them less the margin: anchors (115, 30) and
#   (320, 30); the end insertion line at x 425 across the list.
# - left: the container (55 85)-(145 375) is 90 wide and 290 high; the list
#   is 48 high (24 + 24) and 45 wide, so it fills the width and keeps its
#   height from the top: slots 90 by 24 at y 15 and 39, no spare; the end
#   insertion line across at y 63; anchors (60, 27) and (59, 51).
set alignmentCases {
    nav-top {top Home About}
    nav-bottom {bottom Home About}
    nav-left {left Home About}
    nav-right {right Home About}
    nav-Top-is-left {Top Home About}
    nav-empty {top}
    nav-unset {(unset) Home}
    nav-no-target {top - Home}
}
test nav-1 {each alignment of the table: the pattern, the axis, the slots, the texts, the insertion line} -body {
    set out {}
    foreach {name case} $alignmentCases {
        set diff [::golden::expect $name [::golden::run navigationBarView [bar {*}$case]]]
        if {$diff ne ""} { lappend out $name $diff }
    }
    set out
} -result {}

test nav-2 {an entry whose target's name comes back empty shows ### and is measured as ###} -body {
    set log [::golden::run navigationBarView [bar top Home] {::rec::answer vlDraw::getRelativeName {}}]
    list [::golden::calls $log vlDraw::measure] \
        [join [lmap e [::golden::calls $log vlDraw::createObject] {
            if {[lindex $e 2] ne "text"} continue
            dict get [lindex $e 4] -text
        }]]
} -result {{{vlDraw::measure ### {-family Helvetica -size 10 -underline 1}}} ###}

test nav-3 {no target: the scripts are not asked for a name; an empty bar asks nothing, draws no text, and its insertion line crosses its empty list at the container's top} -body {
    set one [::golden::run navigationBarView [bar top -]]
    set none [::golden::run navigationBarView [bar left]]
    list [llength [::golden::calls $one vlDraw::getRelativeName]] \
        [llength [::golden::calls $none font::get vlDraw::getRelativeName vlDraw::measure]] \
        [::golden::lastEntry $none]
} -result {0 0 {vlDraw::createInsertionLine @NavigationBar.elements {15 15 105 15}}}

test nav-4 {a second run makes the same calls in the same order} -body {
    set bar [bar top Home About]
    expr {[::golden::run navigationBarView $bar] eq [::golden::run navigationBarView $bar]}
} -result 1

test nav-5 {a failing measure fails the run after the first entry; the next run works} -body {
    set bar [bar top Home About]
    set log [::golden::run navigationBarView $bar {::rec::failOn vlDraw::measure 2}]
    list [::golden::lastEntry $log] [llength [::golden::calls $log vlDraw::createObject]] \
        [expr {[::golden::run navigationBarView $bar] eq [::golden::run navigationBarView $bar]}]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::measure} 0 1}

test nav-6 {a nested start is refused; the outer run finishes} -body {
    set log [::nestedStart::outerLog ::vlDraw::measure navigationBarView [bar top Home About]]
    list [lsort -unique $::nested] [llength [::golden::calls $log vlDraw::createObject]]
} -result {{1 {Error during function execution: Processor navigationBarView is already running}} 7}

# The start command answers what the run's last script call answered: the
# last entry's text item number (7: the bar's five shapes, then the entries).
test nav-7 {the start command's result is the last script call's answer} -body {
    ::golden::startResult navigationBarView [bar top Home About]
} -result 7

test nav-8 {a text size that is not two numbers fails the run with the answer} -body {
    set out {}
    foreach answer {abc {1 2 3} {x 14}} {
        lappend out [::golden::lastEntry [::golden::run navigationBarView [bar top Home] \
            [list ::rec::answer vlDraw::measure $answer]]]
    }
    set out
} -result {{error: Error during function execution: Error while executing command: abc} {error: Error during function execution: Error while executing command: 1 2 3} {error: Error during function execution: Error while executing command: x 14}}

# A long list is walked by loops: 5,000 entries without target.
test nav-9 {5,000 entries draw without a deep stack} -body {
    lassign [shopRoot] root app zone
    set bar [firstIn $app navigationBar]
    addMany $bar elements NavigationBarElement 5000
    set log [::golden::run navigationBarView $bar]
    list [llength [::golden::calls $log vlDraw::measure]] [lindex [split $log \n] end]
} -result {5000 {vlDraw::createObject @NavigationBarElement#5000 text {59 120003} {-text ### -anchor c -font {-family Helvetica -size 10 -underline 1} -fill #b4c1de} {}}}

finishTests
