# growth.test.tcl -- each view's and dialog's first drawing and redraw grow
# no faster than what it shows: every processor of the build runs on a model
# of `small` and of `big` units of what it draws (pages, components, tables,
# operations, blocks, entries, parameters), into an empty canvas with the
# measure cache empty and then again as a redraw, and the Tcl commands of
# each (the script calls the core makes and what they run, the idle work
# after) are held against a linear bound.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

set small 60
set big 240

proc app {root} { return [firstIn $root webApp] }
proc part {root roleName} { return [firstIn [app $root] $roleName] }
# Headings and paragraphs (of one text fragment each) in turn, n in all.
proc components {frame n} {
    for {set i 0} {$i < $n} {incr i} {
        if {$i % 2} {
            setValue [add [add $frame components Paragraph] fragments TextFragment] value "Paragraph $i"
        } else {
            setValue [add $frame components Heading] text "Heading $i"
        }
    }
}
proc colourPairs {sheet n} {
    for {set b 0} {$b < $n} {incr b} {
        set block [addNamed $sheet custom CustomStyleSheetBlock block$b]
        set pair [add $block pairs StyleSheetPair]
        setValue $pair category Color
        setValue $pair attribute color
        setValue [add $pair value ColorValue] color [format #%02x8040 $b]
    }
}

# The processors and, for each, the element it starts on in a model of n
# units: a script run with n set.
set views {
    rootView {
        set root [::wm::newElement Root]
        set zone [part $root webZone]
        for {set i 0} {$i < $n} {incr i} {
            set page [addNamed $zone webTargets WebPage page$i]
            setValue $page position [list [expr {($i % 10) * 160}] [expr {($i / 10) * 80}]]
        }
        set root
    }
    webPageView {
        set page [addNamed [part [::wm::newElement Root] webZone] webTargets WebPage page]
        components [firstIn $page frame] $n
        set page
    }
    globalFrameView {
        set frame [addNamed [app [::wm::newElement Root]] frames GlobalFrame frame]
        components $frame $n
        set frame
    }
    dataBaseView {
        set db [part [::wm::newElement Root] database]
        for {set i 0} {$i < $n} {incr i} {
            set table [addNamed $db dataSources DataSourceDB table$i]
            setValue $table position [list [expr {($i % 10) * 200}] [expr {($i / 10) * 120}]]
            add [addNamed $table columns DBColumn column] type DBInteger
        }
        set db
    }
    webActionView {
        set action [addNamed [part [::wm::newElement Root] webZone] webTargets WebAction action]
        for {set i 0} {$i < $n} {incr i} { setValue [add $action operations PHPOperation] content "\$n$i = $i;" }
        set action
    }
    stylesheetView {
        set sheet [part [::wm::newElement Root] styleSheet]
        colourPairs $sheet $n
        set sheet
    }
    sspDlg {
        set sheet [part [::wm::newElement Root] styleSheet]
        colourPairs $sheet $n
        firstIn [firstIn $sheet custom] pairs
    }
    navigationBarView {
        set root [::wm::newElement Root]
        set page [addNamed [part $root webZone] webTargets WebPage page]
        set bar [part $root navigationBar]
        for {set i 0} {$i < $n} {incr i} { ref [add $bar elements NavigationBarElement] target $page }
        set bar
    }
    metaInformation {
        set meta [part [::wm::newElement Root] meta]
        for {set i 0} {$i < $n} {incr i} {
            set entry [add $meta elements MetaInformationElement]
            setValue $entry property property$i
            setValue $entry value "value $i"
        }
        set meta
    }
    dbSelectView {
        set root [::wm::newElement Root]
        set table [addNamed [part $root database] dataSources DataSourceDB entries]
        set page [add [part $root webZone] webTargets WebPage]
        set select [add [add [firstIn $page frame] components Formular] elements FormularSelectElement]
        set option [add $select options FormularDataSourceSelectOption]
        ref $option values $table
        for {set i 0} {$i < $n} {incr i} {
            setValue [add [add $option params DataSourceActualParam] expressions WebNodeConstantExpression] value $i
        }
        set option
    }
    fcDlg {
        set page [add [part [::wm::newElement Root] webZone] webTargets WebPage]
        set field [addNamed [add [firstIn $page frame] components Formular] elements FormularTextElement field]
        set condition [firstIn $field condition]
        for {set i 0} {$i < $n} {incr i} { setValue [add $condition params FormularConditionActualParam] value v$i }
        set condition
    }
}

wm geometry . 900x700+0+0
set ::vlDraw::canvas [canvas .growth -width 900 -height 650 -background white -highlightthickness 0]
pack .growth -fill both -expand 1
update

# The commands of the processor's first drawing and of its redraw on the
# element: {first redraw}.
proc drawings {processor element} {
    ::canvasLayer::clear
    ::dialogWindow::clear
    ::canvasLayer::clearMeasureCache
    set first [::growth::commands {
        ::c::startProcessor_$processor $element
        update idletasks
    }]
    set redraw [::growth::commands {
        ::canvasLayer::redrawBegin
        ::c::startProcessor_$processor $element
        ::canvasLayer::redrawEnd
        update idletasks
    }]
    return [list $first $redraw]
}

test growth-views-1 {every view's and dialog's first drawing and redraw grow with what it shows, no faster} -body {
    set failures {}
    set measured {}
    foreach {processor build} $views {
        if {![llength [info commands ::c::startProcessor_$processor]]} continue
        set counts {}
        trace add execution ::c::startProcessor_$processor enterstep ::growth::step
        foreach n [list $small $big] {
            lappend counts {*}[drawings $processor [eval $build]]
        }
        trace remove execution ::c::startProcessor_$processor enterstep ::growth::step
        lassign $counts first1 redraw1 first2 redraw2
        foreach {what c1 c2} [list "first drawing" $first1 $first2 redraw $redraw1 $redraw2] {
            if {[catch {::growth::check "$processor's $what" $small $c1 $big $c2} message]} {
                lappend failures $message
            }
        }
        lappend measured $processor
    }
    list [llength $measured] [join $failures \n]
} -result {11 {}}

::canvasLayer::clear
::dialogWindow::clear
cleanupTests
exit [expr {$::tcltest::numTests(Failed) > 0}]
