# The windows of the views and dialogs: the class table against the
# processors, opening an element's view (a second overview window of the
# root view; toy processors standing in for views and dialogs), a view
# that fails to open, double clicks on the canvases, one redraw at
# idle after changes, closing when the element leaves the model, and each
# canvas keeping its own selection and drag areas.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
set processorsTable [file normalize [file join $::env(WM_SOURCE) model processors.def]]

# Toy processors in place of a start command, for one test: the real one
# is put back by unstubAll.
proc stub {processor body} {
    set command ::c::startProcessor_$processor
    if {![llength [info commands ::real_$processor]]} { rename $command ::real_$processor }
    proc $command {element} $body
}
proc unstubAll {} {
    foreach real [info commands ::real_*] {
        set processor [string range $real 7 end]
        catch {rename ::c::startProcessor_$processor {}}
        rename $real ::c::startProcessor_$processor
    }
}
# A toy page view: the page's box and one box per form condition in it.
proc toyPageView {page} {
    incr ::toyRuns
    ::vlDraw::createObject $page rect {10 10 300 60} {-fill white}
    set y 80
    foreach condition [elementsOf $page FormularCondition] {
        ::vlDraw::createObject $condition rect [list 10 $y 60 [expr {$y + 30}]] {-fill yellow}
        incr y 40
    }
}
# Toy dialogs: one field each.
proc toyPairDialog {pair} {
    incr ::toyRuns
    SpecialDialogView renewCreate [::wm::role $pair attribute] Entry {-label attribute}
}
proc toyConditionDialog {condition} {
    incr ::toyRuns
    SpecialDialogView renewCreate [::wm::role $condition condition] Listbox {-label condition}
}


# Whether the window is on the screen: a view's window closed is withdrawn
# for the next view (its canvas gone), a dialog's destroyed.
proc shows {w} { expr {[winfo exists $w] && [wm state $w] ne "withdrawn"} }
# The toplevels that show.
proc showing {} {
    lmap w [winfo children .] {
        if {[winfo toplevel $w] ne $w || ![shows $w]} continue
        set w
    }
}

# The centre of an item in the canvas's window coordinates.
proc centre {c id} {
    lassign [$c bbox $id] x1 y1 x2 y2
    return [list [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}] \
                [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]]
}
# The topmost item of an element that a click can reach (no handle, no
# hidden mark, no line).
proc pickable {c element} {
    foreach id [lreverse [$c find withtag elem:$element]] {
        if {"handle" ni [$c gettags $id] && [$c itemcget $id -state] ne "hidden"
                && [$c type $id] ne "line"} {
            return $id
        }
    }
    return ""
}
# A double click on the element's item, through the canvas's bindings;
# then the idle work.
proc doubleClick {c element} {
    set id [pickable $c $element]
    if {$id eq ""} { error "no item of $element on $c" }
    lassign [centre $c $id] x y
    event generate $c <Enter> -x $x -y $y
    event generate $c <Motion> -x $x -y $y
    foreach n {1 2} {
        event generate $c <ButtonPress-1> -x $x -y $y -button 1
        event generate $c <ButtonRelease-1> -x $x -y $y -button 1 -state 256
    }
    update
}
# A press and release on the item, after the pointer entered the canvas.
proc click {c element} {
    set id [pickable $c $element]
    lassign [centre $c $id] x y
    event generate $c <Enter> -x $x -y $y
    event generate $c <Motion> -x $x -y $y
    event generate $c <ButtonPress-1> -x $x -y $y -button 1
    event generate $c <ButtonRelease-1> -x $x -y $y -button 1 -state 256
    update
}

# Whether an item of the canvas belongs to the element or lies inside it.
proc holdsItemsOf {c element} {
    foreach id [$c find withtag wm] {
        set shown [::canvasLayer::itemElement $c $id]
        if {$shown ne "" && ![catch {::c::isAncestorOf $element $shown} in] && $in} { return 1 }
    }
    return 0
}
# Whether the dialog's fields edit roles of the element.
proc dialogHoldsFieldsOf {element} {
    set n 0
    foreach {row handle} [array get ::dialogWindow::handle] {
        if {![::c::isAncestorOf $element $handle]} { return 0 }
        incr n
    }
    return [expr {$n > 0}]
}

wm geometry . 1000x800+0+0
# The pointer away from the windows: a view window that opens under it
# would take the canvas in use on <Enter>.
update
event generate . <Motion> -warp 1 -x 1270 -y 1010
update

test viewWindows-1 {the class table is the table of processors: every one but the code generator, once, by its root class} -body {
    set f [open $processorsTable]
    set text [read $f]
    close $f
    set expected {}
    foreach {- processor root} [regexp -all -inline -line {^WM_(?:WINDOW_)?PROCESSOR\((\w+), (\w+)[,)]} $text] {
        if {$processor ne "codeGen"} { lappend expected $root $processor }
    }
    set table {}
    set dialogs {}
    foreach {class processor kind name} $::viewWindows::table {
        lappend table $class $processor
        if {$kind eq "dialog"} { lappend dialogs $processor }
    }
    list [llength $expected] [expr {[lsort -stride 2 $expected] eq [lsort -stride 2 $table]}] \
        [expr {[dict size [dict create {*}$table]] * 2 == [llength $table]}] $dialogs
} -result {22 1 1 {fcDlg sspDlg}}

test viewWindows-3 {the root view in a second window: its own canvas, the overview's items; opening it again raises it} -body {
    set root [openExample]
    set before [llength [.view.canvas find withtag wm]]
    set w [::editor::openView $root]
    update
    set c $w.canvas
    set info [::viewWindows::windowInfo $w]
    set again [::editor::openView $root]
    set sameElements [expr {[lsort -unique [lmap id [$c find withtag wm] {::canvasLayer::itemElement $c $id}]]
        eq [lsort -unique [lmap id [.view.canvas find withtag wm] {::canvasLayer::itemElement .view.canvas $id}]]}]
    list [winfo toplevel $c] [winfo class $w] [expr {$before > 50}] \
        [expr {[llength [$c find withtag wm]] == $before}] $sameElements \
        [llength [.view.canvas find withtag wm]] == $before \
        [dict get $info processor] [dict get $info redraws] [dict get $info error] \
        [expr {$again eq $w}] [dict get [::viewWindows::windowInfo $w] redraws] \
        [string match "Overview - *" [wm title $w]] $::vlDraw::canvas [lsort [$c cget -scrollregion]] ne {}
} -cleanup closeAll -match glob -result {.wmView* Toplevel 1 1 1 * == * rootView 1 {} 1 1 1 .view.canvas * ne {}}

test viewWindows-4 {a view that fails to open: a clear error, no window; a double click shows it in the messages pane} -setup {
    openExample
    stub dataBaseView {
        return -code error -errorcode {WM CORE FUNCTION} "Error during function execution: the drawing failed"
    }
} -body {
    set db [firstOf DataBase]
    set children [showing]
    set failed [catch {::editor::openView $db} message]
    set left [expr {[showing] eq $children}]
    doubleClick .view.canvas $db
    list $failed $message $left [::viewWindows::windows] [::editor::messagesText] \
        [.messages.text tag ranges error] ne {} [::editor::statusText]
} -cleanup {
    unstubAll
    closeAll
} -result [list 1 "cannot open guestbook.guestbook in the database view: the drawing failed" 1 {} \
    "cannot open guestbook.guestbook in the database view: the drawing failed" * ne {} \
    "cannot open guestbook.guestbook in the database view: the drawing failed"] -match glob

test viewWindows-5 {what openView refuses: no view of the class, an element outside the open model, no element} -setup {
    openExample
} -body {
    set out {}
    foreach element [list [firstOf RootWebZone] [::c::WebPage_new] nothing] {
        catch {::editor::openView $element} message
        lappend out [regsub {0x[0-9a-f]+} $message HANDLE]
    }
    lappend out [::viewWindows::windows]
} -result {{there is no view of a RootWebZone element (guestbook.RootWebZone)} {WebPage is not part of the open model} {"nothing" is no model element} {}}

test viewWindows-6 {a first drawing that fails: the error named with the view, no window} -setup {
    openExample
    stub navigationBarView {
        return -code error -errorcode {WM CORE FUNCTION MISSING} \
            "Error during function execution: Required subelement is missing"
    }
} -body {
    set failed [catch {::editor::openView [firstOf NavigationBar]} message]
    list $failed $message [::viewWindows::windows] [llength [info commands .wmView*.canvas]] \
        [lsearch -all -inline -glob [showing] .wmView*]
} -cleanup {
    unstubAll
    closeAll
} -result {1 {cannot open guestbook.NavigationBar in the navigation bar view: Required subelement is missing} {} 0 {}}

# Redraws: one per idle time after any number of changes, for every open
# window, and the overview's as before.
proc noteCall {command args} { lappend ::starts [lindex $command 0] }
test viewWindows-7 {an open view redraws once, at idle, after changes of the model} -setup {
    set root [openExample]
    set w [::editor::openView $root]
    update
} -body {
    set out {}
    set page [named WebPage thanks]
    set c $w.canvas
    set box [$c coords [lindex [$c find withtag elem:$page] 0]]
    trace add execution ::c::startProcessor_rootView enter noteCall
    set ::starts {}
    ::edit::setValue [::wm::role $page position] {300 40}
    ::edit::setValue [::wm::role $page title] "Thanks a lot"
    ::edit::setValue [::wm::role $page position] {310 50}
    lappend out [llength $::starts] [dict get [::viewWindows::windowInfo $w] redraws]
    update
    lappend out [llength $::starts] [dict get [::viewWindows::windowInfo $w] redraws]
    # The window shows the page where it stands now.
    lappend out [expr {[$c coords [lindex [$c find withtag elem:$page] 0]] ne $box}]
    lappend out [expr {[$c coords [lindex [$c find withtag elem:$page] 0]]
        eq [.view.canvas coords [lindex [.view.canvas find withtag elem:$page] 0]]}]
    # Nothing changed: no redraw.
    update
    lappend out [llength $::starts] [dict get [::viewWindows::windowInfo $w] redraws]
} -cleanup {
    trace remove execution ::c::startProcessor_rootView enter noteCall
    closeAll
} -result {0 1 2 2 1 1 2 2}

test viewWindows-8 {a view closes when its element leaves the model; another model closes them all} -setup {
    openExample
    stub webPageView {toyPageView $element}
} -body {
    set out {}
    set page [named WebPage thanks]
    set w [::editor::openView $page]
    lappend out [holdsItemsOf $w.canvas $page] [shows $w]
    ::c::extract $page
    lappend out [shows $w]
    update
    lappend out [shows $w] [::viewWindows::windows]
    set w [::editor::openView [named WebPage start]]
    set root [::editor::openView $::vlAccess::rootNode]
    ::editor::open $::example
    lappend out [shows $w] [shows $root] [::viewWindows::windows]
} -cleanup {
    unstubAll
    closeAll
} -result {1 1 1 0 {} 0 0 {}}

test viewWindows-9 {double clicks: the overview opens a page's view, the view a condition's dialog; the own element and handles nothing} -setup {
    openExample
    stub webPageView {toyPageView $element}
    stub fcDlg {toyConditionDialog $element}
    set ::toyRuns 0
} -body {
    set out {}
    set page [named WebPage start]
    doubleClick .view.canvas $page
    set w [lindex [::viewWindows::windows] 0]
    lappend out [llength [::viewWindows::windows]] \
        [expr {[dict get [::viewWindows::windowInfo $w] element] eq $page}]
    lappend out [wm title $w]
    # The page itself in its own view: nothing new.
    doubleClick $w.canvas $page
    lappend out [llength [::viewWindows::windows]] $::toyRuns
    set condition [lindex [elementsOf $page FormularCondition] 0]
    doubleClick $w.canvas $condition
    set d [lindex [::viewWindows::windows] end]
    lappend out $d [dialogHoldsFieldsOf $condition] [wm title $d]
    # A double click on the overview's zone: the overview is already open.
    doubleClick .view.canvas [firstOf RootWebZone]
    lappend out [llength [::viewWindows::windows]]
} -cleanup {
    unstubAll
    closeAll
} -result {1 1 {Web page view - guestbook.start} 1 1 .specialDialog 1 {Form condition dialog - guestbook.start.author.FormularCondition} 2}

test viewWindows-10 {dialogs: an edit in a field sets its value once (and the value category it gives) and redraws the open view once; another element takes the dialog over} -setup {
    set root [openExample]
    stub sspDlg {toyPairDialog $element}
    stub fcDlg {toyConditionDialog $element}
    set ::toyRuns 0
} -body {
    set out {}
    set pair [firstOf StyleSheetPair]
    set view [::editor::openView $root]
    set d [::editor::openView $pair]
    update
    lappend out $d [dialogHoldsFieldsOf $pair] $::toyRuns
    set before [dict get [::viewWindows::windowInfo $view] redraws]
    trace add execution ::c::setValue_internal enter noteCall
    set ::starts {}
    set row $::dialogWindow::row([::wm::role $pair attribute])
    set ::dialogWindow::value($row) background-color
    uplevel #0 [bind $d.f$row <Return>]
    update
    # Two values set: the attribute, and the value category it gives.
    lappend out [llength $::starts] [::wm::attr $pair attribute] \
        [expr {[dict get [::viewWindows::windowInfo $view] redraws] - $before}] $::toyRuns
    # The condition's dialog takes the window over: the pair's fields go.
    set condition [firstOf FormularCondition]
    lappend out [::editor::openView $condition] [dialogHoldsFieldsOf $condition]
    lappend out [lmap w [::viewWindows::windows] {dict get [::viewWindows::windowInfo $w] class}]
    # Closed by the window manager: forgotten, and opened anew.
    wm protocol $d WM_DELETE_WINDOW
    [wm protocol $d WM_DELETE_WINDOW]
    update
    lappend out [winfo exists $d] [llength [::viewWindows::windows]]
    lappend out [::editor::openView $pair] [dialogHoldsFieldsOf $pair]
} -cleanup {
    trace remove execution ::c::setValue_internal enter noteCall
    unstubAll
    closeAll
} -result {.specialDialog 1 1 2 background-color 1 2 .specialDialog 1 {Root FormularCondition} 0 1 .specialDialog 1}

# A toy page view whose page box selects the page when clicked (red).
proc toyClickableView {page} {
    ::vlDraw::createClickableObject $page rect {10 10 300 60} {-fill white} {-fill red} \
        $page ::vlDraw::clickFkt_std
}
test viewWindows-11 {each canvas keeps its selection and its drag areas} -setup {
    set root [openExample]
    stub webPageView {toyClickableView $element}
} -body {
    set out {}
    set page [named WebPage thanks]
    set areas [lsort -stride 2 [::canvasLayer::kept get .view.canvas targetAreas]]
    set w [::editor::openView $page]
    set c $w.canvas
    update
    # The overview's drag areas are in place again once the window drew.
    lappend out [expr {[lsort -stride 2 [::canvasLayer::kept get .view.canvas targetAreas]] eq $areas
                       && $areas ne ""}]
    # A click in the window selects there; the overview selects nothing.
    click $c $page
    set box [lindex [$c find withtag elem:$page] 0]
    lappend out $::vlDraw::canvas [expr {$::vlDraw::selected eq $page}] [$c itemcget $box -fill]
    event generate .view.canvas <Enter>
    lappend out $::vlDraw::canvas $::vlDraw::selected
    # A change redraws the window; its page stays selected.
    ::edit::setValue [::wm::role $page title] "Thanks a lot"
    update
    set box [lindex [$c find withtag elem:$page] 0]
    lappend out [$c itemcget $box -fill] $::vlDraw::canvas
    # The overview's drag still moves a page after the other canvas drew.
    set role [::wm::role $page position]
    set old [::c::getValue $role]
    set id [pickable .view.canvas $page]
    lassign [centre .view.canvas $id] x y
    event generate .view.canvas <Enter> -x $x -y $y
    event generate .view.canvas <Motion> -x $x -y $y
    event generate .view.canvas <ButtonPress-1> -x $x -y $y -button 1
    event generate .view.canvas <B1-Motion> -x [expr {$x + 40}] -y [expr {$y + 30}] -state 256
    event generate .view.canvas <ButtonRelease-1> -x [expr {$x + 40}] -y [expr {$y + 30}] \
        -button 1 -state 256
    update
    lappend out [expr {[::c::getValue $role] ne $old}]
    # A window that goes while its canvas is in use leaves the overview's.
    event generate $c <Enter>
    lappend out $::vlDraw::canvas
    destroy $w
    lappend out $::vlDraw::canvas [::viewWindows::windows]
} -cleanup {
    unstubAll
    closeAll
} -match glob -result {1 *.wmView*.canvas 1 red .view.canvas 0x0 red .view.canvas 1 *.wmView*.canvas .view.canvas {}}

# A toy page view: one box whose selection options no item of the overview
# has.
proc toyMarkedView {page} {
    ::vlDraw::createObject $page rect {10 10 300 60} {-fill white} {-outline #010203}
}
# Each canvas's state after a change that redraws both canvases (the
# window first, then the overview, each drawn while the other is put
# aside) and switches both ways: the window's selection options are its
# box's alone, the overview's are none of the window's and name items of
# its own; a window that closes takes its state with it.
test viewWindows-17 {each canvas's own state: after redraws of both and switches both ways; gone with the window} -setup {
    set root [openExample]
    stub webPageView {toyMarkedView $element}
} -body {
    set out {}
    set page [named WebPage thanks]
    set w [::editor::openView $page]
    set c $w.canvas
    update
    ::edit::setValue [::wm::role $page title] "Thanks again"
    update
    set box [$c find withtag elem:$page]
    foreach canvas [list $c .view.canvas $c .view.canvas] {
        ::viewWindows::useCanvas $canvas
        set options [::canvasLayer::kept get $canvas selectionOptions]
        if {$canvas eq $c} {
            lappend out [expr {$options eq [list $box {-outline #010203}]}]
        } else {
            set ids [.view.canvas find withtag wm]
            set strangers [lmap {id -} $options {if {$id in $ids} continue; set id}]
            lappend out [expr {[llength $options] > 0 && "-outline #010203" ni $options
                               && [llength $strangers] == 0}]
        }
    }
    ::viewWindows::close $w
    update
    lappend out $::vlDraw::canvas [::canvasLayer::kept get $c selectionOptions] \
        [dict exists $::viewWindows::selectedOn $c]
} -cleanup {
    unstubAll
    closeAll
} -result {1 1 1 1 .view.canvas {} 0}

# Every kind of view and both dialogs on the example, through openView and
# by a double click: each opens a window that holds items (fields) of its
# element.
test viewWindows-12 {every kind of view and dialog opens, by openView and by a double click} -setup {
    openExample
} -body {
    set problems {}
    set opened {}
    foreach {class processor kind name} $::viewWindows::table {
        set element [firstOf $class]
        if {$element eq ""} { lappend problems "no $class in the example"; continue }
        if {[catch {::editor::openView $element} w]} {
            lappend problems "$class: $w"
            continue
        }
        lappend opened $processor
        update
        if {$kind eq "dialog"} {
            if {![dialogHoldsFieldsOf $element]} { lappend problems "$class: no fields of its element" }
        } elseif {![holdsItemsOf $w.canvas $element]} {
            lappend problems "$class: no items of its element"
        }
        if {[dict get [::viewWindows::windowInfo $w] error] ne ""} {
            lappend problems "$class: [dict get [::viewWindows::windowInfo $w] error]"
        }
    }
    # On the overview and in every view that opened, a double click on an
    # element of each class the canvas shows opens its view.
    set canvases [list .view.canvas]
    foreach w [::viewWindows::windows] {
        if {[winfo exists $w.canvas]} { lappend canvases $w.canvas }
    }
    set clicked 0
    foreach c $canvases {
        set shown [::viewWindows::shownBy $c]
        foreach {class processor kind name} $::viewWindows::table {
            set element ""
            foreach candidate [elementsOf $::vlAccess::rootNode $class] {
                if {$candidate ne $shown && $candidate ne $::vlAccess::rootNode
                        && [pickable $c $candidate] ne ""} {
                    set element $candidate
                    break
                }
            }
            if {$element eq ""} continue
            incr clicked
            set before [::viewWindows::windows]
            ::editor::showMessages {}
            doubleClick $c $element
            set messages [::editor::messagesText]
            if {![dict exists $::viewWindows::byElement $element]} {
                lappend problems "double click on $class in $c: $messages"
            }
            foreach w [::viewWindows::windows] {
                if {$w ni $before && $w ne $::dialogWindow::window} { ::viewWindows::close $w }
            }
        }
    }
    closeAll
    lappend problems [expr {$clicked >= 12}]
    list $problems [expr {[llength $opened] == [llength $::viewWindows::table] / 4}]
} -cleanup closeAll -result {1 1}

# The view whose window opened last, as {class processor}.
proc lastOpened {before} {
    foreach w [::viewWindows::windows] {
        if {$w ni $before} {
            set info [::viewWindows::windowInfo $w]
            return [list [dict get $info class] [dict get $info processor] \
                        [::vlDraw::getFullName [dict get $info element]]]
        }
    }
    return {}
}

test viewWindows-13 {a double click on a reference drawn in a view opens the view of the element it refers to} -setup {
    openExample
    # A frame reference to the global frame on the start page.
    set ref [::model::add [firstOf Frame] components FrameRef]
    ::model::ref $ref frame [named GlobalFrame header]
    # The select option on the paged entries, with its first parameter.
    set option [firstOf FormularDataSourceSelectOption]
    ::model::ref $option values [named LimitDataSource entryPage]
    set optionParam [::model::add $option params DataSourceActualParam]
    ::model::ref $optionParam formalParam [named DataSourceFormalParam first]
    update
} -body {
    set out {}
    # view's element, the referring element clicked in its view
    foreach {viewed referring} [list \
            [named WebPage start] [firstOf Formular] \
            [named WebPage start] [lindex [elementsOf [named WebPage start] ListOutputElement] 0] \
            [named WebPage start] [firstOf FrameRef] \
            [firstOf FormularDataSourceSelectOption] $optionParam \
            [named WebAction sign] [lindex [elementsOf [named WebAction sign] ActionHandler] 0] \
            [named WebPage moderate] [firstOf ActionConnection] \
            [firstOf NavigationBar] [firstOf NavigationBarElement]] {
        closeAll
        set w [::editor::openView $viewed]
        update
        set before [::viewWindows::windows]
        ::editor::showMessages {}
        if {[catch {doubleClick $w.canvas $referring} message]} { lappend out $message; continue }
        lappend out [list [::c::getClassName $referring] [lastOpened $before] [::editor::messagesText]]
    }
    join $out \n
} -cleanup closeAll -result [join {
    {Formular {WebAction webActionView guestbook.sign} {}}
    {ListOutputElement {DataBase dataBaseView guestbook.guestbook} {}}
    {FrameRef {GlobalFrame globalFrameView guestbook.header} {}}
    {DataSourceActualParam {DataBase dataBaseView guestbook.guestbook} {}}
    {ActionHandler {WebPage webPageView guestbook.thanks} {}}
    {ActionConnection {WebAction webActionView guestbook.staff.remove} {}}
    {NavigationBarElement {WebPage webPageView guestbook.start} {}}
} \n]

# The references a double click follows are the metamodel table's (its
# Opens column): a row marked there is followed, with no other change.
test viewWindows-13.1 {a reference the table marks as followed is followed by the double click} -setup {
    openExample
    set table $::metamodel::referenceTargets
    set param [firstOf WebNodeActualParam]
    update
} -body {
    set out {}
    foreach opens {0 1} {
        set ::metamodel::referenceTargets [lmap row $table {
            if {[lrange $row 0 1] eq {WebNodeActualParam formalParam}} { lset row 5 $opens }
            set row
        }]
        closeAll
        set w [::editor::openView [named WebPage start]]
        update
        set before [::viewWindows::windows]
        doubleClick $w.canvas $param
        lappend out [list $opens [lastOpened $before]]
    }
    set out
} -cleanup {
    set ::metamodel::referenceTargets $table
    closeAll
} -result {{0 {}} {1 {WebAction webActionView guestbook.sign}}}

test viewWindows-14 {a view window fits its drawing and has a menu: Save picture..., Redraw, Close} -setup {
    openExample
} -body {
    set w [::editor::openView [firstOf DataBase]]
    update
    set c $w.canvas
    lassign [$c bbox all] x1 y1 x2 y2
    set fits [expr {[winfo width $c] >= min($x2, [winfo screenwidth $w] - 80)
                    && [winfo height $c] >= min($y2, [winfo screenheight $w] - 160)}]
    set labels {}
    for {set i 0} {$i <= [$w.menu.view index end]} {incr i} {
        if {[$w.menu.view type $i] eq "command"} { lappend labels [$w.menu.view entrycget $i -label] }
    }
    set redraws [dict get [::viewWindows::windowInfo $w] redraws]
    $w.menu.view invoke Redraw
    update
    set again [dict get [::viewWindows::windowInfo $w] redraws]
    set picture [file join [temporaryDirectory] viewPicture[pid].ps]
    ::editor::screenshot $picture $c
    set f [open $picture]
    set head [gets $f]
    close $f
    file delete $picture
    $w.menu.view invoke Close
    update
    list $fits $labels [expr {$again - $redraws}] [string match %!PS* $head] [shows $w] \
        [winfo exists $c] [::viewWindows::windows]
} -cleanup closeAll -result {1 {{Save picture...} Redraw Close} 1 1 0 0 {}}

test viewWindows-14.1 {the dialog says what it edits; Escape and Ctrl+W close the dialog, Ctrl+W every view window, where Escape leaves it open} -setup {
    openExample
} -body {
    set condition [firstOf FormularCondition]
    set out {}
    foreach key {<Escape> <Control-w>} {
        set dialog [::editor::openView $condition]
        set view [::editor::openView [firstOf DataBase]]
        update
        lappend out [$dialog.what cget -text]
        foreach w [list $dialog $view] { uplevel #0 [bind $w $key] }
        update
        lappend out [winfo exists $dialog] [shows $view] \
            [expr {[::viewWindows::windows] eq ([shows $view] ? [list $view] : {})}]
    }
    set out
} -cleanup closeAll -result {{Form condition dialog - guestbook.start.author.FormularCondition} 0 1 1 {Form condition dialog - guestbook.start.author.FormularCondition} 0 0 1}

test viewWindows-14.2 {a value committed with Return is kept when the dialog is closed at once: by Escape, Ctrl+W, its Close button or the window manager, or taken over by another element's} -setup {
    set root [openExample]
    stub sspDlg {toyPairDialog $element}
} -body {
    set pair [firstOf StyleSheetPair]
    set out {}
    foreach {how value} {<Escape> color <Control-w> margin button margin-top manager padding other border} {
        set d [::editor::openView $pair]
        update
        set row $::dialogWindow::row([::wm::role $pair attribute])
        set ::dialogWindow::value($row) $value
        # Return's binding, run as a key press would (which needs the focus
        # of a display the other tests share).
        uplevel #0 [bind $d.f$row <Return>]
        if {$how eq "manager"} {
            uplevel #0 [wm protocol $d WM_DELETE_WINDOW]
        } elseif {$how eq "button"} {
            $d.close invoke
        } elseif {$how eq "other"} {
            ::editor::openView [firstOf FormularCondition]
        } else {
            uplevel #0 [bind $d $how]
        }
        update
        lappend out [winfo exists $d] [::wm::attr $pair attribute]
    }
    set out
} -cleanup {
    unstubAll
    closeAll
} -result {0 color 0 margin 0 margin-top 0 padding 1 border}

# The canvas's height on the screen and the bottom of its drawing, after
# the redraws the changes asked for.
proc heightAndDrawing {w} {
    update
    return [list [winfo height $w.canvas] [lindex [$w.canvas bbox all] 3]]
}

test viewWindows-14.3 {a view's window grows with its drawing up to the screen's room, keeps its size when the drawing shrinks, and keeps the size its user gave it} -setup {
    ::editor::open $example
    update
} -body {
    set page [firstOf WebPage start]
    set components [::wm::role [::c::getFirst [::wm::role $page frame]] components]
    set room [expr {[winfo screenheight .] - 160}]
    set w [::editor::openView $page]
    lassign [heightAndDrawing $w] first drawn
    set out [list [expr {$first >= $drawn && $first < $room}]]
    # Three headings: the whole drawing shown; ten more: as high as the
    # screen's room lets it, the window on the screen.
    set headings {}
    foreach n {3 10} {
        for {set i 0} {$i < $n} {incr i} { lappend headings [::editor::insert $components Heading] }
        lassign [heightAndDrawing $w] height drawn
        lappend out [list $n [expr {$height > $first}] [expr {$height >= min($drawn, $room)}] \
                         [expr {$height <= $room && [winfo reqheight $w] <= [winfo screenheight .]}]]
    }
    # The headings deleted: the window keeps its size.
    foreach heading $headings { ::editor::delete $heading }
    lassign [heightAndDrawing $w] shrunk
    lappend out [expr {$shrunk == $height}]
    # Sized by its user (as a window manager sizes it): it keeps that size.
    ::viewWindows::close $w
    set w [::editor::openView $page]
    update
    wm geometry $w 500x300
    update
    foreach n {1 2 3 4 5 6 7 8 9 10} { ::editor::insert $components Heading }
    update
    lappend out [list [winfo width $w] [winfo height $w]]
} -cleanup closeAll -result {1 {3 1 1 1} {10 1 1 1} 1 {500 300}}

test viewWindows-14.4 {a view's window placed low on the screen grows only into the room below where it stands} -setup {
    ::editor::open $example
    update
} -body {
    set page [firstOf WebPage start]
    set components [::wm::role [::c::getFirst [::wm::role $page frame]] components]
    set w [::editor::openView $page]
    update
    # Its bottom a little above the screen's: ten headings grow the drawing
    # past what is left below it.
    set screen [winfo screenheight $w]
    wm geometry $w +0+[expr {$screen - [winfo height $w] - 40}]
    update
    set before [winfo height $w.canvas]
    for {set i 0} {$i < 10} {incr i} { ::editor::insert $components Heading }
    lassign [heightAndDrawing $w] height drawn
    list [expr {$drawn > $height}] [expr {$height >= $before}] \
        [expr {[winfo rooty $w] + [winfo height $w] <= $screen}]
} -cleanup closeAll -result {1 1 1}

test viewWindows-14.6 {a view's window closed serves the next view: under its name, a canvas made anew with only the new drawing, the size its user gave forgotten, where it stood (growing only into the room below it); views open at once have windows of their own} -setup {
    ::editor::open $example
    update
} -body {
    set start [named WebPage start]
    set thanks [named WebPage thanks]
    set components [::wm::role [::c::getFirst [::wm::role $thanks frame]] components]
    for {set i 0} {$i < 10} {incr i} { ::editor::insert $components Heading }
    set w [::editor::openView $start]
    update
    set top [expr {[winfo screenheight $w] - 400}]
    wm geometry $w 500x300+0+$top
    update
    ::viewWindows::close $w
    update
    set out [list [shows $w] [winfo exists $w.canvas]]
    set again [::editor::openView $thanks]
    update
    lappend out [expr {$again eq $w}] [shows $w] [holdsItemsOf $w.canvas $thanks] \
        [holdsItemsOf $w.canvas $start] [string match "*thanks*" [wm title $w]] \
        [expr {[winfo width $w] != 500 && [winfo height $w] != 300}] \
        [regexp "\\+0\\+$top\$" [wm geometry $w]] \
        [expr {[lindex [$w.canvas bbox all] 3] > [winfo height $w.canvas]}] \
        [expr {[winfo rooty $w] + [winfo height $w] <= [winfo screenheight $w]}]
    set other [::editor::openView $start]
    update
    lappend out [expr {$other ne $w}] [shows $other] [holdsItemsOf $other.canvas $start] \
        [expr {[lsort [::viewWindows::windows]] eq [lsort [list $w $other]]}]
} -cleanup closeAll -result {0 0 1 1 1 0 1 1 1 1 1 1 1 1 1}

test viewWindows-14.7 {a view's window closed keeps nothing it held: a toplevel made under it goes, a dialog asked from it stays on the screen and belongs to it no more} -setup {
    openExample
} -body {
    set w [::editor::openView [firstOf DataBase]]
    update
    set d [::layers::actingIn $w [list ::editor::openView [firstOf FormularCondition]]]
    toplevel $w.made
    update
    set out [list [expr {[wm transient $d] eq $w}] [shows $d]]
    ::viewWindows::close $w
    update
    lappend out [shows $w] [winfo exists $w.made] [shows $d] [wm transient $d] \
        [expr {[::viewWindows::windows] eq [list $d]}]
} -cleanup closeAll -result {1 1 0 0 1 {} 1}

# Presses the progress window's Cancel as soon as it shows.
proc pressCancel {} {
    if {[winfo exists .loading]} { .loading.cancel invoke } else { after 10 pressCancel }
}

test viewWindows-14.5 {a view's drawing that takes more than a moment shows the progress window: its Cancel stops the drawing there, no window opens and no box has moved} -setup {
    ::editor::open $example
    update
} -body {
    # Tables without positions, at one spot: their placement's passes grow
    # with the square of their count.
    set db [firstOf DataBase]
    set n 1500
    for {set i 0} {$i < $n} {incr i} { lappend tables [::model::add $db dataSources DataSourceDB name t$i] }
    update
    set before [lmap t $tables { ::wm::attr $t position }]
    set ::editor::loadingAfter 0
    after 0 pressCancel
    lassign [::wm::placementWork] work passes
    set failed [catch {::editor::openView $db} message]
    lassign [::wm::placementWork] workAfter passesAfter
    list $failed $message [llength [::viewWindows::windows]] [winfo exists .loading] \
        [expr {$passesAfter - $passes < $n * ($n - 1) / 2}] \
        [expr {[lmap t $tables { ::wm::attr $t position }] eq $before}]
} -cleanup {
    set ::editor::loadingAfter 500
    after cancel pressCancel
    closeAll
} -result {1 {cannot open guestbook.guestbook in the database view: its drawing was cancelled} 0 0 1 1}

# Runs the script at the global level once the toplevel shows.
proc whenShown {w script} {
    if {[winfo exists $w] && [winfo ismapped $w]} {
        uplevel #0 $script
        return
    }
    after 20 [list whenShown $w $script]
}

# Puts off the dialog d asked from the view's window w: by closing the
# window (its close box), by Escape or by the dialog's close box.
proc putOff {how w d} {
    switch -- $how {
        window { uplevel #0 [wm protocol $w WM_DELETE_WINDOW] }
        escape { uplevel #0 [bind $d <Escape>] }
        closeBox { uplevel #0 [wm protocol $d WM_DELETE_WINDOW] }
    }
}

test viewWindows-14.8 {a view's window taken again: Ctrl+W and the close box close it, a second one on its way closing nothing, and it waits for the next view; Save picture asked from it and put off by the window's closing, by Escape and by the close box ends with nothing written and no error, and is asked again from the next view in it} -setup {
    openExample
} -body {
    set start [named WebPage start]
    set w [::editor::openView $start]
    update
    ::viewWindows::close $w
    update
    set out {}
    foreach close [list [bind $w <Control-w>] [wm protocol $w WM_DELETE_WINDOW]] {
        set again [::editor::openView [named WebPage thanks]]
        update
        lappend out [expr {$again eq $w}] [shows $w]
        uplevel #0 $close
        uplevel #0 $close
        update
        lappend out [winfo exists $w] [shows $w] [::viewWindows::windows]
    }
    # (Tk's file dialog is a child of the window it is asked from.)
    set d $w.__tk_filedialog
    foreach how {window escape closeBox} {
        lappend out [expr {[::editor::openView $start] eq $w}]
        update
        whenShown $d [list putOff $how $w $d]
        lappend out [catch {::viewWindows::pictureDialog $w} message] $message [shows $w]
        update
    }
    lappend out [glob -nocomplain -directory [::editor::modelFolder] *.ps *.png]
} -cleanup closeAll -result {1 1 1 0 {} 1 1 1 0 {} 1 0 {} 0 1 0 {} 1 1 0 {} 1 {}}

test viewWindows-14.12 {Tk's file dialog asked from a view's window stays with it, withdrawn, for the next view there: Save picture asked again, put off, makes no menu and no window anew} -setup {
    openExample
} -body {
    set start [named WebPage start]
    set ::made {}
    set count {apply {{command args} { lappend ::made [lindex $command 0] }}}
    foreach time {1 2} {
        set w [::editor::openView $start]
        update
        set ::made {}
        trace add execution ::menu leave $count
        trace add execution ::toplevel leave $count
        whenShown $w.__tk_filedialog [list putOff closeBox $w $w.__tk_filedialog]
        ::viewWindows::pictureDialog $w
        trace remove execution ::menu leave $count
        trace remove execution ::toplevel leave $count
        ::viewWindows::close $w
        update
    }
    lsort -unique $::made
} -cleanup closeAll -result {}

# The requests the watch of windows gone makes of the server in one look.
proc sweepAsks {} {
    rename ::wm::xWindowExists ::realXWindowExists
    proc ::wm::xWindowExists {id} {
        incr ::asked
        ::realXWindowExists $id
    }
    set ::asked 0
    try {
        ::editor::sweepGone
    } finally {
        rename ::wm::xWindowExists {}
        rename ::realXWindowExists ::wm::xWindowExists
    }
    return $::asked
}

test viewWindows-14.9 {views open at once, thirty of them, closed and opened again and again: as many windows are kept as were open at once, no more are made, none shows once closed, and the watch of windows gone asks nothing of them} -setup {
    openExample
} -body {
    set zone [firstOf RootWebZone]
    set pages {}
    for {set i 0} {$i < 30} {incr i} { lappend pages [::editor::insert [::wm::role $zone webTargets] WebPage] }
    update
    set asks [sweepAsks]
    set out {}
    foreach round {1 2 3} {
        set ws [lmap page $pages { ::editor::openView $page }]
        update
        set made [llength [lsort -unique $ws]]
        foreach w $ws { ::viewWindows::close $w }
        update
        lappend out [list $made [llength $::viewWindows::spares] [llength [lsearch -all -glob [showing] .wmView*]] \
            [llength [lsearch -all -glob [winfo children .] .wmView*]]]
    }
    lappend out [expr {$::viewWindows::counter <= 30 + [llength [lsearch -all -glob [winfo children .] .wmView*]]}] \
        [expr {[sweepAsks] - $asks}]
} -cleanup closeAll -result {{30 30 0 30} {30 30 0 30} {30 30 0 30} 1 0}

test viewWindows-14.10 {a window that held a small view takes a view of a thousand boxes, as far off as {19500 11500}: it grows to fit the screen at most, its canvas scrolls to every box and holds no item of the view before; the small view after it has the window it had before} -setup {
    openExample
} -body {
    set page [named WebPage thanks]
    set db [firstOf DataBase]
    for {set i 0} {$i < 1000} {incr i} {
        ::model::add $db dataSources DataSourceDB name t$i \
            position [list [expr {($i % 40) * 500}] [expr {($i / 40) * 480}]]
    }
    set w [::editor::openView $page]
    update
    set small [list [winfo width $w] [winfo height $w]]
    ::viewWindows::close $w
    update
    set big [::editor::openView $db]
    update
    lassign [$w.canvas bbox all] - - right bottom
    lassign [$w.canvas cget -scrollregion] - - scrollRight scrollBottom
    set out [list [expr {$big eq $w}] [expr {$right > 19500 && $bottom > 11500}] \
        [expr {$scrollRight >= $right && $scrollBottom >= $bottom}] \
        [expr {[winfo rootx $w] + [winfo width $w] <= [winfo screenwidth $w]
               && [winfo rooty $w] + [winfo height $w] <= [winfo screenheight $w]}] \
        [expr {[winfo width $w] > [lindex $small 0]}] [holdsItemsOf $w.canvas $page]]
    ::viewWindows::close $w
    update
    lappend out [expr {[::editor::openView $page] eq $w}]
    update
    lappend out [expr {[list [winfo width $w] [winfo height $w]] eq $small}] [holdsItemsOf $w.canvas $db]
} -cleanup closeAll -result {1 1 1 1 1 0 1 1 0}

# Closes the window by its close box as soon as the progress window shows.
proc closeWhenDrawing {w} {
    if {[winfo exists .loading]} {
        uplevel #0 [wm protocol $w WM_DELETE_WINDOW]
    } else {
        after 10 [list closeWhenDrawing $w]
    }
}

test viewWindows-14.11 {a view's window closed while its drawing runs under the progress window, a redraw's or a first drawing's in a window taken again: the drawing stops there, no box has moved, and the window waits for the next view} -setup {
    ::editor::open $example
    update
} -body {
    # Tables without positions, at one spot: their placement's passes grow
    # with the square of their count.
    set db [firstOf DataBase]
    set n 1500
    set w [::editor::openView $db]
    update
    set out {}
    set ::editor::loadingAfter 0
    foreach drawing {redraw first} {
        if {$drawing eq "redraw"} {
            set tables {}
            for {set i 0} {$i < $n} {incr i} { lappend tables [::model::add $db dataSources DataSourceDB name t$i] }
            set before [lmap t $tables { ::wm::attr $t position }]
        }
        after 0 [list closeWhenDrawing $w]
        lassign [::wm::placementWork] work passes
        if {$drawing eq "redraw"} {
            update
        } else {
            lappend out [catch {::editor::openView $db} message] $message
        }
        lassign [::wm::placementWork] workAfter passesAfter
        lappend out [expr {$passesAfter - $passes < $n * ($n - 1) / 2}] \
            [expr {[lmap t $tables { ::wm::attr $t position }] eq $before}] \
            [winfo exists .loading] [::viewWindows::windows] [winfo exists $w] [shows $w]
    }
    set ::editor::loadingAfter 500
    lappend out [expr {[::editor::openView [named WebPage start]] eq $w}]
    update
    lappend out [shows $w]
} -cleanup {
    set ::editor::loadingAfter 500
    after cancel closeWhenDrawing
    closeAll
} -result {1 1 0 {} 1 0 1 {cannot open guestbook.guestbook: its window was closed while it was drawn} 1 1 0 {} 1 0 1 1}

test viewWindows-15 {a missing required element is named with its empty role, for each processor that needs one} -body {
    set out {}
    # how the example is broken; what then runs; the text the user reads
    foreach {break run} {
        {::c::extract [firstOf NavigationBar]} {generate}
        {::c::extract [firstOf NavigationBar]} {overview}
        {::c::extract [lindex [elementsOf [named WebPage thanks] Frame] 0]} {view [named WebPage thanks]}
        {::c::extract [lindex [elementsOf [named WebAction sign] ActionHandler] 0]} {view [named WebAction sign]}
        {set t [::model::add [::model::add [named GlobalFrame header] components Formular] elements FormularTextElement name field]}
            {view [named GlobalFrame header]}
    } {
        openExample
        eval $break
        update
        set run [subst $run]
        switch -- [lindex $run 0] {
            generate {
                catch {::editor::generate [file join [temporaryDirectory] missing[pid]]}
                lappend out [lsearch -inline [split [::editor::messagesText] \n] error:*] \
                    [::editor::statusText]
            }
            overview {
                ::editor::redraw
                lappend out [::editor::messagesText] [::editor::statusText]
            }
            view {
                catch {::editor::openView [lindex $run 1]} text
                lappend out $text
            }
        }
    }
    file delete -force [file join [temporaryDirectory] missing[pid]]
    join $out \n
} -cleanup closeAll -result [join {
    {error: Required subelement is missing: guestbook (WebApplication): its required navigationBar is empty}
    {Generating failed: Required subelement is missing: guestbook (WebApplication): its required navigationBar is empty}
    {The overview could not be drawn: Required subelement is missing: guestbook (WebApplication): its required navigationBar is empty}
    {The overview could not be drawn: Required subelement is missing: guestbook (WebApplication): its required navigationBar is empty}
    {cannot open guestbook.thanks in the web page view: Required subelement is missing: guestbook.thanks (WebPage): its required frame is empty}
    {cannot open guestbook.sign in the web action view: Required subelement is missing: guestbook.sign (WebAction): its required successpage is empty}
    {cannot open guestbook.header in the global frame view: Required subelement is missing: guestbook.header.field (FormularTextElement): its required condition is empty}
} \n]

# The core's errors are told by their codes, never by their words: a
# stub runs the real processor on a broken model (so the empty role is
# known), then fails with the code and text of the case.
proc failAfterRun {processor code text} {
    stub $processor "catch {::real_$processor \$element}
        [list return -code error -errorcode $code $text]"
}
test viewWindows-15.1 {the user's text of an error follows its code: a reworded core text changes nothing, a script's text that quotes the core's words is no core error} -body {
    set out {}
    set table $::c::coreErrors
    # the run; the table's texts reworded; the code and text raised
    foreach {run words code text} {
        view {} {WM CORE FUNCTION MISSING} {Error during function execution: A required part is absent}
        view {} NONE {Error during function execution: Required subelement is missing}
        view {FUNCTION {Failed: }} {WM CORE FUNCTION SCRIPT} {Failed: Error while executing command: it broke}
        generate {} {WM CORE FUNCTION SCRIPT FUNCTION MISSING}
            {Error during function execution: Error while executing command: Error during function execution: A required part is absent}
        generate {} NONE {Error while executing command: Required subelement is missing}
        generate {SCRIPT {Script failed: }} {WM CORE FUNCTION SCRIPT} {Error during function execution: Script failed: it broke}
    } {
        openExample
        set ::c::coreErrors [dict merge $table $words]
        if {$run eq "view"} {
            set page [named WebPage thanks]
            ::c::extract [lindex [elementsOf $page Frame] 0]
            update
            failAfterRun webPageView $code $text
            catch {::editor::openView $page} message
            lappend out $message
        } else {
            ::c::extract [firstOf NavigationBar]
            update
            failAfterRun codeGen $code $text
            catch {::editor::generate [file join [temporaryDirectory] missing[pid]]}
            lappend out [::editor::statusText]
        }
        unstubAll
    }
    join $out \n
} -cleanup {
    set ::c::coreErrors $table
    unstubAll
    file delete -force [file join [temporaryDirectory] missing[pid]]
    closeAll
} -result [join {
    {cannot open guestbook.thanks in the web page view: A required part is absent: guestbook.thanks (WebPage): its required frame is empty}
    {cannot open guestbook.thanks in the web page view: Error during function execution: Required subelement is missing}
    {cannot open guestbook.thanks in the web page view: Error while executing command: it broke}
    {Generating failed: A required part is absent: guestbook (WebApplication): its required navigationBar is empty}
    {Generating failed: WebApplication "guestbook": Error while executing command: Required subelement is missing}
    {Generating failed: WebApplication "guestbook": it broke}
} \n]

closeAll
test viewWindows-16 {the item under the pointer: the tags of the one it came onto, none after it left every item, after a redraw those of what is there now (a double click there follows them)} -setup {
    openExample
    ::editor::showMessages {}
} -body {
    set c .view.canvas
    set page [named WebPage thanks]
    lassign [centre $c [pickable $c $page]] x y
    event generate $c <Enter> -x $x -y $y
    event generate $c <Motion> -x $x -y $y
    set tags [::viewWindows::currentTags $c]
    set out [list [expr {"elem:$page" in $tags}] [expr {$tags eq [$c gettags current]}]]
    lassign [$c bbox all] - - bx by
    event generate $c <Motion> -x [expr {int($bx - [$c canvasx 0]) + 30}] -y 2
    lappend out [::viewWindows::currentTags $c] [$c gettags current]
    event generate $c <Motion> -x $x -y $y
    lappend out [expr {"elem:$page" in [::viewWindows::currentTags $c]}]
    ::editor::delete $page
    update
    set tags [::viewWindows::currentTags $c]
    lappend out [expr {"elem:$page" in $tags}] [expr {$tags eq [$c gettags current]}]
    foreach n {1 2} {
        event generate $c <ButtonPress-1> -x $x -y $y -button 1
        event generate $c <ButtonRelease-1> -x $x -y $y -button 1 -state 256
    }
    update
    lappend out [llength [::viewWindows::windows]] [::editor::messagesText]
    # A canvas the views did not adopt is read each time.
    toplevel .bare
    canvas .bare.c -width 200 -height 200
    pack .bare.c
    .bare.c create rectangle 10 10 50 50 -fill red -tags box
    update
    event generate .bare.c <Enter> -x 20 -y 20
    event generate .bare.c <Motion> -x 20 -y 20
    lappend out [::viewWindows::currentTags .bare.c]
    event generate .bare.c <Motion> -x 150 -y 150
    lappend out [::viewWindows::currentTags .bare.c]
} -cleanup {
    destroy .bare
    closeAll
} -result {1 1 {} {} 1 0 1 0 {} {box current} {}}

# The wheel over the overview and over a view's window: a step down
# (Button-5, or <MouseWheel> with a negative delta) moves the canvas as three
# units of its scroll bar do, a step up back; Shift with it across.
test viewWindows-17 {the wheel scrolls the overview and every view window three units a step, Shift+wheel across} -setup {
    ::editor::open $::example
    update
} -body {
    # Taller and wider than the windows: a page and a table far away.
    ::editor::set [firstOf WebPage start] position {3000 3000}
    ::editor::set [firstOf DataSourceDB entry] position {3000 3000}
    set w [::editor::openView [firstOf DataBase]]
    update
    set out {}
    foreach c [list .view.canvas $w.canvas] {
        set moved {}
        foreach {view event} {yview <Button-5> yview <MouseWheel> xview <Shift-Button-5>
                              xview <Shift-MouseWheel>} {
            $c xview moveto 0
            $c yview moveto 0
            $c $view scroll 3 units
            set want [$c $view]
            $c $view moveto 0
            if {[string match *MouseWheel* $event]} {
                event generate $c $event -delta -120
            } else {
                event generate $c $event
            }
            set got [$c $view]
            lappend moved [expr {$got eq $want && [lindex $got 0] > 0}]
        }
        $c yview moveto 0
        event generate $c <Button-5>
        event generate $c <Button-4>
        lappend moved [lindex [$c yview] 0]
        lappend out $moved
    }
    set out
} -cleanup closeAll -result {{1 1 1 1 0.0} {1 1 1 1 0.0}}

# The windows ask the layer only through the calls each layer answers: over
# the recording layer, which draws nothing, the overview redraws, a page's
# view and a style pair's dialog open and close, and a picture is refused
# in the layer's words.
test viewWindows-recording {the windows work over the recording layer: a redraw, a view, a dialog and a picture} -setup {
    set root [openExample]
    update
    set layer $::wm::layer
    useRecordingLayer
} -body {
    ::editor::redraw
    set out [list [::editor::statusText]]
    set w [::editor::openView [firstOf WebPage]]
    update
    lappend out [winfo exists $w] [::layers::calls::itemCount $w.canvas]
    set dialog [::editor::openView [firstOf StyleSheetPair]]
    update
    lappend out $dialog [wm title $dialog]
    ::viewWindows::close $dialog
    ::viewWindows::close $w
    update
    lappend out [catch {::layers::calls::postscript [file join [::tcltest::temporaryDirectory] none.ps]} message] \
        $message [file exists [file join [::tcltest::temporaryDirectory] none.ps]]
} -cleanup {
    ::scripts::loadLayer $layer
    closeAll
} -match glob -result {{Overview drawn: 0 items} 1 0 .recordedDialog * 1 {the recording layer draws no picture} 0}

cleanupTests
