# photos.tcl -- a photo album for the site run: the upload page's form
# (a title that must not be empty and a picture, stored in the database),
# the album, which takes a page parameter named "linkHeaders" and shows the
# photos in a plain list with a link to remove each (the list's own
# variables beside the page's) and then the parameter's value, and the
# pages, whose paged list (a limit over the photos) shows twenty photos a
# page, and the global frame "strip", whose paged list shows two, on it.
#     editor --trusted-script tests/site/photos.tcl <output folder> database host port user password [variant]
# A variant gives the model a shape the generator refuses: "select" a select
# filled from the covers, whose first column holds a file; "selectPaged"
# one filled from a limit over them.
# Sourced without a folder it only builds the model: [photos] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::photos {}

proc ::photos {{database photos} {host 127.0.0.1} {port 3306} {user photos} {password ""} {variant ""}} {
    namespace upvar ::photos g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name photos imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set nonEmpty [$add $lib formularconditions [$new FormularConditionDefinition name nonEmpty body {
$error = '';
if ($fieldValue === null || trim($fieldValue) === '') { $error = 'darf nicht leer sein'; }
}]]
    set pager [$add $lib navigationElement [$new NavigationElement name pages code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
}]]

    # The photos, their insert and delete, and a page of them.
    set photo [$add $db dataSources [$new DataSourceDB name photo]]
    set columns {title DBString image DBBlob}
    foreach {col type} $columns {
        set c [$add $photo columns [$new DBColumn name $col]]
        $add $c type [::c::${type}_new]
        set g(column:$col) $c
    }
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name addPhoto]]
    $ref $insert targetDataSource $photo
    foreach {col type} $columns {
        set p [$add $insert formalParams [$new DataSourceFormalParam name $col]]
        $add $p type [::c::${type}_new]
        set v [$add $insert values [$new DataSourceValue]]
        $ref $v column $g(column:$col)
        $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
        set g(param:$col) $p
    }
    set remove [$add $db dataSourceModifications [$new DataSourceDelete name removePhoto]]
    $ref $remove targetDataSource $photo
    set removeTitle [$add $remove formalParams [$new DataSourceFormalParam name title]]
    $add $removeTitle type [::c::DBString_new]
    set cond [$add $remove conditions [$new BinaryExpression operator =]]
    $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:title)
    $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $removeTitle
    set paged [$add $db dataSources [$new LimitDataSource name photoPage]]
    $ref $paged sourceDataSouce $photo
    foreach {name role} {first minRow count maxRow} {
        set p [$add $paged formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        $ref [$add $paged $role [$new ParameterValueExpression]] parameter $p
    }
    # The covers: a table whose first column holds a file.
    set cover [$add $db dataSources [$new DataSourceDB name cover]]
    foreach {col type} {picture DBBlob name DBString} {
        $add [$add $cover columns [$new DBColumn name $col]] type [::c::${type}_new]
    }
    set coverPage [$add $db dataSources [$new LimitDataSource name coverPage]]
    $ref $coverPage sourceDataSouce $cover
    foreach {name role} {first minRow count maxRow} {
        set p [$add $coverPage formalParameters [$new DataSourceFormalParam name $name]]
        $add $p type [::c::DBInteger_new]
        $ref [$add $coverPage $role [$new ParameterValueExpression]] parameter $p
    }

    # The global frame "strip": two photos a page.
    set strip [$add $app frames [$new GlobalFrame name strip]]
    set l [$add $strip components [$new ListOutputElement maxNumberOfElements 2]]
    $ref $l dataSource $paged
    $ref $l navigationElement $pager

    # The pages: twenty photos a page, and the strip.
    set pages [$add $zone webTargets [$new WebPage name pages title "Pages"]]
    set f [$add $pages frame [$new Frame]]
    set l [$add $f components [$new ListOutputElement maxNumberOfElements 20]]
    $ref $l dataSource $paged
    $ref $l navigationElement $pager
    $ref [$add $f components [$new FrameRef]] frame $strip

    # The album: every photo with a link that removes it, then the page's
    # parameter "linkHeaders".
    set album [$add $zone webTargets [$new WebPage name album title "Album"]]
    set headers [$add $album formalParameter [$new WebNodeFormalParam name linkHeaders]]
    $add $headers type [::c::DBString_new]
    set f [$add $album frame [$new Frame]]
    set list [$add $f components [$new ListOutputElement maxNumberOfElements 30]]
    $ref $list dataSource $photo
    set drop [$add $zone webTargets [$new WebAction name drop]]
    set op [$add $drop operations [$new DataBaseOperation]]
    $ref $op filter $remove
    set fp [$add $drop formalParameter [$new WebNodeFormalParam name title]]
    $add $fp type [::c::DBString_new]
    set arg [$add $op params [$new DataSourceActualParam]]
    $ref $arg formalParam $removeTitle
    $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
    set link [$add $list actionConnections [$new ActionConnection]]
    $ref $link action $drop
    set lp [$add $link actualParams [$new ListOutputActualParam]]
    $ref $lp formalParam $fp
    $ref $lp columnRef $g(column:title)
    $ref [$add $drop successpage [$new ActionHandler]] targetpage $album
    set p [$add $f components [$new Paragraph]]
    $add $p fragments [$new TextFragment value "Headers: "]
    $ref [$add $p fragments [$new OutputElement]] content $headers

    # The upload page: a title that must not be empty, and a picture.
    set upload [$add $zone webTargets [$new WebPage name upload title "Upload"]]
    set form [$add [$add $upload frame [$new Frame]] components [$new Formular]]
    set g(field:title) [$add $form elements [$new FormularTextElement name title label "Title"]]
    $ref [$add $g(field:title) condition [$new FormularCondition]] condition $nonEmpty
    set g(field:image) [$add $form elements [$new FormularFileElement name image label "Picture"]]
    $add $g(field:image) condition [$new FormularCondition]
    if {$variant in {select selectPaged}} {
        set choice [$add $form elements [$new FormularSelectElement name cover label "Cover" size 1]]
        $add $choice condition [$new FormularCondition]
        set source $cover
        if {$variant eq "selectPaged"} { set source $coverPage }
        set option [$add $choice options [$new FormularDataSourceSelectOption]]
        $ref $option values $source
        # The limit's two values (its first row and its count), so that the
        # file is all the generator refuses.
        if {$variant eq "selectPaged"} {
            foreach value {0 10} {
                set param [$add $option params [$new DataSourceActualParam]]
                $add $param expressions [$new WebNodeConstantExpression value $value]
            }
        }
    }
    set store [$add $zone webTargets [$new WebAction name store]]
    set op [$add $store operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach {col type} $columns {
        set fp [$add $store formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::${type}_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $fp
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $g(field:$col)
        set ap [$add $op params [$new DataSourceActualParam]]
        $ref $ap formalParam $g(param:$col)
        $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $fp
    }
    $ref [$add $store successpage [$new ActionHandler]] targetpage $pages
    $ref $form action $store

    foreach target [list $pages $album $upload] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    array set g [list root $root app $app form $form]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::photos
