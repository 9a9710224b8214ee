# The properties pane: the selected element's full name and class and a
# row per attribute and reference role; each kind of row used through its
# widget (an entry with Return and with leaving it, a number refused, a
# choice menu, a true/false menu, a reference menu with "(none)"), each
# edit one step; F2 and a double click on a drawn name put the cursor in the
# name row.
source [file join [file dirname [info script]] fixture.tcl]
proc steps {} { return [llength $::modelEdit::steps] }
# Types into the row's entry and ends with the event (<Return>, or the
# focus going elsewhere).
proc typeInto {name text event} {
    set w [::properties::row $name]
    focusOn $w
    $w delete 0 end
    foreach ch [split $text ""] { event generate $w <KeyPress> -keysym [keysymOf $ch] }
    if {$event eq "leave"} {
        focusOn .view.canvas
        # Leaving the entry is its FocusOut (which a program beside us on
        # the shared display may have made already).
        event generate $w <FocusOut>
    } else {
        event generate $w $event
    }
    update
}
# The labels of a menu row's menu, as it opens.
proc menuOf {name} {
    set role [::wm::role $::properties::element $name]
    set kind [expr {[::c::getTypeName $role] eq "VLPointer" ? "reference" : "choice"}]
    return [menuLabels [::properties::fillMenu [::properties::row $name] $role $kind]]
}
proc pick {name label} {
    set m [::properties::row $name].menu
    set labels [menuOf $name]
    $m invoke [lsearch -exact $labels $label]
    update
}

wm geometry . 1200x900+0+0
::editor::window
update

test props-1 {the pane shows the selected element: full name, class, a row per attribute and reference} -body {
    ::editor::open $example
    ::properties::show [firstOf WebPage start]
    list [.props.name cget -text] [.props.class cget -text] [dict keys $::properties::rows] \
        [lmap n [dict keys $::properties::rows] {winfo class [::properties::row $n]}] \
        [[::properties::row title] get] [[::properties::row styleSheetBlock] cget -text]
} -result {guestbook.start WebPage {name title styleSheetBlock position} {TEntry TEntry TMenubutton TEntry} {Guest book} (none)}

test props-2 {text rows: Return and leaving the field each apply once; a number row refuses a text with a message, nothing set} -body {
    ::editor::open $example
    set page [firstOf WebPage start]
    ::properties::show $page
    typeInto name front <Return>
    set out [list [::wm::attr $page name] [steps] [.props.name cget -text]]
    typeInto title welcome leave
    lappend out [::wm::attr $page title] [steps]
    set list [firstOf ListOutputElement]
    ::properties::show $list
    set before [dump]
    typeInto maxNumberOfElements many <Return>
    lappend out [expr {[dump] eq $before}] [steps] [.props.message cget -text] \
        [[::properties::row maxNumberOfElements] get]
    typeInto maxNumberOfElements 7 <Return>
    lappend out [::wm::attr $list maxNumberOfElements] [steps] [.props.message cget -text]
} -result {front 1 guestbook.front welcome 2 1 2 {"maxNumberOfElements" takes a whole number, not "many"} 20 7 3 {}}

test props-3 {choice rows and true/false rows: a menu of the choices, one step a choice} -body {
    ::editor::open $example
    set bar [firstOf NavigationBar]
    ::properties::show $bar
    set out [list [menuOf alignment]]
    pick alignment top
    lappend out [::wm::attr $bar alignment] [[::properties::row alignment] cget -text] [steps]
    set form [firstOf Formular]
    set box [::editor::insert [::wm::role $form elements] FormularCheckboxElement]
    ::properties::show $box
    lappend out [menuOf checked] [[::properties::row checked] cget -text]
    pick checked true
    lappend out [::wm::attr $box checked] [[::properties::row checked] cget -text] [steps]
} -result {{left right top bottom} top top 1 {true false} false 1 true 3}

test props-4 {reference rows: the model's elements of the type the reference takes by full name, and "(none)"} -body {
    ::editor::open $example
    set list [firstOf ListOutputElement]
    ::properties::show $list
    set out [list [menuOf dataSource] [[::properties::row dataSource] cget -text]]
    pick dataSource (none)
    lappend out [::c::getValue [::wm::role $list dataSource]] [[::properties::row dataSource] cget -text]
    pick dataSource guestbook.guestbook.entry
    lappend out [expr {[::c::getValue [::wm::role $list dataSource]] eq [firstOf DataSourceDB entry]}] \
        [steps] [menuOf styleSheetBlock]
} -result {{(none) guestbook.guestbook.entry guestbook.guestbook.entryPage} guestbook.guestbook.entryPage 0x0 (none) 1 2 {(none) guestbook.style.entries guestbook.style.menu}}

test props-5 {F2 and a double click on a drawn name put the cursor in the name row} -body {
    ::editor::open $example
    update
    set page [firstOf WebPage thanks]
    ::properties::show $page
    focusOn .view.canvas
    event generate .view.canvas <F2>
    update
    set out [list [expr {[focusIn .] eq [::properties::row name]}]]
    # In the database view: a column's name (a column has no view of its own).
    set w [::editor::openView [firstOf DataBase]]
    update
    set c $w.canvas
    set column [firstOf DBColumn message]
    foreach id [$c find withtag elem:$column] {
        if {[$c type $id] eq "text" && [$c itemcget $id -text] eq "message"} break
    }
    lassign [$c bbox $id] x1 y1 x2 y2
    click $c [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}] 1 2
    lappend out [expr {$::properties::element eq $column}] [expr {[focusIn .] eq [::properties::row name]}] \
        [llength [::viewWindows::windows]]
    ::viewWindows::close $w
    set out
} -result {1 1 1 1}

cleanupTests
