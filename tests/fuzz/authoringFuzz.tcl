# authoringFuzz.tcl -- random authoring through the editor's user paths,
# inside the editor:
#     editor tests/fuzz/authoringFuzz.tcl
# Environment: WM_FUZZ_SEED (default: from the clock), WM_FUZZ_SECONDS (how
# long to make new cases, default 60), WM_FUZZ_CASE (replay that case of the
# seed only, or those of a list), WM_FUZZ_STEPS (steps a case, default 40), WM_FUZZ_DIR (the
# work folder, default build-fuzz-authoring).
#
# A case (a seed of its own: the run's seed plus the case number) starts
# from File > New or from an example and takes random steps as a user does:
# a type chosen from the menu of an insertion mark on the overview or in a
# view, an insertion into a role, the Delete key on a selected element,
# rows of the properties pane and fields of a dialog filled with odd texts
# or set from their menus, Undo and Redo, drags, views opened and closed,
# saves. After each step no background error and no redraw error may have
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
                : [file join [file dirname [file normalize [info script]]] .. .. build-fuzz-authoring]}]
set here [file dirname [file normalize [info script]]]
set examples [list [file join $here .. .. examples guestbook.tcl] [file join $here .. .. examples todo.tcl]]

# The random-model fuzz's parts: its randomness, odd texts, mouse events
# and the background errors it notes.
set ::modelFuzzParts 1
source [file join $here modelFuzz.tcl]

puts "authoring fuzz: seed $seed, $seconds s (replay: WM_FUZZ_SEED=$seed WM_FUZZ_CASE=<case>)"
flush stdout

# Texts a user may type into a row: names, the odd texts of the model fuzz
# and numbers, points and words of the other kinds of value.
set typed [concat [list name page1 "two words" 12 -3 "10 20" {1 2 3} true no] $hostileTexts \
    [list "\x00" "a\u0000b" "\ud800" "[string repeat x 2000]"]]

proc failCase {text} {
    puts "authoring fuzz: FAILED in case $::case (replay: WM_FUZZ_SEED=$::seed WM_FUZZ_CASE=$::case): $text"
    flush stdout
    exit 1
}

proc dump {} { return [::modelFile::text $::editor::root] }
proc position {} { return $::modelEdit::position }

# The elements of the open model, the root first.
proc modelElementsOf {} { return [::modelEdit::subtree $::editor::root] }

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
    set menu [::insertMarks::fillMenu $c $role $before $values]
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
    if {[catch {::editor::insert $role [pick $types] $before} element]} {
        failCase "inserting into [::modelEdit::describe $role]: $element"
    }
    ::insertMarks::select .view.canvas $element
}

# The Delete key on an element selected on the overview.
proc deleteOne {} {
    set elements [lrange [modelElementsOf] 1 end]
    if {![llength $elements]} return
    ::insertMarks::select .view.canvas [pick $elements]
    ::insertMarks::deleteSelected
}

# A row of the properties pane: text typed and Return, or an entry of its
# menu chosen (a reference's target, "(none)", a choice).
proc editProperty {} {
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

# A field of the open dialog: text typed and Return, or a choice.
proc editDialog {} {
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
    $f delete 0 end
    $f insert 0 [pick $::typed]
    focus -force $f
    event generate $f <Return>
}

proc undoOrRedo {direction} { ::insertMarks::undoMenu $direction }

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
proc checkAt {what} {
    set p [position]
    if {$p >= [llength $::texts]} { failCase "$what: position $p beyond the [llength $::texts] texts seen" }
    set text [dump]
    if {$text ne [lindex $::texts $p]} {
        failCase "$what: the model at position $p is not the one seen there:\n[difference [lindex $::texts $p] $text]"
    }
}

# The lines of two texts that differ (the first few).
proc difference {was is} {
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
    if {$p < [llength $::texts]} { lset ::texts $p [dump] } else { lappend ::texts [dump] }
    if {!$::editor::modified && [dump] ne $::savedText} {
        failCase "$what: the title says unchanged, the model is not the one saved:\n[difference $::savedText [dump]]"
    }
}

# The steps a case takes, each with the bound its random number stays below
# (commands in brackets are substituted when it is taken).
set actions {
    0.18 insertAtMark
    0.30 insertIntoRole
    0.42 deleteOne
    0.60 editProperty
    0.72 {undoOrRedo undo}
    0.80 {undoOrRedo redo}
    0.86 openView
    0.88 closeView
    0.92 editDialog
    0.975 {mouseOn [pick [canvases]]}
    1.0 saveModel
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
    if {[info exists ::env(WM_FUZZ_VERBOSE)]} { puts "  $i: $what"; flush stdout }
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
    if {[dump] ne $start} { failCase "undo of everything does not give the start:\n[difference $start [dump]]" }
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
        failCase "save, open and save give other bytes:\n[difference [readBytes $first] [readBytes $second]]"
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
    if {[chance 0.4]} {
        ::editor::new
    } else {
        ::editor::open [pick $::examples]
    }
    update
    checkErrors "the start"
    set ::savedText [dump]
    set ::texts [list $::savedText]
    for {set i 0} {$i < $::steps} {incr i} { step $i }
    finish
}

file delete -force $work
file mkdir $work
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
puts "authoring fuzz: $cases cases of $steps steps, no failure (seed $seed)"
flush stdout
exit 0
