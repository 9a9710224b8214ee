# The web page view inside the real editor, in the recording layer: golden
# logs of small pages (tests/common/goldenLog.tcl), a second run that gives
# the same log and changes nothing, and bad input: a missing required
# sub-element, a failing script procedure, a nested start, a bad handle and
# a page of 5,000 paragraphs.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A page named by the name given, its frame and the frame's handle.
proc page {{name ""}} {
    set page [::wm::newElement WebPage]
    if {$name ne ""} { setValue $page name $name }
    return [list $page [firstIn $page frame]]
}
# A formal parameter of the page with its column types.
proc formalParam {page name args} {
    set p [addNamed $page formalParameter WebNodeFormalParam $name]
    foreach type $args { add $p type $type }
    return $p
}

# The recording layer measures 7 per character and 14 per line
# (scripts/layers/recording/RECORDING.md). Sizes below are (width, height).
#
# An empty page named "Start": the name label is "Start" (35 x 14) grown by
# the label margin (10, 10): 45 x 24, which fits the 100 x 25 "name" box;
# the empty parameter list is 30 x 0 in the 100 x 20 "formalParam" box; the
# empty title shows "(no text)" (63 x 14, 73 x 24 with the margin), 4 higher
# than the 20 of the "title" box, so the page grows by 4 at the vertical
# interval 145-150; the empty frame is its pattern's 110 x 55 (its list of
# components is 30 x 0, which needs 50 x 20), 30 higher than the 25 of the
# "frame" box: the page grows by 30 at 165-170. The page is 440 x 194 at
# (10, 10): its pattern's natural 440 x 160 plus 4 and 30.
#   The "frame" box is 440 wide from x = 10, at y = 10 + (155 - 20) + 4 = 149:
# the white rectangle over the frame is {10 149 450 204} (55 high, the
# frame's natural height at the top of its box); the frame's components
# area is its "components" container, 10 in from the frame's edges and 440 -
# 20 = 420 wide, at y = 149 + 10 = 159 and 0 high (the components' natural
# height at the container's top): the end insertion line of an empty list
# runs across the middle of its area, {10 159 ... } with length 420.
test webPageView-1 {an empty page: the page box, its name and title, the empty frame} -body {
    lassign [page Start] page
    ::golden::expect emptyPage [::golden::run webPageView $page]
} -result {}

# The page "Start" titled "Welcome" with the formal parameters "id" of the
# column type Integer and "name" of none.
proc welcomePage {} {
    lassign [page Start] page
    setValue $page title Welcome
    formalParam $page id DBInteger
    formalParam $page name
    return $page
}

# The title "Welcome" (49 x 14, 59 x 24 with the margin) starts at the left
# of the title bar; two formal parameters: "id : Integer" measures 14 + 7 +
# 7 + 7 + 49 = 84 wide ("id", a gap, ":", a gap, "Integer") and 14 high, 94 x
# 24 with the line margin; "name : ..." (no column type: "..." and an
# insertion point over it) 28 + 7 + 7 + 7 + 21 = 70 wide. The list is 94 x 48,
# 28 higher than the 20 of the "formalParam" box: the page grows by 28 at
# the vertical interval 55-60 (and 4 at 145-150 for the title as before).
test webPageView-2 {a page with a title and formal parameters with and without a column type} -body {
    ::golden::expect formalParameters [::golden::run webPageView [welcomePage]]
} -result {}

# Every column-type keyword in one line, in the order of the grammar's type
# list: each keyword is its own piece, one gap apart.
test webPageView-3 {each column-type keyword} -body {
    lassign [page Start] page
    formalParam $page all DBString DBInteger DBFloat DBDouble DBBigInt DBDate DBTimeStamp \
        DBBoolean DBBlob
    set log [::golden::run webPageView $page]
    list [lmap e [::golden::calls $log vlDraw::createKeyword] {lindex $e 3}] \
        [::golden::expect columnTypes $log]
} -result {{: String Integer Float Double BigInt Date TimeStamp Boolean Blob !EOF : String Integer Float Double BigInt Date TimeStamp Boolean Blob} {}}

# Two frame references: one to a global frame of the application, named by
# the scripts' relative name ("Header" seen from the reference), one to no
# frame ("###"). A reference is the frame pattern around its name: "Header"
# (42 x 14, 52 x 24 with the label margin) needs max(110, 52 + 20) x
# max(55, 24 + 20) = 110 x 55. The two stand 10 apart: the components are
# 55 + 10 + 55 = 120 high, the frame 120 + 20 = 140 high ({10 149 450 289}),
# and each reference is as wide as the components area, 440 - 20 = 420
# ({20 159 440 214}); the name's text box starts 15 below the reference's
# top (10 to the container, 5 of the label margin): its centre is at y = 159
# + 15 + 7 = 181. Each reference's insertion line lies 5 (half the gap of
# 10) above it; the end insertion line at the bottom of the last one, 279.
test webPageView-4 {frame references with and without their frame} -body {
    set root [::wm::newElement Root]
    set app [firstIn $root webApp]
    setValue $app name app
    set global [addNamed $app frames GlobalFrame Header]
    set zone [firstIn $app webZone]
    set page [addNamed $zone webTargets WebPage Start]
    set frame [firstIn $page frame]
    set ref [add $frame components FrameRef]
    ::c::setValue_internal [roleOf $ref frame] $global
    add $frame components FrameRef
    ::golden::expect frameReferences [::golden::run webPageView $page]
} -result {}

test webPageView-5 {a second run on an unchanged page gives the same log and edits nothing} -body {
    set page [welcomePage]
    set first [::golden::run webPageView $page]
    set second [::golden::run webPageView $page]
    list [expr {$first eq $second}] [llength [::golden::calls $first edit::setValue]]
} -result {1 0}

# Headings of each level: the font of levels 0 to 4 is "courier -size 20"
# down to "courier -size 12", any other level's "courier -size 10"; an empty
# text shows "no heading". A heading is its pattern's 175 x 35 at least
# ("Title" is 35 x 14, 45 x 24 with the margin), its text centred in a slot
# as wide as the components area (420): the text's box (45 wide) is centred
# in it at x = 20 + (420 - 45) / 2 = 207, the text 5 in: centre x = 212 + 35
# / 2 = 229; the first slot is 35 high from y = 159: centre y = 176.
test webPageView-11 {headings of each level, one without text} -body {
    lassign [page Start] page frame
    foreach level {0 1 2 3 4 5 -1} {
        set h [add $frame components Heading]
        setValue $h text Title
        setValue $h level $level
    }
    add $frame components Heading
    set log [::golden::run webPageView $page]
    list [lmap e [::golden::calls $log font::get] {lindex $e 1}] [::golden::expect headings $log]
} -result {{_standard _standard {courier -size 20} {courier -size 18} {courier -size 16} {courier -size 14} {courier -size 12} {courier -size 10} {courier -size 10} {courier -size 20}} {}}

# A paragraph of a plain text, a linked text, an image and an empty text,
# and an empty paragraph after it. The texts are their pattern's 175 x 30 at
# least: "Hello" (35 x 14, 45 x 24 with the margin) fits; the recording
# layer's image is 16 x 16 ("logo.png" names it); the fragments are as wide
# as the widest, 175, and 30 + 30 + 16 + 30 = 106 high, no gap; the
# paragraph is max(105, 175 + 10) x max(35, 106 + 10) = 185 x 116. The empty
# paragraph is 105 x 35 (its list is 30 x 0) and stands 10 below. The linked
# text is "blue" in "_standard -underline 1", the others "black" in
# "_standard " (with its blank). The image is centred across the fragments:
# x = 25 + (175 - 16) / 2 = 104.
test webPageView-12 {a frame with paragraphs of text and image fragments} -body {
    lassign [page Start] page frame
    sampleParagraphs $frame $page
    ::golden::expect paragraphs [::golden::run webPageView $page]
} -result {}

# A table of two columns and two rows. The first row's cells stand in the
# second and the first column (in that order); the second row has one cell
# without a column. A cell holds a frame: the first cell's frame holds a
# paragraph with a 30-character text (210 x 14, 220 x 24 with the margin:
# the fragment is max(175, 220) x max(30, 24) = 220 x 30, the paragraph 230 x
# 40 and the frame 250 x 60); the other cells' frames are empty, 110 x 55. So
# the second column is 250 wide, the first 110, the rows 60 and 55 high; the
# table is 360 + 10 = 370 wide and 115 + 10 = 125 high ({20 159 440 284}).
# In the frame's 420-wide area the table's inner region is 410 wide from x =
# 25: the spare 50 is shared out, 25 to each column (x 25 .. 160, 160 ..
# 435). The cell without a column stands at x 0 with width 0 (no key: it
# reads 0). When the long text is made short, the second column shrinks to
# the frame's least width for a paragraph, 185 + 20 = 205: the columns'
# widths are this run's, not the widest ever measured; the spare 95 goes 47
# to the first column (x 25 .. 182) and 48 to the second (182 .. 435).
test webPageView-13 {a table with cells; column widths shrink when a cell's text does} -body {
    lassign [page Start] page frame
    set table [add $frame components Table]
    set c1 [add $table columns TableColumn]
    set c2 [add $table columns TableColumn]
    set r1 [add $table rows TableRow]
    set para [add [tableCellFrame $r1 $c2] components Paragraph]
    set text [add $para fragments TextFragment]
    setValue $text value [string repeat abcdefghij 3]
    tableCellFrame $r1 $c1
    tableCellFrame [add $table rows TableRow] ""
    set wide [::golden::run webPageView $page]
    setValue $text value x
    set narrow [::golden::run webPageView $page]
    list [::golden::expect table $wide] [::golden::expect tableNarrow $narrow]
} -result {{} {}}

# Forms with actual parameters and expressions of each kind. The first form
# submits to the page "Next" (a web page: TFormularGDrawing); its actual
# parameter "id" takes, in one line, a constant 'x', a computed 'y + 1', a
# variable (the name of the formal parameter it refers to, seen from the
# expression) and a column (a database column: shop.Books.title seen from
# the page's application); a second parameter
# takes no expression and shows "..." with an insertion point. Each
# expression owns the items of its pieces. The line of a form's actual
# parameter is centred across its slot. The second form submits to an
# action (TFormularRDrawing); the third to nothing: TFormularGDrawing with
# "###". The view asks the scripts for the class of each set target
# (c::getClassName), never for the null handle. The three forms keep their natural widths at
# the left of their slots. A form without rows has a rows area 30 wide
# (four empty columns, three gaps of 10) and 0 high.
proc formsPage {} {
    set root [::wm::newElement Root]
    set app [firstIn $root webApp]
    setValue $app name app
    set zone [firstIn $app webZone]
    set page [addNamed $zone webTargets WebPage Start]
    set next [addNamed $zone webTargets WebPage Next]
    set id [addNamed $next formalParameter WebNodeFormalParam id]
    set action [addNamed $zone webTargets WebAction Save]
    set db [firstIn $app database]
    setValue $db name shop
    set source [addNamed $db dataSources DataSourceDB Books]
    set column [addNamed $source columns DBColumn title]
    sampleForms [firstIn $page frame] $next $id $action \
        [list constant x computed {y + 1} variable $id column $column]
    return $page
}
test webPageView-14 {forms: their targets, actual parameters and expressions of each kind} -body {
    set log [::golden::runAskingNoNullClass webPageView [formsPage]]
    list [::golden::calls $log c::getClassName] [::golden::expect forms $log]
} -result {{{c::getClassName @WebPage:Next} {c::getClassName @WebAction:Save}} {}}

# A failing answer to the question of a target's class, the first (the
# page's) or the second (the action's), ends the run with its error after
# the question; the next run draws to its end.
test webPageView-14a {a failing class answer of a form's target ends the run with its error} -body {
    set page [formsPage]
    set out {}
    foreach n {1 2} {
        set log [::golden::run webPageView $page [list ::rec::failOn c::getClassName $n]]
        lappend out [lrange [::golden::entries $log] end-1 end]
    }
    lappend out [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{{c::getClassName @WebPage:Next} {error: Error during function execution: Error while executing command: recorded failure of c::getClassName}} {{c::getClassName @WebAction:Save} {error: Error during function execution: Error while executing command: recorded failure of c::getClassName}} vlDraw::createInsertionLine}

# A form's rows, one per element in the order of its elements, under the
# columns "label", "type", "condition" and "description" (each as wide as
# its widest cell, 10 apart). The recording layer measures a text 7 per
# character and 14 high, an image 16 x 16. A text cell is its text plus a
# margin of 10: 24 high; the type cell is the image: 16 high; so each row
# is 24 high and touches the next. Label column: "Your name" (9 chars: 63 +
# 10 = 73) is the widest; the text row has no label and shows its name
# "nick" instead. Type column 16; condition column 16 (each element's
# condition refers to nothing: the image "img::dot1", owned by the
# condition, at the column's left edge and 4 below the row's top, centred);
# description: "Max 20" (42 + 10 = 52), the empty ones "(no text)" (63 + 10
# = 73). The rows area is 73 + 16 + 16 + 73 + 3 * 10 = 208 wide and 4 * 24 = 96 high. A text starts 5 right of its
# column's left edge and is centred in the row: its anchor lies at half its
# size from there (a 28-wide "nick" at x + 5 + 14, y + 5 + 7). Each image
# hangs from its cell's top-left corner; each row's insertion line runs
# along its top edge across the 208 of the rows; an empty description
# draws "(no text)".
test webPageView-15 {form rows: text, file, password and text area elements with their cells} -body {
    lassign [page Start] page frame
    formInputs [add $frame components Formular]
    ::golden::expect formRows [::golden::run webPageView $page]
} -result {}

# Checkbox rows: a checked checkbox shows the pattern
# TFormularCheckboxElementEnabledDrawing, an unchecked one
# TFormularCheckboxElementDisabledDrawing, each with the element's simple
# name in its container "name" (measured after the label: "agree" 35 + 10);
# the pattern keeps its natural width at the left of the type column and
# takes the row's full height. The checkbox after a text element gets the
# next row; all rows share the columns, so the text element's image starts
# where the checkboxes' patterns do.
test webPageView-16 {form rows: checked and unchecked checkboxes after a text element} -body {
    lassign [page Start] page frame
    set form [add $frame components Formular]
    addNamed $form elements FormularTextElement nick
    set yes [addNamed $form elements FormularCheckboxElement agree]
    setValue $yes label {I agree}
    ::c::setValue_internal [roleOf $yes checked] 1
    set no [addNamed $form elements FormularCheckboxElement news]
    setValue $no description Weekly
    ::golden::expect formCheckboxes [::golden::run webPageView $page]
} -result {}

# An application with a page "Start", an action "Save" with a formal
# parameter "id", and a database "shop" whose data source "Cheap" has a
# formal parameter "max" and a column "title"; a navigation element "pages"
# in the library. The handles by name.
proc listModel {} {
    set root [::wm::newElement Root]
    set app [firstIn $root webApp]
    setValue $app name app
    set zone [firstIn $app webZone]
    set action [addNamed $zone webTargets WebAction Save]
    set db [firstIn $app database]
    setValue $db name shop
    set source [addNamed $db dataSources DataSourceProjectionFilter Cheap]
    set page [addNamed $zone webTargets WebPage Start]
    return [dict create root $root page $page frame [firstIn $page frame] action $action \
                id [addNamed $action formalParameter WebNodeFormalParam id] source $source \
                max [addNamed $source formalParameters DataSourceFormalParam max] \
                column [addNamed $source projectionColumns ColumnProjection title] \
                navigation [addNamed [add $root library Library] navigationElement \
                                NavigationElement pages]]
}
# A list output over the data source "Cheap": a parameter "max" <- '10',
# one without parameter and expression; a connection to "Save" with the
# image "edit.png" and an actual parameter id <- title, and one to nothing
# without an image.
proc tableListOutput {m frame} {
    set list [add $frame components ListOutputElement]
    ::c::setValue_internal [roleOf $list dataSource] [dict get $m source]
    set param [add $list dataSourceActualParams DataSourceActualParam]
    ::c::setValue_internal [roleOf $param formalParam] [dict get $m max]
    setValue [add $param expressions WebNodeConstantExpression] value 10
    add $list dataSourceActualParams DataSourceActualParam
    set save [add $list actionConnections ActionConnection]
    ::c::setValue_internal [roleOf $save action] [dict get $m action]
    setValue $save imageName edit.png
    set actual [add $save actualParams ListOutputActualParam]
    ::c::setValue_internal [roleOf $actual formalParam] [dict get $m id]
    ::c::setValue_internal [roleOf $actual columnRef] [dict get $m column]
    add $list actionConnections ActionConnection
    return $list
}

# Output elements in a paragraph, after a text: one outputs the page's
# formal parameter "sum" (its name as the scripts give it, seen from the
# output element), one outputs nothing ("###"). An output element is its
# pattern's 150 x 30 (the name, 21 x 14 and 31 x 24 with the label margin,
# fits the 85 x 30 "content" box); the fragments are as wide as the text's
# 175 and each takes the whole width: x 25 .. 200, 30 high from y 168, 198
# and 228, no gap. The "content" box is stretched by the 25 over its x
# interval 60-145 to 85 .. 195; less the margin, 90 .. 190, the name's 21
# centred from x 129: its anchor is at 129 + 10 = 139 (halves truncated);
# the picture and the arrow keep their places at the left (25, 60 .. 80).
test webPageView-17 {output elements with and without what they output} -body {
    lassign [page Start] page frame
    set sum [formalParam $page sum]
    set para [add $frame components Paragraph]
    setValue [add $para fragments TextFragment] value Total
    ::c::setValue_internal [roleOf [add $para fragments OutputElement] content] $sum
    add $para fragments OutputElement
    ::golden::expect outputElements [::golden::run webPageView $page]
} -result {}

# A list output shown as a table with its connections, then a paged one (at
# most 10 rows a page, a navigation element, no data source) that looks
# like a table without parameters or connections, then a heading.
#   The data source's name "shop.Cheap" (seen from the list output) is 70 x
# 14, 80 x 24 with the label margin: 4 higher than its 130 x 20 box. The
# parameter lines: "shop.Cheap.max <- '10'" is 168 wide (the pieces 98, 14,
# 7, 14, 7 and four gaps of 7), 178 x 24 with the line margin; "### <- ..."
# 80 x 24: the list is 178 x 48, 28 higher than its 130 x 20 box. A
# connection is its pattern's 45 x 40 with "Save" (38 x 24 with the margin)
# in the 30 x 10 "action" box: 53 x 54; the picture (16 x 16) fits the 30 x
# 20 "image" box and hangs from its corner, 5 in from the connection's box;
# the connection without action shows "###" and the picture the scripts
# give for no image (img::missing). The two connections are 108 high, 88
# higher than the 20 x 20 "actionConnections" box. So the first list output
# is 105 + 4 + 28 + 88 = 225 high (y 159 .. 384) and, like every component,
# as wide as the frame's 420; the paged one is 105 + 4 ("###" for its data
# source) = 109 high, 10 below (394 .. 503); the heading's 35 start 10
# below that (513; its insertion line 5 above, 508): the frame holds 225 +
# 10 + 109 + 10 + 35 = 389, and is 409 high (149 .. 558).
test webPageView-18 {list outputs as a table and paged, their parameters and action connections} -body {
    set m [listModel]
    set frame [dict get $m frame]
    tableListOutput $m $frame
    set paged [add $frame components ListOutputElement]
    setValue $paged maxNumberOfElements 10
    ::c::setValue_internal [roleOf $paged navigationElement] [dict get $m navigation]
    setValue [add $frame components Heading] text After
    ::golden::expect listOutputs [::golden::run webPageView [dict get $m page]]
} -result {}

# The lists inside a list output (its parameters, its connections) run on
# running values of their own: whatever they hold, the component after the
# list output starts 10 (the frame's gap) below its box. Each case: the
# number of parameters and of connections; the list output's height then
# (the pattern's 105, 4 more for the data source's "###", 24 high in a box
# of 20; a parameter line is 24 high, a connection 54, and the pattern
# grows by what its containers lack: 20 for the parameters, 20 for the
# connections), and how far below its box the heading's slot starts.
test webPageView-20 {a list output does not move what follows it} -body {
    set out {}
    foreach {params connections} {0 0 3 0 0 3 3 3} {
        lassign [page Start] page frame
        set list [add $frame components ListOutputElement]
        for {set i 0} {$i < $params} {incr i} { add $list dataSourceActualParams DataSourceActualParam }
        for {set i 0} {$i < $connections} {incr i} { add $list actionConnections ActionConnection }
        add $frame components Heading
        set log [::golden::run webPageView $page]
        set box [lindex [::golden::about $log @ListOutputElement] 0 3]
        set line [lindex [::golden::about $log @Heading] end 2]
        lappend out [list $params $connections [expr {[lindex $box 3] - [lindex $box 1]}] \
                         [expr {[lindex $line 1] + 5 - [lindex $box 3]}]]
    }
    set out
} -result {{0 0 109 10} {3 0 161 10} {0 3 251 10} {3 3 303 10}}

# A table of one column and one row whose cell's frame holds a list output:
# the cell's frame lists its components on running values of its own, as
# the outer frame does. The list output is 225 high as in webPageView-18,
# the cell's frame 245 (the frame's margin of 20), the table 255 (y 159 ..
# 414) and the heading after it starts 10 below, at 424. The cell draws one
# white rectangle with a black outline ({25 164 435 409}, the whole of the
# only column's 410 after the spare width), its frame's shapes lie on it
# without a rectangle of their own, and the cell's border lines come last.
test webPageView-19 {a frame in a table cell holding a list output} -body {
    set m [listModel]
    set table [add [dict get $m frame] components Table]
    set column [add $table columns TableColumn]
    set cellFrame [tableCellFrame [add $table rows TableRow] $column]
    tableListOutput $m $cellFrame
    setValue [add [dict get $m frame] components Heading] text After
    ::golden::expect tableCellListOutput [::golden::run webPageView [dict get $m page]]
} -result {}

# An action connection's picture larger than its 30 x 20 "image" box
# grows the connection's pattern: with a 50 x 30 picture and no action
# ("###", 31 x 24 with the margin, 14 higher than the 30 x 10 "action" box)
# the box is 40 + 10 + 14 = 64 high (and as wide as the list output's
# connections box, which the frame's width stretches), and the picture
# hangs from the top-left corner of the grown "image" box, 5 in from the
# box's.
test webPageView-22 {an action connection with a picture larger than its box} -body {
    lassign [page Start] page frame
    add [add $frame components ListOutputElement] actionConnections ActionConnection
    set log [::golden::run webPageView $page {::rec::answer vlDraw::measureImage {50 30}}]
    set items [lsearch -all -inline -index 0 [::golden::about $log @ActionConnection] \
                   vlDraw::createObject]
    lassign [lindex $items 0 3] x1 y1 x2 y2
    lassign [lindex $items 2 3] x y
    list [expr {$y2 - $y1}] [lindex $items 2 2] [expr {$x - $x1}] [expr {$y - $y1}]
} -result {64 image 5 5}

# ------------------------------------------------------------ bad input

test webPageView-6 {a page without its frame fails with the builders' message; the next run works} -body {
    set bare [::c::WebPage_new]
    set log [::golden::run webPageView $bare]
    lassign [page Start] page
    list $log [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{error: Error during function execution: Required subelement is missing} vlDraw::createInsertionLine}

test webPageView-7 {a failing script procedure ends the run with its error; the next run works} -body {
    lassign [page Start] page
    set log [::golden::run webPageView $page {::rec::failOn vlDraw::measure 2}]
    list [::golden::lastEntry $log] [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::measure} vlDraw::createInsertionLine}

# The first call of ::font::get starts the view again while it runs.
proc nestedStart {key} {
    ::nestedStart::start webPageView $::nestPage
    return {-family Helvetica -size 10}
}
test webPageView-8 {a nested start is refused; the outer run goes on} -body {
    lassign [page Start] page
    set ::nestPage $page
    set ::nested {}
    set log [::golden::run webPageView $page {
        rename ::font::get ::font::get_saved
        proc ::font::get {key} { rename ::font::get {}; rename ::font::get_saved ::font::get; nestedStart $key }
    }]
    list $::nested [string match *error:* $log]
} -result {{1 {Error during function execution: Processor webPageView is already running}} 0}

# The start command takes a page's handle: no handle, the null handle, a
# handle that names no live object and one of another type fail with the
# value layer's text; the next run works.
test webPageView-9 {a bad handle from the scripts fails the run with the value layer's text} -body {
    lassign [page Start] page
    set out {}
    foreach handle [list abc 0x0 0x12345 [::c::Frame_new]] {
        catch {::c::startProcessor_webPageView $handle} message
        lappend out [regsub {0x[0-9a-f]{6,}} $message <frame>]
    }
    lappend out [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{Parameter 1 is invalid: Not a valid object pointer: abc} {Parameter 1 is invalid: Object pointer has invalid type: 0x0} {Parameter 1 is invalid: Not a valid object pointer: 0x12345} {Parameter 1 is invalid: Object pointer has invalid type: <frame>} vlDraw::createInsertionLine}

test webPageView-10 {a page of 5,000 paragraphs runs from one stack depth} -body {
    lassign [page Start] page frame
    for {set i 0} {$i < 5000} {incr i} { add $frame components Paragraph }
    set log [::golden::run webPageView $page]
    string match *error:* $log
} -result 0

# The scripts' part in the images of an action connection and of an image
# fragment: a failing procedure, or a size that is not two numbers, ends
# the run with the scripts' error; the next run works.
test webPageView-21 {images of action connections and fragments: failing or malformed answers end the run} -body {
    set m [listModel]
    tableListOutput $m [dict get $m frame]
    set page [dict get $m page]
    lassign [page Start] fragmentPage frame
    add [add $frame components Paragraph] fragments ImageFragment
    set out {}
    foreach {element setup} {
        page {::rec::failOn getImageId 1}
        page {::rec::failOn vlDraw::getValidImage 2}
        page {::rec::answer vlDraw::measureImage {wide high}}
        page {::rec::answer vlDraw::measureImage 16}
        fragmentPage {::rec::answer vlDraw::measureImage {16 16 16}}
    } {
        lappend out [::golden::lastEntry [::golden::run webPageView [set $element] $setup]]
    }
    lappend out [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{error: Error during function execution: Error while executing command: recorded failure of getImageId} {error: Error during function execution: Error while executing command: recorded failure of vlDraw::getValidImage} {error: Error during function execution: Error while executing command: wide high} {error: Error during function execution: Error while executing command: 16} {error: Error during function execution: Error while executing command: 16 16 16} vlDraw::createInsertionLine}

finishTests
