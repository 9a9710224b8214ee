# scriptProbes.tcl -- what the tests ask of the editor's scripts that the
# editor itself never asks: each procedure under the name of the namespace
# it looks into, over that namespace's own procedures and tables. Source it
# after main.tcl loaded the scripts:
#
#   source [file join $::env(WM_TESTS) common scriptProbes.tcl]
#
#   ::insertMarks::isAreaOwner c id   whether the item is the box of an
#                                     element that owns an area
#   ::modelEdit::fileTarget role      the type a model file's model::ref
#                                     takes in the reference role
#   ::modelFile::readText file        the text of a model file, decoded as
#                                     the editor decodes it
#   ::canvasLayer::measureCacheSize   {sizes bytes} of the measure cache
#   ::canvasLayer::clearMeasureCache  empties the measure cache, so that
#                                     the next measures are made afresh
#   ::viewWindows::windowInfo w       what is known of an open view
#                                     window: element, class, processor,
#                                     kind, name, redraws, error

# Whether the item is the box of an element that owns an area.
proc ::insertMarks::isAreaOwner {c id} {
    return [::insertMarks::ownsArea $c [::canvasLayer::itemElement $c $id]]
}

# The type a model file's model::ref takes in a reference role: the
# metamodel table's Target, which may be wider than what the site takes (a
# file saved before keeps opening, and Generate names the reference).
proc ::modelEdit::fileTarget {role} {
    set fileTargets [dict create]
    foreach row $::metamodel::referenceTargets {
        lassign $row type roleName target
        dict set fileTargets $type.$roleName $target
    }
    set key [::modelEdit::roleKey $fileTargets $role]
    if {$key eq ""} { return "" }
    return [dict get $fileTargets $key]
}

# The text of a model file (::modelFile::readBytes, decoded).
proc ::modelFile::readText {file} {
    return [::modelFile::decode [::modelFile::readBytes $file]]
}

# The sizes the measure cache holds and the bytes they count: {sizes bytes}.
proc ::canvasLayer::measureCacheSize {} {
    return [list [::canvasLayer::nativeCount measured] [::canvasLayer::nativeCount measuredBytes]]
}

# Empties the measure cache: the next measure of each text is made afresh.
proc ::canvasLayer::clearMeasureCache {} { ::canvasLayer::forgetNativeTable measured }

# What is known of an open view window: element, class, processor, kind,
# name, redraws, error.
proc ::viewWindows::windowInfo {w} {
    variable windows
    if {![dict exists $windows $w]} { error "\"$w\" is no open view window" }
    set info [dict get $windows $w]
    dict unset info canvas
    return $info
}
