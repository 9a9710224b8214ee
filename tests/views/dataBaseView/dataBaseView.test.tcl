# The database view in the recording layer: golden logs of the diagram, its
# tables with columns of every type, formal parameters, projections,
# expressions, value lines and every kind of box; boxes pushed apart by their
# area's solver with only the moved one written back; connections and their
# fallbacks; a box moved between runs.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views dataBaseView dataBaseModel.tcl]

# The entries of a log made by one procedure for one object.
proc callsOn {log procedure object} {
    lmap e [::golden::calls $log $procedure] {
        if {[lindex $e 1] ne $object} continue
        set e
    }
}

test diagram-1 {an empty database: the pattern, the title and both areas' insertion regions and resizers} -body {
    ::golden::expect empty [::golden::run dataBaseView [database]]
} -result {}

test diagram-2 {the title is "DB name user@host:port" with the parts that are not set left out, and their separators} -body {
    set out {}
    foreach values {
        {} {name club} {name club port 3306} {hostName db.local} {userName anna port 0}
        {name club userName anna hostName db.local} {name club userName anna hostName db.local port 5432}
    } {
        set db [::wm::newElement DataBase]
        foreach {role value} $values { setValue $db $role $value }
        lappend out [lindex [::golden::calls [::golden::run dataBaseView $db] vlDraw::measure] 0 1]
    }
    set out
} -result {DB {DB club} {DB club :3306} {DB db.local} {DB anna} {DB club anna@db.local} {DB club anna@db.local:5432}}

test lines-1 {a table with a column of every column type and one without a type} -body {
    set db [database]
    table $db Everything {20 20} {
        s DBString i DBInteger f DBFloat d DBDouble b DBBigInt
        day DBDate at DBTimeStamp yes DBBoolean data DBBlob none {}
    }
    ::golden::expect columnTypes [::golden::run dataBaseView $db]
} -result {}

test lines-2 {formal parameters of a projection filter, a limit and the three modifications} -body {
    set db [database]
    foreach {role type name} {
        dataSources DataSourceProjectionFilter Filter dataSources LimitDataSource Limit
        dataSourceModifications DataSourceInsert Insert
        dataSourceModifications DataSourceUpdate Update
        dataSourceModifications DataSourceDelete Delete
    } {
        set e [dataSource $db $role $type $name]
        set params [expr {$type in {DataSourceProjectionFilter LimitDataSource} ? "formalParameters" : "formalParams"}]
        set p [add $e $params DataSourceFormalParam]
        setValue $p name from
        add $p type DBInteger
        setValue [add $e $params DataSourceFormalParam] name untyped
    }
    ::golden::expect parameters [::golden::run dataBaseView $db]
} -result {}

test lines-3 {a projection filter's column and computation projections name their columns} -body {
    set db [database]
    set t [table $db Items {20 20} {id DBInteger price DBDouble}]
    set f [dataSource $db dataSources DataSourceProjectionFilter Cheap {200 20}]
    ::c::setValue_internal [roleOf $f sourceDataSource] $t
    set p [addNamed $f projectionColumns ColumnProjection total]
    ::c::setValue_internal [roleOf $p column] [childNamed $t columns price]
    set c [add $f projectionColumns ComputationProjection]
    setValue $c computation SUM
    ::c::setValue_internal [roleOf $c column] [childNamed $t columns price]
    add $f projectionColumns ColumnProjection
    ::golden::expect projections [::golden::run dataBaseView $db]
} -result {}

test lines-4 {every kind of expression flattened into its holder's text, missing operands as "..."} -body {
    set db [database]
    set t [table $db Items {20 20} {name DBString price DBDouble}]
    set f [dataSource $db dataSources DataSourceProjectionFilter Cheap {200 20}]
    set p [addNamed $f formalParameters DataSourceFormalParam limit]
    # ((price < 'limit') AND NOT UPPER(name)) with the parameter in the constant's place.
    set and [expression $f condition BinaryExpression operator AND]
    set less [expression $and leftOperand BinaryExpression operator <]
    ::c::setValue_internal [roleOf [expression $less leftOperand ColumnValueExpression] column] \
        [childNamed $t columns price]
    ::c::setValue_internal [roleOf [expression $less rightOperand ParameterValueExpression] parameter] $p
    set not [expression $and rightOperand UnaryExpression operator NOT]
    set upper [expression $not operand ComputationExpression computation UPPER]
    ::c::setValue_internal [roleOf $upper column] [childNamed $t columns name]
    # A limit from a constant to a binary expression with both operands missing,
    # a delete whose condition is a unary expression without operand.
    set l [dataSource $db dataSources LimitDataSource Top {20 200}]
    expression $l minRow ConstantExpression value 1
    expression $l maxRow BinaryExpression operator +
    set d [dataSource $db dataSourceModifications DataSourceDelete Purge]
    expression $d conditions UnaryExpression operator -
    ::golden::expect expressions [::golden::run dataBaseView $db]
} -result {}

test lines-5 {value lines of an insert and an update: the column, "<-" and the expression or "..."} -body {
    set db [database]
    set t [table $db Items {20 20} {name DBString price DBDouble}]
    set i [dataSource $db dataSourceModifications DataSourceInsert Add]
    ::c::setValue_internal [roleOf $i targetDataSource] $t
    set v [add $i values DataSourceValue]
    ::c::setValue_internal [roleOf $v column] [childNamed $t columns name]
    expression $v expression ConstantExpression value pen
    set v [add $i values DataSourceValue]
    ::c::setValue_internal [roleOf $v column] [childNamed $t columns price]
    set u [dataSource $db dataSourceModifications DataSourceUpdate Raise {200 20}]
    ::c::setValue_internal [roleOf $u targetDataSource] $t
    set v [add $u values DataSourceValue]
    ::c::setValue_internal [roleOf $v column] [childNamed $t columns price]
    expression $v expression ComputationExpression computation DOUBLE
    ::golden::expect values [::golden::run dataBaseView $db]
} -result {}

test solver-1 {two data sources stored at one position: the second is pushed apart and only it is written back; a second run writes nothing} -body {
    set db [database]
    set a [table $db A {20 20} {id DBInteger}]
    set b [table $db B {20 20} {id DBInteger}]
    set i [dataSource $db dataSourceModifications DataSourceInsert Add {20 20}]
    set ::rec::applyEdits 1
    set first [::golden::run dataBaseView $db]
    set second [::golden::run dataBaseView $db]
    set ::rec::applyEdits 0
    list [::golden::expect pushedApart $first] [::golden::calls $first edit::setValue] \
        [::c::getValue [roleOf $b position]] [::golden::calls $second edit::setValue]
} -result {{} {{edit::setValue @DataSourceDB:B.position {20 80}}} {20 80} {}}

# A has the box {20 20 124 80} with the spacing (94 by 50 drawn, as
# solver-2's Left): B one pixel into it from the right moves right by the
# one pixel, not down below it; one pixel into it from below, down by one.
test solver-1.1 {a box one pixel into another moves out by that pixel, right or down} -body {
    set out {}
    foreach at {{123 20} {20 79}} {
        set db [database]
        table $db A {20 20} {id DBInteger}
        set b [table $db B $at {id DBInteger}]
        lappend out [::golden::calls [::golden::run dataBaseView $db] edit::setValue]
    }
    set out
} -result {{{edit::setValue @DataSourceDB:B.position {124 20}}} {{edit::setValue @DataSourceDB:B.position {20 80}}}}

test solver-2 {a negative stored position is drawn at the area's edge and not written back} -body {
    set db [database]
    table $db Left {-50 -30} {id DBInteger}
    set log [::golden::run dataBaseView $db]
    list [::golden::calls $log vlProperty::set] [::golden::calls $log edit::setValue]
} -result {{{vlProperty::set @DataSourceDB:Left position {20 275 114 325}}} {}}

# ------------------------------------------------------------ the boxes

# Every kind of box, bare and with what it can hold.
proc box {kind full} {
    set db [database]
    set t [table $db Items {300 20} {id DBInteger price DBDouble}]
    set role [expr {$kind in {DataSourceInsert DataSourceUpdate DataSourceDelete} ? "dataSourceModifications" : "dataSources"}]
    if {$kind eq "DataSourceDB"} {
        set e [table $db Box {20 20} [expr {$full ? {id DBInteger} : {}}]]
        return $db
    }
    set e [dataSource $db $role $kind Box {20 20}]
    if {!$full} { return $db }
    set params [expr {$role eq "dataSources" ? "formalParameters" : "formalParams"}]
    connect $e $t
    switch $kind {
        DataSourceProjectionFilter {
            addNamed $e formalParameters DataSourceFormalParam p
            addNamed $e projectionColumns ColumnProjection id
            expression $e condition ConstantExpression value yes
        }
        LimitDataSource {
            addNamed $e formalParameters DataSourceFormalParam p
            expression $e minRow ConstantExpression value 1
            expression $e maxRow ConstantExpression value 9
        }
        DataSourceJoin {
            ::c::setValue_internal [roleOf $e columnRef1] [childNamed $t columns id]
            ::c::setValue_internal [roleOf $e columnRef2] [childNamed $t columns price]
        }
        default {
            addNamed $e formalParams DataSourceFormalParam p
            if {$kind ne "DataSourceDelete"} { add $e values DataSourceValue }
            if {$kind ne "DataSourceInsert"} { expression $e conditions ConstantExpression value yes }
        }
    }
    return $db
}

test boxes-1 {each kind of box, bare and with elements, conditions and connections} -body {
    set out {}
    foreach kind {DataSourceDB DataSourceProjectionFilter LimitDataSource DataSourceJoin
                  DataSourceInsert DataSourceUpdate DataSourceDelete} {
        foreach full {0 1} {
            set name boxes/$kind-[expr {$full ? "full" : "bare"}]
            set d [::golden::expect $name [::golden::run dataBaseView [box $kind $full]]]
            if {$d ne ""} { lappend out $name $d }
        }
    }
    set out
} -result {}

# The text measured for a join's operator header.
proc joinText {log} {
    lindex [lsearch -inline -glob [::golden::calls $log vlDraw::measure] *Items.id*] 1
}

test boxes-2 {a join shows its operator between the joined columns, " = " when it has none} -body {
    set db [box DataSourceJoin 1]
    set join [childNamed $db dataSources Box]
    set out [list [joinText [::golden::run dataBaseView $db]]]
    setValue $join joinOperator <
    lappend out [joinText [::golden::run dataBaseView $db]]
} -result {{Items.id = Items.price} Items.id<Items.price}

# The points of the connection lines of a log.
proc linePoints {log} {
    lmap e [::golden::calls $log vlDraw::createObject] {
        if {[lindex $e 1] ne "0x0"} continue
        lindex $e 3
    }
}

test connections-1 {a line to a data source of another database, to one removed since the last run, or to none ends just above the box} -body {
    set db [box DataSourceProjectionFilter 1]
    set filter [childNamed $db dataSources Box]
    set table [childNamed $db dataSources Items]
    set drawn [linePoints [::golden::run dataBaseView $db]]
    # Another database's table (drawn in its own run), then the same table
    # removed from this database, then no source at all.
    set other [database]
    set elsewhere [table $other Elsewhere {20 20} {id DBInteger}]
    ::golden::run dataBaseView $other
    ::c::setValue_internal [roleOf $filter sourceDataSource] $elsewhere
    lappend drawn {*}[linePoints [::golden::run dataBaseView $db]]
    ::c::setValue_internal [roleOf $filter sourceDataSource] $table
    ::golden::run dataBaseView $db
    ::c::extract $table
    lappend drawn {*}[linePoints [::golden::run dataBaseView $db]]
    ::c::setValue_internal [roleOf $filter sourceDataSource] 0x0
    set log [::golden::run dataBaseView $db]
    lappend drawn {*}[linePoints $log]
    list $drawn [::golden::calls $log vlDraw::createDragHandle]
} -result {{{174 341 320 333} {114 295 117 275} {114 295 117 275} {114 295 117 275}} {{vlDraw::createDragHandle @DataSourceProjectionFilter:Box {112 293 116 297}} {vlDraw::createDragHandle @DataSourceProjectionFilter:Box.sourceDataSource {115 273 119 277}}}}

test connections-2 {a box moved between runs: the lines to it follow it} -body {
    set db [database]
    set t [table $db Items {300 20} {id DBInteger}]
    set f [dataSource $db dataSources DataSourceProjectionFilter Cheap {20 20}]
    ::c::setValue_internal [roleOf $f sourceDataSource] $t
    set i [dataSource $db dataSourceModifications DataSourceInsert Add {20 20}]
    ::c::setValue_internal [roleOf $i targetDataSource] $t
    set before [linePoints [::golden::run dataBaseView $db]]
    setValue $t position {300 150}
    list $before [linePoints [::golden::run dataBaseView $db]]
} -result {{{130 339 320 323} {168 155 337 295}} {{130 359 320 432} {149 155 349 425}}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
