# positions.test.tcl -- a data-source call passes its values to the data
# source's parameters by their order, whatever the values' formalParam
# names: the generator refuses a call of more values than its data source
# has parameters, naming the call and both counts, and hands a file only to
# a DBBlob parameter at its position. Over the model of positions.tcl,
# rebuilt for every case; its site runs on MariaDB in positions.sh.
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
    if {[catch {::c::startProcessor_codeGen $root} message]} { set result $message }
    list $result [llength [glob -nocomplain -directory $::out *]]
}

# A value of a constant, added to the call's values in its role.
proc value {call role} {
    set v [::guestbook::add $call $role [::guestbook::new DataSourceActualParam]]
    ::guestbook::add $v expressions [::guestbook::new WebNodeConstantExpression value 7]
    return $v
}

test positions-1 {a call of one value more than its data source has parameters is refused before any file, naming the call and both counts; a list's call of a table is counted too} -body {
    list [run {
        ::guestbook::ref [value $p(op:crossed) params] formalParam $p(addBook.y)
    }] [run {
        set done [elementNamed $p(root) WebPage done]
        set list [::guestbook::add [::c::getFirst [::wm::role $done frame]] components \
            [::guestbook::new ListOutputElement]]
        ::guestbook::ref $list dataSource [elementNamed $p(root) DataSourceDB book]
        value $list dataSourceActualParams
    }] [run {}]
} -result {{{Error during function execution: the DataBaseOperation of WebAction "storecrossed": it passes 3 values to DataSourceInsert "addBook", which takes 2 parameters (a call passes its values to the parameters in their order)} 0} {{Error during function execution: the ListOutputElement of the Frame of WebPage "done": it passes 1 value to DataSourceDB "book", which takes 0 parameters (a call passes its values to the parameters in their order)} 0} {generated 15}}

test positions-2 {a file goes to the parameter at its position: handed to the cover's position it generates, though its formalParam names the title's parameter; moved to the title's position it is refused, though its formalParam names the cover's} -body {
    list [run {}] [run {
        set title $p(value:cover.title)
        ::c::extract $title
        ::guestbook::add $p(op:cover) params $title
        ::guestbook::ref $title formalParam $p(addCover.t)
        ::guestbook::ref $p(value:cover.cover) formalParam $p(addCover.c)
    }]
} -result {{generated 15} {{Error during function execution: WebNodeFormalParam "cover" hands its file to DataSourceFormalParam "t", whose type is no DBBlob: a file is stored only in a DBBlob column} 0}}

file delete -force $out
cleanupTests
