# The faults the fuzz found in the editor's own windows, each shown gone:
# long texts in the widgets (cut to what X can show, the whole text still
# reachable), event loops entered inside a processor run while windows are
# open, positions of NaN or infinity dragged, the measure cache bounded by
# bytes, and the autosave that brings back the edits of a killed editor.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
set work [file join [pwd] editorFaults.work]
file delete -force $work
file mkdir $work

# The widest line of a widget's text, in its font.
proc widest {w} {
    set font [::textFit::fontOf $w]
    set widest 0
    foreach line [split [$w cget -text] \n] {
        set widest [expr {max($widest, [font measure $font $line])}]
    }
    return $widest
}
# Texts that a label can't show: long runs of wide and narrow letters (which
# of them made X refuse a label depends on its width modulo 65,536), many
# lines, and one long word among short lines.
set longTexts [list [string repeat W 3000] [string repeat W 30000] [string repeat W 50000] \
    [string repeat Wg 15000] [string repeat "Wg " 33334] [string repeat "line\n" 30000] \
    "short\n[string repeat i 100000]\nend"]

# Closes every dialog of Tk's (message box, colour chooser, file dialogs)
# that is open, as its window's close button does.
proc closeDialogs {} {
    foreach w [winfo children .] {
        if {[string match .__tk* $w] && [winfo exists $w]} {
            set close [wm protocol $w WM_DELETE_WINDOW]
            if {$close ne ""} { uplevel #0 $close } else { destroy $w }
        }
    }
}

wm geometry . 1000x800+0+0
::editor::open $example
update

# ---------------------------------------------------------------------------
# Long texts.

test longText-1 {fit: texts that fit stay, others are cut to the width and lines asked, with an ellipsis} -body {
    set out {}
    foreach {text width lines} [list abc 100 1 "two\nlines" 4000 2 [string repeat W 30000] 4000 1 \
            [string repeat "x\n" 50] 4000 3 [string repeat i 100000] 300 1 "" 10 1] {
        set fitted [::textFit::fit $text TkDefaultFont $width $lines]
        set parts [split $fitted \n]
        set widest 0
        foreach part $parts { set widest [expr {max($widest, [font measure TkDefaultFont $part])}] }
        lappend out [list [expr {$fitted eq $text}] [expr {[llength $parts] <= $lines}] \
            [expr {$widest <= $width}] [expr {$fitted eq $text || [string index $fitted end] eq "\u2026"}]]
    }
    set out
} -result {{1 1 1 1} {1 1 1 1} {0 1 1 1} {0 1 1 1} {0 1 1 1} {1 1 1 1}}

test longText-2 {a style-sheet pair whose read-only field holds a long text: its dialog opens, the text is whole in the tooltip} -setup {
    set pair [::model::add [named CustomStyleSheetBlock entries] pairs StyleSheetPair \
                  category Color attribute color]
} -body {
    set out {}
    foreach text $::longTexts {
        ::edit::setValue [::wm::role $pair valueCategory] $text
        set w [::editor::openView $pair]
        update
        # The row whose field shows the text.
        set field ""
        foreach f [winfo children $w] {
            if {[winfo class $f] eq "TLabel" && [::textFit::whole $f] eq $text} { set field $f }
        }
        ::textFit::tip $field
        update
        set tip [.textFitTip.text get 1.0 end-1c]
        ::textFit::tipHide
        set whole [::textFit::wholeWindow $field]
        update
        lappend out [list [expr {$field ne ""}] [expr {[widest $field] <= $::textFit::width}] \
            [expr {[winfo reqwidth $field] < 32768}] [expr {$tip eq $text}] \
            [expr {[$whole.text get 1.0 end-1c] eq $text}]]
        destroy $whole
    }
    set out
} -cleanup {
    closeAll
    ::c::extract $pair
    update
} -result [lrepeat 7 {1 1 1 1 1}]

test longText-3 {Generate site with a long page name: the status line shows it cut, the messages pane whole} -setup {
    set page [named WebPage start]
    set name [::wm::attr $page name]
} -body {
    set out {}
    foreach text [lrange $::longTexts 0 2] {
        ::edit::setValue [::wm::role $page name] $text
        update
        catch {::editor::generate [file join $::work site]}
        update
        lappend out [list [expr {[widest .status] <= $::textFit::width}] \
            [expr {[winfo reqwidth .status] < 32768 && [winfo reqheight .status] < 100}] \
            [expr {[string first $text [::editor::messagesText]] >= 0}] \
            [expr {[string first $text [::textFit::whole .status]] >= 0 || [::textFit::whole .status] eq ""}]]
    }
    set out
} -cleanup {
    ::edit::setValue [::wm::role $page name] $name
    update
} -result [lrepeat 3 {1 1 1 1}]

test longText-4 {window titles, view status lines and questions with long texts stay within X's sizes} -setup {
    set page [named WebPage start]
    set name [::wm::attr $page name]
} -body {
    set text [lindex $::longTexts 0]
    ::edit::setValue [::wm::role $page name] $text
    update
    set w [::editor::openView $page]
    ::viewWindows::status $w "could not be drawn: $text"
    after 200 {.ask.buttons.no invoke}
    ::editor::ask "Question about $text" "Really $text?" {yes Yes no No}
    update
    list [expr {[string length [wm title $w]] < 2000}] [expr {[widest $w.status] <= $::textFit::width}] \
        [expr {[string first $text [::textFit::whole $w.status]] > 0}]
} -cleanup {
    closeAll
    ::edit::setValue [::wm::role $page name] $name
    update
} -result {1 1 1}

# ---------------------------------------------------------------------------
# Event loops inside a processor run.

# The overview's processor replaced by one that runs it and then runs the
# script given (at the global level) inside the run.
proc rootViewThen {script} {
    if {![llength [info commands ::realRootView]]} { rename ::c::startProcessor_rootView ::realRootView }
    proc ::c::startProcessor_rootView {root} "::realRootView \$root; uplevel #0 [list $script]"
}
proc realRootViewBack {} {
    catch {rename ::c::startProcessor_rootView {}}
    rename ::realRootView ::c::startProcessor_rootView
}
# Counts the idle redraws of the windows; one that puts itself back while
# the run goes on runs again and again inside its event loop: after 50 runs
# the watchdog takes the run's flag away, which ends that loop.
proc watch {args} {
    if {[incr ::redrawCalls] > 50} { set ::editor::running 0 }
}
trace add execution ::viewWindows::redrawDirty enter watch

test runLoop-1 {update inside a run while a view is open: no idle redraw loops, the view is redrawn once after the run} -setup {
    set page [named WebPage start]
    set title [::wm::attr $page title]
    set w [::editor::openView $page]
    update
    rootViewThen {
        ::edit::setValue [::wm::role $::page title] "Changed [incr ::titles]"
        update idletasks
        lappend ::inside $::redrawCalls [dict get [::viewWindows::windowInfo $::w] redraws]
    }
} -body {
    set ::redrawCalls 0
    set ::inside {}
    set before [dict get [::viewWindows::windowInfo $w] redraws]
    set overview $::editor::redraws
    ::editor::redraw
    update
    list $::inside [expr {[dict get [::viewWindows::windowInfo $w] redraws] - $before}] \
        [expr {$::editor::redraws - $overview}] $::redrawCalls
} -cleanup {
    realRootViewBack
    closeAll
    ::edit::setValue [::wm::role $page title] $title
    update
} -result [list [list 0 1] 1 1 1]

test runLoop-2 {message boxes, colour choosers and file dialogs opened inside a run end; the redraws wait for the run's end} -setup {
    set page [named WebPage start]
    set title [::wm::attr $page title]
    set w [::editor::openView $page]
    update
} -body {
    set out {}
    foreach dialog {{tk_messageBox -message hello} tk_chooseColor tk_getOpenFile tk_chooseDirectory} {
        rootViewThen [list apply {{dialog} {
            ::edit::setValue [::wm::role $::page title] "Changed [incr ::titles]"
            after 300 closeDialogs
            {*}$dialog
            lappend ::inside $::redrawCalls
        }} $dialog]
        set ::redrawCalls 0
        set ::inside {}
        set before [dict get [::viewWindows::windowInfo $w] redraws]
        ::editor::redraw
        update
        lappend out [list $::inside [expr {[dict get [::viewWindows::windowInfo $w] redraws] - $before}]]
        realRootViewBack
    }
    set out
} -cleanup {
    closeAll
    ::edit::setValue [::wm::role $page title] $title
    update
} -result [lrepeat 4 {0 1}]

test runLoop-3 {update inside a dialog's run keeps its rows; the rows it does not hand over go after the run} -setup {
    set pair [::model::add [named CustomStyleSheetBlock entries] pairs StyleSheetPair \
                  category Color attribute color]
    set w [::editor::openView $pair]
    update
    set rows [llength [winfo children $w]]
    rename ::c::startProcessor_sspDlg ::realPairDialog
    proc ::c::startProcessor_sspDlg {pair} {
        SpecialDialogView renewCreate [::wm::role $pair attribute] Entry {-label first}
        update idletasks
        set ::during [llength [winfo children $::dialogWindow::window]]
        SpecialDialogView renewCreate [::wm::role $pair category] Entry {-label second}
    }
} -body {
    ::edit::setValue [::wm::role $pair attribute] font-size
    update
    # The rows' widgets, the heading and the Close button left out.
    list [expr {$::during == $rows}] \
        [llength [lmap x [winfo children $w] {if {$x in [list $w.what $w.close]} continue; set x}]]
} -cleanup {
    rename ::c::startProcessor_sspDlg {}
    rename ::realPairDialog ::c::startProcessor_sspDlg
    closeAll
    ::c::extract $pair
    update
} -result {1 4}

trace remove execution ::viewWindows::redrawDirty enter watch

# ---------------------------------------------------------------------------
# Positions of NaN and infinity.

test position-1 {model coordinates read as the core reads them} -body {
    set out {}
    foreach value {{10 20} {nan NaN} {inf -inf} {1e20 -1e20} {2.7 -2.7} {abc 5} {7} {} "\{" {0x10 1000001}} {
        lappend out [::wm::modelPoint $value]
    }
    set out
} -result {{10 20} {0 0} {1000000 -1000000} {1000000 -1000000} {2 -2} {0 5} {7 0} {0 0} {0 0} {16 1000000}}

proc theCanvas {} { return .view.canvas }
# A press in the middle of the element's box, a move by (dx, dy) and the
# release, through the canvas's bindings.
proc drag {element dx dy} {
    set c [theCanvas]
    set id [lindex [$c find withtag elem:$element] 0]
    lassign [$c bbox $id] x1 y1 x2 y2
    set x [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}]
    set y [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]
    event generate $c <Motion> -x $x -y $y
    event generate $c <ButtonPress-1> -x $x -y $y -button 1
    event generate $c <Motion> -x [expr {$x + $dx}] -y [expr {$y + $dy}] -state 256
    event generate $c <ButtonRelease-1> -x [expr {$x + $dx}] -y [expr {$y + $dy}] -button 1 -state 256
    update
}

test position-2 {a page whose position is NaN or infinite is dragged to a position of numbers} -setup {
    set page [named WebPage start]
    set position [::wm::attr $page position]
    proc bgerror {message} { lappend ::bgerrors $message }
    set ::bgerrors {}
} -body {
    set out {}
    foreach value {{nan nan} {NaN 40} {-inf nan} {nan -1e300}} {
        ::edit::setValue [::wm::role $page position] $value
        update
        drag $page 30 20
        lappend out [::wm::attr $page position]
    }
    list $out $::bgerrors
} -cleanup {
    rename bgerror {}
    ::edit::setValue [::wm::role $page position] $position
    update
} -result {{{30 20} {30 60} {0 20} {30 0}} {}}

# ---------------------------------------------------------------------------
# The measure cache.

test measureCache-1 {long texts fill the measure cache by bytes; texts no drawing asks for again go} -setup {
    set saved [list $::canvasLayer::measureCacheLimit $::canvasLayer::measureCacheBytes]
    set ::canvasLayer::measureCacheBytes 2000000
    ::canvasLayer::clearMeasureCache
} -body {
    set font [::font::get _standard]
    set kept "a title that every drawing measures"
    ::vlDraw::measure "an old title" $font
    set most 0
    # A 10 KB title edited 1,000 times: a new text each time, measured by
    # the layer's procedure and by the editor's command.
    for {set i 0} {$i < 1000} {incr i} {
        ::vlDraw::measure $kept $font
        ::layers::flow::size "[string repeat x 10000] $i" _standard
        ::vlDraw::measure "[string repeat y 10000] $i" $font
        lassign [::canvasLayer::measureCacheSize] - bytes
        set most [expr {max($most, $bytes)}]
    }
    # A text kept is found again (no size more), a text gone is measured
    # and kept anew (one more), within one generation.
    set ::canvasLayer::measureCacheBytes 100000000
    set found {}
    foreach text [list $kept "an old title"] {
        set before [lindex [::canvasLayer::measureCacheSize] 0]
        ::vlDraw::measure $text $font
        lappend found [expr {[lindex [::canvasLayer::measureCacheSize] 0] == $before}]
    }
    list [expr {$most <= 2000000 && $most > 1000000}] {*}$found
} -cleanup {
    lassign $saved ::canvasLayer::measureCacheLimit ::canvasLayer::measureCacheBytes
    ::canvasLayer::clearMeasureCache
} -result {1 1 0}

# The item forms (their option lists checked) kept within their bytes; an
# option list with a long text (a title edited again and again) is not
# kept, and its item is still made with its options checked.
test optionCaches-1 {the item forms are bounded by bytes; a list with a long text is not kept} -setup {
    set saved $::canvasLayer::checkedBytes
    set ::canvasLayer::checkedBytes 100000
    ::canvasLayer::clearItemForms
    set c [::canvasLayer::widget]
    set page [named WebPage start]
} -body {
    set most 0
    for {set i 0} {$i < 2000} {incr i} {
        ::vlDraw::createObject $page text {10 10} [list -text "label $i" -fill black]
        set most [expr {max($most, [::canvasLayer::nativeCount formsBytes])}]
    }
    set out [expr {$most <= $::canvasLayer::checkedBytes && $most > 50000}]
    set counts [list [::canvasLayer::nativeCount forms] [::canvasLayer::nativeCount formsBytes]]
    set words [string repeat "word " 2000]
    for {set i 0} {$i < 20} {incr i} {
        set id [::vlDraw::createObject $page text {10 10} [list -text "$words$i" -fill "no colour"]]
    }
    lappend out \
        [expr {[list [::canvasLayer::nativeCount forms] [::canvasLayer::nativeCount formsBytes]] eq $counts}] \
        [expr {[$c itemcget $id -text] eq "${words}19"}] \
        [expr {[$c itemcget $id -fill] eq $::canvasLayer::neutralFill}]
} -cleanup {
    set ::canvasLayer::checkedBytes $saved
    ::canvasLayer::clearItemForms
    ::editor::redraw
    update
} -result {1 1 1 1}

# ---------------------------------------------------------------------------
# Autosave.

# A copy of the example to edit, and an editor process that opens it,
# changes a page's title, and waits to be killed (or quits, answering the
# question with `quit`: discard or save).
proc modelCopy {name} {
    file mkdir [file join $::work $name]
    set file [file join $::work $name guestbook.tcl]
    file copy -force $::example $file
    foreach autosave [::autosave::allOf $file] { file delete $autosave [::autosave::lockOf $autosave] }
    return $file
}
proc childScript {quit} {
    set script [file join $::work child-$quit.tcl]
    set f [open $script w]
    puts $f [list source [file join $::env(WM_TESTS) common modelWalk.tcl]]
    puts $f {
        set ::autosave::enabled 1
        set ::autosave::interval 200
        ::editor::open [lindex $argv 0]
        foreach page [elementsOf $::vlAccess::rootNode WebPage] {
            if {[::wm::attr $page name] eq "start"} { ::edit::setValue [::wm::role $page title] "Edited title" }
        }
        update
        while {![file exists [::autosave::fileOf $::editor::file]]} { after 50; update }
    }
    if {$quit eq "kill"} {
        puts $f {vwait forever}
    } else {
        puts $f [list after 300 [list .ask.buttons.$quit invoke]]
        puts $f {::editor::quit}
    }
    close $f
    return $script
}
# Runs the editor process and answers its id (it runs on) or its status.
proc child {quit file} {
    set command [list [info nameofexecutable] --trusted-script [childScript $quit] $file]
    if {$quit eq "kill"} {
        set pid [exec {*}$command >@ stdout 2>@ stderr &]
        for {set i 0} {$i < 600 && ![llength [::autosave::allOf $file]]} {incr i} { after 100 }
        exec kill -KILL $pid
        # Until it has ended its autosave is the work of an editor that runs.
        set autosave [lindex [::autosave::allOf $file] 0]
        for {set i 0} {$i < 100 && [::autosave::alive $autosave]} {incr i} { after 50 }
        return $pid
    }
    return [catch {exec {*}$command >@ stdout 2>@ stderr}]
}
# The name of an autosave of the file by an editor that ended.
proc endedAutosave {file} { return [file join [file dirname $file] .[file tail $file].0123456789abcdef.autosave] }
proc startTitle {} { return [::wm::attr [named WebPage start] title] }

test autosave-1 {a killed editor's changes: the model opened again offers them, restored they are unsaved changes; a save removes the autosave} -setup {
    set file [modelCopy killed]
    set ::autosave::enabled 1
} -body {
    child kill $file
    set autosaved [llength [::autosave::allOf $file]]
    after 300 {.ask.buttons.restore invoke}
    ::editor::open $file
    set restored [list [startTitle] $::editor::modified [string match {* \*} [wm title .]]]
    ::editor::save
    set saved [llength [::autosave::allOf $file]]
    # Opened once more: no question, the saved change.
    ::editor::open $file
    list $autosaved $restored $saved [startTitle] $::editor::modified
} -cleanup {
    set ::autosave::enabled 0
    ::editor::open $example
} -result {1 {{Edited title} 1 1} 0 {Edited title} 0}

test autosave-2 {declined, the autosave goes; one older than the file is offered all the same (another editor may have saved the file), one that holds the file's own model goes unasked} -setup {
    set file [modelCopy declined]
    set ::autosave::enabled 1
} -body {
    child kill $file
    after 300 {.ask.buttons.discard invoke}
    ::editor::open $file
    set declined [list [startTitle] [llength [::autosave::allOf $file]]]
    child kill $file
    file mtime [lindex [::autosave::allOf $file] 0] [expr {[file mtime $file] - 10}]
    after 300 {.ask.buttons.restore invoke}
    ::editor::open $file
    set older [list [startTitle] $::editor::modified]
    ::autosave::remove $file
    set same [file join [file dirname $file] [::autosave::stem $file].[::wm::file::randomWord].autosave]
    file copy $file $same
    file attributes $same -permissions 0600
    # Asked, the test would wait here for good.
    ::editor::open $file
    list $declined $older [startTitle] [file exists $same]
} -cleanup {
    set ::autosave::enabled 0
    foreach autosave [::autosave::allOf $file] { file delete $autosave [::autosave::lockOf $autosave] }
    ::editor::open $example
} -result {{{Guest book} 0} {{Edited title} 1} {Guest book} 0}

test autosave-3 {a clean quit, its changes discarded or saved, leaves no autosave} -body {
    set out {}
    foreach answer {discard save} {
        set file [modelCopy quit-$answer]
        lappend out [child $answer $file] [llength [::autosave::allOf $file]]
    }
    ::editor::open $file
    lappend out [startTitle]
} -cleanup {
    ::editor::open $example
} -result {0 0 0 0 {Edited title}}

test autosave-4 {restored changes stay unsaved until a save: after an edit and its undo the title keeps its "*", quitting asks, the autosave stays} -setup {
    set file [modelCopy restored]
    # An autosave with a changed title, newer than the file.
    ::editor::open $file
    ::editor::set [named WebPage start] title "Edited title"
    ::modelFile::save $::vlAccess::rootNode [endedAutosave $file] autosave
    file mtime $file [expr {[file mtime $file] - 10}]
    set ::autosave::enabled 1
} -body {
    after 300 {.ask.buttons.restore invoke}
    ::editor::open $file
    set out [list [startTitle] $::editor::modified]
    ::editor::set [named WebPage start] name front
    ::editor::undo
    lappend out $::editor::modified [string match {* \*} [wm title .]]
    set ::asked 0
    after 300 {if {[winfo exists .ask]} { set ::asked 1; .ask.buttons.cancel invoke }}
    lappend out [::editor::confirmDiscard quitting] $::asked [llength [::autosave::allOf $file]]
} -cleanup {
    set ::autosave::enabled 0
    foreach autosave [::autosave::allOf $file] { file delete $autosave [::autosave::lockOf $autosave] }
    ::editor::open $example
} -result {{Edited title} 1 1 1 0 1 1}

# An editor process that makes a new model with a page in it, waits for
# its autosave and is killed; answers its process id.
proc newModelKilled {} {
    set script [file join $::work child-new.tcl]
    set f [open $script w]
    puts $f {
        set ::autosave::enabled 1
        set ::autosave::interval 200
        ::editor::newMenu
        set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]] webZone]]
        ::editor::insert [::wm::role $zone webTargets] WebPage
        update
        while {![file exists [::autosave::newModelFile]]} { after 50; update }
        vwait forever
    }
    close $f
    set pid [exec [info nameofexecutable] --trusted-script $script >@ stdout 2>@ stderr &]
    set autosave ""
    for {set i 0} {$i < 600 && $autosave eq ""} {incr i} {
        after 100
        set autosave [lindex [glob -nocomplain -directory [::autosave::stateFolder] untitled-*.tcl.autosave] 0]
    }
    exec kill -KILL $pid
    # Until it has ended it is an editor that runs.
    for {set i 0} {$i < 100 && [::autosave::alive $autosave]} {incr i} { after 50 }
    return $autosave
}
proc pages {} { return [llength [elementsOf $::vlAccess::rootNode WebPage]] }

test autosave-5 {a new model is autosaved in the state folder and offered at the next start: restored it is untitled and unsaved; declined it goes} -setup {
    set state [file join $::work state]
    set oldState [array get ::env XDG_STATE_HOME]
    set ::env(XDG_STATE_HOME) $state
    set ::autosave::enabled 1
} -body {
    set child [newModelKilled]
    set out [list [expr {[glob -directory [file join $state wm-editor] *.autosave] eq $child}]]
    after 300 {.ask.buttons.restore invoke}
    set root [::autosave::offerNew]
    lappend out [expr {$root eq $::vlAccess::rootNode}] [pages] $::editor::file $::editor::modified \
        [wm title .] [file exists [::autosave::newModelFile]] [file exists $child]
    # Unsaved: File > New asks; discarded, the autosave goes.
    set ::asked 0
    after 300 {if {[winfo exists .ask]} { set ::asked 1; .ask.buttons.discard invoke }}
    ::editor::newMenu
    lappend out $::asked [pages] [file exists [::autosave::newModelFile]]
    # Declined, it is removed.
    set child [newModelKilled]
    after 300 {if {[winfo exists .ask]} { .ask.buttons.discard invoke }}
    lappend out [::autosave::offerNew] [glob -nocomplain -directory [file join $state wm-editor] *]
    # A name no editor of today gives (one of a process id) is no autosave.
    file copy $example [file join $state wm-editor untitled-1.tcl.autosave]
    set ::asked 0
    set failsafe [after 2000 {if {[winfo exists .ask]} { set ::asked 1; .ask.buttons.discard invoke }}]
    lappend out [::autosave::offerNew] $::asked
    after cancel $failsafe
    set out
} -cleanup {
    set ::autosave::enabled 0
    unset ::env(XDG_STATE_HOME)
    array set ::env $oldState
    file delete -force $state
    ::editor::open $example
} -result {1 1 1 {} 1 {Web application modeller - untitled *} 1 0 1 0 0 {} {} {} 0}

file delete -force $work
cleanupTests
