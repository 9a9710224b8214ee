# exampleViews.tcl -- the guest-book example opened in the editor with an
# element of every class a view or dialog shows, for the tests of the view
# windows, their redraws and the model files (the path ::example); the
# elements found by class and by name; the model walk and the file helpers;
# the state a refused open leaves, an edited copy of a model, and the view
# windows closed.
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]

set example [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]

proc named {class name} { return [elementNamed $::vlAccess::rootNode $class $name] }

# Opens the example and adds a global frame "header" of two headings, a
# colour pair to the style block "entries" and a select of data-source
# options with its condition to the first form; answers the root.
proc openExample {} {
    set root [::editor::open $::example]
    set frame [::model::add [firstOf WebApplication] frames GlobalFrame name header]
    ::model::add $frame components Heading text "Head line" level 1
    ::model::add $frame components Heading text "Second line" level 2
    set pair [::model::add [named CustomStyleSheetBlock entries] pairs StyleSheetPair \
                  category Color attribute color]
    ::model::add $pair value ColorValue color red
    set select [::model::add [firstOf Formular] elements FormularSelectElement name pick size 1]
    set option [::model::add $select options FormularDataSourceSelectOption]
    ::model::ref $option values [firstOf DataSourceDB]
    ::model::add $select condition FormularCondition
    update
    return $root
}

# What a refused open must leave as it was: the open model's text, those of
# ::held (an element an undo holds) and ::pooled (one only the pool holds),
# the next labels, whether the model is modified, the root and the pool's
# pages.
proc editorState {} {
    list [::modelFile::text $::vlAccess::rootNode] [::modelFile::text $::held] \
        [::modelFile::text $::pooled] [::modelEdit::nextLabels] $::editor::modified \
        $::vlAccess::rootNode [dict get $::modelEdit::pool WebPage]
}

# A copy of the model file (the example's script, or a saved model) under
# the name in a folder of its own below ::dir, opened, with an unsaved
# change: the start page's title "Unsaved title".
proc editedCopy {model folder {name guestbook.tcl}} {
    set file [file join $::dir $folder $name]
    file mkdir [file dirname $file]
    file copy -force $model $file
    ::editor::open $file
    ::editor::set [named WebPage start] title "Unsaved title"
    return $file
}

# Closes every view's window, and lets the screen catch up.
proc closeAll {} {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    update
}

# The text of a model in the saved form whose root zone holds n pages
# (p0, p1 ...); a test may append lines of its own (e(3) is the zone).
proc savedPagesText {n} {
    set text "set e(1) \[model::new Root\]\nset e(2) \[model::add \$e(1) webApp WebApplication\]\n"
    append text "set e(3) \[model::add \$e(2) webZone RootWebZone\]\n"
    for {set i 0} {$i < $n} {incr i} { append text "  model::add \$e(3) webTargets WebPage name p$i\n" }
    append text "set ::vlAccess::rootNode \$e(1)\n"
}
