# The properties pane: the selected element's full name and class and a
# row per attribute and reference role; each kind of row used through its
# widget (an entry with Return and with leaving it, a number refused, a
# choice menu, a true/false menu, a reference menu with "(none)"), each
# edit one step; F2 and a double click on a drawn name put the cursor in the
# name row.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
proc steps {} { return [llength $::modelEdit::steps] }
# Types into the row's entry and ends with the event (<Return>, or the
# focus going elsewhere; "" for none).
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
    } elseif {$event ne ""} {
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
# What a row shows whole: its text, or the whole of a text cut to fit
# (which its tooltip shows).
proc wholeIn {name} {
    set w [::properties::row $name]
    set whole [::textFit::whole $w]
    if {$whole ne ""} { return $whole }
    return [$w cget -text]
}
proc pick {name label} {
    set m [[::properties::row $name] cget -menu]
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
    lappend out [expr {[dump] eq $before}] [steps] [::properties::refusal maxNumberOfElements] \
        [[::properties::row maxNumberOfElements] get] [[::properties::row maxNumberOfElements] cget -style]
    typeInto maxNumberOfElements 7 <Return>
    lappend out [::wm::attr $list maxNumberOfElements] [steps] [::properties::refusal maxNumberOfElements] \
        [[::properties::row maxNumberOfElements] cget -style]
} -result {front 1 guestbook.front welcome 2 1 2 {"maxNumberOfElements" takes a whole number, not "many"} many Refused.TEntry 7 3 {} TEntry}

# The refusal stands just below its row, where the eye is, moving neither
# the row nor those above it; nothing of it at the pane's foot.
test props-2.1 {a refusal's message shows just below its row, which stays where it was with the rows above it} -body {
    ::editor::open $example
    set list [firstOf ListOutputElement]
    ::properties::show $list
    update
    set rows [lmap name {dataSource maxNumberOfElements} { winfo rooty [::properties::row $name] }]
    set refused [::properties::choose $list maxNumberOfElements "many, many more than a row can show in one line of the pane"]
    update
    set w [::properties::row maxNumberOfElements]
    set below [expr {[winfo rooty [::properties::refusalLabel maxNumberOfElements]] - [winfo rooty $w] - [winfo height $w]}]
    list $refused [expr {$below >= 0 && $below < 8}] [string match {"maxNumberOfElements" takes *} [::properties::refusal maxNumberOfElements]] \
        [expr {[lmap name {dataSource maxNumberOfElements} { winfo rooty [::properties::row $name] }] eq $rows}] \
        [.props.message cget -text]
} -result {0 1 1 1 {}}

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

test props-4 {reference rows: the model's elements of the type the reference takes by their own names, and "(none)"} -body {
    ::editor::open $example
    set list [firstOf ListOutputElement]
    ::properties::show $list
    set out [list [menuOf dataSource] [wholeIn dataSource]]
    pick dataSource (none)
    lappend out [::c::getValue [::wm::role $list dataSource]] [wholeIn dataSource]
    pick dataSource entry
    lappend out [expr {[::c::getValue [::wm::role $list dataSource]] eq [firstOf DataSourceDB entry]}] \
        [steps] [menuOf styleSheetBlock]
} -result {{(none) entry entryPage} guestbook.guestbook.entryPage 0x0 {(none: needed)} 1 2 {(none) entries menu}}

test props-4.1 {a full name too long for its reference row keeps the element's own name whole and is cut in its path, whole in its tooltip; one that fits is shown as it is} -body {
    ::editor::open $example
    # A pane with room for the own name and a part of its path.
    .props configure -width 500
    set list [firstOf ListOutputElement]
    ::properties::show $list
    update
    set source [::c::getValue [::wm::role $list dataSource]]
    set out {}
    # The data source's name and its database's (its path), and how the
    # row shows the full name: its own name whole after a cut path, or (an
    # own name wider than the row) cut in the middle.
    foreach {name path wanted} {
        entryPage theGuestBooksDataBaseWhoseNameFillsTheRow pathCut
        entryPageOfAVeryLongNameIndeedWiderThanTheRowItself guestbook middleCut
    } {
        ::editor::set $source name $name
        ::editor::set [firstOf DataBase] name $path
        update
        set w [::properties::row dataSource]
        set shown [$w cget -text]
        set whole [::vlDraw::getFullName $source]
        set fits [expr {[font measure [::textFit::fontOf $w] $shown] <= [winfo width $w]}]
        switch -- $wanted {
            pathCut { set ok [expr {[string match "\u2026*.$name" $shown] && $shown ne $whole}] }
            middleCut { set ok [expr {[string match "guest*\u2026*[string range $name end-2 end]" $shown]
                                     && ![string match *$name $shown]}] }
        }
        lappend out [list $wanted $ok [expr {[::textFit::whole $w] in [list $whole ""]}] $fits]
    }
    set short [::textFit::middle abc TkDefaultFont 400]
    lappend out $short [::textFit::middle abcdefghij TkDefaultFont [font measure TkDefaultFont abc\u2026ij]]
    foreach {text own room} {
        library.desk.markReturned markReturned library.desk.markReturned
        library.desk.markReturned markReturned \u2026desk.markReturned
        library.desk.markReturned markReturned \u2026markReturned
    } {
        lappend out [::textFit::path $text $own TkDefaultFont [font measure TkDefaultFont $room]]
    }
    set out
} -cleanup {
    .props configure -width $::properties::width
} -result {{pathCut 1 1 1} {middleCut 1 1 1} abc abc…ij library.desk.markReturned …desk.markReturned …markReturned}

# The pixels of the button's label element (what Tk draws its text in, and
# clips it to): the columns across its middle where the element is the
# label.
proc labelExtent {w} {
    set y [expr {[winfo height $w] / 2}]
    set n 0
    for {set x 0} {$x < [winfo width $w]} {incr x} {
        if {[string match *label [$w identify element $x $y]]} { incr n }
    }
    return $n
}

test props-4.2 {a reference row shows the text the fitting chose whole, in the room its button has, at every width of the pane; the element's own name stays whole} -body {
    ::editor::open $example
    set list [firstOf ListOutputElement]
    set source [::c::getValue [::wm::role $list dataSource]]
    ::editor::set $source name recipes
    set out {}
    # A path of plain letters, one of wide glyphs and one with a line break
    # and tabs (drawn as blanks: Tk draws a tab wider than it measures it);
    # a pane too narrow for the own name, and three wide enough for it.
    foreach path [list theGuestBooksDataBaseOfTheRecipeCollection \
                      "\u30ec\u30b7\u30d4\u306e\u30c7\u30fc\u30bf\u30d9\u30fc\u30b9\u3067\u3059" \
                      "two\nlines\tand\ttabs"] {
        ::editor::set [firstOf DataBase] name $path
        set whole [string map {\n " " \t " "} [::vlDraw::getFullName $source]]
        foreach paneWidth {200 400 600 1000} {
            .props configure -width $paneWidth
            ::properties::show $list
            update
            set w [::properties::row dataSource]
            set shown [$w cget -text]
            set pixels [font measure [::textFit::fontOf $w] $shown]
            # Drawn whole: within the button and within its label element
            # (what Tk clips the text to); how the full name shows.
            set how [expr {$shown eq $whole ? "whole" : [string match \u2026*.recipes $shown] ? "pathCut" : $shown eq "" ? "none" : "other"}]
            lappend out [list $paneWidth [expr {$pixels <= [winfo width $w]}] [expr {$pixels <= [labelExtent $w]}] \
                $how [expr {[::textFit::whole $w] in [list [::vlDraw::getFullName $source] ""]}]]
        }
    }
    # A row of short labels at the pane's own width (a value's column, as
    # a newcomer's insertRecipe.title): its text whole in what is drawn.
    .props configure -width $::properties::width
    set value [firstOf DataSourceValue]
    ::editor::set [::c::getValue [::wm::role $value column]] name titleOfTheRecipe
    ::properties::show $value
    update
    set w [::properties::row column]
    set pixels [font measure [::textFit::fontOf $w] [$w cget -text]]
    lappend out [list [expr {$pixels <= [labelExtent $w]}] [string match *.titleOfTheRecipe [$w cget -text]]]
} -cleanup {
    .props configure -width $::properties::width
} -result {{200 1 1 none 1} {400 1 1 pathCut 1} {600 1 1 pathCut 1} {1000 1 1 whole 1} {200 1 1 none 1} {400 1 1 pathCut 1} {600 1 1 whole 1} {1000 1 1 whole 1} {200 1 1 none 1} {400 1 1 pathCut 1} {600 1 1 whole 1} {1000 1 1 whole 1} {1 1}}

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

# ---------------------------------------------------------------------------
# The lists of the roles that hold elements, the reference menus' targets
# and where they open, the pane's width.

set todo [file normalize [file join $::env(WM_SOURCE) examples todo.tcl]]
# A role's list as the pane shows it: the labels of its elements (whole,
# as the tooltip of one cut shows it).
proc listed {name} {
    lassign [::properties::listOf $name] add lines
    return [lmap {child line} $lines {
        expr {[::textFit::whole $line.select] ne "" ? [::textFit::whole $line.select] : [$line.select cget -text]}
    }]
}
# Clicks a button of the element's line in the role's list (select or
# delete), or chooses a type from the role's Add menu.
proc inList {name element button} {
    lassign [::properties::listOf $name] add lines
    [dict get $lines $element].$button invoke
    update
}
proc addIn {name type} {
    lassign [::properties::listOf $name] add lines
    set m [::properties::fillAddMenu $add [::wm::role $::properties::element $name]]
    $m invoke [lsearch -exact [menuLabels $m] $type]
    update
    return $::properties::element
}
# What the list's rows carry to the action links in the generated start page.
proc idColumns {folder} {
    ::editor::generate $folder
    set f [open [file join $folder start.php]]
    set text [read $f]
    close $f
    regexp {\$columns = array\('([^']*)'\)} $text -> columns
    return [list $columns [regexp {done\.php} $text] [regexp {remove\.php} $text] [regexp {clear\.php} $text]]
}

test props-6 {every role that holds elements is a list: its elements to select, Delete, Add of each type it takes; an action link's parameters built so} -body {
    ::editor::open $todo
    set list [firstOf ListOutputElement]
    set done [firstOf ActionConnection]
    ::properties::show $list
    set out [list [dict keys $::properties::lists] [listed actionConnections] [listed dataSourceActualParams]]
    # The link "done" and its parameter, which no view draws.
    inList actionConnections $done select
    set param [firstOf ListOutputActualParam]
    lappend out [expr {$::properties::element eq $done}] [.props.class cget -text] [listed actualParams]
    inList actualParams $param delete
    lappend out [listed actualParams] [steps] [idColumns [makeDirectory todo1]]
    set param [addIn actualParams ListOutputActualParam]
    lappend out [.props.class cget -text] [steps] [menuOf formalParam] [menuOf columnRef]
    pick formalParam title
    pick columnRef title
    lappend out [steps]
    # The link to a new action "clear", with its parameter, from the root zone.
    ::properties::show [firstOf RootWebZone]
    set clear [addIn webTargets WebAction]
    typeInto name clear <Return>
    set id [addIn formalParameter WebNodeFormalParam]
    typeInto name title <Return>
    # It goes on to the start page.
    ::properties::show [::c::getFirst [::wm::role $clear successpage]]
    pick targetpage start
    ::properties::show $list
    set link [addIn actionConnections ActionConnection]
    lappend out [menuOf action]
    pick action clear
    addIn actualParams ListOutputActualParam
    pick formalParam title
    pick columnRef title
    ::properties::show $list
    lappend out [listed actionConnections] [steps] [idColumns [makeDirectory todo2]]
    # Undo takes the steps back one by one.
    lappend out [::editor::undo] [::editor::undo]
} -cleanup {
    removeDirectory todo1
    removeDirectory todo2
} -result [list {dataSourceActualParams actionConnections} {{action done} {action remove}} {} \
    1 ActionConnection {{formalParam title, columnRef title}} \
    {} 1 {title 1 1 0} ListOutputActualParam 2 {(none) title} {(none) done title} 4 \
    {(none) add clear done remove} \
    {{action done} {action remove} {action clear}} 14 {title 1 1 1} \
    "Set columnRef of todo.start.ListOutputActualParam" "Set formalParam of todo.start.ListOutputActualParam"]

# Presses the row's menu button as the mouse does: answers where the menu
# opened against the row ({menu top, row bottom}), the label under the
# pointer ("" for none) and the label the menu marks; the menu goes again.
proc pressRow {name} {
    set w [::properties::row $name]
    set m [$w cget -menu]
    update
    event generate $w <Enter> -x 8 -y 8
    event generate $w <ButtonPress-1> -x 8 -y 8
    update
    set top [winfo rooty $m]
    set bottom [expr {[winfo rooty $w] + [winfo height $w]}]
    set under [$m index @[expr {[winfo rootx $w] + 8 - [winfo rootx $m]}],[expr {[winfo rooty $w] + 8 - $top}]]
    set underLabel [expr {$under eq "none" || [winfo rooty $w] + 8 < $top ? "" : [$m entrycget $under -label]}]
    set markedLabel ""
    for {set i 0} {$i <= [$m index end]} {incr i} {
        if {[$m type $i] eq "radiobutton" && [$m entrycget $i -value] eq $::properties::marked} {
            set markedLabel [$m entrycget $i -label]
        }
    }
    set columns 1
    for {set i 0} {$i <= [$m index end]} {incr i} {
        if {[$m entrycget $i -columnbreak]} { incr columns }
    }
    set mapped [winfo ismapped $m]
    event generate $w <ButtonRelease-1> -x 8 -y 8
    update
    catch {::tk::MenuUnpost $m}
    $m unpost
    foreach g [grab current] { grab release $g }
    update
    return [list $mapped [expr {$top >= $bottom}] $underLabel $markedLabel $columns]
}

test props-7 {reference menus: the elements the role takes where it stands, opened below the row with the stored value marked} -body {
    ::editor::open $todo
    # An operation's parameter: those of its own filter, not every operation's.
    set add [firstOf WebAction add]
    set param [firstOf DataSourceActualParam]
    ::properties::show $param
    set out [list [menuOf formalParam] [pressRow formalParam]]
    # A link's action is an action; a value an operation hands on is one of
    # its action's parameters.
    ::properties::show [firstOf ActionConnection]
    lappend out [menuOf action] [pressRow action]
    ::properties::show [firstOf WebNodeVariableExpression]
    lappend out [menuOf content]
    # Before the list names its table there is no column to hand on.
    ::editor::set [firstOf ListOutputElement] dataSource ""
    ::properties::show [firstOf ListOutputActualParam]
    lappend out [menuOf columnRef]
    # A menu taller than the screen below its row opens below it in columns.
    set zone [firstOf RootWebZone]
    for {set i 0} {$i < 90} {incr i} { ::editor::insert [::wm::role $zone webTargets] WebPage }
    ::properties::show [firstOf NavigationBarElement]
    lassign [pressRow target] mapped below under marked columns
    lappend out [llength [menuOf target]] $mapped $below $under $marked [expr {$columns > 1}]
} -result [list {(none) title} {1 1 {} title 1} \
    {(none) add done remove} {1 1 {} done 1} \
    {(none) title} {(none) {(nothing here to refer to yet)}} 95 1 1 {} start 1]

# Opens the row's menu as the mouse does (a press and release on the row)
# and clicks in it a few pixels in from the row's right end, amid the
# entry of the label: far to the right of a short label. Answers whether
# that point lay beyond the label's text and within the row, and the
# stored value's label after the click.
proc clickRightOf {name label} {
    set w [::properties::row $name]
    set m [$w cget -menu]
    update
    event generate $w <Enter> -x 8 -y 8
    event generate $w <ButtonPress-1> -x 8 -y 8
    event generate $w <ButtonRelease-1> -x 8 -y 8
    update
    set i [lsearch -exact [menuLabels $m] $label]
    set next [expr {$i < [$m index end] ? [$m yposition [expr {$i + 1}]] : [winfo height $m]}]
    set rootX [expr {[winfo rootx $w] + [winfo width $w] - 4}]
    set x [expr {$rootX - [winfo rootx $m]}]
    set y [expr {([$m yposition $i] + $next) / 2}]
    set beyond [expr {$x > [font measure [$m cget -font] $label] + 40 && $rootX < [winfo rootx $w] + [winfo width $w]}]
    # The menu holds the pointer: the motion and the click come to it, in
    # its coordinates, wherever they are.
    event generate $m <Motion> -x $x -y $y
    event generate $m <ButtonPress-1> -x $x -y $y
    event generate $m <ButtonRelease-1> -x $x -y $y
    update
    if {[winfo ismapped $m]} { catch {::tk::MenuUnpost $m} }
    foreach g [grab current] { grab release $g }
    update
    return [list $beyond [::properties::shown [::wm::role $::properties::element $name] \
                              [::c::getValue [::wm::role $::properties::element $name]]]]
}

test props-7.1 {a menu opens as wide as its row: a click below the row, far right of a short entry, chooses the entry} -body {
    ::editor::open $example
    # Short names in a wide pane: every entry of the list's source menu is
    # far narrower than its row.
    .props configure -width 500
    ::editor::set [firstOf DataBase] name db
    ::editor::set [firstOf DataSourceDB entry] name e
    ::editor::set [firstOf LimitDataSource entryPage] name p
    set list [firstOf ListOutputElement]
    ::editor::set $list dataSource ""
    set out {}
    # element, row, the entry clicked beside
    foreach {element row label} [list $list dataSource e \
                                     $list dataSource (none) \
                                     $list styleSheetBlock (none) \
                                     [firstOf NavigationBar] alignment top] {
        ::properties::show $element
        update
        lappend out $row [clickRightOf $row $label]
    }
    lappend out [steps]
} -cleanup {
    .props configure -width $::properties::width
} -result {dataSource {1 guestbook.db.e} dataSource {1 (none)} styleSheetBlock {1 (none)} alignment {1 top} 8}

test props-8 {the window keeps its width whatever the pane shows} -body {
    ::editor::open $example
    wm geometry . {}
    update
    set widths {}
    set page [firstOf WebPage start]
    foreach element [list 0x0 $page [firstOf DataBase] [firstOf ListOutputElement] [firstOf WebApplication]] {
        ::properties::show $element
        update
        lappend widths [winfo reqwidth .]
    }
    ::properties::show $page
    ::editor::set $page name [string repeat aVeryLongPageName 20]
    ::editor::set $page title [string repeat "a very long title " 20]
    update
    lappend widths [winfo reqwidth .]
    ::properties::show [firstOf DataBase]
    typeInto port [string repeat 9x 40] <Return>
    update
    lappend widths [winfo reqwidth .]
    list [llength [lsort -unique $widths]] [expr {[::properties::refusal port] ne ""}]
} -cleanup {
    wm geometry . 1200x900+0+0
    update
} -result {1 1}

test props-9 {reference menus of the table's targets: a computation's column as its sister's, a preset value's variables, a radio group's own buttons} -body {
    ::editor::open $example
    set entry [firstOf DataSourceDB entry]
    set filter [::editor::insert [::wm::role [firstOf DataBase] dataSources] DataSourceProjectionFilter]
    ::editor::set $filter sourceDataSource $entry
    set computed [::editor::insert [::wm::role $filter projectionColumns] ComputationProjection]
    set plain [::editor::insert [::wm::role $filter projectionColumns] ColumnProjection]
    set group [::editor::insert [::wm::role [firstOf Formular] elements] FormularRadioGroupElement]
    set radio [::editor::insert [::wm::role $group elements] FormularRadioElement]
    # Another group's button is not this group's to check.
    set other [::editor::insert [::wm::role [firstOf Formular] elements] FormularRadioGroupElement]
    ::editor::insert [::wm::role $other elements] FormularRadioElement
    proc offered {element role} {
        lmap pair [::language::targets [::wm::role $element $role]] { lindex $pair 1 }
    }
    set columns [offered $computed column]
    list [expr {$columns eq [offered $plain column]}] \
        [lsort [lmap c $columns {::wm::attr $c name}]] \
        [lsort -unique [lmap v [offered [firstOf FormularTextElement author] pvalue] {::c::getClassName $v}]] \
        [expr {[offered $group checked] eq [list $radio]}]
} -result {1 {author message} {FormularRadioGroupElement FormularTextAreaElement FormularTextElement} 1}

test props-10 {after an undo or redo every row shows the stored value, the one typed in too; leaving it then applies nothing and the redo stays} -body {
    ::editor::open $example
    set page [firstOf WebPage start]
    ::properties::show $page
    set w [::properties::row title]
    # The row's text after a key in it, and the model, steps and redo after
    # leaving the row.
    proc keyThenLeave {w key} {
        event generate $w $key
        update
        set shown [$w get]
        focusOn .view.canvas
        event generate $w <FocusOut>
        update
        list $shown [::wm::attr $::page title] [steps] [lindex [::modelEdit::nextLabels] 1]
    }
    typeInto title Welcome <Return>
    set out [list [keyThenLeave $w <Control-z>]]
    focusOn $w
    lappend out [keyThenLeave $w <Control-y>]
    # Typed, not applied, and Ctrl+Z: the typing goes with the step.
    typeInto title Other ""
    lappend out [keyThenLeave $w <Control-z>]
    # Typed after the undo, it is applied once.
    typeInto title Again leave
    lappend out [list [::wm::attr $page title] [steps] [::modelEdit::nextLabels]]
} -result {{{Guest book} {Guest book} 1 {Set title of guestbook.start}} {Welcome Welcome 1 {}} {{Guest book} {Guest book} 1 {Set title of guestbook.start}} {Again 1 {{Set title of guestbook.start} {}}}}

# Number rows take what their value can hold: a port and a level whole
# numbers in their range, an int a whole number an int holds, a position
# two finite numbers an int holds. Each case: the class, the row, the text
# typed, and what is stored then ("refused": the value stays and the pane
# says why in red).
set numberCases {
    DataBase port 99999999999999999999 refused
    DataBase port 65536 refused
    DataBase port -1 refused
    DataBase port 8080 8080
    DataBase port 0 0
    Heading level 0 refused
    Heading level 7 refused
    Heading level 3 3
    ListOutputElement maxNumberOfElements 99999999999999999999 refused
    ListOutputElement maxNumberOfElements 2147483647 2147483647
    WebPage position {Inf Inf} refused
    WebPage position {NaN 0} refused
    WebPage position {1e308 1e308} refused
    WebPage position {2147483648 0} refused
    WebPage position {40 60} {40 60}
}

test props-11 {number rows refuse in red what their value can not hold, as they refuse a text} -body {
    ::editor::open $example
    set out {}
    foreach {class name text wanted} $numberCases {
        set element [firstOf $class]
        ::properties::show $element
        set before [dump]
        set count [steps]
        typeInto $name $text <Return>
        if {$wanted eq "refused"} {
            set ok [expr {[dump] eq $before && [steps] == $count
                          && [string match "\"$name\" takes *" [::properties::refusal $name]]
                          && [[::properties::row $name] get] eq $text}]
            set colour [[::properties::refusalLabel $name] cget -foreground]
        } else {
            set ok [expr {[::wm::attr $element $name] eq $wanted && [steps] == $count + 1}]
        }
        if {!$ok} { lappend out [list $class $name $text [::wm::attr $element $name] [::properties::refusal $name]] }
    }
    list $out $colour
} -result {{} #c00000}

test props-12 {the same values through ::editor::set are refused; a port a model file stored out of range is refused by the generator, which writes no connect.php} -body {
    ::editor::open $example
    set out {}
    foreach {class name text wanted} $numberCases {
        set failed [catch {::editor::set [firstOf $class] $name $text}]
        if {$failed != ($wanted eq "refused")} { lappend out [list $class $name $text] }
    }
    set dir [file join [::tcltest::temporaryDirectory] props-12-[pid]]
    file delete -force $dir
    file mkdir $dir
    set file [file join $dir port.tcl]
    ::editor::open $example
    ::editor::save $file
    set f [open $file]
    set text [read $f]
    close $f
    set f [open $file w]
    puts -nonewline $f [string map {"port 3306" "port 99999999999999999999"} $text]
    close $f
    ::editor::open $file
    set site [file join $dir site]
    lappend out [catch {::editor::generate $site} message] \
        [string match {*DataBase "guestbook": the port "99999999999999999999" is not a whole number from 0 to 65535} $message] \
        [file exists [file join $site connect.php]]
    file delete -force $dir
    set out
} -result {1 1 0}

test props-13 {no source menu offers a data source that is the element itself or reads from it} -body {
    ::editor::open $example
    set sources [::wm::role [firstOf DataBase] dataSources]
    set filter [::editor::insert $sources DataSourceProjectionFilter]
    ::editor::set $filter name recent
    set join [::editor::insert $sources DataSourceJoin]
    ::editor::set $join name both
    proc offered {element role} {
        lsort [lmap pair [::language::targets [::wm::role $element $role]] { ::wm::attr [lindex $pair 1] name }]
    }
    set page [firstOf LimitDataSource entryPage]
    # element, role, a reference set first (element role target) or none
    set out {}
    foreach {element role setFirst} [list \
        $filter sourceDataSource {} \
        $page sourceDataSouce [list $filter sourceDataSource $page] \
        $join dataSource1 [list $join dataSource2 $filter] \
        $filter sourceDataSource {} \
        $join dataSource2 {}] {
        if {[llength $setFirst]} { ::editor::set {*}$setFirst }
        lappend out [offered $element $role]
    }
    set out
} -result {{both entry entryPage} {both entry} {entry entryPage recent} {entry entryPage} {entry entryPage recent}}

# Names the generated site takes as a file, a link or a PHP name, typed
# into the pane and, stored as they are, generated: each case is the class,
# the row, the text, and whether it is refused. The pane and the generator
# answer alike for every case, so the pane refuses what Generate would.
set nameCases {
    WebPage name {book page} refused
    WebPage name bookPage taken
    WebPage name Caf\u00e9 taken
    WebPage name Cafe\u0301 refused
    WebPage name a#b refused
    WebPage name .hidden refused
    WebPage name -dash refused
    WebPage name globals refused
    WebPage name {} refused
    WebAction name why? refused
    WebAction name 100% refused
    WebAction name a&b refused
    SubWebZone name in/out refused
    SubWebZone name back\\slash refused
    SubWebZone name desk taken
    StyleSheet name ~style refused
    StyleSheet name {my style} refused
    MetaInformation name .. refused
    WebRole name {chief editor} refused
    WebRole name o'neil refused
    WebRole name librarian taken
    DataSourceDB name {book list} refused
    DataSourceDB name 2books refused
    DataSourceDB name books_2 taken
    DataSourceDelete name {remove entries} refused
    DataSourceFormalParam name this refused
    DataSourceFormalParam name link refused
    DataSourceFormalParam name wm_own refused
    DataSourceFormalParam name authorName taken
    WebNodeFormalParam name GLOBALS refused
    ActionConnection imageName {} taken
    ActionConnection imageName arrow.png taken
    ActionConnection imageName arrow.php.png refused
    ActionConnection imageName .htaccess refused
}

# An image's name takes only a web picture's extension.
lappend nameCases \
    ActionConnection imageName x.ashx refused \
    ActionConnection imageName x.zzz refused \
    ActionConnection imageName x.png taken \
    ActionConnection imageName X.JPEG taken \
    ActionConnection imageName arrow.webp taken \
    ActionConnection imageName card.html refused \
    ActionConnection imageName logo.svg refused \
    ActionConnection imageName png refused

# Each case of the list typed into the pane and, stored as it is,
# generated into the folder: the cases whose verdicts differ from the one
# wanted (or from each other), each with both verdicts and the last message.
proc nameVerdicts {cases dir} {
    set out {}
    foreach {class name text wanted} $cases {
        set element [firstOf $class]
        set role [::wm::role $element $name]
        set stored [::c::getValue $role]
        ::properties::show $element
        set count $::modelEdit::position
        set taken [::properties::choose $element $name $text]
        set message [::properties::refusal $name]
        set pane [expr {$taken ? "taken" : "refused"}]
        if {$taken} {
            set ok [expr {[::wm::attr $element $name] eq $text && $::modelEdit::position == $count + ($text ne $stored)}]
            if {$text ne $stored} { ::editor::undo }
        } else {
            set ok [expr {[::wm::attr $element $name] eq $stored && $::modelEdit::position == $count
                          && [string first "\"$text\"" $message] >= 0}]
        }
        # The same text stored as a model file would store it.
        ::c::setValue_internal $role $text
        set site [file join $dir site]
        set failed [catch {::editor::generate $site} message]
        set generator [expr {$failed ? "refused" : "taken"}]
        if {$failed} { set ok [expr {$ok && [string first "\"$text\"" $message] >= 0}] }
        ::c::setValue_internal $role $stored
        if {!$ok || $pane ne $wanted || $generator ne $wanted} {
            lappend out [list $class $name $text pane $pane generator $generator $message]
        }
    }
    return $out
}

test props-14 {the pane refuses in red the names the generator refuses, and takes the others; the generator answers alike} -body {
    set dir [file join [::tcltest::temporaryDirectory] props-14-[pid]]
    file delete -force $dir
    ::editor::open $example
    set out [nameVerdicts $nameCases $dir]
    file delete -force $dir
    list $out [.props.message cget -foreground]
} -result {{} #c00000}

# More names the site takes: a block's class, a check function's parameter,
# an SQL function, form fields named as the site's own fields or that PHP
# files under their names (MAX_FILE_SIZE in any case), and names written as
# files that a file system can't hold or takes for another one.
# The elements the example lacks are added first: a condition definition
# with a parameter, a projection filter over the table with a computed
# column, two global frames.
set moreNameCases {
    CustomStyleSheetBlock name 1col refused
    CustomStyleSheetBlock name {two words} refused
    CustomStyleSheetBlock name -wide_col taken
    FormularConditionFormalParam name min refused
    FormularConditionFormalParam name {$this} refused
    FormularConditionFormalParam name {$min} taken
    ComputationProjection computation {two words} refused
    ComputationProjection computation 1col refused
    ComputationProjection computation min taken
    FormularTextElement name wm_form refused
    FormularTextElement name Submit refused
    FormularTextElement name MAX_FILE_SIZE refused
    FormularTextElement name wm.token refused
    FormularTextElement name { Submit} refused
    FormularTextElement name max_file_size refused
    FormularTextElement name {wm token[]} refused
    FormularTextElement name writer taken
    WebPage name a. refused
    WebPage name {a } refused
    WebPage name a:b refused
    WebPage name con refused
    WebPage name CON.txt refused
    WebPage name console taken
    WebPage name gr\u00fc\u00dfe taken
    GlobalFrame name a:b refused
    GlobalFrame name a\"b refused
    GlobalFrame name lpt1 refused
    GlobalFrame name bottom-2 taken
    StyleSheet name style.css. refused
    StyleSheet name look.v2 taken
}

test props-18 {the pane refuses the names of classes, parameters, functions, fields and files the generator refuses; the generator answers alike} -body {
    set dir [file join [::tcltest::temporaryDirectory] props-18-[pid]]
    file delete -force $dir
    ::editor::open $example
    set library [firstOf Library]
    set check [::editor::insert [::wm::role $library formularconditions] FormularConditionDefinition {} \
                   {name atLeast body {return true;}}]
    ::editor::insert [::wm::role $check params] FormularConditionFormalParam {} {name {$min}}
    set table [firstOf DataSourceDB]
    set column [::c::getFirst [::wm::role $table columns]]
    set filter [::editor::insert [::wm::role [firstOf DataBase] dataSources] DataSourceProjectionFilter {} \
                    {name computed}]
    ::editor::set $filter sourceDataSource $table
    ::editor::set [::c::getFirst [::wm::role $filter condition]] column $column
    set computed [::editor::insert [::wm::role $filter projectionColumns] ComputationProjection {} \
                      {computation min}]
    ::editor::set $computed column $column
    set app [firstOf WebApplication]
    ::editor::insert [::wm::role $app frames] GlobalFrame {} {name top}
    ::editor::insert [::wm::role $app frames] GlobalFrame {} {name bottom}
    set out [nameVerdicts $moreNameCases $dir]
    file delete -force $dir
    set out
} -result {}

# A style-sheet pair's rows in the pane against its dialog's fields, by
# category: both offer the same categories, attributes and value categories
# (where the dialog offers a choice); a value category chosen in the pane
# gives the pair a value of its kind in the same step.
test props-15 {a style-sheet pair's pane offers the categories, attributes and value categories its dialog does} -body {
    ::editor::open $example
    set pair [::editor::insert [::wm::role [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::properties::show $pair
    set out {}
    foreach category {Color Font Custom} {
        ::editor::set $pair category $category
        set w [::editor::openView $pair]
        update
        set same {}
        foreach name {category attribute valueCategory} {
            set row $::dialogWindow::row([::wm::role $pair $name])
            set field $w.f$::dialogWindow::shownIn($row)
            if {[winfo class $field] eq "TCombobox"} {
                lappend same $name [expr {[$field cget -values] eq [menuOf $name]}]
            }
        }
        ::viewWindows::close $w
        lappend out $category $same
    }
    set before [steps]
    pick valueCategory Family
    lappend out [::wm::className [::c::getFirst [::wm::role $pair value]]] [expr {[steps] - $before}]
} -result {Color {category 1 attribute 1} Font {category 1 attribute 1} Custom {category 1 valueCategory 1} FamilyValue 1}

# A refusal under the pane stays until the model changes by a step, an undo
# or a redo, or another element is shown; a redraw alone keeps it.
test props-16 {a refusal under the pane clears on the next step, undo or redo, or when another element is shown} -body {
    ::editor::open $example
    set page [firstOf WebPage start]
    set frame [firstIn $page frame]
    set refuse {
        ::properties::show $frame
        ::properties::deleteElement $frame
        update
        expr {[.props.message cget -text] ne ""}
    }
    set out [list [eval $refuse]]
    ::editor::redraw
    update
    lappend out [expr {[.props.message cget -text] ne ""}]
    foreach change {{::editor::set [firstOf WebPage thanks] title Thanks} ::editor::undo ::editor::redo
                    {::properties::show $page}} {
        lappend out [eval $refuse]
        eval $change
        update
        lappend out [.props.message cget -text]
    }
    set out
} -result {1 1 1 {} 1 {} 1 {} 1 {}}

# The wheel over the pane (over a row's widget too) scrolls the pane's rows,
# three units a step.
test props-17 {the wheel over the properties pane scrolls the pane} -body {
    ::editor::open $example
    wm geometry . 1200x360+0+0
    ::properties::show [firstOf WebApplication]
    update
    set c .props.scroll
    $c yview moveto 0
    $c yview scroll 3 units
    set want [$c yview]
    $c yview moveto 0
    event generate [::properties::row name] <Button-5>
    set got [$c yview]
    wm geometry . 1200x900+0+0
    update
    list [expr {$got eq $want}] [expr {[lindex $got 0] > 0}]
} -result {1 1}

# A pair's value categories in the pane, for every category and attribute
# of the style attributes' table: where the dialog offers a choice (the
# free category) the dialog's list, elsewhere the one kind the attribute
# takes, so that no pair is given a value its attribute does not take; a
# new pair's value category names the kind of the value it comes with.
test props-19 {the pane offers a pair's value categories as its dialog does, for every category and attribute} -body {
    ::editor::open $example
    set pair [::editor::insert [::wm::role [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    set word [::wm::attr $pair valueCategory]
    set out [list new [expr {"${word}Value" eq [::wm::className [::c::getFirst [::wm::role $pair value]]]}]]
    ::properties::show $pair
    foreach {category free} $::wm::styleCategories {
        ::editor::set $pair category $category
        if {$free} {
            set w [::editor::openView $pair]
            update
            set field $w.f$::dialogWindow::shownIn($::dialogWindow::row([::wm::role $pair valueCategory]))
            set dialog [list [winfo class $field] [$field cget -values]]
            ::viewWindows::close $w
            if {$dialog ne [list TCombobox [menuOf valueCategory]] || [menuOf valueCategory] ne [lrange $::wm::valueKinds 0 end]} {
                lappend out $category [menuOf valueCategory] $dialog
            }
            continue
        }
        dict for {attribute kind} [dict get $::wm::attributesByCategory $category] {
            ::editor::set $pair attribute $attribute
            if {[menuOf valueCategory] ne [list $kind] || [::wm::attr $pair valueCategory] ne $kind} {
                lappend out $category $attribute [menuOf valueCategory]
            }
        }
    }
    set out
} -result {new 1}

# Texts that differ from the stored one only in blanks, a tab or how a
# number is written: the element, its role, the stored text and the new.
proc nearTexts {} {
    set page [firstOf WebPage start]
    set list [firstOf ListOutputElement]
    set out {}
    foreach {old new} [list "Guest book" "Guest  book" "Guest book" " Guest book" \
                           "Guest book" "Guest\tbook" "Room 1" "Room 01" "Price 10.0" "Price 10"] {
        lappend out $page title $old $new
    }
    lappend out $list maxNumberOfElements 007 7 $page position {60 20} {60.0 20}
}

test props-20 {a text typed or set by a script that differs in a blank, a tab or how a number is written is stored as it is, one step; what a view writes back over the same numbers is none} -body {
    set out {}
    foreach how {typed script} {
        ::editor::open $example
        foreach {e name old new} [nearTexts] {
            # (The old text as a model file may hold it.)
            ::c::setValue_internal [::wm::role $e $name] $old
            ::properties::show $e
            update
            set steps [steps]
            if {$how eq "typed"} {
                set w [::properties::row $name]
                focusOn $w
                $w delete 0 end
                $w insert 0 $new
                event generate $w <Return>
                update
            } else {
                ::editor::set $e $name $new
            }
            lappend out [expr {[::wm::attr $e $name] eq $new}] [expr {[steps] - $steps}]
        }
        lappend out $::editor::modified
    }
    # A drag or a placement that writes back the numbers stored: no step.
    set page [firstOf WebPage start]
    ::editor::set $page position {60 20}
    set steps [steps]
    ::edit::setValue [::wm::role $page position] {60.0 20}
    lappend out [::wm::attr $page position] [expr {[steps] - $steps}]
} -result {1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 {60 20} 0}

# The to-do example's update constant goes into the Boolean column "done";
# its delete compares a constant (put in place of its parameter) with the
# column "title", made an Integer; a value whose column is unset goes into
# none. Each case: the constant, the text typed, and the refusal ("" for a
# value taken).
test props-21 {a constant's value is refused at entry, in the generator's words, where the column it is written into can't take it; taken where the column takes it or where no column is named} -body {
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set title [firstOf DBColumn title]
    ::editor::set $title type DBInteger
    set condition [::c::getFirst [::wm::role [firstOf DataSourceDelete removeTask] conditions]]
    ::editor::set $condition rightOperand ConstantExpression
    set compared [::c::getFirst [::wm::role $condition rightOperand]]
    set update [::c::getFirst [::wm::role [::c::getFirst [::wm::role [firstOf DataSourceUpdate markDone] values]] expression]]
    set insertValue [lindex [::wm::elements [::wm::role [firstOf DataSourceInsert addTask] values]] 1]
    set unnamed [::c::getFirst [::wm::role $insertValue expression]]
    ::editor::set $insertValue column 0x0
    set out {}
    foreach {constant text refusal} [list \
        $update yes {the Boolean column "done" takes 0, 1, true or false, not "yes"} \
        $update "" {the Boolean column "done" takes 0, 1, true or false, not ""} \
        $update true "" \
        $compared big1 {the Integer column "title" takes a whole number, not "big1"} \
        $compared 2147483648 {the Integer column "title" takes a whole number from -2147483648 to 2147483647, not "2147483648"} \
        $compared " 42" "" \
        $unnamed yes ""] {
        ::properties::show $constant
        update
        set before [dump]
        set count [steps]
        typeInto value $text <Return>
        set shown [::properties::refusal value]
        set scripted [errorOf ::editor::set $constant value $text]
        if {$refusal eq ""} {
            set ok [expr {[::wm::attr $constant value] eq $text && [steps] == $count + 1
                          && $scripted eq "no error"}]
        } else {
            set ok [expr {[dump] eq $before && [steps] == $count && $shown eq $refusal
                          && [[::properties::row value] get] eq $text && $scripted eq $refusal}]
        }
        if {!$ok} { lappend out [list $text [::wm::attr $constant value] $shown $scripted] }
    }
    set out
} -result {}


# The pane and Generate judge a constant's value alike, wherever it
# stands: in the to-do example, the update's constant written into the
# column "done" and the delete's compared with the column "title" (each
# column's type changed), a constant of its own type compared with the
# delete's parameter, and a row bound of a limit the start page's list
# reads. Every value goes through ::editor::set (the pane's path), then is
# stored unchecked and generated (the insert's constant, also written into
# "done", holds the same value): the pane refuses exactly what Generate
# refuses, in its words. A place's refusal is {} where the value is taken.
test props-22 {the pane refuses a constant's value exactly where Generate does, in its words: a column's value, a comparison's, a constant of its own type, a row bound} -body {
    set dir [freshFolder props-22]
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set db [firstOf DataBase]
    set insert [::c::getFirst [::wm::role [lindex [::wm::elements [::wm::role [firstOf DataSourceInsert addTask] values]] 1] expression]]
    set update [::c::getFirst [::wm::role [::c::getFirst [::wm::role [firstOf DataSourceUpdate markDone] values]] expression]]
    set delete [firstOf DataSourceDelete removeTask]
    set condition [::c::getFirst [::wm::role $delete conditions]]
    ::editor::set $condition rightOperand ConstantExpression
    set compared [::c::getFirst [::wm::role $condition rightOperand]]
    # A second delete's condition compares its parameter with a constant.
    ::editor::insert [::wm::role $db dataSourceModifications] DataSourceDelete
    set own [lindex [::wm::elements [::wm::role $db dataSourceModifications]] end]
    ::editor::set $own name removeAll
    ::editor::set $own targetDataSource [firstOf DataSourceDB task]
    ::editor::insert [::wm::role $own formalParams] DataSourceFormalParam
    set param [::c::getFirst [::wm::role $own formalParams]]
    ::editor::set $param name which
    ::editor::set $own conditions BinaryExpression
    set ownCondition [::c::getFirst [::wm::role $own conditions]]
    ::editor::set $ownCondition operator =
    ::editor::set $ownCondition leftOperand ParameterValueExpression
    ::editor::set [::c::getFirst [::wm::role $ownCondition leftOperand]] parameter $param
    ::editor::set $ownCondition rightOperand ConstantExpression
    set alone [::c::getFirst [::wm::role $ownCondition rightOperand]]
    # The remove action runs it after the first delete.
    set op [::c::getFirst [::wm::role [firstOf WebAction remove] operations]]
    ::editor::insert [::wm::role [::c::getParent [::c::getParent $op]] operations] DataBaseOperation
    set second [lindex [::wm::elements [::wm::role [firstOf WebAction remove] operations]] end]
    ::editor::set $second filter $own
    ::editor::insert [::wm::role $second params] DataSourceActualParam
    set actual [::c::getFirst [::wm::role $second params]]
    ::editor::set $actual formalParam $param
    ::editor::set $actual expressions WebNodeVariableExpression
    ::editor::set [::c::getFirst [::wm::role $actual expressions]] content \
        [::c::getFirst [::wm::role [firstOf WebAction remove] formalParameter]]
    # The start page's list reads ten tasks from the first row given.
    ::editor::insert [::wm::role $db dataSources] LimitDataSource
    set limit [lindex [::wm::elements [::wm::role $db dataSources]] end]
    ::editor::set $limit name firstTasks
    ::editor::set $limit sourceDataSouce [firstOf DataSourceDB task]
    ::editor::set $limit minRow ConstantExpression
    ::editor::set $limit maxRow ConstantExpression
    ::editor::set [::c::getFirst [::wm::role $limit maxRow]] value 10
    set bound [::c::getFirst [::wm::role $limit minRow]]
    set lib [::c::getFirst [::wm::role $::vlAccess::rootNode library]]
    ::editor::insert [::wm::role $lib navigationElement] NavigationElement
    ::editor::set [firstOf ListOutputElement] dataSource $limit
    ::editor::set [firstOf ListOutputElement] navigationElement [firstOf NavigationElement]
    ::editor::set [firstOf ListOutputElement] maxNumberOfElements 10
    set values [list yes TRUE " 1" 01 "true " "" " 42 " 2147483648 1.5 1e400 2024-02-29 2024-02-30 \
        "1999-12-31 23:59:59" [string repeat a 256]]
    # The constant, the constants that hold the value with it, the element
    # whose type changes (a column, or the constant itself), the types, the
    # one it had.
    set done [firstOf DBColumn done]
    set places [list \
        $update $insert $done {DBBoolean DBInteger DBBigInt DBFloat DBDouble DBDate DBTimeStamp DBString} DBBoolean \
        $compared {} [firstOf DBColumn title] {DBInteger DBBoolean} DBString \
        $alone {} $alone {DBBoolean DBInteger DBDate} DBString \
        $bound {} $bound {DBString} DBString]
    set out {}
    foreach {constant with typed types was} $places {
        foreach type $types {
            ::editor::set $typed type $type
            foreach value $values {
                set pane [errorOf ::editor::set $constant value $value]
                foreach k [list $insert $update $compared $alone $bound] {
                    ::c::setValue_internal [roleOf $k value] 1
                }
                foreach k [list $constant {*}$with] { ::c::setValue_internal [roleOf $k value] $value }
                set generated [errorOf ::editor::generate $dir]
                # Generate's refusal of the value, in the words the pane adds
                # the value to.
                if {[regexp {\("[^\n]*"\): ([^\n]* takes [^\n]*)$} $generated -> words]} {
                    set generated "$words, not \"$value\""
                } elseif {[regexp {: (the row bound [^\n]*)$} $generated -> words]} {
                    set generated $words
                } elseif {[file exists [file join $dir start.php]]} {
                    set generated "no error"
                }
                if {$pane ne $generated} {
                    lappend out [lmap text [list $type $value $pane $generated] { string range $text 0 160 }]
                }
            }
        }
        ::editor::set $typed type $was
    }
    set out
} -cleanup {
    file delete -force $dir
} -result {}
# A constant a form or a handler hands to a typed parameter of an action or
# a page (the to-do example's form, its field's place taken by a constant,
# to the action add's "title"; add's success handler to a parameter "n" of
# the start page), or a call to its data source's (add's operation to the
# insert addTask's "title"), is judged by the pane and by Generate alike,
# in the words the pane adds the value to; while one place is tried, the
# others' parameters are Strings, which take any text. The parameter takes
# the value as the site checks one sent to it, its blanks too.
test props-22.1 {the pane refuses a constant handed to a typed page, action or data source parameter exactly where Generate does, in its words} -body {
    set dir [freshFolder props-22.1]
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set actual [::c::getFirst [::wm::role [firstOf Formular] actualParams]]
    ::editor::set $actual expressions WebNodeConstantExpression
    set toAction [::c::getFirst [::wm::role $actual expressions]]
    set title [::c::getFirst [::wm::role [firstOf WebAction add] formalParameter]]
    set n [::editor::insert [::wm::role [firstOf WebPage start] formalParameter] WebNodeFormalParam]
    ::editor::set $n name n
    set hand [::editor::insert [::wm::role [::c::getFirst [::wm::role [firstOf WebAction add] successpage]] params] \
        WebNodeActualParam]
    ::editor::set $hand formalParam $n
    ::editor::set $hand expressions WebNodeConstantExpression
    set toPage [::c::getFirst [::wm::role $hand expressions]]
    set call [::c::getFirst [::wm::role [::c::getFirst [::wm::role [firstOf WebAction add] operations]] params]]
    ::editor::set $call expressions WebNodeConstantExpression
    set toSource [::c::getFirst [::wm::role $call expressions]]
    set inserted [::c::getValue [roleOf $call formalParam]]
    set values [list abc 42 " 42" 2147483648 1.5 true "" 2024-02-29 2024-02-30 "1999-12-31 23:59:59"]
    set out {}
    foreach {constant typed types} [list \
        $toAction $title {DBInteger DBBoolean DBDate DBFloat DBString} \
        $toPage $n {DBInteger DBTimeStamp DBString} \
        $toSource $inserted {DBInteger DBDate DBString}] {
        foreach other [list $title $n $inserted] { ::editor::set $other type DBString }
        foreach type $types {
            ::editor::set $typed type $type
            foreach value $values {
                set pane [errorOf ::editor::set $constant value $value]
                ::c::setValue_internal [roleOf $constant value] $value
                set generated [errorOf ::editor::generate $dir]
                if {[regexp {\("[^\n]*"\): ([^\n]* takes [^\n]*)$} $generated -> words]} {
                    set generated "$words, not \"$value\""
                } elseif {[file exists [file join $dir start.php]]} {
                    set generated "no error"
                }
                if {$pane ne $generated} {
                    lappend out [lmap text [list $type $value $pane $generated] { string range $text 0 160 }]
                }
            }
        }
        ::editor::set $typed type DBString
    }
    lappend out [errorOf ::editor::set $toPage value x1]
    ::editor::set $n type DBInteger
    lappend out [errorOf ::editor::set $toPage value x1] [errorOf ::editor::set $toPage value " 42"]
    ::editor::set $inserted type DBInteger
    lappend out [errorOf ::editor::set $toSource value 7.5]
} -cleanup {
    file delete -force $dir
} -result {{no error} {the Integer parameter "n" of WebPage "start" takes a whole number, not "x1"} {the Integer parameter "n" of WebPage "start" takes a whole number, not " 42"} {the Integer parameter "title" of DataSourceInsert "addTask" takes a whole number, not "7.5"}}

test props-23 {the pane's menus: one a place, taken again by each element shown there, so that every element of the model shown twice makes no menu the second time; a menu open as its element leaves the pane is taken down, and the next element's row there fills it with its own entries} -body {
    ::editor::open $example
    set ::made 0
    set count {apply {args { incr ::made }}}
    trace add execution ::menu leave $count
    set out {}
    foreach pass {1 2} {
        set ::made 0
        foreach e [elementsBelow $::vlAccess::rootNode] { ::properties::show $e }
        if {$pass == 2} { lappend out $::made }
    }
    trace remove execution ::menu leave $count
    set start [firstOf WebPage start]
    set thanks [firstOf WebPage thanks]
    ::properties::show $start
    update
    set w [::properties::row styleSheetBlock]
    event generate $w <Enter> -x 8 -y 8
    event generate $w <ButtonPress-1> -x 8 -y 8
    event generate $w <ButtonRelease-1> -x 8 -y 8
    update
    set m [$w cget -menu]
    lappend out [winfo ismapped $m] [expr {[grab current] eq $m}]
    ::properties::show $thanks
    update
    lappend out [winfo ismapped $m] [grab current]
    set w [::properties::row styleSheetBlock]
    lappend out [expr {[$w cget -menu] eq $m}]
    uplevel #0 [$m cget -postcommand]
    $m invoke [lsearch -exact [menuLabels $m] entries]
    update
    lappend out [::vlDraw::getFullName [::c::getValue [::wm::role $thanks styleSheetBlock]]] \
        [::c::getValue [::wm::role $start styleSheetBlock]]
} -result {0 1 1 0 {} 1 guestbook.style.entries 0x0}

# A File > New model with a table of the name: answers the table.
proc newTable {name} {
    ::editor::new
    set table [::editor::insert [::wm::role [firstOf DataBase] dataSources] DataSourceDB]
    ::editor::set $table name $name
    return $table
}
# A new model's table of notes and the insert addNote(issue, author, body)
# into it, called by the operation of the action "post", without values:
# answers {operation insert}, ::notes the parameters by name.
proc notesCall {} {
    set table [newTable note]
    set db [firstOf DataBase]
    set insert [::editor::insert [::wm::role $db dataSourceModifications] DataSourceInsert]
    ::editor::set $insert name addNote
    ::editor::set $insert targetDataSource $table
    foreach name {issue author body} {
        set ::notes($name) [::editor::insert [::wm::role $insert formalParams] DataSourceFormalParam]
        ::editor::set $::notes($name) name $name
    }
    set action [::editor::insert [::wm::role [firstOf RootWebZone] webTargets] WebAction]
    ::editor::set $action name post
    set op [::editor::insert [::wm::role $action operations] DataBaseOperation]
    ::editor::set $op filter $insert
    return [list $op $insert]
}
# The names of the parameters the values of the role name, in their order
# ("-" for none).
proc namedBy {role {reference formalParam}} {
    lmap v [::wm::elements $role] {
        set f [::c::getValue [::wm::role $v $reference]]
        expr {[::wm::isNull $f] ? "-" : [::wm::attr $f name]}
    }
}

# The values added one by one, each one's parameter chosen as it comes, in
# the menu's order (author, body, issue, as a newcomer chooses them): each
# value goes to its parameter's place, as far as the call has values, and
# comes there as the call grows; each choice one step, which Undo takes
# back whole. A choice of a place another value holds swaps the two;
# ::editor::set moves nothing, nor does a choice in a paged list's call.
test props-24 {a value's parameter chosen in the pane moves the value to that parameter's place in its call, one step of undo; ::editor::set moves nothing} -body {
    lassign [notesCall] op insert
    set values [::wm::role $op params]
    set out {}
    foreach name {author body issue} {
        ::properties::show $op
        set value [addIn params DataSourceActualParam]
        set before [steps]
        pick formalParam $name
        lappend out [namedBy $values] [expr {[steps] - $before}] [expr {$::properties::element eq $value}]
    }
    lappend out [::editor::undo] [namedBy $values] [::editor::redo] [namedBy $values]
    # The first value, the issue, given the body's place: the body's value
    # goes to the first place.
    set first [::c::getFirst $values]
    ::properties::show $first
    pick formalParam body
    lappend out [namedBy $values] [expr {[lindex [::wm::elements $values] end] eq $first}]
    ::editor::undo
    # A script's set moves nothing.
    ::editor::set [::c::getFirst $values] formalParam $::notes(body)
    lappend out [namedBy $values]
    # A paged list's call passes the page's offset and its rows: its
    # values stay where they stand.
    set limit [::editor::insert [::wm::role [firstOf DataBase] dataSources] LimitDataSource]
    ::editor::set $limit name page
    foreach name {first count} {
        ::editor::set [::editor::insert [::wm::role $limit formalParameters] DataSourceFormalParam] name $name
    }
    set page [::editor::insert [::wm::role [firstOf RootWebZone] webTargets] WebPage]
    set list [::editor::insert [::wm::role [firstIn $page frame] components] ListOutputElement]
    ::editor::set $list dataSource $limit
    foreach name {count first} {
        ::properties::show $list
        addIn dataSourceActualParams DataSourceActualParam
        pick formalParam $name
    }
    lappend out [namedBy [::wm::role $list dataSourceActualParams]]
    # A form condition's values, by their formalparam: two values, the
    # first given the second parameter.
    set between [::editor::insert [::wm::role [firstOf Library] formularconditions] FormularConditionDefinition]
    ::editor::set $between name between
    foreach name {$least $most} {
        ::editor::set [::editor::insert [::wm::role $between params] FormularConditionFormalParam] name $name
    }
    set form [::editor::insert [::wm::role [firstIn $page frame] components] Formular]
    set field [::editor::insert [::wm::role $form elements] FormularTextElement]
    set condition [firstIn $field condition]
    ::editor::set $condition condition $between
    set params [::wm::role $condition params]
    ::editor::insert $params FormularConditionActualParam
    ::editor::insert $params FormularConditionActualParam
    ::properties::show [::c::getFirst $params]
    pick formalparam {$most}
    lappend out [namedBy $params formalparam]
} -result {author 1 1 {body author} 1 1 {issue author body} 1 1 {Set formalParam of post.DataSourceActualParam} {body author -} {Set formalParam of post.DataSourceActualParam} {issue author body} {body author body} 1 {body author body} {count first} {- {$most}}}

# The to-do example's update constant, written into the Boolean column
# "done", given "yes": the refusal stands at the row in the generator's
# words, and the row keeps "yes", marked, through leaving the row and
# coming back; Escape puts the stored value back; a value the column takes
# mends it, one step; Undo ends a refusal too.
test props-25 {a refused value shows at its row, which keeps the text typed, marked, until it is mended or Escape puts the stored value back} -body {
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set constant [firstIn [firstIn [firstOf DataSourceUpdate markDone] values] expression]
    ::properties::show $constant
    set w [::properties::row value]
    set stored [::wm::attr $constant value]
    set count [steps]
    set state {[list [$w get] [$w cget -style] [::properties::refusal value]]}
    typeInto value yes <Return>
    set out [list {*}[subst $state] [.props.message cget -text]]
    typeInto value yes leave
    focusOn $w
    lappend out {*}[subst $state]
    event generate $w <KeyPress> -keysym Escape
    update
    lappend out [expr {[$w get] eq $stored}] {*}[lrange [subst $state] 1 end]
    # The stored text typed again, then one the column takes.
    typeInto value maybe <Return>
    typeInto value $stored <Return>
    lappend out {*}[lrange [subst $state] 1 end] [expr {[steps] - $count}]
    typeInto value maybe <Return>
    typeInto value 0 <Return>
    lappend out {*}[subst $state] [::wm::attr $constant value] [expr {[steps] - $count}]
    typeInto value no <Return>
    ::editor::undo
    update
    lappend out {*}[subst $state]
} -result [list yes Refused.TEntry {the Boolean column "done" takes 0, 1, true or false, not "yes"} {} \
    yes Refused.TEntry {the Boolean column "done" takes 0, 1, true or false, not "yes"} 1 TEntry {} \
    TEntry {} 0 0 TEntry {} 0 1 1 TEntry {}]

# A text typed into a row and not applied (no Return, the focus still in
# the row) is what the row shows: Ctrl+S saves it, and before the model is
# dropped it counts as a change, so that the question whether to save is
# asked for a model saved but for it (here put off by Escape).
test props-25.1 {a text typed into a row and not yet applied is applied by a save and by the question before the model is dropped} -body {
    set dir [freshFolder props-25.1]
    set model [file join $dir todo.tcl]
    file copy [file join $::env(WM_SOURCE) examples todo.tcl] $model
    ::editor::open $model
    ::properties::show [firstOf DataSourceDB task]
    typeInto name chores ""
    event generate [::properties::row name] <Control-s>
    update
    set out [list [string match {*DataSourceDB*name chores*} [readFile $model]] $::editor::modified]
    typeInto name jobs ""
    set ::asked {}
    after 200 {
        lappend ::asked [winfo exists .ask]
        set b [lindex [winfo children .ask.buttons] 0]
        focus -force $b
        event generate $b <Escape>
    }
    lappend out [::editor::confirmDiscard quitting] $::asked [::wm::attr [firstOf DataSourceDB] name] \
        $::editor::modified
} -result {1 0 0 1 jobs 1}

# A comparison inside a comparison: each heading names its place under the
# filter, and Up leads from each to the element that holds it, up to the
# model's root, whose Up is off; a value by its position in its list.
test props-26 {the pane's heading names the element's place (its role, and its position in a list), and Up shows the element that holds it} -body {
    lassign [notesCall] op insert
    set filter [::editor::insert [::wm::role [firstOf DataBase] dataSources] DataSourceProjectionFilter]
    ::editor::set $filter name openIssues
    ::editor::set $filter condition BinaryExpression
    set outer [firstIn $filter condition]
    ::editor::set $outer leftOperand BinaryExpression
    set inner [firstIn $outer leftOperand]
    ::editor::insert [::wm::role $op params] DataSourceActualParam
    set value [::editor::insert [::wm::role $op params] DataSourceActualParam]
    set out {}
    foreach element [list $inner $outer [firstIn $outer rightOperand] $value] {
        ::properties::show $element
        lappend out [.props.name cget -text] [.props.up cget -text]
    }
    ::properties::show $inner
    set shown {}
    while {[.props.up instate !disabled] && [llength $shown] < 10} {
        .props.up invoke
        update
        lappend shown [::wm::className $::properties::element]
    }
    lappend out $shown [.props.up cget -text]
} -result {openIssues.condition.leftOperand {Up: openIssues.condition} openIssues.condition {Up: openIssues} openIssues.condition.rightOperand {Up: openIssues.condition} {post.operations[1].params[2]} {Up: post.operations[1]} {BinaryExpression DataSourceProjectionFilter DataBase WebApplication Root} {Up: nothing holds the model's root}}

# A comparison whose constant was made before its column was chosen: the
# column chosen (on either side) gives the constant the column's type in
# the same step, which Undo takes back whole.
test props-27 {a comparison's column, once chosen, gives the constant it is compared with the column's type in the same step} -body {
    set table [newTable issue]
    set db [firstOf DataBase]
    set isopen [::editor::insert [::wm::role $table columns] DBColumn]
    ::editor::set $isopen name isopen
    ::editor::set $isopen type DBBoolean
    set out {}
    foreach {constantSide columnSide} {rightOperand leftOperand leftOperand rightOperand} {
        set filter [::editor::insert [::wm::role $db dataSources] DataSourceProjectionFilter]
        ::editor::set $filter sourceDataSource $table
        ::editor::set $filter condition BinaryExpression
        set comparison [firstIn $filter condition]
        ::editor::set $comparison $constantSide ConstantExpression
        ::editor::set $comparison $columnSide ColumnValueExpression
        set constant [firstIn $comparison $constantSide]
        lappend out [::wm::className [firstIn $constant type]]
        ::properties::show [firstIn $comparison $columnSide]
        set count [steps]
        pick column isopen
        lappend out [::wm::className [firstIn $constant type]] [expr {[steps] - $count}]
        ::editor::undo
        lappend out [::wm::className [firstIn $constant type]]
    }
    set out
} -result {DBString DBBoolean 1 DBString DBString DBBoolean 1 DBString}

# The menus name each entry by its own name, the same before and after the
# application is named; where two read alike, each by the names of the
# elements that hold it before it, as far as it takes; an update's target
# is one of the tables, not the filter beside them.
test props-28 {a reference menu lists what its role takes, each entry by its own name, with its holders' names only where two would read alike} -body {
    ::editor::new
    set app [firstOf WebApplication]
    set db [firstOf DataBase]
    set zone [firstOf RootWebZone]
    foreach name {issue comment} {
        set tables($name) [::editor::insert [::wm::role $db dataSources] DataSourceDB]
        ::editor::set $tables($name) name $name
    }
    set filter [::editor::insert [::wm::role $db dataSources] DataSourceProjectionFilter]
    ::editor::set $filter name commentsOf
    ::editor::set $filter sourceDataSource $tables(comment)
    set update [::editor::insert [::wm::role $db dataSourceModifications] DataSourceUpdate]
    ::editor::set $update name closeIssue
    set start [::editor::insert [::wm::role $zone webTargets] WebPage]
    ::editor::set $start name start
    set desk [::editor::insert [::wm::role $zone webTargets] SubWebZone]
    ::editor::set $desk name maint
    ::editor::set [::editor::insert [::wm::role $desk webTargets] WebPage] name start
    ::editor::set [::editor::insert [::wm::role $desk webTargets] WebAction] name closeAct
    set entry [::editor::insert [::wm::role [firstOf NavigationBar] elements] NavigationBarElement]
    set out {}
    foreach name {{} tracker} {
        ::editor::set $app name $name
        ::properties::show $update
        lappend out [menuOf targetDataSource]
        ::properties::show $entry
        lappend out [menuOf target]
    }
    ::properties::show $update
    pick targetDataSource issue
    lappend out [expr {[::c::getValue [::wm::role $update targetDataSource]] eq $tables(issue)}] \
        [wholeIn targetDataSource]
} -result {{(none) comment issue} {(none) closeAct maint maint.start start} {(none) comment issue} {(none) closeAct maint maint.start tracker.start} 1 tracker.issue}

cleanupTests
