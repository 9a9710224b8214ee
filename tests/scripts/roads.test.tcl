# roads.test.tcl -- the editor's scripts reach a fact of the model by one
# road: a handle is tested for the null handle by ::wm::isNull, never
# compared with "0x0" by hand; an element's class is asked of
# ::wm::className, which alone calls the core's ::c::getClassName; the edit
# path (modelEdit.tcl) and the model's core name no procedure of the
# properties pane, which hears of an undo or a redo through
# ::modelEdit::listen.
package require tcltest 2
namespace import ::tcltest::*

set top [file normalize $::env(WM_SOURCE)]

# Each rule: its name, the files it holds for (globs under the source
# tree), the pattern of a line that breaks it, and the lines (file and
# trimmed text) allowed to: the one procedure that is the road.
set rules {
    nullHandle {scripts/*.tcl scripts/*.tcl.in site/*.tcl bench/*.tcl}
        {(?:\m(?:eq|ne)\M|==|!=)\s*(?:"0x0"|\{0x0\}|\m0x0)(?![\w])|(?:"0x0"|\{0x0\}|\m0x0)\s*(?:\m(?:eq|ne)\M|==|!=)|\m(?:in|ni)\s+(?:\[list|\{)\s*0x0\M}
        {{scripts/common.tcl {proc ::wm::isNull {handle} { expr {$handle eq "" || $handle eq "0x0"} }}}}
    className {scripts/*.tcl scripts/*.tcl.in site/*.tcl bench/*.tcl}
        {\mc::getClassName\M}
        {{scripts/common.tcl {if {[catch {::c::getClassName $element} name]} { return "" }}}}
    paneNamed {scripts/modelEdit.tcl model/*}
        {::properties::}
        {}
    helperPath {tests/*.tcl tests/*/*.tcl tests/*/*/*.tcl bench/*.tcl}
        {[\])]\s+\.\.(?=[\s\]])}
        {}
}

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
                if {![breaks $rule $line]} continue
                if {[list $file [string trim $line]] in $allowed} continue
                lappend out "$file:$number: [string trim $line]"
            }
        }
    }
    return $out
}

test roads-1 {no script compares a handle with the null handle by hand, asks the core for a class past ::wm::className, or names the pane from the edit path; no test or bench reaches a file by a path with ".." (WM_TESTS and WM_SOURCE are the road)} -body {
    lmap rule [dict keys $ruleOf] { list $rule [breaches $rule] }
} -result {{nullHandle {}} {className {}} {paneNamed {}} {helperPath {}}}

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
    className  {evalGlobal(buildList(VLValue("c::getClassName"), t))} 1
    className  {switch -- [::wm::className $e] {}}                  0
    paneNamed  {::properties::retraced}                             1
    paneNamed  {::modelEdit::listen ::viewWindows::redraw}          0
    helperPath {source [file join $::env(WM_TESTS) common x.tcl]}  0
    helperPath {if {[file tail $path] in {. ..}} continue}          0
    helperPath {set texts [list ~ ../x .. .]}                      0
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

cleanupTests
