# The style-sheet view in the recording layer: golden logs of sheets with
# custom and default sections, blocks with pairs of every value kind and
# empty sections; several values in one pair; bad input (failing script
# procedures, a nested start, an abstract value, bad handles).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views stylesheetView stylesheetViewModel.tcl]
useRecordingLayer

# How the numbers of the logs come about (7 by 14 a character):
# - The sheet's pattern is placed at (10, 10): its least corner (50, 35)
#   lands there, so every shape stands 40 left and 25 up of its pattern
#   coordinates while nothing stretches.
# - A block is as wide as the widest of 125, its name + 10 and its columns
#   (the widest attribute + 10, a gap of 10, the widest value box, at least
#   35, + 10); as high as max(20, 24) for its name plus max(25, its rows).
# - A section's container centres its blocks in y; the blocks are centred in
#   x; the section's insertion line lies at its content's bottom edge.
test sheet-1 {sheets with custom and default sections, every kind of value, empty sections} -body {
    set out {}
    # A block whose simple name is empty shows "(no text)".
    foreach {model setup} {full {} emptyDefault {} empty {}
                           unnamedBlock {::rec::answer vlDraw::getSimpleName {}}} {
        set difference [::golden::expect $model [::golden::run stylesheetView [sheet-$model] $setup]]
        if {$difference ne ""} { lappend out $model $difference }
    }
    set out
} -result {}

# The texts and swatch of the full sheet, as the edge cases name them.
test sheet-2 {value texts, the placeholder texts and the colour swatch} -body {
    set log [::golden::run stylesheetView [sheet-full]]
    set texts {}
    set swatches {}
    foreach entry [split $log \n] {
        lassign $entry call owner type points options
        if {$call ne "vlDraw::createObject"} continue
        if {$type eq "text" && [dict get $options -fill] eq "black"} {
            lappend texts [dict get $options -text]
        } elseif {$type eq "rectangle"} {
            lassign $points x0 y0 x1 y1
            lappend swatches [list [expr {$x1 - $x0}] [expr {$y1 - $y0}] [dict get $options -fill]]
        }
    }
    list $texts $swatches
} -result {{font-size {12 pt} margin { } font-family {(no text)} color font-style italic heading h2 text-align center list-style-type none cursor pointer border Attribute x background-color font-size {10 px}} {{20 10 #336699} {20 10 white}}}

test sheet-3 {of several values in one pair the first is shown} -body {
    set sheet [::wm::newElement StyleSheet]
    set p [pairOf [block $sheet custom CustomStyleSheetBlock b] color ColorValue color red]
    setValue [add $p value FamilyValue] family Arial
    set log [::golden::run stylesheetView $sheet]
    list [llength [::golden::calls $log vlDraw::measure]] \
        [llength [lsearch -all [split $log \n] "vlDraw::createObject @ColorValue rectangle*"]] \
        [lsearch -all [split $log \n] "*@FamilyValue*"]
} -result {2 1 {}}

# ---------------------------------------------------------------------------
# Bad input.

test badInput-1 {a failing script procedure ends the view; the next run works} -body {
    set sheet [sheet-full]
    set good [::golden::run stylesheetView $sheet]
    set out {}
    foreach {procedure n} {vlDraw::measure 3 font::get 1 vlDraw::getSimpleName 2
                           vlDraw::createObject 5 vlDraw::createInsertionLine 4} {
        set log [::golden::run stylesheetView $sheet [list ::rec::failOn $procedure $n]]
        set lines [split $log \n]
        set expected "error: Error during function execution: Error while executing command: recorded failure of $procedure"
        # The calls up to the failing one are those of a good run.
        set before [lrange $lines 0 end-1]
        if {[lindex $lines end] ne $expected
                || $before ne [lrange [split $good \n] 0 [llength $before]-1]
                || [::golden::run stylesheetView $sheet] ne $good} {
            lappend out $procedure [lindex $lines end]
        }
    }
    set out
} -result {}

test badInput-2 {a start from inside the view is refused; the outer run draws to its end} -body {
    set sheet [sheet-emptyDefault]
    set log [::nestedStart::outerLog ::rec::impl::__vlDraw__createInsertionLine stylesheetView $sheet drop]
    list [lsort -unique $::nested] [expr {$log eq [::golden::run stylesheetView $sheet]}]
} -result {{1 {Error during function execution: Processor stylesheetView is already running}} 1}

test badInput-3 {an abstract value fails the view with the type's name; the next run works} -body {
    set sheet [sheet-emptyDefault]
    set pair [::c::getFirst [roleOf [::c::getFirst [roleOf $sheet custom]] pairs]]
    set abstract [add $pair value AttrValue]
    set log [::golden::run stylesheetView $sheet]
    ::c::extract $abstract
    list $log [::golden::expect emptyDefault [::golden::run stylesheetView $sheet]]
} -result {{error: Error during function execution: No tree builder for type AttrValue in processor stylesheetView} {}}

test badInput-4 {a handle of another class, or none, runs nothing} -body {
    set pair [::wm::newElement StyleSheetPair]
    list [catch {::c::startProcessor_stylesheetView $pair} m1] [string match {*invalid type*} $m1] \
        [catch {::c::startProcessor_stylesheetView} m2] $m2
} -result {1 1 1 {Function 'startProcessor_stylesheetView' needs 1 parameters.}}

# A text size that is not a list of two numbers fails the view with the
# answer; the next run works.
test badInput-5 {a size answer that is no pair of numbers fails the view} -body {
    set sheet [sheet-emptyDefault]
    set out {}
    foreach answer [list abc {1 2 3} {} "1 \{" {7 x} {28.5 14}] {
        set log [::golden::run stylesheetView $sheet [list ::rec::answer vlDraw::measure $answer]]
        lappend out [::golden::lastEntry $log]
    }
    lappend out [::golden::expect emptyDefault [::golden::run stylesheetView $sheet]]
} -result [list \
    {error: Error during function execution: Error while executing command: abc} \
    {error: Error during function execution: Error while executing command: 1 2 3} \
    {error: Error during function execution: Error while executing command: } \
    "error: Error during function execution: Error while executing command: 1 \{" \
    {error: Error during function execution: Error while executing command: 7 x} \
    {vlDraw::createInsertionLine @StyleSheet.default {30 137 400 137}} {}]

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
