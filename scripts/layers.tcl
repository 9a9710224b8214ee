# layers.tcl -- chooses the layer that answers the core's script calls: the
# canvas layer (real Tk canvas items, the default) or the recording layer
# for tests (see layers/recording/RECORDING.md). WM_LAYER=recording in the environment starts
# with the recording layer.

namespace eval ::wm {
    variable layerDir [file dirname [file normalize [info script]]]
    variable layer ""
}

proc ::wm::loadLayer {name} {
    switch -- $name {
        canvas - recording {}
        default { error "unknown layer \"$name\": use canvas or recording" }
    }
    # The recording layer gives back the names it recorded (the editor's
    # own commands among them) before a layer loads.
    if {[llength [info commands ::rec::uninstall]]} { ::rec::uninstall }
    uplevel #0 [list source [file join $::wm::layerDir layers $name $name.tcl]]
    set ::wm::layer $name
    return $name
}

proc ::useRecordingLayer {} { ::wm::loadLayer recording }
proc ::useCanvasLayer {} { ::wm::loadLayer canvas }

if {[info exists ::env(WM_LAYER)] && $::env(WM_LAYER) ne ""} {
    ::wm::loadLayer $::env(WM_LAYER)
} else {
    ::wm::loadLayer canvas
}
