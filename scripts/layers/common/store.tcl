# store.tcl -- the namespaces of the core's calls, the property store per
# handle, the font keys and the settings the views read.

namespace eval ::wm {}
namespace eval ::layers::flow {}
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
# The shared answers of the calls each layer may answer its own way
# (answers.tcl).
namespace eval ::layers::shared {}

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
