# The golden-log helper of the view tests (goldenLog.tcl), over a stand-in
# processor: a start command of the test's own that draws through the
# recording layer as a view does, and a core command that measures through
# the proxies.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]

# A small model: a sub-zone holding web pages with names (webPage).
proc zone {name args} {
    set z [::c::SubWebZone_new]
    ::c::setValue_internal [::wm::role $z name] $name
    set targets [::wm::role $z webTargets]
    foreach p $args { ::c::insertBefore_internal [::c::getEOL $targets] $p }
    return $z
}

# The stand-in processor: a box per zone and per page, an insertion line into
# the zone's web targets, a resizer whose command names the page's
# position role; with ::extraCall set, it first asks for the name of an element that
# appears nowhere else.
set ::extraCall ""
proc ::c::startProcessor_standin {zone} {
    if {$::extraCall ne ""} { ::vlDraw::getSimpleName $::extraCall }
    ::vlDraw::createObject $zone roundedRectangle {10 10 300 200} {-fill #ffffff} {}
    set targets [::c::getSubElement $zone webTargets]
    ::vlDraw::createInsertionLine $targets {20 40 280 40}
    set page [::c::getFirst $targets]
    set y 50
    while {![::c::isEOLObject $page]} {
        ::vlDraw::createText $page {0 0 0 0 1 0 1 0} [::vlDraw::getSimpleName $page] {}
        ::vlDraw::createResizer $page [list 20 $y 120 [expr {$y + 30}]] \
            [list vlDraw::setSizeFkt_std [list 20 $y] [::c::getSubElement $page position]]
        incr y 40
        set page [::c::getSuccessor $page]
    }
    ::vlDraw::createInsertionPoint [::c::getEOL $targets] {20 0 20 0}
    return ""
}

proc tempDir {} {
    set dir [file join [::tcltest::temporaryDirectory] golden[pid]]
    file delete -force $dir
    file mkdir $dir
    return $dir
}

# ---------------------------------------------------------------------------
# The difference

test golden-diff-1 {the changed part with context and line numbers} -body {
    set cases {
        {a\nb\nc} {a\nb\nc} {}
        {a\nb\nc\nd\ne\nf\ng\nh} {a\nb\nc\nd\nNEW\ne\nf\ng\nh}
            {@@ expected lines 5-4, actual lines 5-5 @@|      2 b|      3 c|      4 d|+     5 NEW|      5 e|      6 f|      7 g}
        {a\nb\nc} {a\nB\nc}
            {@@ expected lines 2-2, actual lines 2-2 @@|      1 a|-     2 b|+     2 B|      3 c}
        {a\nb\nc} {a\nb}
            {@@ expected lines 3-3, actual lines 3-2 @@|      1 a|      2 b|-     3 c}
        {} {x}
            {@@ expected lines 1-0, actual lines 1-1 @@|+     1 x}
    }
    set out {}
    foreach {old new want} $cases {
        set got [string map {\n |} [::golden::difference [subst -nocommands -novariables $old] \
                                         [subst -nocommands -novariables $new]]]
        if {$got ne $want} { lappend out "$old / $new: $got" }
    }
    set out
} -result {}

test golden-diff-2 {a long changed part is cut short} -body {
    set ::golden::maxLines 3
    set d [::golden::difference [join {a b c d e f} \n] [join {A B C D E F} \n]]
    set ::golden::maxLines 40
    string map {\n |} $d
} -result {@@ expected lines 1-6, actual lines 1-6 @@|-     1 a|-     2 b|-     3 c|- ... 3 more lines|+     1 A|+     2 B|+     3 C|+ ... 3 more lines}

# ---------------------------------------------------------------------------
# Comparing with the expected file, and rewriting it

test golden-file-1 {missing, equal, different, rewritten} -setup {
    set dir [tempDir]
    set path [file join $dir expected x.log]
    # The run's own request to rewrite (for the tests below) is kept.
    set saved [array get ::env WM_GOLDEN_UPDATE]
    unset -nocomplain ::env(WM_GOLDEN_UPDATE)
} -body {
    set missing [::golden::compare $path "one\ntwo"]
    set ::env(WM_GOLDEN_UPDATE) 1
    set written [::golden::compare $path "one\ntwo"]
    unset ::env(WM_GOLDEN_UPDATE)
    set f [open $path]; set content [read $f]; close $f
    set same [::golden::compare $path "one\ntwo"]
    set other [::golden::compare $path "one\nthree"]
    string map [list $path PATH \n |] [list $missing $written $content $same $other]
} -cleanup {
    unset -nocomplain ::env(WM_GOLDEN_UPDATE)
    array set ::env $saved
    file delete -force $dir
} -result {{no expected log PATH (WM_GOLDEN_UPDATE=1 writes it); the log is:|one|two} {} {one|two|} {} {log differs from PATH (WM_GOLDEN_UPDATE=1 rewrites it):|@@ expected lines 2-2, actual lines 2-2 @@|      1 one|-     2 two|+     2 three}}

test golden-file-2 {the expected file lies in expected/ beside the test script} -body {
    file join [file tail [file dirname [::golden::path page]]] [file tail [::golden::path page]]
} -result expected/page.log

# ---------------------------------------------------------------------------
# A run in the recording layer

test golden-run-1 {handles are named after the model} -setup {
    set z [zone Shop [webPage Start] [webPage {Home page}]]
} -body {
    ::golden::run standin $z
} -result {vlDraw::createObject @SubWebZone:Shop roundedRectangle {10 10 300 200} {-fill #ffffff} {}
c::getSubElement @SubWebZone:Shop webTargets
vlDraw::createInsertionLine @SubWebZone:Shop.webTargets {20 40 280 40}
vlDraw::getSimpleName @WebPage:Start
vlDraw::createText @WebPage:Start {0 0 0 0 1 0 1 0} Start {}
c::getSubElement @WebPage:Start position
vlDraw::createResizer @WebPage:Start {20 50 120 80} {vlDraw::setSizeFkt_std {20 50} @WebPage:Start.position}
vlDraw::getSimpleName @WebPage:Home_page
vlDraw::createText @WebPage:Home_page {0 0 0 0 1 0 1 0} {Home page} {}
c::getSubElement @WebPage:Home_page position
vlDraw::createResizer @WebPage:Home_page {20 90 120 120} {vlDraw::setSizeFkt_std {20 90} @WebPage:Home_page.position}
vlDraw::createInsertionPoint @SubWebZone:Shop.webTargets.end {20 0 20 0}}

test golden-run-2 {an unrelated call added to a run changes only its own line} -setup {
    set z [zone Shop [webPage Start] [webPage Start] [webPage {}]]
    set ::extraCall ""
} -body {
    set before [::golden::run standin $z]
    set ::extraCall [webPage Elsewhere]
    set after [::golden::run standin $z]
    list [regexp -all {@WebPage:Start#2\.position} $before] [regexp -all {@WebPage[ .]} $before] \
        [string map {\n |} [::golden::difference $before $after]]
} -cleanup {
    set ::extraCall ""
} -result {1 4 {@@ expected lines 1-0, actual lines 1-1 @@|+     1 vlDraw::getSimpleName @WebPage:Elsewhere|      1 vlDraw::createObject @SubWebZone:Shop roundedRectangle {10 10 300 200} {-fill #ffffff} {}|      2 c::getSubElement @SubWebZone:Shop webTargets|      3 vlDraw::createInsertionLine @SubWebZone:Shop.webTargets {20 40 280 40}}}

test golden-run-3 {a failing run ends its log with the error} -setup {
    set z [zone Shop [webPage Start] [webPage Other]]
} -body {
    ::golden::record {
        ::rec::failOn vlDraw::createResizer 2 {no room}
        ::c::startProcessor_standin $z
    }
} -match glob -result {*vlDraw::createResizer @WebPage:Other {20 90 120 120} {vlDraw::setSizeFkt_std {20 90} @WebPage:Other.position}
error: no room}

test golden-run-3b {answers given in the setup hold for the run} -setup {
    set z [zone Shop [webPage Start]]
} -body {
    ::golden::run standin $z {::rec::answer vlDraw::getSimpleName Renamed}
} -match glob -result {*vlDraw::getSimpleName @WebPage:Start
vlDraw::createText @WebPage:Start {0 0 0 0 1 0 1 0} Renamed {}*}

test golden-run-4 {calls the core makes through the proxies are logged} -body {
    ::golden::record {::c::getFormattedText "aaa bbb" _standard 60}
} -match glob -result {vlDraw::measure {aaa bbb} _standard*}

test golden-run-5 {the log of a run against its expected file} -setup {
    set z [zone Shop [webPage Start] [webPage {Home page}]]
    set ::golden::testDir [file dirname [file normalize [info script]]]
} -body {
    ::golden::expect standin-shop [::golden::run standin $z]
} -result {}

test golden-run-6 {a run leaves the layer's naming and the definition keys as they were} -setup {
    set p [webPage Start]
    ::vlProperty::set $p KEY 0x1
    ::vlProperty::set $p position {1 2}
} -body {
    ::golden::run standin [zone Shop]
    list $::rec::naming [::vlProperty::get $p KEY none] [::vlProperty::get $p position none]
} -result {order 0x1 none}

test golden-select-1 {entries by procedure, by object, and the last one} -body {
    set log "vlDraw::measure {a b} _standard\nvlDraw::createObject @WebPage:Start text {1 2} {}\nvlDraw::createObject @WebAction:Go line {1 2 3 4} {}\nerror: no room"
    set out {}
    foreach {how args} {
        calls {vlDraw::createObject} calls {vlDraw::measure vlDraw::createObject} calls {edit::setValue}
        about {@WebPage:Start} about {@WebAction:Go @WebPage:Start} about {@Root}
    } {
        lappend out [llength [::golden::$how $log {*}$args]]
    }
    lappend out [lindex [::golden::calls $log vlDraw::measure] 0 1] [::golden::lastEntry $log]
} -result {2 3 0 1 2 0 {a b} {error: no room}}

# An entry whose text holds line breaks spans lines of the log: it is one
# entry to every selection, also when it is the last.
test golden-select-2 {an entry that spans lines is one entry} -body {
    set log "vlDraw::measure {a\nb} _standard\nvlDraw::createObject @Heading text {1 2} {-text {x\ny}}"
    list [::golden::calls $log vlDraw::measure] [llength [::golden::about $log @Heading]] \
        [::golden::lastEntry $log]
} -result [list [list "vlDraw::measure {a\nb} _standard"] 1 "vlDraw::createObject @Heading text {1 2} {-text {x\ny}}"]

cleanupTests
