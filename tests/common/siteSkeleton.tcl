# siteSkeleton.tcl -- the skeleton the site tests' web applications are
# built on, through the guest-book example's builder (::guestbook::new and
# ::guestbook::add): a root with the library "lib", and its application with
# the root zone, a navigation bar aligned left, the style sheet "style", the
# meta information "site" and a MySQL database.
#     source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
#     lassign [siteSkeleton {name club imagePath images} $database $host $port $user $password] \
#         root app zone bar meta db lib
# the library's condition "filled" (siteFilled), tables each with an insert
# of all its columns (siteInsertTables), and an action that stores its
# parameters with an insert (siteStoringAction).
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# A new root with the skeleton. application is the application's attributes
# ({name club imagePath images}); database, host, port, user and password
# are the database's. Answers {root app zone bar meta db lib}: the root, the
# application, its root zone, navigation bar, meta information and
# database, and the root's library.
proc siteSkeleton {application database host port user password} {
    set new ::guestbook::new; set add ::guestbook::add
    set root [$new Root]
    set app [$add $root webApp [$new WebApplication {*}$application]]
    set zone [$add $app webZone [$new RootWebZone]]
    set bar [$add $app navigationBar [$new NavigationBar alignment left]]
    $add $app styleSheet [$new StyleSheet name style]
    set meta [$add $app meta [$new MetaInformation name site]]
    set db [$add $app database [$new DataBase name $database userName $user \
        userPassword $password hostName $host port $port dataBaseType mysql]]
    set lib [$add $root library [$new Library name lib]]
    return [list $root $app $zone $bar $meta $db $lib]
}

# The library's condition "filled": a field's value may not be empty (nor
# blanks alone). Answers the condition.
proc siteFilled {lib} {
    set new ::guestbook::new; set add ::guestbook::add
    return [$add $lib formularconditions [$new FormularConditionDefinition name filled body {
$error = '';
if ($fieldValue === null || trim($fieldValue) === '') { $error = 'darf nicht leer sein'; }
}]]
}

# The database's tables ({table {column type ...} ...}, the types' classes
# without "_new"), each with an insert named add_<table> of all its
# columns, each column's value its parameter of the column's name and type;
# but a table or <table>.<column> listed in unstored has no insert or no
# value in it. Fills the caller's array of the name given: table:<table>,
# insert:<table>, columns:<table> (as given), column:<table>.<column> and
# param:<table>.<column>.
proc siteInsertTables {db tables arrayName {unstored {}}} {
    upvar 1 $arrayName g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    foreach {table columns} $tables {
        set t [$add $db dataSources [$new DataSourceDB name $table]]
        set g(table:$table) $t
        set stored [expr {$table ni $unstored}]
        if {$stored} {
            set insert [$add $db dataSourceModifications [$new DataSourceInsert name add_$table]]
            $ref $insert targetDataSource $t
            set g(insert:$table) $insert
        }
        set g(columns:$table) $columns
        foreach {col type} $columns {
            set c [$add $t columns [$new DBColumn name $col]]
            $add $c type [::c::${type}_new]
            set g(column:$table.$col) $c
            if {!$stored || "$table.$col" in $unstored} continue
            set p [$add $insert formalParams [$new DataSourceFormalParam name $col]]
            $add $p type [::c::${type}_new]
            set v [$add $insert values [$new DataSourceValue]]
            $ref $v column $c
            $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
            set g(param:$table.$col) $p
        }
    }
}

# An action of the zone, named as given, that stores its parameters with
# the insert, then shows the target page: a parameter for each column
# ({column type ...}, the types' classes without "_new"), named and typed
# as the column and handed to the insert's parameter of that name. Answers
# {action formals handler}, formals the action's parameters {column
# parameter ...}.
proc siteStoringAction {zone name insert columns target} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set action [$add $zone webTargets [$new WebAction name $name]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    set formals {}
    foreach {col type} $columns {
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::${type}_new]
        dict set formals $col $fp
        set arg [$add $op params [$new DataSourceActualParam]]
        foreach p [::wm::elements [::wm::role $insert formalParams]] {
            if {[::wm::attr $p name] eq $col} { $ref $arg formalParam $p }
        }
        $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
    }
    set handler [$add $action successpage [$new ActionHandler]]
    $ref $handler targetpage $target
    return [list $action $formals $handler]
}
