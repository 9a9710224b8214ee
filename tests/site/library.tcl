# library.tcl -- a lending library for the site run: its desk page takes
# the shelf as its parameter and shows two global frames (a form and a
# paged picture list each), a table cell with a form and a picture list of
# its own, the pictures of the shelf's books, the loans with a link that
# gives a loan back by its book and its borrower, and a form of a record
# with a checkbox for a truth value, a select of constants, a select filled
# from a table, a date and a time stamp.
#     editor --trusted-script tests/site/library.tcl <output folder> database host port user password [variant]
# A variant gives the model a shape the generator refuses: "select" a
# constant select value that is a call, "linkColumn" a link parameter whose
# column the list does not fetch, "noColumn" one that names no column,
# "checkbox" a checkbox value a truth value can't take.
# Sourced without a folder it only builds the model: [library] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::library {}

proc ::library {{database library} {host 127.0.0.1} {port 3306} {user library} {password ""} {variant ""}} {
    namespace upvar ::library g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name library imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set nonEmpty [siteFilled $lib]

    # The tables, and an insert into each but the kinds.
    set tables {
        book   {title DBString shelf DBString cover DBBlob}
        member {name DBString photo DBBlob}
        loan   {book DBString borrower DBString}
        note   {text DBString}
        record {urgent DBBoolean colour DBString kind DBString day DBDate at DBTimeStamp}
        kind   {name DBString}
    }
    siteInsertTables $db $tables g kind
    # The books of one shelf.
    set onShelf [$add $db dataSources [$new DataSourceProjectionFilter name booksOn]]
    $ref $onShelf sourceDataSource $g(table:book)
    set p [$add $onShelf formalParameters [$new DataSourceFormalParam name shelf]]
    $add $p type [::c::DBString_new]
    set cond [$add $onShelf condition [$new BinaryExpression operator =]]
    $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:book.shelf)
    $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p
    set g(shelfParam) $p
    # A loan given back: the row of its book and its borrower goes.
    set giveBack [$add $db dataSourceModifications [$new DataSourceDelete name giveBack]]
    $ref $giveBack targetDataSource $g(table:loan)
    set both [$add $giveBack conditions [$new BinaryExpression operator AND]]
    foreach {side col} {leftOperand book rightOperand borrower} {
        set p [$add $giveBack formalParams [$new DataSourceFormalParam name $col]]
        $add $p type [::c::DBString_new]
        set eq [$add $both $side [$new BinaryExpression operator =]]
        $ref [$add $eq leftOperand [$new ColumnValueExpression]] column $g(column:loan.$col)
        $ref [$add $eq rightOperand [$new ParameterValueExpression]] parameter $p
        set g(param:giveBack.$col) $p
    }

    # The desk, which takes the shelf.
    set desk [$add $zone webTargets [$new WebPage name desk title "Desk"]]
    set shelf [$add $desk formalParameter [$new WebNodeFormalParam name shelf]]
    $add $shelf type [::c::DBString_new]
    set frame [$add $desk frame [$new Frame]]

    # The actions: each stores its form's fields, then the desk again.
    proc ::library::action {name table form fields} {
        namespace upvar ::library g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set action [$add $g(zone) webTargets [$new WebAction name $name]]
        set op [$add $action operations [$new DataBaseOperation]]
        $ref $op filter $g(insert:$table)
        foreach {col type} $g(columns:$table) field $fields {
            set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
            $add $fp type [::c::${type}_new]
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam $fp
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
            set arg [$add $op params [$new DataSourceActualParam]]
            $ref $arg formalParam $g(param:$table.$col)
            $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
        }
        $ref [$add $action successpage [$new ActionHandler]] targetpage $g(desk)
        $ref $form action $action
        return $action
    }
    set g(zone) $zone
    set g(desk) $desk
    # A form of text fields, each checked by the library's check or by none.
    proc ::library::form {holder fields checked} {
        namespace upvar ::library g g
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
    set g(filled) $nonEmpty
    # A list of pictures, so many a page.
    proc ::library::pictures {holder source rows} {
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set list [$add $holder components [$new ListOutputElement maxNumberOfElements $rows]]
        $ref $list dataSource $source
        return $list
    }

    # The top frame: a note (which must not be empty) and the books, one a
    # page; the bottom frame: a loan and the members, one a page.
    set top [$add $app frames [$new GlobalFrame name top]]
    lassign [::library::form $top {text} 1] topForm fields
    ::library::action note note $topForm $fields
    ::library::pictures $top $g(table:book) 1
    set bottom [$add $app frames [$new GlobalFrame name bottom]]
    lassign [::library::form $bottom {book borrower} 0] bottomForm fields
    ::library::action lend loan $bottomForm $fields
    ::library::pictures $bottom $g(table:member) 1

    # The desk: the top frame, a table whose cell holds a note's form and the
    # members' pictures, the shelf's books, the loans, the record's form and
    # the bottom frame.
    $ref [$add $frame components [$new FrameRef]] frame $top
    set table [$add $frame components [$new Table]]
    $add $table columns [$new TableColumn]
    set cell [$add [$add $table rows [$new TableRow]] cells [$new TableCell]]
    set cellFrame [$add $cell content [$new Frame]]
    lassign [::library::form $cellFrame {text} 1] cellForm fields
    set g(cellNote) [::library::action cellNote note $cellForm $fields]
    ::library::pictures $cellFrame $g(table:member) 5
    set books [::library::pictures $frame $onShelf 5]
    set ap [$add $books dataSourceActualParams [$new DataSourceActualParam]]
    $ref $ap formalParam $g(shelfParam)
    $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $shelf

    set loans [$add $frame components [$new ListOutputElement]]
    $ref $loans dataSource $g(table:loan)
    set back [$add $zone webTargets [$new WebAction name returned]]
    set op [$add $back operations [$new DataBaseOperation]]
    $ref $op filter $giveBack
    set link [$add $loans actionConnections [$new ActionConnection]]
    $ref $link action $back
    foreach col {book borrower} {
        set fp [$add $back formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::DBString_new]
        set arg [$add $op params [$new DataSourceActualParam]]
        $ref $arg formalParam $g(param:giveBack.$col)
        $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
        set lp [$add $link actualParams [$new ListOutputActualParam]]
        $ref $lp formalParam $fp
        switch -- $variant/$col {
            linkColumn/borrower { $ref $lp columnRef $g(column:member.name) }
            noColumn/borrower {}
            default { $ref $lp columnRef $g(column:loan.$col) }
        }
    }
    $ref [$add $back successpage [$new ActionHandler]] targetpage $desk

    set recordForm [$add $frame components [$new Formular]]
    set value [expr {$variant eq "checkbox" ? "yes" : ""}]
    set urgent [$add $recordForm elements [$new FormularCheckboxElement name urgent label Urgent value $value]]
    set colour [$add $recordForm elements [$new FormularSelectElement name colour label Colour size 1]]
    set values [expr {$variant eq "select" ? {red, phpinfo()} : {red, dark blue, "it's", 'a,b', 42}}]
    $add $colour options [$new FormularConstantSelectOption values $values]
    set kind [$add $recordForm elements [$new FormularSelectElement name kind label Kind size 1]]
    $ref [$add $kind options [$new FormularDataSourceSelectOption]] values $g(table:kind)
    set fields [list $urgent $colour $kind]
    foreach field {day at} {
        lappend fields [$add $recordForm elements [$new FormularTextElement name $field label $field]]
    }
    foreach field $fields { $add $field condition [$new FormularCondition] }
    ::library::action record record $recordForm $fields
    $ref [$add $frame components [$new FrameRef]] frame $bottom

    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::library
