# The messages pane leads to the element a message is about: a message
# names its element once, an unnamed one by where it stands (two of one
# kind read apart), says what is missing in its role's words, and a double
# click on it opens the view that draws the element and selects it there.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
set dir [freshFolder messages]
set env(XDG_CONFIG_HOME) [file join $dir config]

# A new element of the type at the end of the element's role, inserted as
# the script API inserts it, with the attribute values given.
proc insert {element role type args} {
    set new [::editor::insert [roleOf $element $role] $type]
    foreach {name value} $args { ::editor::set $new $name $value }
    return $new
}
# The pane's lines as text, and the element of each ("" for none).
proc paneLines {} { return [split [::editor::messagesText] \n] }
proc paneElements {} {
    set out {}
    for {set line 0} {$line < [llength [paneLines]]} {incr line} {
        lappend out [::editor::messageElement $line]
    }
    return $out
}
# A double click on the line of the pane as the pointer gives it, and the
# idle time that follows.
proc doubleClick {line} {
    # The pointer off every window first, so that no canvas it happens to
    # lie over (an <Enter> as the new view maps) is made the one in use.
    event generate . <Motion> -warp 1 -x [expr {[winfo screenwidth .] - 1 - [winfo rootx .]}] \
        -y [expr {[winfo screenheight .] - 1 - [winfo rooty .]}]
    update
    set t .messages.text
    $t see [expr {$line + 1}].0
    update idletasks
    lassign [$t bbox [expr {$line + 1}].0] x y
    ::editor::messageClicked $t [expr {$x + 2}] [expr {$y + 2}]
    update
}
proc closeViews {} {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
}

wm geometry . 1200x900+0+0
::editor::window
update

# A File > New model with a page "start" of two lists and a lone form, a
# database of two unnamed deletes and a named one, and a zone "staff".
proc newModel {} {
    set root [::editor::new]
    set app [firstIn $root webApp]
    set zone [firstIn $app webZone]
    set page [insert $zone webTargets WebPage name start]
    set frame [firstIn $page frame]
    set db [firstIn $app database]
    dict create root $root app $app zone $zone page $page frame $frame db $db \
        lists [list [insert $frame components ListOutputElement] [insert $frame components ListOutputElement]] \
        form [insert $frame components Formular] \
        deletes [list [insert $db dataSourceModifications DataSourceDelete] \
                     [insert $db dataSourceModifications DataSourceDelete] \
                     [insert $db dataSourceModifications DataSourceDelete name clear]] \
        staff [insert $zone webTargets SubWebZone name staff]
}

test messages-1 {an element is named once: by its name, else by where it stands, its place among its kind when there are several, and the levels of a deep one counted} -body {
    set m [newModel]
    set frame [dict get $m frame]
    for {set k 0} {$k < 23} {incr k} { lappend headings [insert $frame components Heading] }
    # Tables in tables, three deep: the innermost cell's frame.
    set inner $frame
    foreach level {1 2 3} {
        set table [insert $inner components Table]
        set row [insert $table rows TableRow]
        set inner [firstIn [insert $row cells TableCell] content]
    }
    set cases [list \
        [dict get $m root]                    {the model} \
        [dict get $m app]                     {the WebApplication} \
        [dict get $m zone]                    {the RootWebZone} \
        [dict get $m page]                    {WebPage "start"} \
        [dict get $m staff]                   {SubWebZone "staff"} \
        $frame                                {the Frame of WebPage "start"} \
        [dict get $m form]                    {the Formular of the Frame of WebPage "start"} \
        [lindex [dict get $m lists] 0]        {the 1st ListOutputElement of the Frame of WebPage "start"} \
        [lindex [dict get $m lists] 1]        {the 2nd ListOutputElement of the Frame of WebPage "start"} \
        [lindex [dict get $m deletes] 0]      {the 1st DataSourceDelete of the DataBase} \
        [lindex [dict get $m deletes] 1]      {the 2nd DataSourceDelete of the DataBase} \
        [lindex [dict get $m deletes] 2]      {DataSourceDelete "clear"} \
        [lindex $headings 2]                  {the 3rd Heading of the Frame of WebPage "start"} \
        [lindex $headings 10]                 {the 11th Heading of the Frame of WebPage "start"} \
        [lindex $headings 11]                 {the 12th Heading of the Frame of WebPage "start"} \
        [lindex $headings 12]                 {the 13th Heading of the Frame of WebPage "start"} \
        [lindex $headings 20]                 {the 21st Heading of the Frame of WebPage "start"} \
        [lindex $headings 21]                 {the 22nd Heading of the Frame of WebPage "start"} \
        $inner                                {the Frame of the TableCell of the TableRow of the Table of the Frame, 9 levels below WebPage "start"} \
    ]
    set wrong {}
    foreach {element label} $cases {
        set got [::wm::names::label $element]
        if {$got ne $label} { lappend wrong [list $label $got] }
    }
    set wrong
} -result {}

test messages-2 {every reference a run needs and misses, and every name it can not take, is a line of its own, naming its element once (two unnamed ones apart) and saying what is missing; each line keeps its element} -body {
    set m [newModel]
    lassign [dict get $m deletes] first second named
    lassign [dict get $m lists] list1 list2
    set failed [catch {::editor::generate [file join $dir unset]}]
    set lines [lrange [paneLines] 1 end]
    set elements [lrange [paneElements] 1 end]
    list $failed [join $lines \n] \
        [expr {$elements eq [list $list1 $list2 [dict get $m form] $first $first [firstIn $first conditions] \
                                 $second $second [firstIn $second conditions] $named [firstIn $named conditions] {}]}]
} -result [list 1 [join {
    {error: the 1st ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)}
    {error: the 2nd ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)}
    {error: the Formular of the Frame of WebPage "start": its action is not set (it refers to a WebNode)}
    {error: Data modification "" (the 1st DataSourceDelete of the DataBase): the name can not be a PHP name (letters, digits and "_", not starting with a digit)}
    {error: the 1st DataSourceDelete of the DataBase: its targetDataSource is not set (it refers to a DataSourceDB)}
    {error: the ColumnValueExpression of the 1st DataSourceDelete of the DataBase: its column is not set (it refers to a DBColumn)}
    {error: Data modification "" (the 2nd DataSourceDelete of the DataBase): the name can not be a PHP name (letters, digits and "_", not starting with a digit)}
    {error: the 2nd DataSourceDelete of the DataBase: its targetDataSource is not set (it refers to a DataSourceDB)}
    {error: the ColumnValueExpression of the 2nd DataSourceDelete of the DataBase: its column is not set (it refers to a DBColumn)}
    {error: DataSourceDelete "clear": its targetDataSource is not set (it refers to a DataSourceDB)}
    {error: the ColumnValueExpression of DataSourceDelete "clear": its column is not set (it refers to a DBColumn)}
    {The site was not generated completely.}
} \n] 1]

test messages-3 {a double click on a message opens the view that draws its element and selects it there; a line about no element, or one that left the model, opens nothing and keeps the messages} -body {
    closeViews
    set m [newModel]
    lassign [dict get $m deletes] first second
    catch {::editor::generate [file join $dir unset]}
    set out {}
    # Line 2 is the 2nd list, line 8 the 2nd delete's target (line 0 says
    # where the site goes).
    foreach {line element viewed} [list 2 [lindex [dict get $m lists] 1] [dict get $m page] \
                                        8 $second [dict get $m db]] {
        doubleClick $line
        set w [lindex [::viewWindows::windows] 0]
        lappend out [expr {[dict get [::viewWindows::windowInfo $w] element] eq $viewed}] \
            [expr {$::vlDraw::canvas eq "$w.canvas" && $::vlDraw::selected eq $element}] \
            [expr {$::properties::element eq $element}]
        closeViews
    }
    set text [::editor::messagesText]
    # The first line names no element; the deleted one's line stays, and
    # the status line says why nothing opens.
    ::properties::show 0x0
    doubleClick 0
    lappend out [llength [::viewWindows::windows]] [::wm::isNull $::properties::element]
    ::editor::delete $first
    doubleClick 5
    lappend out [llength [::viewWindows::windows]] [::editor::statusText] \
        [expr {[::editor::messagesText] eq $text}]
} -result {1 1 1 1 1 1 0 1 0 {the element of the message is no longer in the model} 1}

test messages-3.1 {a line whose element was undone, then made again by the editor for another insertion, leads nowhere} -body {
    closeViews
    set m [newModel]
    set db [dict get $m db]
    set extra [insert $db dataSourceModifications DataSourceDelete]
    catch {::editor::generate [file join $dir unset]}
    set line [lsearch -exact [paneElements] $extra]
    ::editor::undo
    # A new step drops the undone insertion: its element is free again.
    ::editor::set [dict get $m page] title Books
    set again [insert $db dataSourceModifications DataSourceDelete]
    doubleClick $line
    list [expr {$line > 0}] [expr {$again eq $extra}] [llength [::viewWindows::windows]] \
        [::editor::statusText]
} -result {1 1 0 {the element of the message is no longer in the model}}

test messages-4 {a message about an element the overview draws selects it on the overview; a warning leads to its element too} -body {
    closeViews
    set zone [firstIn [firstIn [::editor::new] webApp] webZone]
    # A name the pane refuses, as a model file may hold it.
    set page [insert $zone webTargets WebPage]
    ::c::setValue_internal [roleOf $page name] "a b"
    set staff [insert $zone webTargets SubWebZone name staff]
    ::editor::insert [roleOf $staff globalparams] WebNodeFormalParam
    catch {::editor::generate [file join $dir named]}
    set lines [paneLines]
    set warning [lsearch -glob $lines {warning: SubWebZone "staff": *}]
    set error [lsearch -glob $lines {error: Web page "a b": *}]
    set out [list [expr {$warning > 0}] [expr {$error > 0}]]
    foreach {line element} [list $warning $staff $error $page] {
        doubleClick $line
        lappend out [llength [::viewWindows::windows]] [expr {$::vlDraw::canvas eq [::viewWindows::mainCanvas]}] \
            [expr {$::vlDraw::selected eq $element}]
    }
    set out
} -result {1 1 0 1 1 0 1 1}

test messages-5 {past twenty unset references the rest are counted on a line of no element} -body {
    set frame [firstIn [insert [firstIn [firstIn [::editor::new] webApp] webZone] webTargets WebPage name start] frame]
    for {set k 0} {$k < 23} {incr k} { lappend lists [insert $frame components ListOutputElement] }
    catch {::editor::generate [file join $dir many]}
    set lines [lrange [paneLines] 1 end-1]
    list [llength $lines] [lindex $lines 19] [lindex $lines end] \
        [expr {[lrange [paneElements] 1 end-1] eq [concat [lrange $lists 0 19] {{}}]}]
} -result {21 {error: the 20th ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)} {error: and 3 more the site refuses (references not set, names it can not take, calls of too few values, values out of their place)} 1}

# An action storing through an insert of the parameters t and y, its call's
# two values crossed: the first names y, the second t. Each value's refusal
# leads to the web action view, the call drawn with the value selected.
test messages-6 {a double click on the refusal of a value that names another parameter than the one at its place opens the view of its call (a web action's, a page's) with the value selected} -body {
    closeViews
    set root [::editor::new]
    set app [firstIn $root webApp]
    set zone [firstIn $app webZone]
    set db [firstIn $app database]
    set book [insert $db dataSources DataSourceDB name book]
    set insert [insert $db dataSourceModifications DataSourceInsert name addBook targetDataSource $book]
    set t [insert $insert formalParams DataSourceFormalParam name t]
    set y [insert $insert formalParams DataSourceFormalParam name y]
    set action [insert $zone webTargets WebAction name store]
    set op [insert $action operations DataBaseOperation filter $insert]
    set first [insert $op params DataSourceActualParam formalParam $y]
    set second [insert $op params DataSourceActualParam formalParam $t]
    catch {::editor::generate [file join $dir crossed]}
    set got {}
    foreach value [list $first $second] {
        set line [lsearch -exact [paneElements] $value]
        lappend got [string match {error: *: its formalParam names DataSourceFormalParam *, the * parameter of DataSourceInsert "addBook", but the call passes it, the *} [lindex [paneLines] $line]]
        doubleClick $line
        set w [lindex [::viewWindows::windows] 0]
        lappend got [expr {[dict get [::viewWindows::windowInfo $w] element] eq $action}] \
            [expr {$::vlDraw::canvas eq "$w.canvas" && $::vlDraw::selected eq $value}]
        closeViews
    }
    # A page's list of a filter of the parameters a and b, its values
    # crossed: the refusal leads to the page's view, the value selected.
    set filter [insert $db dataSources DataSourceProjectionFilter name some sourceDataSource $book]
    set a [insert $filter formalParameters DataSourceFormalParam name a]
    set b [insert $filter formalParameters DataSourceFormalParam name b]
    set page [insert $zone webTargets WebPage name shelf]
    set list [insert [firstIn $page frame] components ListOutputElement dataSource $filter]
    set listed [insert $list dataSourceActualParams DataSourceActualParam formalParam $b]
    insert $list dataSourceActualParams DataSourceActualParam formalParam $a
    catch {::editor::generate [file join $dir crossed]}
    doubleClick [lsearch -exact [paneElements] $listed]
    set w [lindex [::viewWindows::windows] 0]
    lappend got [expr {[dict get [::viewWindows::windowInfo $w] element] eq $page}] \
        [expr {$::vlDraw::canvas eq "$w.canvas" && $::vlDraw::selected eq $listed}]
    closeViews
    set got
} -result {1 1 1 1 1 1 1 1}

# The to-do example's update constant for the Boolean column "done" holds a
# value the column can't take (as a model file may hold it): Generate's
# message names the constant, and a double click on it opens the database
# view with the constant selected, not the update around it.
test messages-7 {a double click on the refusal of a constant selects the constant in the database view} -body {
    closeViews
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set update [firstOf DataSourceUpdate markDone]
    set constant [::c::getFirst [::wm::role [::c::getFirst [::wm::role $update values]] expression]]
    ::c::setValue_internal [roleOf $constant value] yes
    catch {::editor::generate [file join $dir constant]}
    set line [lsearch -glob [paneLines] {error: *("yes"): the Boolean column "done" takes 0, 1, true or false}]
    set out [list [expr {$line > 0}] [expr {[::editor::messageElement $line] eq $constant}]]
    doubleClick $line
    set w [lindex [::viewWindows::windows] 0]
    lappend out [expr {[dict get [::viewWindows::windowInfo $w] element] eq [firstOf DataBase]}] \
        [expr {$::vlDraw::canvas eq "$w.canvas" && $::vlDraw::selected eq $constant}] \
        [expr {$::properties::element eq $constant}] \
        [expr {[llength [$w.canvas find withtag elem:$constant]] > 0}]
    closeViews
    set out
} -result {1 1 1 1 1 1}

# A received model's constant of 150,000 characters (of a Boolean column):
# Generate's refusal quotes it, and the pane shows the line cut to its
# bound (the text widget would take a minute over a line of megabytes);
# the cut line still leads to the constant.
test messages-8 {a message of a huge value is shown cut, and its double click still leads to the element} -body {
    closeViews
    ::editor::open [file join $::env(WM_SOURCE) examples todo.tcl]
    set update [firstOf DataSourceUpdate markDone]
    set constant [::c::getFirst [::wm::role [::c::getFirst [::wm::role $update values]] expression]]
    ::c::setValue_internal [roleOf $constant value] [string repeat y 150000]
    catch {::editor::generate [file join $dir huge]}
    set line [lsearch -glob [paneLines] {error: *("yyy*}]
    set shown [lindex [paneLines] $line]
    set out [list [expr {$line > 0}] [expr {[string length $shown] == $::editor::messageLength}] \
        [string index $shown end] [expr {[::editor::messageElement $line] eq $constant}]]
    doubleClick $line
    lappend out [expr {$::properties::element eq $constant}]
    closeViews
    set out
} -result [list 1 1 \u2026 1 1]

# A refused Generate of a model with many unset references says so on the
# status line in one long line: the window keeps its width, whether the
# user sized it or it takes its natural size, and the line shows what fits
# with an ellipsis, its whole text in the messages pane (Generate's lines
# there already); a long status of its own is added whole to the pane, a
# short one is not.
test messages-9 {the status line is cut to the window's width, its whole text in the messages pane, and no message resizes the window} -body {
    closeViews
    set frame [firstIn [insert [firstIn [firstIn [::editor::new] webApp] webZone] webTargets WebPage name start] frame]
    for {set k 0} {$k < 12} {incr k} { insert $frame components ListOutputElement }
    set out {}
    foreach size {{} 900x700} {
        wm geometry . $size
        update
        set before [list [winfo reqwidth .] [winfo width .]]
        catch {::editor::generate [file join $dir many]}
        update
        set whole [::editor::statusText]
        set shown [.status cget -text]
        lappend out [expr {[list [winfo reqwidth .] [winfo width .]] eq $before}] \
            [expr {[string length $whole] > 1000}] [string index $shown end] \
            [expr {[font measure [::textFit::fontOf .status] $shown] <= [winfo width .status]}] \
            [expr {[string first [lindex [split [string range $whole [string length "Generating failed: "] end] \n] 0] [::editor::messagesText]] >= 0}]
    }
    set long "Not set: [string repeat {a reason that goes on } 40]"
    set lines [llength [split [::editor::messagesText] \n]]
    ::editor::status $long
    ::editor::status "Short"
    lappend out [lindex [split [::editor::messagesText] \n] end] [expr {[llength [split [::editor::messagesText] \n]] - $lines}] \
        [::editor::statusText] [.status cget -text]
    set out
} -cleanup {
    wm geometry . 1200x900+0+0
    update
} -result [list 1 1 \u2026 1 1 1 1 \u2026 1 1 "Not set: [string repeat {a reason that goes on } 40]" 1 Short Short]

# What the status line shows cut the messages pane holds whole, however
# it came to be cut: a status set while the window is out of sight (as a
# failed open at the start sets it) when the window shows, and one shown
# whole when the window is narrowed; each once, however often the window
# is narrowed again.
test messages-9.1 {a status that comes to show cut, as the window shows or is narrowed, is added whole to the messages pane once} -body {
    wm geometry . 1200x900
    update
    set lines [llength [paneLines]]
    set hidden "Cannot open [string repeat {a folder with a long name/} 8]model.tcl: no such file"
    wm withdraw .
    update
    ::editor::status $hidden
    update
    set out [list [expr {[llength [paneLines]] - $lines}]]
    wm deiconify .
    update
    lappend out [expr {[llength [paneLines]] - $lines}] [lindex [paneLines] end]
    set whole "Saved [string repeat {a name } 12]"
    ::editor::status $whole
    update
    lappend out [expr {[.status cget -text] eq $whole}] [expr {[llength [paneLines]] - $lines}]
    foreach size {600x900 1200x900 500x900} {
        wm geometry . $size
        update
    }
    lappend out [string index [.status cget -text] end] [expr {[llength [paneLines]] - $lines}] \
        [lindex [paneLines] end]
} -cleanup {
    wm deiconify .
    wm geometry . 1200x900+0+0
    update
} -result [list 0 1 "Cannot open [string repeat {a folder with a long name/} 8]model.tcl: no such file" \
    1 1 \u2026 2 "Saved [string repeat {a name } 12]"]

# The seconds of a long open, ticking on the status line of a window too
# narrow for a long file name, are a passing hint: each shows cut, and none
# is added to the messages pane (the progress window says what is opened).
test messages-10 {an open's seconds on the status line, cut to the window's width, add nothing to the messages pane} -body {
    wm geometry . 700x700
    update
    set lines [paneLines]
    set file [file join $dir [string repeat {a model with a long name } 8].tcl]
    set shown {}
    for {set elapsed 0} {$elapsed <= 4000} {incr elapsed 100} {
        ::editor::loading $file $elapsed
        if {[string match "Opening *" [::editor::statusText]]} { lappend shown [.status cget -text] }
    }
    destroy .loading
    list [expr {[llength $shown] > 30}] [string index [lindex $shown end] end] \
        [expr {[paneLines] eq $lines}]
} -cleanup {
    destroy .loading
    set ::editor::progressCancelled 0
    wm geometry . 1200x900+0+0
    update
} -result [list 1 \u2026 1]

closeViews
file delete -force $dir
cleanupTests
