# views.tcl -- every view and dialog processor on a model that gives it
# about a thousand elements: the time of one run against the replay of the
# Tk calls that run made (recorded once, replayed after the canvas and the
# dialog are made afresh), and the resident size over many runs. A
# processor that is not part of the build says so; it is measured as soon
# as it is built, with no change here. Run inside the editor under a
# display:
#     xvfb-run -a build/editor --trusted-script bench/views.tcl ?runs? ?repeats? ?processor ...?
# (runs for the memory default 1000, repeats of the timed runs default 15;
# named processors alone when given). The code generator is measured by
# bench/codeGenSpeed (its time against fwrite of the same bytes).

set runs [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set repeats [expr {[llength $argv] > 1 ? [lindex $argv 1] : 15}]
set only [lrange $argv 2 end]

source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]
source [file join [file dirname [info script]] viewRuns.tcl]
# The canvas layer's Tcl procedures of the calls its commands answer, which
# the Tk calls are logged from.
source [file join $::env(WM_TESTS) canvas layerOracle.tcl]

# ---------------------------------------------------------------------------
# The models. Each builder makes a whole model (a Root, so that references
# and names reach the application) and answers the element the processor
# starts on.

proc ::bench::rootViewModel {} { return [::bench::model] }

proc ::bench::webPageModel {} {
    set root [::wm::newElement Root]
    set page [::bench::addNamed [::bench::part $root webZone] webTargets WebPage page]
    ::bench::components [::c::getFirst [::wm::role $page frame]] 1000
    return $page
}

proc ::bench::globalFrameModel {} {
    set root [::wm::newElement Root]
    set frame [::bench::addNamed [::bench::app $root] frames GlobalFrame frame]
    ::bench::components $frame 1000
    return $frame
}

# 50 tables of 20 columns each.
proc ::bench::dataBaseModel {} { return [::bench::tables 50 20 10 400] }

proc ::bench::webActionModel {} {
    set root [::wm::newElement Root]
    set zone [::bench::part $root webZone]
    set page [::bench::addNamed $zone webTargets WebPage done]
    set action [::bench::addNamed $zone webTargets WebAction action]
    ::bench::value [::c::getFirst [::wm::role $action successpage]] targetpage $page
    for {set i 0} {$i < 1000} {incr i} {
        ::bench::value [::bench::add $action operations PHPOperation] content "\$n$i = $i;"
    }
    return $action
}

# 50 blocks of 20 pairs each, every pair with a colour.
proc ::bench::stylesheetModel {} {
    set sheet [::bench::newPart styleSheet style]
    for {set b 0} {$b < 50} {incr b} {
        set block [::bench::addNamed $sheet custom CustomStyleSheetBlock block$b]
        for {set k 0} {$k < 20} {incr k} {
            ::bench::colourPair $block $k
        }
    }
    return $sheet
}

proc ::bench::colourPair {block k} {
    set pair [::bench::add $block pairs StyleSheetPair]
    ::bench::value $pair category Color
    ::bench::value $pair attribute color
    ::bench::value [::bench::add $pair value ColorValue] color [format #%02x%02x%02x $k 80 160]
    return $pair
}

# A dialog shows one pair: the pair of a style sheet of a thousand.
proc ::bench::sspModel {} {
    set sheet [::bench::stylesheetModel]
    set block [::c::getFirst [::wm::role $sheet custom]]
    return [::c::getFirst [::wm::role $block pairs]]
}

proc ::bench::navigationBarModel {} {
    set root [::wm::newElement Root]
    set zone [::bench::part $root webZone]
    set pages {}
    for {set i 0} {$i < 10} {incr i} {
        lappend pages [::bench::addNamed $zone webTargets WebPage page$i]
    }
    set bar [::bench::part $root navigationBar]
    for {set i 0} {$i < 1000} {incr i} {
        ::bench::value [::bench::add $bar elements NavigationBarElement] target [lindex $pages [expr {$i % 10}]]
    }
    return $bar
}

proc ::bench::metaInformationModel {} {
    set meta [::bench::newPart meta site]
    for {set i 0} {$i < 1000} {incr i} {
        set element [::bench::add $meta elements MetaInformationElement]
        ::bench::value $element property property$i
        ::bench::value $element value "value $i"
    }
    return $meta
}

# A select option of a form on a page, reading a table, with 500 actual
# parameters (each with its constant expression).
proc ::bench::dbSelectModel {} {
    set root [::wm::newElement Root]
    set table [::bench::addNamed [::bench::part $root database] dataSources DataSourceDB entries]
    set page [::bench::add [::bench::part $root webZone] webTargets WebPage]
    set form [::bench::add [::c::getFirst [::wm::role $page frame]] components Formular]
    set select [::bench::add $form elements FormularSelectElement]
    set option [::bench::add $select options FormularDataSourceSelectOption]
    ::bench::value $option values $table
    for {set i 0} {$i < 500} {incr i} {
        set param [::bench::add $option params DataSourceActualParam]
        ::bench::value [::bench::add $param expressions WebNodeConstantExpression] value $i
    }
    return $option
}

# The condition of a form's text field, with a thousand actual parameters.
proc ::bench::fcModel {} { return [::bench::parameters 1000] }

# The processors and their model builders, in the order of the core's
# processor table; codeGen is measured by bench/codeGenSpeed.
set ::bench::processors {
    codeGen           {}
    dataBaseView      ::bench::dataBaseModel
    dbSelectView      ::bench::dbSelectModel
    fcDlg             ::bench::fcModel
    globalFrameView   ::bench::globalFrameModel
    metaInformation   ::bench::metaInformationModel
    navigationBarView ::bench::navigationBarModel
    rootView          ::bench::rootViewModel
    sspDlg            ::bench::sspModel
    stylesheetView    ::bench::stylesheetModel
    webActionView     ::bench::webActionModel
    webPageView       ::bench::webPageModel
}

# ---------------------------------------------------------------------------
# Recording.

# The Tk commands a run makes: every command below the layer's procedures
# that is a widget's own command or one of Tk's that makes or changes
# something (not the layer's questions whether a widget exists).
set ::bench::tkCommands {
    font image canvas toplevel frame label entry button checkbutton radiobutton
    listbox grid pack place bind destroy wm
}
proc ::bench::isTk {word} {
    return [expr {[string index $word 0] eq "." || [string match ttk::* $word]
                  || [string match ::ttk::* $word] || [string trimleft $word :] in $::bench::tkCommands}]
}

# The layer's procedures the core calls: each is watched, and the commands
# run while the outermost of them runs are logged (a layer procedure that
# calls another is logged once).
proc ::bench::layerProcedures {} {
    set procs {}
    foreach ns {::vlDraw ::wm ::layers::flow ::font ::vlProperty ::c ::canvasLayer
                ::treePath ::vlMessage ::log ::edit} {
        lappend procs {*}[info procs ${ns}::*]
    }
    foreach p {::SpecialDialogView ::getImageId ::getAttributeList} {
        if {[llength [info procs $p]]} { lappend procs $p }
    }
    return $procs
}

proc ::bench::enter {p args} { lappend ::bench::active $p }
proc ::bench::leave {p args} { set ::bench::active [lrange $::bench::active 0 end-1] }
proc ::bench::step {p command op} {
    if {[lindex $::bench::active 0] ne $p || [catch {lindex $command 0} word]} return
    if {![::bench::isTk $word]} return
    ::bench::linkedVariables $command
    lappend ::bench::log [lrange $command 0 end]
    set ::bench::inTk 1
}
proc ::bench::stepDone {p args} {
    if {[lindex $::bench::active 0] eq $p} { set ::bench::inTk 0 }
}

# A widget linked to a variable shows its value: what the variable holds
# when the widget is made is logged before the call that makes it, and what
# the layer sets it to later is logged as it is set (Tk's own writes, made
# inside a logged call, are the replay's too). Without this the replay made
# the dialog's entries empty where the run fills them with text.
proc ::bench::linkedVariables {command} {
    foreach option {-textvariable -variable} {
        set at [lsearch -exact $command $option]
        if {$at < 0} continue
        set var [lindex $command $at+1]
        if {[info exists $var] && ![array exists $var]} {
            lappend ::bench::log [list set $var [set $var]]
        }
        if {$var ni $::bench::linked} {
            lappend ::bench::linked $var
            trace add variable $var write [list ::bench::written $var]
        }
    }
}
proc ::bench::written {var args} {
    if {[llength $::bench::active] && !$::bench::inTk && [info exists $var]} {
        lappend ::bench::log [list set $var [set $var]]
    }
}

proc ::bench::record {processor element} {
    ::bench::fresh
    ::canvasLayer::clearMeasureCache
    set ::bench::log {}
    set ::bench::active {}
    set ::bench::linked {}
    set ::bench::inTk 0
    # The editor's commands that answer the layer's most frequent calls make
    # the Tk calls of the Tcl procedures of the same calls
    # (tests/canvas/layerOracle.tcl); the calls are logged from those, put
    # in the commands' place while the processor runs.
    ::layerOracle::use {
        set procs [::bench::layerProcedures]
        foreach p $procs {
            trace add execution $p enter [list ::bench::enter $p]
            trace add execution $p leave [list ::bench::leave $p]
            trace add execution $p enterstep [list ::bench::step $p]
            trace add execution $p leavestep [list ::bench::stepDone $p]
        }
        try {
            ::c::startProcessor_$processor $element
        } finally {
            foreach p $procs {
                trace remove execution $p enter [list ::bench::enter $p]
                trace remove execution $p leave [list ::bench::leave $p]
                trace remove execution $p enterstep [list ::bench::step $p]
                trace remove execution $p leavestep [list ::bench::stepDone $p]
            }
            foreach var $::bench::linked {
                catch {trace remove variable $var write [list ::bench::written $var]}
            }
        }
    }
    update idletasks
    return $::bench::log
}

# One line per processor: elements, Tk calls, the time of a run against
# the replay of its Tk calls, and the resident size over the runs.
proc ::bench::measure {processor builder} {
    global runs repeats
    if {$builder eq ""} {
        return [format "%-18s see bench/codeGenSpeed (time against fwrite of the same bytes)" $processor]
    }
    set element [$builder]
    set elements [::bench::count $element]
    ::bench::fresh
    if {[catch {::c::startProcessor_$processor $element} message]} {
        return [format "%-18s failed: %s" $processor $message]
    }
    set log [::bench::record $processor $element]
    set times {}
    set replays {}
    for {set i 0} {$i < $repeats} {incr i} {
        lappend times [::bench::run $processor $element]
        lappend replays [::bench::replay $log]
    }
    set us [::bench::median $times]
    set bare [expr {max([::bench::median $replays], 1)}]
    # Memory: ten runs to warm up, then the runs as a redraw makes them.
    ::bench::fresh
    for {set i 0} {$i < 10} {incr i} { ::c::startProcessor_$processor $element }
    update
    set before [::bench::residentKb]
    for {set i 0} {$i < $runs} {incr i} {
        ::canvasLayer::clear
        ::c::startProcessor_$processor $element
        if {$i % 100 == 99} { update }
    }
    update
    set after [::bench::residentKb]
    return [format "%-18s %6d elements %6d Tk calls  run %7.1f ms  replay %6.1f ms  ratio %5.2f  memory %+6d kB over %d runs" \
                $processor $elements [llength [lsearch -all -not -exact -index 0 $log set]] [expr {$us / 1000.0}] [expr {$bare / 1000.0}] \
                [expr {double($us) / $bare}] [expr {$after - $before}] $runs]
}

# ---------------------------------------------------------------------------

wm geometry . 1000x800+0+0
::editor::show [::wm::newElement Root]
update
puts "each processor on its model: one run against the replay of its Tk calls (medians of $repeats; goal 1.5),"
puts "and the resident size over $runs runs after ten (goal within 1,024 kB)"
foreach {processor builder} $::bench::processors {
    if {[llength $only] && $processor ni $only} continue
    puts [::bench::measure $processor $builder]
    flush stdout
}
exit 0
