# The example's guest book built from File > New by mouse and keyboard
# events alone, as a user builds it: clicks on the insertion marks of the
# overview and of the views (opened by double clicks), choices in their
# menus, clicks that select, names and values typed into the properties
# pane's rows, references chosen from its menus, the Delete key for the
# expressions a new element brings that the guest book wants otherwise;
# then File > Save and File > Generate site (their dialogs answer the
# folder of the run). The site is the example's: a table of entries, a form
# on the start page whose action inserts the entry and shows the thanks
# page, and the list of the entries on the start page.
#
# WM_BYHAND_DIR names the folder for the model and the site (default: a
# temporary one), WM_BYHAND_DBPORT the database's port (default 3306);
# tests/modelling/guestbookByHand.sh runs the site on a real database.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]

set dir [file join [temporaryDirectory] byHand-[pid]]
if {[info exists ::env(WM_BYHAND_DIR)]} { set dir $::env(WM_BYHAND_DIR) }
set port 3306
if {[info exists ::env(WM_BYHAND_DBPORT)]} { set port $::env(WM_BYHAND_DBPORT) }
file mkdir $dir
set model [file join $dir guestbook.tcl]
set site [file join $dir site]

# The file dialog of Save answers the run's folder; in Generate's the
# user types the run's site folder over the folder offered, and Return.
proc tk_getSaveFile {args} { return $::model }
proc answerGenerate {} {
    if {![winfo exists .generate]} { after 50 answerGenerate; return }
    focus -force .generate.folder
    .generate.folder delete 0 end
    .generate.folder insert 0 $::site
    event generate .generate.folder <Return>
}

# ---------------------------------------------------------------------------
# The user's hands.

# Clicks (or double-clicks) the element where the pointer finds it: the
# centre of one of its items with nothing of another element above.
proc clickOn {c element {times 1}} {
    foreach id [lreverse [$c find withtag elem:$element]] {
        if {[$c itemcget $id -state] eq "hidden" || "handle" in [$c gettags $id]} continue
        lassign [$c bbox $id] x1 y1 x2 y2
        if {$x1 eq ""} continue
        set x [expr {($x1 + $x2) / 2}]; set y [expr {($y1 + $y2) / 2}]
        set top [lindex [$c find overlapping $x $y $x $y] end]
        if {$top eq "" || [::canvasLayer::itemElement $c $top] ne $element} continue
        if {[::insertMarks::markAt $c $x $y] ne ""} continue
        click $c $x $y 1 $times
        return
    }
    error "the pointer finds no item of [::wm::elementName $element] on $c"
}
# The mark of a place: {end role}, {before element} or {area role}.
proc markOf {c place} {
    lassign $place kind handle
    set tag [expr {$kind eq "area" ? "insertionRegion" : "insertion"}]
    set ids [$c find withtag elem:$handle&&$tag]
    if {[llength $ids] == 0} { error "no mark of $place on $c" }
    return [lindex $ids 0]
}
# Adds an element of the type at the place through its mark and the menu
# (or the click alone, where the place takes that type only); answers the
# new element (selected).
proc addAt {c place type} {
    set steps [llength $::modelEdit::steps]
    set id [markOf $c $place]
    lassign [$c coords $id] x1 y1 x2 y2
    if {[lindex $place 0] eq "area"} {
        click $c [expr {$x2 - 12}] [expr {$y2 - 12}] 3
    } else {
        set found 0
        foreach dy {0 1 -1 2 -2} {
            foreach f {0.5 0.3 0.7 0.1 0.9 0.97} {
                set x [expr {$x1 + ($x2 - $x1) * $f}]
                set y [expr {($y1 + $y2) / 2.0 + $dy}]
                if {[::insertMarks::markAt $c $x $y] eq $id} { set found 1; break }
            }
            if {$found} break
        }
        if {!$found} { error "the pointer can't reach the mark of $place" }
        click $c $x $y
    }
    set m $::canvasPress::menu
    if {[llength $::modelEdit::steps] > $steps} {
        # A place that takes a single type took it at once, selected.
        set element $::properties::element
        if {[::wm::className $element] ne $type} { error "a [::wm::className $element] at $place, not a $type" }
        return $element
    }
    set labels [menuLabels $m]
    set at [lsearch -exact $labels $type]
    if {$at < 0} { error "no $type in the menu of $place: $labels" }
    $m invoke $at
    update
    return $::properties::element
}
# Types the text into the pane's row of the selected element and presses
# Return.
proc type {row text} {
    set w [::properties::row $row]
    if {$w eq ""} { error "no row $row for [::wm::elementName $::properties::element]" }
    focusOn $w
    $w selection range 0 end
    event generate $w <KeyPress> -keysym BackSpace
    foreach ch [split $text ""] { event generate $w <KeyPress> -keysym [keysymOf $ch] }
    event generate $w <KeyPress> -keysym Return
    update
}
# Opens the row's menu and chooses the entry.
proc choose {row label} {
    set m [[::properties::row $row] cget -menu]
    $m post 0 0
    set labels [menuLabels $m]
    set at [lsearch -exact $labels $label]
    $m unpost
    if {$at < 0} { error "no $label in the menu of $row: $labels" }
    $m invoke $at
    update
}
proc key {w keysym} {
    focusOn $w
    event generate $w <KeyPress> -keysym $keysym
    update
}
proc menuChoice {menu label} {
    for {set i 0} {$i <= [$menu index end]} {incr i} {
        if {[$menu type $i] eq "command" && [$menu entrycget $i -label] eq $label} {
            $menu invoke $i
            update
            return
        }
    }
    error "no $label in $menu"
}
# The view a double click opened last.
proc viewOf {element} {
    update
    return [dict get $::viewWindows::byElement $element].canvas
}
# The name a reference menu shows for the element (its own, where no other
# entry reads alike).
proc menuName {element} { return [::vlDraw::getSimpleName $element] }
proc only {role} { return [::c::getFirst $role] }
# The element's expression of the wrong kind goes (a click and Delete), one
# of the kind wanted comes in its place (the mark over the empty role).
proc replaceExpression {c role type} {
    clickOn $c [only $role]
    key $c Delete
    return [addAt $c [list end $role] $type]
}
# A new element at the end of the role whose reference `ref` names the
# target, and whose expression (in its role exprRole) is one of exprType
# whose reference `content` names the source.
proc connect {c role type ref target exprRole exprType content source} {
    set element [addAt $c [list end $role] $type]
    choose $ref [menuName $target]
    replaceExpression $c [::wm::role $element $exprRole] $exprType
    choose $content [menuName $source]
    return $element
}

wm geometry . 1300x950+0+0
::editor::window
update

test byHand-1 {the guest book from File > New by events alone, saved and generated} -body {
    set o .view.canvas
    menuChoice .menu.file New
    set root $::vlAccess::rootNode
    set app [only [roleOf $root webApp]]
    set zone [only [roleOf $app webZone]]
    set db [only [roleOf $app database]]
    clickOn $o $app
    type name guestbook
    clickOn $o [only [roleOf $app styleSheet]]
    type name style
    clickOn $o [only [roleOf $app meta]]
    type name site

    # The pages and the action, in the root zone's area.
    set start [addAt $o [list area [roleOf $zone webTargets]] WebPage]
    type name start
    type title "Guest book"
    set thanks [addAt $o [list area [roleOf $zone webTargets]] WebPage]
    type name thanks
    type title "Thank you"
    set sign [addAt $o [list area [roleOf $zone webTargets]] WebAction]
    type name sign
    foreach name {author message} {
        set fp($name) [addAt $o [list end [roleOf $sign formalParameter]] WebNodeFormalParam]
        type name $name
    }

    # The database: its settings, the table and its insert.
    clickOn $o $db
    foreach {row value} [list name guestbook userName guestbook userPassword {pw"x} \
                             hostName 127.0.0.1 port $::port] {
        if {$row eq "userPassword"} {
            # A character no key name spells: set as the pane does.
            ::properties::choose $db userPassword $value
            continue
        }
        type $row $value
    }
    choose dataBaseType mysql
    clickOn $o $db 2
    set d [viewOf $db]
    set table [addAt $d [list area [roleOf $db dataSources]] DataSourceDB]
    type name entry
    foreach name {author message} {
        set column($name) [addAt $d [list end [roleOf $table columns]] DBColumn]
        type name $name
    }
    set insert [addAt $d [list area [roleOf $db dataSourceModifications]] DataSourceInsert]
    type name addEntry
    choose targetDataSource [menuName $table]
    foreach name {author message} {
        set param($name) [addAt $d [list end [roleOf $insert formalParams]] DataSourceFormalParam]
        type name $name
    }

    # The action: the insert with the action's parameters, then the thanks.
    clickOn $o $sign 2
    set a [viewOf $sign]
    set operation [addAt $a [list end [roleOf $sign operations]] DataBaseOperation]
    choose filter [menuName $insert]
    clickOn $a [only [roleOf $sign successpage]]
    choose targetpage [menuName $thanks]

    # The start page: the list of the entries and the form that signs.
    clickOn $o $start 2
    set p [viewOf $start]
    set frame [only [roleOf $start frame]]
    set heading [addAt $p [list end [roleOf $frame components]] Heading]
    type text "Our guest book"
    set list [addAt $p [list end [roleOf $frame components]] ListOutputElement]
    choose dataSource [menuName $table]
    set form [addAt $p [list end [roleOf $frame components]] Formular]
    choose action [menuName $sign]
    foreach {name kind label} {author FormularTextElement "Your name" message FormularTextAreaElement "Your message"} {
        set field($name) [addAt $p [list end [roleOf $form elements]] $kind]
        type name $name
        type label $label
    }

    # What flows: the form's fields into the action's parameters, those into
    # the insert's parameters, those into the table's columns.
    foreach name {author message} {
        foreach {c role type ref target exprRole exprType content source} [list \
            $p [roleOf $form actualParams] WebNodeActualParam formalParam $fp($name) \
                expressions WebNodeVariableExpression content $field($name) \
            $a [roleOf $operation params] DataSourceActualParam formalParam $param($name) \
                expressions WebNodeVariableExpression content $fp($name) \
            $d [roleOf $insert values] DataSourceValue column $column($name) \
                expression ParameterValueExpression parameter $param($name)] {
            connect $c $role $type $ref $target $exprRole $exprType $content $source
        }
    }
    clickOn $o $thanks 2
    set t [viewOf $thanks]
    addAt $t [list end [roleOf [only [roleOf $thanks frame]] components]] Heading
    type text "Thank you for your entry"

    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    menuChoice .menu.file Save
    after 50 answerGenerate
    menuChoice .menu.file "Generate site..."
    set messages [::editor::messagesText]
    # Its session cookie and roles, for the run that serves it.
    foreach line [::generator::siteNames $app] { puts $line }
    list [wm title .] [file exists $model] [string match *error* $messages] \
        [lsort [lmap f [glob -directory $site *.php] {file tail $f}]]
} -match glob -result {{Web application modeller - guestbook.tcl} 1 0 {* dbinit.php * sign.php site.dat.php siteHelpers.php start.php thanks.php}}

test byHand-2 {the saved model opens again as the same model} -body {
    set before [::modelFile::text $::vlAccess::rootNode]
    ::editor::open $model
    expr {[::modelFile::text $::vlAccess::rootNode] eq $before}
} -result 1

if {![info exists ::env(WM_BYHAND_DIR)]} { file delete -force $dir }
cleanupTests
