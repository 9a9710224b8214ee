# The to-do list of the language reference built from File > New through
# the procedures the editor's menus, clicks and keys call: ::editor::new
# (File > New), ::canvasPress::fillMenu and its entries (a mark or a right
# click and the type chosen), the properties pane's rows (typed, or chosen
# from their menus) and its lists' Add menus; then generated. The model
# made is the example's, saved text for saved text.
#
# WM_TODO_DIR names the folder for the site (default: a temporary one),
# WM_TODO_DBPORT the database's port; tests/modelling/todoFromNew.sh runs
# the site on a real database.
source [file join $::env(WM_TESTS) modelling fromNew.tcl]

set dir [file join [temporaryDirectory] todoFromNew-[pid]]
if {[info exists ::env(WM_TODO_DIR)]} { set dir $::env(WM_TODO_DIR) }
file mkdir $dir
set site [file join $dir site]
set todo [file normalize [file join $::env(WM_SOURCE) examples todo.tcl]]

# An action of the zone with a parameter "title" and one operation, which
# hands it to the operation's parameter, then shows the page.
proc action {zone name position operation parameter page} {
    set action [rows [addByMenu [roleOf $zone webTargets] WebAction [list position $position]] name $name]
    set title [rows [addByMenu [roleOf $action formalParameter] WebNodeFormalParam] name title]
    expression $title type DBString
    set run [rows [addByMenu [roleOf $action operations] DataBaseOperation] filter $operation]
    set param [rows [addByMenu [roleOf $run params] DataSourceActualParam] formalParam $parameter]
    rows [expression $param expressions WebNodeVariableExpression] content $title
    rows [firstIn $action successpage] targetpage $page
    return $action
}
wm geometry . 1200x900+0+0
::editor::window
update

test todoFromNew-1 {the to-do list from File > New through the editor's procedures is the example; a type chosen in the pane takes the old one's place} -body {
    set root [::editor::new]
    set app [rows [firstIn $root webApp] name todo]
    set zone [firstIn $app webZone]
    set db [rows [firstIn $app database] name todo userName todo hostName 127.0.0.1 port 3306 \
                dataBaseType mysql]
    set lib [rows [firstIn $root library] name lib]
    # The example has a condition of its own in place of the new model's.
    foreach definition [::wm::elements [roleOf $lib formularconditions]] {
        select $definition
        ::editor::delete $definition
    }
    set notEmpty [rows [addByMenu [roleOf $lib formularconditions] FormularConditionDefinition] name notEmpty \
                      body {if (trim($fieldValue) == '') { $error = 'Please name the task'; }}]

    # The table, and the operations that add a task, mark one done and
    # remove one, each with a parameter "title".
    set task [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name task]
    set title [rows [addByMenu [roleOf $task columns] DBColumn] name title]
    set done [rows [addByMenu [roleOf $task columns] DBColumn] name done type DBBoolean]
    set operations [roleOf $db dataSourceModifications]
    foreach {name type} {addTask DataSourceInsert markDone DataSourceUpdate removeTask DataSourceDelete} {
        set op($name) [rows [addByMenu $operations $type] name $name targetDataSource $task]
        set param($name) [rows [addByMenu [roleOf $op($name) formalParams] DataSourceFormalParam] name title]
        expression $param($name) type DBString
    }
    set value [rows [addByMenu [roleOf $op(addTask) values] DataSourceValue] column $title]
    rows [expression $value expression ParameterValueExpression] parameter $param(addTask)
    foreach {operation state} {addTask 0 markDone 1} {
        set value [rows [addByMenu [roleOf $op($operation) values] DataSourceValue] column $done]
        set constant [rows [expression $value expression ConstantExpression] value $state]
        lappend types [typesOf $constant]
    }
    lappend types [typesOf $done]
    columnIs $op(markDone) $title $param(markDone)
    columnIs $op(removeTask) $title $param(removeTask)

    # The page and its actions.
    set start [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 40}}] name start title "To do"]
    set y 40
    foreach {name operation} {add addTask done markDone remove removeTask} {
        set action($name) [action $zone $name [list 300 $y] $op($operation) $param($operation) $start]
        incr y 100
    }
    set components [roleOf [firstIn $start frame] components]
    rows [addByMenu $components Heading] text "Things to do" level 1
    set list [rows [addByMenu $components ListOutputElement] dataSource $task]
    link $list $action(done) $title
    link $list $action(remove) $title
    set form [rows [addByMenu $components Formular] action $action(add)]
    set field [rows [addByMenu [roleOf $form elements] FormularTextElement] name title label "New task"]
    rows [firstIn $field condition] condition $notEmpty
    set actual [rows [addByMenu [roleOf $form actualParams] WebNodeActualParam] formalParam [firstIn $action(add) formalParameter]]
    rows [expression $actual expressions WebNodeVariableExpression] content $field
    rows [addByMenu [roleOf [firstIn $app navigationBar] elements] NavigationBarElement] target $start

    set made [dump]
    set f [open $todo]
    set example [read $f]
    close $f
    # The same but for the comment at the top.
    regsub {^(#[^\n]*\n)*} $example {} example
    regsub {^(#[^\n]*\n)*} $made {} made
    list $types [expr {$made eq $example}]
} -result {{DBBoolean DBBoolean DBBoolean} 1}

test todoFromNew-2 {the model generates its pages and actions without a message of trouble} -body {
    generated $site WM_TODO_DBPORT
} -result {{} {add.php connect.php dbinit.php done.php globals.php mysqlCompat.php navigationbar.php remove.php site.dat.php siteHelpers.php start.php}}

if {![info exists ::env(WM_TODO_DIR)]} { file delete -force $dir }
cleanupTests
