# shop.tcl -- a small shop for the site run: an action that stores an order
# and then takes its name off a second table, handed over by two forms (the
# shop's, which only wants a name, and the bulk page's, which also wants ten
# or more), with a multi-select of colours and columns for a whole number and
# a price; the fields' names differ from the parameters' of the statements.
# Its chief's zone is for the role given (the staff has the role editor).
#     editor --trusted-script tests/site/shop.tcl <output folder> database host port user password ?chief's role?
# Sourced without a folder it only builds the model: [shop] answers its root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::shop {}

proc ::shop {{database shop} {host 127.0.0.1} {port 3306} {user shop} {password ""} {chief chiefEditor}} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name shop imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    $add $app roles [$new WebRole name editor]
    set chiefRole [$add $app roles [$new WebRole name $chief]]

    set named [$add $lib formularconditions [$new FormularConditionDefinition name named body {
$error = '';
if ($fieldValue === null || trim($fieldValue) === '') { $error = 'darf nicht leer sein'; }
}]]
    set bulk [$add $lib formularconditions [$new FormularConditionDefinition name tenOrMore body {
$error = '';
if (!preg_match('/^[0-9]+$/', (string)$fieldValue) || intval($fieldValue) < 10) { $error = 'mindestens 10'; }
}]]

    # The orders, and the names waiting in the archive.
    set items [$add $db dataSources [$new DataSourceDB name item]]
    set archive [$add $db dataSources [$new DataSourceDB name archive]]
    foreach {table col type} {items name DBString items qty DBInteger items price DBFloat items tags DBString
                              archive name DBString} {
        set c [$add [set $table] columns [$new DBColumn name $col]]
        $add $c type [::c::${type}_new]
        set column($table.$col) $c
    }
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name addItem]]
    $ref $insert targetDataSource $items
    foreach {col pname type} {name label DBString qty amount DBInteger price cost DBFloat tags colours DBString} {
        set p [$add $insert formalParams [$new DataSourceFormalParam name $pname]]
        $add $p type [::c::${type}_new]
        set v [$add $insert values [$new DataSourceValue]]
        $ref $v column $column(items.$col)
        $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
        set formal($col) $p
    }
    set delete [$add $db dataSourceModifications [$new DataSourceDelete name unarchive]]
    $ref $delete targetDataSource $archive
    set formal(old) [$add $delete formalParams [$new DataSourceFormalParam name archived]]
    $add $formal(old) type [::c::DBString_new]
    set eq [$add $delete conditions [$new BinaryExpression operator =]]
    $ref [$add $eq leftOperand [$new ColumnValueExpression]] column $column(archive.name)
    $ref [$add $eq rightOperand [$new ParameterValueExpression]] parameter $formal(old)

    # The action: the order stored, then its name taken off the archive.
    set action [$add $zone webTargets [$new WebAction name order]]
    set store [$add $action operations [$new DataBaseOperation]]
    $ref $store filter $insert
    set unarchive [$add $action operations [$new DataBaseOperation]]
    $ref $unarchive filter $delete
    foreach {field type op} {name DBString store qty DBInteger store price DBFloat store tags DBString store
                             old DBString unarchive} {
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $field]]
        $add $fp type [::c::${type}_new]
        set param($field) $fp
        set ap [$add [set $op] params [$new DataSourceActualParam]]
        $ref $ap formalParam $formal($field)
        $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $fp
    }
    set done [$add $zone webTargets [$new WebPage name done title "Thank you"]]
    $add [$add $done frame [$new Frame]] components [$new Heading text "Thank you" level 1]
    $ref [$add $action successpage [$new ActionHandler]] targetpage $done

    # The two pages whose forms hand over to the action.
    foreach {page check} [list shop $named bulk $bulk] {
        set p [$add $zone webTargets [$new WebPage name $page title $page]]
        set form [$add [$add $p frame [$new Frame]] components [$new Formular]]
        foreach {field type} {name FormularTextElement qty FormularTextElement price FormularTextElement
                              tags FormularSelectElement old FormularTextElement} {
            if {$type eq "FormularSelectElement"} {
                set f [$add $form elements [$new $type name $field label $field size 3 multiple 1]]
                $add $f options [$new FormularConstantSelectOption values {'red', 'green', 'blue'}]
            } else {
                set f [$add $form elements [$new $type name $field label $field]]
            }
            set c [$add $f condition [$new FormularCondition]]
            if {($page eq "shop" && $field eq "name") || ($page eq "bulk" && $field eq "qty")} {
                $ref $c condition $check
            }
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam $param($field)
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $f
        }
        $ref $form action $action
    }

    # The chief's desk, in a zone of its own.
    set login [$add $zone webTargets [$new WebPage name login title "Login"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Please log in" level 1]
    $ref $zone errorLink $login
    set chiefs [$add $zone webTargets [$new SubWebZone name chiefs]]
    $ref [$add $chiefs roles [$new WebRoleRef]] role $chiefRole
    $ref $chiefs errorLink $login
    set desk [$add $chiefs webTargets [$new WebPage name desk title "Desk"]]
    $add [$add $desk frame [$new Frame]] components [$new Heading text "The chief's desk" level 1]

    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::shop
