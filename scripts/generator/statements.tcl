# statements.tcl -- the code generator's Tcl half (the C++ half is codegen/,
# which asks the questions of questions.tcl): the SQL statement of a data
# source or modification, and the model reading and quoting it takes.
#
# Everything is read from the model through the ::c commands. Model texts are
# data: they are quoted and escaped for the place they stand in, never run.
#
# A statement stands inside a double-quoted PHP string in the generated
# function, whose parameters it names as "$name". So every model text in it
# is escaped twice: first for SQL (a name in backquotes, a value in single
# quotes), then for the PHP string (\ " $).

namespace eval ::wm::gen {}

# --- model reading -----------------------------------------------------------

# The elements of an element's containment role, in order.
proc ::wm::gen::elements {element role} {
    return [::wm::elements [::wm::role $element $role]]
}

# The one element of a containment role, 0x0 when there is none.
proc ::wm::gen::single {element role} {
    set list [::wm::gen::elements $element $role]
    if {[llength $list] == 0} { return 0x0 }
    return [lindex $list 0]
}

# The element a reference role refers to, 0x0 when it is unset.
proc ::wm::gen::ref {element role} {
    set holder [::wm::role $element $role]
    if {[::wm::isNull $holder]} { return 0x0 }
    if {[catch {::c::getValue $holder} target] || $target eq ""} { return 0x0 }
    return $target
}

# The element and its ancestors, innermost first.
proc ::wm::gen::ancestors {element} {
    set out {}
    set current $element
    set guard 0
    while {![::wm::isNull $current] && [incr guard] < 10000} {
        lappend out $current
        if {[catch {::c::getParent $current} current]} break
    }
    return $out
}

proc ::wm::gen::isZone {element} {
    set class [::wm::className $element]
    return [expr {$class eq "RootWebZone" || $class eq "SubWebZone"}]
}

# --- quoting -------------------------------------------------------------------

# Model text for a double-quoted PHP string.
proc ::wm::gen::php {text} {
    return [string map [list \\ \\\\ \" \\\" \$ \\\$] $text]
}

# A table or column name in backquotes.
proc ::wm::gen::name {text what} {
    if {$text eq ""} { error "$what has no name" }
    return [::wm::gen::php "`[string map [list ` ``] $text]`"]
}

# A constant value in single quotes.
proc ::wm::gen::literal {text} {
    return [::wm::gen::php "'[string map [list \\ \\\\ ' ''] $text]'"]
}

# --- statements ----------------------------------------------------------------

# How a data source is named in messages.
proc ::wm::gen::label {element} {
    set class [::wm::className $element]
    set name [::wm::attr $element name]
    return "$class \"$name\""
}

# The SQL answer for one element; `top` is the element whose function the
# statement belongs to (only its parameters are in scope), `seen` guards
# against a data source that is its own source.
proc ::wm::gen::statement {element top seen} {
    if {[::wm::isNull $element]} { error "a data source is missing" }
    if {$element in $seen} {
        error "[::wm::gen::label $top]: the data source [::wm::gen::label $element] is its own source"
    }
    lappend seen $element
    switch -- [::wm::className $element] {
        DataSourceDB {
            return "SELECT * FROM [::wm::gen::name [::wm::attr $element name] {A table}]"
        }
        DataSourceJoin {
            # The join itself, which from takes apart (and guards) in its
            # turn. Where its two sources are tables with a column of one
            # name, every column is named by its table, the second of a name
            # as "table.column", so that a query over the join's rows (a
            # list's window) sees no column twice.
            set from [::wm::gen::from $element $top [lrange $seen 0 end-1]]
            set columns {}
            set names {}
            set clash 0
            foreach role {dataSource1 dataSource2} {
                set source [::wm::gen::ref $element $role]
                if {[::wm::isNull $source] || [::wm::className $source] ne "DataSourceDB"} {
                    return "SELECT * FROM $from"
                }
                foreach column [::wm::gen::elements $source columns] {
                    set name [::wm::gen::columnName $column]
                    set alias $name
                    if {[string tolower $name] in $names} {
                        set clash 1
                        set alias "[::wm::attr $source name].$name"
                    }
                    lappend names [string tolower $name]
                    lappend columns "[::wm::gen::sourceName $source].[::wm::gen::columnText $column] AS\
                        [::wm::gen::name $alias {A column}]"
                }
            }
            if {!$clash} { return "SELECT * FROM $from" }
            return "SELECT [join $columns {, }] FROM $from"
        }
        DataSourceProjectionFilter {
            set source [::wm::gen::ref $element sourceDataSource]
            if {[::wm::isNull $source]} {
                error "[::wm::gen::label $element]: no source data source is set"
            }
            set join [expr {[::wm::className $source] eq "DataSourceJoin"}]
            set columns {}
            foreach p [::wm::gen::elements $element projectionColumns] {
                lappend columns [::wm::gen::projection $p $join $top]
            }
            if {[llength $columns] == 0} { set columns [list *] }
            set sql "SELECT [join $columns {, }] FROM [::wm::gen::from $source $top $seen]"
            set cond [::wm::gen::single $element condition]
            if {![::wm::isNull $cond]} {
                append sql " WHERE [::wm::gen::expression $cond $join $top]"
            }
            return $sql
        }
        LimitDataSource {
            set source [::wm::gen::ref $element sourceDataSouce]
            if {[::wm::isNull $source]} {
                error "[::wm::gen::label $element]: no source data source is set"
            }
            set min [::wm::gen::single $element minRow]
            set max [::wm::gen::single $element maxRow]
            set sql "SELECT * FROM [::wm::gen::from $source $top $seen]"
            if {[::wm::isNull $min] && [::wm::isNull $max]} { return $sql }
            if {[::wm::isNull $min]} {
                return "$sql LIMIT [::wm::gen::bound $max $top]"
            }
            if {[::wm::isNull $max]} {
                error "[::wm::gen::label $element]: a first row without a number of rows"
            }
            return "$sql LIMIT [::wm::gen::bound $min $top], [::wm::gen::bound $max $top]"
        }
        DataSourceInsert {
            set table [::wm::gen::target $element]
            set columns {}
            set values {}
            foreach v [::wm::gen::elements $element values] {
                lassign [::wm::gen::assignment $v $element] column value
                lappend columns $column
                lappend values $value
            }
            return "INSERT INTO $table ([join $columns {, }]) VALUES ([join $values {, }])"
        }
        DataSourceUpdate {
            set table [::wm::gen::target $element]
            set pairs {}
            foreach v [::wm::gen::elements $element values] {
                lassign [::wm::gen::assignment $v $element] column value
                lappend pairs "$column = $value"
            }
            if {[llength $pairs] == 0} {
                error "[::wm::gen::label $element]: an update without values"
            }
            set sql "UPDATE $table SET [join $pairs {, }]"
            set cond [::wm::gen::single $element conditions]
            if {![::wm::isNull $cond]} { append sql " WHERE [::wm::gen::expression $cond 0 $element]" }
            return $sql
        }
        DataSourceDelete {
            set sql "DELETE FROM [::wm::gen::target $element]"
            set cond [::wm::gen::single $element conditions]
            if {![::wm::isNull $cond]} { append sql " WHERE [::wm::gen::expression $cond 0 $element]" }
            return $sql
        }
    }
    error "[::wm::gen::label $element]: can not be turned into SQL"
}

# What a statement reads from: a table by its name, a join as a join, any
# other data source as a sub-query under its own name.
proc ::wm::gen::from {source top seen} {
    switch -- [::wm::className $source] {
        DataSourceDB {
            return [::wm::gen::name [::wm::attr $source name] {A table}]
        }
        DataSourceJoin {
            if {$source in $seen} {
                error "[::wm::gen::label $top]: the data source [::wm::gen::label $source] is its own source"
            }
            lappend seen $source
            set one [::wm::gen::ref $source dataSource1]
            set two [::wm::gen::ref $source dataSource2]
            set c1 [::wm::gen::ref $source columnRef1]
            set c2 [::wm::gen::ref $source columnRef2]
            if {[::wm::isNull $one] || [::wm::isNull $two] || [::wm::isNull $c1] || [::wm::isNull $c2]} {
                error "[::wm::gen::label $source]: a join needs two data sources and two columns"
            }
            set op [string toupper [string trim [::wm::attr $source joinOperator]]]
            set keyword "INNER JOIN"
            set compare "="
            if {$op in {= < > <= >= <> !=}} {
                set compare $op
            } elseif {$op in {JOIN {INNER JOIN} {LEFT JOIN} {RIGHT JOIN} {LEFT OUTER JOIN}
                              {RIGHT OUTER JOIN} {CROSS JOIN}}} {
                set keyword $op
            } elseif {$op ne ""} {
                error "[::wm::gen::label $source]: unknown join operator \"[::wm::attr $source joinOperator]\""
            }
            set left "[::wm::gen::sourceName $one].[::wm::gen::columnText $c1]"
            set right "[::wm::gen::sourceName $two].[::wm::gen::columnText $c2]"
            return "[::wm::gen::from $one $top $seen] $keyword [::wm::gen::from $two $top $seen] ON $left $compare $right"
        }
    }
    set sub [::wm::gen::statement $source $top $seen]
    return "($sub) AS [::wm::gen::sourceName $source]"
}

proc ::wm::gen::sourceName {source} {
    return [::wm::gen::name [::wm::attr $source name] "[::wm::className $source]"]
}

# The name a column reference stands for: a table column's name, or the
# name a projection gives it.
proc ::wm::gen::columnName {column} {
    if {[::wm::className $column] eq "ColumnProjection"} {
        set name [::wm::attr $column name]
        if {$name ne ""} { return $name }
        return [::wm::gen::columnName [::wm::gen::ref $column column]]
    }
    return [::wm::attr $column name]
}

# A column reference's name in backquotes; a column without one is named
# in the error as messages name an element.
proc ::wm::gen::columnText {column} {
    return [::wm::gen::name [::wm::gen::columnName $column] [::wm::names::label $column]]
}

# A column in an expression; qualified by its table when reading a join.
proc ::wm::gen::column {column qualified} {
    if {[::wm::isNull $column]} { error "a column reference is not set" }
    set text [::wm::gen::columnText $column]
    if {$qualified} {
        foreach table [lrange [::wm::gen::ancestors $column] 1 end] {
            if {[::wm::className $table] eq "DataSourceDB"} {
                set text "[::wm::gen::sourceName $table].$text"
                break
            }
        }
    }
    return $text
}

# The SQL function a computation calls, by the form of its name's row
# (model/nameForms.def, which Generate and the properties pane read too).
proc ::wm::gen::function {element} {
    set computation [::wm::attr $element computation]
    set refusal [::codeGen::nameRefusal $element computation $computation]
    if {$refusal ne ""} { error $refusal }
    return [string toupper $computation]
}

proc ::wm::gen::projection {p qualified top} {
    switch -- [::wm::className $p] {
        ColumnProjection {
            set column [::wm::gen::ref $p column]
            set text [::wm::gen::column $column $qualified]
            set name [::wm::attr $p name]
            if {$name ne "" && $name ne [::wm::gen::columnName $column]} {
                append text " AS [::wm::gen::name $name {A projection}]"
            }
            return $text
        }
        ComputationProjection {
            set column [::wm::gen::ref $p column]
            set f [::wm::gen::function $p]
            return "${f}([::wm::gen::column $column $qualified])"
        }
    }
    error "[::wm::gen::label $top]: a projection of class [::wm::className $p]"
}

# A parameter of the function: it must be one of its own, and its name a
# PHP variable name.
proc ::wm::gen::parameter {expression top} {
    set param [::wm::gen::ref $expression parameter]
    if {[::wm::isNull $param]} { error "[::wm::gen::label $top]: a parameter value names no parameter" }
    if {$top ni [::wm::gen::ancestors $param]} {
        error "[::wm::gen::label $top]: the parameter \"[::wm::attr $param name]\" is not one of its own"
    }
    set name [::wm::attr $param name]
    set refusal [::codeGen::nameRefusal $param name $name]
    if {$refusal ne ""} { error $refusal }
    return $name
}

# A LIMIT bound: MariaDB takes only numbers there, so a parameter is cast to
# an integer in the PHP string and a constant must be an integer.
proc ::wm::gen::bound {expression top} {
    switch -- [::wm::className $expression] {
        ParameterValueExpression {
            return "\" . intval(\$[::wm::gen::parameter $expression $top]) . \""
        }
        ConstantExpression {
            set value [::wm::attr $expression value]
            set bad [::modelEdit::rowBoundRefusal $value]
            if {$bad ne ""} { error "[::wm::gen::label $top]: $bad" }
            return [scan [string trim $value] %lld]
        }
    }
    error "[::wm::gen::label $top]: a row bound must be a number or a parameter"
}

set ::wm::gen::binaryOperators {= == != <> < > <= >= AND OR XOR LIKE {NOT LIKE} + - * / % DIV MOD}
set ::wm::gen::unaryOperators {NOT - {IS NULL} {IS NOT NULL}}

# An expression of a condition or a value, fully parenthesised. Walks down
# the operands with a list of pending work, not by recursion.
proc ::wm::gen::expression {root qualified top} {
    # Work items: {e element} to translate, {k constant column} a constant
    # as the column stores it, {op text count} to combine.
    set work [list [list e $root]]
    set stack {}
    while {[llength $work]} {
        set item [lindex $work end]
        set work [lrange $work 0 end-1]
        if {[lindex $item 0] eq "op"} {
            lassign $item - kind text
            switch -- $kind {
                binary {
                    set right [lindex $stack end]
                    set left [lindex $stack end-1]
                    set stack [lrange $stack 0 end-2]
                    lappend stack "($left $text $right)"
                }
                prefix {
                    set operand [lindex $stack end]
                    lset stack end "($text $operand)"
                }
                postfix {
                    set operand [lindex $stack end]
                    lset stack end "($operand $text)"
                }
            }
            continue
        }
        set e [lindex $item 1]
        if {[lindex $item 0] eq "k"} {
            set column [lindex $item 2]
            lappend stack [::wm::gen::constant $e [::wm::gen::single $column type] $column]
            continue
        }
        switch -- [::wm::className $e] {
            BinaryExpression {
                set op [string toupper [string trim [::wm::attr $e operator]]]
                if {$op eq "=="} { set op = }
                if {$op ni $::wm::gen::binaryOperators} {
                    error "[::wm::gen::label $top]: unknown operator \"[::wm::attr $e operator]\""
                }
                set left [::wm::gen::single $e leftOperand]
                set right [::wm::gen::single $e rightOperand]
                if {[::wm::isNull $left] || [::wm::isNull $right]} {
                    error "[::wm::gen::label $top]: the operator \"$op\" misses an operand"
                }
                lappend work [list op binary $op] [::wm::gen::operand $right $left] \
                    [::wm::gen::operand $left $right]
            }
            UnaryExpression {
                set op [string toupper [string trim [::wm::attr $e operator]]]
                if {$op ni $::wm::gen::unaryOperators} {
                    error "[::wm::gen::label $top]: unknown operator \"[::wm::attr $e operator]\""
                }
                set operand [::wm::gen::single $e operand]
                if {[::wm::isNull $operand]} {
                    error "[::wm::gen::label $top]: the operator \"$op\" misses its operand"
                }
                set kind [expr {[string match IS* $op] ? "postfix" : "prefix"}]
                lappend work [list op $kind $op] [list e $operand]
            }
            ConstantExpression {
                lappend stack [::wm::gen::constant $e [::wm::gen::single $e type] ""]
            }
            ColumnValueExpression {
                lappend stack [::wm::gen::column [::wm::gen::ref $e column] $qualified]
            }
            ParameterValueExpression {
                # A Boolean parameter is 1, 0 or NULL (wm_bool), bare: a Bit
                # column takes no text. An absent date or time (the empty
                # text, which the checks refuse of a value that was sent) is
                # NULL: a Date or Timestamp column takes no ''.
                set name [::wm::gen::parameter $e $top]
                set type [::wm::gen::single [::wm::gen::ref $e parameter] type]
                set class [expr {[::wm::isNull $type] ? "" : [::wm::className $type]}]
                set kind [dict get [::modelEdit::columnForm $class] kind]
                if {$kind eq "bool"} {
                    lappend stack "\$$name"
                } elseif {$kind in {date timestamp}} {
                    lappend stack "NULLIF('\$$name', '')"
                } else {
                    lappend stack "'\$$name'"
                }
            }
            ComputationExpression {
                set f [::wm::gen::function $e]
                lappend stack "${f}([::wm::gen::column [::wm::gen::ref $e column] $qualified])"
            }
            default {
                error "[::wm::gen::label $top]: an expression of class [::wm::className $e]"
            }
        }
    }
    return [lindex $stack 0]
}

# The work item of an operand of a comparison: a constant compared with a
# table column is written as the column stores it ({k constant column}),
# any other operand as itself ({e operand}).
proc ::wm::gen::operand {operand other} {
    if {[::wm::className $operand] eq "ConstantExpression"
            && [::wm::className $other] eq "ColumnValueExpression"} {
        set column [::wm::gen::ref $other column]
        if {![::wm::isNull $column] && [::wm::className $column] eq "DBColumn"} {
            return [list k $operand $column]
        }
    }
    return [list e $operand]
}

# The table a modification changes.
proc ::wm::gen::target {element} {
    set table [::wm::gen::ref $element targetDataSource]
    if {[::wm::className $table] ne "DataSourceDB"} {
        error "[::wm::gen::label $element]: the target must be a table"
    }
    return [::wm::gen::name [::wm::attr $table name] {A table}]
}

# One value of an insert or update: {column value}.
proc ::wm::gen::assignment {value owner} {
    set column [::wm::gen::ref $value column]
    if {[::wm::isNull $column]} { error "[::wm::gen::label $owner]: a value names no column" }
    set expression [::wm::gen::single $value expression]
    if {[::wm::isNull $expression]} {
        error "[::wm::gen::label $owner]: the column \"[::wm::gen::columnName $column]\" has no value"
    }
    if {[::wm::className $expression] eq "ConstantExpression"} {
        set value [::wm::gen::constant $expression [::wm::gen::single $column type] $column]
    } else {
        set value [::wm::gen::expression $expression 0 $owner]
    }
    return [list [::wm::gen::column $column 0] $value]
}

# Whether the column type element holds a stored file (its row's column
# HoldsFile); a column without a type (the null handle) holds none.
proc ::wm::gen::holdsFile {type} {
    if {[::wm::isNull $type]} { return 0 }
    return [dict get [::modelEdit::columnForm [::wm::className $type]] holdsfile]
}

# A constant in SQL, as the column type stores it (the column's, when the
# constant is the value of the column, else its own): numbers and truth
# values bare (a Bit column takes 1 or 0, not the text '1'), the others
# quoted. A value the type can't store is refused, naming the constant.
proc ::wm::gen::constant {constant type column} {
    set value [::wm::attr $constant value]
    set class [expr {[::wm::isNull $type] ? "" : [::wm::className $type]}]
    set text [string trim $value]
    set form [::modelEdit::columnForm $class]
    set kind [dict get $form kind]
    set bad [::modelEdit::constantRefusal $class $value]
    if {$bad ne ""} {
        set where [expr {[::wm::isNull $column] ? "its type [dict get $form display]"
                         : "the [dict get $form display] column \"[::wm::gen::columnName $column]\""}]
        # The message leads to the constant, not to the statement around it.
        ::wm::names::noteFailedAt $constant
        error "[::wm::names::label $constant] (\"$value\"): $where takes $bad"
    }
    switch -- $kind {
        int - bigint { return [::modelEdit::wholeNumber $text] }
        number - float { return $text }
        bool { return [expr {[string tolower $text] in {1 true} ? 1 : 0}] }
    }
    return [::wm::gen::literal $value]
}

# The values of an insert whose column holds a file: the uploads.
proc ::wm::gen::uploads {insert} {
    set out {}
    if {[::wm::className $insert] ne "DataSourceInsert"} { return $out }
    foreach v [::wm::gen::elements $insert values] {
        set column [::wm::gen::ref $v column]
        if {[::wm::isNull $column]} continue
        set type [::wm::gen::single $column type]
        if {![::wm::gen::holdsFile $type]} continue
        lappend out $v
    }
    return $out
}
