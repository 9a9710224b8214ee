# Style sheets for the tests of the style-sheet view.
source [file join $::env(WM_TESTS) common smallModels.tcl]

# A block of the kind in the sheet's section, with a name.
proc block {sheet section type name} {
    set b [add $sheet $section $type]
    setValue $b name $name
    return $b
}
# A pair of the block with an attribute and a value of the type (none for
# "") whose roles hold the given values (role value ...); answers the pair.
proc pairOf {block attribute valueType args} {
    set p [add $block pairs StyleSheetPair]
    setValue $p attribute $attribute
    if {$valueType ne ""} {
        set v [add $p value $valueType]
        foreach {r value} $args { setValue $v $r $value }
    }
    return $p
}

# A sheet with two custom blocks holding a pair of every value kind (a size
# "12 pt", a size of two empty roles " ", an empty family "(no text)", a
# colour swatch; style, heading, alignment, list and custom values, a pair
# without value, a pair without attribute) and one HTML block with two
# pairs.
proc sheet-full {} {
    set sheet [::wm::newElement StyleSheet]
    setValue $sheet name site
    set a [block $sheet custom CustomStyleSheetBlock header]
    pairOf $a font-size SizeValue value 12 measure pt
    pairOf $a margin SizeValue
    pairOf $a font-family FamilyValue
    pairOf $a color ColorValue color #336699
    set b [block $sheet custom CustomStyleSheetBlock content]
    pairOf $b font-style StyleValue style italic
    pairOf $b heading HeadingValue heading h2
    pairOf $b text-align AlignmentValue alignment center
    pairOf $b list-style-type ListValue listed none
    pairOf $b cursor CustomValue value pointer
    pairOf $b border ""
    pairOf $b "" CustomValue value x
    set h [block $sheet default HtmlStyleSheetBlock body]
    pairOf $h background-color ColorValue color white
    pairOf $h font-size SizeValue value 10 measure px
    return $sheet
}
# One custom block with one pair; the default section empty.
proc sheet-emptyDefault {} {
    set sheet [::wm::newElement StyleSheet]
    pairOf [block $sheet custom CustomStyleSheetBlock only] color ColorValue color red
    return $sheet
}
# No blocks at all; a block whose name is empty.
proc sheet-empty {} { ::wm::newElement StyleSheet }
proc sheet-unnamedBlock {} {
    set sheet [::wm::newElement StyleSheet]
    add $sheet default HtmlStyleSheetBlock
    return $sheet
}
