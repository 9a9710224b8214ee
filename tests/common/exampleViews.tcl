# exampleViews.tcl -- the guest-book example opened in the editor with an
# element of every class a view or dialog shows, for the tests of the view
# windows, their redraws and the model files (the path ::example); the
# elements found by class and by name; the model walk and the file helpers.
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
