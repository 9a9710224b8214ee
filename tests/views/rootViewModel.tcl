# Small models for the root view's tests: roles found by name, elements added
# with what their required roles need, and the one-application Shop root.

proc role {element name} {
    foreach r [::c::getSubElements $element] {
        if {[::c::getRole $r] eq $name} { return $r }
    }
    error "no role $name"
}
proc first {element roleName} { ::c::getFirst [role $element $roleName] }
proc add {parent roleName type} {
    set e [::wm::newElement $type]
    ::c::insertBefore_internal [::c::getEOL [role $parent $roleName]] $e
    return $e
}
proc setValue {element roleName value} { ::c::setValue_internal [role $element $roleName] $value }

# A root whose application is named Shop; answers root, application, zone.
proc shop {} {
    set root [::wm::newElement Root]
    set app [first $root webApp]
    setValue $app name Shop
    return [list $root $app [first $app webZone]]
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
    ::c::setValue_internal [role $link link] $target
    add $para fragments ImageFragment
    set table [add $holder components Table]
    set column [add $table columns TableColumn]
    set cell [add [add $table rows TableRow] cells TableCell]
    ::c::setValue_internal [role $cell columnRef] $column
    return [first $cell content]
}
