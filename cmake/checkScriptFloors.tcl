# tclsh cmake/checkScriptFloors.tcl SOURCE_DIR ?STAMP?
#
# The floors of the scripts (MAINTAINING.md, "The scripts' floors"; the map
# is cmake/scriptFloorMap.tcl): a procedure's floor is the floor of the
# folder of the file that defines it, and a file may call (or name, as a
# command to run later) the procedures of its own folder and of the folders
# on lower floors, and those of a folder beside it on its own floor that
# names it among its users; never a procedure of a higher floor. Each
# procedure is defined once, by its full name ("proc ::ns::name"): a second
# definition of a name anywhere fails, and so does a definition by a name
# without its namespace. A procedure's name begins with a root of its
# folder (the map's scriptRoots, each root one folder's), so that it says
# where the procedure is; the map's keptNames keeps the few others, each
# for the folder that defines it. The references that the metamodel's table marks as
# followed by a double click (Opens) or as naming a callee (Calls) are read
# from the table, never written by hand: a line of a script that names such
# a reference's class and role fails. No script reaches the file system
# past the file module's commands (::wm::file::*): a subcommand of file but
# those of a path's text alone, glob, cd, load, a source of anything but the
# program's own scripts, open of anything but a pipe, a program run (exec, a
# pipe) or a script sourced that the table runsListed does not name, and an
# option -file fail. The core's raw edits of a model stand only in the
# files of the edit path the map names (rawEditFiles). A folder names no
# namespace the map's unnamed keeps from it (the windows reach a layer only
# through ::layers::calls), and a bare catch says why its error may go. The
# first few faults of each kind are listed and the script exits with 1,
# which fails the build (the build runs it whenever a script changes) and
# the test script_floors; with a STAMP file it writes the stamp when the
# floors hold.
#
# What is read of a script: its lines, less the comments (a line whose first
# word begins with "#", and what follows ";#"). A name of a procedure is a
# word of two or more parts joined by "::" (with or without the leading
# "::"), or of one part after "::" (::getImageId), wherever it stands (a
# command, a command list, a string); a name built at run time
# ("proc ::vlDraw::$name"), a call by a name relative to a namespace and a
# variable are not seen.

if {[llength $argv] < 1 || [llength $argv] > 2} {
    puts stderr "usage: tclsh checkScriptFloors.tcl SOURCE_DIR ?STAMP?"
    exit 2
}
lassign $argv top stamp
set top [file normalize $top]
source [file join [file dirname [file normalize [info script]]] scriptFloorMap.tcl]

set floorOf [dict create]
set usersOf [dict create]
foreach {folder floor users} $scriptFloorMap {
    dict set floorOf $folder $floor
    dict set usersOf $folder $users
}

# Every script below scripts/ (the templates the build fills in, *.tcl.in,
# too), by its path from the top of the tree.
proc scriptsUnder {dir} {
    set out {}
    foreach path [lsort [glob -nocomplain -directory $dir -types f *.tcl *.tcl.in]] { lappend out $path }
    foreach sub [lsort [glob -nocomplain -directory $dir -types d *]] {
        lappend out {*}[scriptsUnder $sub]
    }
    return $out
}

# The code of a line: "" for a comment.
proc code {line} {
    if {[regexp {^\s*#} $line]} { return "" }
    set at [string first ";#" $line]
    if {$at >= 0} { set line [string range $line 0 [expr {$at - 1}]] }
    return $line
}

set faults [dict create]
proc fault {kind text} {
    global faults
    dict lappend faults $kind $text
}

set files {}
foreach path [scriptsUnder [file join $top scripts]] {
    set file [string range $path [string length $top/] end]
    set folder [file dirname [string range $file [string length scripts/] end]]
    if {![dict exists $floorOf $folder]} {
        fault folder "$file lies in scripts/$folder, which the map has no row for"
        continue
    }
    set f [open $path]
    set lines [split [read $f] \n]
    close $f
    lappend files $file $folder $lines
}

# The definitions: name -> {file line folder} ...
set defined [dict create]
foreach {file folder lines} $files {
    set number 0
    foreach line $lines {
        incr number
        if {![regexp {^\s*proc\s+(\S+)} [code $line] -> name]} continue
        if {[string match {*[$\[]*} $name]} continue
        if {![string match ::* $name]} {
            fault unqualified "$file:$number defines \"$name\" without its full name (::namespace::name)"
            continue
        }
        dict lappend defined $name [list $file $number $folder]
    }
}
dict for {name places} $defined {
    if {[llength $places] < 2} continue
    set where [lmap place $places {
        lassign $place file number folder
        format "%s:%s (%s, floor %s)" $file $number $folder [dict get $floorOf $folder]
    }]
    fault twice "$name is defined [llength $places] times: [join $where {, }]"
}

# The roots (cmake/scriptFloorMap.tcl's scriptRoots): each folder of the
# map has its row, each root is one folder's, and a procedure's root is
# its folder's, unless the map's keptNames keeps the name for its folder;
# a kept row names a procedure of its folder whose root is another's.
set rootOwner [dict create]
foreach {folder roots} $scriptRoots {
    if {![dict exists $floorOf $folder]} {
        fault roots "the roots of scripts/$folder: the map has no row for the folder"
        continue
    }
    foreach root $roots {
        if {[dict exists $rootOwner $root]} {
            fault roots "the root $root belongs to scripts/[dict get $rootOwner $root] and to scripts/$folder"
        } else {
            dict set rootOwner $root $folder
        }
    }
}
foreach {folder floor users} $scriptFloorMap {
    if {![dict exists $scriptRoots $folder]} { fault roots "scripts/$folder has no row of roots" }
}
# The root of a procedure's full name ("::" for the global namespace).
proc rootOf {name} {
    set parts [regexp -all -inline {[^:]+} $name]
    if {[llength $parts] < 2} { return :: }
    return [lindex $parts 0]
}
# The row of keptNames that keeps the name: {name folder why}, or {}.
proc keptRowOf {name} {
    global keptNames
    foreach {kept folder why} $keptNames {
        if {$kept eq $name || ([string range $kept end-2 end] eq "::*"
                               && [string first [string range $kept 0 end-1] $name] == 0)} {
            return [list $kept $folder $why]
        }
    }
    return {}
}
set keptUsed [dict create]
dict for {name places} $defined {
    set root [rootOf $name]
    foreach place $places {
        lassign $place file number folder
        if {[dict exists $rootOwner $root] && [dict get $rootOwner $root] eq $folder} continue
        lassign [keptRowOf $name] kept keptFolder
        if {$kept ne "" && $keptFolder eq $folder} {
            dict set keptUsed $kept 1
            continue
        }
        set owner "belongs to no folder"
        if {[dict exists $rootOwner $root]} { set owner "belongs to scripts/[dict get $rootOwner $root]" }
        set roots [lmap r [dict get $scriptRoots $folder] { expr {$r eq "::" ? $r : "::$r"} }]
        fault root "$file:$number defines $name, whose root [expr {$root eq "::" ? "(the global namespace)" : "::$root"}]\
            $owner: name it in a root of scripts/$folder ([join $roots {, }]), or keep it in the map's keptNames"
    }
}
foreach {kept folder why} $keptNames {
    if {[dict exists $rootOwner [rootOf $kept]] && [dict get $rootOwner [rootOf $kept]] eq $folder} {
        fault kept "the map keeps $kept for scripts/$folder, whose own root it is"
    } elseif {![dict exists $keptUsed $kept]} {
        fault kept "the map keeps $kept for scripts/$folder, which defines no such procedure"
    }
}

# Whether a file of folder `from` may call a procedure of folder `to`.
proc mayCall {from to} {
    global floorOf usersOf
    if {$from eq $to} { return 1 }
    if {[dict get $floorOf $to] < [dict get $floorOf $from]} { return 1 }
    return [expr {$from in [dict get $usersOf $to]}]
}

# The lines of a file's code that name something by "::": pairs of the
# line's number and its code.
proc namingLines {lines} {
    set out {}
    set number 0
    foreach line $lines {
        incr number
        set text [code $line]
        if {[string first :: $text] >= 0} { lappend out $number $text }
    }
    return $out
}

foreach {file folder lines} $files {
    foreach {number text} [namingLines $lines] {
        foreach word [regexp -all -inline {(?:::)?[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*} $text] {
            if {[string first :: $word] < 0} continue
            if {![string match ::* $word]} { set word ::$word }
            if {![dict exists $defined $word]} continue
            lassign [lindex [dict get $defined $word] 0] toFile - to
            if {[mayCall $folder $to]} continue
            fault upward [format "%s:%s (%s, floor %s) names %s of %s (%s, floor %s)" $file $number \
                $folder [dict get $floorOf $folder] $word $toFile $to [dict get $floorOf $to]]
        }
    }
}

# A catch that keeps neither the result nor the options (catch {...} as a
# command of its own) says why the error may go: a comment on the line
# before, or one after ";#" on its own line. (A catch that keeps what it
# caught, or whose answer a condition reads, is no bare one.)
proc bareCatches {line} {
    set count 0
    set at 0
    while {[regexp -start $at -indices {(?:^|[;\{])\s*catch\s+\{} $line found]} {
        set open [lindex $found 1]
        set at [expr {$open + 1}]
        # The braced word's end, then what follows it.
        set depth 0
        for {set i $open} {$i < [string length $line]} {incr i} {
            set ch [string index $line $i]
            if {$ch eq "\\"} { incr i; continue }
            if {$ch eq "\{"} { incr depth } elseif {$ch eq "\}"} { if {[incr depth -1] == 0} break }
        }
        set rest [string trimleft [string range $line [expr {$i + 1}] end]]
        if {$rest eq "" || [string match "\[;\}\]*" $rest]} { incr count }
    }
    return $count
}
foreach {file folder lines} $files {
    set number 0
    set before ""
    foreach line $lines {
        incr number
        set text [code $line]
        if {[bareCatches $text] && ![regexp {^\s*#} $before] && [string first ";#" $line] < 0} {
            fault bareCatch "$file:$number drops an error by a bare catch: say why on the line before or after ;#,\
                or catch only the error it expects"
        }
        set before $line
    }
}

# The namespaces a folder names nowhere (the map's unnamed): a word of a
# line's code in it, the namespace's own name or a name in it, fails.
foreach {file folder lines} $files {
    foreach {name namespace} $unnamed {
        if {$name ne $folder} continue
        # (A root's name: ::ns or ns:: not inside another name, as the
        # tail of ::viewWindows::dialogWindow is.)
        set ns [string range $namespace 2 end]
        set pattern "(?:^|\[^\\w:\])(?:::${ns}(?:::|\\M)|${ns}::)"
        foreach {number text} [namingLines $lines] {
            if {[regexp $pattern $text]} {
                fault unnamed "$file:$number names $namespace, which scripts/$folder asks only through\
                    ::layers::calls"
            }
        }
    }
}

# The core's raw edits of a model (the map's rawEdits) stand only in the
# files the map's rawEditFiles names: elsewhere a change of the open model
# would be one the undo steps never see.
foreach {file folder lines} $files {
    if {$file in $rawEditFiles} continue
    foreach {number text} [namingLines $lines] {
        foreach command $rawEdits {
            set tail [string range $command 2 end]
            if {[regexp "(?:^|\[^\\w:\])(?:::)?${tail}\\M" $text]} {
                fault rawEdit "$file:$number names $command, a change of the model that undo does not\
                    see: make it through the edit path (::modelEdit::insertElement, extractElement,\
                    moveElement, setValue)"
            }
        }
    }
}

# The variables of a namespace, named by their full names (::ns::name): a
# variable belongs to each folder whose files write or declare it (set,
# variable in a namespace eval, lappend, incr, append, unset, array set,
# dict set), and a file may read it (a $ before its name, info exists, a
# one-word set, an upvar, a trace or a vwait on it) only where it may call
# the procedures of one of those folders; the map's variableReads names the
# reads allowed past that. A variable's name in an array element
# (::ns::name(key)) is the array's. A lower floor that reads what a higher
# one sets declares it itself (variable name, without a value), which says
# where the name lives without changing what it holds.
set writers [dict create]
set writePattern {\m(?:set|lappend|incr|append|unset|variable|array\s+set|array\s+unset|dict\s+(?:set|unset|lappend|append|incr))\s+(?:-nocomplain\s+)?(::[A-Za-z_]\w*(?:::[A-Za-z_]\w*)+)}
proc namespaceVariables {text namespace} {
    # The names a "variable" statement of a namespace eval declares.
    set out {}
    if {$namespace eq ""} { return $out }
    if {[regexp {^\s*variable\s+([A-Za-z_]\w*)} $text -> name]} { lappend out ${namespace}::$name }
    return $out
}
foreach {file folder lines} $files {
    set number 0
    # The namespace eval the line stands in, and the brace depth it opened at.
    set stack {}
    set depth 0
    foreach line $lines {
        incr number
        set text [code $line]
        set namespace [lindex $stack end 0]
        set names [namespaceVariables $text $namespace]
        foreach {- name} [regexp -all -inline $writePattern $text] { lappend names $name }
        foreach name $names {
            regsub {\(.*$} $name {} name
            if {![dict exists $writers $name]} { dict set writers $name {} }
            set known [dict get $writers $name]
            if {$folder ni [lmap w $known { lindex $w 0 }]} {
                dict lappend writers $name [list $folder $file]
            }
        }
        if {[regexp {^\s*namespace\s+eval\s+(::[\w:]+)\s+\{\s*$} $text -> ns]} {
            lappend stack [list $ns $depth]
        }
        incr depth [expr {[regexp -all {\{} $text] - [regexp -all {\}} $text]}]
        while {[llength $stack] && $depth <= [lindex $stack end 1]} { set stack [lrange $stack 0 end-1] }
    }
}
set readPattern {\$\{?(::[A-Za-z_]\w*(?:::[A-Za-z_]\w*)+)|\m(?:info\s+exists|upvar\s+#0|trace\s+add\s+variable|vwait)\s+(::[A-Za-z_]\w*(?:::[A-Za-z_]\w*)+)|\[set\s+(::[A-Za-z_]\w*(?:::[A-Za-z_]\w*)+)\]}
set allowedReads [dict create]
foreach {name folders} $variableReads { dict set allowedReads $name $folders }
foreach {file folder lines} $files {
    foreach {number text} [namingLines $lines] {
        set seen {}
        foreach {- a b c} [regexp -all -inline $readPattern $text] {
            set name $a$b$c
            if {$name in $seen || ![dict exists $writers $name]} continue
            lappend seen $name
            set places [dict get $writers $name]
            if {[llength [lsearch -all -inline -exact [lmap w $places { mayCall $folder [lindex $w 0] }] 1]]} continue
            if {[dict exists $allowedReads $name] && $folder in [dict get $allowedReads $name]} continue
            lassign [lindex $places 0] to toFile
            fault variable [format "%s:%s (%s, floor %s) reads %s, written by %s (%s, floor %s)" \
                $file $number $folder [dict get $floorOf $folder] $name $toFile $to [dict get $floorOf $to]]
        }
    }
}

# The references the table marks: Opens (a double click follows them) and
# Calls (they name a callee). Their class and role are not written together
# on a line of a script: the scripts read the table.
set table [file join $top model metamodel.def]
set f [open $table]
set rows [read $f]
close $f
set marked {}
foreach {- type role opens calls} [regexp -all -inline \
        {WM_REFERENCE\((\w+),\s*(\w+),\s*[01],\s*\w+,\s*\w*,\s*[01],\s*([01]),\s*(\w*),\s*\w+\)} $rows] {
    if {$opens || $calls ne ""} { lappend marked $type $role }
}
if {![llength $marked]} { fault table "$table has no reference marked Opens or Calls" }
foreach {file folder lines} $files {
    set number 0
    foreach line $lines {
        incr number
        set text [code $line]
        foreach {type role} $marked {
            if {[regexp "\\m$type\\M" $text] && [regexp "\\m$role\\M" $text]} {
                fault byHand "$file:$number names $type.$role by hand: read it from\
                    ::metamodel::referenceTargets (the Opens and Calls columns of model/metamodel.def)"
            }
        }
    }
}

# The scripts reach the file system through the file module's commands
# alone (::wm::file::*, tcl/fileCommands.cpp), checked against what is
# allowed: where a command begins (a line's start, after "[", ";", "{", a
# quote or "{} ", after "list", or after a command that runs its words as
# a command: eval, uplevel, after, interp eval), file is called only with a
# subcommand that works on the path's text alone (filePathOnly), and Tcl's
# commands of the ensemble by name (tcl::file::*) likewise wherever they
# stand; a word Tcl's file takes for a subcommand (a whole one, or an
# abbreviation only it begins, "file del") is that subcommand, from Tcl's
# own map of them. glob, cd and load are called nowhere; source reads
# only the program's own scripts beside the loader ([file join [file
# dirname [info script]] ...], [file join $::wm::scriptDir ...]); open
# opens a pipe alone; and a program runs (exec, open of a pipe), or a
# script another names is sourced, only as the table runsListed names it
# for its file, by the word that names it on the line; no option -file or -maskfile hands Tk a file by its
# name. A procedure's list of arguments is no command.
set filePathOnly {dirname extension join nativename normalize pathtype rootname separator split tail}
set fileSubcommands [dict keys [namespace ensemble configure ::file -map]]
# The programs the scripts run and the script they source by another's
# name, and why each is no call on the user's files past the module: rows
# of the file, what it does (exec, pipe, source), the word that names the
# program or the script on the line, and why.
set runsListed {
    scripts/layers/common/treeBuilder.tcl exec {$dotProgram}
        "Graphviz's dot lays out a tree: its text in, its layout out, no file"
    scripts/windows/saving.tcl pipe {$gs}
        "Ghostscript converts a picture in the editor's own folder, whose result the module reads"
    scripts/main.tcl source {$script}
        "the script the command line names (editor --trusted-script), run as its user asks"
}
set commandStart {(?:^|[[;\{"]|\{\}\s|\mlist\s|\m(?:eval|uplevel(?:\s+#?\d+)?|after\s+(?:idle|\d+)|interp\s+eval\s+\S+)\s)\s*(?:::)?}
# (Not after ";" or a quote for open of a word: a message's text may hold
# "; open the model".)
set openStart {(?:^|[[\{]|\{\}\s|\mlist\s|\m(?:eval|uplevel(?:\s+#?\d+)?|after\s+(?:idle|\d+)|interp\s+eval\s+\S+)\s)\s*(?:::)?}
set ownScripts {^\[file join (?:\[file dirname \[(?:file normalize \[)?info script\]\]\]?|\$::wm::scriptDir)\s}
# The subcommand of file the word stands for ("" for none: Tcl's file
# fails on it).
proc fileSubcommand {word} {
    global fileSubcommands
    if {$word in $fileSubcommands} { return $word }
    set begun [lmap sub $fileSubcommands { if {[string first $word $sub] == 0} { set sub } else continue }]
    if {[llength $begun] == 1} { return [lindex $begun 0] }
    return ""
}
# Whether the line of the file does what (exec, pipe, source) to what it
# names, as the table says.
proc listedRun {file what text} {
    global runsListed
    foreach {listed does word why} $runsListed {
        if {$listed eq $file && $does eq $what && [string first $word $text] >= 0} { return 1 }
    }
    return 0
}
foreach {file folder lines} $files {
    set number 0
    foreach line $lines {
        incr number
        set text [code $line]
        # A procedure's arguments (one level of defaults) are no command.
        regsub {^(\s*proc\s+\S+\s+)\{(?:[^{}]|\{[^{}]*\})*\}} $text {\1{}} text
        foreach {- sub} [regexp -all -inline "${commandStart}file\\s+(\\w+)" $text] {
            set called [fileSubcommand $sub]
            if {$called ne "" && $called ni $filePathOnly} {
                fault fileCalls "$file:$number calls file $sub"
            }
        }
        foreach {- sub} [regexp -all -inline {(?:::)?\mtcl::file::(\w+)} $text] {
            if {$sub ni $filePathOnly} { fault fileCalls "$file:$number calls tcl::file::$sub" }
        }
        foreach {- what} [regexp -all -inline "${commandStart}(glob|cd|load)\\M" $text] {
            fault fileCalls "$file:$number calls $what"
        }
        foreach {- rest} [regexp -all -inline "${commandStart}source\\s+(\[^\\n\]*)" $text] {
            if {![regexp $ownScripts $rest] && ![listedRun $file source $text]} {
                fault fileCalls "$file:$number sources a file that is none of the program's own scripts"
            }
        }
        foreach {- what} [regexp -all -inline "${openStart}open\\s+(\\S+)" $text] {
            if {![string match {|*} $what] && ![string match {"|*} $what]} {
                fault fileCalls "$file:$number calls open of a file"
            } elseif {![listedRun $file pipe $text]} {
                fault fileCalls "$file:$number runs a program (open of a pipe) that runsListed does not name for it"
            }
        }
        foreach {- what} [regexp -all -inline {[;"]\s*(?:::)?open\s+([$[]\S*)} $text] {
            fault fileCalls "$file:$number calls open of a file"
        }
        if {[regexp "${commandStart}exec\\M" $text] && ![listedRun $file exec $text]} {
            fault fileCalls "$file:$number runs a program (exec) that runsListed does not name for it"
        }
        if {[regexp {(?:^|\s)-(?:mask)?file\M} $text]} {
            fault fileCalls "$file:$number hands a file by its name to an option -file"
        }
    }
}

# Every script of the floors' folders is loaded: loadOrder.tcl's order
# names it, or a file loaded from its folder sources it as one of its parts
# (by its name beside it, "source [file join [file dirname [info script]]
# name.tcl]", or in a "foreach part {...}" list that a line below sources as
# $part.tcl), and every file the order names is there. A layer's folder
# (layers/name) loads from name.tcl; the scripts beside the editor (".")
# are the loader and its callers, which no order names. A template the
# build fills in counts as the file it fills (name.tcl.in as name.tcl).
# The order is read as the text of its variable, never run; its folders
# come in the map's order.
set f [open [file join $top scripts loadOrder.tcl]]
set orderText [read $f]
close $f
set loadOrder {}
if {[regexp -indices {\n\s*variable loadOrder \{} $orderText at]} {
    set text ""
    foreach line [split [string range $orderText [lindex $at 1] end] \n] {
        append text $line \n
        if {[info complete $text]} break
    }
    set loadOrder [string range [string trim $text] 1 end-1]
}
if {[catch {dict size $loadOrder} n] || $n == 0} {
    fault order "scripts/loadOrder.tcl holds no order (variable loadOrder {folder {file ...} ...}) the check can read"
    set loadOrder {}
}
# The order's folders come in the map's order, its rows from the bottom
# floor up, each a row of the map.
set rows [lmap {folder floor users} $scriptFloorMap {set folder}]
set highest -1
foreach folder [dict keys $loadOrder] {
    set at [lsearch -exact $rows $folder]
    if {$at < 0} {
        fault order "scripts/loadOrder.tcl's order names scripts/$folder, which the map has no row for"
    } elseif {$at < $highest} {
        fault order "scripts/loadOrder.tcl's order loads scripts/$folder after scripts/[lindex $rows $highest],\
            which the map puts above it"
    }
    set highest [expr {max($highest, $at)}]
}
set roots [dict create]
dict for {folder names} $loadOrder { dict set roots $folder $names }
foreach {folder floor users} $scriptFloorMap {
    if {[dict exists $roots $folder]} continue
    if {[regexp {^layers/(\w+)$} $folder -> layer]} {
        dict set roots $folder [list $layer.tcl]
    } elseif {$folder ne "."} {
        fault order "scripts/$folder is a floor's folder scripts/loadOrder.tcl's order does not name"
    }
}
# The parts a file's code sources from beside it.
proc partsOf {lines} {
    set out {}
    set listed {}
    foreach line $lines {
        set text [code $line]
        if {[regexp {^\s*foreach\s+part\s+\{([^\}]*)\}} $text -> names]} { set listed $names }
        if {[regexp {source\s+\[file join \[file dirname \[info script\]\] ([\w.]+\.tcl)\]} $text -> name]} {
            lappend out $name
        }
        if {[regexp {source\s+\[file join \[file dirname \[info script\]\] \$part\.tcl\]} $text]} {
            foreach name $listed { lappend out $name.tcl }
        }
    }
    return $out
}
set linesOf [dict create]
foreach {file folder lines} $files {
    regsub {\.tcl\.in$} [file tail $file] .tcl name
    dict set linesOf $folder $name $lines
}
dict for {folder names} $roots {
    set reached {}
    set pending $names
    while {[llength $pending]} {
        set pending [lassign $pending name]
        if {$name in $reached} continue
        lappend reached $name
        if {![dict exists $linesOf $folder $name]} {
            fault order "scripts/loadOrder.tcl's order loads scripts/$folder/$name, which is not there"
            continue
        }
        lappend pending {*}[partsOf [dict get $linesOf $folder $name]]
    }
    if {![dict exists $linesOf $folder]} continue
    foreach name [lsort [dict keys [dict get $linesOf $folder]]] {
        if {$name ni $reached} {
            fault unloaded "scripts/$folder/$name is loaded by nothing: name it in scripts/loadOrder.tcl's\
                order, or source it from the file of its folder it is a part of"
        }
    }
}

set what {
    folder      "script(s) in a folder the map does not name"
    unqualified "procedure(s) defined without their full name"
    twice       "procedure(s) defined more than once"
    upward      "name(s) of a procedure of a floor above, or of a folder beside that may not use it"
    variable    "read(s) of a variable of a floor above, or of a folder beside that may not use it"
    byHand      "reference(s) of the table's Opens or Calls written by hand"
    table       "table(s) the check can't read"
    order       "fault(s) of the order the scripts load in"
    unloaded    "script(s) of a floor's folder that nothing loads"
    fileCalls   "call(s) on the file system past the file module's commands (::wm::file::*)"
    roots       "fault(s) of the map's roots"
    root        "procedure(s) defined outside their folder's roots"
    kept        "kept name(s) the scripts do not bear out"
    unnamed     "name(s) of a namespace the folder reaches only through another's calls"
    bareCatch   "bare catch(es) that do not say why the error may go"
    rawEdit     "raw edit(s) of a model outside the edit path"
}
if {[dict size $faults]} {
    dict for {kind list} $faults {
        puts stderr "[llength $list] [dict get $what $kind]:"
        foreach text [lrange $list 0 [expr {[info exists ::env(WM_ALL_FAULTS)] ? "end" : 9}]] { puts stderr "  $text" }
        if {[llength $list] > 10} { puts stderr "  ..." }
    }
    puts stderr "(the scripts' floors: cmake/scriptFloorMap.tcl and MAINTAINING.md, \"The scripts' floors\")"
    exit 1
}
if {$stamp ne ""} {
    set f [open $stamp w]
    puts $f "the scripts' floors hold"
    close $f
}
