# roads.test.tcl -- the editor's scripts reach a fact of the model by one
# road: a handle is tested for the null handle by ::wm::isNull, never
# compared with "0x0" by hand; an element's class is asked of
# ::wm::className, which alone of the scripts calls the core's
# ::c::getClassName (the core asks it too, through its proxy); the edit
# path (scripts/base/editPath.tcl and its parts), the model files' scripts
# and the model's core name
# nothing of the layers above them (the views, their windows, the pane, the
# canvas), which hear of a change through ::modelEdit::listen and
# ::modelEdit::hook; the model's raw changes are made where undo sees them
# or where there is nothing for it to see.
package require tcltest 2
namespace import ::tcltest::*

set top [file normalize $::env(WM_SOURCE)]

# The layers above the edit path, from the scripts' floors' map
# (cmake/scriptFloorMap.tcl): every namespace with a procedure defined above
# the bottom floor. Of a namespace that the bottom floor defines procedures
# of too (::editor holds the script API beside the editor window's
# procedures), the edit path names those alone; the root it works on is
# the bottom floor's ::vlAccess::rootNode.
source [file join $::env(WM_TESTS) common scriptFloors.tcl]
proc upperPattern {} {
    set parts {}
    dict for {ns facts} [scriptNamespaces] {
        if {![dict get $facts high]} continue
        set own [lsort -unique [dict get $facts low]]
        if {[llength $own]} {
            lappend parts "${ns}::(?!(?:[join $own |])\\M)(?!\\w+::)"
        } else {
            lappend parts "${ns}::"
        }
    }
    # A name, not a C++ call or template of a namespace of the same name
    # (::wm::applyChildren(...)).
    return "(?:[join $parts |])\\w+(?!\\w|\\(|<)"
}
set upperPattern [upperPattern]

# Each rule: its name, the files it holds for (globs under the source
# tree), the pattern of a line that breaks it, and the lines (file and
# trimmed text) allowed to: the one procedure that is the road.
set rules {
    nullHandle {scripts/*.tcl scripts/*/*.tcl scripts/*/*/*.tcl scripts/*/*.tcl.in
            scripts/*/*/*.tcl.in site/*.tcl bench/*.tcl}
        {(?:\m(?:eq|ne)\M|==|!=)\s*(?:"0x0"|\{0x0\}|\m0x0)(?![\w])|(?:"0x0"|\{0x0\}|\m0x0)\s*(?:\m(?:eq|ne)\M|==|!=)|\m(?:in|ni)\s+(?:\[list|\{)\s*0x0\M}
        {{scripts/base/access.tcl {proc ::wm::isNull {handle} { expr {$handle eq "" || $handle eq "0x0"} }}}}
    className {scripts/*.tcl scripts/*/*.tcl scripts/*/*/*.tcl scripts/*/*.tcl.in
            scripts/*/*/*.tcl.in site/*.tcl bench/*.tcl}
        {\mc::getClassName\M}
        {{scripts/base/access.tcl {if {[catch {::c::getClassName $element} name]} { return "" }}}}
    helperPath {tests/*.tcl tests/*/*.tcl tests/*/*/*.tcl bench/*.tcl}
        {[\])]\s+\.\.(?=[\s\]])}
        {}
}
lappend rules upperNamed {scripts/base/{editPath,facts,newElements,steps,checks,api}.tcl
        scripts/base/modelFile.tcl scripts/base/metamodel.tcl.in model/*} \
    $upperPattern {}

# The C++ code calls into the scripts by the roads tcl/tclProc.cpp's head
# names: a command list of the table tcl/tclProc.def (a proxy, or a
# TCLEVAL row's list handed to evalGlobal), the value a script handed over
# to be called back, the canvas layer's names of canvas/scriptNames.def. An
# evaluation of any other words (a literal command built in place) breaks
# the rule; the lines allowed are where those roads evaluate (and Classy's
# own script, and a namespace made empty).
set cppFiles {runtime/*.cpp runtime/*/*.cpp tcl/*.cpp tcl/*.h patterns/*.cpp patterns/*/*.cpp
    model/*.cpp model/*.h codegen/*.cpp codegen/*.h views/*/*.cpp commands/*.cpp app/*.cpp
    app/*.h canvas/*.cpp canvas/*.h}
set scriptCallRoads [list \
    [list tcl/scriptEval.h "Tcl_Obj* evalGlobal(const VLList& command);"] \
    [list tcl/scriptEval.h "Tcl_Obj* evalWordsGlobal(int n, Tcl_Obj* const words\[\]);"] \
    [list tcl/scriptEval.cpp "Tcl_Obj* evalGlobal(const VLList& command) \{"] \
    [list tcl/scriptEval.cpp "code = Tcl_EvalObjv(interp, n, words.data(), TCL_EVAL_GLOBAL);"] \
    [list tcl/scriptEval.cpp "Tcl_Obj* evalWordsGlobal(int n, Tcl_Obj* const words\[\]) \{"] \
    [list tcl/scriptEval.cpp "code = Tcl_EvalObjv(interp, n, words, TCL_EVAL_GLOBAL);"] \
    [list tcl/scriptEval.cpp "int code = Tcl_EvalObjEx(interp, obj, TCL_EVAL_GLOBAL);"] \
    [list tcl/tclProc.cpp "return evalWordsGlobal(n, words);"] \
    [list tcl/Classy.cpp "if (Tcl_EvalEx(interp, classyScript, -1, TCL_EVAL_GLOBAL) != TCL_OK) \{"] \
    [list app/modelBuilder.cpp "return Tcl_EvalObjEx(interp, command.getTclObj(), TCL_EVAL_GLOBAL);"] \
    [list app/treePaths.cpp "int code = Tcl_EvalObjEx(interp, command.getTclObj(), TCL_EVAL_GLOBAL);"] \
    [list app/runWatch.cpp "const int code = Tcl_EvalObjEx(watchInterp, command, TCL_EVAL_GLOBAL);"] \
    [list canvas/items.cpp "int code = Tcl_EvalObjv(interp, n, w, TCL_EVAL_GLOBAL);"] \
    [list canvas/keepRecord.cpp "int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);"] \
    [list canvas/layer.cpp "int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);"] \
]
lappend rules scriptCalls $cppFiles \
    {\m(?:evalGlobal|evalWordsGlobal)\((?!tclProc::command::)|\mTcl_(?:Eval|EvalEx|EvalObjv|EvalObjEx|GlobalEval|VarEval|EvalFile|FSEvalFile)\((?!interp, "namespace eval ::[\w:]+ \{\}")} \
    $scriptCallRoads

# The order the scripts load in is written once (scripts/loadOrder.tcl):
# a script of a floor's folder sources only its own parts, the files
# beside it; any other source (another folder's file, a file by a variable
# of the scripts' directory) breaks the rule.
lappend rules loadOrder {scripts/*/*.tcl scripts/*/*/*.tcl scripts/*/*.tcl.in scripts/*/*/*.tcl.in} \
    {^\s*(?:uplevel #0 \[list )?source\s+(?!\[file join \[file dirname \[info script\]\] [\w$]+(?:\.tcl)?\]$)} {}

# Whether the line breaks the rule.
proc breaks {rule line} {
    return [regexp [lindex [dict get $::ruleOf $rule] 1] $line]
}
set ruleOf [dict create]
foreach {name globs pattern allowed} $rules { dict set ruleOf $name [list $globs $pattern $allowed] }

# The lines of the tree that break the rule, as "file:line: text".
proc breaches {rule} {
    lassign [dict get $::ruleOf $rule] globs pattern allowed
    set out {}
    foreach glob $globs {
        foreach path [lsort [glob -nocomplain -directory $::top -- $glob]] {
            if {![file isfile $path]} continue
            set file [string range $path [string length $::top/] end]
            set f [open $path]
            set lines [split [read $f] \n]
            close $f
            set number 0
            foreach line $lines {
                incr number
                # What a comment says of a layer above names nothing.
                if {$rule eq "upperNamed" && [regexp {^\s*(?:#|//|/\*|\*)} $line]} continue
                if {![breaks $rule $line]} continue
                if {[list $file [string trim $line]] in $allowed} continue
                lappend out "$file:$number: [string trim $line]"
            }
        }
    }
    return $out
}

test roads-1 {no script compares a handle with the null handle by hand, asks the core for a class past ::wm::className, or names a layer above the edit path from it; no test or bench reaches a file by a path with ".." (WM_TESTS and WM_SOURCE are the road); the C++ code calls the scripts only by the roads of tcl/tclProc.def; a script of a floor sources only its own parts (the order is loadOrder.tcl's)} -body {
    lmap rule [dict keys $ruleOf] { list $rule [breaches $rule] }
} -result {{nullHandle {}} {className {}} {helperPath {}} {upperNamed {}} {scriptCalls {}} {loadOrder {}}}

# Lines and whether they break the rule.
set cases {
    nullHandle {if {$role eq "0x0"} return}                         1
    nullHandle {if {$e ne {0x0} && $x} return}                      1
    nullHandle {expr {[::c::getParent $e] == 0x0}}                  1
    nullHandle {if {"0x0" ne $shown} return}                        1
    nullHandle {if {$previous ni [list 0x0 $root]} return}          1
    nullHandle {if {$e in {0x0 ""}} return}                         1
    nullHandle {if {[::wm::isNull $role]} return}                   0
    nullHandle {set ::vlDraw::selected 0x0}                         0
    nullHandle {if {$id eq "0x0a"} return}                          0
    className  {switch -- [::c::getClassName $e] {}}                1
    className  {switch -- [::wm::className $e] {}}                  0
    upperNamed {::properties::retraced}                             1
    upperNamed {set name [::viewWindows::elementName $e]}           1
    upperNamed {if {$::vlDraw::selected eq $e} return}              1
    upperNamed {if {[winfo exists .view]} { ::editor::showTitle }}  1
    upperNamed {set name [::wm::elementName $e]}                    0
    upperNamed {if {$e eq $::editor::file} return}                  1
    upperNamed {if {$e eq $::vlAccess::rootNode} return}            0
    upperNamed {proc ::editor::insert {role type} {}}               0
    upperNamed {::editor::status "saved"}                           1
    upperNamed {::wm::buildChild<::wm::childKind(#P, #T, #r)>(}      0
    helperPath {source [file join $::env(WM_TESTS) common x.tcl]}  0
    helperPath {if {[file tail $path] in {. ..}} continue}          0
    helperPath {set texts [list ~ ../x .. .]}                      0
    scriptCalls {codeWindow = evalGlobal(buildList(VLString("xn::new"), VLString(title)));} 1
    scriptCalls {Tcl_Obj* result = evalGlobal(tclProc::command::runDot(text));} 0
    scriptCalls {int code = Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);} 1
    scriptCalls {if (Tcl_Eval(interp, "::editor::showTitle") != TCL_OK) return;} 1
    scriptCalls {if (Tcl_Eval(interp, "namespace eval ::wm::names {}") != TCL_OK) return TCL_ERROR;} 0
    loadOrder  {source [file join [file dirname [info script]] metamodel.tcl]} 0
    loadOrder  {    source [file join [file dirname [info script]] $part.tcl]} 0
    loadOrder  {source [file join $::wm::scriptDir base metamodel.tcl]} 1
    loadOrder  {source [file join [file dirname [file dirname [info script]]] common shared.tcl]} 1
    loadOrder  {    uplevel #0 [list source [file join $::wm::layerDir layers $name $name.tcl]]} 1
    loadOrder  {# source or modification, and the model reading} 0
}
# (The lines that break it are made here, so that this file keeps the rule.)
set up [string repeat . 2]
lappend cases helperPath "source \[file join \[file dirname \[info script\]\] $up common x.tcl\]" 1 \
    helperPath "set top \[file join \$::env(WM_TESTS) $up\]" 1

test roads-2 {each rule finds the hand-made road in a line and passes the one road} -body {
    set wrong {}
    foreach {rule line expected} $cases {
        if {[breaks $rule $line] != $expected} { lappend wrong [list $rule $line] }
    }
    set wrong
} -result {}

# The model's raw changes (no step is noted of them) are made only where
# undo sees them or where they change nothing undo could see: in the one
# path of steps, on elements that are in no model yet (or no more), in the
# helpers a model file builds its model with, and in the scripts that build
# or change a model outside the editor. Each procedure that may, with why
# ("" for a script's top level). The helpers of model files add an element
# to a role and set a reference as the raw commands do, so they are raw
# changes too (their creation of a free element is none).
set rawChange {\m(?:c::(?:insertBefore_internal|setValue_internal|extract)|model::(?:add|ref)|modelFile::native::(?:add|ref))\M}
set rawAllowed {
    scripts/base/steps.tcl ::modelEdit::replay        {undo and redo of a noted record}
    scripts/base/steps.tcl ::modelEdit::insertElement {the insertion it notes}
    scripts/base/steps.tcl ::modelEdit::extractElement {the deletion it notes}
    scripts/base/steps.tcl ::modelEdit::moveElement   {the move it notes}
    scripts/base/steps.tcl ::modelEdit::setValue      {the set it notes, or one outside the open model no step holds}
    scripts/base/newElements.tcl ::modelEdit::build   {a new element, in no model yet}
    scripts/base/newElements.tcl ::modelEdit::startInRange {a new element, in no model yet}
    scripts/base/newElements.tcl ::modelEdit::recycle {an element no step holds, emptied for reuse}
    scripts/base/checks.tcl ::modelEdit::valueAsAttribute {a new pair, in no model yet}
    scripts/base/checks.tcl ::modelEdit::replaceFree  {a role of a new element, in no model yet}
    scripts/base/api.tcl  ::editor::new               {a new model, before it is open}
    scripts/base/api.tcl  ::editor::insert            {the new element's values, before the step inserts it}
    scripts/base/access.tcl ::wm::newElement          {a model file's own building}
    scripts/base/modelFile.tcl {}                     {the helpers of model files, a model file's own building}
    site/tryGenerate.tcl  {}                         {site/try's own copy of a model, never saved}
}

# Each raw change of the tree as {file procedure line}: the procedure is
# the one whose body holds the line ("" at a script's top level). A line of
# comment names, it makes nothing.
proc rawChanges {} {
    set out {}
    foreach glob {scripts/*.tcl scripts/*/*.tcl scripts/*/*/*.tcl scripts/*/*.tcl.in
            scripts/*/*/*.tcl.in site/*.tcl} {
        foreach path [lsort [glob -nocomplain -directory $::top -- $glob]] {
            set file [string range $path [string length $::top/] end]
            set f [open $path]
            set lines [split [read $f] \n]
            close $f
            set procedure ""
            set number 0
            foreach line $lines {
                incr number
                if {[regexp {^proc\s+(\S+)} $line -> name]} { set procedure $name }
                if {[regexp {^\}} $line]} { set procedure "" }
                if {[regexp {^\s*#} $line]} continue
                if {[regexp $::rawChange $line]} { lappend out [list $file $procedure $number] }
            }
        }
    }
    return $out
}

test roads-3 {the model's raw changes are made only on the path of steps, on elements in no model, by the model files' helpers, or outside the editor; each allowed procedure makes one} -body {
    set allowed [dict create]
    foreach {file procedure why} $rawAllowed { dict set allowed [list $file $procedure] 0 }
    set stray {}
    foreach change [rawChanges] {
        lassign $change file procedure number
        if {[dict exists $allowed [list $file $procedure]]} {
            dict incr allowed [list $file $procedure]
        } else {
            lappend stray "$file:$number (in [expr {$procedure eq "" ? "the top level" : $procedure}])"
        }
    }
    list $stray [dict keys [dict filter $allowed value 0]]
} -result {{} {}}

# Lines and whether they make a raw change.
set rawCases {
    {::c::setValue_internal $handle $value}                  1
    {::c::extract $element}                                  1
    {set e [model::add $root webApp WebApplication]}         1
    {interp alias {} ::model::ref {} ::modelFile::native::ref} 1
    {set root [::model::new Root]}                           0
    {foreach row $::metamodel::referenceTargets {}}          0
    {if {[::c::canExtract $element]} return}                 0
}

test roads-4 {the raw changes are found: the core's change commands and the model files' helpers that add or refer, not a creation nor a name that begins alike} -body {
    set wrong {}
    foreach {line expected} $rawCases {
        if {[regexp $rawChange $line] != $expected} { lappend wrong $line }
    }
    set wrong
} -result {}

cleanupTests
