# positions.test.tcl -- a call passes its values to its function's
# parameters by their order, whatever the values' formalParam names: the
# generator refuses a data-source call and a form condition's call of fewer
# values than parameters, naming the call and both counts, and a value
# that names a parameter out of its place, naming the value and the
# parameters; generates one of more values with a warning naming the values
# PHP does not use; and hands a file only to a DBBlob parameter at its
# position. Over the model of positions.tcl, rebuilt for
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
        ::c::extract $p(value:named.year)
    }] [run {
        ::c::extract [::c::getFirst [::wm::role $p(condition:extra.title) params]]
        ::c::extract [::c::getFirst [::wm::role $p(condition:extra.title) params]]
    }] [run {
        ::c::extract $p(value:unset.title)
        ::c::extract $p(value:unset.year)
    }]
} -result {{{Error during function execution: the DataBaseOperation of WebAction "storenamed": it passes 1 value to DataSourceInsert "addBook", which takes 2 parameters (PHP ends a call of fewer values than its function's parameters)} 0} {{Error during function execution: the FormularCondition of FormularTextElement "title": it passes 0 values to FormularConditionDefinition "longer", which takes 1 parameter (PHP ends a call of fewer values than its function's parameters)} 0} {{Error during function execution: the DataBaseOperation of WebAction "storeunset": it passes 0 values to DataSourceInsert "addBook", which takes 2 parameters (PHP ends a call of fewer values than its function's parameters)} 0}}

test positions-1.1 {calls of more values than parameters generate, with a warning on the call naming the values PHP does not use; values that name their places, or none, generate without one} -body {
    set got [list [run {}]]
    lappend got [warningsOn $p(op:extra)] [warningsOn $p(condition:extra.title)] \
        [warningsOn $p(value:named.title)] [warningsOn $p(value:named.year)] [llength [warnings]]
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
} -result {{generated 17} {{it passes 3 values to DataSourceInsert "addBook", which takes 2 parameters: PHP will not use the 3rd value}} {{it passes 2 values to FormularConditionDefinition "longer", which takes 1 parameter: PHP will not use the 2nd value}} {} {} 2 {generated 17} {{it passes 3 values to DataSourceDB "book", which takes 0 parameters: PHP will not use the 1st to 3rd values}}}

# The error of the last run's refusal: each of its parts, {element text},
# the element as its name in the table p.
proc refusedParts {} {
    lmap part [::wm::names::failedParts] {
        lassign $part element text
        set name ""
        foreach {key e} [array get ::positions::p] { if {$e eq $element} { set name $key } }
        list $name $text
    }
}

test positions-1.2 {a value that names a parameter out of its place is refused before any file, each such value named with its parameter and the one at its place: values crossed, a value past the call's parameters, a parameter of another function, one parameter named twice, a form condition's value} -body {
    set got [list [run {
        ::guestbook::ref $p(value:named.title) formalParam $p(addBook.y)
        ::guestbook::ref $p(value:named.year) formalParam $p(addBook.t)
    }] [refusedParts]]
    lappend got [run {
        ::guestbook::ref $p(value:extra.unused) formalParam $p(addBook.y)
        ::guestbook::ref $p(value:unset.title) formalParam $p(addCover.t)
    }] [refusedParts]
    # Both values name y: the second stands at y's place, the first is
    # refused as a second value of y (choosing y again would only swap
    # the two).
    lappend got [run {
        ::guestbook::ref $p(value:unset.title) formalParam $p(addBook.y)
        ::guestbook::ref $p(value:unset.year) formalParam $p(addBook.y)
    }] [lmap part [refusedParts] { lindex $part 0 }]
    lappend got [run {
        set least [::c::getFirst [::wm::role $p(longer) params]]
        set more [::guestbook::add $p(longer) params [::guestbook::new FormularConditionFormalParam name {$most}]]
        set values [::wm::elements [::wm::role $p(condition:extra.title) params]]
        ::guestbook::ref [lindex $values 0] formalparam $more
        ::guestbook::ref [lindex $values 1] formalparam $least
    }] [expr {[lmap part [::wm::names::failedParts] { lindex $part 0 }] eq $::values}]
    set got
} -result {{{Error during function execution: the 1st DataSourceActualParam of the DataBaseOperation of WebAction "storenamed": its formalParam names DataSourceFormalParam "y", the 2nd parameter of DataSourceInsert "addBook", but the call passes it, the 1st value, to DataSourceFormalParam "t", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)
the 2nd DataSourceActualParam of the DataBaseOperation of WebAction "storenamed": its formalParam names DataSourceFormalParam "t", the 1st parameter of DataSourceInsert "addBook", but the call passes it, the 2nd value, to DataSourceFormalParam "y", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)} 0} {{value:named.title {the 1st DataSourceActualParam of the DataBaseOperation of WebAction "storenamed": its formalParam names DataSourceFormalParam "y", the 2nd parameter of DataSourceInsert "addBook", but the call passes it, the 1st value, to DataSourceFormalParam "t", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)}} {value:named.year {the 2nd DataSourceActualParam of the DataBaseOperation of WebAction "storenamed": its formalParam names DataSourceFormalParam "t", the 1st parameter of DataSourceInsert "addBook", but the call passes it, the 2nd value, to DataSourceFormalParam "y", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)}}} {{Error during function execution: the 1st DataSourceActualParam of the DataBaseOperation of WebAction "storeunset": its formalParam names DataSourceFormalParam "t" of DataSourceInsert "addCover", but the call passes it to DataSourceInsert "addBook" (choose one of that one's parameters in the properties pane)
the 3rd DataSourceActualParam of the DataBaseOperation of WebAction "storeextra": its formalParam names DataSourceFormalParam "y", the 2nd parameter of DataSourceInsert "addBook", but the call passes it, the 3rd value, past the 2 parameters of DataSourceInsert "addBook" (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)} 0} {{value:unset.title {the 1st DataSourceActualParam of the DataBaseOperation of WebAction "storeunset": its formalParam names DataSourceFormalParam "t" of DataSourceInsert "addCover", but the call passes it to DataSourceInsert "addBook" (choose one of that one's parameters in the properties pane)}} {value:extra.unused {the 3rd DataSourceActualParam of the DataBaseOperation of WebAction "storeextra": its formalParam names DataSourceFormalParam "y", the 2nd parameter of DataSourceInsert "addBook", but the call passes it, the 3rd value, past the 2 parameters of DataSourceInsert "addBook" (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)}}} {{Error during function execution: the 1st DataSourceActualParam of the DataBaseOperation of WebAction "storeunset": its formalParam names DataSourceFormalParam "y", the 2nd parameter of DataSourceInsert "addBook", as the 2nd value's does: a parameter takes one value (choose another parameter for one of the two in the properties pane)} 0} value:unset.title {{Error during function execution: the 1st FormularConditionActualParam of the FormularCondition of FormularTextElement "title": its formalparam names FormularConditionFormalParam "$most", the 2nd parameter of FormularConditionDefinition "longer", but the call passes it, the 1st value, to FormularConditionFormalParam "$least", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)
the 2nd FormularConditionActualParam of the FormularCondition of FormularTextElement "title": its formalparam names FormularConditionFormalParam "$least", the 1st parameter of FormularConditionDefinition "longer", but the call passes it, the 2nd value, to FormularConditionFormalParam "$most", the parameter at its place (a call passes its values in their order: choose its parameter again in the properties pane to move the value to its place)} 0} 1}

test positions-1.3 {calls of no values to no parameters, and values naming no parameter, generate} -body {
    list [run {
        set lone [::guestbook::add $::positions::db dataSourceModifications \
            [::guestbook::new DataSourceInsert name lone]]
        ::guestbook::ref $lone targetDataSource $::positions::book
        set action [::c::getParent [::c::getParent $p(op:named)]]
        set none [::guestbook::add $action operations [::guestbook::new DataBaseOperation]]
        ::guestbook::ref $none filter $lone
    }] [llength [warnings]]
} -result {{generated 17} 2}

test positions-2 {a file goes to the parameter at its position: handed to the cover's position it generates; moved to the title's position, its value naming no parameter, it is refused} -body {
    list [run {}] [run {
        set title $p(value:cover.title)
        ::c::extract $title
        ::guestbook::add $p(op:cover) params $title
        ::guestbook::ref $title formalParam 0x0
        ::guestbook::ref $p(value:cover.cover) formalParam 0x0
    }]
} -result {{generated 17} {{Error during function execution: WebNodeFormalParam "cover" hands its file to DataSourceFormalParam "t", whose type is no DBBlob: a file is stored only in a DBBlob column} 0}}

file delete -force $out
cleanupTests
