# Model files in the editor's window: the guest-book example saved, opened
# again and compared element by element; a second save gives the same
# bytes; a failing save keeps the old file and the model; model scripts
# that try to end the editor, touch files or start programs are refused
# with their file and line, and the editor and its model stay.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder modelFile]

# Every element below the root, each as its path of role names and
# indices from the root, its class and every role: an attribute's value, a
# reference's target as the target's path ("-" for none, "outside" for an
# element not below the root), a containment role's number of elements. A
# loop over a queue, not a recursion.
proc modelPaths {root} {
    set order [elementsBelow $root]
    set path [dict create $root /]
    foreach element $order {
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role]} continue
            set i 0
            foreach sub [::c::getSubElements $role] {
                dict set path $sub "[dict get $path $element][::c::getRole $role]:[incr i]/"
            }
        }
    }
    set out {}
    foreach element $order {
        set line [list [dict get $path $element] [::c::getClassName $element]]
        foreach role [::c::getSubElements $element] {
            set name [::c::getRole $role]
            if {[::c::isAggregate $role]} {
                lappend line $name elements:[llength [::c::getSubElements $role]]
            } elseif {[::c::getTypeName $role] eq "VLPointer"} {
                set target [::c::getValue $role]
                if {$target eq "0x0"} {
                    lappend line $name -
                } elseif {[dict exists $path $target]} {
                    lappend line $name ->[dict get $path $target]
                } else {
                    lappend line $name outside
                }
            } else {
                lappend line $name [::c::getValue $role]
            }
        }
        lappend out $line
    }
    return $out
}

wm geometry . 1200x900+0+0
set root [::editor::open $example]
update
# Move a page, so that positions the view wrote back and one the user set
# are both in the model.
::edit::setValue [::wm::role [elementNamed $root WebPage thanks] position] {60 150}
# A text with everything special to Tcl: it must come back as it was, and
# run nothing.
proc thanksHeading {root} {
    return [::c::getFirst [::wm::role [::c::getFirst [::wm::role [elementNamed $root WebPage thanks] frame]] components]]
}
set heading [thanksHeading $root]
set awkward "Thanks {for \$x \[exec touch [file join $dir ran]\]\n\\ \"quoted\" \{ ; "
::edit::setValue [::wm::role $heading text] $awkward
update
set original [modelPaths $root]

test modelFile-1 {saved and opened again: the same tree, values, references and positions} -body {
    set file [::editor::save [file join $dir guestbook.tcl]]
    set again [::editor::open $file]
    update
    set copy [modelPaths $again]
    set differences {}
    foreach a $original b $copy {
        if {$a ne $b} { lappend differences [list $a $b] }
    }
    list [expr {$again ne $root}] [llength $original] [expr {[llength $original] > 50}] \
        $differences [wm title .] $::editor::modified $::editor::lastError \
        [expr {[::c::getValue [::wm::role [thanksHeading $again] text]] eq $awkward}] \
        [file exists [file join $dir ran]]
} -result [list 1 [llength $original] 1 {} {Web application modeller - guestbook.tcl} 0 {} 1 0]

test modelFile-2 {the saved file reads as a model script: one line per element, references by name} -body {
    set text [readFile [file join $dir guestbook.tcl]]
    list [regexp {\nset e\(1\) \[model::new Root\]\n} $text] \
        [regexp {\n  set e\(\d+\) \[model::add \$e\(1\) webApp WebApplication name guestbook imagePath images\]\n} $text] \
        [regexp {\nmodel::ref \$e\(\d+\) styleSheetBlock \$e\(\d+\)\n} $text] \
        [regexp {position \{60 150\}} $text] \
        [string match "*\nset ::vlAccess::rootNode \$e(1)\n" $text] \
        [string first 0x $text] [regexp {\$e\d} $text]
} -result {1 1 1 1 1 -1 0}

test modelFile-3 {saving an unchanged model twice, and the model opened from the save, gives the same bytes} -setup {
    file mkdir [file join $dir second]
} -body {
    set first [readFile [file join $dir guestbook.tcl]]
    ::editor::save
    set twice [readFile [file join $dir guestbook.tcl]]
    ::editor::open [file join $dir guestbook.tcl]
    ::editor::save [file join $dir second guestbook.tcl]
    set reopened [readFile [file join $dir second guestbook.tcl]]
    list [expr {$first eq $twice}] [expr {$first eq $reopened}] \
        [lsort [glob -nocomplain -tails -directory $dir .*tmp]]
} -result {1 1 {}}

# A write that fails: into a folder that does not exist, onto a folder, and
# one whose writing fails half-way (a full disk, played by a [puts] that
# fails).
test modelFile-4 {a failing save says so and keeps the model, its file and the old file} -setup {
    set target [file join $dir kept.tcl]
    ::editor::save $target
    set old [readFile $target]
    ::edit::setValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position] {444 111}
    set model [modelPaths $::vlAccess::rootNode]
    file mkdir [file join $dir aFolder.tcl]
} -body {
    set out {}
    foreach file [list [file join $dir missing kept.tcl] [file join $dir aFolder.tcl] full] {
        if {$file eq "full"} {
            set file $target
            # The disk full as the file module meets it.
            rename ::wm::file::write ::realWrite
            proc ::wm::file::write {path args} {
                return -code error -errorcode {WM FILE system} "cannot write \"$path\": No space left on device"
            }
        }
        set failed [catch {::editor::save $file} message]
        if {[info commands ::realWrite] ne ""} {
            rename ::wm::file::write {}
            rename ::realWrite ::wm::file::write
        }
        lappend out [list $failed [string match "cannot write*" $message] \
            [string match "*[file tail [file dirname $file]]*" $message]]
    }
    lappend out [expr {[readFile $target] eq $old}] [expr {[modelPaths $::vlAccess::rootNode] eq $model}] \
        [file tail $::editor::file] $::editor::modified [string match {* \*} [wm title .]] \
        [glob -nocomplain -tails -directory $dir .*tmp] [glob -nocomplain -directory [file join $dir aFolder.tcl] *]
} -cleanup {
    if {[info commands ::realWrite] ne ""} { rename ::wm::file::write {}; rename ::realWrite ::wm::file::write }
} -result {{1 1 1} {1 1 1} {1 1 1} 1 1 kept.tcl 1 1 {} {}}

# Model scripts that try what a model must not (the last three: the
# editor's commands outside ::c that answer the core, the property store,
# the names and the paths): each is refused with its file and line, the model open before stays, the editor lives and nothing
# was touched.
set marker [file join $dir touched]
set refusedCases [list \
    exit   "set x 1\nexit 3\n"                          2 {invalid command name "exit"} \
    file   "\n\nfile delete -force [list $example]\n"   3 {invalid command name "file"} \
    exec   "exec touch [list $marker]\n"                1 {invalid command name "exec"} \
    open   "set x 1\nset y 2\nset f \[open [list $marker] w\]\n" 3 {invalid command name "open"} \
    socket "socket 127.0.0.1 9\n"                       1 {invalid command name "socket"} \
    source "source [list $example]\n"                   1 {invalid command name "source"} \
    handler "set r \[::c::Root_new\]\n::c::addChangeHandler \$r \[::c::ChangeHandler_new [list [list exec touch $marker]]\]\n" \
        2 {invalid command name "::c::ChangeHandler_new"} \
    codeGen "::c::startProcessor_codeGen \[::c::Root_new\]\n" 1 {invalid command name "::c::startProcessor_codeGen"} \
    procedure "proc build {} {\n  set x 1\n  exit 3\n}\nbuild\n" 5 {invalid command name "exit"} \
    property "set r \[::c::Root_new\]\n::vlProperty::set \$r KEY 0x1\n" 2 {invalid command name "::vlProperty::set"} \
    names "::vlDraw::getFullName \[::c::Root_new\]\n" 1 {invalid command name "::vlDraw::getFullName"} \
    path "::treePath::eval \[::c::Root_new\] THIS\n" 1 {invalid command name "::treePath::eval"} \
]

test modelFile-5 {a model script cannot end the editor, touch files, start programs or reach the editor's own commands} -body {
    set before $::vlAccess::rootNode
    set out {}
    foreach {name script line message} $refusedCases {
        set file [file join $dir $name.tcl]
        writeFile $file $script
        set failed [catch {::editor::open $file} got]
        if {!$failed || $got ne "$file:$line: $message"} { lappend out [list $name $failed $got] }
        if {$::vlAccess::rootNode ne $before} { lappend out "$name: model lost" }
    }
    lappend out [file exists $marker] [file exists $example] [string match "Cannot open*" [::editor::statusText]]
} -result {0 1 1}

# A failed operation's error reaches the user without the command frame's
# words, told by its code (the text crosses the model-building process
# alone); a script's own text that merely reads alike is the script's.
test modelFile-5c {a load error loses the frame's words by its code, never by its text} -body {
    set out {}
    set words [dict get $::c::coreErrors FUNCTION]
    foreach {name script want} [list \
        coded   "error [list "${words}boom"] {} {WM CORE FUNCTION}\n" boom \
        uncoded "error [list "${words}boom"]\n"                       "${words}boom"] {
        set file [file join $dir $name.tcl]
        writeFile $file $script
        catch {::editor::open $file} got
        if {$got ne "$file:1: $want"} { lappend out [list $name $got] }
    }
    set out
} -result {}

# The sandbox's ::c commands are the ones the command table opens to a
# model script, no more: a command of ::c whose row does not open it
# (a processor's start, a change handler) is not there.
test modelFile-5b {the sandbox holds exactly the ::c commands the table opens} -body {
    set slave [::modelFile::sandbox]
    set inside [lsort [interp eval $slave {info commands ::c::*}]]
    interp delete $slave
    set closed {}
    foreach command [lsort [info commands ::c::*]] {
        if {$command ni $::c::modelScriptCommands} { lappend closed $command }
    }
    list [expr {$inside eq [lsort $::c::modelScriptCommands]}] \
        [expr {"::c::startProcessor_codeGen" in $closed}] [expr {"::c::ChangeHandler_new" in $closed}] \
        [expr {[llength $closed] == [llength [info commands ::c::*]] - [llength $inside]}]
} -result {1 1 1 1}

test modelFile-6 {a builder procedure that fails names the file and its line in the procedure} -body {
    set file [file join $dir broken.tcl]
    writeFile $file "proc broken {} {\n  set r \[::c::Root_new\]\n  ::model::add \$r noSuchRole WebPage\n}\n"
    list [catch {::editor::open $file} message] $message
} -result [list 1 "[file join $dir broken.tcl] (line 3 of ::broken): a Root holds no elements in \"noSuchRole\""]

# An empty file named exit.tcl: the loader calls a builder only when the
# file defined it, never a command of that name.
test modelFile-7 {an empty exit.tcl opens as no model, from --open too, and the editor lives} -setup {
    set file [file join $dir exit.tcl]
    writeFile $file ""
    set saved $::wm::arguments
} -body {
    set before $::vlAccess::rootNode
    set failed [catch {::editor::open $file} message]
    set ::wm::arguments [list --open $file]
    ::scripts::showMainWindow
    list $failed $message [expr {$::vlAccess::rootNode eq $before}] [string match "Cannot open exit.tcl*" [::editor::statusText]]
} -cleanup {
    set ::wm::arguments $saved
} -result [list 1 "no model in \"[file join $dir exit.tcl]\": it neither sets ::vlAccess::rootNode nor defines ::exit" 1 1]

test modelFile-8 {a saved model may not name an unknown element type or a command} -body {
    set out {}
    foreach type {NoSuchType {WebPage_new ::c::startProcessor_codeGen} startProcessor_codeGen} {
        set file [file join $dir type.tcl]
        writeFile $file "set ::vlAccess::rootNode \[model::new [list $type]\]\n"
        catch {::editor::open $file} message
        lappend out $message
    }
    set out
} -result [list "[file join $dir type.tcl]:1: unknown element type \"NoSuchType\"" \
               "[file join $dir type.tcl]:1: unknown element type \"WebPage_new ::c::startProcessor_codeGen\"" \
               "[file join $dir type.tcl]:1: unknown element type \"startProcessor_codeGen\""]

# A file saved before models were saved with one array (a variable per
# element: set e1 ..., $e1) opens to the model it was saved from, and is
# saved again in the form of today.
test modelFile-9 {a model file saved with a variable per element opens as before} -body {
    set before [file join $::env(WM_TESTS) model cases guestbook-savedBefore.tcl]
    set fromExample [modelPaths [::editor::open $example]]
    set old [::editor::open $before]
    set fromOld [modelPaths $old]
    set text [::modelFile::text $old]
    list [regexp {\nset e1 \[model::new Root\]} [readFile $before]] [llength $fromOld] \
        [expr {$fromOld eq $fromExample}] [regexp {\$e\d} $text] [regexp {\$e\(\d+\)} $text]
} -result [list 1 [llength $original] 1 0 1]

# The helpers a model file may call besides the ::c commands: the user's
# guide names each of them, and a file that calls each of them opens to the
# model it built.
test modelFile-10 {the user's guide names the model helpers, and a model file calls each of them} -body {
    set f [open [file join $::env(WM_SOURCE) USERGUIDE.md]]
    set guide [read $f]
    close $f
    regexp {the model helpers \(([^)]*)\)} $guide -> listed
    set named [lmap word [regexp -all -inline {`[^`]+`} $listed] {
        set word [string trim $word `]
        expr {[string match ::* $word] ? $word : "::$word"}
    }]
    set file [file join $dir helpers.tcl]
    writeFile $file [join {
        {set root [model::new Root]}
        {set app [model::add $root webApp WebApplication name shop]}
        {set page [::wm::newElement WebPage]}
        {::c::setValue_internal [::wm::role $page name] [::wm::className $app]-[::wm::attr $app name]}
        {set zone [model::add $app webZone RootWebZone]}
        {::c::insertBefore_internal [::c::getEOL [::wm::role $zone webTargets]] $page}
        {model::ref $zone errorLink $page}
        {set ::vlAccess::rootNode $root}
    } \n]\n
    ::editor::open $file
    set zone [lindex [elementsOf $::vlAccess::rootNode RootWebZone] 0]
    list [expr {[lsort $named] eq [lsort $::modelFile::helpers]}] [llength $named] \
        [::wm::attr [::c::getFirst [::wm::role $zone webTargets]] name] \
        [::wm::attr [::c::getValue [::wm::role $zone errorLink]] name]
} -result {1 7 WebApplication-shop WebApplication-shop}

file delete -force $dir
cleanupTests
