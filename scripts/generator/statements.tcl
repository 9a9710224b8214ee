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

namespace eval ::generator {}

# --- model reading -----------------------------------------------------------

# The elements of an element's containment role, in order.
proc ::generator::elements {element role} {
    return [::wm::elements [::wm::role $element $role]]
}

# The one element of a containment role, 0x0 when there is none.
proc ::generator::single {element role} {
    set list [::generator::elements $element $role]
    if {[llength $list] == 0} { return 0x0 }
    return [lindex $list 0]
}

# The element a reference role refers to, 0x0 when it is unset.
proc ::generator::ref {element role} {
    set holder [::wm::role $element $role]
    if {[::wm::isNull $holder]} { return 0x0 }
    if {[catch {::c::getValue $holder} target] || $target eq ""} { return 0x0 }
    return $target
}

# The element and its ancestors, innermost first.
proc ::generator::ancestors {element} {
    set out {}
    set current $element
    set guard 0
    while {![::wm::isNull $current] && [incr guard] < 10000} {
        lappend out $current
        if {[catch {::c::getParent $current} current]} break
    }
    return $out
}

proc ::generator::isZone {element} {
    set class [::wm::className $element]
    return [expr {$class eq "RootWebZone" || $class eq "SubWebZone"}]
}

# --- quoting -------------------------------------------------------------------

# Model text for a double-quoted PHP string.
proc ::generator::php {text} {
    return [string map [list \\ \\\\ \" \\\" \$ \\\$] $text]
}

# A table or column name in backquotes.
proc ::generator::name {text what} {
    if {$text eq ""} { error "$what has no name" }
    return [::generator::php "`[string map [list ` ``] $text]`"]
}

# A constant value in single quotes.
proc ::generator::literal {text} {
    return [::generator::php "'[string map [list \\ \\\\ ' ''] $text]'"]
}

# --- statements ----------------------------------------------------------------

# How a data source is named in messages.
proc ::generator::label {element} {
    set class [::wm::className $element]
    set name [::wm::attr $element name]
    return "$class \"$name\""
}

# The SQL answer for one element; `top` is the element whose function the
# statement belongs to (only its parameters are in scope), `seen` guards
# against a data source that is its own source.
proc ::generator::statement {element top seen} {
    if {[::wm::isNull $element]} { error "a data source is missing" }
    if {$element in $seen} {
        error "[::generator::label $top]: the data source [::generator::label $element] is its own source"
    }
    lappend seen $element
    switch -- [::wm::className $element] {
        DataSourceDB {
            return "SELECT * FROM [::generator::name [::wm::attr $element name] {A table}]"
        }
        DataSourceJoin {
            # The join itself, which from takes apart (and guards) in its
            # turn. Where its two sources are tables with a column of one
            # name, every column is named by its table, the second of a name
            # as "table.column", so that a query over the join's rows (a
            # list's window) sees no column twice.
            set from [::generator::from $element $top [lrange $seen 0 end-1]]
            set columns {}
            set names {}
            set clash 0
            foreach role {dataSource1 dataSource2} {
                set source [::generator::ref $element $role]
                if {[::wm::isNull $source] || [::wm::className $source] ne "DataSourceDB"} {
                    return "SELECT * FROM $from"
                }
                foreach column [::generator::elements $source columns] {
                    set name [::generator::columnName $column]
                    set alias $name
                    if {[string tolower $name] in $names} {
                        set clash 1
                        set alias "[::wm::attr $source name].$name"
                    }
                    lappend names [string tolower $name]
                    lappend columns "[::generator::sourceName $source].[::generator::columnText $column] AS\
                        [::generator::name $alias {A column}]"
                }
            }
            if {!$clash} { return "SELECT * FROM $from" }
            return "SELECT [join $columns {, }] FROM $from"
        }
        DataSourceProjectionFilter {
            set source [::generator::ref $element sourceDataSource]
            if {[::wm::isNull $source]} {
                error "[::generator::label $element]: no source data source is set"
            }
            set join [expr {[::wm::className $source] eq "DataSourceJoin"}]
            set columns {}
            foreach p [::generator::elements $element projectionColumns] {
                lappend columns [::generator::projection $p $join $top]
            }
            if {[llength $columns] == 0} { set columns [list *] }
            set sql "SELECT [join $columns {, }] FROM [::generator::from $source $top $seen]"
            set cond [::generator::single $element condition]
            if {![::wm::isNull $cond]} {
                append sql " WHERE [::generator::expression $cond $join $top]"
            }
            return $sql
        }
        LimitDataSource {
            set source [::generator::ref $element sourceDataSouce]
            if {[::wm::isNull $source]} {
                error "[::generator::label $element]: no source data source is set"
            }
            set min [::generator::single $element minRow]
            set max [::generator::single $element maxRow]
            set sql "SELECT * FROM [::generator::from $source $top $seen]"
            if {[::wm::isNull $min] && [::wm::isNull $max]} { return $sql }
            if {[::wm::isNull $min]} {
                return "$sql LIMIT [::generator::bound $max $top]"
            }
            if {[::wm::isNull $max]} {
                error "[::generator::label $element]: a first row without a number of rows"
            }
            return "$sql LIMIT [::generator::bound $min $top], [::generator::bound $max $top]"
        }
        DataSourceInsert {
            set table [::generator::target $element]
            set columns {}
            set values {}
            foreach v [::generator::elements $element values] {
                lassign [::generator::assignment $v $element] column value
                lappend columns $column
                lappend values $value
            }
            return "INSERT INTO $table ([join $columns {, }]) VALUES ([join $values {, }])"
        }
        DataSourceUpdate {
            set table [::generator::target $element]
            set pairs {}
            foreach v [::generator::elements $element values] {
                lassign [::generator::assignment $v $element] column value
                lappend pairs "$column = $value"
            }
            if {[llength $pairs] == 0} {
                error "[::generator::label $element]: an update without values"
            }
            set sql "UPDATE $table SET [join $pairs {, }]"
            set cond [::generator::single $element conditions]
            if {![::wm::isNull $cond]} { append sql " WHERE [::generator::expression $cond 0 $element]" }
            return $sql
        }
        DataSourceDelete {
            set sql "DELETE FROM [::generator::target $element]"
            set cond [::generator::single $element conditions]
            if {![::wm::isNull $cond]} { append sql " WHERE [::generator::expression $cond 0 $element]" }
            return $sql
        }
    }
    error "[::generator::label $element]: can not be turned into SQL"
}

# What a statement reads from: a table by its name, a join as a join, any
# other data source as a sub-query under its own name.
proc ::generator::from {source top seen} {
    switch -- [::wm::className $source] {
        DataSourceDB {
            return [::generator::name [::wm::attr $source name] {A table}]
        }
        DataSourceJoin {
            if {$source in $seen} {
                error "[::generator::label $top]: the data source [::generator::label $source] is its own source"
            }
            lappend seen $source
            set one [::generator::ref $source dataSource1]
            set two [::generator::ref $source dataSource2]
            set c1 [::generator::ref $source columnRef1]
            set c2 [::generator::ref $source columnRef2]
            if {[::wm::isNull $one] || [::wm::isNull $two] || [::wm::isNull $c1] || [::wm::isNull $c2]} {
                error "[::generator::label $source]: a join needs two data sources and two columns"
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
                error "[::generator::label $source]: unknown join operator \"[::wm::attr $source joinOperator]\""
            }
            set left "[::generator::sourceName $one].[::generator::columnText $c1]"
            set right "[::generator::sourceName $two].[::generator::columnText $c2]"
            return "[::generator::from $one $top $seen] $keyword [::generator::from $two $top $seen] ON $left $compare $right"
        }
    }
    set sub [::generator::statement $source $top $seen]
    return "($sub) AS [::generator::sourceName $source]"
}

proc ::generator::sourceName {source} {
    return [::generator::name [::wm::attr $source name] "[::wm::className $source]"]
}

# The name a column reference stands for: a table column's name, or the
# name a projection gives it.
proc ::generator::columnName {column} {
    if {[::wm::className $column] eq "ColumnProjection"} {
        set name [::wm::attr $column name]
        if {$name ne ""} { return $name }
        return [::generator::columnName [::generator::ref $column column]]
    }
    return [::wm::attr $column name]
}

# A column reference's name in backquotes; a column without one is named
# in the error as messages name an element.
proc ::generator::columnText {column} {
    return [::generator::name [::generator::columnName $column] [::wm::names::label $column]]
}

# A column in an expression; qualified by its table when reading a join.
proc ::generator::column {column qualified} {
    if {[::wm::isNull $column]} { error "a column reference is not set" }
    set text [::generator::columnText $column]
    if {$qualified} {
        foreach table [lrange [::generator::ancestors $column] 1 end] {
            if {[::wm::className $table] eq "DataSourceDB"} {
                set text "[::generator::sourceName $table].$text"
                break
            }
        }
    }
    return $text
}

# The SQL function a computation calls, by the form of its name's row
# (model/nameForms.def, which Generate and the properties pane read too).
proc ::generator::function {element} {
    set computation [::wm::attr $element computation]
    set refusal [::codeGen::nameRefusal $element computation $computation]
    if {$refusal ne ""} { error $refusal }
    return [string toupper $computation]
}

proc ::generator::projection {p qualified top} {
    switch -- [::wm::className $p] {
        ColumnProjection {
            set column [::generator::ref $p column]
            set text [::generator::column $column $qualified]
            set name [::wm::attr $p name]
            if {$name ne "" && $name ne [::generator::columnName $column]} {
                append text " AS [::generator::name $name {A projection}]"
            }
            return $text
        }
        ComputationProjection {
            set column [::generator::ref $p column]
            set f [::generator::function $p]
            return "${f}([::generator::column $column $qualified])"
        }
    }
    error "[::generator::label $top]: a projection of class [::wm::className $p]"
}

# A parameter of the function: it must be one of its own, and its name a
# PHP variable name.
proc ::generator::parameter {expression top} {
    set param [::generator::ref $expression parameter]
    if {[::wm::isNull $param]} { error "[::generator::label $top]: a parameter value names no parameter" }
    if {$top ni [::generator::ancestors $param]} {
        error "[::generator::label $top]: the parameter \"[::wm::attr $param name]\" is not one of its own"
    }
    set name [::wm::attr $param name]
    set refusal [::codeGen::nameRefusal $param name $name]
    if {$refusal ne ""} { error $refusal }
    return $name
}

# A LIMIT bound: MariaDB takes only numbers there, so a parameter is cast to
# an integer in the PHP string and a constant must be an integer.
proc ::generator::bound {expression top} {
    switch -- [::wm::className $expression] {
        ParameterValueExpression {
            return "\" . intval(\$[::generator::parameter $expression $top]) . \""
        }
        ConstantExpression {
            set value [::wm::attr $expression value]
            set bad [::modelEdit::rowBoundRefusal $value]
            if {$bad ne ""} { error "[::generator::label $top]: $bad" }
            return [scan [string trim $value] %lld]
        }
    }
    error "[::generator::label $top]: a row bound must be a number or a parameter"
}

set ::generator::binaryOperators {= == != <> < > <= >= AND OR XOR LIKE {NOT LIKE} + - * / % DIV MOD}
set ::generator::unaryOperators {NOT - {IS NULL} {IS NOT NULL}}

# An expression of a condition or a value, fully parenthesised. Walks down
# the operands with a list of pending work, not by recursion.
proc ::generator::expression {root qualified top} {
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
            lappend stack [::generator::constant $e [::generator::single $column type] $column]
            continue
        }
        switch -- [::wm::className $e] {
            BinaryExpression {
                set op [string toupper [string trim [::wm::attr $e operator]]]
                if {$op eq "=="} { set op = }
                if {$op ni $::generator::binaryOperators} {
                    error "[::generator::label $top]: unknown operator \"[::wm::attr $e operator]\""
                }
                set left [::generator::single $e leftOperand]
                set right [::generator::single $e rightOperand]
                if {[::wm::isNull $left] || [::wm::isNull $right]} {
                    error "[::generator::label $top]: the operator \"$op\" misses an operand"
                }
                lappend work [list op binary $op] [::generator::operand $right $left] \
                    [::generator::operand $left $right]
            }
            UnaryExpression {
                set op [string toupper [string trim [::wm::attr $e operator]]]
                if {$op ni $::generator::unaryOperators} {
                    error "[::generator::label $top]: unknown operator \"[::wm::attr $e operator]\""
                }
                set operand [::generator::single $e operand]
                if {[::wm::isNull $operand]} {
                    error "[::generator::label $top]: the operator \"$op\" misses its operand"
                }
                set kind [expr {[string match IS* $op] ? "postfix" : "prefix"}]
                lappend work [list op $kind $op] [list e $operand]
            }
            ConstantExpression {
                lappend stack [::generator::constant $e [::generator::single $e type] ""]
            }
            ColumnValueExpression {
                lappend stack [::generator::column [::generator::ref $e column] $qualified]
            }
            ParameterValueExpression {
                # A Boolean parameter is 1, 0 or NULL (wm_bool), bare: a Bit
                # column takes no text. An absent date or time (the empty
                # text, which the checks refuse of a value that was sent) is
                # NULL: a Date or Timestamp column takes no ''.
                set name [::generator::parameter $e $top]
                set type [::generator::single [::generator::ref $e parameter] type]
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
                set f [::generator::function $e]
                lappend stack "${f}([::generator::column [::generator::ref $e column] $qualified])"
            }
            default {
                error "[::generator::label $top]: an expression of class [::wm::className $e]"
            }
        }
    }
    return [lindex $stack 0]
}

# The work item of an operand of a comparison: a constant compared with a
# table column is written as the column stores it ({k constant column}),
# any other operand as itself ({e operand}).
proc ::generator::operand {operand other} {
    if {[::wm::className $operand] eq "ConstantExpression"
            && [::wm::className $other] eq "ColumnValueExpression"} {
        set column [::generator::ref $other column]
        if {![::wm::isNull $column] && [::wm::className $column] eq "DBColumn"} {
            return [list k $operand $column]
        }
    }
    return [list e $operand]
}

# The table a modification changes.
proc ::generator::target {element} {
    set table [::generator::ref $element targetDataSource]
    if {[::wm::className $table] ne "DataSourceDB"} {
        error "[::generator::label $element]: the target must be a table"
    }
    return [::generator::name [::wm::attr $table name] {A table}]
}

# One value of an insert or update: {column value}.
proc ::generator::assignment {value owner} {
    set column [::generator::ref $value column]
    if {[::wm::isNull $column]} { error "[::generator::label $owner]: a value names no column" }
    set expression [::generator::single $value expression]
    if {[::wm::isNull $expression]} {
        error "[::generator::label $owner]: the column \"[::generator::columnName $column]\" has no value"
    }
    if {[::wm::className $expression] eq "ConstantExpression"} {
        set value [::generator::constant $expression [::generator::single $column type] $column]
    } else {
        set value [::generator::expression $expression 0 $owner]
    }
    return [list [::generator::column $column 0] $value]
}

# Whether the column type element holds a stored file (its row's column
# HoldsFile); a column without a type (the null handle) holds none.
proc ::generator::holdsFile {type} {
    if {[::wm::isNull $type]} { return 0 }
    return [dict get [::modelEdit::columnForm [::wm::className $type]] holdsfile]
}

# A constant in SQL, as the column type stores it (the column's, when the
# constant is the value of the column, else its own): numbers and truth
# values bare (a Bit column takes 1 or 0, not the text '1'), the others
# quoted. A value the type can't store is refused, naming the constant.
proc ::generator::constant {constant type column} {
    set value [::wm::attr $constant value]
    set class [expr {[::wm::isNull $type] ? "" : [::wm::className $type]}]
    set text [string trim $value]
    set form [::modelEdit::columnForm $class]
    set kind [dict get $form kind]
    set bad [::modelEdit::constantRefusal $class $value]
    if {$bad ne ""} {
        set where [expr {[::wm::isNull $column] ? "its type [dict get $form display]"
                         : "the [dict get $form display] column \"[::generator::columnName $column]\""}]
        # The message leads to the constant, not to the statement around it.
        ::wm::names::noteFailedAt $constant
        error "[::wm::names::label $constant] (\"$value\"): $where takes $bad"
    }
    switch -- $kind {
        int - bigint { return [::modelEdit::wholeNumber $text] }
        number - float { return $text }
        bool { return [expr {[string tolower $text] in {1 true} ? 1 : 0}] }
    }
    return [::generator::literal $value]
}

# The values of an insert whose column holds a file: the uploads.
proc ::generator::uploads {insert} {
    set out {}
    if {[::wm::className $insert] ne "DataSourceInsert"} { return $out }
    foreach v [::generator::elements $insert values] {
        set column [::generator::ref $v column]
        if {[::wm::isNull $column]} continue
        set type [::generator::single $column type]
        if {![::generator::holdsFile $type]} continue
        lappend out $v
    }
    return $out
}
