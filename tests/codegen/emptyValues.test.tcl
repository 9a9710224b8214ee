# emptyValues.test.tcl -- models whose parameters give no value text or whose
# list output or database operation reads from something that defines no
# function for it: the generated PHP passes null where a computed expression
# gives nothing (a form's, computed on its page, hands null to its action),
# a variable expression without its variable, a list over
# anything but a data source and an operation or projection over anything
# but a modification or a projection filter end the run with a clear error,
# and every generated file
# passes php -l. Run inside the editor on the guest book example, rebuilt
# for every case.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]

set work [file join [temporaryDirectory] emptyValuesTest]
set out [file join $work site]

# The expression of the form's first parameter (author, handed to sign) and
# of the insert's second argument (message) in the action sign.
proc formExpression {} { firstIn [firstIn $::e(form) actualParams] expressions }
proc argument {} { lindex [::c::getSubElements [::wm::role [firstIn $::e(action) operations] params]] 1 }
# Replaces the expression of the parameter by a new one.
proc replaceExpression {param expression} {
    ::c::extract [firstIn $param expressions]
    add $param expressions $expression
}

# A run of the code generator on a fresh guest book changed by the script:
# the error, or the files that fail php -l (empty when all pass).
proc run {change} {
    set root [guestbook]
    uplevel #0 $change
    freshOutput
    if {[catch {::c::startProcessor_codeGen $root} message]} { return "error: $message" }
    set failing {}
    foreach path [glob -nocomplain -directory $::out *.php] {
        if {[catch {exec php -n -l $path 2>@1}]} {
            lappend failing [file tail $path]
        }
    }
    return $failing
}

# what, the change, the file and the line it must hold
set valueCases {
    "a form parameter whose computed expression is empty" {
        replaceExpression [firstIn $e(form) actualParams] [new WebNodeComputedExpression value ""]
    } sign.php {$author = null;}
    "a form parameter whose computed expression is blank" {
        replaceExpression [firstIn $e(form) actualParams] [new WebNodeComputedExpression value " \t\n"]
    } sign.php {$author = null;}
    "a form parameter whose computed expression holds code" {
        replaceExpression [firstIn $e(form) actualParams] [new WebNodeComputedExpression value "strtoupper('x')"]
    } sign.php {$author = strtoupper('x');}
    "a form parameter whose computed expression holds code, computed on the form's page" {
        replaceExpression [firstIn $e(form) actualParams] [new WebNodeComputedExpression value "strtoupper('x')"]
    } start.php {wm_run_action(__DIR__ . "/sign.php", array('author' => strtoupper('x')));}
    "a form parameter whose computed expression is blank, handed from the page as null" {
        replaceExpression [firstIn $e(form) actualParams] [new WebNodeComputedExpression value " \t\n"]
    } start.php {wm_run_action(__DIR__ . "/sign.php", array('author' => null));}
    "a data-source argument whose computed expression is empty" {
        replaceExpression [argument] [new WebNodeComputedExpression value ""]
    } sign.php {$result = wmf_addEntry($author, null);}
}
set n 0
foreach {what change file line} $valueCases {
    test emptyValues-1.[incr n] $what -body {
        set failing [run $change]
        list $failing [expr {[string first $line [readFile [file join $::out $file]]] >= 0}]
    } -result {{} 1}
}

# what, the change, the error
set sourceCases {
    "a form parameter whose variable expression names no variable" {
        ref [formExpression] content 0x0
    } {the WebNodeVariableExpression of the 1st WebNodeActualParam of the Formular of the Frame of WebPage "start": its content is not set (it refers to a WebNodeVariableDefinition)}
    "a data-source argument whose variable expression names no variable" {
        ref [firstIn [argument] expressions] content 0x0
    } {the WebNodeVariableExpression of the 2nd DataSourceActualParam of the DataBaseOperation of WebAction "sign": its content is not set (it refers to a WebNodeVariableDefinition)}
    "a list output over a frame" {
        ref $e(moderationList) dataSource [firstIn $e(start) frame]
    } {the ListOutputElement of the Frame of WebPage "moderate": its reference dataSource names the Frame of WebPage "start", which is not a DataSource}
    "a list output over the root" {
        ref $e(moderationList) dataSource $e(root)
    } {the ListOutputElement of the Frame of WebPage "moderate": its reference dataSource names the model, which is not a DataSource}
    "a list output over a page" {
        ref $e(list) dataSource $e(start)
    } {the ListOutputElement of the Frame of WebPage "start": its reference dataSource names WebPage "start", which is not a DataSource}
    "a list output over a modification" {
        ref $e(list) dataSource [firstIn $e(db) dataSourceModifications]
    } {the ListOutputElement of the Frame of WebPage "start": its reference dataSource names DataSourceInsert "addEntry", which is not a DataSource}
    "a database operation over a table" {
        ref [firstIn $e(action) operations] filter [firstIn $e(db) dataSources]
    } {the DataBaseOperation of WebAction "sign": its reference filter names DataSourceDB "entry", which is not a DataSourceModifyOperation}
    "a database projection over a table without a name" {
        set table [add $e(db) dataSources [new DataSourceDB name ""]]
        ref [add $e(action) operations [new DataBaseProjection]] filter $table
    } {the DataBaseProjection of WebAction "sign": its reference filter names the 2nd DataSourceDB of DataBase "guestbook", which is not a DataSourceProjectionFilter}
    "a database projection over a modification" {
        ref [add $e(action) operations [new DataBaseProjection]] filter [firstIn $e(db) dataSourceModifications]
    } {the DataBaseProjection of WebAction "sign": its reference filter names DataSourceInsert "addEntry", which is not a DataSourceProjectionFilter}
}
set n 0
foreach {what change error} $sourceCases {
    test emptyValues-2.[incr n] $what -body {
        run $change
    } -result "error: Error during function execution: $error"
}

file delete -force $work
cleanupTests
