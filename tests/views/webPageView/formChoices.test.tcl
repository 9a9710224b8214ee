# The web page view's selects, radio groups and form conditions inside the
# real editor, in the recording layer: golden logs (tests/common/goldenLog.tcl)
# and their bad input.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A page "Start" with one form in its frame; answers the page and the form.
proc pageForm {} {
    set page [::wm::newElement WebPage]
    setValue $page name Start
    set form [add [firstIn $page frame] components Formular]
    return [list $page $form]
}
# A form element of the type with its name (and label, when given).
proc element {form type name {label ""}} {
    set e [add $form elements $type]
    setValue $e name $name
    if {$label ne ""} { setValue $e label $label }
    return $e
}
proc refer {element roleName target} { ::c::setValue_internal [roleOf $element $roleName] $target }
proc calls {log name} { lmap e [::golden::calls $log $name] {lrange $e 1 end} }
# The image items of a log but the form's own: owner, anchor point and image.
proc images {log} {
    set out {}
    foreach e [::golden::calls $log vlDraw::createObject] {
        lassign $e - owner type points options
        if {$type eq "image" && $owner ne "@Formular"} { lappend out [list $owner $points [dict get $options -image]] }
    }
    return $out
}

# The recording layer measures a text 7 per character and 14 high and every
# image 16 x 16 (scripts/layers/recording/RECORDING.md). Sizes below are (width, height).
#
# Three selects: "colour" (multiple) with a constant, a data-source and a
# PHP-script option, "size" (single) with one constant option, and "none"
# without options. The symbol of a select is its pattern's 80 x 55 in both
# kinds, so each row is 55 high (the text cells are 24). Columns: label
# "colour" 42 + 10 = 52 (the widest; the others show their names), type 80,
# condition 16 (the option images; the empty select's 10 would do), the
# empty descriptions, each shown as "(no text)", 63 + 10 = 73: the rows are
# 52 + 80 + 16 + 73 + 3 * 10 = 251 wide
# from x = 25, y = 169 (the form's rows area). The type column starts at 25
# + 52 + 10 = 87 and the symbol covers its whole cell, 80 x 55; the
# condition column starts at 87 + 80 + 10 = 177. The options' area is 16
# high, centred in the row: 169 + (55 - 16) / 2 = 188 for the first row, so
# all three images of "colour" hang from (177, 188), each owned by its
# option, the data-source option's being "img::database1". The second row
# starts at 169 + 55 = 224 (its image at 224 + 19 = 243), the third at 279;
# the empty select's area is 10 high at 279 + (55 - 10) / 2 = 301, across
# the column's 16: its insertion point {177 301 193 311} belongs to the
# role "options".
test formChoices-1 {selects: multiple and single, constant, data-source and script options, none} -body {
    set root [::wm::newElement Root]
    set app [firstIn $root webApp]
    set db [firstIn $app database]
    set source [addNamed $db dataSources DataSourceDB Colours]
    lassign [pageForm] page form
    set colour [element $form FormularSelectElement colour]
    setValue $colour multiple 1
    add $colour options FormularConstantSelectOption
    refer [add $colour options FormularDataSourceSelectOption] values $source
    add $colour options FormularPHPScriptSelectOption
    set size [element $form FormularSelectElement size]
    setValue $size multiple 0
    add $size options FormularConstantSelectOption
    element $form FormularSelectElement none
    set log [::golden::run webPageView $page]
    list [images $log] [lmap e [calls $log vlDraw::createInsertionPoint] {lindex $e 1}] \
        [::golden::expect selects $log]
} -result {{{@FormularConstantSelectOption {177 188} img::constant} {@FormularDataSourceSelectOption {177 188} img::database1} {@FormularPHPScriptSelectOption {177 188} img::php} {@FormularConstantSelectOption#2 {177 243} img::constant}} {{177 301 193 311}} {}}

# The multiple pattern marks two lines of its list (four rectangles), the
# single one one line (three).
test formChoices-2 {the select pattern follows "multiple": the multiple one when true, the single one when false} -body {
    lmap multiple {1 0} {
        lassign [pageForm] page form
        setValue [element $form FormularSelectElement pick] multiple $multiple
        set log [::golden::run webPageView $page]
        llength [lsearch -all [lmap e [::golden::about $log @FormularSelectElement:pick] {
            lrange $e 0 2
        }] {vlDraw::createObject @FormularSelectElement:pick roundedRectangle}]
    }
} -result {4 3}

# A form whose only row is a select with one data-source option of two
# parameters ("### <- ...": no formal parameter, no expression). The row is
# 55 high (the symbol); the form's pattern centres so low a rows area in
# its container, 10 lower than a taller one: the row starts at y = 179.
# Columns: label "pick" 28 + 10 = 38, type 80, so the condition column
# starts at x = 25 + 38 + 10 + 80 + 10 = 163 and the options' area is its
# 16 x 16 at y = 179 + (55 - 16) / 2 = 198. The parameter lines are a list
# of their own in that area: numbered 0 and 1 of 2, each 70 + 10 wide and
# 14 + 10 = 24 high, 48 in all for the area's 16: the spare -32 is shared
# -16 and -16 (-32 / 2, then -16 / 1), so the lines' slots are 8 high at y
# = 198 and 206, both inside the area {163 198 179 214}, their insertion
# lines along the slots' tops across the area's 16. (With the form's rows'
# count of 1, the second line's share would divide by 1 - 1 = 0.) The lines
# are drawn before the option's image.
test formChoices-3 {a select's only data-source option with two parameters: its lines stand in the option's area} -body {
    lassign [pageForm] page form
    set pick [element $form FormularSelectElement pick]
    set option [add $pick options FormularDataSourceSelectOption]
    add $option params DataSourceActualParam
    add $option params DataSourceActualParam
    set log [::golden::run webPageView $page]
    set lines [lsearch -all -inline [calls $log vlDraw::createInsertionLine] @DataSourceActualParam*]
    list $lines [::golden::expect selectDataSourceLines $log]
} -result {{{@DataSourceActualParam {163 198 179 198}} {@DataSourceActualParam#2 {163 206 179 206}}} {}}

# A radio group "size" of three radios, the second checked, and an empty
# group "empty" whose checked names a radio of the first group; a text
# element after them. A radio's name is its simple name ("S": 7 + 10 = 17
# x 24), its pattern max(125, 17 + 20) x max(20, 24) = 125 x 24; the radios
# touch: the column is 125 wide and 72 high, the first row 72 high. The
# empty group's column is 30 x 0 (at least 30), its row 24 (its texts):
# its insertion line for a first radio lies across the middle of its type
# cell, {97 253} + (125, 0) with the cell's 24 / 2 = 12. Columns: label
# "Size" and "empty" (5 * 7 + 10 = 45), type 125, condition 16, descriptions
# empty, each shown as "(no text)" (63 + 10 = 73): rows 45 + 125 + 16 + 73 +
# 30 = 289 wide from x = 25. The radios hang
# from the top of the type column (x = 25 + 45 + 10 = 80) at y = 169, 193
# and 217, the checked one with the enabled pattern. The text element's row
# follows the groups' own rows at 169 + 72 + 24 = 265, not where the radios
# left the list's running offset.
test formChoices-4 {radio groups: the checked radio, an empty group, the row after them} -body {
    lassign [pageForm] page form
    set group [element $form FormularRadioGroupElement size Size]
    set radios {}
    foreach n {S M L} {
        set r [addNamed $group elements FormularRadioElement $n]
        lappend radios $r
    }
    refer $group checked [lindex $radios 1]
    set empty [element $form FormularRadioGroupElement empty]
    refer $empty checked [lindex $radios 0]
    element $form FormularTextElement nick
    set log [::golden::run webPageView $page]
    list [lmap e [calls $log vlDraw::createInsertionLine] {lindex $e 1}] \
        [::golden::expect radioGroups $log]
} -result {{{180 45 280 45} {20 369 440 369} {25 289 315 289} {25 169 314 169} {80 241 205 241} {80 169 205 169} {80 193 205 193} {80 217 205 217} {25 241 314 241} {80 253 205 253} {25 265 314 265} {150 349 280 349} {20 154 440 154}} {}}

# A row taller than its radios shares its spare height among them: with
# the scripts measuring every image 16 x 94, the group's condition is 94
# high, the three radios 3 * 24 = 72, so the spare 22 goes 7, 7 and 8 (22 /
# 3, 15 / 2, 8 / 1): the radios' slots start at y = 169, 169 + 31 = 200 and
# 200 + 31 = 231, the next group's at 169 + 94 = 263. The group's
# "checked" names the radio of another group, so none of its own is
# checked; the other group's "checked" is empty: its radio is unchecked
# too.
test formChoices-8 {the radios share their row's spare height; a group checks none but its own radios} -body {
    lassign [pageForm] page form
    set group [element $form FormularRadioGroupElement size]
    foreach n {S M L} { setValue [add $group elements FormularRadioElement] name $n }
    set other [element $form FormularRadioGroupElement colour]
    set red [addNamed $other elements FormularRadioElement R]
    refer $group checked $red
    set log [::golden::run webPageView $page {::rec::answer vlDraw::measureImage {16 94}}]
    set radios [lsearch -all -inline [calls $log vlDraw::createInsertionLine] @FormularRadioElement*]
    list [lmap e $radios {lindex $e 1 1}] [lsort -unique [lmap e [images $log] {lindex $e 2}]]
} -result {{169 200 231 263} {img::Radio0 img::dot1}}

# Conditions over two condition definitions of the library: the text
# element's refers to "isAdult", the checkbox's (with two actual
# parameters, which draw nothing) to "isMember", the password's to
# nothing, the radio group's to "isAdult". A condition that refers to a
# definition shows "img::check2", one that does not "img::dot1"; each image
# is owned by its condition. The condition column is the images' 16 wide
# and starts at x = 25 + 52 ("secret" 42 + 10, the widest label) + 10 + 125
# (the radio's pattern, the widest type cell) + 10 = 222; each image is at
# its left edge, centred in its 24 high row: y = 169 + 4, 193 + 4, 217 + 4,
# 241 + 4.
test formChoices-5 {conditions over two definitions in the condition column} -body {
    set root [::wm::newElement Root]
    set library [add $root library Library]
    set adult [addNamed $library formularconditions FormularConditionDefinition isAdult]
    set member [addNamed $library formularconditions FormularConditionDefinition isMember]
    lassign [pageForm] page form
    refer [firstIn [element $form FormularTextElement nick] condition] condition $adult
    set condition [firstIn [element $form FormularCheckboxElement agree] condition]
    refer $condition condition $member
    add $condition params FormularConditionActualParam
    add $condition params FormularConditionActualParam
    element $form FormularPasswordElement secret
    set group [element $form FormularRadioGroupElement size]
    refer [firstIn $group condition] condition $adult
    addNamed $group elements FormularRadioElement S
    set log [::golden::run webPageView $page]
    list [lmap e [images $log] {lreplace $e 0 0 [regsub {#.*} [lindex $e 0] ""]}] \
        [::golden::expect formConditions $log]
} -result {{{@FormularTextElement:nick {87 169} img::FormularTextElement} {@FormularCondition {222 173} img::check2} {@FormularCheckboxElement:agree {87 193} img::Checkbox0} {@FormularCondition {222 197} img::check2} {@FormularPasswordElement:secret {87 217} img::FormularPasswordElement} {@FormularCondition {222 221} img::dot1} {@FormularCondition {222 245} img::check2} {@FormularRadioElement:S {87 241} img::Radio0}} {}}

# ------------------------------------------------------------ bad input

test formChoices-6 {a failing image procedure of an option or a condition ends the run; the next run works} -body {
    lassign [pageForm] page form
    add [element $form FormularSelectElement pick] options FormularConstantSelectOption
    set out {}
    foreach procedure {vlDraw::getValidImage vlDraw::measureImage} {
        set log [::golden::run webPageView $page [list ::rec::failOn $procedure 1]]
        lappend out [::golden::lastEntry $log]
    }
    lappend out [lindex [::golden::lastEntry [::golden::run webPageView $page]] 0]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::getValidImage} {error: Error during function execution: Error while executing command: recorded failure of vlDraw::measureImage} vlDraw::createInsertionLine}

test formChoices-7 {an image size that is no pair of numbers fails the run with the answer} -body {
    lassign [pageForm] page form
    element $form FormularTextElement nick
    set out {}
    foreach answer {{16 x} {16} {}} {
        set log [::golden::run webPageView $page [list ::rec::answer vlDraw::measureImage $answer]]
        lappend out [::golden::lastEntry $log]
    }
    set out
} -result {{error: Error during function execution: Error while executing command: 16 x} {error: Error during function execution: Error while executing command: 16} {error: Error during function execution: Error while executing command: }}

finishTests
