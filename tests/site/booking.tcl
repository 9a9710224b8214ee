# booking.tcl -- a meeting-room booking site for the site run: the room page
# takes the room as its parameter and shows the top global frame (a note's
# form and a paged picture list of the rooms; the twice page shows it
# twice), a table cell with a note's form whose field is named as the
# frame's, a booking form with a
# select "where" filled from the rooms (which hold pictures; not named as
# the page's parameter, whose value it would take), a date and a time
# stamp, and the room's bookings; the day page books through a form whose
# fields are named otherwise; the overview lists the bookings joined with
# their rooms (both tables have a column "name") and the rooms a page at a
# time; the desk, guarded for the role admin, lists the bookings with a
# "confirm" (an update of one column) and a "cancel" link on one column, the
# cancel's of two parameters, one a date that may be NULL, and a form that
# cancels through fields named otherwise than the link's.
#     editor --trusted-script tests/site/booking.tcl <output folder> database host port user password [variant]
# A variant gives the model a shape the generator refuses: "size" a list of
# -1 rows a page, "paren" a style value that leaves a "(" open.
# Sourced without a folder it only builds the model: [booking] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::booking {}

proc ::booking {{database booking} {host 127.0.0.1} {port 3306} {user booking} {password ""} {variant ""}} {
    namespace upvar ::booking g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name booking imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set admin [$add $app roles [$new WebRole name admin]]
    set g(filled) [siteFilled $lib]
    set pager [$add $lib navigationElement [$new NavigationElement name pages code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
}]]
    set style [::c::getFirst [::wm::role $app styleSheet]]
    set block [$add $style custom [$new CustomStyleSheetBlock name rooms]]
    set pair [$add $block pairs [$new StyleSheetPair attribute background category Background]]
    set value [expr {$variant eq "paren" ? "url(x" : {url("a(b.png")}}]
    $add $pair value [$new CustomValue value $value]
    set pair [$add $block pairs [$new StyleSheetPair attribute color category Color]]
    $add $pair value [$new ColorValue color red]

    # The tables, with an insert into each.
    set tables {
        room    {name DBString picture DBBlob}
        booking {name DBString room DBString day DBDate at DBTimeStamp confirmed DBBoolean}
        note    {text DBString}
    }
    siteInsertTables $db $tables g booking.confirmed
    # The bookings of one room.
    set ofRoom [$add $db dataSources [$new DataSourceProjectionFilter name bookingsOf]]
    $ref $ofRoom sourceDataSource $g(table:booking)
    set p [$add $ofRoom formalParameters [$new DataSourceFormalParam name rid]]
    $add $p type [::c::DBString_new]
    set cond [$add $ofRoom condition [$new BinaryExpression operator =]]
    $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:booking.room)
    $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p
    set g(ridParam) $p
    # The bookings with their rooms: both tables have a column "name".
    set join [$add $db dataSources [$new DataSourceJoin name bookedRooms]]
    $ref $join dataSource1 $g(table:booking)
    $ref $join dataSource2 $g(table:room)
    $ref $join columnRef1 $g(column:booking.room)
    $ref $join columnRef2 $g(column:room.name)
    # The rooms a page at a time.
    set roomPage [$add $db dataSources [$new LimitDataSource name roomPage]]
    $ref $roomPage sourceDataSouce $g(table:room)
    foreach {name role} {first minRow count maxRow} {
        set p [$add $roomPage formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        $ref [$add $roomPage $role [$new ParameterValueExpression]] parameter $p
    }
    # A booking confirmed: only its column "confirmed" is set.
    set confirm [$add $db dataSourceModifications [$new DataSourceUpdate name confirm]]
    $ref $confirm targetDataSource $g(table:booking)
    set p [$add $confirm formalParams [$new DataSourceFormalParam name name]]
    $add $p type [::c::DBString_new]
    set g(param:confirm.name) $p
    set v [$add $confirm values [$new DataSourceValue]]
    $ref $v column $g(column:booking.confirmed)
    set one [$add $v expression [$new ConstantExpression value 1]]
    $add $one type [::c::DBBoolean_new]
    set eq [$add $confirm conditions [$new BinaryExpression operator =]]
    $ref [$add $eq leftOperand [$new ColumnValueExpression]] column $g(column:booking.name)
    $ref [$add $eq rightOperand [$new ParameterValueExpression]] parameter $p
    # A booking cancelled: the rows of its name, or of its day.
    set cancel [$add $db dataSourceModifications [$new DataSourceDelete name cancel]]
    $ref $cancel targetDataSource $g(table:booking)
    set either [$add $cancel conditions [$new BinaryExpression operator OR]]
    foreach {side col type} {leftOperand name DBString rightOperand day DBDate} {
        set p [$add $cancel formalParams [$new DataSourceFormalParam name $col]]
        $add $p type [::c::${type}_new]
        set eq [$add $either $side [$new BinaryExpression operator =]]
        $ref [$add $eq leftOperand [$new ColumnValueExpression]] column $g(column:booking.$col)
        $ref [$add $eq rightOperand [$new ParameterValueExpression]] parameter $p
        set g(param:cancel.$col) $p
    }

    # The pages: the overview, the room (which takes the room), the day,
    # the login page and, in the desk's zone, the desk.
    set overview [$add $zone webTargets [$new WebPage name overview title "Overview"]]
    set room [$add $zone webTargets [$new WebPage name room title "Room"]]
    set rid [$add $room formalParameter [$new WebNodeFormalParam name rid]]
    $add $rid type [::c::DBString_new]
    set day [$add $zone webTargets [$new WebPage name day title "Day"]]
    set twice [$add $zone webTargets [$new WebPage name twice title "Twice"]]
    set login [$add $zone webTargets [$new WebPage name login title "Login"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Please log in" level 1]
    set deskZone [$add $zone webTargets [$new SubWebZone name staff]]
    $ref [$add $deskZone roles [$new WebRoleRef]] role $admin
    $ref $deskZone errorLink $login
    set desk [$add $deskZone webTargets [$new WebPage name desk title "Desk"]]
    array set g [list zone $zone overview $overview room $room desk $desk]

    # An action that stores the fields of its callers into a table's
    # insert, then shows the target page: fields {column field ...} per
    # caller form.
    proc ::booking::action {name table target callers} {
        namespace upvar ::booking g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set action [$add $g(zone) webTargets [$new WebAction name $name]]
        set op [$add $action operations [$new DataBaseOperation]]
        $ref $op filter $g(insert:$table)
        array set formal {}
        foreach {col type} $g(columns:$table) {
            if {$col eq "confirmed"} continue
            set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
            $add $fp type [::c::${type}_new]
            set formal($col) $fp
            set arg [$add $op params [$new DataSourceActualParam]]
            $ref $arg formalParam $g(param:$table.$col)
            $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
        }
        foreach {form fields} $callers {
            foreach {col field} $fields {
                set hand [$add $form actualParams [$new WebNodeActualParam]]
                $ref $hand formalParam $formal($col)
                $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
            }
            $ref $form action $action
        }
        $ref [$add $action successpage [$new ActionHandler]] targetpage $target
        return $action
    }
    # A form of text fields, each checked by the library's check or by none.
    proc ::booking::form {holder fields checked} {
        namespace upvar ::booking g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set form [$add $holder components [$new Formular]]
        set out {}
        foreach field $fields {
            set e [$add $form elements [$new FormularTextElement name $field label $field]]
            set c [$add $e condition [$new FormularCondition]]
            if {$checked} { $ref $c condition $g(filled) }
            lappend out $e
        }
        return [list $form $out]
    }

    # The global frames: the top one a note (which must not be empty) and
    # the rooms' pictures, one a page; the bottom one a heading.
    set top [$add $app frames [$new GlobalFrame name top]]
    lassign [::booking::form $top {text} 1] topForm topFields
    set rooms [$add $top components [$new ListOutputElement maxNumberOfElements 1]]
    $ref $rooms dataSource $g(table:room)
    set bottom [$add $app frames [$new GlobalFrame name bottom]]
    $add $bottom components [$new Heading text "Booking" level 2]

    # The room page: the top frame, a table cell with a note's form, the
    # booking form, the room's bookings, the bottom frame. The twice page
    # shows the top frame twice.
    set frame [$add $twice frame [$new Frame]]
    $ref [$add $frame components [$new FrameRef]] frame $top
    $ref [$add $frame components [$new FrameRef]] frame $top
    set frame [$add $room frame [$new Frame]]
    $ref [$add $frame components [$new FrameRef]] frame $top
    set table [$add $frame components [$new Table]]
    $add $table columns [$new TableColumn]
    set cell [$add [$add $table rows [$new TableRow]] cells [$new TableCell]]
    set cellFrame [$add $cell content [$new Frame]]
    lassign [::booking::form $cellFrame {text} 1] cellForm cellFields
    set bookForm [$add $frame components [$new Formular]]
    set who [$add $bookForm elements [$new FormularTextElement name who label Who]]
    set roomField [$add $bookForm elements [$new FormularSelectElement name where label Room size 1]]
    $ref [$add $roomField options [$new FormularDataSourceSelectOption]] values $g(table:room)
    set bookFields [list name $who room $roomField]
    foreach f {day at} {
        lappend bookFields $f [$add $bookForm elements [$new FormularTextElement name $f label $f]]
    }
    foreach {col field} $bookFields { $add $field condition [$new FormularCondition] }
    set list [$add $frame components [$new ListOutputElement]]
    $ref $list dataSource $ofRoom
    set ap [$add $list dataSourceActualParams [$new DataSourceActualParam]]
    $ref $ap formalParam $g(ridParam)
    $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $rid
    $ref [$add $frame components [$new FrameRef]] frame $bottom

    # The day page: a booking form of other field names.
    set frame [$add $day frame [$new Frame]]
    lassign [::booking::form $frame {person room day at} 0] dayForm dayFields
    set dayBook {}
    foreach col {name room day at} field $dayFields { lappend dayBook $col $field }

    ::booking::action note note $overview [list $topForm [list text [lindex $topFields 0]]]
    ::booking::action cellNote note $overview [list $cellForm [list text [lindex $cellFields 0]]]
    ::booking::action book booking $overview [list $bookForm $bookFields $dayForm $dayBook]

    # The overview: the bookings with their rooms, two a page, and the rooms
    # a page at a time.
    set frame [$add $overview frame [$new Frame]]
    $ref [$add $frame components [$new ListOutputElement maxNumberOfElements 2]] dataSource $join
    set paged [$add $frame components [$new ListOutputElement maxNumberOfElements 2]]
    $ref $paged dataSource $roomPage
    $ref $paged navigationElement $pager
    if {$variant eq "size"} {
        $ref [$add $frame components [$new ListOutputElement maxNumberOfElements -1]] dataSource $g(table:room)
    }

    # The desk: the bookings, "confirm" and "cancel" on the column "name".
    set frame [$add $desk frame [$new Frame]]
    set bookings [$add $frame components [$new ListOutputElement]]
    $ref $bookings dataSource $g(table:booking)
    foreach {name modification params} [list confirm $confirm {name} cancel $cancel {name day}] {
        set action [$add $deskZone webTargets [$new WebAction name $name]]
        set op [$add $action operations [$new DataBaseOperation]]
        $ref $op filter $modification
        set link [$add $bookings actionConnections [$new ActionConnection]]
        $ref $link action $action
        set g(action:$name) $action
        foreach col $params {
            set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
            set g(formal:$name.$col) $fp
            $add $fp type [::c::[expr {$col eq "day" ? "DBDate" : "DBString"}]_new]
            set arg [$add $op params [$new DataSourceActualParam]]
            $ref $arg formalParam $g(param:$name.$col)
            $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
            set lp [$add $link actualParams [$new ListOutputActualParam]]
            $ref $lp formalParam $fp
            $ref $lp columnRef $g(column:booking.$col)
        }
        $ref [$add $action successpage [$new ActionHandler]] targetpage $desk
    }
    # The desk's form cancels too, handing its fields "who" and "when" to
    # the parameters the links send as "name" and "day".
    lassign [::booking::form $frame {who when} 0] deskForm deskFields
    foreach col {name day} field $deskFields {
        set hand [$add $deskForm actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $g(formal:cancel.$col)
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
    }
    $ref $deskForm action $g(action:cancel)

    foreach target [list $overview $room $day $desk] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::booking
