# answers.tcl -- the core's calls that each layer answers its own way, and
# what the windows above tell the layers.
#
# Each such call is defined here once: it hands its arguments to the
# command that the loaded layer set for it (::layers::answer), or to the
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
# ::layers::calls below, which every layer answers.

namespace eval ::layers {
    variable answers [dict create]
}
namespace eval ::vlDraw {}
namespace eval ::log {}
namespace eval ::edit {}
namespace eval ::outputDirectory {}

# Sets the command prefix that answers a call, named by the word the call
# below hands to ::layers::answerOf (mostly its short name).
proc ::layers::answer {name command} {
    dict set ::layers::answers $name $command
}

proc ::layers::answerOf {name} {
    if {![dict exists $::layers::answers $name]} {
        error "no layer answers \"$name\": load the canvas or the recording layer"
    }
    return [dict get $::layers::answers $name]
}

# ---------------------------------------------------------------------------
# The calls. Where the shared answer is not the one a layer gives, the
# layer's own says how it differs.

proc ::vlDraw::createObject {element type points options {options2 {}}} {
    return [{*}[::layers::answerOf createObject] $element $type $points $options $options2]
}
proc ::vlDraw::createInsertionLine {element points} {
    return [{*}[::layers::answerOf createInsertionLine] $element $points]
}
proc ::vlDraw::createInsertionPoint {element region} {
    return [{*}[::layers::answerOf createInsertionPoint] $element $region]
}
proc ::vlDraw::measure {text font} { return [{*}[::layers::answerOf measure] $text $font] }
proc ::layers::flow::draw {element text fontKey x y options} {
    return [{*}[::layers::answerOf flowDraw] $element $text $fontKey $x $y $options]
}
proc ::vlDraw::measureButton {text} { return [{*}[::layers::answerOf measureButton] $text] }
proc ::vlDraw::measureImage {name} { return [{*}[::layers::answerOf measureImage] $name] }
proc ::vlDraw::getValidImage {name} { return [{*}[::layers::answerOf getValidImage] $name] }
proc ::getImageId {element} { return [{*}[::layers::answerOf getImageId] $element] }
proc ::layers::flow::size {text fontKey} {
    return [{*}[::layers::answerOf flowSize] $text $fontKey]
}
proc ::vlDraw::createClickableObject {element type points options options2 target command} {
    return [{*}[::layers::answerOf createClickableObject] $element $type $points $options \
        $options2 $target $command]
}
proc ::vlDraw::createDragHandle {element region} {
    return [{*}[::layers::answerOf createDragHandle] $element $region]
}
proc ::vlDraw::createAttrReposition {holder region command options} {
    return [{*}[::layers::answerOf createAttrReposition] $holder $region $command $options]
}
proc ::vlDraw::createResizer {element region command} {
    return [{*}[::layers::answerOf createResizer] $element $region $command]
}
proc ::vlDraw::createInsertionRegion {element region command minimumSize} {
    return [{*}[::layers::answerOf createInsertionRegion] $element $region $command \
        $minimumSize]
}
proc ::vlDraw::drawGrid {element spacing origin size background color extra} {
    return [{*}[::layers::answerOf drawGrid] $element $spacing $origin $size $background \
        $color $extra]
}
proc ::vlDraw::clickFkt_std {target} { return [{*}[::layers::answerOf clickFkt_std] $target] }
proc ::SpecialDialogView {method args} {
    return [{*}[::layers::answerOf SpecialDialogView] $method {*}$args]
}
proc ::edit::setValue {handle value} {
    return [{*}[::layers::answerOf editValue] $handle $value]
}
proc ::log::error {message} { return [{*}[::layers::answerOf logError] $message] }
proc ::outputDirectory::getOutputDirectory {} {
    return [{*}[::layers::answerOf outputDirectory]]
}
proc ::copyFile {source directory} {
    return [{*}[::layers::answerOf copyFile] $source $directory]
}

# What the windows ask of the layer and tell it, answered by each layer
# (none has a shared answer). The windows reach a layer only through these.
namespace eval ::layers::calls {}
# The canvas drawn on, named by the windows (::viewWindows::useCanvas), ""
# until one is.
if {![info exists ::vlDraw::canvas]} { set ::vlDraw::canvas "" }
# The command of the element's draggable target area on the canvas ("" for
# none), and the end of a run of the core (the dialog's rows the run kept
# go then).
proc ::layers::calls::targetArea {c element} {
    return [{*}[::layers::answerOf targetArea] $c $element]
}
proc ::layers::calls::runEnded {} { return [{*}[::layers::answerOf runEnded]] }
# The canvas the layer draws on now.
proc ::layers::calls::canvas {} { return [{*}[::layers::answerOf canvas]] }
# A drawing of the canvas in use: cleared, or redrawn (begun, then ended:
# the items drawn again with the same words stay).
proc ::layers::calls::clear {} { return [{*}[::layers::answerOf clear]] }
proc ::layers::calls::redrawBegin {} { return [{*}[::layers::answerOf redrawBegin]] }
proc ::layers::calls::redrawEnd {} { return [{*}[::layers::answerOf redrawEnd]] }
# The canvas in use written as PostScript to the file.
proc ::layers::calls::postscript {file} { return [{*}[::layers::answerOf postscript] $file] }
# The images the views hold go (a model is opened).
proc ::layers::calls::releaseImages {} { return [{*}[::layers::answerOf releaseImages]] }
# The items the layer drew on the canvas c: how many; the element an item
# with the tags, or the item id, was drawn for ("" for none); the items of
# an element.
proc ::layers::calls::itemCount {c} { return [{*}[::layers::answerOf itemCount] $c] }
proc ::layers::calls::tagsElement {tags} { return [{*}[::layers::answerOf tagsElement] $tags] }
proc ::layers::calls::itemElement {c id} { return [{*}[::layers::answerOf itemElement] $c $id] }
proc ::layers::calls::elementItems {c element} {
    return [{*}[::layers::answerOf elementItems] $c $element]
}
# The record the layer keeps of a canvas's items: whether it keeps one; the
# marks of the tag within reach of a point; the items of the elements; an
# item changed since it was drawn; and the record, or the canvas's state
# beside it (its selection mark too), forgotten.
proc ::layers::calls::keepsItems {c} { return [{*}[::layers::answerOf keepsItems] $c] }
proc ::layers::calls::marksNear {c tag x y reach} {
    return [{*}[::layers::answerOf marksNear] $c $tag $x $y $reach]
}
proc ::layers::calls::itemsOf {c elements} { return [{*}[::layers::answerOf itemsOf] $c $elements] }
proc ::layers::calls::touched {c id} { return [{*}[::layers::answerOf touched] $c $id] }
proc ::layers::calls::forgetItems {c} { return [{*}[::layers::answerOf forgetItems] $c] }
proc ::layers::calls::forgetState {c} { return [{*}[::layers::answerOf forgetState] $c] }
proc ::layers::calls::forgetSelectionMark {c} {
    return [{*}[::layers::answerOf forgetSelectionMark] $c]
}
# The dialog window the dialog views fill: its path; the window made where
# it is not there (answers its path); its heading; the edits typed into its
# rows applied now.
proc ::layers::calls::dialogWindow {} { return [{*}[::layers::answerOf dialogWindow]] }
proc ::layers::calls::openDialog {} { return [{*}[::layers::answerOf openDialog]] }
proc ::layers::calls::dialogHeading {text} { return [{*}[::layers::answerOf dialogHeading] $text] }
proc ::layers::calls::flushEdits {} { return [{*}[::layers::answerOf flushEdits]] }

# ---------------------------------------------------------------------------
# The shared answers.

namespace eval ::layers::shared {}

# A button is as large as its text.
proc ::layers::shared::measureButton {text} { return [::layers::flow::size $text _standard] }

# The image id of an image fragment or an action connection: its image
# file name (role "imageName").
proc ::layers::shared::imageId {element} { return [::wm::attr $element imageName] }

if {![info exists ::vlDraw::selected]} { set ::vlDraw::selected 0x0 }
proc ::layers::shared::click {target} {
    set ::vlDraw::selected $target
    return ""
}

::layers::answer measureButton ::layers::shared::measureButton
::layers::answer getImageId ::layers::shared::imageId
::layers::answer clickFkt_std ::layers::shared::click
::layers::answer editValue ::layers::shared::editValue
::layers::answer logError ::layers::shared::logError
::layers::answer outputDirectory ::outputDirectory::named
::layers::answer copyFile ::generator::copyFile
