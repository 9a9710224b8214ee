# positions.test.tcl -- a call passes its values to its function's
# parameters by their order, whatever the values' formalParam names: the
# generator refuses a data-source call and a form condition's call of fewer
# values than parameters, naming the call and both counts; generates one of
# more with a warning naming the values PHP does not use, and one whose
# value names another parameter than the one at its place with a warning
# naming the value and both parameters; and hands a file only to a DBBlob
# parameter at its position. Over the model of positions.tcl, rebuilt for
# every case; its site runs on MariaDB in positions.sh.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) codegen positions.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
namespace upvar ::positions p p

set out [file join [temporaryDirectory] positionsTest]

# A run of the code generator on a fresh model changed by the script: its
# error, or "generated"; and the files it left in the output folder.
proc run {change} {
    set root [::positions]
    uplevel #0 $change
    file delete -force $::out
    file mkdir $::out
    ::outputDirectory::setOutputDirectory $::out
    set result generated
    ::vlMessage::clear
    if {[catch {::c::startProcessor_codeGen $root} message]} { set result $message }
    list $result [llength [glob -nocomplain -directory $::out *]]
}

# The warnings of the last run, each {element text}.
proc warnings {} {
    lmap m $::vlMessage::messages {
        lassign $m element level text
        if {$level != 1} continue
        list $element $text
    }
}
# The warnings of the last run about the element.
proc warningsOn {element} {
    lmap w [warnings] { if {[lindex $w 0] ne $element} continue; lindex $w 1 }
}

# A value of a constant, added to the call's values in its role.
proc value {call role} {
    set v [::guestbook::add $call $role [::guestbook::new DataSourceActualParam]]
    ::guestbook::add $v expressions [::guestbook::new WebNodeConstantExpression value 7]
    return $v
}

test positions-1 {a data-source call and a form condition's call of fewer values than parameters are refused before any file, naming the call and both counts; a call of as many generates} -body {
    list [run {
        ::c::extract $p(value:crossed.year)
    }] [run {
        ::c::extract [::c::getFirst [::wm::role $p(condition:extra.title) params]]
        ::c::extract [::c::getFirst [::wm::role $p(condition:extra.title) params]]
    }] [run {
        ::c::extract $p(value:unset.title)
        ::c::extract $p(value:unset.year)
    }]
} -result {{{Error during function execution: the DataBaseOperation of WebAction "storecrossed": it passes 1 value to DataSourceInsert "addBook", which takes 2 parameters (PHP ends a call of fewer values than its function's parameters)} 0} {{Error during function execution: the FormularCondition of FormularTextElement "title": it passes 0 values to FormularConditionDefinition "longer", which takes 1 parameter (PHP ends a call of fewer values than its function's parameters)} 0} {{Error during function execution: the DataBaseOperation of WebAction "storeunset": it passes 0 values to DataSourceInsert "addBook", which takes 2 parameters (PHP ends a call of fewer values than its function's parameters)} 0}}

test positions-1.1 {calls of more values than parameters generate, with a warning on the call naming the values PHP does not use; values bound by name to another parameter than the one at their place, with a warning on each (crossed's two, cover's two)} -body {
    set got [list [run {}]]
    lappend got [warningsOn $p(op:extra)] [warningsOn $p(condition:extra.title)] \
        [warningsOn $p(value:crossed.title)] [warningsOn $p(value:crossed.year)] [llength [warnings]]
    # A list's call of a table, which takes no parameters, of three values.
    lappend got [run {
        set done [elementNamed $p(root) WebPage done]
        set list [::guestbook::add [::c::getFirst [::wm::role $done frame]] components \
            [::guestbook::new ListOutputElement]]
        ::guestbook::ref $list dataSource [elementNamed $p(root) DataSourceDB book]
        foreach k {1 2 3} { value $list dataSourceActualParams }
        set ::listCall $list
    }] [warningsOn $::listCall]
    set got
} -result {{generated 17} {{it passes 3 values to DataSourceInsert "addBook", which takes 2 parameters: PHP will not use the 3rd value}} {{it passes 2 values to FormularConditionDefinition "longer", which takes 1 parameter: PHP will not use the 2nd value}} {{its formalParam names DataSourceFormalParam "y", but the call to DataSourceInsert "addBook" passes it, the 1st value, to DataSourceFormalParam "t", the parameter at its place (a call passes its values in their order)}} {{its formalParam names DataSourceFormalParam "t", but the call to DataSourceInsert "addBook" passes it, the 2nd value, to DataSourceFormalParam "y", the parameter at its place (a call passes its values in their order)}} 6 {generated 17} {{it passes 3 values to DataSourceDB "book", which takes 0 parameters: PHP will not use the 1st to 3rd values}}}

test positions-1.2 {values that name a parameter of another function, or one parameter twice, and calls of no values to no parameters} -body {
    set got [list [run {
        ::guestbook::ref $p(value:unset.title) formalParam $p(addCover.t)
        ::guestbook::ref $p(value:unset.year) formalParam $p(addBook.t)
    }]]
    lappend got [warningsOn $p(value:unset.title)] [warningsOn $p(value:unset.year)]
    # Both values name y: the second stands at y's place, the first is
    # warned of.
    lappend got [run {
        ::guestbook::ref $p(value:unset.title) formalParam $p(addBook.y)
        ::guestbook::ref $p(value:unset.year) formalParam $p(addBook.y)
    }] [llength [warningsOn $p(value:unset.title)]] [llength [warningsOn $p(value:unset.year)]]
    lappend got [run {
        set lone [::guestbook::add $::positions::db dataSourceModifications \
            [::guestbook::new DataSourceInsert name lone]]
        ::guestbook::ref $lone targetDataSource $::positions::book
        set action [::c::getParent [::c::getParent $p(op:crossed)]]
        set none [::guestbook::add $action operations [::guestbook::new DataBaseOperation]]
        ::guestbook::ref $none filter $lone
    }] [llength [warnings]]
    set got
} -result {{generated 17} {{its formalParam names DataSourceFormalParam "t" of DataSourceInsert "addCover", but the call to DataSourceInsert "addBook" passes it, the 1st value, to DataSourceFormalParam "t", the parameter at its place (a call passes its values in their order)}} {{its formalParam names DataSourceFormalParam "t", but the call to DataSourceInsert "addBook" passes it, the 2nd value, to DataSourceFormalParam "y", the parameter at its place (a call passes its values in their order)}} {generated 17} 1 0 {generated 17} 6}

test positions-2 {a file goes to the parameter at its position: handed to the cover's position it generates, though its formalParam names the title's parameter; moved to the title's position it is refused, though its formalParam names the cover's} -body {
    list [run {}] [run {
        set title $p(value:cover.title)
        ::c::extract $title
        ::guestbook::add $p(op:cover) params $title
        ::guestbook::ref $title formalParam $p(addCover.t)
        ::guestbook::ref $p(value:cover.cover) formalParam $p(addCover.c)
    }]
} -result {{generated 17} {{Error during function execution: WebNodeFormalParam "cover" hands its file to DataSourceFormalParam "t", whose type is no DBBlob: a file is stored only in a DBBlob column} 0}}

file delete -force $out
cleanupTests
