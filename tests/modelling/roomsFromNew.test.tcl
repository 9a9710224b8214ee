# A meeting-room booking site built from File > New through the procedures
# the editor's menus, marks and pane call (fromNew.tcl), as a newcomer
# builds it from the user's guide and the language reference: two tables
# (rooms, bookings); a start page listing the rooms with a form whose name
# is required and whose seats must be a whole number (conditions the new
# model brings); a page per room that lists only its own bookings and books
# it; a desk guarded for the role "keeper", without an error page of its
# own, that lists the bookings, each with a "confirm" and a "cancel" link
# of two columns; a navigation bar; a style sheet with a colour. Then
# generated.
#
# WM_ROOMS_DIR names the folder for the site (default: a temporary one),
# WM_ROOMS_DBPORT the database's port; tests/site/runs/40-newcomer.sh runs
# the site on a real database in the site run.
source [file join $::env(WM_TESTS) modelling fromNew.tcl]

set dir [file join [temporaryDirectory] roomsFromNew-[pid]]
if {[info exists ::env(WM_ROOMS_DIR)]} { set dir $::env(WM_ROOMS_DIR) }
file mkdir $dir
set site [file join $dir site]

wm geometry . 1200x900+0+0
::editor::window
update

test roomsFromNew-1 {the booking site from File > New through the editor's procedures} -body {
    set root [::editor::new]
    update
    set app [rows [firstIn $root webApp] name rooms]
    set zone [firstIn $app webZone]
    set db [rows [firstIn $app database] name rooms userName rooms hostName 127.0.0.1 port 3306 \
                dataBaseType mysql]
    set keeper [rows [addByMenu [roleOf $app roles] WebRole] name keeper]

    # The tables; the operations that add a room, book one, confirm a
    # booking and cancel one (each of the room and the day given); the
    # filter of one room's bookings.
    set room [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name room]
    set name [rows [addByMenu [roleOf $room columns] DBColumn] name name]
    set seats [rows [addByMenu [roleOf $room columns] DBColumn] name seats type DBInteger]
    set booking [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name booking]
    set of [rows [addByMenu [roleOf $booking columns] DBColumn] name room]
    set day [rows [addByMenu [roleOf $booking columns] DBColumn] name day]
    set person [rows [addByMenu [roleOf $booking columns] DBColumn] name person]
    set confirmed [rows [addByMenu [roleOf $booking columns] DBColumn] name confirmed]
    set operations [roleOf $db dataSourceModifications]
    set addRoom [insert $operations addRoom $room [list $name $seats]]
    set bookRoom [insert $operations bookRoom $booking [list $of $day $person]]
    set confirm [rows [addByMenu $operations DataSourceUpdate] name confirmBooking targetDataSource $booking]
    lassign [parameters $confirm formalParams DataSourceFormalParam {room day}] p q
    set yes [rows [addByMenu [roleOf $confirm values] DataSourceValue] column $confirmed]
    rows [expression $yes expression ConstantExpression] value yes
    allOf $confirm [list $of $p $day $q]
    set cancel [rows [addByMenu $operations DataSourceDelete] name cancelBooking targetDataSource $booking]
    lassign [parameters $cancel formalParams DataSourceFormalParam {room day}] p q
    allOf $cancel [list $of $p $day $q]
    set bookingsOf [rows [addByMenu [roleOf $db dataSources] DataSourceProjectionFilter] name bookingsOf \
                        sourceDataSource $booking]
    set which [parameters $bookingsOf formalParameters DataSourceFormalParam room]
    columnIs $bookingsOf $of $which condition

    # The start page, a room's page and the actions between them.
    set start [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 40}}] name start title "Our rooms"]
    set page [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 240}}] name room title "A room"]
    set roomParam [parameters $page formalParameter WebNodeFormalParam room]
    set add [action $zone add {300 40} {name seats} $addRoom $start]
    set open [action $zone open {300 140} room "" $page $roomParam 0]
    set book [action $zone book {300 240} {room day person} $bookRoom $page $roomParam 0]

    set components [roleOf [firstIn $start frame] components]
    set heading [rows [addByMenu $components Heading] text "Our rooms" level 1]
    link [rows [addByMenu $components ListOutputElement] dataSource $room] $open $name
    form $components $add [list name name [condition required] seats seats [condition wholeNumber]]

    set components [roleOf [firstIn $page frame] components]
    rows [addByMenu $components Heading] text "Booked" level 1
    set list [rows [addByMenu $components ListOutputElement] dataSource $bookingsOf]
    set param [rows [addByMenu [roleOf $list dataSourceActualParams] DataSourceActualParam] formalParam $which]
    rows [expression $param expressions WebNodeVariableExpression] content $roomParam
    form $components $book [list day day [condition required] person person [condition required]] \
        room $roomParam

    # The desk, guarded for keepers and naming no error page: the
    # bookings, each with "confirm" and "cancel".
    set desk [rows [addByMenu [roleOf $zone webTargets] SubWebZone {position {40 440}}] name desk]
    rows [addByMenu [roleOf $desk roles] WebRoleRef] role $keeper
    set bookings [rows [addByMenu [roleOf $desk webTargets] WebPage] name bookings title "Bookings"]
    set confirmAction [action $desk confirm {200 20} {room day} $confirm $bookings]
    set cancelAction [action $desk cancel {200 120} {room day} $cancel $bookings]
    set components [roleOf [firstIn $bookings frame] components]
    set list [rows [addByMenu $components ListOutputElement] dataSource $booking]
    link $list $confirmAction [list $of $day]
    link $list $cancelAction [list $of $day]
    foreach target [list $start $bookings] {
        rows [addByMenu [roleOf [firstIn $app navigationBar] elements] NavigationBarElement] target $target
    }

    # The style sheet: the start page's heading in the colour of the block
    # "wall".
    set block [rows [addByMenu [roleOf [firstIn $app styleSheet] custom] CustomStyleSheetBlock] name wall]
    set pair [rows [addByMenu [roleOf $block pairs] StyleSheetPair] attribute color]
    rows [expression $pair value ColorValue] color #004080
    rows $heading styleSheetBlock $block

    ::editor::save [file join $dir rooms.tcl]
    list [lsort [lmap e [concat [elementsOf $root WebPage] [elementsOf $root WebAction]] { ::wm::attr $e name }]] \
        [lmap f [::wm::elements [roleOf [firstOf Formular] elements]] {
            ::wm::attr [::c::getValue [roleOf [firstIn $f condition] condition]] name
        }] [llength [::wm::elements [roleOf $list actionConnections]]]
} -result {{add book bookings cancel confirm open room start} {required wholeNumber} 2}

test roomsFromNew-2 {the model generates its pages and actions without an error} -body {
    generated $site WM_ROOMS_DBPORT
} -result {{} {add.php book.php bookings.php cancel.php confirm.php connect.php dbinit.php globals.php mysqlCompat.php navigationbar.php open.php room.php site.dat.php siteHelpers.php start.php}}

if {![info exists ::env(WM_ROOMS_DIR)]} { file delete -force $dir }
cleanupTests
