# propertyMenus.tcl -- the menus of the properties pane (properties.tcl):
# a reference or choice row's menu and a list's Add, each the pane's menu
# of its place, filled at the press that opens it, opened below its row in
# as many columns as the screen below takes and as wide as the row.

namespace eval ::properties {
    variable prepared       ;# menu -> 1: filled at the press that opens it
    array set prepared {}
    variable widener ""     ;# the blank image that widens the open menu
}

# A row with a menu button: choices or reference targets, made when the
# menu opens; its menu is the pane's menu of the place (menuAt).
proc ::properties::menuRow {w role kind place} {
    ttk::menubutton $w -menu [::properties::menuAt $place] -width 0
    ::properties::postsBelow $w [list ::properties::fillMenu $w $role $kind]
}

# The pane's menu of a place (menu3, the fourth menu row of the rows; add1,
# the second list's Add): made the first time a row stands there and taken
# again by every row shown there after, so that the menus the pane ever
# makes are as many as the places of the most rows and lists one element
# shows (Tk keeps a part of every menu it makes for good).
proc ::properties::menuAt {place} {
    variable pane
    set m $pane.$place
    if {![winfo exists $m]} { menu $m -tearoff 0 }
    return $m
}

# The pane's menus of the places of a kind (menu: the rows', add: the
# lists'), as the rows they served go: an open one taken down, each emptied,
# so that none offers a choice for an element no more shown.
proc ::properties::menusGo {kind} {
    variable pane
    variable prepared
    foreach m [winfo children $pane] {
        if {[winfo class $m] ne "Menu" || ![string match $pane.$kind* $m]} continue
        ::editor::unpostMenu $m
        $m delete 0 end
        $m configure -postcommand {}
        unset -nocomplain prepared($m)
    }
}

# The menu of the row: "(none)" and the targets of a reference, the
# choices of a choice; the stored value is marked.
proc ::properties::fillMenu {w role kind} {
    variable element
    variable marked
    set m [$w cget -menu]
    $m delete 0 end
    set name [::c::getRole $role]
    set marked [::c::getValue $role]
    if {$kind eq "reference"} {
        $m add radiobutton -label "(none)" -variable ::properties::marked -value 0x0 \
            -command [list ::properties::choose $element $name ""]
        set targets [::language::targets $role]
        if {[llength $targets] == 0} {
            $m add command -label "(nothing here to refer to yet)" -state disabled
        }
        foreach pair $targets {
            lassign $pair label target
            $m add radiobutton -label [::textFit::fit $label] -variable ::properties::marked \
                -value $target -command [list ::properties::choose $element $name $target]
        }
    } else {
        if {[::c::getTypeName $role] eq "VLBoolean"} { set marked [expr {$marked ? 1 : 0}] }
        foreach value [::language::choicesOf $role] {
            $m add radiobutton -label [::textFit::fit [::properties::shown $role $value]] \
                -variable ::properties::marked -value $value \
                -command [list ::properties::choose $element $name $value]
        }
    }
    return $m
}

# The menu button posts its menu just below itself (never with an entry
# under the pointer that pressed it), in as many columns as it takes to fit
# the screen below the row, and at least as wide as the row. `fill` makes
# the menu's entries: at the press, before the menu button places the menu,
# or else (a key, a script) as the menu opens.
proc ::properties::postsBelow {w fill} {
    $w configure -direction below
    [$w cget -menu] configure -postcommand [list ::properties::opening $w $fill]
    foreach event {<ButtonPress-1> <Key-space> <<Invoke>>} {
        bind $w $event [list ::properties::pressed $w $fill]
    }
}

# A press or key that opens the row's menu: a menu whose window another
# program destroyed (which would never show again) is made again first,
# under its name; then it is filled.
proc ::properties::pressed {w fill} {
    if {[$w instate disabled]} return
    set m [$w cget -menu]
    if {[::editor::menuGone $m]} { destroy $m }
    if {![winfo exists $m]} {
        menu $m -tearoff 0 -postcommand [list ::properties::opening $w $fill]
    }
    ::properties::prepare $w $fill
}

proc ::properties::prepare {w fill} {
    variable prepared
    if {[$w instate disabled]} return
    uplevel #0 $fill
    set y [expr {[winfo rooty $w] + [winfo height $w]}]
    ::properties::fitBelow [$w cget -menu] [expr {[winfo vrooty $w] + [winfo vrootheight $w] - $y}]
    ::properties::asWideAs [$w cget -menu] [winfo width $w]
    set prepared([$w cget -menu]) 1
}

proc ::properties::opening {w fill} {
    variable prepared
    set m [$w cget -menu]
    if {[info exists prepared($m)]} {
        unset prepared($m)
        return
    }
    ::properties::prepare $w $fill
    unset -nocomplain prepared($m)
}

# Breaks the menu into columns no higher than the height.
proc ::properties::fitBelow {m height} {
    update idletasks
    set n [expr {[$m index end] eq "none" ? 0 : [$m index end] + 1}]
    set total [winfo reqheight $m]
    if {$n < 2 || $total <= $height || $height <= 0} return
    set perColumn [expr {max(1, int($n * double($height) / $total) - 1)}]
    for {set i $perColumn} {$i < $n} {incr i $perColumn} { $m entryconfigure $i -columnbreak 1 }
    # The menu button places the menu by its new height.
    update idletasks
}

# Widens the menu to the width (a menu is as wide as its widest entry, and
# each entry's hit area as wide as the menu): its widest entry carries a
# blank image beside its label that makes up what the menu lacks, so that
# the labels stay as they are.
proc ::properties::asWideAs {m width} {
    variable widener
    if {[$m index end] eq "none"} return
    update idletasks
    set lack [expr {$width - [winfo reqwidth $m]}]
    if {$lack <= 0} return
    set font [$m cget -font]
    set widest 0
    set most -1
    for {set i 0} {$i <= [$m index end]} {incr i} {
        if {[$m type $i] eq "separator"} continue
        set wide [font measure $font [$m entrycget $i -label]]
        if {$wide > $most} { set most $wide; set widest $i }
    }
    if {$widener eq ""} { set widener [image create photo -width 1 -height 1] }
    $widener configure -width $lack
    $m entryconfigure $widest -image $widener -compound right
    update idletasks
    # What the image adds to the entry is not its width alone (the label
    # and the image stand apart): the image makes up the rest, by which the
    # widest entry, and so the menu, widens as much.
    set rest [expr {$width - [winfo reqwidth $m]}]
    if {$rest != 0} {
        $widener configure -width [expr {max(1, $lack + $rest)}]
        update idletasks
    }
}

# The menu of a list's Add: the types its role takes.
proc ::properties::fillAddMenu {w role} {
    set m [$w cget -menu]
    $m delete 0 end
    if {[catch {::editor::insertableTypes $role} types]} {
        $m add command -label [::textFit::fit $types] -state disabled
        return $m
    }
    foreach type $types {
        $m add command -label $type -command [list ::properties::addElement $role $type]
    }
    return $m
}
