# modelFile.tcl -- model files: writing the open model as a model script
# (its lines written in the core, model/modelScript.h) and running a model
# script in a safe interpreter that can build a model but not touch files,
# start programs or end the editor.
#
# A saved model reads like this (one line per element, indented by depth;
# only the elements that hold others or take part in a reference get an
# entry in the array e, and only the values that differ from a new
# element's are written):
#
#     set e(1) [model::new Root]
#       set e(2) [model::add $e(1) webApp WebApplication name guestbook]
#         model::add $e(2) meta MetaInformation name site
#     ...
#     model::ref $e(5) styleSheetBlock $e(7)
#     set ::vlAccess::rootNode $e(1)
#
# One array, not a variable per element: an interpreter with many thousand
# global variables takes time growing with their square to delete, one
# array of as many elements does not. Files saved before, with a variable
# per element (set e1 ...), are model scripts too and open as they did.
#
# Elements are written parent before child and in their order in each role,
# so inserting each at the end of its role rebuilds the tree; references
# follow once every element exists.

namespace eval ::modelFile {
    # A new element of each class, made once: the values it starts with are
    # the ones a saved model leaves out. Created on first need and kept, so
    # that saving again makes nothing new.
    variable fresh [dict create]
    # The commands of ::c a model script may not call: the processors (the
    # code generator writes files) and change handlers (they run scripts in
    # the editor's own interpreter).
    variable forbidden {
        ::c::startProcessor_* ::c::ChangeHandler_new ::c::addChangeHandler
        ::c::removeChangeHandler ::c::propagateChange ::c::cleanupTemp
    }
    # The helpers of ours a model script may call besides the ::c commands.
    variable helpers {
        ::model::new ::model::add ::model::ref
        ::wm::role ::wm::attr ::wm::className ::wm::newElement
    }
    # The limits of a load: the seconds it may run, and the megabytes the
    # editor's memory may grow to while it runs (set from WM_OPEN_SECONDS
    # and WM_OPEN_MEGABYTES when they are given).
    variable timeLimit 60
    variable memoryLimit 1024
    if {[info exists ::env(WM_OPEN_SECONDS)] && [string is integer -strict $::env(WM_OPEN_SECONDS)]} {
        set timeLimit $::env(WM_OPEN_SECONDS)
    }
    if {[info exists ::env(WM_OPEN_MEGABYTES)] && [string is integer -strict $::env(WM_OPEN_MEGABYTES)]} {
        set memoryLimit $::env(WM_OPEN_MEGABYTES)
    }
}
namespace eval ::model {}

# ---------------------------------------------------------------------------
# The helpers saved models call (in the safe interpreter through aliases).

# The element type of a model script as a creation command; an unknown type
# is an error, never a command of another name. The types found are kept (a
# few hundred at most: the creation commands of ::c).
proc ::model::creator {type} {
    if {[info exists ::model::creators($type)]} { return $::model::creators($type) }
    if {![regexp {^[A-Za-z][A-Za-z0-9]*$} $type]
            || ![llength [info commands ::c::${type}_new]]} {
        error "unknown element type \"$type\""
    }
    return [set ::model::creators($type) ::c::${type}_new]
}

# model::new type ?role value ...?: a new element of the type with the
# attribute values given as role value pairs. model::add parent role type
# ?role value ...?: a new element (as model::new) put at the end of the
# parent's role. model::ref element role target: makes the reference role
# of the element refer to the target. Each answers the element (the
# target). Made in the core, one command per line of a saved model.
interp alias {} ::model::new {} ::modelFile::native::new
interp alias {} ::model::add {} ::modelFile::native::add
interp alias {} ::model::ref {} ::modelFile::native::ref

# ---------------------------------------------------------------------------
# Writing.

# The roles of a class as a new element has them, in the order of the
# class's roles: a list of {name kind default}, kind "value" (with the
# value a new element starts with, which a saved model leaves out),
# "reference" or "holds" (a containment role). Made once per class from a
# new element and kept, so that asking again makes nothing new.
proc ::modelFile::roles {class} {
    variable fresh
    if {![dict exists $fresh $class]} {
        set element [[::model::creator $class]]
        set roles {}
        foreach role [::c::getSubElements $element] {
            set name [::c::getRole $role]
            if {[::c::isAggregate $role]} {
                lappend roles [list $name holds {}]
            } elseif {[::c::getTypeName $role] eq "VLPointer"} {
                lappend roles [list $name reference {}]
            } else {
                lappend roles [list $name value [::c::getValue $role]]
            }
        }
        dict set fresh $class $roles
    }
    return [dict get $fresh $class]
}

# The values a new element of the class starts with: a dict role -> value
# (its attribute roles).
proc ::modelFile::defaults {class} {
    set values [dict create]
    foreach entry [::modelFile::roles $class] {
        lassign $entry name kind default
        if {$kind eq "value"} { dict set values $name $default }
    }
    return $values
}

# The text of the model script that rebuilds the model below the root (its
# lines are written in the core, in one walk over the tree).
proc ::modelFile::text {root {name model}} {
    set out "# $name -- a model of the web application modeller. Open it with File > Open\n"
    append out "# model... or \"editor --open $name\"; it builds the model through the editor's\n"
    append out "# model commands and leaves its root in ::vlAccess::rootNode.\n\n"
    append out [::modelFile::native::script $root]
    return $out
}

# Writes the model below the root into the file: first into a temporary
# file in the same folder, then renamed over the file, so that a failing
# write (a missing folder, a full disk) leaves the old file as it was.
# Answers the file's normalized name.
proc ::modelFile::save {root file} {
    set file [file normalize $file]
    set text [::modelFile::text $root [file tail $file]]
    set dir [file dirname $file]
    if {![file isdirectory $dir]} {
        return -code error -errorcode {WM MODELFILE WRITE} \
            "cannot write \"$file\": the folder \"$dir\" does not exist"
    }
    if {[file isdirectory $file]} {
        return -code error -errorcode {WM MODELFILE WRITE} "cannot write \"$file\": it is a folder"
    }
    set temp [file join $dir .[file tail $file].[pid].tmp]
    try {
        set f [open $temp w]
        try {
            fconfigure $f -encoding utf-8 -translation lf
            puts -nonewline $f $text
            flush $f
        } finally {
            close $f
        }
        file rename -force -- $temp $file
    } on error {message options} {
        # The temporary file may not even exist; the write's own error is the
        # one to report.
        catch {file delete -- $temp}
        dict set options -errorcode {WM MODELFILE WRITE}
        return -options $options "cannot write \"$file\": $message"
    }
    return $file
}

# ---------------------------------------------------------------------------
# Loading.

# A safe interpreter that can build a model: plain safe Tcl, the ::c
# commands but the forbidden ones, and our model-building helpers, each an
# alias to the editor's own command. It has no event loop and no waiting
# (after, vwait, update), no channels (chan: a pipe would block), no
# interpreters of its own (they would run beyond the guard) and no zlib (a
# small text that inflates to gigabytes). Besides the helpers, none of the
# editor's commands outside ::c reaches it (the property store, the element
# names, the tree paths, the layers'): a model file cannot change what
# answers the core. Guarded (modelLoad.cpp): it reaches only what it makes
# itself, and its runs stop at their limits.
proc ::modelFile::sandbox {} {
    variable forbidden
    variable helpers
    set slave [interp create -safe]
    set commands $helpers
    foreach command [info commands ::c::*] {
        set allowed 1
        foreach pattern $forbidden {
            if {[string match $pattern $command]} { set allowed 0; break }
        }
        if {$allowed} { lappend commands $command }
    }
    foreach command $commands {
        # A helper that is an alias itself leads straight to its command.
        set target [interp alias {} $command]
        if {$target eq ""} { set target [list $command] }
        interp alias $slave $command {} {*}$target
    }
    foreach command {after vwait update chan interp zlib} {
        if {$command in [interp eval $slave {info commands}]} { interp hide $slave $command }
    }
    interp eval $slave {
        namespace eval ::vlAccess { variable rootNode 0x0 }
        namespace eval ::modelFile {}
    }
    ::modelFile::native::guard $slave
    return $slave
}

# Where an error of a model script happened, for its message: the file and
# the line of the script's command that failed.
proc ::modelFile::where {file options} {
    set at $file
    if {[dict exists $options -errorline]} { append at ":" [dict get $options -errorline] }
    return $at
}

# The text of what stopped a load (time, memory or cancel).
proc ::modelFile::stoppedBy {why} {
    variable timeLimit
    variable memoryLimit
    switch -- $why {
        time { return "it ran longer than $timeLimit s" }
        memory { return "the editor's memory would grow past $memoryLimit MB" }
        cancel { return "the load was cancelled" }
    }
    return $why
}

# Runs a script in the sandbox within what is left of the load's time
# (until the deadline, in milliseconds of the clock) and its memory bound:
# answers the code and the result, as catch does, and leaves the return
# options in the variable given. A run that was stopped is an error that
# says what stopped it.
proc ::modelFile::guarded {slave file script deadline watch {optionsVar ""}} {
    variable memoryLimit
    if {$optionsVar ne ""} { upvar 1 $optionsVar options }
    set left [expr {max(1, $deadline - [clock milliseconds])}]
    lassign [::modelFile::native::run $slave $script $left \
                 [expr {wide($memoryLimit) << 20}] $watch] code result options stopped
    if {$stopped ne ""} {
        return -code error -errorcode [list WM MODELFILE STOPPED $stopped] \
            "stopped loading \"$file\": [::modelFile::stoppedBy $stopped]"
    }
    return [list $code $result]
}

# Runs the model script in a safe interpreter and answers the root it built:
# the one it left in ::vlAccess::rootNode, else the answer of the procedure
# it defined named after the file (guestbook.tcl: [guestbook]). A file that
# builds none, or fails, is an error that names the file and the line. The
# root must be one the file made. Everything the sandbox runs stops when the
# load has run longer than ::modelFile::timeLimit seconds, when the
# editor's memory would grow past ::modelFile::memoryLimit MB, or when the
# watch command (called with the milliseconds since the start, every tenth
# of a second) answers true.
proc ::modelFile::load {file {watch {}}} {
    variable timeLimit
    variable memoryLimit
    set deadline [expr {[clock milliseconds] + 1000 * $timeLimit}]
    if {[file size $file] > (wide($memoryLimit) << 20) / 4} {
        return -code error -errorcode {WM MODELFILE STOPPED memory} \
            "stopped loading \"$file\": the file is larger than a quarter of $memoryLimit MB"
    }
    set f [open $file r]
    try {
        fconfigure $f -encoding utf-8
        set script [read $f]
    } finally {
        close $f
    }
    set slave [::modelFile::sandbox]
    try {
        interp eval $slave [list info script $file]
        # Run command by command as parsed (a saved model's lines run once
        # each: compiling them first would take longer than running them);
        # the error's line in the script comes with its options.
        lassign [::modelFile::guarded $slave $file $script $deadline $watch options] code message
        if {$code == 1} {
            return -code error -errorcode {WM MODELFILE LOAD} "[::modelFile::where $file $options]: $message"
        }
        # What the script left, asked of the sandbox as guarded as the
        # script (a trace on the variable runs there); checked below.
        lassign [::modelFile::guarded $slave $file {
            if {[info exists ::vlAccess::rootNode]} { set ::vlAccess::rootNode } else { return 0x0 }
        } $deadline $watch] code root
        if {$code != 0} { set root 0x0 }
        set builder ::[file rootname [file tail $file]]
        set defined 0
        if {[regexp {^::[A-Za-z_][A-Za-z0-9_]*$} $builder]} {
            lassign [::modelFile::guarded $slave $file [list info procs $builder] $deadline $watch] \
                code defined
            set defined [expr {$code == 0 && $defined ne ""}]
        }
        if {([::wm::isNull $root]) && $defined} {
            lassign [::modelFile::guarded $slave $file [list $builder] $deadline $watch options] code root
            if {$code == 1} {
                set line ""
                # The builder's own line (the name holds no character
                # special to a pattern).
                regexp "\\(procedure \"$builder\" line (\\d+)\\)" [dict get $options -errorinfo] -> line
                if {$line ne ""} { set line " (line $line of $builder)" }
                return -code error -errorcode {WM MODELFILE LOAD} "$file$line: $root"
            }
        }
        set made [::modelFile::native::made $slave $root]
        # The script's global variables go one by one first: deleting an
        # interpreter that still holds many thousand of them (a file saved
        # with a variable per element) takes time growing with their square.
        ::modelFile::guarded $slave $file {
            foreach name [info globals] { unset -nocomplain $name }
        } $deadline $watch
    } finally {
        ::modelFile::native::delete $slave
    }
    if {!$made && ![catch {::c::getClassName $root}]} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "no model in \"$file\": its root is no element the file made"
    }
    if {[::wm::isNull $root] || [catch {::c::getClassName $root} class]} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "no model in \"$file\": it neither sets ::vlAccess::rootNode nor defines $builder"
    }
    if {$class ne "Root"} {
        return -code error -errorcode {WM MODELFILE LOAD} "the model of \"$file\" is a $class, not a Root"
    }
    return $root
}
