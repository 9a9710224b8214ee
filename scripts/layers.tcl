# layers.tcl -- loads the layer that answers the core's script calls: the
# canvas layer (real Tk canvas items, the default) or the recording layer
# for tests (see layers/recording/RECORDING.md), with the floors below it
# (loadOrder.tcl, where ::scripts::loadLayer, useRecordingLayer and
# useCanvasLayer are). WM_LAYER=recording in the environment starts with
# the recording layer. Sourcing it again loads the layer again.

if {![llength [info commands ::scripts::loadLayer]]} {
    source [file join [file dirname [file normalize [info script]]] loadOrder.tcl]
}
::scripts::loadLayer [::scripts::layerOfEnvironment]
