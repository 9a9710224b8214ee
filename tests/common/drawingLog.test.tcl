# The drawing tests' reader of the recording log (drawingLog.tcl), over a
# stand-in processor of the test's own that makes every kind of drawing call
# a view makes, in the recording layer and on the canvas.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common drawingLog.tcl]

# A sub-zone "Z" holding one web page "P".
proc standinModel {} {
    set zone [::c::SubWebZone_new]
    ::c::setValue_internal [::wm::role $zone name] Z
    set page [::c::WebPage_new]
    ::c::setValue_internal [::wm::role $page name] P
    ::c::insertBefore_internal [::c::getEOL [::wm::role $zone webTargets]] $page
    return $zone
}

# The stand-in processor: boxes with and without rounded corners, a text of
# two lines, a text line measured and then drawn and closed, insertion
# marks, an insertion region and a resizer.
proc ::c::startProcessor_drawingLogStandin {zone} {
    set targets [::c::getSubElement $zone webTargets]
    set page [::c::getFirst $targets]
    ::vlDraw::createObject $zone roundedRectangle {10 10 300 200} {-fill #ffffff -cornerradius 0} {}
    ::vlDraw::createObject $zone roundedRectangle {20 20 290 190} {-fill #ffffff -cornerradius 5} {}
    ::vlDraw::createObject $zone rect {30 30 60 60} {-fill #ffffff} {}
    ::vlDraw::createObject $zone text {40 40} [list -text "two\nlines"] {}
    ::vlDraw::createText $page {0 0 0 0 1 0 1 0} name {}
    ::vlDraw::createKeyword $page {28 0 0 14 1 28 1 1} :
    ::vlDraw::createKeyword $page {42 0 0 14 1 42 1 2} !EOF
    ::vlDraw::createText $page {50 80 50 0 0 0 1 0} name {}
    ::vlDraw::createKeyword $page {78 80 0 14 0 28 1 1} :
    ::vlDraw::createKeyword $page {92 80 0 14 0 42 1 2} !EOF
    ::vlDraw::createInsertionLine $targets {20 40 280 40}
    ::vlDraw::createInsertionPoint [::c::getEOL $targets] {20 100 30 110}
    ::vlDraw::createInsertionRegion $targets {20 120 280 180} {} {0 0}
    ::vlDraw::createResizer $page {20 50 120 80} \
        [list vlDraw::setSizeFkt_std {20 50} [::c::getSubElement $page position]]
    return ""
}

# The items the stand-in's log lists: a rounded rectangle is a polygon only
# with rounded corners; the text of two lines is one item (its entry spans
# two lines of the log); the measured words and "!EOF" make none.
test drawingLog-1 {the items of every kind of drawing call} -body {
    ::drawingLog::items [::golden::run drawingLogStandin [standinModel]]
} -result [lsort [list \
    {@SubWebZone:Z rectangle} {@SubWebZone:Z polygon} {@SubWebZone:Z rectangle} \
    [list @SubWebZone:Z text "two\nlines"] \
    {@WebPage:P text name} {@WebPage:P text :} \
    {@SubWebZone:Z.webTargets line insertion} \
    {@SubWebZone:Z.webTargets.end rectangle insertion} \
    {@SubWebZone:Z.webTargets rectangle insertionRegion} \
    {@WebPage:P rectangle handle}]]

test drawingLog-2 {the texts of a log: text shapes and drawn words of text lines, sorted} -body {
    ::drawingLog::texts [::golden::run drawingLogStandin [standinModel]]
} -result [list : name "two\nlines"]

# The canvas layer draws just what the log lists; a canvas item the log
# does not list is named among the differences.
test drawingLog-3 {the canvas against the log} -body {
    set zone [standinModel]
    set agreed [::drawingLog::drawnAsLogged drawingLogStandin $zone drawingLog-standin]
    set log [::golden::run drawingLogStandin $zone]
    set c [::picture::run drawingLogStandin $zone]
    $c create line 0 0 5 5
    set drawn [::drawingLog::canvasItems]
    list $agreed [expr {$drawn eq [::drawingLog::items $log]}] \
        [expr {[lsearch -exact $drawn {? line}] >= 0}]
} -result {{10 {}} 0 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
