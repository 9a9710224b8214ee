# The global frame view inside the real editor, in the recording layer:
# golden logs of small global frames (tests/common/goldenLog.tcl), a second
# run that gives the same log and changes nothing, and bad input: a missing
# required sub-element, a failing script procedure, a nested start, bad
# handles, a form without target and a global frame of 5,000 components.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A global frame of the Shop application, named by the name given; answers
# the global frame, the application and the root.
proc globalFrame {{name Header}} {
    lassign [shopRoot] root app
    set global [add $app frames GlobalFrame]
    if {$name ne ""} { setValue $global name $name }
    return [list $global $app $root]
}
proc run {global args} { ::golden::run globalFrameView $global {*}$args }
# The value of an option of each text item a log draws.
proc textOption {log option} {
    lmap e [::golden::calls $log vlDraw::createObject] {
        if {[lindex $e 2] ne "text"} continue
        dict get [lindex $e 4] $option
    }
}

# The recording layer measures 7 per character and 14 per line, an image 16
# x 16 (scripts/layers/recording/RECORDING.md). Sizes below are (width, height).
#
# An empty global frame "Header": its pattern TGlobalFrameDrawing is 340 x
# 255 (its bounds run from (50, 10) to (390, 265)) and is drawn at (10, 10)
# with that natural size: the grey name box {130 10 240 50}, the white
# components box {10 135 350 265}. The name is "Header" (42 x 14) grown by
# the label margin (10, 10): 52 x 24, which fits the "name" container; its
# text is centred there, at (185, 30). The empty components list is 30 x 0
# and gets the whole width of the "components" container (330, x 15 .. 345)
# at its top (y 140), so its one insertion line, for the components role,
# is {15 140 345 140}.
test globalFrameView-1 {an empty global frame: its box, its name and the empty list} -body {
    lassign [globalFrame] global
    ::golden::expect emptyGlobalFrame [run $global]
} -result {}

# Headings of each level: the font of levels 0 to 4 is "courier -size 20"
# down to "courier -size 12", any other level's "courier -size 10"; an empty
# text shows "no heading". The first font asked for is the name's.
test globalFrameView-2 {headings of each level, one without text} -body {
    lassign [globalFrame] global
    foreach level {0 4 5 -1} {
        set h [add $global components Heading]
        setValue $h text Title
        setValue $h level $level
    }
    add $global components Heading
    set log [run $global]
    list [lmap e [::golden::calls $log font::get] {lindex $e 1}] [::golden::expect headings $log]
} -result {{_standard {courier -size 20} {courier -size 12} {courier -size 10} {courier -size 10} {courier -size 20}} {}}

# A paragraph of a plain text, a linked text, an image and an empty text,
# and an empty paragraph after it, 10 apart as every two components. The
# linked text is "blue" in "_standard -underline 1", the others "black";
# the image (16 x 16, "logo.png" names it) is centred across the fragments.
test globalFrameView-3 {paragraphs of text and image fragments} -body {
    lassign [globalFrame] global
    sampleParagraphs $global $global
    set log [run $global]
    list [textOption $log -fill] [::golden::expect paragraphs $log]
} -result {{black black blue black} {}}

# Two frame references, one to the global frame "Footer" (named by the
# scripts' relative name), one to no frame ("###"). A reference is the
# frame pattern's least 110 x 55 around its name ("Footer" 42 x 14, 52 x 24
# with the margin), as wide as the components (330): the first is {15 140
# 345 195}, the second 10 below, {15 205 345 260}; the name's centre is at
# x = 15 + 330 / 2 = 180, y = 140 + 15 + 7 = 162 (10 to the container, 5 of
# the margin, half the text). Each reference's insertion line lies 5 above
# it (135, 200), the list's own line on the bottom edge of the last (260).
test globalFrameView-4 {frame references with and without their frame} -body {
    lassign [globalFrame] global app
    set footer [addNamed $app frames GlobalFrame Footer]
    ::c::setValue_internal [roleOf [add $global components FrameRef] frame] $footer
    add $global components FrameRef
    set log [run $global]
    list [textOption $log -text] [::golden::expect frameReferences $log]
} -result {{Header Footer ###} {}}

# A table of two columns and two rows whose cells hold frames; the first
# cell's frame holds a heading, so the second column is as wide as that
# frame; the second row's cell has no column (it reads width 0). The
# columns' widths are this run's: a second run after the heading's text is
# made short gives the narrow table.
test globalFrameView-5 {a table with cells holding frames; column widths are this run's} -body {
    lassign [globalFrame] global
    set table [add $global components Table]
    set c1 [add $table columns TableColumn]
    set c2 [add $table columns TableColumn]
    set r1 [add $table rows TableRow]
    set heading [add [tableCellFrame $r1 $c2] components Heading]
    setValue $heading text [string repeat abcdefghij 4]
    tableCellFrame $r1 $c1
    tableCellFrame [add $table rows TableRow] ""
    set wide [run $global]
    setValue $heading text x
    set narrow [run $global]
    list [::golden::expect table $wide] [::golden::expect tableNarrow $narrow]
} -result {{} {}}

# A form's rows, one per element in the order of its elements, under the
# columns label, type, condition and description (each as wide as its
# widest cell, 10 apart): the page views' form inputs (formInputs: a text
# input without label shows its name "nick"), each with the image of its
# kind, and a checked and an unchecked checkbox with their names in
# their patterns; no element's condition refers to a definition, so each
# row shows the dot in the column "condition".
test globalFrameView-6 {form rows of each input kind with their cells} -body {
    lassign [globalFrame] global
    set form [add $global components Formular]
    formInputs $form
    set yes [addNamed $form elements FormularCheckboxElement agree]
    ::c::setValue_internal [roleOf $yes checked] 1
    addNamed $form elements FormularCheckboxElement news
    set log [run $global]
    list [lmap e [::golden::calls $log vlDraw::getValidImage] {lindex $e 1}] \
        [::golden::expect formRows $log]
} -result {{img::FormularTextElement img::dot1 img::FormularFileElement img::dot1 img::FormularPasswordElement img::dot1 img::Textarea img::dot1 img::dot1 img::dot1} {}}

# Forms and their targets: one submits to the page "Next" (a web page:
# TFormularGDrawing) with an actual parameter of a constant and a variable
# expression, and one without expression ("..."); one to an action
# (TFormularRDrawing); one to nothing: TFormularGDrawing with "###". The
# view asks the scripts for the class of each set target (c::getClassName),
# never for the null handle.
proc formsFrame {} {
    lassign [globalFrame] global app
    set zone [firstIn $app webZone]
    set next [target $zone WebPage Next {10 10}]
    set id [addNamed $next formalParameter WebNodeFormalParam id]
    set action [target $zone WebAction Save {10 100}]
    sampleForms $global $next $id $action [list constant x variable $id]
    return $global
}
test globalFrameView-7 {forms: their targets, actual parameters and expressions} -body {
    set log [::golden::runAskingNoNullClass globalFrameView [formsFrame]]
    list [::golden::calls $log c::getClassName] [::golden::expect forms $log]
} -result {{{c::getClassName @WebPage:Next} {c::getClassName @WebAction:Save}} {}}

# A failing answer to the question of a target's class, the first (the
# page's) or the second (the action's), ends the run with its error after
# the question; the next run draws to its end.
test globalFrameView-7a {a failing class answer of a form's target ends the run with its error} -body {
    set global [formsFrame]
    set out {}
    foreach n {1 2} {
        set log [run $global [list ::rec::failOn c::getClassName $n]]
        lappend out [lrange [::golden::entries $log] end-1 end]
    }
    lappend out [lindex [::golden::lastEntry [run $global]] 0]
} -result {{{c::getClassName @WebPage:Next} {error: Error during function execution: Error while executing command: recorded failure of c::getClassName}} {{c::getClassName @WebAction:Save} {error: Error during function execution: Error while executing command: recorded failure of c::getClassName}} vlDraw::createInsertionLine}

test globalFrameView-8 {a second run on an unchanged global frame gives the same log and edits nothing} -body {
    lassign [globalFrame] global
    set para [add $global components Paragraph]
    setValue [add $para fragments TextFragment] value Hello
    setValue [add $global components Heading] text Title
    set first [run $global]
    set second [run $global]
    list [expr {$first eq $second}] [llength [::golden::calls $first edit::setValue]]
} -result {1 0}

# Selects, radio groups and conditions, the families the two views share:
# a multiple select with a constant, a data-source (of two parameters,
# drawn as lines of their own in the option's area) and a script option, a
# single select with one constant option; a radio group of three radios
# whose "checked" names the second; a text input whose condition refers to
# the definition "isAdult" (a check mark) and a password input whose
# condition refers to none (a dot). A data-source option shows
# "img::database" in this view; the options of one select stand at one
# anchor.
test globalFrameView-14 {selects with their options, a radio group, conditions with and without a definition} -body {
    lassign [globalFrame] global app root
    set library [add $root library Library]
    set adult [addNamed $library formularconditions FormularConditionDefinition isAdult]
    set source [add [firstIn $app database] dataSources DataSourceDB]
    setValue $source name Colours
    set form [add $global components Formular]
    set colour [addNamed $form elements FormularSelectElement colour]
    setValue $colour multiple 1
    add $colour options FormularConstantSelectOption
    set option [add $colour options FormularDataSourceSelectOption]
    ::c::setValue_internal [roleOf $option values] $source
    add $option params DataSourceActualParam
    add $option params DataSourceActualParam
    add $colour options FormularPHPScriptSelectOption
    set size [addNamed $form elements FormularSelectElement size]
    add $size options FormularConstantSelectOption
    set group [addNamed $form elements FormularRadioGroupElement pick]
    set radios {}
    foreach n {S M L} {
        set r [addNamed $group elements FormularRadioElement $n]
        lappend radios $r
    }
    ::c::setValue_internal [roleOf $group checked] [lindex $radios 1]
    set nick [addNamed $form elements FormularTextElement nick]
    ::c::setValue_internal [roleOf [firstIn $nick condition] condition] $adult
    addNamed $form elements FormularPasswordElement secret
    set log [::golden::run globalFrameView $global]
    set images {}
    foreach e [::golden::calls $log vlDraw::createObject] {
        lassign $e - owner type points options
        if {$type eq "image" && $owner ne "@Formular"} {
            lappend images [regsub {#.*} $owner ""] $points [dict get $options -image]
        }
    }
    list $images [::golden::expect formChoices $log]
} -result {{@FormularConstantSelectOption {217 169} img::constant @FormularDataSourceSelectOption {217 169} img::database @FormularPHPScriptSelectOption {217 169} img::php @FormularConstantSelectOption {217 224} img::constant @FormularCondition {217 288} img::dot1 @FormularRadioElement:S {82 260} img::Radio0 @FormularRadioElement:M {82 284} img::Radio1 @FormularRadioElement:L {82 308} img::Radio0 @FormularTextElement:nick {82 332} img::FormularTextElement @FormularCondition {217 336} img::check2 @FormularPasswordElement:secret {82 356} img::FormularPasswordElement @FormularCondition {217 360} img::dot1} {}}

# Output elements and list outputs, the families the two views share. A
# paragraph's output element outputs the column "title" of the data source
# "Cheap" (its name as the scripts give it), another outputs nothing
# ("###"). A list output over "Cheap" has a parameter "max" <- '10' and one
# without expression ("..."), a connection to the action "Save" with the
# image "edit.png" and an actual parameter, and one to nothing; the heading
# after it starts 10 below the list output's box whatever its inner lists
# hold (its insertion line 5 above).
test globalFrameView-15 {output elements, a list output with parameters and action connections} -body {
    lassign [globalFrame] global app
    set zone [firstIn $app webZone]
    set action [target $zone WebAction Save {10 100}]
    set id [addNamed $action formalParameter WebNodeFormalParam id]
    set db [firstIn $app database]
    setValue $db name shop
    set source [addNamed $db dataSources DataSourceProjectionFilter Cheap]
    set max [addNamed $source formalParameters DataSourceFormalParam max]
    set title [addNamed $source projectionColumns ColumnProjection title]
    set para [add $global components Paragraph]
    ::c::setValue_internal [roleOf [add $para fragments OutputElement] content] $title
    add $para fragments OutputElement
    set list [add $global components ListOutputElement]
    ::c::setValue_internal [roleOf $list dataSource] $source
    set param [add $list dataSourceActualParams DataSourceActualParam]
    ::c::setValue_internal [roleOf $param formalParam] $max
    setValue [add $param expressions WebNodeConstantExpression] value 10
    add $list dataSourceActualParams DataSourceActualParam
    set save [add $list actionConnections ActionConnection]
    ::c::setValue_internal [roleOf $save action] $action
    setValue $save imageName edit.png
    set actual [add $save actualParams ListOutputActualParam]
    ::c::setValue_internal [roleOf $actual formalParam] $id
    ::c::setValue_internal [roleOf $actual columnRef] $title
    add $list actionConnections ActionConnection
    setValue [add $global components Heading] text After
    set log [::golden::run globalFrameView $global]
    set box [lindex [::golden::about $log @ListOutputElement] 0 3]
    set line [lindex [::golden::calls $log vlDraw::createInsertionLine] end 2]
    list [expr {[lindex $line 1] - [lindex $box 3]}] [::golden::expect listOutputs $log]
} -result {5 {}}

# The global frame view shows a list output's data-source parameters only:
# with 0, 1 or 2 action connections (one to an action, with an image and an
# actual parameter; one to nothing) the run draws and asks exactly the
# same, and its data source's name is not asked for.
test globalFrameView-15b {a list output draws the same with 0, 1 and 2 action connections} -body {
    set logs {}
    foreach connections {0 1 2} {
        lassign [globalFrame] global app
        set action [target [firstIn $app webZone] WebAction Save {10 100}]
        set id [add $action formalParameter WebNodeFormalParam]
        set source [add [firstIn $app database] dataSources DataSourceProjectionFilter]
        setValue $source name Cheap
        set list [add $global components ListOutputElement]
        ::c::setValue_internal [roleOf $list dataSource] $source
        add $list dataSourceActualParams DataSourceActualParam
        if {$connections > 0} {
            set save [add $list actionConnections ActionConnection]
            ::c::setValue_internal [roleOf $save action] $action
            setValue $save imageName edit.png
            ::c::setValue_internal [roleOf [add $save actualParams ListOutputActualParam] formalParam] $id
        }
        if {$connections > 1} { add $list actionConnections ActionConnection }
        setValue [add $global components Heading] text After
        lappend logs [::golden::run globalFrameView $global]
    }
    lassign $logs none one two
    list [expr {$one eq $none}] [expr {$two eq $none}] \
        [llength [::golden::about $two @ActionConnection @ActionConnection#2]] \
        [lsearch -all -inline [::golden::calls $none vlDraw::getRelativeName] *Cheap*]
} -result {1 1 0 {}}

# ------------------------------------------------------------ bad input

# A form element whose required condition is missing, and a table cell
# without its frame: the builders' message; the next run works.
test globalFrameView-9 {a missing required sub-element fails the run; the next run works} -body {
    set out {}
    foreach {role type sub} {elements FormularTextElement - rows TableRow cells} {
        lassign [globalFrame] global
        set holder [add $global components [expr {$role eq "rows" ? "Table" : "Formular"}]]
        set bare [::c::${type}_new]
        ::c::insertBefore_internal [::c::getEOL [roleOf $holder $role]] $bare
        if {$sub ne "-"} {
            ::c::insertBefore_internal [::c::getEOL [roleOf $bare $sub]] [::c::TableCell_new]
        }
        lappend out [run $global]
    }
    lassign [globalFrame] global
    lappend out [lindex [::golden::lastEntry [run $global]] 0]
} -result {{error: Error during function execution: Required subelement is missing} {error: Error during function execution: Required subelement is missing} vlDraw::createInsertionLine}

test globalFrameView-10 {a failing script procedure ends the run with its error; the next run works} -body {
    lassign [globalFrame] global
    set log [run $global {::rec::failOn vlDraw::measure 1}]
    list [::golden::lastEntry $log] [lindex [::golden::lastEntry [run $global]] 0]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::measure} vlDraw::createInsertionLine}

# The first call of ::font::get starts the view again while it runs.
proc nestedStart {key} {
    ::nestedStart::start globalFrameView $::nestFrame
    return {-family Helvetica -size 10}
}
test globalFrameView-11 {a nested start is refused; the outer run goes on} -body {
    lassign [globalFrame] global
    set ::nestFrame $global
    set ::nested {}
    set log [run $global {
        rename ::font::get ::font::get_saved
        proc ::font::get {key} { rename ::font::get {}; rename ::font::get_saved ::font::get; nestedStart $key }
    }]
    list $::nested [string match *error:* $log]
} -result {{1 {Error during function execution: Processor globalFrameView is already running}} 0}

# No handle, the null handle, a handle that names no live object and one of
# another type fail with the value layer's text; the next run works.
test globalFrameView-12 {a bad handle from the scripts fails the run with the value layer's text} -body {
    lassign [globalFrame] global
    set out {}
    foreach handle [list abc 0x0 0x12345 [::c::Frame_new]] {
        catch {::c::startProcessor_globalFrameView $handle} message
        lappend out [regsub {0x[0-9a-f]{6,}} $message <frame>]
    }
    lappend out [lindex [::golden::lastEntry [run $global]] 0]
} -result {{Parameter 1 is invalid: Not a valid object pointer: abc} {Parameter 1 is invalid: Object pointer has invalid type: 0x0} {Parameter 1 is invalid: Not a valid object pointer: 0x12345} {Parameter 1 is invalid: Object pointer has invalid type: <frame>} vlDraw::createInsertionLine}

test globalFrameView-13 {a global frame of 5,000 components runs from one stack depth} -body {
    lassign [globalFrame] global
    for {set i 0} {$i < 5000} {incr i} { add $global components Paragraph }
    string match *error:* [run $global]
} -result 0

finishTests
