# The keyboard focus when a window that holds it goes: a question, the
# progress window of a load, a view's window and the dialog window give it
# back to the window that had it; rows of the properties pane made again
# leave it in a window that exists. Dialogs belong to the window they are
# asked from: transient to it and above it.
source [file join $::env(WM_TESTS) modelling fixture.tcl]

wm geometry . 1200x900+0+0
::editor::open $example
update

# The pointer away from every window of the editor: where a window went, the
# focus comes back only where the editor gives it.
proc pointerAway {} {
    event generate . <Motion> -warp 1 -x [expr {[winfo screenwidth .] - 5}] \
        -y [expr {[winfo screenheight .] - 5}]
    update
}
# The window manager's close button: the window's own command, else Tk's,
# which destroys it.
proc closeButton {w} {
    set command [wm protocol $w WM_DELETE_WINDOW]
    if {$command eq ""} { destroy $w } else { uplevel #0 $command }
}
# Where the focus is: the window, and whether it exists.
proc focusNow {} {
    set f [focus]
    return [list $f [expr {$f ne "" && [winfo exists $f]}]]
}
# The dialog window of a new style-sheet pair, the focus in one of its
# entries.
proc pairDialog {} {
    set pair [::editor::insert [::wm::role [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    set w [::editor::openView $pair]
    update
    foreach x [winfo children $w] {
        if {[winfo class $x] eq "Entry"} break
    }
    focusOn $x
    return $w
}
proc pageView {} {
    set w [::editor::openView [firstOf WebPage start]]
    update
    focusOn $w.canvas
    return $w
}

test focus-1 {a question, a view's window and the dialog window, closed each way, give the focus back to the window that had it} -body {
    set out {}
    foreach {what close} {
        question {
            after 200 {.ask.buttons.yes invoke}
            ::editor::ask Question Really? {yes Yes no No}
        }
        {view, Ctrl+W} { event generate [pageView].canvas <Control-w> }
        {view, its close button} { closeButton [pageView] }
        {dialog, closed} { ::viewWindows::close [pairDialog] }
        {dialog, its close button} { closeButton [pairDialog] }
        {dialog, its Close button} { [pairDialog].close invoke }
    } {
        pointerAway
        focusOn .view.canvas
        eval $close
        update
        lappend out [list $what {*}[focusNow]]
    }
    join $out \n
} -result [join {
    {question .view.canvas 1}
    {{view, Ctrl+W} .view.canvas 1}
    {{view, its close button} .view.canvas 1}
    {{dialog, closed} .view.canvas 1}
    {{dialog, its close button} .view.canvas 1}
    {{dialog, its Close button} .view.canvas 1}
} \n]

test focus-2 {the progress window of a long load takes the focus for its Cancel and gives it back when the load ends} -setup {
    # A load that has run for long at its first look at the time.
    rename ::modelFile::load ::modelFile::realLoad
    proc ::modelFile::load {file watch {arguments {}}} {
        {*}$watch 600
        set ::during [focus]
        return [::modelFile::realLoad $file $watch $arguments]
    }
} -body {
    set ::during ""
    pointerAway
    focusOn .view.canvas
    ::editor::open $example
    update
    list $::during {*}[focusNow]
} -cleanup {
    rename ::modelFile::load {}
    rename ::modelFile::realLoad ::modelFile::load
} -result {.loading.cancel .view.canvas 1}

test focus-3 {rows of the properties pane made again while the name row has the focus (F2): the focus stays in a window that exists} -body {
    set out {}
    set zone [::wm::role [firstOf RootWebZone] webTargets]
    foreach change {select undo} {
        set page [::editor::insert $zone WebPage]
        ::properties::show $page
        focusOn .view.canvas
        event generate .view.canvas <F2>
        update
        set before [expr {[focus] eq [::properties::row name]}]
        switch -- $change {
            select { ::canvasPress::select .view.canvas [firstOf WebPage start] }
            undo { ::editor::undo }
        }
        update
        lappend out [list $change $before [lindex [focusNow] 1] [winfo toplevel [focus]]]
    }
    set out
} -result {{select 1 1 .} {undo 1 1 .}}

test focus-4 {selecting in a view's window keeps the focus there, though the main window's last focus is a row of the pane} -body {
    ::properties::show [firstOf WebPage start]
    focusOn [::properties::row name]
    set w [pageView]
    ::canvasPress::select $w.canvas [firstOf WebPage thanks]
    update
    set out [list [expr {[focus] eq "$w.canvas"}] [expr {$::properties::element eq [firstOf WebPage thanks]}]]
    ::viewWindows::close $w
    set out
} -result {1 1}

# The dialogs that show, each as the window it is transient to (view: the
# view's window w) and whether it stands above that window; each is closed
# then as its close box would.
proc dialogsOver {w} {
    set order [wm stackorder .]
    set out {}
    foreach d $order {
        set master [wm transient $d]
        if {$master eq ""} continue
        lappend out [list [expr {$master eq $w ? "view" : $master}] \
            [expr {[lsearch -exact $order $d] > [lsearch -exact $order $master] ? "above" : "below"}]]
        set close [wm protocol $d WM_DELETE_WINDOW]
        if {$close eq ""} { destroy $d } else { uplevel #0 $close }
    }
    return $out
}

# Waits (up to tries times a tenth of a second) for a dialog to show over
# the stacking order, then notes and closes what dialogsOver finds.
proc closeWhenShown {w tries} {
    foreach d [wm stackorder .] {
        if {[wm transient $d] ne ""} {
            set ::shown [dialogsOver $w]
            return
        }
    }
    if {[incr tries -1] > 0} { after 100 [list closeWhenShown $w $tries] }
}

# The keys of a view's window, as a key press there runs them.
proc pressIn {w key} { uplevel #0 [string map [list %W $w.canvas] [bind $w $key]] }

test focus-5 {a dialog asked from a view's window is transient to it and above it, Tk's own dialogs too} -setup {
    # The Generate dialog offers a folder beside the model: a copy's.
    set dir [file join [temporaryDirectory] focusDialogs-[pid]]
    file mkdir $dir
    file copy -force $example $dir
    ::editor::open [file join $dir [file tail $example]]
} -body {
    set w [pageView]
    set out {}
    foreach {what ask} {
        {Generate site} { pressIn $w <Control-g> }
        {Open model} { pressIn $w <Control-o> }
        question { ::layers::actingIn $w {::editor::ask Question Really? {yes Yes no No}} }
    } {
        set ::shown {}
        after 100 [list closeWhenShown $w 50]
        eval $ask
        lappend out [list $what {*}$::shown]
    }
    # The dialog window, opened from the main window, then behind the view
    # when it is opened from there.
    set pair [::editor::insert [::wm::role [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::layers::actingIn . [list ::editor::openView $pair]
    update
    raise $w
    update
    set before [wm stackorder $w isabove $::dialogWindow::window]
    ::layers::actingIn $w [list ::editor::openView [firstOf FormularCondition]]
    update
    lappend out [list {view above the dialog window} $before]
    lappend out [list {dialog window} {*}[dialogsOver $w]]
    join $out \n
} -cleanup {
    foreach v [::viewWindows::windows] { ::viewWindows::close $v }
    file delete -force $dir
    ::editor::open $example
} -result [join {
    {{Generate site} {view above}}
    {{Open model} {view above}}
    {question {view above}}
    {{view above the dialog window} 1}
    {{dialog window} {view above}}
} \n]

cleanupTests
