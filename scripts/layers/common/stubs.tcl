# stubs.tcl -- the core's calls that no view makes: answered, drawing
# nothing.

# Procedures that the core can call but no view does.
proc ::vlDraw::addAnimation {args} { return "" }
proc ::vlDraw::createObjectReposition {args} { return "" }
proc ::vlDraw::createCompactObject {args} { return {} }
proc ::vlDraw::createButton {args} { return {} }
proc ::vlDraw::disableSelectionBorder {element} {
    dict set ::vlDraw::noSelectionBorder $element 1
    return ""
}
if {![info exists ::vlDraw::noSelectionBorder]} { set ::vlDraw::noSelectionBorder [dict create] }
