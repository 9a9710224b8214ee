# The web page view on the canvas: small pages and every page of the guest
# book example are drawn in the recording layer and then on the canvas; the
# canvas holds the items the log's drawing calls make (each of its element,
# kind and text), and a picture of each page is kept in the build tree's
# artefacts folder.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common drawingLog.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]

# Draws the page in both layers and keeps the picture
# (tests/common/drawingLog.tcl): the number of canvas items, and both lists
# of items when the canvas differs from the log.
proc drawnAsLogged {name page} {
    ::drawingLog::drawnAsLogged webPageView $page webPageView-$name
}

# A page with something of every kind part one draws: formal parameters
# with and without a type, a heading, a paragraph with a text, a linked
# text and an image, a table whose cell holds a frame with a frame
# reference.
proc samplePage {} {
    set page [::wm::newElement WebPage]
    setValue $page name Sample
    setValue $page title {A sample page}
    set p [addNamed $page formalParameter WebNodeFormalParam id]
    add $p type DBInteger
    addNamed $page formalParameter WebNodeFormalParam note
    add [sampleComponents [firstIn $page frame] $page] components FrameRef
    return $page
}

# 52 items: the page's 7 shapes and its 2 texts; the frame's background, 2
# shapes and end line; 1 + 4 + 5 for the parameter list (its end line; "id",
# ":", "Integer" and the line's insertion line; "note", ":", "..." with its
# insertion point and insertion line); 2 for the heading; 9 for the
# paragraph (its box, the end line of its fragments, 3 fragments with their
# insertion lines, its own insertion line); 18 for the table (its outline,
# the column's insertion line, the cell's box, the cell's frame with 2
# shapes and its end line, the frame reference's 2 shapes, name and
# insertion line, the 4 border lines, the row's insertion line, the lines
# to append a row and a column, the table's insertion line).
test drawing-1 {the canvas draws a sample page as the log lists it; the picture is kept} -body {
    drawnAsLogged sample [samplePage]
} -result {52 {}}

# A page with a list output (a data-source parameter and two action
# connections, one with its image file missing) and a paragraph of an
# output element with and without what it outputs.
proc listPage {} {
    set page [::wm::newElement WebPage]
    setValue $page name Lists
    set sum [addNamed $page formalParameter WebNodeFormalParam sum]
    set frame [firstIn $page frame]
    set list [add $frame components ListOutputElement]
    setValue [add [add $list dataSourceActualParams DataSourceActualParam] expressions \
                  WebNodeConstantExpression] value 10
    set connection [add $list actionConnections ActionConnection]
    ::c::setValue_internal [roleOf $connection action] $page
    setValue [add $list actionConnections ActionConnection] imageName missing.png
    set para [add $frame components Paragraph]
    ::c::setValue_internal [roleOf [add $para fragments OutputElement] content] $sum
    add $para fragments OutputElement
    return $page
}

# 59 items: the page's 9 and its parameter list's 6 as in drawing-1 ("sum :
# ..."); the frame's 4; 27 for the list output (the 9 shapes of its
# pattern, the end line of its parameters, the parameter's 5 pieces and its
# insertion line, the data source's name "###", the end line of its
# connections, per connection its box, action name, image and insertion
# line, its own insertion line); 13 for the paragraph (its box, the end
# line of its fragments, per output element its box, arrow, picture, name
# and insertion line, its own insertion line).
test drawing-3 {the canvas draws list outputs and output elements as the log lists them} -body {
    drawnAsLogged lists [listPage]
} -result {59 {}}

# Every page of the guest book example.
test drawing-2 {every page of the guest book example draws on the canvas; the pictures are kept} -body {
    set out {}
    foreach page [elementsOf [guestbook] WebPage] {
        lassign [drawnAsLogged [::c::getAttr $page name] $page] count differences
        if {$count == 0 || $differences ne ""} { lappend out $count $differences }
    }
    list [llength [elementsOf [guestbook] WebPage]] $out
} -result {4 {}}

# A form with a multiple select of a constant and a data-source option (one
# parameter line), a radio group of two radios, the second checked, and a
# text input whose condition is empty: 53 items. The page's 7 shapes, 2
# texts and the end line of its parameters, the frame's 4 as above: 14;
# the form's 6 shapes and texts, the end lines of its rows and actual
# parameters and its insertion line: 9; the select's 14 (its insertion
# line, label, the 4 rectangles of the multiple symbol, the two option
# images, the parameter line's 3 pieces, the insertion point of its empty
# expressions and its insertion line, the empty description); the group's
# 11 (insertion line, label, description, condition, the radios' end line,
# each radio's image, name and insertion line); the text row's 5
# (insertion line, label, image, condition, description).
proc choicesPage {} {
    set page [::wm::newElement WebPage]
    setValue $page name Choices
    set form [add [firstIn $page frame] components Formular]
    set select [addNamed $form elements FormularSelectElement colour]
    setValue $select multiple 1
    add $select options FormularConstantSelectOption
    add [add $select options FormularDataSourceSelectOption] params DataSourceActualParam
    set group [addNamed $form elements FormularRadioGroupElement size]
    addNamed $group elements FormularRadioElement S
    set m [addNamed $group elements FormularRadioElement M]
    ::c::setValue_internal [roleOf $group checked] $m
    addNamed $form elements FormularTextElement nick
    return $page
}
test drawing-3 {the canvas draws a form's select, radio group and conditions as the log lists them} -body {
    drawnAsLogged choices [choicesPage]
} -result {53 {}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
