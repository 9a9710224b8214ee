# Modelling through the script API: a new model with every required
# element, the types a role takes, inserting, deleting and setting with
# their errors, and undo/redo of every kind of change (an insertion, a
# deletion, a value, a reference, a drag on the canvas, a zone resize, a
# dialog field), each compared as a model dump before and after; one user
# action is one step; the title's "*" follows the undo position; another
# model clears the steps; undone elements are reused.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
set dir [file join [temporaryDirectory] modelEdit-[pid]]
file delete -force $dir
file mkdir $dir

proc children {role} { return [::wm::elements $role] }
proc positions {role} { lmap e [children $role] {::wm::attr $e position} }
proc classes {role} { lmap e [children $role] {::c::getClassName $e} }
# The containment roles marked '%' or '!' below the root that hold no
# element.
proc emptyRequired {root} {
    set out {}
    foreach e [::modelEdit::subtree $root] {
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role] && [::c::minProcessorMultiplicityIsOne $role]
                    && [::c::isEOLObject [::c::getFirst $role]]} {
                lappend out "[::c::getClassName $e].[::c::getRole $role]"
            }
        }
    }
    return [lsort -unique $out]
}

wm geometry . 1200x900+0+0
::editor::window
update

test edit-1 {a new model: every required element down the tree, drawn at once, untitled} -body {
    set root [::editor::new]
    update
    set app [lindex [children [roleOf $root webApp]] 0]
    list [::c::getClassName $root] [lsort [lmap r [::c::getSubElements $app] {
            if {![::c::isAggregate $r] || [::c::isEOLObject [::c::getFirst $r]]} continue
            ::c::getRole $r }]] \
        [emptyRequired $root] $::editor::lastError [wm title .] $::editor::modified \
        [::editor::undo]
} -result {Root {database meta navigationBar styleSheet webZone} {} {} {Web application modeller - untitled} 0 {}}

test edit-2 {the types a role takes: accepted type and subtypes, no abstract one, table order} -body {
    ::editor::open $example
    set frame [lindex [children [roleOf [firstOf WebPage start] frame]] 0]
    set column [firstOf DBColumn author]
    list [::editor::insertableTypes [roleOf [firstOf RootWebZone] webTargets]] \
        [::editor::insertableTypes [roleOf $frame components]] \
        [::editor::insertableTypes [roleOf $column type]] \
        [errorOf ::editor::insertableTypes [roleOf $column name]] \
        [errorOf ::editor::insertableTypes 0x0]
} -result {{SubWebZone WebPage WebAction} {FrameRef Paragraph Heading Table Formular ListOutputElement} {DBString DBInteger DBFloat DBDouble DBBigInt DBDate DBTimeStamp DBBoolean DBBlob} {"*" is no role that holds elements} {"0x0" is no role that holds elements}} -match glob

test edit-3 {insert: at the end, before an element, with its required elements; each failure says why and changes nothing} -body {
    ::editor::open $example
    set zone [firstOf RootWebZone]
    set targets [roleOf $zone webTargets]
    set before [dump]
    set n [llength [children $targets]]
    set page [::editor::insert $targets WebPage]
    set action [::editor::insert $targets WebAction [firstOf WebPage thanks]]
    set kids [children $targets]
    set out [list [expr {[lindex $kids end] eq $page}] \
        [expr {[lindex $kids [expr {[lsearch $kids [firstOf WebPage thanks]] - 1}]] eq $action}] \
        [classes [roleOf $page frame]] [classes [roleOf $action successpage]]]
    set mid [dump]
    lappend out [errorOf ::editor::insert $targets Heading] \
        [errorOf ::editor::insert $targets NoSuchType] \
        [errorOf ::editor::insert $targets WebPage [firstOf DBColumn author]] \
        [errorOf ::editor::insert [roleOf [::c::WebPage_new] frame] Frame] \
        [expr {[dump] eq $mid}]
} -result {1 1 Frame ActionHandler {the role "webTargets" of guestbook.RootWebZone takes no Heading: it takes SubWebZone, WebPage, WebAction} {unknown element type "NoSuchType"} {guestbook.guestbook.entry.author is no element of the role "webTargets" of guestbook.RootWebZone} {the role "frame" of WebPage is not part of the open model} 1}

test edit-4 {delete: the element goes, references to it read unset; the root, a required element and a stranger are refused} -body {
    ::editor::open $example
    set thanks [firstOf WebPage thanks]
    set handler [firstOf ActionHandler]
    set out [list [expr {[::c::getValue [roleOf $handler targetpage]] eq $thanks}]]
    ::editor::delete $thanks
    lappend out [::modelEdit::inModel $thanks] [::c::getValue [roleOf $handler targetpage]] \
        [llength [::c::getRefererList $thanks]]
    set frame [lindex [children [roleOf [firstOf WebPage start] frame]] 0]
    set before [dump]
    lappend out [errorOf ::editor::delete $::vlAccess::rootNode] [errorOf ::editor::delete $frame] \
        [errorOf ::editor::delete $thanks] [errorOf ::editor::delete [::c::WebPage_new]] \
        [expr {[dump] eq $before}]
} -result {1 0 0x0 0 {cannot delete Root: it is the model's root} {cannot delete guestbook.start.Frame: it is the required Frame of guestbook.start (role "frame")} {thanks is not part of the open model} {WebPage is not part of the open model} 1}

test edit-5 {set: texts, numbers, choices and references, "" for none; what a role can't take is refused} -body {
    ::editor::open $example
    set start [firstOf WebPage start]
    set list [firstOf ListOutputElement]
    ::editor::set $start name front
    ::editor::set $list maxNumberOfElements 5
    ::editor::set $list dataSource ""
    set out [list [::wm::attr $start name] [::wm::attr $list maxNumberOfElements] \
        [::c::getValue [roleOf $list dataSource]]]
    ::editor::set $list dataSource [firstOf DataSourceDB entry]
    lappend out [expr {[::c::getValue [roleOf $list dataSource]] eq [firstOf DataSourceDB entry]}]
    set before [dump]
    lappend out [errorOf ::editor::set $list maxNumberOfElements many] \
        [errorOf ::editor::set $list dataSource $start] \
        [errorOf ::editor::set $list noSuchRole 1] \
        [errorOf ::editor::set $start frame x] \
        [errorOf ::editor::set [::c::WebPage_new] name x] \
        [expr {[dump] eq $before}]
} -result {front 5 0x0 1 {"maxNumberOfElements" takes a whole number, not "many"} {"dataSource" refers to a DataSource, not to a WebPage} {a ListOutputElement has no role "noSuchRole"} {the role "frame" of a WebPage holds elements, not a value} {WebPage is not part of the open model} 1}

proc boxOf {c element} {
    foreach id [$c find withtag elem:$element] {
        if {"handle" ni [$c gettags $id] && [$c itemcget $id -state] ne "hidden" && [$c type $id] ne "line"} {
            return $id
        }
    }
    error "no item of $element"
}

# The open style-sheet pair dialog's value entry: a new text and Return (the
# dialog applies it at idle time).
proc typeValue {text} {
    set w $::dialogWindow::window
    foreach {row handle} [array get ::dialogWindow::handle] {
        if {[::c::getRole $handle] eq "value"} break
    }
    $w.f$row delete 0 end
    $w.f$row insert 0 $text
    focusOn $w.f$row
    event generate $w.f$row <Return>
}

# Each kind of change: a command list that makes it as a user would.
proc changeBy {kind} {
    set c .view.canvas
    switch -- $kind {
        insert { ::editor::insert [roleOf [firstOf RootWebZone] webTargets] WebPage }
        delete { ::editor::delete [firstOf WebPage login] }
        value { ::editor::set [firstOf WebPage start] title "Welcome" }
        reference { ::editor::set [firstOf ActionHandler] targetpage [firstOf WebPage login] }
        drag { drag $c [boxOf $c [firstOf WebPage thanks]] 30 300 }
        resize {
            set size [roleOf [firstOf RootWebZone] setSize]
            drag $c [$c find withtag elem:$size&&handle] 40 30
        }
        dialog {
            typeValue 12px
            update
            ::viewWindows::close $::dialogWindow::window
        }
    }
    update
}

test edit-6 {undo and redo of each kind of change: the dump before and after, one step each} -body {
    set out {}
    foreach kind {insert delete value reference drag resize dialog} {
        ::editor::open $example
        if {$kind eq "dialog"} {
            set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
            ::editor::openView $pair
        }
        update
        set before [dump]
        changeBy $kind
        set after [dump]
        set undone [::editor::undo]
        update
        set atUndo [dump]
        set redone [::editor::redo]
        update
        set atRedo [dump]
        lappend out [list $kind [expr {$after ne $before}] [expr {$atUndo eq $before}] \
            [expr {$atRedo eq $after}] [expr {$undone eq $redone && $undone ne ""}] \
            [::editor::redo] [expr {[::editor::undo] eq $undone}] \
            [expr {$kind eq "dialog" ? [::editor::undo] : "Add StyleSheetPair"}] [::editor::undo]]
        if {$kind eq "dialog"} { ::viewWindows::close $::dialogWindow::window }
    }
    join $out \n
} -result [join [lmap k {insert delete value reference drag resize dialog} {list $k 1 1 1 1 {} 1 {Add StyleSheetPair} {}}] \n]

test edit-7 {the title's "*" follows the undo position; saving keeps the steps; another model clears them} -body {
    ::editor::open $example
    set targets [roleOf [firstOf RootWebZone] webTargets]
    set out {}
    proc star {} { string match {* \*} [wm title .] }
    ::editor::insert $targets WebPage
    lappend out [star]
    ::editor::undo
    lappend out [star]
    ::editor::redo
    ::editor::save [file join $dir saved.tcl]
    lappend out [star]
    ::editor::undo
    lappend out [star] [expr {[::editor::redo] ne ""}] [star]
    ::editor::insert $targets WebAction
    ::editor::undo
    ::editor::undo
    lappend out [star]
    ::editor::insert $targets WebAction
    # The saved state can't come back by redo any more.
    lappend out [star] [::editor::redo] [expr {[::editor::undo] ne ""}] [star]
    ::editor::open [file join $dir saved.tcl]
    lappend out [::editor::undo] [star]
} -result {1 0 0 1 1 0 1 1 {} 1 1 {} 0}

test edit-8 {an undone element is reused by the next insertion, emptied: insert and undo make nothing new} -body {
    ::editor::open $example
    set targets [roleOf [firstOf RootWebZone] webTargets]
    set first [::editor::insert $targets WebPage]
    ::editor::set $first name scratch
    set frame [lindex [children [roleOf $first frame]] 0]
    ::editor::insert [roleOf $frame components] Heading
    ::editor::undo
    ::editor::undo
    ::editor::undo
    set second [::editor::insert $targets WebPage]
    list [expr {$second eq $first}] [::wm::attr $second name] [classes [roleOf $second frame]] \
        [llength [children [roleOf [lindex [children [roleOf $second frame]] 0] components]]]
} -result {1 {} Frame 0}

test edit-8.1 {a new heading starts at level 1, reused or made anew; numbers whose range holds 0 start at 0} -body {
    ::editor::open $example
    set frame [lindex [children [roleOf [firstOf WebPage thanks] frame]] 0]
    set first [::editor::insert [roleOf $frame components] Heading]
    ::editor::undo
    set second [::editor::insert [roleOf $frame components] Heading]
    # A database made anew: that of a new model (the application's one
    # role of a database takes no second).
    set level [::wm::attr $second level]
    ::editor::new
    set base [firstOf DataBase]
    list [expr {$second eq $first}] $level [::wm::attr $base port]
} -result {1 1 0}

test edit-9 {a failure inside a step takes back what it did} -body {
    ::editor::open $example
    set before [dump]
    set targets [roleOf [firstOf RootWebZone] webTargets]
    set page [::c::WebPage_new]
    set out [list [catch {::modelEdit::run "two inserts" [list apply {{targets page} {
        ::modelEdit::insertElement $targets "" $page
        ::modelEdit::insertElement $targets "" $page
    }} $targets $page]}]]
    lappend out [expr {[dump] eq $before}] [::editor::undo]
} -result {1 1 {}}

# The model's text at each undo position, as each command list of the
# sequence leaves it (after its idle work); then Undo of everything and
# Redo of everything, each text compared with the one seen at its position.
# Answers {undo-of-all-gives-the-start redo-retraces-every-position}.
# (Positions before the first are not compared.)
proc retraces {commands} {
    update
    set seen [dict create $::modelEdit::position [dump]]
    foreach command $commands {
        uplevel 1 $command
        update
        dict for {p -} $seen {
            if {$p > [llength $::modelEdit::steps]} { dict unset seen $p }
        }
        dict set seen $::modelEdit::position [dump]
    }
    set result {}
    foreach direction {undo redo} {
        set same 1
        while {[::editor::$direction] ne ""} {
            update
            if {[dict exists $seen $::modelEdit::position]
                    && [dump] ne [dict get $seen $::modelEdit::position]} { set same 0 }
        }
        lappend result $same
    }
    return $result
}

test edit-10 {undo gives back the references a later deletion met in an element only a step holds; a dialog's field applied after its element went changes nothing} -body {
    ::editor::open $example
    set remove [firstOf WebAction remove]
    set operation [lindex [children [roleOf $remove operations]] 0]
    set start [dump]
    set out [retraces [list [list ::editor::delete $operation] [list ::editor::delete $remove] \
        ::editor::undo ::editor::undo]]
    ::editor::undo
    ::editor::undo
    lappend out [expr {[dump] eq $start}]
    # The value entry of a style-sheet pair's dialog, applied at idle time
    # after the pair was deleted.
    set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::editor::openView $pair
    update
    set added [dump]
    typeValue 12px
    ::editor::delete $pair
    update
    ::editor::undo
    update
    lappend out [expr {[dump] eq $added}] [::editor::undo] [expr {[dump] eq $start}]
} -result {1 1 1 1 {Add StyleSheetPair} 1}

test edit-11 {redo retraces every position: references a deletion met in elements only steps held, from a new model} -body {
    set root [::editor::new]
    set app [lindex [children [roleOf $root webApp]] 0]
    set zone [lindex [children [roleOf $app webZone]] 0]
    set bar [lindex [children [roleOf $app navigationBar]] 0]
    set page [::editor::insert [roleOf $zone webTargets] WebPage]
    set entry [::editor::insert [roleOf $bar elements] NavigationBarElement]
    set action [::editor::insert [roleOf $zone webTargets] WebAction]
    set handler [lindex [children [roleOf $action successpage]] 0]
    retraces [list [list ::editor::set $entry target $page] \
        [list ::editor::set $handler targetpage $page] \
        [list ::editor::delete $entry] [list ::editor::delete $action] [list ::editor::delete $page] \
        ::editor::undo ::editor::undo ::editor::undo \
        [list ::editor::set $app name shop] \
        [list ::editor::set $entry target ""] [list ::editor::set $entry target $page] \
        [list ::editor::set $handler targetpage $page]]
} -result {1 1}

test edit-12 {a view's placement belongs to the step undone or redone last: undo of everything gives the saved model} -body {
    ::editor::open $example
    set db [firstOf DataBase]
    set w [::editor::openView $db]
    update
    set saved [dump]
    set insert [firstOf DataSourceInsert addEntry]
    set delete [firstOf DataSourceDelete removeEntries]
    set at [::wm::attr $delete position]
    # The insert moved onto the delete and the application renamed before
    # the view is drawn again: its placement follows the rename.
    ::editor::set $insert position $at
    ::editor::set [firstOf WebApplication] name renamed
    update
    set out [list [expr {[::wm::attr $delete position] ne $at || [::wm::attr $insert position] ne $at}]]
    ::editor::undo
    update
    ::editor::undo
    update
    lappend out [expr {[dump] eq $saved}] $::editor::modified [string match {* \*} [wm title .]]
    ::editor::redo
    ::editor::redo
    update
    set end [dump]
    lappend out {*}[retraces [list ::editor::undo ::editor::undo [list ::viewWindows::close $w] \
        ::editor::redo [list ::editor::openView $db] ::editor::undo]]
    while {[::editor::undo] ne ""} update
    lappend out [expr {[dump] eq $saved}] $::editor::modified
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    set out
} -result {1 1 0 0 1 1 1 0}

test edit-13 {a step keeps the old and the new text as texts, not read as lists; the same numbers written back by a view are no step} -body {
    ::editor::open $example
    set page [firstOf WebPage]
    set words [string repeat "word " 999]
    set out {}
    foreach value [list "${words}one" "${words}two"] {
        ::editor::set $page title $value
        lassign [lindex $::modelEdit::steps end 1 0] kind - old new
        lappend out $kind [expr {$new eq $value}]
        foreach text [list $old $new [::wm::attr $page title]] {
            lappend out [string match "value is a list*" [::tcl::unsupported::representation $text]]
        }
    }
    ::editor::set $page position {10 20}
    set steps [llength $::modelEdit::steps]
    # Written back by a view (a drag ending where it began), the same
    # numbers are no step; set by a script, another text is one.
    ::edit::setValue [::wm::role $page position] {10.0 20}
    lappend out [expr {[llength $::modelEdit::steps] - $steps}]
    ::editor::set $page position {10.0 20}
    lappend out [expr {[llength $::modelEdit::steps] - $steps}] [::wm::attr $page position]
} -result {set 1 0 0 0 set 1 0 0 0 0 1 {10.0 20}}

# ---------------------------------------------------------------------------
# What a reference refers to and the words a choice takes: the metamodel
# table's, read by the edit path itself.

test edit-14 {every reference role of the 114 types has its target in the table, a type or any element; every choice its words} -body {
    set references [dict create]
    set choices [dict create]
    foreach type $::metamodel::typeOrder {
        foreach role [::c::getSubElements [::c::${type}_new]] {
            if {[::c::isAggregate $role]} continue
            set key [::c::getClassName [::c::getParent $role]].[::c::getRole $role]
            if {[::c::getTypeName $role] eq "VLPointer"} {
                set target [::modelEdit::referenceTarget $role]
                set decided [expr {$target eq "AnyElement"
                                   || ($target ne "" && [llength [info commands ::c::${target}_type]])}]
                dict set references [::modelEdit::roleKey $::modelEdit::targets $role] $decided
            } elseif {[llength [::modelEdit::choiceWords $role]]} {
                dict set choices [::modelEdit::roleKey $::modelEdit::words $role] \
                    [::modelEdit::choiceWords $role]
            }
        }
    }
    # A role without a row counts as "" undecided; no row names a role no
    # type has.
    list [dict size $references] [dict filter $references value 0] \
        [expr {[lsort [dict keys $references]] eq [lsort [dict keys $::modelEdit::targets]]}] $choices
} -result {44 {} 1 {NavigationBar.alignment {left right top bottom} DataBase.dataBaseType mysql}}

test edit-15 {set: a computation's column, a form element's preset value and a radio group's checked button take only their target type} -body {
    ::editor::open $example
    set filter [::editor::insert [roleOf [firstOf DataBase] dataSources] DataSourceProjectionFilter]
    set projection [::editor::insert [roleOf $filter projectionColumns] ComputationProjection]
    ::editor::set $filter condition ComputationExpression
    set expression [lindex [children [roleOf $filter condition]] 0]
    set group [::editor::insert [roleOf [firstOf Formular] elements] FormularRadioGroupElement]
    set radio [::editor::insert [roleOf $group elements] FormularRadioElement]
    set field [firstOf FormularTextElement author]
    set column [firstOf DBColumn message]
    set out {}
    foreach {element role wrong right} [list $projection column $field $column \
            $expression column [firstOf WebPage start] $column \
            $field pvalue $column [firstOf WebNodeFormalParam] \
            $group checked $field $radio] {
        set before [dump]
        lappend out [errorOf ::editor::set $element $role $wrong] [expr {[dump] eq $before}]
        ::editor::set $element $role $right
        lappend out [expr {[::c::getValue [roleOf $element $role]] eq $right}]
    }
    set out
} -result [list {"column" refers to a DBColumn, not to a FormularTextElement} 1 1 \
    {"column" refers to a DBColumn, not to a WebPage} 1 1 \
    {"pvalue" refers to a WebNodeVariableDefinition, not to a DBColumn} 1 1 \
    {"checked" refers to a FormularRadioElement, not to a FormularTextElement} 1 1]

# An interpreter with the editor's commands below the edit path alone:
# the edit path (base/editPath.tcl) sourced in it, and every command of the editor's it lacks
# (the ::c commands, Tk's, the procedures of the model's and the scripts'
# common namespaces) but those of the layers above it (from the scripts'
# floors) and the editor window's.
source [file join $::env(WM_TESTS) common scriptFloors.tcl]
set ::upperLayers [upperNamespaces]
proc withoutUpperLayers {} {
    set i [interp create]
    $i eval [list source [file join $::wm::scriptDir base editPath.tcl]]
    set namespaces [list ::]
    for {set k 0} {$k < [llength $namespaces]} {incr k} {
        lappend namespaces {*}[namespace children [lindex $namespaces $k]]
    }
    set above [lmap name [list {*}$::upperLayers modelEdit editor] {set name ::$name}]
    foreach ns $namespaces {
        if {$ns in $above || [string match ::tcl* $ns]} continue
        foreach command [info commands [string trimright $ns :]::*] {
            if {[$i eval [list info commands $command]] eq ""} {
                $i eval [list namespace eval [namespace qualifiers $command] {}]
                interp alias $i $command {} $command
            }
        }
    }
    $i eval [list namespace eval ::vlAccess [list variable rootNode $::vlAccess::rootNode]]
    return $i
}

test edit-16 {the edit path checks references from the table, inserts, deletes, undoes and redoes with no layer above it loaded} -body {
    ::editor::open $example
    set i [withoutUpperLayers]
    set list [firstOf ListOutputElement]
    set out [list [lmap name [list {*}$::upperLayers editor] {
            llength [$i eval [list info commands ::${name}::*]]
        }] \
        [$i eval [list catch [list ::editor::set $list dataSource [firstOf WebPage start]] message]] \
        [$i eval {set message}]]
    $i eval [list ::editor::set $list dataSource [firstOf DataSourceDB entry]]
    lappend out [expr {[::c::getValue [roleOf $list dataSource]] eq [firstOf DataSourceDB entry]}] \
        [$i eval [list ::modelEdit::choiceWords [roleOf [firstOf NavigationBar] alignment]]]
    set before [dump]
    set role [roleOf [firstOf RootWebZone] webTargets]
    set page [$i eval [list ::editor::insert $role WebPage]]
    $i eval [list ::editor::delete $page]
    lappend out [$i eval ::editor::undo] [$i eval ::editor::undo] [$i eval ::editor::redo] \
        [$i eval ::modelEdit::nextLabels]
    $i eval ::editor::undo
    lappend out [expr {[dump] eq $before}]
    interp delete $i
    set out
} -result [list [list {*}[lrepeat [llength $::upperLayers] 0] 7] 1 {"dataSource" refers to a DataSource, not to a WebPage} 1 {left right top bottom} \
    {Delete guestbook.WebPage} {Add WebPage} {Add WebPage} {{Add WebPage} {Delete guestbook.WebPage}} 1]

test edit-17 {a drag, a zone resize and a dialog field are steps named for what they changed, not after the step before} -body {
    set out {}
    foreach kind {drag resize dialog} {
        ::editor::open $example
        if {$kind eq "dialog"} {
            set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
            ::editor::openView $pair
        }
        ::editor::set [firstOf DataBase] name renamed
        update
        changeBy $kind
        lappend out [list $kind [lindex [::modelEdit::nextLabels] 0] [::editor::undo] \
            [lindex [::modelEdit::nextLabels] 0]]
    }
    join $out \n
} -result [join {
    {drag {Set position of guestbook.thanks} {Set position of guestbook.thanks} {Set name of guestbook.guestbook}}
    {resize {Set setSize of guestbook.RootWebZone} {Set setSize of guestbook.RootWebZone} {Set name of guestbook.guestbook}}
    {dialog {Set value of guestbook.style.entries.SizeValue} {Set value of guestbook.style.entries.SizeValue} {Set name of guestbook.guestbook}}
} \n]

test edit-18 {an element inserted without a position gets a free place: drawing it moves none placed before, its step is its insertion alone} -body {
    set todo [file join $dir todo.tcl]
    file copy -force [file join $::env(WM_SOURCE) examples todo.tcl] $todo
    ::editor::open $todo
    update
    set out {}
    set db [firstOf DataBase]
    set w [::editor::openView $db]
    update
    set targets [roleOf [firstOf RootWebZone] webTargets]
    # Each inserted and drawn in turn, in the overview and in the database
    # view; then three inserted before the overview is drawn again.
    foreach {role type} [list $targets WebPage \
                             [roleOf $db dataSources] DataSourceDB] {
        set moved 0
        set records {}
        for {set i 0} {$i < 8} {incr i} {
            set before [positions $role]
            ::editor::insert $role $type
            update
            if {[lrange [positions $role] 0 end-1] ne $before} { incr moved }
            lappend records [llength [lindex $::modelEdit::steps end 1]]
        }
        set rows [lsort -unique [lmap at [lrange [positions $role] end-7 end] {lindex $at 1}]]
        lappend out $type $moved [lsort -unique $records] [expr {[llength $rows] < 8}]
    }
    ::viewWindows::close $w
    set before [positions $targets]
    foreach i {1 2 3} { ::editor::insert $targets WebPage }
    update
    lappend out [expr {[lrange [positions $targets] 0 end-3] eq $before}]
} -result {WebPage 0 1 1 DataSourceDB 0 1 1 1}

# What a listener sees after an undo and a redo of a deletion that unset a
# reference first: whether the page is in the model and the reference names
# it.
proc heard {} {
    lappend ::heard [list [::modelEdit::inModel $::thanks] \
        [expr {[::c::getValue [roleOf $::handler targetpage]] eq $::thanks}]]
}

test edit-19 {after an undo or a redo a listener runs once, with the whole step taken back or made again; one given twice runs once} -body {
    ::editor::open $example
    set thanks [firstOf WebPage thanks]
    set handler [firstOf ActionHandler]
    ::editor::delete $thanks
    set heard {}
    ::modelEdit::listen heard
    ::modelEdit::listen heard
    ::editor::undo
    ::editor::redo
    set heard
} -cleanup {
    set ::modelEdit::listeners [lsearch -all -inline -not -exact $::modelEdit::listeners heard]
} -result {{1 1} {0 0}}

# The class and the value category of a style-sheet pair's value.
proc valueKind {pair} {
    list [::wm::attr $pair valueCategory] [::wm::className [::c::getFirst [roleOf $pair value]]]
}

# By the attribute's kind: a pair made with its attribute, one whose
# attribute is set through the pane or its dialog's field; a property
# outside the table keeps the value there is.
test edit-20 {a style-sheet pair's value is of the kind its attribute takes, made so or set, one step undone whole} -body {
    ::editor::open $example
    set pairs [roleOf [firstOf CustomStyleSheetBlock] pairs]
    set out {}
    foreach {attribute kind} {
        color           {Color ColorValue}
        font-family     {Family FamilyValue}
        font-size       {Size SizeValue}
        font-weight     {Style StyleValue}
        text-align      {Alignment AlignmentValue}
        list-style-type {List ListValue}
        border-style    {Custom CustomValue}
        cursor          {Size SizeValue}
    } {
        set made [::editor::insert $pairs StyleSheetPair "" [list attribute $attribute]]
        set row [list $attribute [expr {[valueKind $made] eq $kind}]]
        foreach by {pane dialog} {
            set pair [::editor::insert $pairs StyleSheetPair]
            set before [dump]
            if {$by eq "pane"} {
                ::editor::set $pair attribute $attribute
            } else {
                ::edit::setValue [roleOf $pair attribute] $attribute
            }
            lappend row [expr {[valueKind $pair] eq $kind}]
            set undone [::editor::undo]
            lappend row [expr {[dump] eq $before}] $undone
            ::editor::redo
            lappend row [expr {[valueKind $pair] eq $kind}]
        }
        lappend out $row
    }
    join $out \n
} -result [join [lmap a {color font-family font-size font-weight text-align list-style-type border-style cursor} {
    list $a 1 1 1 "Set attribute of guestbook.style.entries.StyleSheetPair" 1 1 1 "Set attribute of guestbook.style.entries.StyleSheetPair" 1
}] \n]

test edit-21 {a value category chosen gives a fresh value of its kind; undo gives the value typed before back} -body {
    ::editor::open $example
    set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::editor::set $pair category Custom
    ::editor::set [::c::getFirst [roleOf $pair value]] value 12
    set typed [dump]
    set out {}
    foreach category {Color Family Nonsense Size} {
        ::edit::setValue [roleOf $pair valueCategory] $category
        lappend out [valueKind $pair]
    }
    # Back over the four steps: the first value, as it was typed.
    foreach i {1 2 3 4} { ::editor::undo }
    lappend out [expr {[dump] eq $typed}]
} -result {{Color ColorValue} {Family FamilyValue} {Nonsense FamilyValue} {Size SizeValue} 1}

test edit-23 {an attribute chosen in the pair's dialog: the dialog shows the value of its kind at once} -body {
    ::editor::open $example
    set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::editor::set $pair category Font
    set w [::editor::openView $pair]
    update
    set row $::dialogWindow::row([roleOf $pair attribute])
    $w.f$::dialogWindow::shownIn($row) set font-family
    event generate $w.f$::dialogWindow::shownIn($row) <<ComboboxSelected>>
    update
    set value [::c::getFirst [roleOf $pair value]]
    set field $w.f$::dialogWindow::shownIn($::dialogWindow::row([roleOf $value family]))
    list [valueKind $pair] [winfo class $field] [lrange [$field cget -values] 0 1] [::editor::undo]
} -cleanup {
    ::viewWindows::close $w
} -result {{Family FamilyValue} TCombobox {TimesNewRoman Helvetica} {Set attribute of guestbook.style.entries.StyleSheetPair}}

# The attribute table against the language: each kind names a value class
# a pair takes, and a property has one kind in every category it is in.
test edit-22 {every kind of the style attribute table is a value class of a pair, one per property} -body {
    ::editor::open $example
    set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    set classes [::editor::insertableTypes [roleOf $pair value]]
    set out {}
    dict for {category kinds} $::wm::attributesByCategory {
        dict for {attribute kind} $kinds {
            if {"${kind}Value" ni $classes} { lappend out "$category $attribute: $kind" }
            if {[::wm::attributeKind $attribute] ne $kind} { lappend out "$attribute: two kinds" }
        }
    }
    set out
} -result {}

# The style attributes' table against itself: an attribute names a kind
# the table has (which the pane and the dialog offer as a value category)
# and categories it has (a category misspelt there keeps the attribute out
# of its lists), never the free one, which offers every attribute.
test edit-24 {every style attribute takes a kind of the table and is offered by categories of the table} -body {
    set free [lmap {category isFree} $::wm::styleCategories {
        if {!$isFree} continue
        set category
    }]
    set out {}
    foreach row $::wm::styleAttributes {
        lassign $row attribute kind categories
        if {$kind ni $::wm::valueKinds} { lappend out "$attribute: kind $kind" }
        foreach category $categories {
            if {![dict exists $::wm::styleCategories $category] || $category in $free} {
                lappend out "$attribute: category $category"
            }
        }
    }
    list $free $out
} -result {Custom {}}

# The recording layer inside the editor: an edit it passes on (a view's
# writeback in a golden run) goes the editor's way, not past its undo.
test edit-25 {an edit the recording layer passes on is a step of the editor's, which undo takes back to the model before} -setup {
    ::editor::open $example
    update
    set before [dump]
    set page [firstOf WebPage]
    useRecordingLayer
} -body {
    set ::rec::applyEdits 1
    ::edit::setValue [roleOf $page position] {123 45}
    set ::rec::applyEdits 0
    list [::wm::attr $page position] $::editor::modified [::editor::undo] [expr {[dump] eq $before}] \
        $::editor::modified
} -cleanup {
    set ::rec::applyEdits 0
    useCanvasLayer
    update
} -result {{123 45} 1 {Set position of guestbook.start} 1 0}

file delete -force $dir
# A value typed into a dialog row is a text: one that differs from the
# stored one only in blanks, a tab or how a number is written is stored as
# typed, one step each.
test edit-26 {a dialog row's typed text that differs in a blank, a tab or a number's writing is stored as typed} -body {
    ::editor::open $example
    set pair [::editor::insert [roleOf [firstOf CustomStyleSheetBlock] pairs] StyleSheetPair]
    ::editor::openView $pair
    update
    set out {}
    set handle [roleOf [::c::getFirst [roleOf $pair value]] value]
    foreach {old new} [list "10 px" "10  px" bold " bold" "a b" "a\tb" 007 7 10.0 10 "1 2" "1.0 2"] {
        ::c::setValue_internal $handle $old
        update
        set before [llength $::modelEdit::steps]
        set e $::dialogWindow::window.f$::dialogWindow::shownIn($::dialogWindow::row($handle))
        $e delete 0 end
        $e insert 0 $new
        focusOn $e
        event generate $e <Return>
        update
        lappend out [expr {[::c::getValue $handle] eq $new}] [expr {[llength $::modelEdit::steps] - $before}]
    }
    ::viewWindows::close $::dialogWindow::window
    set out
} -result {1 1 1 1 1 1 1 1 1 1 1 1}

# A whole number typed or set is written in decimal digits, with a sign and
# blanks around it at most: leading zeros are no octal, and no other
# notation is taken.
test edit-27 {a whole-number row takes decimal digits only, leading zeros read as decimal} -body {
    ::editor::open $example
    set list [firstOf ListOutputElement]
    set out {}
    foreach typed {010 0009 " 012 " +5 -0 25} {
        ::editor::set $list maxNumberOfElements $typed
        lappend out [::wm::attr $list maxNumberOfElements]
    }
    foreach typed {0x10 0o7 0b1 1e3 1.0 "1 2" ""} {
        lappend out [catch {::editor::set $list maxNumberOfElements $typed}]
    }
    lappend out [::wm::attr $list maxNumberOfElements]
    # A point's coordinates alike; what else was typed stays as it was.
    set page [firstOf WebPage start]
    foreach typed {"010 020" "-007.5 1e2" "00.5 5." "60.0 20"} {
        ::editor::set $page position $typed
        lappend out [::wm::attr $page position]
    }
    foreach typed {"0x10 5" "5 0b1" "Inf 5" "1e400 5" "5 1_0"} {
        lappend out [catch {::editor::set $page position $typed}]
    }
    set out
} -result {10 9 12 5 0 25 1 1 1 1 1 1 1 25 {10 20} {-7.5 1e2} {0.5 5.} {60.0 20} 1 1 1 1 1}

cleanupTests
