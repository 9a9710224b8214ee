# positions.tcl -- a site whose actions call their inserts: a call passes
# its values to the data source's parameters by their order, each value
# checked as the parameter at its position takes it, and a value's
# formalParam, where it names one, names the parameter at its place. A
# table of books (a title, a whole-number year, a cover stored as a file)
# and four pages, each with a form handing its fields to an action that
# inserts a book:
#   unset.php    title, year -> addBook(t, y), the values' formalParam unset
#   named.php    title, year -> addBook(t, y), the first value's formalParam
#                naming t and the second's y
#   cover.php    title, a file -> addCover(t, c), the first value's
#                formalParam naming t, the second's the file's parameter c
#   extra.php    title, year -> addBook(t, y) with a third value, the
#                constant "unused", that PHP does not use; the title's
#                condition calls longer($fieldName, $fieldValue, $least)
#                with two values, 2 and 99, the second unused too
# and done.php, where the actions send the visitor. The generator warns of
# extra's two calls.
#     editor --trusted-script tests/codegen/positions.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [positions] answers
# its root, ::positions::p the elements by name.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::positions {
    variable p     ;# the elements by name
    variable db    ;# the database, the table of books, the root zone, done.php
    variable book
    variable zone
    variable done
}

# An insert NAME into the table of books, of {parameter column type ...}:
# each parameter stored in its column.
proc ::positions::insert {name columns} {
    variable p
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set insert [$add $::positions::db dataSourceModifications [$new DataSourceInsert name $name]]
    $ref $insert targetDataSource $::positions::book
    foreach {param column type} $columns {
        set formal [$add $insert formalParams [$new DataSourceFormalParam name $param]]
        $add $formal type [::c::${type}_new]
        set value [$add $insert values [$new DataSourceValue]]
        $ref $value column $p(column:$column)
        $ref [$add $value expression [$new ParameterValueExpression]] parameter $formal
        set p($name.$param) $formal
    }
    return $insert
}

# The page NAME with a form of {field kind type formalParam ...}, handing
# each field to the action storeNAME, which calls the insert with a value
# of each field in their order, the value's formalParam the insert's
# parameter named (none for "-"), and sends the visitor to done.php.
proc ::positions::page {name insert fields} {
    variable p
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set page [$add $::positions::zone webTargets [$new WebPage name $name title $name]]
    set form [$add [$add $page frame [$new Frame]] components [$new Formular]]
    set action [$add $::positions::zone webTargets [$new WebAction name store$name]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach {field kind type formal} $fields {
        set element [$add $form elements [$new $kind name $field label $field]]
        set p(condition:$name.$field) [$add $element condition [$new FormularCondition]]
        set handed [$add $action formalParameter [$new WebNodeFormalParam name $field]]
        $add $handed type [::c::${type}_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $handed
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $element
        set value [$add $op params [$new DataSourceActualParam]]
        if {$formal ne "-"} { $ref $value formalParam $p([::wm::attr $insert name].$formal) }
        $ref [$add $value expressions [$new WebNodeVariableExpression]] content $handed
        set p(value:$name.$field) $value
    }
    $ref [$add $action successpage [$new ActionHandler]] targetpage $::positions::done
    $ref $form action $action
    set p(op:$name) $op
    return $page
}

proc ::positions {{database books} {host 127.0.0.1} {port 3306} {user books} {password ""}} {
    namespace upvar ::positions p p db db book book zone zone done done
    array unset p
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    lassign [siteSkeleton {name books imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set book [$add $db dataSources [$new DataSourceDB name book]]
    foreach {name type} {title DBString year DBInteger cover DBBlob} {
        set p(column:$name) [$add $book columns [$new DBColumn name $name]]
        $add $p(column:$name) type [::c::${type}_new]
    }
    set addBook [::positions::insert addBook {t title DBString y year DBInteger}]
    set addCover [::positions::insert addCover {t title DBString c cover DBBlob}]
    set done [$add $zone webTargets [$new WebPage name done title Done]]
    $add [$add $done frame [$new Frame]] components [$new Heading text Stored level 1]
    ::positions::page unset $addBook \
        {title FormularTextElement DBString - year FormularTextElement DBString -}
    ::positions::page named $addBook \
        {title FormularTextElement DBString t year FormularTextElement DBString y}
    ::positions::page cover $addCover \
        {title FormularTextElement DBString t cover FormularFileElement DBBlob c}
    ::positions::page extra $addBook \
        {title FormularTextElement DBString - year FormularTextElement DBString -}
    set unused [$add $p(op:extra) params [$new DataSourceActualParam]]
    $add $unused expressions [$new WebNodeConstantExpression value unused]
    set p(value:extra.unused) $unused
    set longer [$add $lib formularconditions [$new FormularConditionDefinition name longer \
        body {if (strlen($fieldValue) < $least) { $error = 'Name a title of ' . $least . ' characters or more'; }}]]
    $add $longer params [$new FormularConditionFormalParam name {$least}]
    set condition $p(condition:extra.title)
    $ref $condition condition $longer
    foreach value {2 99} {
        $add $condition params [$new FormularConditionActualParam value $value]
    }
    set p(longer) $longer
    array set p [list root $root addBook $addBook addCover $addCover]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::positions
