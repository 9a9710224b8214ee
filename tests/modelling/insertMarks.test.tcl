# The insertion marks of every view, used as a user does: the pointer comes
# near a mark (it shows), a press opens the menu of the types its role
# takes, a choice inserts there; in an area (the zones of the overview, the
# database diagram) a press in the insert mode or a right click puts the new
# element at the clicked point. A table of cases: the view, the mark, the
# type chosen and where the new element must stand. Then: the new element is
# selected and shown in the properties pane, the window redraws once; the
# marks hide again when the pointer leaves; a click on an element selects
# it and marks it on its canvas. Hovering over an empty container shows its
# mark, a right click in every view offers the types of a place there; a
# required role comes filled with its simplest type, an empty text drawn as
# a word to click; every window takes the editor's keys, F2 selects the
# whole name.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
# A mark's handle: {role roleName Class ?name?} or {element Class ?name?}.
proc handleOf {mark} {
    if {[lindex $mark 0] eq "role"} {
        return [::wm::role [firstOf [lindex $mark 2] [lindex $mark 3]] [lindex $mark 1]]
    }
    return [firstOf [lindex $mark 1] [lindex $mark 2]]
}
# The canvas item of a mark: kind line, point (a rectangle) or region.
proc markItem {c kind handle} {
    set tag [expr {$kind eq "region" ? "insertionRegion" : "insertion"}]
    foreach id [$c find withtag elem:$handle&&$tag] {
        set type [$c type $id]
        if {$kind eq "region" || ($kind eq "line") == ($type eq "line")} { return $id }
    }
    error "no $kind mark of $handle on $c"
}
# A point where the pointer finds the mark: along it, on it or a pixel or
# two off ({} when there is none).
proc reachable {c id} {
    lassign [$c coords $id] x1 y1 x2 y2
    foreach dy {0 1 -1 2 -2} {
        foreach f {0.5 0.3 0.7 0.1 0.9 0.97} {
            set x [expr {$x1 + ($x2 - $x1) * $f}]
            set y [expr {($y1 + $y2) / 2.0 + $dy}]
            if {[::insertMarks::markAt $c $x $y] eq $id} { return [list $x $y] }
        }
    }
    return {}
}
proc press {c x y {button 1}} { click $c $x $y $button }
# A key pressed with the focus in the window (the keys go where the focus
# is).
proc keyOn {w modifiers keysym} {
    focusOn $w
    event generate $w <${modifiers}KeyPress> -keysym $keysym
    update
}
proc menuChoice {label} {
    for {set i 0} {$i <= [.menu.edit index end]} {incr i} {
        if {[.menu.edit type $i] eq "command" && [.menu.edit entrycget $i -label] eq $label} {
            .menu.edit invoke $i
            update
            return
        }
    }
    error "no $label in the Edit menu"
}
proc choose {type} {
    set m $::canvasPress::menu
    set at [lsearch -exact [menuLabels $::canvasPress::menu] $type]
    if {$at < 0} { error "no $type in the menu: [menuLabels $::canvasPress::menu]" }
    $m invoke $at
}
# Where the element stands: "end" of its role, "before <class name>", and
# its position for one placed at a point.
proc placeOf {element} {
    set next [::c::getSuccessor $element]
    if {[::c::isEOLObject $next]} { return end }
    return [string trim "before [::c::getClassName $next] [::wm::attr $next name]"]
}

# view: the class (and name) of the element whose view it is, "overview"
# for the main window; setup: commands run first (elements the example
# lacks); mark: kind and handle; the type chosen; where it must be.
set cases {
    overview {} line {role roles WebApplication} WebRole end
    overview {} line {element WebRole admin} WebRole {before WebRole admin}
    overview {} line {role frames WebApplication} GlobalFrame end
    overview {} line {role linksExtern WebApplication} LinkTargetExtern end
    overview {} line {role formalParameter WebPage start} WebNodeFormalParam end
    overview {} line {element WebNodeFormalParam author} WebNodeFormalParam {before WebNodeFormalParam author}
    overview {} line {element WebRoleRef} WebRoleRef {before WebRoleRef}
    overview {} line {role globalparams SubWebZone} WebNodeFormalParam end
    overview {} region {role webTargets RootWebZone} WebPage point
    overview {} region {role webTargets SubWebZone staff} WebAction point
    {WebPage start} {} line {role components Frame} Paragraph end
    {WebPage start} {} line {element Heading} Table {before Heading}
    {WebPage start} {} line {element FormularTextElement author} FormularCheckboxElement {before FormularTextElement author}
    {WebPage start} {} line {role elements Formular} FormularSelectElement end
    {WebPage start} {} line {role actionConnections ListOutputElement} ActionConnection end
    {WebPage start} {} line {role actualParams Formular} WebNodeActualParam end
    {WebAction sign} {} line {role operations WebAction sign} PHPOperation end
    {WebAction sign} {::editor::delete [::c::getFirst [::wm::role [firstOf DataSourceActualParam] expressions]]}
        point {role expressions DataSourceActualParam} WebNodeConstantExpression end
    {WebPage start} {::editor::delete [::c::getFirst [::wm::role [firstOf WebNodeActualParam] expressions]]}
        point {role expressions WebNodeActualParam} WebNodeVariableExpression end
    {DataBase} {::editor::delete [::c::getFirst [::wm::role [firstOf DataSourceValue] expression]]}
        point {role expression DataSourceValue} ColumnValueExpression end
    {WebAction sign} {} line {element DataSourceActualParam} DataSourceActualParam {before DataSourceActualParam}
    {WebAction sign} {} line {role errorhandler DataBaseOperation} ActionHandler end
    {DataBase} {} region {role dataSources DataBase} DataSourceDB point
    {DataBase} {} region {role dataSourceModifications DataBase} DataSourceUpdate point
    {DataBase} {} line {element DBColumn author} DBColumn {before DBColumn author}
    {DataBase} {} line {role values DataSourceInsert} DataSourceValue end
    {DataBase} {::editor::delete [::c::getFirst [::wm::role [firstOf DataSourceFormalParam first] type]]}
        point {role type DataSourceFormalParam first} DBInteger end
    {StyleSheet} {} line {role custom StyleSheet} CustomStyleSheetBlock end
    {StyleSheet} {} line {element CustomStyleSheetBlock menu} CustomStyleSheetBlock {before CustomStyleSheetBlock menu}
    {StyleSheet} {} line {role pairs CustomStyleSheetBlock entries} StyleSheetPair end
    {StyleSheet} {} line {role default StyleSheet} HtmlStyleSheetBlock end
    {NavigationBar} {} line {role elements NavigationBar} NavigationBarElement end
    {MetaInformation} {} line {element MetaInformationElement} MetaInformationElement {before MetaInformationElement}
    {MetaInformation} {} line {role elements MetaInformation} MetaInformationElement end
    {GlobalFrame} {::editor::insert [::wm::role [firstOf WebApplication] frames] GlobalFrame}
        line {role components GlobalFrame} Heading end
    {FormularDataSourceSelectOption} {
        set s [::editor::insert [::wm::role [firstOf Formular] elements] FormularSelectElement]
        ::editor::delete [::c::getFirst [::wm::role $s options]]
        ::editor::insert [::wm::role $s options] FormularDataSourceSelectOption
    } line {role params FormularDataSourceSelectOption} DataSourceActualParam end
}

wm geometry . 1200x900+0+0
::editor::window
update

test marks-1 {every kind of mark of every view: its menu holds the role's types (one type goes in at once), the choice goes to its place, selected, one redraw} -body {
    set problems {}
    set views {}
    foreach {view setup kind mark type where} $cases {
        ::editor::open $example
        update
        if {$setup ne ""} { eval $setup }
        update
        if {$view eq "overview"} {
            set c .view.canvas
        } else {
            set c [::editor::openView [firstOf {*}$view]].canvas
            update
        }
        dict set views [lindex $view 0] 1
        set handle [handleOf $mark]
        set id [markItem $c $kind $handle]
        if {$kind ne "region" && [llength [reachable $c $id]] == 0} {
            lappend problems [list $view $mark "not reachable"]
            continue
        }
        set role $handle
        if {![::c::isRelationObject $handle]} { set role [::c::getParent $handle] }
        lassign [$c coords $id] x1 y1 x2 y2
        if {$kind eq "region"} {
            # A free point of the area, in the insert mode.
            set x [expr {$x2 - 15}]; set y [expr {$y2 - 15}]
            ::insertMarks::setMode 1
        } else {
            lassign [reachable $c $id] x y
        }
        set redraws [expr {$view eq "overview" ? $::editor::redraws
                           : [dict get [::viewWindows::windowInfo [winfo toplevel $c]] redraws]}]
        press $c $x $y
        set labels [menuLabels $::canvasPress::menu]
        if {[llength [::editor::insertableTypes $role]] == 1} {
            # A place of one type takes it at once: the new element is the
            # one selected.
            set element $::properties::element
        } else {
            set element [choose $type]
        }
        set placed [placeOf $element]
        if {$kind eq "region"} {
            lassign [::canvasLayer::targetArea $c $role] - origin posRole
            set expected [list [expr {round($x - [lindex $origin 0])}] [expr {round($y - [lindex $origin 1])}]]
            set where [list point $expected]
            set placed [list [expr {$placed eq "end" ? "point" : $placed}] \
                            [::c::getValue [::wm::role $element $posRole]]]
            ::insertMarks::setMode 0
        }
        update
        set now [expr {$view eq "overview" ? $::editor::redraws
                       : [dict get [::viewWindows::windowInfo [winfo toplevel $c]] redraws]}]
        set got [list $placed [expr {[::c::getParent $element] eq $role}] \
                     [expr {$labels eq [::editor::insertableTypes $role]}] \
                     [expr {$::properties::element eq $element}] [expr {$now - $redraws}]]
        if {$got ne [list $where 1 1 1 1]} { lappend problems [list $view $mark $type $got] }
    }
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    list [join $problems \n] [lsort [dict keys $views]]
} -result {{} {DataBase FormularDataSourceSelectOption GlobalFrame MetaInformation NavigationBar StyleSheet WebAction WebPage overview}}

# The mark of a role of one element that holds it (an action's success
# handler): its one type goes in at once, and is refused naming the role;
# nothing changes.
test marks-1.1 {the mark of a full role of one element: the click is refused naming the role, nothing changes} -body {
    ::editor::open $example
    update
    set c [::editor::openView [firstOf WebAction sign]].canvas
    update
    set role [::wm::role [firstOf WebAction sign] successpage]
    set before [dump]
    lassign [reachable $c [markItem $c line $role]] x y
    press $c $x $y
    set labels [menuLabels $::canvasPress::menu]
    update
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    list $labels [expr {[dump] eq $before}] \
        [string match "*the role \"successpage\" of guestbook.sign holds its one element already*: delete its element first*" \
             [::editor::messagesText]]
} -result {ActionHandler 1 1}

# A click with the button on the canvas point as the mouse gives it, its
# release the pixels to the right; answers whether the menu of new elements
# then stands open (it is taken down).
proc clickOpens {c x y button {moved 0}} {
    lassign [pointer $c $x $y] wx wy
    event generate $c <ButtonPress-$button> -x $wx -y $wy -button $button
    event generate $c <ButtonRelease-$button> -x [expr {$wx + $moved}] -y $wy -button $button \
        -state [expr {128 << $button}]
    update
    set open [winfo ismapped $::canvasPress::menu]
    catch {::tk::MenuUnpost $::canvasPress::menu}
    foreach w [grab current] { grab release $w }
    update
    return $open
}

test marks-1.2 {a left click on a mark whose role takes one type adds it at once, one step; a right click there, one on a mark of several types, or a press moved off the mark, opens the menu} -body {
    set out {}
    # view, mark, button, how far the release is from the press
    foreach {view mark button moved} {
        DataBase {role columns DataSourceDB entry} 1 0
        DataBase {role columns DataSourceDB entry} 3 0
        StyleSheet {role default StyleSheet} 3 0
        NavigationBar {role elements NavigationBar} 1 2
        {WebPage start} {role components Frame} 1 0
        DataBase {role columns DataSourceDB entry} 1 12
    } {
        ::editor::open $example
        update
        set c [::editor::openView [firstOf {*}$view]].canvas
        update
        set role [handleOf $mark]
        set count [llength [::wm::elements $role]]
        set steps [llength $::modelEdit::steps]
        set open [clickOpens $c {*}[reachable $c [markItem $c line $role]] $button $moved]
        set new [lindex [::wm::elements $role] end]
        lappend out [list $open [expr {[llength [::wm::elements $role]] - $count}] \
                         [expr {[llength $::modelEdit::steps] - $steps}] \
                         [expr {$::properties::element eq $new ? [::wm::className $new] : ""}]]
        foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    }
    set out
} -result {{0 1 1 DBColumn} {1 0 0 {}} {1 0 0 {}} {0 1 1 NavigationBarElement} {1 0 0 {}} {1 0 0 {}}}

test marks-2 {a mark shows while the pointer is near it and hides when it goes; the insert mode shows them all} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set id [markItem $c line [handleOf {role roles WebApplication}]]
    lassign [$c coords $id] x1 y1 x2 y2
    set out [list [$c itemcget $id -state]]
    lassign [windowXY $c [expr {($x1 + $x2) / 2}] [expr {$y1 + 3}]] wx wy
    event generate $c <Motion> -x $wx -y $wy
    lappend out [$c itemcget $id -state]
    event generate $c <Motion> -x [expr {$wx + 300}] -y [expr {$wy + 300}]
    lappend out [$c itemcget $id -state]
    ::insertMarks::setMode 1
    set shown [llength [lmap i [$c find withtag insertion] {
        if {[$c itemcget $i -state] ne "normal"} continue; set i }]]
    ::editor::redraw
    set afterRedraw [llength [lmap i [$c find withtag insertion] {
        if {[$c itemcget $i -state] ne "normal"} continue; set i }]]
    ::insertMarks::setMode 0
    set id [markItem $c line [handleOf {role roles WebApplication}]]
    lappend out [expr {$shown == [llength [$c find withtag insertion]]}] \
        [expr {$afterRedraw == $shown}] [$c itemcget $id -state]
} -result {hidden normal hidden 1 1 hidden}

test marks-3 {a click on an element selects it; one on the overview's free canvas selects the model's root, whose pane lists the library; a right click in an area opens its menu} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set page [firstOf WebPage thanks]
    set id [lindex [lmap i [$c find withtag elem:$page] {
        if {[$c type $i] ne "rectangle" && [$c type $i] ne "polygon"} continue; set i }] 0]
    lassign [$c bbox $id] x1 y1 x2 y2
    press $c [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}]
    set out [list [expr {$::properties::element eq $page}] [.props.name cget -text]]
    lassign [$c bbox all] -  - bx by
    press $c [expr {$bx - 2}] [expr {$by + 10}]
    lappend out [expr {$::properties::element eq $::vlAccess::rootNode}] [expr {[::properties::listOf library] ne ""}]
    set zone [::wm::role [firstOf RootWebZone] webTargets]
    lassign [$c coords [markItem $c region $zone]] x1 y1 x2 y2
    press $c [expr {$x2 - 10}] [expr {$y2 - 10}] 3
    lappend out [menuLabels $::canvasPress::menu] [expr {[lindex $::canvasPress::context 1] eq $zone}]
    $::canvasPress::menu unpost
    set out
} -result {1 guestbook.thanks 1 1 {SubWebZone WebPage WebAction} 1}

test marks-4 {the keys and the Edit menu: Delete removes the selected element or says why not; Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set page [firstOf WebPage thanks]
    ::canvasPress::select $c $page
    keyOn $c {} Delete
    set out [list [::modelEdit::inModel $page] $::properties::element]
    uplevel #0 [.menu.edit cget -postcommand]
    lappend out [.menu.edit entrycget 0 -label] [.menu.edit entrycget 1 -state]
    keyOn $c Control- z
    lappend out [::modelEdit::inModel $page]
    keyOn $c Control- y
    lappend out [::modelEdit::inModel $page]
    keyOn $c Control- z
    keyOn $c Control-Shift- Z
    lappend out [::modelEdit::inModel $page]
    keyOn $c Control- z
    # Typing Delete in the pane's entry deletes a character, not the element.
    ::canvasPress::select $c $page
    set entry [::properties::row name]
    focusOn $entry
    $entry icursor 0
    keyOn $entry {} Delete
    lappend out [::modelEdit::inModel $page] [$entry get]
    # A required element: refused, the messages pane says why.
    ::canvasPress::select $c [firstOf RootWebZone]
    ::editor::showMessages {}
    menuChoice Delete
    lappend out [::editor::messagesText]
} -result {0 0x0 {Undo Delete guestbook.thanks} disabled 1 0 0 1 hanks {cannot delete guestbook.RootWebZone: it is the required RootWebZone of guestbook (role "webZone")}}

# The status line after the pointer moved to a canvas point from another
# place (nothing is said there: the text stays empty).
proc statusAt {c x y} {
    ::editor::status ""
    pointer $c $x $y
    return [::editor::statusText]
}
# Whether the item is the box of an element one of whose roles has an
# area, looked up in every area of the canvas.
proc ownerByWalk {c id} {
    set element [::canvasLayer::itemElement $c $id]
    foreach region [$c find withtag insertionRegion] {
        set role [::canvasLayer::itemElement $c $region]
        if {$element ne "" && ![catch {::c::getParent $role} owner] && $owner eq $element} { return 1 }
    }
    return 0
}

test marks-5 {in an area the status line says how to add on its free room and on the box of a zone in it, not on a page, nor outside; a click in the insert mode opens the menu there too; isAreaOwner as a look at every area} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set staff [::wm::role [firstOf SubWebZone staff] webTargets]
    set root [::wm::role [firstOf RootWebZone] webTargets]
    lassign [$c coords [markItem $c region $staff]] x1 y1 x2 y2
    set page [lindex [lmap i [$c find withtag elem:[firstOf WebPage thanks]] {
        if {[$c type $i] ne "rectangle"} continue; set i }] 0]
    lassign [$c bbox $page] px1 py1 px2 py2
    lassign [$c bbox all] - - bx by
    set points [list free [expr {$x2 - 15}] [expr {$y2 - 15}] \
                    zoneBox [expr {$x2 - 40}] [expr {$y1 - 20}] \
                    page [expr {($px1 + $px2) / 2}] [expr {($py1 + $py2) / 2}] \
                    outside [expr {$bx + 30}] [expr {$by - 100}] \
                    free [expr {$x2 - 15}] [expr {$y2 - 15}]]
    set out {}
    foreach {where x y} $points {
        set text [statusAt $c $x $y]
        lappend out $where [string map [list [::modelEdit::describe $staff] STAFF \
                                            [::modelEdit::describe $root] ROOT] $text]
    }
    # In the insert mode a click on the zone's box opens the menu of the
    # area around it; one on the page opens none.
    ::insertMarks::setMode 1
    click $c [expr {$x2 - 40}] [expr {$y1 - 20}]
    lappend out [expr {[lindex $::canvasPress::context 1] eq $root}]
    set ::canvasPress::context {}
    click $c [expr {($px1 + $px2) / 2}] [expr {($py1 + $py2) / 2}]
    lappend out [llength $::canvasPress::context]
    ::insertMarks::setMode 0
    # Through the item record and, without it, through every area.
    set differ {}
    set owners 0
    foreach record {1 0} {
        if {!$record} { ::canvasLayer::kept forget $c }
        foreach id [$c find withtag wm] {
            set answer [::insertMarks::isAreaOwner $c $id]
            incr owners $answer
            if {$answer != [ownerByWalk $c $id]} { lappend differ [list $record $id] }
        }
    }
    lappend out $differ [expr {$owners > 0}]
} -cleanup {
    ::insertMarks::setMode 0
    ::editor::redraw
} -result {free {Right-click to add to STAFF here} zoneBox {Right-click to add to ROOT here} page {} outside {} free {Right-click to add to STAFF here} 1 0 {} 1}

test marks-6 {a redraw hides the mark shown under the pointer; in the insert mode the marks a redraw makes show and the areas keep their outline; out of it all hide} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set id [markItem $c line [handleOf {role roles WebApplication}]]
    lassign [$c coords $id] x1 y1 x2 y2
    pointer $c [expr {($x1 + $x2) / 2}] [expr {$y1 + 3}]
    set out [list [$c itemcget $id -state]]
    ::editor::redraw
    # How many marks show and how many areas have an outline, of how many.
    set look {
        list [llength [lmap i [$c find withtag insertion] {
                  if {[$c itemcget $i -state] ne "normal"} continue; set i }]] \
             [llength [$c find withtag insertion]] \
             [llength [lmap i [$c find withtag insertionRegion] {
                  if {[$c itemcget $i -outline] eq ""} continue; set i }]] \
             [llength [$c find withtag insertionRegion]]
    }
    lassign [eval $look] shown marks outlined areas
    lappend out $shown
    ::insertMarks::setMode 1
    lassign [eval $look] shown marks outlined areas
    lappend out [expr {$shown == $marks}] [expr {$outlined == $areas}]
    # A new role, its marks made by the redraw; then one taken away.
    set role [::editor::insert [::wm::role [firstOf WebApplication] roles] WebRole]
    update
    lassign [eval $look] shown newMarks outlined areas
    lappend out [expr {$newMarks > $marks}] [expr {$shown == $newMarks}] [expr {$outlined == $areas}]
    ::editor::delete $role
    update
    lassign [eval $look] shown marks outlined areas
    lappend out [expr {$shown == $marks}] [expr {$outlined == $areas}]
    ::insertMarks::setMode 0
    lassign [eval $look] shown marks outlined areas
    lappend out $shown $outlined
    ::editor::insert [::wm::role [firstOf WebApplication] roles] WebRole
    update
    lassign [eval $look] shown marks outlined areas
    lappend out $shown $outlined
} -cleanup {
    ::insertMarks::setMode 0
} -result {normal 0 1 1 1 1 1 1 1 0 0 0 0}

# The box of the element's items on the canvas (its largest one), and the
# middle of it.
proc boxOf {c element} {
    set best {}
    set bestArea -1
    foreach id [$c find withtag elem:$element] {
        if {[$c itemcget $id -state] eq "hidden"} continue
        lassign [$c bbox $id] x1 y1 x2 y2
        if {$y2 eq ""} continue
        set area [expr {($x2 - $x1) * ($y2 - $y1)}]
        if {$area > $bestArea} { set best [list $x1 $y1 $x2 $y2]; set bestArea $area }
    }
    if {$best eq ""} { error "nothing of $element drawn on $c" }
    return $best
}
proc middleOf {box} {
    lassign $box x1 y1 x2 y2
    return [list [expr {($x1 + $x2) / 2.0}] [expr {($y1 + $y2) / 2.0}]]
}
# The canvas of the element's view, open and drawn.
proc viewCanvas {element} {
    set c [::editor::openView $element].canvas
    update
    return $c
}

test marks-7 {hovering anywhere over an empty container shows the mark of its empty role, where the mark alone is far; a right click there offers its types} -body {
    ::editor::open $example
    update
    set targets [::wm::role [firstOf RootWebZone] webTargets]
    set action [::editor::insert $targets WebAction]
    set page [::editor::insert $targets WebPage]
    set frame [::c::getFirst [::wm::role $page frame]]
    set out {}
    # view element, container, its empty role
    foreach {shown container roleName} [list $action $action operations $page $frame components] {
        set c [viewCanvas $shown]
        set role [::wm::role $container $roleName]
        set mark [markItem $c line $role]
        lassign [middleOf [boxOf $c $container]] x y
        pointer $c $x $y
        set far [expr {[::insertMarks::distance [$c coords $mark] $x $y] > $::insertMarks::near}]
        set shownThere [$c itemcget $mark -state]
        press $c $x $y 3
        lappend out [::c::getClassName $container] $far $shownThere \
            [expr {[lindex $::canvasPress::context 1] eq $role}] \
            [expr {[menuLabels $::canvasPress::menu] eq [::editor::insertableTypes $role]}]
        # Away from the container the mark hides again.
        pointer $c 2 2
        lappend out [$c itemcget $mark -state]
    }
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {WebAction 1 normal 1 1 hidden Frame 1 normal 1 1 hidden}

test marks-8 {a right click on an element in every view offers the types of a place that fits there, one type too: in a role of the element or before it} -body {
    # view: class (and name) of the element shown; the element clicked on.
    set cases {
        overview {WebPage thanks}
        {WebPage start} {Heading}
        {WebPage start} {FormularTextElement author}
        {WebAction sign} {DataBaseOperation}
        {DataBase} {DBColumn author}
        {StyleSheet} {CustomStyleSheetBlock menu}
        {NavigationBar} {NavigationBarElement}
        {MetaInformation} {MetaInformationElement}
    }
    ::editor::open $example
    update
    set problems {}
    foreach {view clicked} $cases {
        set c .view.canvas
        if {$view ne "overview"} { set c [viewCanvas [firstOf {*}$view]] }
        set element [firstOf {*}$clicked]
        set fitting [list [::c::getParent $element] {*}[::insertMarks::rolesOf $element]]
        set ::canvasPress::context {}
        set steps [llength $::modelEdit::steps]
        press $c {*}[middleOf [boxOf $c $element]] 3
        set role [lindex $::canvasPress::context 1]
        # The menu stands open, nothing added yet.
        set got [list [expr {$role in $fitting}] \
                     [expr {$role ne "" && [menuLabels $::canvasPress::menu] eq [::editor::insertableTypes $role]
                            && [llength $::modelEdit::steps] == $steps}]]
        if {$got ne {1 1}} { lappend problems [list $view $clicked $got [::modelEdit::describe $role]] }
    }
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    join $problems \n
} -result {}

# A File > New model's style sheet, both sections empty: nothing is drawn
# over a section's room but its insertion line in the middle.
test marks-12 {in the style sheet view a right click in a section's empty room opens the menu of its role and adds nothing; Escape with no menu open leaves the view open, Ctrl+W closes it} -body {
    set sheet [::c::getFirst [::wm::role [firstOf WebApplication] styleSheet]]
    set w [::editor::openView $sheet]
    update
    set c $w.canvas
    set out {}
    foreach roleName {default custom} {
        set role [::wm::role $sheet $roleName]
        lassign [$c coords [markItem $c line $role]] x1 y1 x2
        set x [expr {($x1 + $x2) / 2.0}]
        set y [expr {$y1 - 30}]
        pointer $c $x $y
        set steps [llength $::modelEdit::steps]
        set open [clickOpens $c $x $y 3]
        lappend out $roleName [::viewWindows::currentTags $c] $open \
            [expr {[lindex $::canvasPress::context 1] eq $role}] \
            [menuLabels $::canvasPress::menu] [expr {[llength $::modelEdit::steps] - $steps}]
    }
    # (A view closed is put aside, withdrawn, for the next view.)
    keyOn $c {} Escape
    lappend out [expr {[winfo exists $w] && [wm state $w] ne "withdrawn"}]
    keyOn $c Control- w
    lappend out [expr {[winfo exists $w] && [wm state $w] ne "withdrawn"}]
} -setup {
    ::editor::new
    update
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
} -result {default {} 1 1 HtmlStyleSheetBlock 0 custom {} 1 1 CustomStyleSheetBlock 0 1 0}

test marks-9 {a new required role holds its simplest type; an empty text is drawn as a word that a click selects} -body {
    ::editor::open $example
    update
    set insert [firstOf DataSourceInsert]
    set operation [firstOf DataBaseOperation]
    set value [::editor::insert [::wm::role $insert values] DataSourceValue]
    set param [::editor::insert [::wm::role $operation params] DataSourceActualParam]
    set column [::editor::insert [::wm::role [firstOf DataSourceDB] columns] DBColumn]
    set out {}
    foreach {element roleName} [list $value expression $param expressions $column type] {
        lappend out [lmap e [::wm::elements [::wm::role $element $roleName]] {::c::getClassName $e}]
    }
    # The parameter's empty constant in the action's view.
    set c [viewCanvas [firstOf WebAction sign]]
    set constant [::c::getFirst [::wm::role $param expressions]]
    set texts [lmap id [$c find withtag elem:$constant] {
        if {[$c type $id] ne "text" || [$c itemcget $id -text] ne "(no text)"} continue; set id }]
    lassign [$c bbox [lindex $texts 0]] x1 y1 x2 y2
    lappend out [llength $texts] [expr {$x2 - $x1 >= 30}]
    click $c [expr {($x1 + $x2) / 2.0}] [expr {($y1 + $y2) / 2.0}]
    lappend out [expr {$::properties::element eq $constant}]
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {ColumnValueExpression WebNodeConstantExpression DBString 1 1 1}

# The selection mark of the canvas: {} for none shown, else whether it
# surrounds the element's box.
proc markedAround {c element} {
    set id [::canvasLayer::selectionMark $c]
    if {$id eq "" || [$c itemcget $id -state] eq "hidden"} { return {} }
    lassign [$c coords $id] x1 y1 x2 y2
    lassign [boxOf $c $element] bx1 by1 bx2 by2
    return [expr {[$c type $id] eq "rectangle" && $x1 < $bx1 && $y1 < $by1 && $x2 > $bx2 && $y2 > $by2
                  && "selectionMark" in [$c gettags $id]}]
}

test marks-10 {the selected element is marked where it is drawn, in each window its own; a redraw keeps the mark on it} -body {
    ::editor::open $example
    update
    set thanks [firstOf WebPage thanks]
    set heading [firstOf Heading]
    set o .view.canvas
    click $o {*}[middleOf [boxOf $o $thanks]]
    set c [viewCanvas [firstOf WebPage start]]
    set out [list [markedAround $o $thanks] [markedAround $c $heading]]
    click $c {*}[middleOf [boxOf $c $heading]]
    lappend out [markedAround $c $heading] [markedAround $o $thanks]
    # A change: both windows are drawn again, each keeps its mark.
    set kept [boxOf $o [firstOf WebPage start]]
    set keptId [lindex [$o find withtag elem:[firstOf WebPage start]] 0]
    ::editor::set $heading text "A longer heading than before"
    update
    # The overview's items were kept by its redraw, the mark notwithstanding.
    lappend out [markedAround $c $heading] [markedAround $o $thanks] \
        [expr {$keptId in [$o find withtag elem:[firstOf WebPage start]]}]
    # A click on the free canvas selects nothing: no mark.
    lassign [$c bbox all] - - bx by
    click $c [expr {$bx + 5}] [expr {$by + 5}]
    lappend out [markedAround $c $heading] [markedAround $o $thanks]
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {1 {} 1 1 1 1 1 {} 1}

test marks-11 {every window takes the editor's keys: Ctrl+S, Ctrl+Z, Ctrl+Y and Ctrl+G in a view and in a dialog; a click gives the view the keys; F2 and a double click on a name select the whole name} -setup {
    set dir [file join [temporaryDirectory] marksKeys-[pid]]
    file mkdir $dir
    file copy -force $example [file join $dir guestbook.tcl]
    # The Generate dialog answers a folder of the test's.
    proc answerGenerate {} {
        if {![winfo exists .generate]} { after 50 answerGenerate; return }
        set ::editor::siteFolderText [file join $::dir site]
        .generate.buttons.ok invoke
    }
} -body {
    ::editor::open [file join $dir guestbook.tcl]
    update
    set heading [firstOf Heading]
    set c [viewCanvas [firstOf WebPage start]]
    click $c {*}[middleOf [boxOf $c $heading]]
    set out [list [expr {[focusIn $c] eq $c}]]
    set old [::wm::attr $heading text]
    ::editor::set $heading text Changed
    keyOn $c Control- z
    lappend out [expr {[::wm::attr $heading text] eq $old}]
    keyOn $c Control- y
    lappend out [::wm::attr $heading text] $::editor::modified
    keyOn $c Control- s
    lappend out $::editor::modified [string match "*Changed*" [viewFile [file join $dir guestbook.tcl]]]
    after 50 answerGenerate
    keyOn $c Control- g
    lappend out [file exists [file join $dir site start.php]]
    # The dialog of a style-sheet pair.
    set pair [::editor::insert [::wm::role [firstOf CustomStyleSheetBlock entries] pairs] StyleSheetPair]
    set d [::editor::openView $pair]
    update
    ::editor::set $heading text Again
    keyOn $d Control- z
    lappend out [::wm::attr $heading text]
    # F2 in the database view on a selected column: its whole name is
    # selected, typing replaces it.
    set column [firstOf DBColumn author]
    set b [viewCanvas [firstOf DataBase]]
    click $b {*}[middleOf [boxOf $b $column]]
    keyOn $b {} F2
    set e [::properties::row name]
    lappend out [expr {[focusIn .] eq $e}] [$e selection present] \
        [expr {[$e index sel.first] == 0 && [$e index sel.last] == [string length [$e get]]}]
    foreach ch {w h o} { event generate $e <KeyPress> -keysym $ch }
    event generate $e <Return>
    update
    lappend out [::wm::attr $column name]
    # A double click on a drawn name: the same.
    set column [firstOf DBColumn message]
    foreach id [$b find withtag elem:$column] {
        if {[$b type $id] eq "text" && [$b itemcget $id -text] eq "message"} break
    }
    click $b {*}[middleOf [$b bbox $id]] 1 2
    lappend out [expr {[focusIn .] eq $e}] [$e selection present] \
        [expr {[$e index sel.first] == 0 && [$e index sel.last] == [string length [$e get]]}]
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -cleanup {
    file delete -force $dir
} -result {1 1 Changed 1 0 1 1 Changed 1 1 1 who 1 1 1}

# A File > New model's database view: each of its two areas says at its
# upper left what it takes, and a right click on those words opens the
# menu of that area's role, as one on its free room does.
test marks-13 {the database view's areas say what each takes; a right click on the words offers the area's types} -body {
    ::editor::new
    set db [firstOf DataBase]
    set c [viewCanvas $db]
    set out {}
    foreach role {dataSourceModifications dataSources} {
        set area [::wm::role $db $role]
        lassign [$c coords [markItem $c region $area]] x1 y1 x2 y2
        set caption ""
        foreach id [$c find withtag elem:$db] {
            if {[$c type $id] ne "text"} continue
            lassign [$c bbox $id] tx1 ty1
            if {$tx1 >= $x1 && $tx1 < $x1 + 10 && $ty1 >= $y1 && $ty1 < $y1 + 10} { set caption $id }
        }
        lappend out [expr {$caption eq "" ? "" : [$c itemcget $caption -text]}]
        set ::canvasPress::context {}
        press $c {*}[middleOf [$c bbox $caption]] 3
        lappend out [expr {[lindex $::canvasPress::context 1] eq $area}] [menuLabels $::canvasPress::menu]
        $::canvasPress::menu unpost
    }
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {{modifications (inserts, updates, deletes)} 1 {DataSourceInsert DataSourceUpdate DataSourceDelete} {tables and queries (filters, limits, joins)} 1 {DataSourceDB DataSourceProjectionFilter LimitDataSource DataSourceJoin}}

cleanupTests
