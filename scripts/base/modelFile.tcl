# modelFile.tcl -- model files: writing the open model as a model script
# (its lines written in the core, model/modelScript.h), reading such a file
# back, and running any other model script in a process of its own, in a
# safe interpreter that can build a model but not touch files or start
# programs.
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
# One array, not a variable per element. Files saved before, with a
# variable per element (set e1 ...), are read as well.
#
# Elements are written parent before child and in their order in each role,
# so inserting each at the end of its role rebuilds the tree; references
# follow once every element exists.

namespace eval ::modelFile {
    # A new element of each class, made once: the values it starts with are
    # the ones a saved model leaves out. Created on first need and kept, so
    # that saving again makes nothing new.
    variable fresh [dict create]
    # The helpers of ours a model script may call besides the ::c commands.
    variable helpers {
        ::model::new ::model::add ::model::ref
        ::wm::role ::wm::attr ::wm::className ::wm::newElement
    }
    # The limits of a load: the seconds it may run, and the megabytes the
    # process that runs a script may take, and the editor may grow by while
    # it reads a model (set from WM_OPEN_SECONDS and WM_OPEN_MEGABYTES when
    # they are given).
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
# Names of the user's files. Tcl 8.6 reads a leading "~" of a path as a
# user's home ([file normalize ~draft.tcl] asks for the user "draft.tcl",
# [file tail /m/~draft.tcl] answers "./~draft.tcl"); a name of the user's
# never means that here.

# The path with a leading "~" made an ordinary name ("./~draft.tcl").
proc ::modelFile::plain {path} {
    if {[string index $path 0] eq "~"} { return ./$path }
    return $path
}

# The path absolute, as [file normalize] makes it, "~" an ordinary name;
# but a link on the way that another account planted in a shared folder,
# which a save would not follow at the path's end, is refused in the
# guard's words (the file module walks the way: ::wm::file::normalize).
proc ::modelFile::normalize {path} { return [::wm::file::normalize [::modelFile::plain $path]] }

# The last part of the path, "~" and all.
proc ::modelFile::tail {path} {
    regexp {[^/]*$} [string trimright $path /] tail
    return $tail
}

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
    # (A name with a line feed or a ^Z in it would end the comment.)
    regsub -all {[\x00-\x1f\x7f]} $name ? name
    set head "# $name -- a model of the web application modeller. Open it with File > Open\n"
    append head "# model... or \"editor --open $name\"; it builds the model through the editor's\n"
    append head "# model commands and leaves its root in ::vlAccess::rootNode.\n\n"
    # The lines after the head in one text, not copied again here.
    return [::modelFile::native::script $root $head]
}

# Writes the model below the root into the file, through the file module
# (::wm::file::write): into a temporary file made beside the file (never
# through a link someone planted there), synced, then renamed over it, so
# that a failing write (a missing folder, a full disk) leaves the old file
# as it was. A model file that is a link gets the change in the file it
# names. An autosave (kind autosave) is readable by the user alone, and a
# link in its place is replaced, not followed. The head names the file, or
# the name given (an autosave names its model's file: an autosave of the
# model the file holds is the file's bytes), after the head given (an
# autosave's mark). A model file written in place (userFiles.h) first
# writes its record, the path record names. Answers the file's normalized
# name (the link's, when it is one).
proc ::modelFile::save {root file {kind model} {name ""} {record ""} {head ""}} {
    set file [::modelFile::normalize $file]
    if {$name eq ""} { set name [::modelFile::tail $file] }
    set text [::modelFile::text $root $name]
    set options [expr {$kind eq "autosave" ? "private" : [list follow record $record]}]
    try {
        ::wm::file::write $file $head[encoding convertto utf-8 $text] {*}$options
    } trap {WM FILE} {message options} {
        regsub {^cannot write "[^\n]*": } $message {} why
        # A lock another program holds on it: its writer may save it under
        # another name.
        set code [expr {[lindex [dict get $options -errorcode] end] eq "locked" ? "LOCKED" : "WRITE"}]
        return -code error -errorcode [list WM MODELFILE $code] "cannot write \"$file\": $why"
    }
    return $file
}

# ---------------------------------------------------------------------------
# Loading.

# A model file is opened in one of two ways. A file in the form the editor
# saves is read, not run (::modelFile::native::reader, app/modelRead.cpp):
# its words are split as Tcl splits them and each line makes its element
# through the same commands. Any other file is a script: it runs in a
# process of its own, the editor's program in its model-building mode
# (editor --build-model FILE, app/modelBuilder.cpp), which runs it in the
# safe interpreter below and writes the model it built in the saved form;
# the editor reads that. The process has the load's limits as the system's
# limits of its address space and processor time, and the editor ends it
# after the load's time, on Cancel and when its resident size passes the
# memory limit; what the script does never reaches the editor's process.
# A read stops on the same time, Cancel and memory: the editor's own
# resident size grown by more than the limit.

# A safe interpreter that can build a model: plain safe Tcl, the ::c
# commands the command table opens to a model script
# (::c::modelScriptCommands, from commands/genericCommands.def's last column
# and commands/commandTable.h: never a processor, which writes files, nor a
# change handler, which runs scripts in the process's own interpreter), and
# our model-building helpers, each an
# alias to the process's own command. It has no event loop and no waiting
# (after, vwait, update), no channels (chan: a pipe would block), no
# interpreters of its own and no zlib. Besides the helpers, none of the
# commands outside ::c reaches it (the property store, the element names,
# the tree paths, the layers'). Made in the model-building process only.
proc ::modelFile::sandbox {} {
    variable helpers
    set slave [interp create -safe]
    set commands [concat $helpers $::c::modelScriptCommands]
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
    return $slave
}

# Where an error of a model script happened, for its message: the file and
# the line of the script's command that failed.
proc ::modelFile::where {file options} {
    set at $file
    if {[dict exists $options -errorline]} { append at ":" [dict get $options -errorline] }
    return $at
}

# The text of what stopped a load: time, memory, cancel, "signal NAME",
# "status N" or "panic TEXT" (Tcl's, in the model-building process).
proc ::modelFile::stoppedBy {why} {
    variable timeLimit
    variable memoryLimit
    switch -- [lindex $why 0] {
        time { return "it ran longer than $timeLimit s" }
        memory { return "it needed more than $memoryLimit MB" }
        cancel { return "it was cancelled" }
        signal { return "it ended with signal [lindex $why 1]" }
        status { return "it ended with status [lindex $why 1]" }
        panic { return "it ended with Tcl's panic \"[lindex $why 1]\"" }
    }
    return $why
}

proc ::modelFile::stopped {file why} {
    return -code error -errorcode [list WM MODELFILE STOPPED {*}$why] \
        "stopped loading \"$file\": [::modelFile::stoppedBy $why]"
}

# Called about every tenth of a second while a file loads (started: the
# milliseconds of the clock when it began; resident: the editor's resident
# bytes then): an error once the load has run past its time, once the
# editor has grown by more than the memory limit (a saved model takes
# many times its text in memory), or once the caller's watch command
# (called with the milliseconds since the start) answers true.
proc ::modelFile::watch {file started resident watch} {
    variable timeLimit
    variable memoryLimit
    set elapsed [expr {[clock milliseconds] - $started}]
    if {$elapsed >= 1000 * $timeLimit} { ::modelFile::stopped $file time }
    if {[::modelFile::native::resident] - $resident > (wide($memoryLimit) << 20)} {
        ::modelFile::stopped $file memory
    }
    if {[llength $watch] && [uplevel #0 [list {*}$watch $elapsed]]} {
        ::modelFile::stopped $file cancel
    }
}

# The most bytes a read of a model file (or of an autosave of it) answers:
# a quarter of the load's memory limit, and no more than a Tcl value holds
# (the file module refuses a larger limit of a read).
proc ::modelFile::readLimit {} {
    variable memoryLimit
    return [expr {min((wide($memoryLimit) << 20) / 4, 0x7fffffff)}]
}

# The bytes of a model file, read through the file module: only a regular
# file (a link to one is fine; a device, a FIFO or a /proc file is refused
# at once, never read), of at most a quarter of the load's memory limit
# counted while it is read, and not beginning with a NUL byte (a file of NUL
# bytes is refused at once). An error of what stopped it:
# {WM MODELFILE STOPPED memory} for a file too large, else
# {WM MODELFILE STOPPED <fault>} (notRegular, notText, missing, ...).
proc ::modelFile::readBytes {file} {
    variable memoryLimit
    try {
        return [::wm::file::read $file [::modelFile::readLimit] text]
    } trap {WM FILE tooLarge} {} {
        set bound "a quarter of $memoryLimit MB"
        if {[::modelFile::readLimit] < (wide($memoryLimit) << 20) / 4} {
            set bound "[::modelFile::readLimit] bytes, the most a read takes"
        }
        return -code error -errorcode {WM MODELFILE STOPPED memory} \
            "stopped loading \"$file\": the file is larger than $bound"
    } trap {WM FILE} {message options} {
        regsub {^cannot read "[^\n]*": } $message {} why
        return -code error -errorcode [list WM MODELFILE STOPPED [lindex [dict get $options -errorcode] 2]] \
            "stopped loading \"$file\": $why"
    }
}

# The text of a model file's bytes, read as UTF-8, as a channel reads text:
# a carriage return, alone or before a line feed, is a line feed.
proc ::modelFile::decode {bytes} {
    return [string map [list \r\n \n \r \n] [encoding convertfrom utf-8 $bytes]]
}

# The model the script file builds (bytes: what the editor read of it), in
# the saved form: run in the model-building process (app/modelBuilder.cpp),
# in a safe interpreter. The root is the one it left in ::vlAccess::rootNode,
# else the answer of the procedure it defined named after the file
# (guestbook.tcl: [guestbook]), called with the arguments. A file that
# builds none, or fails, is an error that names the file and the line.
proc ::modelFile::build {file bytes args} {
    set script [::modelFile::decode $bytes]
    set slave [::modelFile::sandbox]
    interp eval $slave [list info script $file]
    # The script's error with its own options (its line in the script).
    set code [interp eval $slave [list catch $script ::modelFile::message ::modelFile::options]]
    if {$code == 1} {
        lassign [interp eval $slave {list $::modelFile::message $::modelFile::options}] message options
        # The words the command frame puts before an operation's error are
        # the core's, not the script's: told by the error's code, they go
        # here, where the code is still known (the editor reads only this
        # text of a model-building process).
        set code [expr {[dict exists $options -errorcode] ? [dict get $options -errorcode] : {}}]
        if {[lrange $code 0 2] eq {WM CORE FUNCTION} && [info exists ::c::coreErrors]} {
            set words [dict get $::c::coreErrors FUNCTION]
            if {[string first $words $message] == 0} {
                set message [string range $message [string length $words] end]
            }
        }
        return -code error -errorcode {WM MODELFILE LOAD} "[::modelFile::where $file $options]: $message"
    }
    if {[catch {interp eval $slave {
            if {[info exists ::vlAccess::rootNode]} { set ::vlAccess::rootNode } else { return 0x0 }
        }} root]} {
        set root 0x0
    }
    set builder ::[file rootname [::modelFile::tail $file]]
    set defined 0
    if {[regexp {^::[A-Za-z_][A-Za-z0-9_]*$} $builder]} {
        set defined [expr {![catch {interp eval $slave [list info procs $builder]} found] && $found ne ""}]
    }
    if {[::wm::isNull $root] && $defined} {
        if {[catch {interp eval $slave [list $builder {*}$args]} root options]} {
            set line ""
            # The builder's own line (the name holds no character
            # special to a pattern).
            regexp "\\(procedure \"$builder\" line (\\d+)\\)" [dict get $options -errorinfo] -> line
            if {$line ne ""} { set line " (line $line of $builder)" }
            return -code error -errorcode {WM MODELFILE LOAD} "$file$line: $root"
        }
    }
    if {[::wm::isNull $root]} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "no model in \"$file\": it neither sets ::vlAccess::rootNode nor defines $builder"
    }
    set class [::wm::className $root]
    if {$class eq ""} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "no model in \"$file\": its root is no element the file made"
    }
    if {$class ne "Root"} {
        return -code error -errorcode {WM MODELFILE LOAD} "the model of \"$file\" is a $class, not a Root"
    }
    return [::modelFile::text $root [::modelFile::tail $file]]
}

# Runs the script file (bytes: what was read of it, given to the process on
# its standard input, so that the file is read once) in the model-building
# process, its builder given the arguments, and answers what it wrote (the
# model in the saved form); the watch command (::modelFile::watch) is called
# between waits. An error names the file: the script's own, or what ended
# the process.
proc ::modelFile::buildApart {file bytes watch arguments} {
    variable timeLimit
    variable memoryLimit
    set child [::modelFile::native::start [info nameofexecutable] \
                   [list --build-model $file {*}$arguments] $memoryLimit [expr {$timeLimit + 1}] $bytes]
    try {
        while {[set end [::modelFile::native::wait $child 50]] eq ""} {
            uplevel #0 $watch
        }
    } finally {
        ::modelFile::native::stop $child
    }
    set how [dict get $end end]
    set errors [string trimright [dict get $end errors] \n]
    switch -- [lindex $how 0] {
        built {}
        failed { return -code error -errorcode {WM MODELFILE LOAD} $errors }
        panic {
            # Its last line: what the script wrote to its error output goes before.
            ::modelFile::stopped $file [list panic [lindex [split $errors \n] end]]
        }
        default { ::modelFile::stopped $file $how }
    }
    return [dict get $end output]
}

# Reads the text in the saved form (its errors name the file) in slices
# of a tenth of a second, the watch command called between them and once
# at the end: the event loop runs only between slices, never inside the
# reader. Answers the root, or "" for a text in another form. A read that
# fails or is stopped keeps nothing it made.
proc ::modelFile::readSaved {text file watch} {
    set reader [::modelFile::native::reader $text $file]
    try {
        while {[set state [$reader step 100]] eq "more"} {
            uplevel #0 $watch
        }
        if {$state eq "other"} { return "" }
        uplevel #0 $watch
        return [$reader take]
    } finally {
        # (A handler run by the watch may have deleted it.)
        if {[llength [info commands $reader]]} { rename $reader {} }
    }
}

# Where the cut mark (::wm::file::cutMarkOf's dict) says the model of its
# save is kept, in words for the user.
proc ::modelFile::cutRecord {cut} {
    if {![dict exists $cut record] && ![dict get $cut whole]} { return "its mark is cut short, and names no record" }
    if {![dict exists $cut record]} { return "its mark names no record the editor writes" }
    if {[dict get $cut record] eq "elsewhere"} {
        return "its record, the model that save wrote, was kept in the folder \"elsewhere\" of the\
            editor's state folder of the account that saved it"
    }
    return "its record, the model that save wrote, was kept in \"[dict get $cut record]\""
}

# Opens the model file and answers its root: read when it is in the saved
# form, else built apart and read from what that wrote. A file that builds
# none, or fails, is an error that names the file (and the line); so is a
# load stopped when it has run longer than ::modelFile::timeLimit seconds,
# needed more than ::modelFile::memoryLimit MB, or when the watch command
# (called with the milliseconds since the start, about every tenth of a
# second) answers true. A load that fails keeps nothing it made. The file
# is read once; a script's builder is given the arguments (a saved model
# takes none: they are not used). A file that begins with the mark a save
# in place cuts into its head (::wm::file::cutMarkOf: that save did not
# end) holds no model as it is, whatever name it is opened by: it is
# refused before any reader or the model-building process sees it, an
# error {WM MODELFILE CUT} that says where its record was.
#
# With bytes given, they stand for the file's (a copy of the file as it was
# before a save, read elsewhere): the model is built as the file's.
proc ::modelFile::load {file {watch {}} {arguments {}} args} {
    if {[llength $args] > 1} {
        error "wrong # args: should be \"::modelFile::load file ?watch? ?arguments? ?bytes?\""
    }
    if {[llength $args]} {
        set bytes [lindex $args 0]
    } else {
        set bytes [::modelFile::readBytes $file]
    }
    set cut [::wm::file::cutMarkOf $bytes]
    if {[dict size $cut]} {
        return -code error -errorcode {WM MODELFILE CUT} \
            "stopped loading \"$file\": a save of it did not end, and it holds that save's mark in\
             place of a model: [::modelFile::cutRecord $cut]"
    }
    set watcher [list ::modelFile::watch $file [clock milliseconds] [::modelFile::native::resident] $watch]
    set root [::modelFile::readSaved [::modelFile::decode $bytes] $file $watcher]
    if {$root ne ""} { return $root }
    set text [::modelFile::buildApart $file $bytes $watcher $arguments]
    if {[catch {::modelFile::readSaved $text "" $watcher} root options]} {
        if {[lrange [dict get $options -errorcode] 0 2] eq {WM MODELFILE STOPPED}} {
            return -options $options $root
        }
        regsub {^:(\d+): } $root {line \1: } root
        return -code error -errorcode {WM MODELFILE LOAD} \
            "stopped loading \"$file\": the model it built was refused ($root)"
    }
    if {$root eq ""} {
        return -code error -errorcode {WM MODELFILE LOAD} \
            "stopped loading \"$file\": what it wrote is not a model"
    }
    return $root
}
