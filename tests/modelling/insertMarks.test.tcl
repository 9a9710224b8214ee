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

cleanupTests
