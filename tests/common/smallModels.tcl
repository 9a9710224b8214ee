# Small models for the tests: elements made and added, and the
# one-application Shop root with the pages, forms and inputs the views'
# tests share (roles and their first elements found by name with
# modelWalk.tcl's roleOf and firstIn).
source [file join $::env(WM_TESTS) common modelWalk.tcl]

# A new element of the type (made bare, without the elements its required
# roles need) with the given attribute values.
proc new {type args} {
    set e [::c::${type}_new]
    foreach {roleName value} $args { ::c::setValue_internal [roleOf $e $roleName] $value }
    return $e
}
# Appends to the containment role of parent a new element of a type (with
# what its required roles need), or an element made before; answers it.
proc add {parent roleName typeOrElement} {
    if {[namespace which -command ::c::${typeOrElement}_new] ne ""} {
        set e [::wm::newElement $typeOrElement]
    } else {
        set e $typeOrElement
    }
    ::c::insertBefore_internal [::c::getEOL [roleOf $parent $roleName]] $e
    return $e
}
# Appends a new element of the type to the containment role of parent, as
# add does, with the name given; answers it.
proc addNamed {parent roleName type name} {
    set e [add $parent $roleName $type]
    setValue $e name $name
    return $e
}
# Appends n bare new elements of the type (as new makes them) to the
# containment role of parent: the long lists the views must walk by loops.
proc addMany {parent roleName type n} {
    set eol [::c::getEOL [roleOf $parent $roleName]]
    for {set i 0} {$i < $n} {incr i} { ::c::insertBefore_internal $eol [::c::${type}_new] }
}
# Sets a reference (or any value) role of an element.
# A new web page of the name, in no role yet.
proc webPage {name} {
    set p [::c::WebPage_new]
    ::c::setValue_internal [::wm::role $p name] $name
    return $p
}
# A new cell at the end of the table's row, of the column when one is given
# (its columnRef); answers the frame the cell holds.
proc tableCellFrame {row column} {
    set cell [add $row cells TableCell]
    if {$column ne ""} { ::c::setValue_internal [roleOf $cell columnRef] $column }
    return [firstIn $cell content]
}
proc ref {element roleName target} { ::c::setValue_internal [roleOf $element $roleName] $target }
proc setValue {element roleName value} { ::c::setValue_internal [roleOf $element $roleName] $value }

# A root whose application is named Shop; answers root, application, zone.
proc shopRoot {} {
    set root [::wm::newElement Root]
    set app [firstIn $root webApp]
    setValue $app name Shop
    return [list $root $app [firstIn $app webZone]]
}
# A web page or web action of the zone with a name, at a position.
proc target {zone type name position} {
    set e [add $zone webTargets $type]
    setValue $e name $name
    setValue $e position $position
    return $e
}

# The page views' form inputs in a form: a text input "nick" without label,
# a file input "upload" labelled "Picture" with the description "Max 20", a
# password input "secret" labelled "Your name" and a text area "text"
# labelled "Text".
proc formInputs {form} {
    setValue [add $form elements FormularTextElement] name nick
    foreach {type name label description} {
        FormularFileElement upload Picture {Max 20}
        FormularPasswordElement secret {Your name} {}
        FormularTextAreaElement text Text {}
    } {
        set e [add $form elements $type]
        setValue $e name $name
        setValue $e label $label
        if {$description ne ""} { setValue $e description $description }
    }
}

# The page views' sample forms in a frame or a global frame: a form that
# submits to the page next with an actual parameter for next's formal
# parameter id holding an expression per pair of the list {kind value}
# (constant or computed: the text; variable or column: what it names), and
# an actual parameter without expression; a form that submits to the
# action; a form that submits to nothing.
proc sampleForms {holder next id action expressions} {
    set form [add $holder components Formular]
    ref $form action $next
    set param [add $form actualParams WebNodeActualParam]
    ref $param formalParam $id
    foreach {kind value} $expressions {
        set expression [add $param expressions WebNode[string totitle $kind]Expression]
        ref $expression [expr {$kind in {constant computed} ? "value" : "content"}] $value
    }
    add $form actualParams WebNodeActualParam
    ref [add $holder components Formular] action $action
    add $holder components Formular
}

# The page views' sample components in a frame or a global frame: a heading
# "Welcome", a paragraph of a text, a text linked to the target and an
# image, and a table of one column whose one cell holds a frame; answers
# that frame.
proc sampleComponents {holder target} {
    setValue [add $holder components Heading] text Welcome
    set para [add $holder components Paragraph]
    setValue [add $para fragments TextFragment] value {Some text}
    set link [add $para fragments TextFragment]
    setValue $link value {a link}
    ::c::setValue_internal [roleOf $link link] $target
    add $para fragments ImageFragment
    set table [add $holder components Table]
    set column [add $table columns TableColumn]
    set cell [add [add $table rows TableRow] cells TableCell]
    ::c::setValue_internal [roleOf $cell columnRef] $column
    return [firstIn $cell content]
}

# A paragraph of a text "Hello", a text "Next" linked to the target, an
# image "logo.png" and an empty text, and an empty paragraph after it, in a
# frame or a global frame.
proc sampleParagraphs {holder target} {
    set para [add $holder components Paragraph]
    setValue [add $para fragments TextFragment] value Hello
    set linked [add $para fragments TextFragment]
    setValue $linked value Next
    ::c::setValue_internal [roleOf $linked link] $target
    setValue [add $para fragments ImageFragment] imageName logo.png
    add $para fragments TextFragment
    add $holder components Paragraph
}
