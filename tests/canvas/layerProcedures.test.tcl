# The procedures that the views and dialogs call, in both Tcl layers: one
# table of cases per layer (the recording layer's answer and log, the canvas
# layer's answer and canvas item), the recording layer's fault switch, and
# the canvas layer's dialog object edited through its widgets.
package require tcltest
namespace import ::tcltest::*

source [file join $::wm::scriptDir layers.tcl]

# ---------------------------------------------------------------------------
# The model: a web application "app" whose database "shop" holds the data
# source "Customers" with the column "id" (of type DBString); the page
# "Start" in the root web zone; a style-sheet block with a pair of category
# Font holding a size value; image fragments with a good, a broken and a
# missing image file.

source [file join $::env(WM_TESTS) common smallModels.tcl]
proc setAttr {element name value} { ::c::setValue_internal [roleOf $element $name] $value }
proc append_ {element name sub} { ::c::insertBefore_internal [::c::getEOL [roleOf $element $name]] $sub }
proc newNamed {type name} {
    set e [::wm::newElement $type]
    setAttr $e name $name
    return $e
}

set dir [file join [temporaryDirectory] layerProcedures]
file delete -force $dir
file mkdir $dir
set picture [image create photo -width 4 -height 3]
$picture put #ff0000 -to 0 0 4 3
$picture write [file join $dir logo.gif] -format gif
image delete $picture
set f [open [file join $dir broken.gif] w]; puts $f "no picture"; close $f

set root [::wm::newElement Root]
set app [firstIn $root webApp]
setAttr $app name app
set zone [firstIn $app webZone]
set page [newNamed WebPage Start]
append_ $zone webTargets $page
set db [firstIn $app database]
setAttr $db name shop
set ds [newNamed DataSourceDB Customers]
append_ $db dataSources $ds
set col [newNamed DBColumn id]
append_ $ds columns $col
set colType [::wm::newElement DBString]
append_ $col type $colType

set block [newNamed CustomStyleSheetBlock main]
append_ [firstIn $app styleSheet] custom $block
set pair [::wm::newElement StyleSheetPair]
append_ $block pairs $pair
setAttr $pair category Font
set size [::wm::newElement SizeValue]
append_ $pair value $size
set customPair [::wm::newElement StyleSheetPair]
setAttr $customPair category custom

set formal [newNamed FormularConditionFormalParam limit]
set actual [::wm::newElement FormularConditionActualParam]
::c::setValue_internal [roleOf $actual formalparam] $formal
set unsetActual [::wm::newElement FormularConditionActualParam]

proc fragment {file} {
    set e [::wm::newElement ImageFragment]
    setAttr $e imageName $file
    return $e
}
set goodImage [fragment [file join $dir logo.gif]]
set brokenImage [fragment [file join $dir broken.gif]]
set missingImage [fragment [file join $dir nosuch.gif]]
set noImage [fragment ""]

set fontChoices [list font-family font-family font-size font-size font-style font-style \
    font-weight font-weight text-align text-align text-decoration text-decoration]
set categoryChoices {Color Color Font Font Padding Padding Border Border List List Link Link Custom Custom}

# The names cases, the same in both layers: {call answer log}, the log line
# as the recording layer writes it with the handles named after the model.
set nameCases [list \
    [list [list ::vlDraw::getRelativeName 0x0 $ds] "###" \
         {vlDraw::getRelativeName 0x0 @DataSourceDB:Customers}] \
    [list [list ::vlDraw::getRelativeName $col $ds] id \
         {vlDraw::getRelativeName @DBColumn:id @DataSourceDB:Customers}] \
    [list [list ::vlDraw::getRelativeName $col $page] shop.Customers.id \
         {vlDraw::getRelativeName @DBColumn:id @WebPage:Start}] \
    [list [list ::vlDraw::getRelativeName $ds $col] Customers \
         {vlDraw::getRelativeName @DataSourceDB:Customers @DBColumn:id}] \
    [list [list ::vlDraw::getRelativeName $colType $col] DBString \
         {vlDraw::getRelativeName @DBString @DBColumn:id}] \
    [list [list ::vlDraw::getRelativeName $root $page] Root \
         {vlDraw::getRelativeName @Root @WebPage:Start}] \
    [list [list ::vlDraw::getRelativeName $page $root] app.Start \
         {vlDraw::getRelativeName @WebPage:Start @Root}] \
    [list [list ::vlDraw::getFullName $col] app.shop.Customers.id \
         {vlDraw::getFullName @DBColumn:id}] \
    [list [list ::vlDraw::getFullName $colType] app.shop.Customers.id.DBString \
         {vlDraw::getFullName @DBString}] \
    [list [list ::vlDraw::getFullName $root] Root {vlDraw::getFullName @Root}] \
    [list [list ::getAttributeList [roleOf $pair attribute]] $fontChoices \
         {getAttributeList @StyleSheetPair.attribute}] \
    [list [list ::c::evalSimplePathExpression $actual THIS.formalparam.VALUE.name.VALUE] limit \
         {c::evalSimplePathExpression @FormularConditionActualParam THIS.formalparam.VALUE.name.VALUE}] \
    [list [list ::c::evalSimplePathExpression $unsetActual THIS.formalparam.VALUE.name.VALUE] "" \
         {c::evalSimplePathExpression @FormularConditionActualParam THIS.formalparam.VALUE.name.VALUE}] \
]

# ---------------------------------------------------------------------------
# Recording layer: each case {call answer log}, run after a reset with the
# handles named after the model.

proc recordCase {call} {
    ::rec::reset
    set ::rec::naming model
    try {
        set answer [uplevel #0 $call]
    } finally {
        set ::rec::naming order
    }
    return [list $answer [::rec::text]]
}

test recordingProcedures-1 {every new procedure: its answer and its log line} -setup {
    useRecordingLayer
} -body {
    set cases [concat $nameCases [list \
        [list [list ::getImageId $goodImage] [file join $dir logo.gif] \
             {getImageId @ImageFragment}] \
        [list [list ::SpecialDialogView renewCreate [roleOf $pair category] Listbox \
                   [list -values $categoryChoices -label category -labelWidth 13 -enabled 1]] "" \
             [list SpecialDialogView renewCreate @StyleSheetPair.category Listbox \
                  [list -values $categoryChoices -label category -labelWidth 13 -enabled 1]]] \
        [list [list ::vlDraw::createObject $size rectangle {0 0 20 10} \
                   {-fill {no colour} -outline black -width 1 -stipple {}} {}] 1 \
             [list vlDraw::createObject @SizeValue rectangle {0 0 20 10} \
                  {-fill {no colour} -outline black -width 1 -stipple {}} {}]] \
        [list [list ::vlDraw::createSeparators $col {0 0 0 0 1 0 1 0} {{, }}] {14 0 0 14 1 14 1 1} \
             [list vlDraw::createSeparators @DBColumn:id {0 0 0 0 1 0 1 0} {{, }}]] \
    ]]
    set failed {}
    foreach c $cases {
        lassign $c call answer logLine
        lassign [recordCase $call] got log
        if {$got ne $answer || $log ne $logLine} { lappend failed [list $call $got $log] }
    }
    set failed
} -result {}

test recordingProcedures-2 {a category outside the table offers every property once} -setup {
    useRecordingLayer
} -body {
    lassign [recordCase [list ::getAttributeList [roleOf $customPair attribute]]] got log
    list [expr {[llength $got] > [llength $fontChoices]}] \
        [expr {[llength [lsort -unique $got]] * 2 == [llength $got]}] \
        [expr {"font-size" in $got && "border-color" in $got}] $log
} -result {1 1 1 {getAttributeList @StyleSheetPair.attribute}}

test recordingProcedures-3 {the fault switch makes each new procedure fail, logged first} -setup {
    useRecordingLayer
} -body {
    set out {}
    foreach call [list \
            [list ::vlDraw::getRelativeName $col $ds] \
            [list ::vlDraw::getFullName $col] \
            [list ::getAttributeList [roleOf $pair attribute]] \
            [list ::getImageId $goodImage] \
            [list ::SpecialDialogView renewCreate [roleOf $pair category] Listbox {-label category}] \
            [list ::vlDraw::createSeparators $col {0 0 0 0 1 0 1 0} {,}]] {
        ::rec::reset
        set name [string trimleft [lindex $call 0] :]
        ::rec::failOn $name 1
        lappend out [catch {uplevel #0 $call} message] $message [llength [::rec::log]]
    }
    set out
} -result {1 {recorded failure of vlDraw::getRelativeName} 1 1 {recorded failure of vlDraw::getFullName} 1 1 {recorded failure of getAttributeList} 1 1 {recorded failure of getImageId} 1 1 {recorded failure of SpecialDialogView} 1 1 {recorded failure of vlDraw::createSeparators} 1}

# ---------------------------------------------------------------------------
# Canvas layer: each case {call check expected}; the check script sees the
# call's answer in $answer and the canvas in $c, and each case starts on an
# empty canvas.

proc item {c id args} {
    set out [list [$c type $id]]
    foreach option $args { lappend out [$c itemcget $id $option] }
    return $out
}

test canvasProcedures-1 {every new procedure: its answer and what it draws} -setup {
    useCanvasLayer
    set c [::canvasLayer::widget]
    set standard [::font::get _standard]
    set sizeRole [roleOf $db setSize]
    ::c::setValue_internal $sizeRole {100 200}
} -body {
    set cases {}
    foreach n $nameCases {
        lassign $n call answer
        lappend cases [list $call {set answer} $answer]
    }
    lappend cases \
        [list [list ::vlDraw::createObject $size rectangle {0 0 20 10} \
                   {-fill {no colour} -outline black -width 1 -stipple {}} {}] \
             {item $c $answer -fill -outline} {rectangle #d9d9d9 black}] \
        [list [list ::vlDraw::createObject $size rectangle {0 0 20 10} \
                   {-fill #194299 -outline {} -width 1} {}] \
             {concat [item $c $answer -fill -outline] [$c coords $answer]} \
             {rectangle #194299 {} 0.0 0.0 20.0 10.0}] \
        [list [list ::vlDraw::createObject $size rect {0 0 20 10} {-fill {} -outline #12345} {}] \
             {item $c $answer -fill -outline} {rectangle {} #d9d9d9}] \
        [list [list ::vlDraw::createObject $col text {5 5} [list -text a -font {} -fill black]] \
             {expr {[$c itemcget $answer -font] eq $standard}} 1] \
        [list [list ::vlDraw::createObject $col text {5 5} [list -text a -font {-size x} -fill nosuch]] \
             {list [expr {[$c itemcget $answer -font] eq $standard}] [$c itemcget $answer -fill]} \
             {1 #d9d9d9}] \
        [list [list ::vlDraw::measure abc {}] \
             {expr {$answer eq [::vlDraw::measure abc $standard]}} 1] \
        [list [list ::vlDraw::measure abc {-size x}] \
             {expr {$answer eq [::vlDraw::measure abc $standard]}} 1] \
        [list [list ::vlDraw::createText $col {3 4 3 0 0 0 1 0} id {-fill {bad colour}}] \
             {set id [$c find all]; list [item $c $id -text -fill] [$c coords $id]} \
             {{text id #d9d9d9} {3.0 4.0}}] \
        [list [list ::vlDraw::createSeparators $col {3 4 3 0 0 0 1 0} {{; }}] \
             {item $c [$c find all] -text} {text {; }}] \
        [list [list ::getImageId $goodImage] \
             {list [image type $answer] [image width $answer] [image height $answer] \
                  [expr {[::getImageId $goodImage] eq $answer}]} {photo 4 3 1}] \
        [list [list ::getImageId $brokenImage] {set answer} img::missing] \
        [list [list ::getImageId $missingImage] {set answer} img::missing] \
        [list [list ::getImageId $noImage] {set answer} img::missing] \
        [list [list ::getAttributeList [roleOf $customPair attribute]] \
             {expr {[llength $answer] > 20 && [lsearch -exact $answer padding-left] >= 0}} 1] \
        [list [list ::vlDraw::createResizer $db {10 20 110 220} \
                   [list vlDraw::setSizeFkt_std {10 20} $sizeRole]] \
             {set id [$c find withtag handle]
              set before [$c coords $id]
              ::canvasLayer::dragStart $c $id 110 220
              ::canvasLayer::dragMove $c $id 140 180
              ::canvasLayer::dragEnd $c $id [list vlDraw::setSizeFkt_std {10 20} $sizeRole]
              update idletasks
              list $before [::c::getValue $sizeRole]} \
             {{107.0 217.0 113.0 223.0} {130 160}}] \
        [list [list ::vlDraw::createResizer $db {10 20 110 220} \
                   [list vlDraw::setSizeFkt_std {10 20} $sizeRole]] \
             {set id [$c find withtag handle]
              ::c::setValue_internal $sizeRole {1 1}
              # Moved away and back, or not moved: the size stays; nor
              # does a move and a release whose press was on another item.
              foreach to {{140 180} {110 220}} {
                  ::canvasLayer::dragStart $c $id 110 220
                  ::canvasLayer::dragMove $c $id {*}$to
                  ::canvasLayer::dragMove $c $id 110 220
                  ::canvasLayer::dragEnd $c $id [list vlDraw::setSizeFkt_std {10 20} $sizeRole]
              }
              ::canvasLayer::dragStart $c [expr {$id + 1}] 110 220
              ::canvasLayer::dragMove $c $id 140 180
              ::canvasLayer::dragEnd $c $id [list vlDraw::setSizeFkt_std {10 20} $sizeRole]
              update idletasks
              list [$c coords $id] [::c::getValue $sizeRole]} \
             {{107.0 217.0 113.0 223.0} {1 1}}]
    set failed {}
    foreach case $cases {
        lassign $case call check expected
        ::canvasLayer::clear
        set answer [uplevel #0 $call]
        set got [eval $check]
        if {$got ne $expected} { lappend failed [list $call $got] }
    }
    set failed
} -cleanup {
    ::canvasLayer::clear
} -result {}

test canvasProcedures-2 {images of one file are read once, whatever the redraws} -setup {
    useCanvasLayer
} -body {
    ::getImageId $goodImage
    set n [llength [image names]]
    for {set i 0} {$i < 20} {incr i} {
        ::getImageId $goodImage
        ::getImageId $brokenImage
    }
    expr {[llength [image names]] - $n}
} -result 0

# ---------------------------------------------------------------------------
# The dialog object of the canvas layer: the fields of a Font pair with a
# size value as the pair dialog hands them over, then a style and a list
# value's field; each edited through its widget sets the model value once.

proc dialogRun {} {
    global pair size categoryChoices
    set options [list -label X -labelWidth 13 -enabled 1]
    SpecialDialogView renewCreate [roleOf $pair category] Listbox \
        [list -values $categoryChoices -label category -labelWidth 13 -enabled 1]
    SpecialDialogView renewCreate [roleOf $pair attribute] Listbox \
        [list -values [::getAttributeList [roleOf $pair attribute]] -label attribute \
             -labelWidth 13 -enabled 1]
    SpecialDialogView renewCreate [roleOf $pair valueCategory] None \
        [list -values {Color Color Size Size} -label valueCategory -labelWidth 13 -enabled 1]
    SpecialDialogView renewCreate [roleOf $size measure] Option \
        [list -values {mm mm cm cm pt pt px px} -label measure -labelWidth 13 -enabled 1]
    SpecialDialogView renewCreate [roleOf $size value] Entry \
        [list -label value -labelWidth 13 -enabled 1]
}

proc noteSet {command args} { lappend ::sets [::rec::normalise [lindex $command 1]] }

test dialog-1 {renewCreate adds one row per field, each of its kind} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    dialogRun
    set w .specialDialog
    list [wm title $w] [winfo class $w.f1] [$w.f1 get] [$w.f2 cget -values] \
        [winfo class $w.f3] [winfo class $w.f4] [winfo class $w.f5] \
        [$w.l3 cget -text] [$w.l3 cget -width]
} -result [list Properties TCombobox Font \
    {font-family font-size font-style font-weight text-align text-decoration} \
    TLabel TCombobox Entry valueCategory 13]

test dialog-2 {an edit through each kind of widget sets the model value once} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set style [::wm::newElement StyleValue]
    set listValue [::wm::newElement ListValue]
    setAttr $listValue listed none
    set colour [::wm::newElement ColorValue]
    setAttr $colour color "not a colour"
    set ::sets {}
    trace add execution ::c::setValue_internal enter noteSet
} -body {
    dialogRun
    SpecialDialogView renewCreate [roleOf $style style] Radio \
        {-values {normal normal bold bold italic italic} -label value -labelWidth 13 -enabled 1}
    SpecialDialogView renewCreate [roleOf $listValue listed] Option \
        {-values {none none} -label value -labelWidth 13 -enabled 1}
    SpecialDialogView renewCreate [roleOf $colour color] Color {-label value -labelWidth 13 -enabled 1}
    update
    set w .specialDialog
    set swatch [$w.f8.swatch cget -background]
    ::rec::reset
    # The entry: typed text, then Return and leaving the field: one change.
    $w.f5 delete 0 end
    $w.f5 insert 0 12
    event generate $w.f5 <Return>
    event generate $w.f5 <FocusOut>
    update idletasks
    # The choice list: the third choice.
    $w.f4 current 2
    event generate $w.f4 <<ComboboxSelected>>
    update idletasks
    # The radio buttons and the check box.
    $w.f6.r1 invoke
    $w.f7 invoke
    update idletasks
    # The colour: its swatch follows the value.
    $w.f8.e delete 0 end
    $w.f8.e insert 0 #ff0000
    focus -force $w.f8.e
    update
    event generate $w.f8.e <Return>
    update idletasks
    lappend swatch [$w.f8.swatch cget -background]
    # Choosing what the model already holds sets nothing.
    $w.f1 current 1
    event generate $w.f1 <<ComboboxSelected>>
    update idletasks
    list $::sets [::c::getValue [roleOf $size value]] [::c::getValue [roleOf $size measure]] \
        [::c::getValue [roleOf $style style]] [::c::getValue [roleOf $listValue listed]] \
        [::c::getValue [roleOf $colour color]] $swatch
} -cleanup {
    trace remove execution ::c::setValue_internal enter noteSet
} -result [list [list @1 @2 @3 @4 @5] 12 pt bold {} #ff0000 [list #d9d9d9 #ff0000]]

test dialog-3 {a run renews its rows in place; rows a later run leaves out go} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    dialogRun
    update
    setAttr $size value 7
    dialogRun
    update
    set w .specialDialog
    set renewed [list [llength [winfo children $w]] [$w.f5 get]]
    SpecialDialogView renewCreate [roleOf $pair category] Listbox \
        [list -values $categoryChoices -label category -labelWidth 8 -enabled 0]
    update
    list $renewed [winfo children $w] [$w.l1 cget -width] [$w.f1 state]
} -result {{11 7} {.specialDialog.close .specialDialog.l1 .specialDialog.f1} 8 {disabled readonly}}

test dialog-4 {ill-formed option lists and unknown methods} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    SpecialDialogView renewCreate [roleOf $size value] Entry "-label \{"
    SpecialDialogView renewCreate [roleOf $size measure] Option {-values {a b c} -labelWidth x}
    list [winfo exists .specialDialog.f1] [.specialDialog.f2 cget -values] \
        [catch {SpecialDialogView nosuch} m] $m [catch {SpecialDialogView renewCreate x} m]
} -result {1 {} 1 {SpecialDialogView: unknown method "nosuch"} 1}

# The size of what the dialog object keeps: every element of its arrays and
# of its lists, summed over the variables of its namespace.
proc dialogKept {} {
    set n 0
    foreach var [info vars ::dialogWindow::*] {
        if {[array exists $var]} {
            foreach {key value} [array get $var] { incr n [expr {1 + [llength $value]}] }
        } elseif {![catch {llength [set $var]} length]} {
            incr n $length
        }
    }
    return $n
}

# A model change that redraws many times before the next idle time: the
# runs in between renew the same rows and keep nothing per run.
test dialog-5 {runs that follow one another before the idle time keep nothing per run} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    dialogRun
    set one [dialogKept]
    for {set i 0} {$i < 50} {incr i} { dialogRun }
    set many [dialogKept]
    update
    list [expr {$many - $one}] [llength [winfo children .specialDialog]] [.specialDialog.l5 cget -text]
} -cleanup {
    SpecialDialogView clear
} -result {0 11 value}

# A field whose value element is replaced at every run (another kind of
# value chosen, say): the new field takes the row number the removed one
# left, and once the run is over the two rows are in the two slots they
# were in: the widget names are never new.
test dialog-6 {a new field takes the row a removed field left} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    set names {}
    for {set i 0} {$i < 10} {incr i} {
        set colour [::wm::newElement ColorValue]
        SpecialDialogView renewCreate [roleOf $pair category] Listbox \
            [list -values $categoryChoices -label category -labelWidth 8 -enabled 1]
        SpecialDialogView renewCreate [roleOf $colour color] Color {-label value -labelWidth 8 -enabled 1}
        update
        lappend names {*}[winfo children .specialDialog]
    }
    list [lsort -unique $names] [llength [winfo children .specialDialog]]
} -cleanup {
    SpecialDialogView clear
} -result {{.specialDialog.close .specialDialog.f1 .specialDialog.f2 .specialDialog.l1 .specialDialog.l2} 5}

# The colour chooser is open while runs remove the colour's row and give
# its number to another field: the colour chosen then sets nothing.
test dialog-7 {a colour chosen for a row that has gone sets nothing} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set colour [::wm::newElement ColorValue]
    setAttr $colour color #000000
    set measure [::c::getValue [roleOf $size measure]]
    proc ::tk_chooseColor {args} {
        global size
        SpecialDialogView renewCreate [roleOf $size value] Entry {-label value}
        update
        SpecialDialogView renewCreate [roleOf $size value] Entry {-label value}
        SpecialDialogView renewCreate [roleOf $size measure] Option {-values {mm mm cm cm} -label measure}
        update
        return #00ff00
    }
} -body {
    SpecialDialogView renewCreate [roleOf $colour color] Color {-label value}
    update
    .specialDialog.f1.choose invoke
    update
    list [winfo class .specialDialog.f1] [::c::getValue [roleOf $colour color]] \
        [expr {[::c::getValue [roleOf $size measure]] eq $measure}]
} -cleanup {
    rename ::tk_chooseColor {}
    SpecialDialogView clear
} -result {TCombobox #000000 1}

# An entry is made on an empty variable and given its text after: made
# afresh and renewed after the model changed, the entry of each kind shows
# the model's value, not the one it showed before nor an empty one.
test dialog-8 {the entries of Entry and Color fields show the model value, made and renewed} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set colour [::wm::newElement ColorValue]
} -body {
    set shown {}
    foreach {sizeValue colourValue} {12 #112233 7 #445566} {
        setAttr $size value $sizeValue
        setAttr $colour color $colourValue
        SpecialDialogView renewCreate [roleOf $size value] Entry {-label value -labelWidth 5}
        SpecialDialogView renewCreate [roleOf $colour color] Color {-label colour -labelWidth 5}
        update
        lappend shown [.specialDialog.f1 get] [.specialDialog.f2.e get] \
            [.specialDialog.f1 index insert] [.specialDialog.f2.swatch cget -background]
    }
    lappend shown $::dialogWindow::value(1) $::dialogWindow::value(2)
} -cleanup {
    SpecialDialogView clear
} -result {12 #112233 0 #112233 7 #445566 0 #445566 7 #445566}

# ---------------------------------------------------------------------------
# A dialog of many rows: the window has widgets for the rows in view only,
# and scrolling (the scroll bar, the wheel, the page keys, Tab) brings any
# row into view, edited as the others are.

set pages {}
for {set i 1} {$i <= 2000} {incr i} { lappend pages [newNamed WebPage P$i] }

# One run of the dialog: an entry per page name labelled "name <i>"; the
# field of the place given shows its value only.
proc manyFields {pages {shownOnly 0}} {
    set i 0
    foreach p $pages {
        SpecialDialogView renewCreate [roleOf $p name] [expr {[incr i] == $shownOnly ? "None" : "Entry"}] \
            [list -label "name $i"]
    }
}

proc widgetsIn {w} {
    set n 0
    set todo [list $w]
    while {[llength $todo]} {
        set todo [lassign $todo x]
        incr n
        lappend todo {*}[winfo children $x]
    }
    return $n
}

# The number of the row a slot of the dialog shows (its label's), and the
# labels of the slots from the first down.
proc rowIn {slot} { return [lindex [.specialDialog.l$slot cget -text] 1] }
proc slotsShown {} {
    set n 0
    while {[winfo exists .specialDialog.l[expr {$n + 1}]]} { incr n }
    return $n
}

test dialog-9 {a dialog of many rows makes the widgets of the rows in view; a row far down is scrolled to and edited} -setup {
    useCanvasLayer
    SpecialDialogView clear
} -body {
    manyFields [lrange $pages 0 199]
    update
    set few [widgetsIn .specialDialog]
    SpecialDialogView clear
    manyFields $pages
    update
    set many [widgetsIn .specialDialog]
    # The scroll bar dragged to just short of three quarters: row 1,500 is
    # in view.
    {*}[.specialDialog.scroll cget -command] moveto 0.749
    update
    set slot [expr {1500 - [rowIn 1] + 1}]
    set e .specialDialog.f$slot
    set shown [list [rowIn 1] [rowIn $slot]]
    focus -force $e
    $e delete 0 end
    $e insert 0 Far
    event generate $e <Return>
    update
    # Made lower, the window shows fewer rows; the last row is still
    # reached, and in view.
    wm geometry .specialDialog [winfo width .specialDialog]x[expr {5 * [winfo reqheight .specialDialog.l1] + 30}]
    update
    event generate [focus] <Control-End>
    update
    set last [slotsShown]
    set bottom [expr {[winfo y .specialDialog.f$last] + [winfo height .specialDialog.f$last]}]
    list [expr {$many == $few}] [expr {$many < 200}] \
        [expr {[lindex $shown 0] <= 1500 && [lindex $shown 0] > 1400}] [lindex $shown 1] \
        [::c::getValue [roleOf [lindex $pages 1499] name]] [::c::getValue [roleOf [lindex $pages 1498] name]] \
        [expr {$last <= 6}] [rowIn $last] [expr {$bottom <= [winfo height .specialDialog]}]
} -cleanup {
    SpecialDialogView clear
} -result {1 1 1 1500 Far P1499 1 2000 1}

test dialog-10 {Tab from the last row in view scrolls the next row in and moves to it; the wheel and the page keys scroll} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set some [lrange $pages 0 299]
    manyFields $some
    update
} -body {
    set out {}
    # The row after the last in view shows its value only: Tab passes it.
    set n [slotsShown]
    manyFields $some [expr {$n + 1}]
    update
    set e .specialDialog.f$n
    focus -force $e
    update
    $e delete 0 end
    $e insert 0 Typed
    event generate $e <Tab>
    update
    set e [focus]
    lappend out [::c::getValue [roleOf [lindex $some [expr {$n - 1}]] name]] \
        [expr {[rowIn 1] == 3}] [expr {[lindex [::dialogWindow::slotOf $e] 0] == $n}] \
        [expr {[rowIn $n] == $n + 2}]
    # Shift-Tab back over it, then from the first row in view to the one
    # above, scrolled in.
    event generate $e <Shift-Tab>
    update
    lappend out [expr {[focus] eq ".specialDialog.f[expr {$n - 2}]"}]
    focus -force .specialDialog.f1
    event generate .specialDialog.f1 <Shift-Tab>
    update
    lappend out [focus] [rowIn 1]
    # Three rows a turn of the wheel; a page a page key.
    event generate .specialDialog.f1 <Button-5>
    event generate .specialDialog.f1 <Next>
    update
    lappend out [expr {[rowIn 1] == 5 + $n}]
} -cleanup {
    SpecialDialogView clear
} -result {Typed 1 1 1 1 .specialDialog.f1 2 1}

file delete -force $dir
cleanupTests
