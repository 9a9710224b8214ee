# modelFile.tcl -- model files: writing the open model as a model script
# (rebuilt from the model tree through the ::c commands) and running a model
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

# The role object of the element's role of that name and whether it holds
# elements: {role aggregate}, {0x0 0} for none, as ::wm::role and
# ::c::isAggregate answer them. The roles of a class come in one order: the
# place and kind of each name are kept per class (a few hundred classes);
# an element with another number of roles, or a handle that is no element,
# is asked role by role.
proc ::model::role {element name {class ""}} {
    if {($class eq "" && [catch {::c::getClassName $element} class])
            || [catch {::c::getSubElements $element} subs]} {
        set role [::wm::role $element $name]
        return [list $role [expr {$role ne "0x0" && [::c::isAggregate $role]}]]
    }
    if {![info exists ::model::roleIndex($class)]} {
        set index [dict create]
        if {![catch {::c::isRelationObject $element} isRole] && !$isRole} {
            set i 0
            foreach r $subs { dict set index [::c::getRole $r] [list $i [::c::isAggregate $r]]; incr i }
        }
        set ::model::roleIndex($class) [list [llength $subs] $index]
    }
    lassign $::model::roleIndex($class) count index
    if {$count == [llength $subs] && [dict size $index]} {
        if {![dict exists $index $name]} { return {0x0 0} }
        lassign [dict get $index $name] i aggregate
        return [list [lindex $subs $i] $aggregate]
    }
    set role [::wm::role $element $name]
    return [list $role [expr {$role ne "0x0" && [::c::isAggregate $role]}]]
}

# A new element of the type with the attribute values given as role value
# pairs. Answers the element.
proc ::model::new {type args} {
    if {[llength $args] % 2} { error "model::new $type: the values must come in role value pairs" }
    set element [[::model::creator $type]]
    foreach {name value} $args {
        lassign [::model::role $element $name $type] role aggregate
        if {$role eq "0x0"} { error "a $type has no role \"$name\"" }
        if {$aggregate} { error "the role \"$name\" of a $type holds elements, not a value" }
        ::c::setValue_internal $role $value
    }
    return $element
}

# A new element (as model::new) put at the end of the parent's role.
proc ::model::add {parent name type args} {
    lassign [::model::role $parent $name] role aggregate
    if {$role eq "0x0" || !$aggregate} {
        error "a [::wm::className $parent] holds no elements in \"$name\""
    }
    set element [::model::new $type {*}$args]
    ::c::insertBefore_internal [::c::getEOL $role] $element
    return $element
}

# Makes the reference role of the element refer to the target.
proc ::model::ref {element name target} {
    lassign [::model::role $element $name] role aggregate
    if {$role eq "0x0" || $aggregate} {
        error "a [::wm::className $element] has no reference \"$name\""
    }
    ::c::setValue_internal $role $target
    return $target
}

# ---------------------------------------------------------------------------
# Writing.

# What is written of each role of a class, in the order of the class's
# roles: a list of {name kind default}, kind "value" (with the value a new
# element starts with), "reference" or "holds" (a containment role). Made
# once per class from a new element and kept, so that saving again makes
# nothing new.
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

# The elements below the root, the root first, each parent before its
# children and the children in their roles' order; a loop over an explicit
# stack, not a recursion as deep as the tree, and each element's roles are
# read once. Answers a list of {element depth parent role class values}
# (values: the role value pairs that differ from a new element's) and a
# list of the references, element role target in turn.
proc ::modelFile::walk {root} {
    set elements {}
    set refs {}
    # The stack holds {element depth parent role} entries in an array by
    # height, the next one at the top: a push and a pop copy nothing, so
    # that the walk stays linear in the model's size (a list popped with
    # lrange is copied at each pop).
    set stack(1) [list $root 0 "" ""]
    set top 1
    while {$top > 0} {
        lassign $stack($top) element depth parent role
        unset stack($top)
        incr top -1
        set class [::c::getClassName $element]
        set values {}
        set children {}
        set subs [::c::getSubElements $element]
        set entries [::modelFile::roles $class]
        if {[llength $subs] != [llength $entries]} {
            # Roles of its own: each is asked what it is.
            set entries {}
            foreach r $subs {
                set kind [expr {[::c::isAggregate $r] ? "holds"
                                : [::c::getTypeName $r] eq "VLPointer" ? "reference" : "value"}]
                lappend entries [list [::c::getRole $r] $kind {}]
            }
        }
        foreach r $subs entry $entries {
            lassign $entry name kind default
            switch -- $kind {
                holds {
                    # A containment role's sub-elements are the elements it
                    # holds, in order (asked at once: each step from an
                    # element to its successor takes longer the further it
                    # stands in the role).
                    foreach sub [::c::getSubElements $r] {
                        lappend children [list $sub [expr {$depth + 1}] $element $name]
                    }
                }
                reference {
                    set target [::c::getValue $r]
                    if {$target ne "0x0" && $target ne ""} { lappend refs $element $name $target }
                }
                default {
                    set value [::c::getValue $r]
                    if {$value ne $default} { lappend values $name $value }
                }
            }
        }
        lappend elements [list $element $depth $parent $role $class $values]
        foreach child [lreverse $children] { set stack([incr top]) $child }
    }
    return [list $elements $refs]
}

# The text of the model script that rebuilds the model below the root.
proc ::modelFile::text {root {name model}} {
    lassign [::modelFile::walk $root] elements refs
    # Which elements need an entry in e: those that hold others, and both
    # ends of a reference inside the model.
    set inside [dict create]
    set named [dict create $root 1]
    foreach entry $elements {
        lassign $entry element depth parent
        dict set inside $element 1
        if {$parent ne ""} { dict set named $parent 1 }
    }
    foreach {element role target} $refs {
        if {[dict exists $inside $target]} {
            dict set named $target 1
            dict set named $element 1
        }
    }
    set var [dict create]
    set n 0
    foreach entry $elements {
        set element [lindex $entry 0]
        if {[dict exists $named $element]} { dict set var $element "e([incr n])" }
    }

    set out "# $name -- a model of the web application modeller. Open it with File > Open\n"
    append out "# model... or \"editor --open $name\"; it builds the model through the editor's\n"
    append out "# model commands and leaves its root in ::vlAccess::rootNode.\n\n"
    foreach entry $elements {
        lassign $entry element depth parent role class values
        if {$parent eq ""} {
            set call [list model::new $class {*}$values]
        } else {
            set call "model::add \$[dict get $var $parent] [list $role $class {*}$values]"
        }
        if {$depth > 20} { set depth 20 }
        append out [string repeat "  " $depth]
        if {[dict exists $var $element]} {
            append out "set [dict get $var $element] \[$call\]\n"
        } else {
            append out $call \n
        }
    }
    if {[llength $refs]} { append out "\n# References.\n" }
    foreach {element role target} $refs {
        if {![dict exists $var $target]} {
            set class [::c::getClassName $element]
            append out "# (the [list $role] of a $class referred to an element outside the model)\n"
            continue
        }
        append out "model::ref \$[dict get $var $element] [list $role] \$[dict get $var $target]\n"
    }
    append out "\nset ::vlAccess::rootNode \$[dict get $var $root]\n"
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
# alias to the editor's own command.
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
        interp alias $slave $command {} $command
    }
    interp eval $slave {
        namespace eval ::vlAccess { variable rootNode 0x0 }
        namespace eval ::modelFile {}
    }
    return $slave
}

# Where an error of a model script happened, for its message: the file and
# the line of the script's command that failed.
proc ::modelFile::where {file options} {
    set at $file
    if {[dict exists $options -errorline]} { append at ":" [dict get $options -errorline] }
    return $at
}

# Runs the model script in a safe interpreter and answers the root it built:
# the one it left in ::vlAccess::rootNode, else the answer of the procedure
# it defined named after the file (guestbook.tcl: [guestbook]). A file that
# builds none, or fails, is an error that names the file and the line.
proc ::modelFile::load {file} {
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
        # Caught inside the safe interpreter, where the error's line in the
        # script is known.
        if {[interp eval $slave [list catch $script ::modelFile::message ::modelFile::options]] == 1} {
            set message [interp eval $slave {set ::modelFile::message}]
            set options [interp eval $slave {set ::modelFile::options}]
            return -code error -errorcode {WM MODELFILE LOAD} "[::modelFile::where $file $options]: $message"
        }
        set root 0x0
        if {[interp eval $slave {info exists ::vlAccess::rootNode}]} {
            set root [interp eval $slave {set ::vlAccess::rootNode}]
        }
        set builder ::[file rootname [file tail $file]]
        set defined [expr {[regexp {^::[A-Za-z_][A-Za-z0-9_]*$} $builder]
                           && [llength [interp eval $slave [list info procs $builder]]]}]
        if {($root eq "0x0" || $root eq "") && $defined} {
            if {[catch {interp eval $slave [list $builder]} root options]} {
                set line ""
                # The builder's own line (the name holds no character
                # special to a pattern).
                regexp "\\(procedure \"$builder\" line (\\d+)\\)" [dict get $options -errorinfo] -> line
                if {$line ne ""} { set line " (line $line of $builder)" }
                return -code error -errorcode {WM MODELFILE LOAD} "$file$line: $root"
            }
        }
    } finally {
        # The script's global variables go one by one first: deleting an
        # interpreter that still holds many thousand of them (a file saved
        # with a variable per element) takes time growing with their square.
        catch {interp eval $slave {foreach name [info globals] { unset -nocomplain $name }}}
        interp delete $slave
    }
    if {$root eq "" || $root eq "0x0" || [catch {::c::getClassName $root} class]} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "no model in \"$file\": it neither sets ::vlAccess::rootNode nor defines $builder"
    }
    if {$class ne "Root"} {
        return -code error -errorcode {WM MODELFILE LOAD} "the model of \"$file\" is a $class, not a Root"
    }
    return $root
}
