# The select-option view in the recording layer: every call it makes into
# the scripts, in order, against expected logs, and its runs on odd and
# failing answers, on an abstract expression and on a nested start.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A data-source select option with one actual parameter per triple
# {name kind value}: the formal parameter named `name`; kind constant or
# computed (value: the text), variable (the value names a web formal
# parameter), column (the value names a column) or none (no expression).
# Answers the option.
proc option {args} {
    set option [::wm::newElement FormularDataSourceSelectOption]
    foreach param $args {
        lassign $param name kind value
        set formal [::wm::newElement DataSourceFormalParam]
        setValue $formal name $name
        set actual [add $option params DataSourceActualParam]
        setValue $actual formalParam $formal
        switch -- $kind {
            constant - computed {
                set x [add $actual expressions WebNode[string totitle $kind]Expression]
                setValue $x value $value
            }
            variable {
                set target [::wm::newElement WebNodeFormalParam]
                setValue $target name $value
                setValue [add $actual expressions WebNodeVariableExpression] content $target
            }
            column {
                set target [::wm::newElement DBColumn]
                setValue $target name $value
                setValue [add $actual expressions WebNodeColumnExpression] content $target
            }
        }
    }
    return $option
}

# P1 with the constant v, P2 without expression: the measuring pass of both
# lines ("!EOF" ends each), then the end insertion line of the lines area,
# then each line drawn with its insertion line 5 above it; P2's "..." gets
# an insertion point for its expressions role.
# Numbers (7 by 14 a character): P1's line "P1 <- ' v '" is 77 wide, so the
# lines area is 87 wide (at least 60); lines of 14 + 10 = 24, 10 between:
# 58 high, stretched to the pattern's least 60: the spare 2 goes 1 and 1.
# The area starts at (10, 10): line 1 at y 10 (25 high), text at (15, 15);
# line 2 at y 10 + 25 + 10 = 45, text at (15, 50); the end insertion line
# at the area's bottom, y 70.
test dbSelect-1 {the call sequence of two parameters, one with a constant, one without expression} -body {
    ::golden::expect dbSelect-two [::golden::run dbSelectView [option {P1 constant v} {P2 none}]]
} -result {}

# No parameter: no text call; the content is (30, 0), the area the
# pattern's 60 by 60 at (10, 10); the end insertion line across its middle.
test dbSelect-2 {an option without parameters: only the end insertion line} -body {
    ::golden::expect dbSelect-empty [::golden::run dbSelectView [option]]
} -result {}

# Every expression kind: a computed one like a constant, a variable or a
# column the relative name of what it refers to, asked with the
# expression's handle; the names are asked twice, once per pass.
test dbSelect-3 {each kind of expression} -body {
    ::golden::expect dbSelect-kinds [::golden::run dbSelectView \
        [option {a computed {$x + 1}} {b variable user} {c column price}]]
} -result {}

# Text heights of 1 (every keyword answers {0 1 0 0 1 0 1 0}): three lines
# of 11, 10 between, 53 high in the area's 60: the spare 7 goes 2, 2 and 3
# in list order; the lines start at 10, 10 + 13 + 10 = 33, 33 + 13 + 10 = 56.
test dbSelect-4 {a spare height of 7 over three lines gives the shares 2, 2, 3} -body {
    ::golden::expect dbSelect-shares [::golden::run dbSelectView \
        [option {a none} {b none} {c none}] {::rec::answer vlDraw::createKeyword {0 1 0 0 1 0 1 0}}]
} -result {}

# Sizes of 0: lines of 10 in the area's 60, the spare 30 shared 15 and 15;
# the second line starts at 10 + 25 + 10 = 45, its insertion line 5 above.
test dbSelect-5 {a !EOF answer that is no list reads as size 0; the run finishes} -setup {
    # Only the closing "!EOF" answers something that is no list: any other
    # malformed state fails the run.
    rename ::vlDraw::createKeyword ::dbSelect5Keyword
    proc ::vlDraw::createKeyword {owner state keyword} {
        set next [::dbSelect5Keyword $owner $state $keyword]
        expr {$keyword eq "!EOF" ? {a {b}c} : $next}
    }
} -body {
    set log [::golden::run dbSelectView [option {a none} {b none}]]
    list [::golden::lastEntry $log] [::golden::calls $log vlDraw::createInsertionLine]
} -cleanup {
    rename ::vlDraw::createKeyword {}
    rename ::dbSelect5Keyword ::vlDraw::createKeyword
} -result {{vlDraw::createInsertionLine @DataSourceActualParam#2 {10 40 70 40}} {{vlDraw::createInsertionLine @FormularDataSourceSelectOption.params {10 70 70 70}} {vlDraw::createInsertionLine @DataSourceActualParam {10 5 70 5}} {vlDraw::createInsertionLine @DataSourceActualParam#2 {10 40 70 40}}}}

test dbSelect-6 {a failing reference text fails the run; the next run works} -body {
    set option [option {a constant 1} {b none}]
    set log [::golden::run dbSelectView $option {::rec::failOn vlDraw::createRefText 3}]
    list [::golden::lastEntry $log] [llength [::golden::calls $log vlDraw::createInsertionLine]] \
        [expr {[::golden::run dbSelectView $option] eq [::golden::run dbSelectView $option]}]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::createRefText} 1 1}

# An expression of the abstract type inserted by a script: no tree builder
# takes it; the run fails with the error value and touches nothing.
test dbSelect-7 {an abstract expression fails the run with its builder's error} -body {
    set option [option {a none}]
    set actual [::c::getFirst [roleOf $option params]]
    ::c::insertBefore_internal [::c::getEOL [roleOf $actual expressions]] [::c::WebNodeExpression_new]
    set log [::golden::run dbSelectView $option]
    set log
} -result {error: Error during function execution: No tree builder for type WebNodeExpression in processor dbSelectView}

test dbSelect-8 {a nested start is refused; the outer run finishes} -body {
    set log [::nestedStart::outerLog ::vlDraw::getRelativeName dbSelectView [option {a constant 1} {b none}]]
    list [lsort -unique $::nested] [llength [::golden::calls $log vlDraw::createInsertionLine]]
} -result {{1 {Error during function execution: Processor dbSelectView is already running}} 3}

# The start command answers what the run's last script call answered (the
# last line's insertion line, which answers "" in the recording layer).
test dbSelect-9 {the start command's result is the last script call's answer} -body {
    ::golden::startResult dbSelectView [option {a none}] vlDraw::createInsertionLine done
} -result done

test dbSelect-10 {a text region that is not four numbers fails the run with the answer} -body {
    ::golden::lastEntry [::golden::run dbSelectView [option {a none}] {::rec::answer vlDraw::getTextRegion {}}]
} -result {error: Error during function execution: Error while executing command: }

# A parameter whose formal parameter is unset: the name is asked for the
# null handle and shows "###", as our Tcl layer answers.
test dbSelect-11 {an unset formal parameter shows ###} -body {
    set option [::wm::newElement FormularDataSourceSelectOption]
    add $option params DataSourceActualParam
    set log [::golden::run dbSelectView $option]
    list [lindex [::golden::calls $log vlDraw::getRelativeName] 0] \
        [join [lsort -unique [lmap e [::golden::calls $log vlDraw::createRefText] {lindex $e 3}]]]
} -result {{vlDraw::getRelativeName 0x0 @DataSourceActualParam} ###}

# A long list is walked by loops: 5,000 parameter lines.
test dbSelect-12 {5,000 lines draw without a deep stack} -body {
    set option [::wm::newElement FormularDataSourceSelectOption]
    addMany $option params DataSourceActualParam 5000
    llength [::golden::calls [::golden::run dbSelectView $option] vlDraw::createInsertionPoint]
} -result 5000

finishTests
