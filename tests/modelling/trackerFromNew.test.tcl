# An issue tracker built from File > New through the procedures the
# editor's menus, marks and pane call (fromNew.tcl), as a newcomer builds
# it: two tables (issues with a title, a priority and an open flag;
# comments with their issue, author and text); a start page listing the
# open issues (a filter whose constant was made before its column was
# chosen) with a form that files an issue, each issue linked to its page;
# a page per issue that lists only its comments and takes one. Each call's
# values are added one by one, each one's parameter chosen from the pane's
# menu in the menu's order (by name), not in the parameters' own: each
# value goes to the place its parameter names. Then generated and saved;
# the same model with a call's values in the order they were added, opened
# from its file, is refused by Generate naming each value, and a double
# click and the pane's choice mend it.
#
# WM_TRACKER_DIR names the folder for the site (default: a temporary one),
# WM_TRACKER_DBPORT the database's port; tests/modelling/trackerFromNew.sh
# runs the site on a real database.
source [file join $::env(WM_TESTS) modelling fromNew.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

set dir [file join [temporaryDirectory] trackerFromNew-[pid]]
if {[info exists ::env(WM_TRACKER_DIR)]} { set dir $::env(WM_TRACKER_DIR) }
file mkdir $dir
set site [file join $dir site]

wm geometry . 1200x900+0+0
::editor::window
update

# The call of the run (an operation of the action) given a value for each
# of its parameters, in the order the value's formalParam menu lists them:
# each value added through the pane's Add, its parameter chosen by the
# entry the menu shows, its expression the action's parameter of that
# name. Answers the parameters' names in the order chosen.
proc valuesInMenuOrder {run action} {
    select $run
    set value [addInPane params DataSourceActualParam]
    set chosen [lrange [menuLabels [rowMenu formalParam]] 1 end]
    foreach name $chosen {
        if {$value eq ""} {
            select $run
            set value [addInPane params DataSourceActualParam]
        }
        choose formalParam $name
        foreach p [::wm::elements [roleOf $action formalParameter]] {
            if {[::wm::attr $p name] eq $name} {
                rows [expression $value expressions WebNodeVariableExpression] content $p
            }
        }
        set value ""
    }
    return $chosen
}
# The names of the parameters the call's values name, in their order.
proc valueNames {run} {
    lmap v [::wm::elements [roleOf $run params]] { ::wm::attr [::c::getValue [roleOf $v formalParam]] name }
}
# The operation that calls the insert newComment.
proc commentRun {} {
    foreach op [elementsOf $::vlAccess::rootNode DataBaseOperation] {
        if {[::wm::attr [::c::getValue [roleOf $op filter]] name] eq "newComment"} { return $op }
    }
    error "no call of newComment"
}
# The elements below the root and the references set among them.
proc counts {} {
    set elements 0
    set references 0
    foreach e [elementsBelow $::vlAccess::rootNode] {
        incr elements
        foreach role [::c::getSubElements $e] {
            if {![::c::isAggregate $role] && [::c::getTypeName $role] eq "VLPointer"
                    && ![::wm::isNull [::c::getValue $role]]} {
                incr references
            }
        }
    }
    list $elements $references
}

test trackerFromNew-1 {the tracker from File > New through the editor's procedures, each call's values chosen in the menu's order and each put at its parameter's place} -body {
    set root [::editor::new]
    update
    set app [rows [firstIn $root webApp] name tracker]
    set zone [firstIn $app webZone]
    set db [rows [firstIn $app database] name tracker userName tracker hostName 127.0.0.1 port 3306 \
                dataBaseType mysql]

    # The tables; the inserts that file an issue (open) and add a comment.
    set issue [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name issue]
    set title [rows [addByMenu [roleOf $issue columns] DBColumn] name title]
    set priority [rows [addByMenu [roleOf $issue columns] DBColumn] name priority type DBInteger]
    set isopen [rows [addByMenu [roleOf $issue columns] DBColumn] name isopen type DBBoolean]
    set comment [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name comment]
    set operations [roleOf $db dataSourceModifications]
    set fileIssue [insert $operations fileIssue $issue [list $title $priority]]
    set opened [rows [addByMenu [roleOf $fileIssue values] DataSourceValue] column $isopen]
    rows [expression $opened expression ConstantExpression] value 1

    # The open issues: the constant made before the comparison's column,
    # which gives it the column's type.
    set openIssues [rows [addByMenu [roleOf $db dataSources] DataSourceProjectionFilter] name openIssues \
                        sourceDataSource $issue]
    set condition [expression $openIssues condition BinaryExpression]
    rows $condition operator =
    set constant [expression $condition rightOperand ConstantExpression]
    rows [expression $condition leftOperand ColumnValueExpression] column $isopen
    rows $constant value 1
    set constantType [::wm::className [firstIn $constant type]]

    # The start page: the open issues, each linked to its page, and the
    # form that files one.
    set start [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 40}}] name start title "Open issues"]
    set page [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 240}}] name issue title "An issue"]
    set issueParam [parameters $page formalParameter WebNodeFormalParam issue]
    set file [rows [addByMenu [roleOf $zone webTargets] WebAction {position {300 40}}] name file]
    parameters $file formalParameter WebNodeFormalParam {title priority}
    set fileRun [rows [addByMenu [roleOf $file operations] DataBaseOperation] filter $fileIssue]
    set fileOrder [valuesInMenuOrder $fileRun $file]
    rows [firstIn $file successpage] targetpage $start
    set open [action $zone open {300 140} issue "" $page $issueParam 0]
    set components [roleOf [firstIn $start frame] components]
    rows [addByMenu $components Heading] text "Open issues" level 1
    link [rows [addByMenu $components ListOutputElement] dataSource $openIssues] $open $title
    form $components $file [list title title [condition required] priority priority [condition wholeNumber]]

    # An issue's page: its comments, and the form that adds one (its
    # issue handed on from the page's parameter). The form's wiring to its
    # table is counted, from the insert to the form: what it costs a
    # column in elements and references.
    set commentsOf [rows [addByMenu [roleOf $db dataSources] DataSourceProjectionFilter] name commentsOf \
                        sourceDataSource $comment]
    foreach name {issue author body} {
        set column($name) [rows [addByMenu [roleOf $comment columns] DBColumn] name $name]
    }
    set which [parameters $commentsOf formalParameters DataSourceFormalParam issue]
    columnIs $commentsOf $column(issue) $which condition
    set components [roleOf [firstIn $page frame] components]
    rows [addByMenu $components Heading] text "Comments" level 1
    set list [rows [addByMenu $components ListOutputElement] dataSource $commentsOf]
    set param [rows [addByMenu [roleOf $list dataSourceActualParams] DataSourceActualParam] formalParam $which]
    rows [expression $param expressions WebNodeVariableExpression] content $issueParam
    lassign [counts] elements0 references0
    set newComment [rows [addByMenu $operations DataSourceInsert] name newComment targetDataSource $comment]
    set params [parameters $newComment formalParams DataSourceFormalParam {issue author body}]
    foreach name {issue author body} param $params { value $newComment $column($name) $param }
    set post [rows [addByMenu [roleOf $zone webTargets] WebAction {position {300 240}}] name comment]
    parameters $post formalParameter WebNodeFormalParam {issue author body}
    set postRun [rows [addByMenu [roleOf $post operations] DataBaseOperation] filter $newComment]
    set commentOrder [valuesInMenuOrder $postRun $post]
    set handler [rows [firstIn $post successpage] targetpage $page]
    handOver $handler params $issueParam [firstIn $post formalParameter]
    form $components $post [list author author "" body body ""] issue $issueParam
    lassign [counts] elements references
    ::editor::save [file join $dir tracker.tcl]
    list $constantType $fileOrder [valueNames $fileRun] $commentOrder [valueNames $postRun] \
        [expr {$elements - $elements0}] [expr {$references - $references0}]
} -result {DBBoolean {priority title} {title priority} {author body issue} {issue author body} 41 24}

test trackerFromNew-2 {the model generates its pages and actions without an error} -body {
    generated $site WM_TRACKER_DBPORT
} -result {{} {comment.php connect.php dbinit.php file.php globals.php issue.php mysqlCompat.php navigationbar.php open.php site.dat.php siteHelpers.php start.php}}

# The comment's call as an editor that moved nothing left it: its values
# in the order they were added, in the menu's, each naming its own
# parameter (author, body, issue), saved and opened again as a model file.
# Generate refuses it before any file, naming each of the three values
# with the parameter it names and the one at its place; a double click on
# the first line selects its value in the action's view; its parameter
# chosen again in the pane takes it to its place, and the others that
# name a place come to theirs, so that the model generates.
test trackerFromNew-3 {a model file whose call's values name parameters out of place: Generate refuses it naming each value, the double click leads to it, the pane's choice mends the call} -body {
    set run [commentRun]
    set values [roleOf $run params]
    foreach name {author body issue} {
        foreach v [::wm::elements $values] {
            if {[::wm::attr [::c::getValue [roleOf $v formalParam]] name] ne $name} continue
            ::c::extract $v
            ::c::insertBefore_internal [::c::getEOL $values] $v
        }
    }
    set crossed [file join $dir crossed.tcl]
    ::editor::save $crossed
    ::editor::open $crossed
    set run [commentRun]
    set out [list [valueNames $run]]
    set mended [file join $dir mended]
    lappend out [catch {::editor::generate $mended}]
    set lines [split [::editor::messagesText] \n]
    lappend out [llength [lsearch -all $lines {error: *: its formalParam names DataSourceFormalParam *, the * parameter of DataSourceInsert "newComment", but the call passes it, the *}]] \
        [file exists [file join $mended start.php]]
    set line [lsearch $lines {error: *formalParam names*}]
    set value [::editor::messageElement $line]
    # (The pointer off every window: no canvas it lies over is made the one
    # in use as the view maps.)
    event generate . <Motion> -warp 1 -x [expr {[winfo screenwidth .] - 1 - [winfo rootx .]}] \
        -y [expr {[winfo screenheight .] - 1 - [winfo rooty .]}]
    update
    ::editor::openMessage $line
    update
    set w [lindex [::viewWindows::windows] 0]
    lappend out [expr {[::wm::attr [dict get [::viewWindows::windowInfo $w] element] name] eq "comment"}] \
        [expr {$::vlDraw::canvas eq "$w.canvas" && $::vlDraw::selected eq $value}] \
        [expr {$::properties::element eq $value}]
    choose formalParam [::wm::attr [::c::getValue [roleOf $value formalParam]] name]
    lappend out [valueNames $run] [lindex [generated $mended WM_TRACKER_DBPORT] 0]
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {{author body issue} 1 3 0 1 1 1 {issue author body} {}}

if {![info exists ::env(WM_TRACKER_DIR)]} { file delete -force $dir }
cleanupTests
