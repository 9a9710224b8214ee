# canvas.tcl -- the canvas layer: the drawing procedures the core calls,
# making real Tk canvas items on one canvas (created on first use, or the
# one named by ::vlDraw::canvas), measuring with Tk fonts and showing the
# dialog fields. ::scripts::loadLayer (loadOrder.tcl) loads it, after Tk, over
# the shared half of the layers, and again over the recording layer. Its parts, in this folder: items.tcl (the items
# and their options), drag.tcl (clickable items, handles, drags, the grid),
# measure.tcl (measuring with Tk fonts), images.tcl (images read from the
# model's folder), selection.tcl (the selected element, redraws, pictures),
# interactive.tcl, dialogWindow.tcl and dialogRows.tcl (the dialog window),
# pictograms.tcl.

namespace eval ::canvasLayer {}

# The drawing and measuring calls the core makes most (the table
# canvas/canvasNative.def: createObject, createInsertionLine,
# createInsertionPoint, createText, createRefText, createKeyword,
# createSeparators, measure, getTextRegion, getCfg of ::vlDraw, and
# ::font::get) are commands of the editor (canvas/layer.h), which take
# their names at the end of this file, over the flow's procedures of
# layers/common/flow.tcl (the recording layer's). They call the procedures below
# (::canvasLayer::widget, itemForm, coords, configure, measuringFont,
# checkedFont, ...) and keep tables of their own (item forms, measured
# sizes, the flow's fonts), emptied with the layer's.
proc ::canvasLayer::forgetNativeTable {table} { ::canvasLayer::forgetNative $table }

# The items a redraw keeps (canvas/keep.h): every item the layer makes
# goes through ::canvasLayer::kept, which records the words it was made
# with for each canvas the layer cleared, so that a redraw
# (redrawBegin ... redrawEnd) takes over the items that the same words make
# again and makes only the others. Items changed after they were made are
# marked touched. The same command keeps each canvas's state: the items'
# selection options and saved options, the draggable target areas and the
# drag under way (its subcommands put, get, drop, drag, forgetState); it
# goes with the canvas. The layer stands on the editor's commands: without
# one of them (an interpreter of the editor's commands, less those of the
# canvas layer) it does not install.
foreach command {::canvasLayer::kept ::canvasLayer::installNative ::canvasLayer::forgetNative} {
    if {[namespace which -command $command] eq ""} {
        error "cannot install the canvas layer: the editor's command \"$command\" is missing" \
            "" [list WM CANVAS INSTALL $command]
    }
}
unset command

foreach part {items drag measure images selection} {
    source [file join [file dirname [info script]] $part.tcl]
}
unset part

# ---------------------------------------------------------------------------
# The editor's answers beside the drawing (errors also on standard error,
# the output directory asked of the user) come with this layer.
source [file join [file dirname [info script]] interactive.tcl]

# ---------------------------------------------------------------------------
# The dialog window the dialog processors fill.

source [file join [file dirname [info script]] dialogWindow.tcl]
source [file join [file dirname [info script]] dialogRows.tcl]

# ---------------------------------------------------------------------------
# Images the patterns and views name: the pictograms drawn beside us.

source [file join [file dirname [info script]] pictograms.tcl]
proc ::canvasLayer::makeImages {} { return [::pictogram::makeAll] }
::canvasLayer::makeImages

# The editor's commands of canvas/canvasNative.def take their names.
::canvasLayer::installNative

# What the windows ask of the layer (layers/common/answers.tcl,
# ::layers::calls): this layer answers with its canvas and the record it
# keeps of each canvas's items.
foreach {call command} {
    canvas ::canvasLayer::widget
    clear ::canvasLayer::clear
    redrawBegin ::canvasLayer::redrawBegin
    redrawEnd ::canvasLayer::redrawEnd
    postscript ::canvasLayer::postscript
    releaseImages ::canvasLayer::releaseImages
    itemCount ::canvasLayer::itemCount
    tagsElement ::canvasLayer::tagsElement
    itemElement ::canvasLayer::itemElement
    elementItems ::canvasLayer::elementItems
    keepsItems {::canvasLayer::kept knows}
    marksNear {::canvasLayer::kept near}
    itemsOf {::canvasLayer::kept itemsOf}
    touched {::canvasLayer::kept touched}
    forgetItems {::canvasLayer::kept forget}
    forgetState {::canvasLayer::kept forgetState}
    forgetSelectionMark ::canvasLayer::forgetSelectionMark
    dialogWindow ::dialogWindow::path
    openDialog ::dialogWindow::open
    dialogHeading ::dialogWindow::heading
    flushEdits ::dialogWindow::flushEdits
} {
    ::layers::answer $call $command
}
unset call command
