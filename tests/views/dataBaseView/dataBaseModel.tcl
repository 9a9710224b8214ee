# Small models for the database view's tests: a database with its user, host
# and port, and the data sources, columns, parameters and expressions the
# cases add to it (roles found by name as in the root view's models).
source [file join $::env(WM_TESTS) common smallModels.tcl]

# A database named Shop, its user, host and port set.
proc database {} {
    set db [::wm::newElement DataBase]
    setValue $db name Shop
    setValue $db userName shop
    setValue $db hostName localhost
    setValue $db port 3306
    return $db
}
# A data source of the kind in a role of the parent, named, at a position.
proc dataSource {parent roleName type name {position {}}} {
    set e [add $parent $roleName $type]
    setValue $e name $name
    if {$position ne ""} { setValue $e position $position }
    return $e
}
# A table of the database with columns given as name-type pairs (type ""
# for none).
proc table {db name position columns} {
    set t [dataSource $db dataSources DataSourceDB $name $position]
    foreach {column type} $columns {
        set c [addNamed $t columns DBColumn $column]
        if {$type ne ""} { add $c type $type }
    }
    return $t
}
# The element of a role with that name.
proc childNamed {element roleName name} {
    foreach e [elements [roleOf $element $roleName]] {
        if {[::c::getValue [roleOf $e name]] eq $name} { return $e }
    }
    error "no $name in $roleName"
}
# The elements of a containment role, in order.
proc elements {r} { ::c::getSubElements $r }
# Connects a data source or a modification to the table through the roles
# its kind reads from or writes to: a filter's or a limit's source, both
# sides of a join, a modification's target.
proc connect {e table} {
    switch [::c::getClassName $e] {
        DataSourceProjectionFilter { ref $e sourceDataSource $table }
        LimitDataSource { ref $e sourceDataSouce $table }
        DataSourceJoin {
            ref $e dataSource1 $table
            ref $e dataSource2 $table
        }
        default { ref $e targetDataSource $table }
    }
}
# An expression of the type in a role, its attribute set when given.
proc expression {parent roleName type {attribute {}} {value {}}} {
    set e [add $parent $roleName $type]
    if {$attribute ne ""} { setValue $e $attribute $value }
    return $e
}
