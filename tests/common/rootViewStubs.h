// The scripts' procedures a root view run calls, answering as the drawing
// layers would and keeping nothing: for the runs of tests and benches that
// look at the tree or at memory, not at the drawing.
#ifndef WM_TESTS_COMMON_ROOTVIEWSTUBS_H
#define WM_TESTS_COMMON_ROOTVIEWSTUBS_H

inline const char* const rootViewDrawingStubs = R"(
namespace eval ::vlDraw {}; namespace eval ::font {}; namespace eval ::c {}; namespace eval ::edit {}
foreach name {createObject createInsertionLine createInsertionRegion createResizer createInsertionPoint} {
    proc ::vlDraw::$name args { return 1 }
}
proc ::edit::setValue args {}
proc ::font::get {key} { return {Helvetica 10} }
proc ::vlDraw::getSimpleName {element} { return name }
proc ::vlDraw::measure {text font} { return {28 14} }
proc ::vlDraw::createText {element state text options} { return $state }
proc ::vlDraw::createKeyword {element state text} { return $state }
proc ::vlDraw::getTextRegion {before after} { return {0 0 10 14} }
proc ::c::getSubElement {element name} { return 0x0 }
proc ::c::evalSimplePathExpression {start path} { return black }
namespace eval ::treePath {}; namespace eval ::vlProperty {}
proc ::treePath::eval {start path} { return {} }
proc ::vlProperty::get {element key default} {
    if {[info exists ::vlProperty::stub($element,$key)]} { return $::vlProperty::stub($element,$key) }
    return $default
}
proc ::vlProperty::set {element key value} { ::set ::vlProperty::stub($element,$key) $value }
proc ::vlDraw::getCfg {key} { return {} }
)";

#endif
