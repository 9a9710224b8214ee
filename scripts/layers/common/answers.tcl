# answers.tcl -- the core's calls that each layer answers its own way, and
# what the windows above tell the layers.
#
# Each such call is defined here once: it hands its arguments to the
# command that the loaded layer set for it (::wm::calls::answer), or to the
# shared answer below where the layer set none. Sourcing this file again
# (a layer loads) sets every call back to its shared answer, and the layer
# then sets its own; no layer defines a procedure of another, and the
# recording layer records each call under the name the core calls. The
# calls that the editor's commands answer in the canvas layer
# (canvas/canvasNative.def: createObject, createInsertionLine,
# createInsertionPoint and measure below, and the flow's calls of flow.tcl)
# take their names when that layer installs them.
#
# The layers know nothing of the windows: what they tell or ask of them
# goes through the hooks the windows set once (::modelEdit::hook of
# base/steps.tcl: busy, currentTags and warning), which stay across loads
# of a layer. What the windows ask of the layer goes through the calls of
# ::wm::layerCalls below, which every layer answers.

namespace eval ::wm::calls {
    variable answers [dict create]
}
namespace eval ::vlDraw {}
namespace eval ::log {}
namespace eval ::edit {}
namespace eval ::outputDirectory {}

# Sets the command prefix that answers a call, named by the word the call
# below hands to ::wm::calls::answerOf (mostly its short name).
proc ::wm::calls::answer {name command} {
    dict set ::wm::calls::answers $name $command
}

proc ::wm::calls::answerOf {name} {
    if {![dict exists $::wm::calls::answers $name]} {
        error "no layer answers \"$name\": load the canvas or the recording layer"
    }
    return [dict get $::wm::calls::answers $name]
}

# ---------------------------------------------------------------------------
# The calls. Where the shared answer is not the one a layer gives, the
# layer's own says how it differs.

proc ::vlDraw::createObject {element type points options {options2 {}}} {
    return [{*}[::wm::calls::answerOf createObject] $element $type $points $options $options2]
}
proc ::vlDraw::createInsertionLine {element points} {
    return [{*}[::wm::calls::answerOf createInsertionLine] $element $points]
}
proc ::vlDraw::createInsertionPoint {element region} {
    return [{*}[::wm::calls::answerOf createInsertionPoint] $element $region]
}
proc ::vlDraw::measure {text font} { return [{*}[::wm::calls::answerOf measure] $text $font] }
proc ::wm::flow::draw {element text fontKey x y options} {
    return [{*}[::wm::calls::answerOf flowDraw] $element $text $fontKey $x $y $options]
}
proc ::vlDraw::measureButton {text} { return [{*}[::wm::calls::answerOf measureButton] $text] }
proc ::vlDraw::measureImage {name} { return [{*}[::wm::calls::answerOf measureImage] $name] }
proc ::vlDraw::getValidImage {name} { return [{*}[::wm::calls::answerOf getValidImage] $name] }
proc ::getImageId {element} { return [{*}[::wm::calls::answerOf getImageId] $element] }
proc ::wm::flow::size {text fontKey} {
    return [{*}[::wm::calls::answerOf flowSize] $text $fontKey]
}
proc ::vlDraw::createClickableObject {element type points options options2 target command} {
    return [{*}[::wm::calls::answerOf createClickableObject] $element $type $points $options \
        $options2 $target $command]
}
proc ::vlDraw::createDragHandle {element region} {
    return [{*}[::wm::calls::answerOf createDragHandle] $element $region]
}
proc ::vlDraw::createAttrReposition {holder region command options} {
    return [{*}[::wm::calls::answerOf createAttrReposition] $holder $region $command $options]
}
proc ::vlDraw::createResizer {element region command} {
    return [{*}[::wm::calls::answerOf createResizer] $element $region $command]
}
proc ::vlDraw::createInsertionRegion {element region command minimumSize} {
    return [{*}[::wm::calls::answerOf createInsertionRegion] $element $region $command \
        $minimumSize]
}
proc ::vlDraw::drawGrid {element spacing origin size background color extra} {
    return [{*}[::wm::calls::answerOf drawGrid] $element $spacing $origin $size $background \
        $color $extra]
}
proc ::vlDraw::clickFkt_std {target} { return [{*}[::wm::calls::answerOf clickFkt_std] $target] }
proc ::SpecialDialogView {method args} {
    return [{*}[::wm::calls::answerOf SpecialDialogView] $method {*}$args]
}
proc ::edit::setValue {handle value} {
    return [{*}[::wm::calls::answerOf editValue] $handle $value]
}
proc ::log::error {message} { return [{*}[::wm::calls::answerOf logError] $message] }
proc ::outputDirectory::getOutputDirectory {} {
    return [{*}[::wm::calls::answerOf outputDirectory]]
}
proc ::copyFile {source directory} {
    return [{*}[::wm::calls::answerOf copyFile] $source $directory]
}

# What the windows ask of the layer and tell it, answered by each layer
# (none has a shared answer): the command of the element's draggable
# target area on the canvas ("" for none), and the end of a run of the
# core (the dialog's rows the run kept go then).
namespace eval ::wm::layerCalls {}
proc ::wm::layerCalls::targetArea {c element} {
    return [{*}[::wm::calls::answerOf targetArea] $c $element]
}
proc ::wm::layerCalls::runEnded {} { return [{*}[::wm::calls::answerOf runEnded]] }

# ---------------------------------------------------------------------------
# The shared answers.

namespace eval ::wm::shared {}

# A button is as large as its text.
proc ::wm::shared::measureButton {text} { return [::wm::flow::size $text _standard] }

# The image id of an image fragment or an action connection: its image
# file name (role "imageName").
proc ::wm::shared::imageId {element} { return [::wm::attr $element imageName] }

if {![info exists ::vlDraw::selected]} { set ::vlDraw::selected 0x0 }
proc ::wm::shared::click {target} {
    set ::vlDraw::selected $target
    return ""
}

::wm::calls::answer measureButton ::wm::shared::measureButton
::wm::calls::answer getImageId ::wm::shared::imageId
::wm::calls::answer clickFkt_std ::wm::shared::click
::wm::calls::answer editValue ::wm::shared::editValue
::wm::calls::answer logError ::wm::shared::logError
::wm::calls::answer outputDirectory ::outputDirectory::named
::wm::calls::answer copyFile ::generator::copyFile
