# A received model's texts of megabytes (an application's name, a page's
# title) reach Tk cut to what it measures at once: every text item of the
# overview and of the page's view, and the properties pane's entry, hold at
# most ::canvasLayer::drawnTextLength characters and end in an ellipsis;
# the entry of a cut value takes no typing and shows it whole on demand;
# the model keeps the whole texts, and a save writes them whole.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]
set dir [freshFolder longTexts]
file copy [file join $::env(WM_SOURCE) examples todo.tcl] $dir
wm geometry . 1200x900+0+0

set bound $::canvasLayer::drawnTextLength
set long [string repeat "A long name " 170000]
set file [file join $dir long.tcl]
::editor::open [file join $dir todo.tcl]
::editor::set [firstOf WebApplication] name $long
::editor::set [firstOf WebPage] title $long
::editor::save $file

# The lengths of the canvas's texts beyond the bound, and those of the cut
# ones (each the long text's start and an ellipsis).
proc texts {c} {
    set over {}
    set cut 0
    foreach id [$c find all] {
        if {[$c type $id] ne "text"} continue
        set text [$c itemcget $id -text]
        if {[string length $text] > $::bound} { lappend over [string length $text] }
        if {$text eq "[string range $::long 0 [expr {$::bound - 2}]]\u2026"} { incr cut }
    }
    return [list over $over cut [expr {$cut > 0}]]
}

test longTexts-1 {the overview and the page's view draw the texts cut} -body {
    ::editor::open $file
    update
    set view [::editor::openView [firstOf WebPage]]
    update
    list [texts .view.canvas] [texts $view.canvas]
} -result {{over {} cut 1} {over {} cut 1}}

test longTexts-2 {the pane shows a cut value in an entry that takes no typing} -body {
    ::properties::show [firstOf WebApplication]
    update
    set entry [dict get $::properties::rows name]
    # A leave of the entry applies nothing.
    ::properties::applyEntry $entry [firstOf WebApplication] name
    list [string length [$entry get]] [$entry instate readonly] \
        [expr {[::textFit::whole $entry] eq $long}] $::editor::modified
} -result [list $bound 1 1 0]

test longTexts-3 {the model keeps the whole texts, and a save writes them whole} -body {
    set again [::editor::save [file join $dir again.tcl]]
    ::editor::open $again
    list [expr {[::wm::attr [firstOf WebApplication] name] eq $long}] \
        [expr {[::wm::attr [firstOf WebPage] title] eq $long}]
} -result {1 1}

test longTexts-4 {a short value is typed into again} -body {
    ::properties::show [firstOf WebApplication]
    ::editor::set [firstOf WebApplication] name short
    update
    set entry [dict get $::properties::rows name]
    list [$entry get] [$entry instate readonly]
} -result {short 0}

file delete -force $dir
cleanupTests
