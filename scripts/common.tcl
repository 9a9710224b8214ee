# common.tcl -- the part of our Tcl layer that both the canvas layer and the
# recording layer share: property store, font keys, settings, model reading
# (sub-elements, path expressions), the text-flow engine, the answers the
# code generator asks for and the editing callbacks.
#
# Every text that comes from the model is handled as data: nothing here runs
# eval, subst, expr or uplevel on it. Commands are always built as lists.
#
# Sourcing this file again restores the shared definitions; the two layers
# source it first and then put their own procedures on top (a procedure
# here that a layer or a command of the editor replaces says so where it
# stands; the recording layer also wraps every procedure the core calls, to
# log the call). What the editor answers with commands of its own from the
# start (the property store's reads and writes, the element names, the tree
# paths) has no procedure here: a comment says where it is.

namespace eval ::wm {}
namespace eval ::wm::flow {}
namespace eval ::vlDraw {}
namespace eval ::vlProperty {}
namespace eval ::vlMessage {}
namespace eval ::vlAccess {}
namespace eval ::font {}
namespace eval ::log {}
namespace eval ::edit {}
namespace eval ::treePath {}
namespace eval ::outputDirectory {}
namespace eval ::c {}

# ---------------------------------------------------------------------------
# Properties per handle: a dict per handle in ::vlProperty::store. The
# editor's commands ::vlProperty::get {handle key default} and
# ::vlProperty::set {handle key value} read and write it
# (tcl/propertyStore.cpp); the null handle "0x0" answers the default and
# stores nothing.

if {![info exists ::vlProperty::store]} { ::set ::vlProperty::store [dict create] }

proc ::vlProperty::clear {} { ::set ::vlProperty::store [dict create] }

# ---------------------------------------------------------------------------
# Fonts. A key is either "_name" followed by optional Tk font options
# ("_standard", "_standard " with a trailing blank, "_standard -underline 1",
# "_headline") or a family followed by options ("courier -size 20"). The
# answer is a Tk font description in option form.

set ::font::base {
    _standard {-family Helvetica -size 10}
    _keyword  {-family Helvetica -size 10 -weight bold}
    _reference {-family Helvetica -size 10 -slant italic}
    _headline {-family Helvetica -size 14 -weight bold}
    _small    {-family Helvetica -size 8}
    _fixed    {-family Courier -size 10}
}

# The descriptions are kept per key (a view asks for the same few keys at
# every text it draws); a change of ::font::base empties them, and so does
# reaching describedLimit keys (keys with families come from the model).
# In the canvas layer the editor's command ::font::get takes this name
# (canvas/canvasNative.def).
proc ::font::get {key} {
    if {[info exists ::font::described($key)]} { return $::font::described($key) }
    if {[incr ::font::describedCount] > $::font::describedLimit} {
        ::font::forget
        set ::font::describedCount 1
    }
    return [set ::font::described($key) [::font::describe $key]]
}

proc ::font::forget {args} {
    array unset ::font::described
    set ::font::describedCount 0
}
set ::font::describedLimit 1000
::font::forget
trace remove variable ::font::base write ::font::forget
trace add variable ::font::base write ::font::forget

proc ::font::describe {key} {
    # The key is split as a list only when it is one; a key that is no list
    # (an unbalanced brace) is taken as a family name on its own.
    if {[catch {llength $key}]} { return [list -family $key] }
    set words $key
    if {[llength $words] == 0} { return [dict get $::font::base _standard] }
    set first [lindex $words 0]
    set rest [lrange $words 1 end]
    if {[string index $first 0] eq "_"} {
        if {[dict exists $::font::base $first]} {
            set font [dict get $::font::base $first]
        } else {
            set font [dict get $::font::base _standard]
        }
    } else {
        set font [list -family $first]
    }
    # Options after the name come in pairs; an odd word at the end is dropped.
    foreach {option value} $rest {
        if {[string index $option 0] eq "-" && $value ne ""} {
            dict set font $option $value
        }
    }
    return $font
}

# ---------------------------------------------------------------------------
# Settings.

set ::vlDraw::cfg {
    selectionColor red
    gridColor #d0d0ff
    insertionColor #00a000
}

# In the canvas layer the editor's command takes this name
# (canvas/canvasNative.def).
proc ::vlDraw::getCfg {key} {
    if {[dict exists $::vlDraw::cfg $key]} { return [dict get $::vlDraw::cfg $key] }
    return ""
}

# ---------------------------------------------------------------------------
# Reading the model through the core's ::c commands.

# Whether a handle is the null handle: "0x0", or "" (no handle at all). The
# scripts test a handle here, never against "0x0" by hand.
proc ::wm::isNull {handle} { expr {$handle eq "" || $handle eq "0x0"} }

# The role object of an element with the given role name, or "0x0". A role
# object has no roles of its own (its sub-elements are the elements it
# holds), and neither has a handle that names no live object.
proc ::wm::role {element name} {
    if {[::wm::isNull $element]} { return 0x0 }
    if {[catch {::c::isRelationObject $element} isRole] || $isRole} { return 0x0 }
    foreach sub [::c::getSubElements $element] {
        if {[::c::getRole $sub] eq $name} { return $sub }
    }
    return 0x0
}

# The elements a role object holds, in their order; none for "0x0" or "".
proc ::wm::elements {role} {
    set out {}
    if {[::wm::isNull $role]} { return $out }
    for {set e [::c::getFirst $role]} {![::c::isEOLObject $e]} {set e [::c::getSuccessor $e]} {
        lappend out $e
    }
    return $out
}

# The value of an attribute role, "" when there is none.
proc ::wm::attr {element name} {
    set role [::wm::role $element $name]
    if {[::wm::isNull $role]} { return "" }
    if {[catch {::c::getValue $role} value]} { return "" }
    return $value
}

# The class of an element ("WebPage"; a role's or a list end's class too),
# "" for the null handle and for a handle that names no live object. The
# scripts ask a class here alone: this is the one caller of the core's own
# command, which fails on such a handle.
proc ::wm::className {element} {
    if {[::wm::isNull $element]} { return "" }
    if {[catch {::c::getClassName $element} name]} { return "" }
    return $name
}

proc ::c::getSubElement {element name} { return [::wm::role $element $name] }
proc ::c::getAttr {element name} { return [::wm::attr $element $name] }
proc ::c::get_thisNotation {args} { return "" }

# ---------------------------------------------------------------------------
# Making elements.

# Creates an element together with the sub-elements its required roles (the
# containment roles marked '%', which every view's tree builder needs filled)
# must hold, each of them made complete in the same way; the roles are read
# from the new element's role objects.
#   type   the element type, as in the creation command ::c::<type>_new
# Result: the new element's handle.
proc ::wm::newElement {type} {
    set element [::c::${type}_new]
    foreach role [::c::getSubElements $element] {
        if {![::c::isAggregate $role] || ![::c::minMultiplicityIsOne $role]} continue
        set sub [::wm::newElement [::c::getNameOfType [::c::getAcceptedType $role]]]
        ::c::insertBefore_internal [::c::getEOL $role] $sub
    }
    return $element
}

# A path "THIS.role.role.VALUE" (::treePath::eval reads such paths through
# this procedure): each word names a role of the current object; "VALUE"
# reads the role's value (for a reference, the element it refers to). A role
# followed by another role word is entered: a containment role at its first
# element, any other role at its value. A missing step gives "".
proc ::c::evalSimplePathExpression {start path} {
    set words [split $path .]
    if {[lindex $words 0] ne "THIS"} { return "" }
    set current $start
    set atRole 0
    foreach word [lrange $words 1 end] {
        if {[::wm::isNull $current]} { return "" }
        if {$word eq "VALUE"} {
            if {[catch {::c::getValue $current} current]} { return "" }
            set atRole 0
            continue
        }
        if {$atRole} {
            # Step from a role into the element it holds or refers to.
            if {![catch {::c::isAggregate $current} agg] && $agg} {
                set first [::c::getFirst $current]
                if {[::c::isEOLObject $first]} { return "" }
                set current $first
            } elseif {[catch {::c::getValue $current} current]} {
                return ""
            }
            if {[::wm::isNull $current]} { return "" }
        }
        set current [::wm::role $current $word]
        set atRole 1
    }
    return $current
}

# The tree paths of the views ("THIS.IVALUE[Type.role]": the elements of
# class Type whose reference role "role" refers to THIS; any other path read
# by ::c::evalSimplePathExpression, one result) are read by the editor's
# command ::treePath::eval {start path} (app/treePaths.cpp).
#
# The names of elements the views show are the editor's commands
# ::vlDraw::getSimpleName {element} (its name, else its class name),
# ::vlDraw::getShortName (the same), ::vlDraw::getFullName {element} (the
# names of its named ancestors and its own, outermost first, joined by
# dots) and ::vlDraw::getRelativeName {referenced from} (the full name
# without the leading names it shares with the element that names it;
# "###" for an unset reference): app/elementNames.cpp.

proc ::vlDraw::getNamespace {args} { return 0x0 }

# A start parameter: the word after "-name" among the editor's arguments
# ("" when absent). main.tcl may define its own.
namespace eval ::main {}
if {![llength [info commands ::main::getParam]]} {
    proc ::main::getParam {name} {
        set arguments {}
        if {[info exists ::wm::arguments]} { set arguments $::wm::arguments }
        set i [lsearch -exact $arguments -$name]
        if {$i < 0} { return "" }
        return [lindex $arguments [expr {$i + 1}]]
    }
}

if {![info exists ::vlAccess::rootNode]} { set ::vlAccess::rootNode 0x0 }
proc ::vlAccess::getRootNode {} { return $::vlAccess::rootNode }

# ---------------------------------------------------------------------------
# The text flow. A flow state is a list of eight integers:
#   0 x where the next piece goes      1 y of the line (after "!EOF": height)
#   2 x where the line starts          3 height of the line so far
#   4 1 while measuring, 0 drawing     5 width of the text so far
#   6 number of lines                  7 pieces placed on the line
# Pieces after the first on a line are set one gap apart. "!EOF" closes
# the line: element 1 becomes y + line height. "!NL" starts a new line
# below the current one, at the line's start. A missing or non-integer
# element reads as 0.
#
# The layers supply ::wm::flow::size {text fontKey} -> {w h}, the gap
# ::wm::flow::gap, and ::wm::flow::draw {element text fontKey x y options},
# called only while drawing.

set ::wm::flow::gap 7

# The last state that place or finish answered, when every element of it is
# a plain integer (it then reads back as it stands): the core hands it
# straight back as the next piece's state, which is then not read element
# by element. The canvas layer's commands keep it in step (nothing appends
# to it: canvas/scriptNames.def holds the rules).
set ::wm::flow::last {0 0 0 0 0 0 0 0}

proc ::wm::flow::read {state} {
    if {$state eq $::wm::flow::last} { return $state }
    # Eight numbers (the states the flow procedures answer): each as an
    # integer at once; anything else element by element.
    if {![catch {lmap v $state {expr {int($v)}}} out] && [llength $out] == 8} { return $out }
    set out {}
    if {[catch {llength $state}]} { set state {} }
    for {set i 0} {$i < 8} {incr i} {
        set v [lindex $state $i]
        if {[string is integer -strict $v]} {
            lappend out [expr {int($v)}]
        } elseif {[string is double -strict $v]} {
            lappend out [expr {int($v)}]
        } else {
            lappend out 0
        }
    }
    return $out
}

proc ::wm::flow::place {element state text fontKey options} {
    lassign [::wm::flow::read $state] x y x0 lh measuring width lines count
    if {$count > 0} { incr x $::wm::flow::gap }
    lassign [::wm::flow::size $text $fontKey] w h
    if {!$measuring} { ::wm::flow::draw $element $text $fontKey $x $y $options }
    incr x $w
    set plain 1
    if {$h > $lh} {
        set lh $h
        set plain [expr {[string is entier -strict $h] && $h eq int($h)}]
    }
    if {$x - $x0 > $width} { set width [expr {$x - $x0}] }
    incr count
    set state [list $x $y $x0 $lh $measuring $width $lines $count]
    set ::wm::flow::last [expr {$plain ? $state : "0 0 0 0 0 0 0 0"}]
    return $state
}

proc ::wm::flow::finish {state} {
    lassign [::wm::flow::read $state] x y x0 lh measuring width lines count
    return [set ::wm::flow::last [list $x [expr {$y + $lh}] $x0 $lh $measuring $width $lines $count]]
}

# The next line: at the start x, below the current line (as high as its
# tallest piece), no piece on it yet.
proc ::wm::flow::newline {state} {
    lassign [::wm::flow::read $state] x y x0 lh measuring width lines count
    return [list $x0 [expr {$y + $lh}] $x0 0 $measuring $width [expr {$lines + 1}] 0]
}

# The four flow calls of the views and getTextRegion below: in the canvas
# layer the editor's commands take their names (canvas/canvasNative.def).
proc ::vlDraw::createKeyword {element state text} {
    if {$text eq "!EOF"} { return [::wm::flow::finish $state] }
    if {$text eq "!NL"} { return [::wm::flow::newline $state] }
    return [::wm::flow::place $element $state $text _keyword {}]
}

proc ::vlDraw::createText {element state text options} {
    return [::wm::flow::place $element $state $text _standard $options]
}

proc ::vlDraw::createRefText {element state text options} {
    return [::wm::flow::place $element $state $text _reference $options]
}

proc ::vlDraw::createSeparators {element state separators} {
    set text [join $separators ""]
    if {$text eq ""} { set text "," }
    return [::wm::flow::place $element $state $text _standard {}]
}

# The region the text between two states covers: from where the first piece
# after "before" starts to the end of the last piece before "after".
proc ::vlDraw::getTextRegion {before after} {
    lassign [::wm::flow::read $before] bx by bx0 blh bm bw bl bcount
    lassign [::wm::flow::read $after] ax ay ax0 alh am aw al acount
    if {$acount > $bcount && $bcount > 0} { incr bx $::wm::flow::gap }
    set h $alh
    if {$h < $blh} { set h $blh }
    return [list $bx $by $ax [expr {$ay + $h}]]
}

proc ::vlDraw::getFlowStatePosition {state} {
    lassign [::wm::flow::read $state] x y
    return [list $x $y]
}

# ---------------------------------------------------------------------------
# Messages and logging.

if {![info exists ::log::messages]} { set ::log::messages {} }
if {![info exists ::vlMessage::messages]} { set ::vlMessage::messages {} }

# The canvas layer's own (interactive.tcl) also writes it on standard error.
proc ::log::error {message} {
    lappend ::log::messages [list error $message]
    return ""
}

proc ::log::log {level message} {
    lappend ::log::messages [list $level $message]
    return ""
}

proc ::vlMessage::add {element level text} {
    lappend ::vlMessage::messages [list $element $level $text]
    return ""
}

proc ::vlMessage::getErrorLevel {} {
    set max 0
    foreach m $::vlMessage::messages {
        set level [lindex $m 1]
        if {[string is integer -strict $level] && $level > $max} { set max $level }
    }
    return $max
}

proc ::vlMessage::clear {} { set ::vlMessage::messages {} }

# ---------------------------------------------------------------------------
# The keyboard focus. A window about to go (a dialog, a progress window,
# rows made again) first gives the focus it holds to a window that stays:
# the one given (the window that had the focus before it), else the
# toplevel it is in, else the main window's last focus, else the main
# window. So Tk never has to move the focus off a window it is destroying,
# and no focus is ever given to a window that is gone or going.

proc ::wm::focusAway {w {back ""}} {
    if {![winfo exists $w]} return
    # Only the focus the editor holds now is moved: a toplevel's remembered
    # focus, while the focus is in another window (or program), is Tk's to
    # pass on, and moving it would take the focus from where it is.
    if {![::wm::within [focus] $w]} return
    set candidates [list $back]
    if {[winfo toplevel $w] ne $w} { lappend candidates [winfo toplevel $w] }
    if {[winfo exists .]} { lappend candidates [focus -lastfor .] . }
    foreach to $candidates {
        if {$to ne "" && [winfo exists $to] && ![::wm::within $to $w]} {
            focus $to
            return
        }
    }
}

# Whether the window x is the window w or lies inside it.
proc ::wm::within {x w} {
    return [expr {$x ne "" && ($x eq $w || [string first $w. $x] == 0)}]
}

# ---------------------------------------------------------------------------
# Dialogs. A dialog belongs to the window it was asked from: it is transient
# to that window (kept above it by the window manager, iconified with it)
# and raised, so that it never comes up behind it. That window is the
# toplevel of the widget given, else of the window an action of the editor
# runs in (a key or a double click there, a menu of the main window:
# ::wm::actingIn), else of the keyboard focus, else the main window; a
# window not shown (withdrawn, a menu) is passed over.

if {![info exists ::wm::acting]} { set ::wm::acting "" }

# Runs the command list as an action of the window w (the dialogs it asks
# belong to w's toplevel) and answers its result.
proc ::wm::actingIn {w command} {
    set before $::wm::acting
    set ::wm::acting $w
    try {
        return [uplevel #0 $command]
    } finally {
        set ::wm::acting $before
    }
}

# The toplevel a dialog asked now belongs to (see above).
proc ::wm::dialogParent {{near ""}} {
    foreach w [list $near $::wm::acting [focus]] {
        if {$w eq "" || ![winfo exists $w]} continue
        set top [winfo toplevel $w]
        if {[winfo class $top] ne "Menu" && [winfo viewable $top]} { return $top }
    }
    return .
}

# Makes the toplevel w a dialog of the window given (by default the one
# dialogParent answers) and raises it. A parent that is not shown is no
# master: a window manager may keep the transient of a withdrawn window
# withdrawn too.
proc ::wm::ownDialog {w {parent ""}} {
    if {$parent eq ""} { set parent [::wm::dialogParent] }
    if {$parent ne $w && [winfo exists $parent] && [winfo viewable $parent]} {
        wm transient $w $parent
    }
    raise $w
}

# Runs one of Tk's dialogs (tk_getOpenFile, tk_chooseDirectory,
# tk_messageBox ...) with its options as a dialog of the window it belongs
# to: its -parent (unless the options name one), and raised once it shows
# (its wait has begun then). Answers what the dialog answers.
proc ::wm::tkDialog {command args} {
    if {[dict exists $args -parent]} {
        set parent [dict get $args -parent]
    } else {
        set parent [::wm::dialogParent]
        lappend args -parent $parent
    }
    set raising [after 0 [list ::wm::raiseDialogsOf $parent]]
    try {
        return [$command {*}$args]
    } finally {
        after cancel $raising
    }
}

# Raises the dialogs of the window that show: its toplevel children
# transient to it.
proc ::wm::raiseDialogsOf {parent} {
    if {![winfo exists $parent]} return
    foreach w [winfo children $parent] {
        if {[winfo toplevel $w] eq $w && [wm transient $w] eq $parent && [wm state $w] eq "normal"} {
            raise $w
        }
    }
}

# ---------------------------------------------------------------------------
# Editing. A value set from a drag never redraws at once: views redraw from
# the change handlers, and our own redraw requests go through "after idle".
# A value equal to the stored one is not set again, so that a view that
# places every box where it stands, or a drag that ends where it started,
# changes nothing and runs no change handler.

# The recording layer's own records the edit only (::rec::applyEdits).
proc ::edit::setValue {handle value} {
    if {[::wm::isNull $handle]} { return "" }
    # In the editor every change goes through its undoable path.
    if {[llength [info commands ::modelEdit::setValue]]} { return [::modelEdit::setValue $handle $value] }
    if {![catch {::c::getValue $handle} current] && [::edit::sameValue $current $value]} {
        return ""
    }
    ::c::setValue_internal $handle $value
    return ""
}

# Two values are the same when their texts are, or when both are lists of
# as many words, each pair equal as text or as numbers ("10 20" and
# "10.0 20"). The words are read from copies: the values themselves keep
# their plain texts (the model and the undo history hold them; a text of
# a thousand words read as a list would cost many times its bytes).
proc ::edit::sameValue {a b} {
    if {$a eq $b} { return 1 }
    set copy {}; append copy $a; set a $copy
    set copy {}; append copy $b; set b $copy
    if {[catch {llength $a} na] || [catch {llength $b} nb] || $na != $nb || $na < 1} {
        return 0
    }
    foreach x $a y $b {
        if {$x eq $y} continue
        if {![string is double -strict $x] || ![string is double -strict $y] || $x != $y} {
            return 0
        }
    }
    return 1
}

# Callbacks named by the core's drawing routines. The canvas layer appends
# the new position (x y) of the dragged handle to the command list.

proc ::wm::storedPoints {holder} {
    set points [::c::getValue $holder]
    if {[catch {llength $points}]} { set points {} }
    return $points
}

# A coordinate of the model as the views and the placement take it: a word
# that is no number, and NaN, read as 0; the others are truncated toward
# zero and brought within +-modelCoordinateLimit (the infinities and
# numbers beyond it are the nearest limit).
set ::wm::modelCoordinateLimit 1000000
proc ::wm::modelCoordinate {word} {
    if {[catch {expr {double($word)}} d]} { return 0 }
    set limit $::wm::modelCoordinateLimit
    if {$d >= $limit} { return $limit }
    if {$d <= -$limit} { return [expr {-$limit}] }
    return [expr {int($d)}]
}

# The point {x y} of a model value (a position, a size), both coordinates
# read as modelCoordinate reads them; missing ones are 0.
proc ::wm::modelPoint {value} {
    if {[catch {lrange $value 0 1} words]} { set words {} }
    lassign $words x y
    return [list [::wm::modelCoordinate $x] [::wm::modelCoordinate $y]]
}

proc ::vlDraw::attrRepositionFkt_adjustIntermediate {offset holder k x y} {
    set points [::wm::storedPoints $holder]
    lassign $offset ox oy
    set i [expr {2 * $k}]
    if {$i + 1 >= [llength $points]} { return "" }
    set points [lreplace $points $i [expr {$i + 1}] [expr {$x - $ox}] [expr {$y - $oy}]]
    ::edit::setValue $holder $points
}

proc ::vlDraw::attrRepositionFkt_addIntermediate {offset holder i x y} {
    set points [::wm::storedPoints $holder]
    lassign $offset ox oy
    set at [expr {2 * $i}]
    if {$at > [llength $points]} { set at [llength $points] }
    set points [linsert $points $at [expr {$x - $ox}] [expr {$y - $oy}]]
    ::edit::setValue $holder $points
}

proc ::vlDraw::onDoubleClick_removeIntermediate {holder k} {
    set points [::wm::storedPoints $holder]
    set i [expr {2 * $k}]
    if {$i + 1 >= [llength $points]} { return "" }
    ::edit::setValue $holder [lreplace $points $i [expr {$i + 1}]]
}

# A parted line keeps its bends as a list of words: "v" or "h", then the
# alternating coordinates. Dragging segment i moves the coordinate that the
# segment lies on.
proc ::vlDraw::attrRepositionFkt_createLinePartPoints {offset holder i x y} {
    if {[::wm::isNull $holder]} { return "" }
    set words [::wm::storedPoints $holder]
    if {[llength $words] == 0} { set words [list h] }
    set dir [lindex $words 0]
    set coords [lrange $words 1 end]
    set vertical [expr {($dir eq "v") == ($i % 2 == 0)}]
    set value [expr {$vertical ? $x : $y}]
    while {[llength $coords] < $i} { lappend coords $value }
    if {$i > 0 && $i <= [llength $coords]} {
        set coords [lreplace $coords [expr {$i - 1}] [expr {$i - 1}] $value]
    } else {
        set coords [linsert $coords 0 $value]
    }
    ::edit::setValue $holder [linsert $coords 0 $dir]
}

proc ::vlDraw::setSizeFkt_std {origin holder x y} {
    lassign $origin ox oy
    set w [expr {$x - $ox}]; set h [expr {$y - $oy}]
    if {$w < 1} { set w 1 }
    if {$h < 1} { set h 1 }
    ::edit::setValue $holder [list $w $h]
}

# Positions are stored relative to the origin of the area that holds them.
proc ::vlDraw::setPositionFkt_std {origin roleName element x y} {
    lassign $origin ox oy
    ::edit::setValue [::wm::role $element $roleName] [list [expr {$x - $ox}] [expr {$y - $oy}]]
}

if {![info exists ::vlDraw::selected]} { set ::vlDraw::selected 0x0 }
# The canvas layer's own also marks the selected element on the canvas.
proc ::vlDraw::clickFkt_std {target} {
    set ::vlDraw::selected $target
    return ""
}

# ---------------------------------------------------------------------------
# Answers the code generator and the dialogs ask for.

# `chosen` tells whether the environment or a script named the directory
# (the canvas layer asks the user otherwise).
if {![info exists ::outputDirectory::dir]} {
    if {[info exists ::env(WM_OUTPUT_DIR)]} {
        set ::outputDirectory::dir $::env(WM_OUTPUT_DIR)
        set ::outputDirectory::chosen 1
    } else {
        set ::outputDirectory::dir [file join [pwd] generated]
        set ::outputDirectory::chosen 0
    }
}
if {![info exists ::outputDirectory::chosen]} { set ::outputDirectory::chosen 0 }
# The directory is made when it is asked for, so that the generated files
# can be written; one that cannot be made is answered all the same (the
# generator then reports the file it cannot open). The canvas layer's own
# (interactive.tcl) asks the user first; the recording layer's answers
# ::rec::outputDirectory.
proc ::outputDirectory::getOutputDirectory {} {
    set dir $::outputDirectory::dir
    if {$dir ne "" && ![file isdirectory $dir]} { catch {file mkdir $dir} }
    return $dir
}
proc ::outputDirectory::setOutputDirectory {dir} {
    set ::outputDirectory::chosen 1
    set ::outputDirectory::dir $dir
}

# The code-output window of the output templates lives beside us.
if {[file exists [file join [file dirname [info script]] codeOutputWindow.tcl]]} {
    source [file join [file dirname [info script]] codeOutputWindow.tcl]
}

# TreeBuilder::runDot (Graphviz dot for the tree layout) lives beside us.
if {[file exists [file join [file dirname [info script]] treeBuilder.tcl]]} {
    source [file join [file dirname [info script]] treeBuilder.tcl]
}

# The image id of an image fragment or an action connection: its image
# file name (role "imageName"); the canvas layer's own turns it into a Tk
# image.
proc ::getImageId {element} { return [::wm::attr $element imageName] }

# The style attributes of a style-sheet pair, from their table
# (model/styleAttributes.def, which the build writes into
# styleAttributes.tcl beside us): ::wm::styleCategories, ::wm::valueKinds
# and ::wm::styleAttributes. What the editor asks of them:
#   ::wm::attributesByCategory  category -> {attribute kind ...}, every
#                               category in the order offered, each with
#                               the attributes it offers; the free one
#                               (Custom) offers none of its own
#   ::wm::attributeKinds        attribute -> the kind of value it takes, a
#                               word of a pair's value category, whose value
#                               element is of the class of that word and
#                               "Value" (Size: a SizeValue, a number and its
#                               measure; Custom: a free text)
source [file join [file dirname [info script]] styleAttributes.tcl]
apply {{} {
    set byCategory [dict create]
    foreach {category free} $::wm::styleCategories { dict set byCategory $category {} }
    set kinds [dict create]
    foreach row $::wm::styleAttributes {
        lassign $row attribute kind categories
        dict set kinds $attribute $kind
        foreach category $categories { dict set byCategory $category $attribute $kind }
    }
    set ::wm::attributesByCategory $byCategory
    set ::wm::attributeKinds $kinds
}}

# The choices of the attribute field whose role object is given, as the
# dialogs and the pane take them: a list of words in pairs, shown word
# first, stored word second (here both the attribute's name). A category
# that offers none (the free one, empty, another spelling) offers the
# attributes of all of them, each once.
proc ::getAttributeList {role} {
    set category ""
    # A handle that is no role of an element has no category: it offers all.
    if {![::wm::isNull $role] && ![catch {::c::getParent $role} pair]} {
        set category [::wm::attr $pair category]
    }
    set names {}
    if {[dict exists $::wm::attributesByCategory $category]} {
        set names [dict keys [dict get $::wm::attributesByCategory $category]]
    }
    if {![llength $names]} {
        dict for {c kinds} $::wm::attributesByCategory {
            foreach n [dict keys $kinds] { if {$n ni $names} { lappend names $n } }
        }
    }
    set choices {}
    foreach n $names { lappend choices $n $n }
    return $choices
}

# The kind of value a style attribute takes, a word of a pair's value
# category; "" for an attribute outside the table.
proc ::wm::attributeKind {attribute} {
    if {[dict exists $::wm::attributeKinds $attribute]} {
        return [dict get $::wm::attributeKinds $attribute]
    }
    return ""
}

# The code generator's questions (generator.tcl beside us).
source [file join [file dirname [info script]] generator.tcl]

# Procedures that the core can call but no view does.
proc ::vlDraw::addAnimation {args} { return "" }
proc ::vlDraw::createObjectReposition {args} { return "" }
# (The recording layer's measureButton adds a button's border.)
proc ::vlDraw::measureButton {text} { return [::wm::flow::size $text _standard] }
proc ::vlDraw::createCompactObject {args} { return {} }
proc ::vlDraw::createButton {args} { return {} }
proc ::vlDraw::disableSelectionBorder {element} {
    dict set ::vlDraw::noSelectionBorder $element 1
    return ""
}
if {![info exists ::vlDraw::noSelectionBorder]} { set ::vlDraw::noSelectionBorder [dict create] }
