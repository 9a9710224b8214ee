# checks.tcl -- the checks of the script API's arguments: an element or a
# role of the open model, why an element may not be deleted, the type of
# the value an expression becomes, and a value as the role stores it or an
# error that says why it can't.

# ---------------------------------------------------------------------------
# Checks of the API's arguments.

proc ::modelEdit::needElement {element} {
    if {![::modelEdit::isElement $element]} { error "\"$element\" is no model element" }
    if {![::modelEdit::inModel $element]} {
        error "[::modelEdit::describe $element] is not part of the open model"
    }
}

proc ::modelEdit::needRole {role} {
    if {![::modelEdit::isContainment $role]} {
        error "\"$role\" is no role that holds elements"
    }
    if {![::modelEdit::inModel $role]} {
        error "the role [::modelEdit::describe $role] is not part of the open model"
    }
}

# Why the element may not be deleted ("" when it may).
proc ::modelEdit::whyNotDelete {element} {
    if {$element eq $::vlAccess::rootNode} { return "it is the model's root" }
    if {![::c::canExtract $element]} { return "it is in no role it could leave" }
    set role [::c::getParent $element]
    if {[::c::minMultiplicityIsOne $role] && [llength [::wm::elements $role]] == 1} {
        set owner [::wm::elementName [::c::getParent $role]]
        return "it is the required [::modelEdit::typeName $element] of $owner (role \"[::c::getRole $role]\")"
    }
    return ""
}

# The column whose value an expression in the role becomes, "" for none: the
# column of a value of an insert or update, or the one a comparison's other
# operand reads.
proc ::modelEdit::valueColumn {role} {
    set owner [::c::getParent $role]
    switch -- [::wm::className $owner] {
        DataSourceValue {
            if {[::c::getRole $role] ne "expression"} { return "" }
            set column [::c::getValue [::wm::role $owner column]]
        }
        BinaryExpression {
            set other [dict get {leftOperand rightOperand rightOperand leftOperand} [::c::getRole $role]]
            set operand [::c::getFirst [::wm::role $owner $other]]
            if {[::c::isEOLObject $operand] || [::wm::className $operand] ne "ColumnValueExpression"} {
                return ""
            }
            set column [::c::getValue [::wm::role $operand column]]
        }
        default { return "" }
    }
    if {[::wm::isNull $column] || [::wm::className $column] ne "DBColumn"} { return "" }
    return $column
}

# The class of the type of the column an expression in the role becomes the
# value of (valueColumn), "" for none.
proc ::modelEdit::valueType {role} {
    set column [::modelEdit::valueColumn $role]
    if {$column eq ""} { return "" }
    set type [::c::getFirst [::wm::role $column type]]
    if {[::c::isEOLObject $type]} { return "" }
    return [::modelEdit::typeName $type]
}

# A free constant takes the type of the column it is the value of, the
# class given (nothing for another element or ""): its type element is one
# of that class. Not a step: the constant is in no model yet.
proc ::modelEdit::typeAsColumn {element class} {
    if {$class eq "" || [::wm::className $element] ne "ConstantExpression"} return
    ::modelEdit::replaceFree [::wm::role $element type] $class
}

# A free style-sheet pair takes a value of the kind its attribute takes
# (or its value category names), as one set in the model would
# (::modelEdit::follow); a pair whose attribute and value category name no
# kind takes the word of its value's kind as its value category, so that
# the two agree. Not a step: the pair is in no model yet.
proc ::modelEdit::valueAsAttribute {element} {
    if {[::wm::className $element] ne "StyleSheetPair"} return
    set kind [::wm::attributeKind [::wm::attr $element attribute]]
    if {$kind ne ""} { ::c::setValue_internal [::wm::role $element valueCategory] $kind }
    set class [::modelEdit::kindClass $element]
    if {$class ne ""} {
        ::modelEdit::replaceFree [::wm::role $element value] $class
        return
    }
    set value [::c::getFirst [::wm::role $element value]]
    if {[::c::isEOLObject $value]} return
    set word [string range [::modelEdit::typeName $value] 0 end-[string length Value]]
    if {$word in $::wm::valueKinds} {
        ::c::setValue_internal [::wm::role $element valueCategory] $word
    }
}

# Replaces the element of a role of a free element by a new one of the
# class (with its required elements); the same class changes nothing.
proc ::modelEdit::replaceFree {role class} {
    set old [::c::getFirst $role]
    if {![::c::isEOLObject $old]} {
        if {[::modelEdit::typeName $old] eq $class} return
        ::c::extract $old
        ::modelEdit::recycle $old
    }
    ::c::insertBefore_internal [::c::getEOL $role] [::modelEdit::build $class]
}

# Replaces the element of a role that holds one by a new one of the type
# (with its required elements), in the step being made; the same type
# changes nothing.
proc ::modelEdit::replaceElement {role type} {
    set old [::c::getFirst $role]
    if {![::c::isEOLObject $old]} {
        if {[::modelEdit::typeName $old] eq $type} return
        ::modelEdit::extractElement $old
    }
    set element [::modelEdit::build $type]
    ::modelEdit::typeAsColumn $element [::modelEdit::valueType $role]
    ::modelEdit::insertElement $role "" $element
}

# A column type's row of the column-type table (::metamodel::columnTypes,
# model/columnTypes.def) as a dictionary of its columns' names in lower
# case (kind, limit, bits, largest, earliest, latest, pattern, what,
# holdsfile ...); any other class takes any text, as the kind "", and holds
# no file. The table is base/metamodel.tcl's, which the edit path, a floor
# below, sources.
proc ::modelEdit::columnForm {class} {
    set names [string tolower $::metamodel::columnTypeColumns]
    foreach row $::metamodel::columnTypes {
        if {[lindex $row 0] eq $class} {
            set form {}
            foreach name $names value $row { dict set form $name $value }
            return $form
        }
    }
    set form {}
    foreach name $names { dict set form $name [expr {$name in {limit bits holdsfile} ? 0 : ""}] }
    return $form
}

# What a value of the column type (its row, columnForm) lacks to be one the
# site's check takes (wm_value_ok, which reads the same row): "" when it is
# one, else the words that say what the type takes.
proc ::modelEdit::valueRefusal {form text} {
    set pattern [dict get $form pattern]
    set limit [dict get $form limit]
    if {$pattern eq ""} {
        if {$limit > 0 && [string length $text] > $limit} {
            return "a text of at most $limit characters"
        }
        return ""
    }
    if {![regexp -nocase $pattern $text]} { return [dict get $form what] }
    set bits [dict get $form bits]
    set earliest [dict get $form earliest]
    set latest [dict get $form latest]
    switch -- [dict get $form kind] {
        int - bigint {
            set bound [expr {2**($bits - 1)}]
            set number [::modelEdit::wholeNumber $text]
            if {$number < -$bound || $number >= $bound} {
                return "a whole number from -$bound to [expr {$bound - 1}]"
            }
        }
        number - float {
            set number [expr {double($text)}]
            set largest [dict get $form largest]
            if {abs($number) == Inf || ($largest ne "" && abs($number) > $largest)} {
                return "[dict get $form what] within [expr {$largest eq "" ? "a double's range" : "-$largest to $largest"}]"
            }
        }
        date - timestamp {
            set format [expr {[dict get $form kind] eq "date" ? "%Y-%m-%d" : "%Y-%m-%d %H:%M:%S"}]
            # clock scan takes 02-31 for 03-03: only a value it gives back is one.
            if {[catch {clock scan $text -format $format -gmt 1} seconds]
                    || [clock format $seconds -format $format -gmt 1] ne $text
                    || ($earliest ne "" && [string compare $text $earliest] < 0)
                    || ($latest ne "" && [string compare $text $latest] > 0)} {
                return "[dict get $form what], from $earliest to $latest"
            }
        }
    }
    return ""
}

# A whole number's decimal digits without leading zeros (which expr reads
# as octal), with its sign.
proc ::modelEdit::wholeNumber {text} {
    set digits [string trimleft [string trimleft $text +-] 0]
    return [expr {$digits eq "" ? 0 : [string index $text 0] eq "-" ? "-$digits" : $digits}]
}

# What a constant's value lacks to be one the column type of the class
# stores (columnForm; any other class takes any text): "" when it is one,
# else the words that say what the type takes. A text is checked as it is,
# any other value without its blanks.
proc ::modelEdit::constantRefusal {class value} {
    set form [::modelEdit::columnForm $class]
    set checked [string trim $value]
    if {[dict get $form pattern] eq ""} { set checked $value }
    return [::modelEdit::valueRefusal $form $checked]
}

# Why the code generator refuses a constant's value where the constant
# stands, in its words, "" when it takes it: a row bound of a limit is a
# whole number; a value written into a column (the one its place names,
# valueColumn) one the column's type stores; a constant a form or a handler
# hands a page's or an action's parameter, or a call its data source's
# parameter, one of the parameter's type as the site checks a value sent
# to it (handedParam); any other constant (compared with no column, in a sum,
# alone as a condition) one of its own type. A value of an insert or update
# that names no column is refused as such, whatever its constant holds: ""
# here. A type that is not set takes any text. The generator asks
# rowBoundRefusal and constantRefusal with the type it finds on its walk
# (::generator::bound, ::generator::constant), and this for a handed constant
# (::handedConstantRefusal).
proc ::modelEdit::constantPlaceRefusal {constant value} {
    if {[catch {::c::getParent $constant} place] || [::wm::isNull $place]} { return "" }
    set owner [::c::getParent $place]
    if {[::wm::isNull $owner]} { return "" }
    set ownerClass [::wm::className $owner]
    if {$ownerClass eq "LimitDataSource" && [::c::getRole $place] in {minRow maxRow}} {
        return [::modelEdit::rowBoundRefusal $value]
    }
    if {[::wm::className $constant] eq "WebNodeConstantExpression"} {
        set words [::modelEdit::handedConstantRefusal $constant $value]
        return [expr {$words eq "" ? "" : "$words, not \"$value\""}]
    }
    set column [::modelEdit::valueColumn $place]
    if {$column ne ""} {
        set type [::c::getFirst [::wm::role $column type]]
    } elseif {$ownerClass eq "DataSourceValue"} {
        return ""
    } else {
        set type [::c::getFirst [::wm::role $constant type]]
    }
    set refused [::modelEdit::typeRefusal $type $value]
    if {![llength $refused]} { return "" }
    lassign $refused display bad
    set where [expr {$column eq "" ? "its type $display" : "the $display column \"[::wm::attr $column name]\""}]
    return "$where takes $bad, not \"$value\""
}

# What a constant's value lacks to be one the column type element takes
# (constantRefusal of its class, as a statement takes it: blanks aside; or,
# asSent, valueRefusal of the text as it is, as the site's value check
# takes a value handed to a parameter), with the type's name as the
# messages write it: {} when it is one, or when no type is set, else
# {name words}.
proc ::modelEdit::typeRefusal {type value {asSent 0}} {
    if {[::c::isEOLObject $type]} { return {} }
    set class [::modelEdit::typeName $type]
    set bad [expr {$asSent ? [::modelEdit::valueRefusal [::modelEdit::columnForm $class] $value]
                           : [::modelEdit::constantRefusal $class $value]}]
    if {$bad eq ""} { return {} }
    return [list [dict get [::modelEdit::columnForm $class] display] $bad]
}

# What a web node's constant lacks to be a value of the parameter it is
# handed to (handedParam): "" when it is one, or when the parameter is of
# no type, else the parameter and the words that say what its type takes.
# The parameter checks the value as sent, its blanks too (wm_value_ok).
proc ::modelEdit::handedConstantRefusal {constant value} {
    set place [::c::getParent $constant]
    set param [::modelEdit::handedParam [::c::getParent $place]]
    if {$param eq ""} { return "" }
    set refused [::modelEdit::typeRefusal [::c::getFirst [::wm::role $param type]] $value 1]
    if {![llength $refused]} { return "" }
    lassign $refused display bad
    set node [::c::getParent [::c::getParent $param]]
    set of "[::wm::className $node] \"[::wm::attr $node name]\""
    return "the $display parameter \"[::wm::attr $param name]\" of $of takes $bad"
}

# The formal parameter that an actual parameter hands its value to: a web
# node's (a form's, a handler's) that of a page or an action, a call's (a
# list's, a select's, an operation's) that of its data source; "" for
# another element or parameter.
proc ::modelEdit::handedParam {actual} {
    set class [::wm::className $actual]
    if {$class ni {WebNodeActualParam DataSourceActualParam}} { return "" }
    set param [::c::getValue [::wm::role $actual formalParam]]
    if {[::wm::isNull $param]} { return "" }
    set formal [expr {$class eq "WebNodeActualParam" ? "WebNodeFormalParam" : "DataSourceFormalParam"}]
    if {[::wm::className $param] ne $formal} { return "" }
    set node [::c::getParent [::c::getParent $param]]
    if {[::wm::isNull $node]} { return "" }
    if {$class eq "WebNodeActualParam" && [::wm::className $node] ni {WebPage WebAction}} { return "" }
    return $param
}

# Why a row bound of a limit can't be the constant's value ("" when it can):
# MariaDB takes only a number there, a whole one of digits alone (blanks
# around it aside).
proc ::modelEdit::rowBoundRefusal {value} {
    if {[regexp {^[0-9]+$} [string trim $value]]} { return "" }
    return "the row bound \"$value\" is not a whole number"
}

# The value as the role stores it, or an error that says why it can't.
proc ::modelEdit::checkedValue {role value} {
    set roleName [::c::getRole $role]
    switch -- [::c::getTypeName $role] {
        VLPointer {
            if {[::wm::isNull $value]} { return 0x0 }
            ::modelEdit::needElement $value
            set accepted [::modelEdit::referenceTarget $role]
            if {$accepted ni {"" AnyElement}
                    && ![::c::isSubtypeOf [::c::getTypeId $value] [::c::${accepted}_type]]} {
                error "\"$roleName\" refers to a $accepted, not to a [::modelEdit::typeName $value]"
            }
            return $value
        }
        VLInt {
            # Decimal digits with a sign at most: leading zeros are no
            # octal, and no other notation (0x, 0b, 0o) is a number here.
            if {![regexp {^[[:space:]]*([-+]?)0*([0-9]+)[[:space:]]*$} $value -> sign digits]} {
                error "\"$roleName\" takes a whole number, not \"$value\""
            }
            set text $sign$digits
            set key [::modelEdit::roleKey $::modelEdit::numberRanges $role]
            set range $::modelEdit::intRange
            if {$key ne ""} { set range [dict get $::modelEdit::numberRanges $key] }
            lassign $range low high
            if {$text < $low || $text > $high} {
                error "\"$roleName\" takes a whole number from $low to $high, not \"$value\""
            }
            return [expr {$text}]
        }
        VLBoolean {
            if {![string is boolean -strict $value]} {
                error "\"$roleName\" takes true or false, not \"$value\""
            }
            return [expr {$value ? 1 : 0}]
        }
        VLPoint {
            if {[catch {llength $value} n] || $n != 2
                    || ![::modelEdit::isCoordinate [lindex $value 0]]
                    || ![::modelEdit::isCoordinate [lindex $value 1]]} {
                lassign $::modelEdit::intRange low high
                error "\"$roleName\" takes a point, two numbers \"x y\" from $low to $high, not \"$value\""
            }
            # Leading zeros dropped, which Tcl would read as octal; the
            # rest as typed.
            set point [lmap word $value { regsub {^([-+]?)0+([0-9])} $word {\1\2} }]
            if {$point eq $value} { return $value }
            return $point
        }
    }
    # A constant's value is one the code generator takes where it stands.
    set owner [::c::getParent $role]
    if {$roleName eq "value" && [::wm::className $owner] in {ConstantExpression WebNodeConstantExpression}} {
        set refusal [::modelEdit::constantPlaceRefusal $owner $value]
        if {$refusal ne ""} { error $refusal }
    }
    # A name the generated site takes as a file, a link or a PHP name has
    # the form the code generator checks.
    set refusal [::codeGen::nameRefusal $owner $roleName $value]
    if {$refusal ne ""} { error $refusal }
    return $value
}

# Whether the text is a coordinate a point keeps: a decimal number (digits,
# a fraction, an exponent; no 0x, no Inf, no NaN) within the range of an int
# (no 1e308). Leading zeros are decimal.
proc ::modelEdit::isCoordinate {text} {
    set decimal {^([-+]?)0*([0-9]+(?:\.[0-9]*)?|\.[0-9]+)((?:[eE][-+]?[0-9]+)?)$}
    if {![regexp $decimal $text -> sign mantissa exponent]
            || [catch {expr {double("$sign$mantissa$exponent")}} number]} {
        return 0
    }
    lassign $::modelEdit::intRange low high
    return [expr {$number >= $low && $number <= $high}]
}
