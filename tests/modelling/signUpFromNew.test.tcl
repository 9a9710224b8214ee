# A club's sign-up site built from File > New through the procedures the
# editor's menus, marks and pane call (fromNew.tcl): two tables (events,
# sign-ups), a start page listing the events with a form that adds one, a
# library with a required-field condition (reached through a click on the
# overview's free room, which selects the model's root), a page per event
# that lists only its own sign-ups (a filter by the page's parameter) and
# takes new ones, and a guarded zone where events are removed; then
# generated.
#
# WM_SIGNUP_DIR names the folder for the site (default: a temporary one),
# WM_SIGNUP_DBPORT the database's port; tests/modelling/signUpFromNew.sh
# runs the site on a real database.
source [file join $::env(WM_TESTS) modelling fromNew.tcl]

set dir [file join [temporaryDirectory] signUpFromNew-[pid]]
if {[info exists ::env(WM_SIGNUP_DIR)]} { set dir $::env(WM_SIGNUP_DIR) }
file mkdir $dir
set site [file join $dir site]

wm geometry . 1200x900+0+0
::editor::window
update

test signUpFromNew-1 {a new model's library, reached from a click on the overview's free room, takes a required-field condition} -body {
    set root [::editor::new]
    update
    set c [::canvasLayer::widget]
    lassign [$c bbox all] - - x y
    click $c [expr {$x - 2}] [expr {$y + 10}]
    set out [list [expr {$::properties::element eq $root}]]
    lassign [::properties::listOf library] - lines
    [lindex $lines 1].select invoke
    update
    set lib $::properties::element
    lappend out [::c::getClassName $lib] [lmap name {formularconditions navigationElement} {
        expr {[::properties::listOf $name] ne ""}
    }]
    set ::required [rows [addInPane formularconditions FormularConditionDefinition] name filled \
                        body {if (trim($fieldValue) == '') { $error = 'This field is required'; }}]
    lappend out [expr {[lindex [::wm::elements [roleOf $lib formularconditions]] end] eq $::required}]
} -result {1 Library {1 1} 1}

test signUpFromNew-2 {the sign-up site from File > New through the editor's procedures} -body {
    set root $::vlAccess::rootNode
    set app [rows [firstIn $root webApp] name club]
    set zone [firstIn $app webZone]
    set db [rows [firstIn $app database] name club userName club hostName 127.0.0.1 port 3306 \
                dataBaseType mysql]
    set admin [rows [addByMenu [roleOf $app roles] WebRole] name admin]

    # The tables, the operations and the filter of one event's sign-ups.
    set event [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name event]
    set title [rows [addByMenu [roleOf $event columns] DBColumn] name title]
    set signup [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name signup]
    set of [rows [addByMenu [roleOf $signup columns] DBColumn] name event]
    set who [rows [addByMenu [roleOf $signup columns] DBColumn] name name]
    set operations [roleOf $db dataSourceModifications]
    set addEvent [insert $operations addEvent $event [list $title]]
    set addSignup [insert $operations addSignup $signup [list $of $who]]
    set removeEvent [rows [addByMenu $operations DataSourceDelete] name removeEvent targetDataSource $event]
    columnIs $removeEvent $title [parameters $removeEvent formalParams DataSourceFormalParam title]
    set signupsOf [rows [addByMenu [roleOf $db dataSources] DataSourceProjectionFilter] name signupsOf \
                       sourceDataSource $signup]
    set which [parameters $signupsOf formalParameters DataSourceFormalParam event]
    columnIs $signupsOf $of $which condition

    # The start page, an event's page and the actions between them.
    set start [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 40}}] name start title "Club events"]
    set page [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 240}}] name event title "Sign up"]
    set eventParam [parameters $page formalParameter WebNodeFormalParam event]
    set add [action $zone add {300 40} title $addEvent $start]
    set open [action $zone open {300 140} event "" $page $eventParam 0]
    set signUp [action $zone signUp {300 240} {event name} $addSignup $page $eventParam 0]

    set components [roleOf [firstIn $start frame] components]
    rows [addByMenu $components Heading] text "Our events" level 1
    link [rows [addByMenu $components ListOutputElement] dataSource $event] $open $title
    form $components $add [list title "New event" $::required]

    set components [roleOf [firstIn $page frame] components]
    rows [addByMenu $components Heading] text "Signed up" level 1
    set list [rows [addByMenu $components ListOutputElement] dataSource $signupsOf]
    set param [rows [addByMenu [roleOf $list dataSourceActualParams] DataSourceActualParam] formalParam $which]
    rows [expression $param expressions WebNodeVariableExpression] content $eventParam
    form $components $signUp [list name "Your name" $::required] event $eventParam

    # The guarded zone: its page lists the events, each with "remove".
    set staff [rows [addByMenu [roleOf $zone webTargets] SubWebZone {position {40 440}}] name staff errorLink $start]
    rows [addByMenu [roleOf $staff roles] WebRoleRef] role $admin
    set manage [rows [addByMenu [roleOf $staff webTargets] WebPage] name manage title "Manage events"]
    set remove [action $staff remove {200 20} title $removeEvent $manage]
    set components [roleOf [firstIn $manage frame] components]
    link [rows [addByMenu $components ListOutputElement] dataSource $event] $remove $title
    foreach target [list $start $manage] {
        rows [addByMenu [roleOf [firstIn $app navigationBar] elements] NavigationBarElement] target $target
    }
    ::editor::save [file join $dir club.tcl]
    lsort [lmap e [concat [elementsOf $root WebPage] [elementsOf $root WebAction]] { ::wm::attr $e name }]
} -result {add event manage open remove signUp start}

test signUpFromNew-3 {the model generates its pages and actions without an error} -body {
    generated $site WM_SIGNUP_DBPORT
} -result {{} {add.php connect.php dbinit.php event.php globals.php manage.php mysqlCompat.php navigationbar.php open.php remove.php signUp.php site.dat.php siteHelpers.php start.php}}

if {![info exists ::env(WM_SIGNUP_DIR)]} { file delete -force $dir }
cleanupTests
