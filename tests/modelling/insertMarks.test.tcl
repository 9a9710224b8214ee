# The insertion marks of every view, used as a user does: the pointer comes
# near a mark (it shows), a press opens the menu of the types its role
# takes, a choice inserts there; in an area (the zones of the overview, the
# database diagram) a press in the insert mode or a right click puts the new
# element at the clicked point. A table of cases: the view, the mark, the
# type chosen and where the new element must stand. Then: the new element is
# selected and shown in the properties pane, the window redraws once; the
# marks hide again when the pointer leaves; a click on an element selects
# it.
source [file join [file dirname [info script]] fixture.tcl]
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
    set m $::insertMarks::menu
    set at [lsearch -exact [menuLabels $::insertMarks::menu] $type]
    if {$at < 0} { error "no $type in the menu: [menuLabels $::insertMarks::menu]" }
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
    {WebAction sign} {} line {role successpage WebAction sign} ActionHandler end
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

test marks-1 {every kind of mark of every view: its menu holds the role's types, the choice goes to its place, selected, one redraw} -body {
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
        set labels [menuLabels $::insertMarks::menu]
        set element [choose $type]
        set placed [placeOf $element]
        if {$kind eq "region"} {
            lassign $::canvasLayer::targetAreas($role) - origin posRole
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

test marks-3 {a click on an element selects it; one on the free canvas selects nothing; a right click in an area opens its menu} -body {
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
    lappend out $::properties::element
    set zone [::wm::role [firstOf RootWebZone] webTargets]
    lassign [$c coords [markItem $c region $zone]] x1 y1 x2 y2
    press $c [expr {$x2 - 10}] [expr {$y2 - 10}] 3
    lappend out [menuLabels $::insertMarks::menu] [expr {[lindex $::insertMarks::context 1] eq $zone}]
    $::insertMarks::menu unpost
    set out
} -result {1 guestbook.thanks 0x0 {SubWebZone WebPage WebAction} 1}

test marks-4 {the keys and the Edit menu: Delete removes the selected element or says why not; Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z} -body {
    ::editor::open $example
    update
    set c .view.canvas
    set page [firstOf WebPage thanks]
    ::insertMarks::select $c $page
    keyOn $c {} Delete
    set out [list [::viewWindows::inModel $page] $::properties::element]
    uplevel #0 [.menu.edit cget -postcommand]
    lappend out [.menu.edit entrycget 0 -label] [.menu.edit entrycget 1 -state]
    keyOn $c Control- z
    lappend out [::viewWindows::inModel $page]
    keyOn $c Control- y
    lappend out [::viewWindows::inModel $page]
    keyOn $c Control- z
    keyOn $c Control-Shift- Z
    lappend out [::viewWindows::inModel $page]
    keyOn $c Control- z
    # Typing Delete in the pane's entry deletes a character, not the element.
    ::insertMarks::select $c $page
    set entry [::properties::row name]
    focusOn $entry
    $entry icursor 0
    keyOn $entry {} Delete
    lappend out [::viewWindows::inModel $page] [$entry get]
    # A required element: refused, the messages pane says why.
    ::insertMarks::select $c [firstOf RootWebZone]
    ::editor::showMessages {}
    menuChoice Delete
    lappend out [::editor::messagesText]
} -result {0 0x0 {Undo Delete guestbook.thanks} disabled 1 0 0 1 hanks {cannot delete guestbook.RootWebZone: it is the required RootWebZone of guestbook (role "webZone")}}

# The status line after the pointer moved to a canvas point from another
# place (nothing is said there: the text stays empty).
proc statusAt {c x y} {
    ::editor::status ""
    pointer $c $x $y
    return [.status cget -text]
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
    lappend out [expr {[lindex $::insertMarks::context 1] eq $root}]
    set ::insertMarks::context {}
    click $c [expr {($px1 + $px2) / 2}] [expr {($py1 + $py2) / 2}]
    lappend out [llength $::insertMarks::context]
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

cleanupTests
