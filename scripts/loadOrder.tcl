# loadOrder.tcl -- the one place the order of the editor's scripts is
# written: main.tcl reads it and loads every floor through it; a program or
# a test that needs the scripts without the editor's window (the layers
# alone) loads the floors it needs through it too.
#
# The files are those of the folders of the scripts' floors' map
# (cmake/scriptFloorMap.tcl), in the map's order (the scripts' floors check
# refuses another), each folder's in the order written here: a file's own parts (editPath.tcl's facts.tcl ... api.tcl,
# canvas.tcl's items.tcl ..., editor.tcl's opening.tcl ..., the tables the
# build writes beside a file) are sourced by that file. Each file is
# loaded once (::scripts::loadFloors); of the layers' floor, the shared half
# (layers/common) is set back before each layer loads (::scripts::loadLayer),
# since a layer takes some of its names (the canvas layer gives the flow's
# calls to the editor's commands, the recording layer records them), and
# the chosen layer (layers/canvas or layers/recording) loads after it. No
# file of a lower floor is sourced again when a layer changes.

# The loader's and the start's procedures are ::scripts's, the root of
# the scripts beside the editor.
namespace eval ::scripts {}
namespace eval ::wm {
    # The directory of the scripts (main.tcl sets it first).
    if {![info exists ::wm::scriptDir]} { set ::wm::scriptDir [file dirname [file normalize [info script]]] }
    # The files loaded, by their path below the scripts' directory.
    if {![info exists ::wm::loaded]} { set ::wm::loaded {} }
    # The layer loaded: canvas, recording, or "" for none yet.
    if {![info exists ::wm::layer]} { set ::wm::layer "" }
    # The map's folders, lowest floor first, and their files in the order
    # they load.
    variable loadOrder {
        base {access.tcl values.tcl attributes.tcl editPath.tcl modelFile.tcl}
        language {scopes.tcl calls.tcl}
        generator {outputDirectory.tcl statements.tcl questions.tcl siteFolders.tcl}
        layers/common {
            store.tcl flow.tcl messages.tcl focus.tcl callbacks.tcl textFit.tcl
            codeOutputWindow.tcl treeBuilder.tcl answers.tcl stubs.tcl
        }
        windows {
            editor.tcl autosave.tcl autosaveLocks.tcl autosaveWrite.tcl besideFiles.tcl
            saveRecords.tcl autosaveOffer.tcl userMessages.tcl viewWindows.tcl
            viewDrawing.tcl properties.tcl propertyMenus.tcl
            insertMarks.tcl canvasPress.tcl
        }
    }
}

# Sources one file of the scripts at the global level, named by its path
# below the scripts' directory.
proc ::scripts::loadFile {path} {
    uplevel #0 [list source [file join $::wm::scriptDir {*}[split $path /]]]
    if {$path ni $::wm::loaded} { lappend ::wm::loaded $path }
    return ""
}

# Loads the files of every folder of the order up to the folder named (all
# of them without one) that are not loaded yet; the layers' floor loads a
# layer too, the one named by WM_LAYER in the environment (canvas when it
# names none), unless one is loaded.
proc ::scripts::loadFloors {{upTo windows}} {
    set folders [dict keys $::wm::loadOrder]
    if {$upTo ni $folders} {
        error "unknown floor \"$upTo\": use [join [lrange $folders 0 end-1] {, }] or [lindex $folders end]"
    }
    foreach folder [lrange $folders 0 [lsearch -exact $folders $upTo]] {
        if {$folder eq "windows" && $::wm::layer eq ""} { ::scripts::loadLayer [::scripts::layerOfEnvironment] }
        foreach file [dict get $::wm::loadOrder $folder] {
            if {"$folder/$file" ni $::wm::loaded} { ::scripts::loadFile $folder/$file }
        }
    }
    return ""
}

# The layer WM_LAYER names, canvas when it names none.
proc ::scripts::layerOfEnvironment {} {
    if {[info exists ::env(WM_LAYER)] && $::env(WM_LAYER) ne ""} { return $::env(WM_LAYER) }
    return canvas
}

# Loads the layer (canvas or recording) over the shared half of the layers'
# floor, set back first; the floors below are loaded first when they are
# not.
proc ::scripts::loadLayer {name} {
    switch -- $name {
        canvas - recording {}
        default { error "unknown layer \"$name\": use canvas or recording" }
    }
    # The recording layer gives back the names it recorded (the editor's
    # own commands among them) before a layer loads.
    if {[llength [info commands ::rec::uninstall]]} { ::rec::uninstall }
    if {$::wm::layer eq ""} {
        ::scripts::loadFloors layers/common
    } else {
        ::scripts::loadShared
    }
    ::scripts::loadFile layers/$name/$name.tcl
    set ::wm::layer $name
    return $name
}

proc ::useRecordingLayer {} { ::scripts::loadLayer recording }
proc ::useCanvasLayer {} { ::scripts::loadLayer canvas }

# Sources the shared half of the layers' floor (layers/common) again: every
# definition of it is set back, the calls each layer answers its own way
# answered as no layer does (layers/common/answers.tcl).
proc ::scripts::loadShared {} {
    foreach file [dict get $::wm::loadOrder layers/common] { ::scripts::loadFile layers/common/$file }
    return ""
}
