# The meta-information view in the recording layer: every call it makes into
# the scripts, in order, against expected logs (none, one and two elements),
# and its runs on failing and odd answers and on a nested start.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A meta information named site with the elements given as property and
# value pairs.
proc meta {args} {
    set meta [::wm::newElement MetaInformation]
    setValue $meta name site
    foreach {property value} $args {
        set e [add $meta elements MetaInformationElement]
        setValue $e property $property
        setValue $e value $value
    }
    return $meta
}

# The measuring pass from the seed, "!EOF" once at its end; the drawing
# pass from (15, 15); the list's insertion line at the state after "{",
# with the handle of the elements role.
test meta-1 {no element: the words, !EOF, the end insertion line before the closing brace} -body {
    ::golden::expect meta-empty [::golden::run metaInformation [meta]]
} -result {}

# One element: no separators in either pass; its insertion line where its
# line begins, after its words, then the end insertion line.
test meta-2 {one element} -body {
    ::golden::expect meta-one [::golden::run metaInformation [meta keywords {guest book}]]
} -result {}

# Two elements: separators after the first in each pass, in the meta
# information's name with an empty list; the second element's insertion
# line at the state the separators answered.
test meta-3 {two elements} -body {
    ::golden::expect meta-two [::golden::run metaInformation [meta author Ann robots none]]
} -result {}

test meta-4 {per run: !EOF once, !NL once per element and pass, n + 1 insertion lines, n - 1 separators per pass} -body {
    set out {}
    foreach n {0 1 2 5} {
        set pairs {}
        for {set i 0} {$i < $n} {incr i} { lappend pairs p$i v$i }
        set log [::golden::run metaInformation [meta {*}$pairs]]
        set eof [llength [lsearch -all [::golden::calls $log vlDraw::createKeyword] {* !EOF}]]
        set nl [llength [lsearch -all [::golden::calls $log vlDraw::createKeyword] {* !NL}]]
        lappend out [list $n $eof $nl \
            [llength [::golden::calls $log vlDraw::createInsertionLine]] \
            [llength [::golden::calls $log vlDraw::createSeparators]]]
    }
    set out
} -result {{0 1 0 1 0} {1 1 2 2 0} {2 1 4 3 2} {5 1 10 6 8}}

test meta-5 {the drawing pass starts at 15 15 whatever !EOF answered; empty texts are drawn as "(no text)", a word to click} -setup {
    # Only the closing "!EOF" answers something that is no list: any other
    # malformed state fails the run.
    rename ::vlDraw::createKeyword ::meta5Keyword
    proc ::vlDraw::createKeyword {owner state keyword} {
        set next [::meta5Keyword $owner $state $keyword]
        expr {$keyword eq "!EOF" ? {a {b}c} : $next}
    }
} -body {
    set log [::golden::run metaInformation [meta {} {}]]
    list [lindex [lsearch -inline -all [::golden::calls $log vlDraw::createKeyword] {* META}] end] \
        [lmap e [::golden::calls $log vlDraw::createText] {lindex $e 3}]
} -cleanup {
    rename ::vlDraw::createKeyword {}
    rename ::meta5Keyword ::vlDraw::createKeyword
} -result {{vlDraw::createKeyword @MetaInformation:site {15 15 15 0 0 0 1 0} META} {{(no text)} {(no text)} {(no text)} {(no text)}}}

# A failing script procedure ends the run with its error, the calls before
# it stay made; the next run is whole.
test meta-6 {a failing text call fails the run; the next run works} -body {
    set meta [meta a b c d]
    set log [::golden::run metaInformation $meta {::rec::failOn vlDraw::createText 3}]
    set again [::golden::run metaInformation $meta]
    list [::golden::lastEntry $log] [llength [split $log \n]] \
        [expr {$again eq [::golden::run metaInformation $meta]}] [::golden::lastEntry $again]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::createText} 10 1 {vlDraw::createKeyword @MetaInformation:site {15 43 15 0 0 168 3 0} \}}}

# A script procedure that starts the view again while it runs: the nested
# start is refused with an error value, the outer run goes on to its end.
test meta-7 {a nested start is refused; the outer run finishes} -body {
    set log [::nestedStart::outerLog ::vlDraw::createSeparators metaInformation [meta a b c d]]
    list [lsort -unique $::nested] [::golden::lastEntry $log]
} -result {{1 {Error during function execution: Processor metaInformation is already running}} {vlDraw::createKeyword @MetaInformation:site {15 43 15 0 0 168 3 0} \}}}

test meta-8 {the start command's arguments} -body {
    list [catch {::c::startProcessor_metaInformation} m1] $m1 \
        [catch {::c::startProcessor_metaInformation [::c::NavigationBar_new]} m2] [string match {Parameter 1 is invalid: Object pointer has invalid type: *} $m2]
} -result {1 {Function 'startProcessor_metaInformation' needs 1 parameters.} 1 1}

# The start command answers what the run's last script call answered: the
# flow state after "}".
test meta-9 {the start command's result is the last script call's answer} -body {
    ::golden::startResult metaInformation [meta a b] vlDraw::createKeyword {1 2 3 4 5 6 7 8}
} -result {1 2 3 4 5 6 7 8}

test meta-10 {a text region that is not four numbers fails the run with the answer} -body {
    ::golden::lastEntry [::golden::run metaInformation [meta a b] {::rec::answer vlDraw::getTextRegion {1 2 x 4}}]
} -result {error: Error during function execution: Error while executing command: 1 2 x 4}

# A long list is walked by loops: 5,000 elements, 5,001 insertion lines.
test meta-11 {5,000 elements draw without a deep stack} -body {
    set meta [::wm::newElement MetaInformation]
    addMany $meta elements MetaInformationElement 5000
    llength [::golden::calls [::golden::run metaInformation $meta] vlDraw::createInsertionLine]
} -result 5001

finishTests
