# authoringFuzz.tcl -- random authoring through the editor's user paths,
# inside the editor:
#     editor --trusted-script tests/fuzz/authoringFuzz.tcl
# Environment: WM_FUZZ_SEED (default: from the clock), WM_FUZZ_SECONDS (how
# long to make new cases, default 60), WM_FUZZ_CASE (replay that case of the
# seed only, or those of a list), WM_FUZZ_STEPS (steps a case, default 40),
# WM_FUZZ_RECORDED (1: the steps of the cases recorded in the tests, below),
# WM_FUZZ_DIR (the work folder, default build-fuzz-authoring).
#
# A case (a seed of its own: the run's seed plus the case number) starts
# from File > New or from an example and takes random steps as a user does:
# a type chosen from the menu of an insertion mark on the overview or in a
# view, an insertion into a role, the Delete key on a selected element,
# rows of the properties pane and fields of a dialog typed into as a user
# types (the focus into the field, keys or a paste, then Return, the
# keypad's Enter or a click elsewhere) or set from their menus, the pane's
# Add and Delete, a constant typed anew, Undo and Redo, drags, views and
# dialogs opened and closed, saves, File > New then Open then Undo, an
# autosave and its restore, and the site generated. What is typed into a
# row must reach the model (or be refused with a message, the value kept).
# After each step no background error and no redraw error may have
# come up; the model's text at each undo position is kept, so that an undo
# or a redo must come back to the text last seen at its position, and an
# unchanged title must mean the text last saved. At the end of a case the
# views close, Undo of everything must give the start, Redo of everything
# must retrace every position, and a save, an open of what was saved and a
# save again must give the same bytes.

set seed [expr {[info exists ::env(WM_FUZZ_SEED)] ? $::env(WM_FUZZ_SEED) : [clock milliseconds] % 1000000007}]
set seconds [expr {[info exists ::env(WM_FUZZ_SECONDS)] ? $::env(WM_FUZZ_SECONDS) : 60}]
set steps [expr {[info exists ::env(WM_FUZZ_STEPS)] ? $::env(WM_FUZZ_STEPS) : 40}]
set onlyCase [expr {[info exists ::env(WM_FUZZ_CASE)] ? $::env(WM_FUZZ_CASE) : ""}]
set work [expr {[info exists ::env(WM_FUZZ_DIR)] ? $::env(WM_FUZZ_DIR)
                : [file join $::env(WM_SOURCE) build-fuzz-authoring]}]
set examples [list [file join $::env(WM_SOURCE) examples guestbook.tcl] [file join $::env(WM_SOURCE) examples todo.tcl]]

# The random-model fuzz's parts: its randomness, odd texts, mouse events
# and the background errors it notes.
set ::modelFuzzParts 1
set ::fuzzName "authoring fuzz"
source [file join $::env(WM_TESTS) fuzz modelFuzz.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common questions.tcl]

puts "authoring fuzz: seed $seed, $seconds s (replay: WM_FUZZ_SEED=$seed WM_FUZZ_CASE=<case>)"
flush stdout

# Texts a user may type into a row: names, the odd texts of the model fuzz
# and numbers, points and words of the other kinds of value.
set typed [concat [list name page1 "two words" 12 -3 "10 20" {1 2 3} true no] $hostileTexts \
    [list "\x00" "a\u0000b" "\ud800" "[string repeat x 2000]"]]

proc position {} { return $::modelEdit::position }

# The elements of the open model, the root first.
proc modelElementsOf {} { return [::modelEdit::subtree $::vlAccess::rootNode] }

# The canvases a user sees: the overview's and those of the open views.
proc canvases {} {
    set out [list .view.canvas]
    foreach w [::viewWindows::windows] {
        if {[winfo exists $w.canvas]} { lappend out $w.canvas }
    }
    return $out
}

# ------------------------------------------------------------------ the steps

# A type from the menu of an insertion mark (or area) of a canvas.
proc insertAtMark {} {
    set c [pick [canvases]]
    set marks [concat [$c find withtag insertion] [$c find withtag insertionRegion]]
    if {![llength $marks]} return
    set id [pick $marks]
    set box [$c bbox $id]
    if {[llength $box] != 4} return
    lassign $box x1 y1 x2 y2
    set x [expr {$x1 + rand() * ($x2 - $x1)}]
    set y [expr {$y1 + rand() * ($y2 - $y1)}]
    set place [::insertMarks::placeOf $c $id $x $y]
    if {![llength $place]} return
    lassign $place role before values
    set menu [::canvasPress::fillMenu $c $role $before $values]
    set last [$menu index end]
    if {$last eq "none"} return
    set i [upTo [expr {$last + 1}]]
    if {[$menu entrycget $i -state] ne "disabled"} { $menu invoke $i }
}

# A new element of a type a role takes, at a random place of the role.
proc insertIntoRole {} {
    set e [pick [modelElementsOf]]
    set roles [roles $e containment]
    if {![llength $roles]} return
    set role [pick $roles]
    set types [::editor::insertableTypes $role]
    if {![llength $types]} return
    set before ""
    set children [::wm::elements $role]
    if {[llength $children] && [chance 0.4]} { set before [pick $children] }
    set type [pick $types]
    # A role of one element that holds it takes no second one.
    if {[::c::maxMultiplicityIsOne $role] && [llength $children]} {
        if {![catch {::editor::insert $role $type $before} element]} {
            failCase "a second element went into [::modelEdit::describe $role]: $element"
        }
        return
    }
    if {[catch {::editor::insert $role $type $before} element]} {
        failCase "inserting into [::modelEdit::describe $role]: $element"
    }
    ::canvasPress::select .view.canvas $element
}

# The Delete key on an element selected on the overview.
proc deleteOne {} {
    set elements [lrange [modelElementsOf] 1 end]
    if {![llength $elements]} return
    ::canvasPress::select .view.canvas [pick $elements]
    ::canvasPress::deleteSelected
}

# The keys of the characters typed with a key of their own; any other
# character comes in as a user's paste (Ctrl+V) from the clipboard, and so
# does a long text.
set keysyms [dict create " " space . period - minus _ underscore / slash , comma]
foreach ch [split abcdefghijklmnopqrstuvwxyz0123456789 ""] { dict set keysyms $ch $ch }

# Types the text into the entry as a user does: the focus into it, its old
# text selected and deleted with the keys, then each character's key (or a
# paste). Answers what the entry then holds.
proc typeInto {w text} {
    focus -force $w
    update
    event generate $w <<SelectAll>>
    event generate $w <KeyPress> -keysym BackSpace
    if {[string length $text] > 60} {
        pasteInto $w $text
    } else {
        foreach ch [split $text ""] {
            if {[dict exists $::keysyms $ch]} {
                event generate $w <KeyPress> -keysym [dict get $::keysyms $ch]
            } else {
                pasteInto $w $ch
            }
        }
    }
    return [$w get]
}
proc pasteInto {w text} {
    clipboard clear
    clipboard append -- $text
    event generate $w <<Paste>>
}

# Ends the typing in the entry as a user does: Return, the keypad's Enter,
# or a click elsewhere, which takes the focus away (its FocusOut).
proc endTyping {w} {
    switch -- [upTo 3] {
        0 { event generate $w <Return> }
        1 { event generate $w <KP_Enter> }
        2 {
            focus -force .view.canvas
            update
            # (A window manager beside us may have made it already: a
            # second applies nothing new.)
            if {[winfo exists $w]} { event generate $w <FocusOut> }
        }
    }
    update
}

# The text with a difference only in blanks, a tab or how a number is
# written: a blank before or after, a blank doubled or a tab for it, a 0
# before a number, ".0" after it.
proc nearlyTheSame {text} {
    switch [upTo 6] {
        0 { return " $text" }
        1 { return "$text " }
        2 { if {[regsub { } $text {  } text]} { return $text } }
        3 { if {[regsub { } $text "\t" text]} { return $text } }
        4 { if {[regsub {[0-9]+} $text {0&} text]} { return $text } }
        5 { if {[regsub {([0-9]+)([^0-9.]|$)} $text {\1.0\2} text]} { return $text } }
    }
    return "$text "
}

# A row of the properties pane: text typed into it as a user types, or an
# entry of its menu chosen (a reference's target, "(none)", a choice). What
# was typed must reach the model: the stored value is the typed text as
# its role keeps it, or the text was refused with a message and the value
# stayed.
proc editProperty {{e ""}} {
    if {$e eq ""} { set e [pick [modelElementsOf]] }
    ::properties::show $e
    update
    set rows $::properties::rows
    if {![dict size $rows]} return
    set name [pick [dict keys $rows]]
    set w [dict get $rows $name]
    if {[winfo class $w] eq "TMenubutton"} {
        set menu [$w cget -menu]
        uplevel #0 [$menu cget -postcommand]
        set last [$menu index end]
        if {$last eq "none"} return
        $menu invoke [upTo [expr {$last + 1}]]
        return
    }
    set role [::wm::role $e $name]
    set before [::c::getValue $role]
    set shown [$w get]
    set text [typeInto $w [expr {[chance 0.02] ? [pick $::longTexts]
                                 : [chance 0.2] ? [nearlyTheSame $shown] : [pick $::typed]}]]
    incr ::typedTried
    endTyping $w
    set stored [::c::getValue $role]
    set what "typing \"[string range $text 0 80]\" into the row $name of [::modelEdit::describe $e]"
    if {$text eq $shown} {
        # The text the row showed typed again: nothing was typed, and
        # nothing applies (nor is judged).
        if {$stored ne $before} { failCase "$what, the text it showed, changed it to \"$stored\"" }
        return
    }
    if {[catch {::modelEdit::checkedValue $role $text} wanted]} {
        if {$stored ne $before} { failCase "$what, which is refused ($wanted), changed it to \"$stored\"" }
        if {[::properties::refusal $name] eq ""} { failCase "$what: refused with no message at its row" }
    } elseif {$stored ne $wanted} {
        failCase "$what: the model holds \"[string range $stored 0 80]\""
    } else {
        incr ::typedStored
    }
}

# A constant typed anew: its value row, or its type replaced from the Add
# of its type list.
proc retypeConstant {} {
    set constants {}
    foreach e [modelElementsOf] {
        if {[::wm::className $e] eq "ConstantExpression"} { lappend constants $e }
    }
    if {![llength $constants]} return
    set constant [pick $constants]
    if {[chance 0.5]} {
        editProperty $constant
        return
    }
    ::properties::show $constant
    addFromList type
}

# The Add of a list of the pane (of the named role, or of any), an entry of
# its menu invoked.
proc addFromList {{name ""}} {
    set lists $::properties::lists
    if {![dict size $lists]} return
    if {$name eq ""} { set name [pick [dict keys $lists]] }
    if {![dict exists $lists $name]} return
    set add [lindex [dict get $lists $name] 0]
    ::properties::prepare $add [list ::properties::fillAddMenu $add [::wm::role $::properties::element $name]]
    set menu [$add cget -menu]
    set last [$menu index end]
    if {$last eq "none"} return
    set i [upTo [expr {$last + 1}]]
    if {[$menu entrycget $i -state] ne "disabled"} { $menu invoke $i }
    update
}

# The pane's lists of an element: an Add, or the Delete beside one of the
# elements listed.
proc paneList {} {
    ::properties::show [pick [modelElementsOf]]
    update
    set lists $::properties::lists
    if {![dict size $lists]} return
    if {[chance 0.5]} {
        addFromList
        return
    }
    set lines [lindex [dict get $lists [pick [dict keys $lists]]] 1]
    if {![llength $lines]} return
    set line [lindex $lines [expr {2 * [upTo [expr {[llength $lines] / 2}]] + 1}]]
    $line.delete invoke
    update
}

# A dialog opened on an element that has one (a style-sheet pair, a form
# condition), then a field of it typed into.
proc openDialog {} {
    set dialogs {}
    foreach e [modelElementsOf] {
        set row [::viewWindows::rowOf $e]
        if {[llength $row] && [lsearch -exact $row dialog] >= 0} { lappend dialogs $e }
    }
    if {![llength $dialogs]} return
    ::viewWindows::openReporting [pick $dialogs]
    update
    editDialog
}

# The texts of a model just opened or made: its start.
proc restart {} {
    update
    checkErrors "the start"
    set ::savedText [dump]
    set ::texts [list $::savedText]
}

# File > New, then File > Open of the model saved last (or an example),
# then Undo, which has nothing to take back in the model just opened.
proc newOpenUndo {} {
    answering discard { ::editor::newMenu }
    update
    set file [expr {[file exists [file join $::work saved.tcl]] ? [file join $::work saved.tcl] : [pick $::examples]}]
    ::editor::open $file
    restart
    set text [dump]
    ::canvasPress::undoMenu undo
    update
    if {[dump] ne $text || [position] != 0} { failCase "Undo right after opening changed the model" }
}

# An autosave of the unsaved changes of the model saved last, and its
# restore when the file is opened again: the restored model is the one
# autosaved, with unsaved changes.
proc autosaveRestore {} {
    # (Only of the fuzz's own files: an autosave lies beside its model.)
    set file $::editor::file
    if {$file eq "" || !$::editor::modified || [string first $::work/ $file] != 0} return
    set ::autosave::enabled 1
    set written [::autosave::write]
    set ::autosave::enabled 0
    if {$written eq ""} return
    set text [dump]
    ::editor::new
    set ::autosave::enabled 1
    try {
        answering restore { ::editor::open $file }
    } finally {
        set ::autosave::enabled 0
    }
    restart
    if {[dump] ne $text} { failCase "the restored autosave is not the model autosaved:\n[lineDifferences $text [dump]]" }
    if {!$::editor::modified} { failCase "the restored autosave is shown as unchanged" }
    file delete -- $written
}

# The site generated (the model may be refused, with a message); the
# generation changes nothing in the model.
proc generateSite {} {
    set text [dump]
    set folder [file join $::work site]
    file delete -force $folder
    file mkdir $folder
    catch {::editor::generate $folder}
    if {[dump] ne $text} { failCase "generating the site changed the model:\n[lineDifferences $text [dump]]" }
}

# A field of the open dialog: text typed and Return (or, as the recorded
# cases did, put into the field), or a choice.
proc editDialog {{how type}} {
    set w $::dialogWindow::window
    if {$w ni [::viewWindows::windows] || ![winfo exists $w]} return
    set fields {}
    foreach f [widgetsUnder $w] {
        if {[winfo class $f] in {Entry TEntry TCombobox} && [$f cget -state] ne "disabled"} {
            lappend fields $f
        }
    }
    if {![llength $fields]} return
    set f [pick $fields]
    if {[winfo class $f] eq "TCombobox" && [llength [$f cget -values]]} {
        $f current [upTo [llength [$f cget -values]]]
        event generate $f <<ComboboxSelected>>
        return
    }
    if {$how eq "put"} {
        $f delete 0 end
        $f insert 0 [pick $::typed]
        focus -force $f
    } else {
        typeInto $f [pick $::typed]
    }
    event generate $f <Return>
    update
}

proc undoOrRedo {direction} { ::canvasPress::undoMenu $direction }

proc openView {} {
    set viewed {}
    foreach e [modelElementsOf] {
        if {[llength [::viewWindows::rowOf $e]]} { lappend viewed $e }
    }
    if {[llength $viewed]} { ::viewWindows::openReporting [pick $viewed] }
}

proc closeView {} {
    set windows [::viewWindows::windows]
    if {[llength $windows]} { ::viewWindows::close [pick $windows] }
}

proc saveModel {} {
    ::editor::save [file join $::work saved.tcl]
    set ::savedText [dump]
}

# ------------------------------------------------------------------ the checks

# No background error, no overview or view that failed to draw.
proc checkErrors {what} {
    if {[llength $::bgerrors]} {
        lassign [lindex $::bgerrors 0] message info
        failCase "$what: background error: $message\n$info"
    }
    if {$::editor::lastError ne ""} { failCase "$what: the overview failed: $::editor::lastError" }
    foreach w [::viewWindows::windows] {
        set error [dict get [::viewWindows::windowInfo $w] error]
        if {$error ne ""} { failCase "$what: $w failed: $error" }
    }
}

# The text at the undo position must be the one last seen there.
set unseen "\0unseen"
proc checkAt {what} {
    set p [position]
    if {$p >= [llength $::texts]} { failCase "$what: position $p beyond the [llength $::texts] texts seen" }
    set text [dump]
    # A position an action passed over (a double click makes two steps)
    # was never seen: the model there is taken as it is.
    if {[lindex $::texts $p] eq $::unseen} { lset ::texts $p $text; return }
    if {$text ne [lindex $::texts $p]} {
        failCase "$what: the model at position $p is not the one seen there:\n[lineDifferences [lindex $::texts $p] $text]"
    }
}

# The lines of two texts that differ (the first few).
proc lineDifferences {was is} {
    set a [split $was \n]
    set b [split $is \n]
    set out {}
    for {set i 0} {$i < max([llength $a], [llength $b]) && [llength $out] < 12} {incr i} {
        if {[lindex $a $i] ne [lindex $b $i]} {
            lappend out "line [expr {$i + 1}]: was [string range [lindex $a $i] 0 200]" \
                "line [expr {$i + 1}]:  is [string range [lindex $b $i] 0 200]"
        }
    }
    return [join $out \n]
}

# After the idle work of a step: the text is the one of its position (a
# view's own placements may change it there), and an unchanged title says
# it is the saved one.
proc settle {what} {
    update
    checkErrors $what
    set p [position]
    set ::texts [lrange $::texts 0 [llength $::modelEdit::steps]]
    while {[llength $::texts] < $p} { lappend ::texts $::unseen }
    if {$p < [llength $::texts]} { lset ::texts $p [dump] } else { lappend ::texts [dump] }
    if {!$::editor::modified && [dump] ne $::savedText} {
        failCase "$what: the title says unchanged, the model is not the one saved:\n[lineDifferences $::savedText [dump]]"
    }
}

# The steps a case takes, each with the bound its random number stays below
# (commands in brackets are substituted when it is taken).
set actions {
    0.15 insertAtMark
    0.25 insertIntoRole
    0.34 deleteOne
    0.50 editProperty
    0.55 paneList
    0.58 retypeConstant
    0.68 {undoOrRedo undo}
    0.75 {undoOrRedo redo}
    0.80 openView
    0.82 closeView
    0.85 openDialog
    0.88 editDialog
    0.94 {mouseOn [pick [canvases]]}
    0.96 saveModel
    0.975 autosaveRestore
    0.99 generateSite
    1.0 newOpenUndo
}

# The cases recorded in the tests (WM_FUZZ_RECORDED=1) replay the steps as
# they were when the cases were found: the table before the typing as a
# user does, its row step putting the text into the entry and sending
# Return, its dialog step the same.
set recorded [expr {[info exists ::env(WM_FUZZ_RECORDED)] && $::env(WM_FUZZ_RECORDED)}]
if {$recorded} {
    set actions {
        0.18 insertAtMark
        0.30 insertIntoRole
        0.42 deleteOne
        0.60 putIntoRow
        0.72 {undoOrRedo undo}
        0.80 {undoOrRedo redo}
        0.86 openView
        0.88 closeView
        0.92 {editDialog put}
        0.975 {mouseOn [pick [canvases]]}
        1.0 saveModel
    }
}
proc putIntoRow {} {
    set e [pick [modelElementsOf]]
    ::properties::show $e
    set rows $::properties::rows
    if {![dict size $rows]} return
    set w [dict get $rows [pick [dict keys $rows]]]
    if {[winfo class $w] eq "TMenubutton"} {
        set menu [$w cget -menu]
        uplevel #0 [$menu cget -postcommand]
        set last [$menu index end]
        if {$last eq "none"} return
        $menu invoke [upTo [expr {$last + 1}]]
    } else {
        $w delete 0 end
        $w insert 0 [expr {[chance 0.02] ? [pick $::longTexts] : [pick $::typed]}]
        event generate $w <Return>
    }
}

# One random step; a change that made no step may not change the model.
proc step {i} {
    set before [position]
    set count [llength $::modelEdit::steps]
    set r [expr {rand()}]
    foreach {below what} $::actions {
        if {$r < $below} break
    }
    set what [subst -nobackslashes -novariables $what]
    if {[info exists ::env(WM_FUZZ_VERBOSE)]} { puts "  $i: $what (at [position] of [llength $::modelEdit::steps]: [lindex $::modelEdit::steps end 0])"; flush stdout }
    uplevel #0 $what
    set label "step $i ($what)"
    if {[lindex $what 0] eq "undoOrRedo"} {
        checkAt $label
    } elseif {[position] == $before && [llength $::modelEdit::steps] == $count
              && [lindex $what 0] ni {openView mouseOn}} {
        checkAt "$label, which made no step,"
    }
    settle $label
}

# Undo of everything and Redo of everything, each position as seen; then
# save, open and save again.
proc finish {} {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    settle "closing the views"
    set end [position]
    while {[position] > 0} {
        ::editor::undo
        checkAt "undo of everything"
        settle "undo of everything"
    }
    # (The start as last seen: a view opened there may have placed its
    # boxes, which marks the model changed.)
    set start [lindex $::texts 0]
    if {[dump] ne $start} { failCase "undo of everything does not give the start:\n[lineDifferences $start [dump]]" }
    while {[position] < [llength $::modelEdit::steps]} {
        ::editor::redo
        checkAt "redo of everything"
        settle "redo of everything"
    }
    # (A saved file names itself in its first lines.)
    file mkdir [file join $::work first] [file join $::work second]
    set first [file join $::work first model.tcl]
    set second [file join $::work second model.tcl]
    ::editor::save $first
    ::editor::open $first
    update
    ::editor::save $second
    if {[readBytes $first] ne [readBytes $second]} {
        failCase "save, open and save give other bytes:\n[lineDifferences [readBytes $first] [readBytes $second]]"
    }
    checkErrors "save, open and save"
    return [list $end [llength $::modelEdit::steps]]
}

proc readBytes {file} {
    set f [open $file rb]
    set bytes [read $f]
    close $f
    return $bytes
}

# ------------------------------------------------------------------ the cases

proc runCase {case} {
    expr {srand($::seed + $case)}
    set ::bgerrors {}
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    file delete -force [file join $::work saved.tcl]
    if {[chance 0.4]} {
        ::editor::new
    } else {
        ::editor::open [pick $::examples]
    }
    restart
    for {set i 0} {$i < $::steps} {incr i} { step $i }
    finish
}

file delete -force $work
file mkdir $work
# The examples are opened as copies, and the output folders the editor
# remembers go into the work folder too.
set copies {}
foreach example $examples {
    file copy $example [file join $work [file tail $example]]
    lappend copies [file join $work [file tail $example]]
}
set examples $copies
set env(XDG_CONFIG_HOME) [file join $work config]
set typedStored 0
set typedTried 0
wm geometry . 1000x800+0+0
::editor::window
update
set deadline [expr {[clock milliseconds] + 1000 * $seconds}]
set cases 0
if {$onlyCase ne ""} {
    foreach case $onlyCase {
        puts "authoring fuzz: case $case"; flush stdout
        runCase $case
        incr cases
    }
} else {
    for {set case 0} {[clock milliseconds] < $deadline} {incr case} {
        puts "authoring fuzz: case $case"; flush stdout
        runCase $case
        incr cases
    }
}
file delete -force $work
# Typing that reaches nothing is a fuzz that tries nothing.
if {$typedTried >= 20 && $typedStored == 0} {
    puts "authoring fuzz: FAILED: none of the $typedTried texts typed into rows reached the model"
    exit 1
}
puts "authoring fuzz: $cases cases of $steps steps, $typedStored typed texts stored, no failure (seed $seed)"
flush stdout
exit 0
