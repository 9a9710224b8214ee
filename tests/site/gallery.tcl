# gallery.tcl -- a larger model than the guest book for the site run: a
# form with checks on two fields (a title that must not be empty, stars in a
# radio group that must be 1 to 5), a select filled from a table and a file
# upload stored in the database; the list of the stored pictures, a paged
# list over a join of pictures and kinds, and nested zones with roles (the
# inner zone's roles replace the outer zone's for its pages).
#     editor --trusted-script tests/site/gallery.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [gallery] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::gallery {}

proc ::gallery {{database gallery} {host 127.0.0.1} {port 3306} {user gallery} {password ""}} {
    namespace upvar ::gallery g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name gallery imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    $add $meta elements [$new MetaInformationElement property keywords value gallery]
    set admin [$add $app roles [$new WebRole name admin]]
    set owner [$add $app roles [$new WebRole name owner]]

    # The checks of the library.
    set nonEmpty [$add $lib formularconditions [$new FormularConditionDefinition name nonEmpty body {
$error = '';
if ($fieldValue === null || trim($fieldValue) === '') { $error = 'darf nicht leer sein'; }
}]]
    set stars [$add $lib formularconditions [$new FormularConditionDefinition name starRange body {
$error = '';
if (!in_array($fieldValue, array('1', '2', '3', '4', '5'), true)) { $error = 'muss 1 bis 5 sein'; }
}]]
    set pager [$add $lib navigationElement [$new NavigationElement name pages code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
}]]

    # The tables: the kinds a picture may have, and the pictures.
    set kinds [$add $db dataSources [$new DataSourceDB name kind]]
    set c [$add $kinds columns [$new DBColumn name name]]
    $add $c type [::c::DBString_new]
    set g(column:kind.name) $c
    set pictures [$add $db dataSources [$new DataSourceDB name picture]]
    set columns {title DBString stars DBInteger kind DBString image DBBlob}
    foreach {col type} $columns {
        set c [$add $pictures columns [$new DBColumn name $col]]
        $add $c type [::c::${type}_new]
        set g(column:$col) $c
    }
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name addPicture]]
    $ref $insert targetDataSource $pictures
    foreach {col type} $columns {
        set p [$add $insert formalParams [$new DataSourceFormalParam name $col]]
        $add $p type [::c::${type}_new]
        set v [$add $insert values [$new DataSourceValue]]
        $ref $v column $g(column:$col)
        set x [$add $v expression [$new ParameterValueExpression]]
        $ref $x parameter $p
        set g(param:$col) $p
    }
    # The pictures with their kinds, two a page.
    set join [$add $db dataSources [$new DataSourceJoin name pictureKinds]]
    $ref $join dataSource1 $pictures
    $ref $join dataSource2 $kinds
    $ref $join columnRef1 $g(column:kind)
    $ref $join columnRef2 $g(column:kind.name)
    set paged [$add $db dataSources [$new LimitDataSource name picturePage]]
    $ref $paged sourceDataSouce $join
    foreach {name role} {first minRow count maxRow} {
        set p [$add $paged formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        set x [$add $paged $role [$new ParameterValueExpression]]
        $ref $x parameter $p
    }

    # The upload page: the form and its checks.
    set upload [$add $zone webTargets [$new WebPage name upload title "Upload"]]
    set frame [$add $upload frame [$new Frame]]
    set form [$add $frame components [$new Formular]]
    set g(field:title) [$add $form elements [$new FormularTextElement name title label "Title"]]
    $ref [$add $g(field:title) condition [$new FormularCondition]] condition $nonEmpty
    set g(field:stars) [$add $form elements [$new FormularRadioGroupElement name stars label "Stars"]]
    foreach n {1 2 3 4 5} {
        $add $g(field:stars) elements [$new FormularRadioElement name stars$n value $n label "$n"]
    }
    $ref [$add $g(field:stars) condition [$new FormularCondition]] condition $stars
    set g(field:kind) [$add $form elements [$new FormularSelectElement name kind label "Kind" size 1]]
    set option [$add $g(field:kind) options [$new FormularDataSourceSelectOption]]
    $ref $option values $kinds
    set g(field:image) [$add $form elements [$new FormularFileElement name image label "Picture"]]
    # Every element holds a condition; these two name no check.
    foreach field {kind image} { $add $g(field:$field) condition [$new FormularCondition] }

    # The pages that list the pictures, the login page, and the nested zones:
    # the staff's zone for the role admin holds the owners' zone for the role
    # owner.
    set list [$add $zone webTargets [$new WebPage name pictures title "Pictures"]]
    set f [$add $list frame [$new Frame]]
    $ref [$add $f components [$new ListOutputElement]] dataSource $pictures
    set browse [$add $zone webTargets [$new WebPage name browse title "Browse"]]
    set f [$add $browse frame [$new Frame]]
    set l [$add $f components [$new ListOutputElement maxNumberOfElements 2]]
    $ref $l dataSource $paged
    $ref $l navigationElement $pager
    set login [$add $zone webTargets [$new WebPage name login title "Login"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Please log in" level 1]
    $ref $zone errorLink $login
    set staff [$add $zone webTargets [$new SubWebZone name staff]]
    $ref [$add $staff roles [$new WebRoleRef]] role $admin
    $ref $staff errorLink $login
    set staffPage [$add $staff webTargets [$new WebPage name staffroom title "Staff room"]]
    $add [$add $staffPage frame [$new Frame]] components [$new Heading text "Staff room" level 1]
    set owners [$add $staff webTargets [$new SubWebZone name owners]]
    $ref [$add $owners roles [$new WebRoleRef]] role $owner
    $ref $owners errorLink $login
    set vault [$add $owners webTargets [$new WebPage name vault title "Vault"]]
    $add [$add $vault frame [$new Frame]] components [$new Heading text "Vault" level 1]

    # The action the form hands its fields to: the insert, then the list.
    set action [$add $zone webTargets [$new WebAction name store]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach {col type} $columns {
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::${type}_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $fp
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $g(field:$col)
        set ap [$add $op params [$new DataSourceActualParam]]
        $ref $ap formalParam $g(param:$col)
        $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $fp
    }
    $ref [$add $action successpage [$new ActionHandler]] targetpage $list
    $ref $form action $action

    foreach target [list $upload $list $browse] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    array set g [list root $root app $app form $form action $action staff $staff owners $owners]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::gallery
