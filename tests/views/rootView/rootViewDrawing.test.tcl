# The root view's drawing of small models in the recording layer: every
# call it makes into the scripts, in order, against an expected log.
source [file join $::env(WM_TESTS) common viewTest.tcl]
source [file join $::env(WM_TESTS) common drawingLog.tcl]

# The models of the golden logs, each made afresh; each answers its root.
proc model-shop {} { lindex [shopRoot] 0 }
proc model-twoTargets {} {
    lassign [shopRoot] root app zone
    foreach name {A B} { setValue [add $zone webTargets SubWebZone] name $name }
    return $root
}
proc model-nestedZones {} {
    lassign [shopRoot] root app zone
    set outer [addNamed $zone webTargets SubWebZone Outer]
    set middle [addNamed $outer webTargets SubWebZone Middle]
    addNamed $middle webTargets SubWebZone Inner
    return $root
}
proc model-roles {} {
    lassign [shopRoot] root app zone
    set admin [addNamed $app roles WebRole Admin]
    setValue $admin color red
    set sub [addNamed $zone webTargets SubWebZone Back]
    setValue [add $sub roles WebRoleRef] role $admin
    add $sub roles WebRoleRef
    return $root
}
proc model-parameters {} {
    lassign [shopRoot] root app zone
    set sub [addNamed $zone webTargets SubWebZone Params]
    set a [addNamed $sub globalparams WebNodeFormalParam a]
    add $a type DBString
    addNamed $sub globalparams WebNodeFormalParam b
    return $root
}

# How the numbers of the Shop log come about (7 by 14 a character in the
# recording layer):
# - The application's pattern is 545 by 400. Its band of icons (y 40 to 70,
#   30 high) stretches by 5 to hold the database icon, whose pattern is 120
#   by 35; so the application needs 545 by 405, and the Root's box, placed at
#   (10, 10), is {10 10 555 415}. The chain rule between the Root and the
#   application paints a second white box over the same region, also in the
#   Root's name, before the application box.
# - Each shape of the application's pattern stands 10 right and 10 down, and
#   5 further down below the icon band: the bars {10 50 555 85} and
#   {10 370 555 400}, the grey bar of the frames {10 400 555 415}, the side
#   bars at x 10 to 15 and 550 to 555.
# - "Shop" measures 28 by 14; the text is centred in the container "name"
#   (0 0 545 30): (10 + 545 / 2, 10 + 30 / 2) = (282, 25).
# - The zone fills the container "webZone" (10 75 530 345): {20 90 540 360};
#   its white area, its box, its insertion region and its resizer cover it.
# - The database icon stands at the start of the container "Database"
#   (x 255): {265 50 385 85}; its image at (0, 3) and its text at (67, 18) of
#   the icon.
# - The empty lists: the application's roles and external links are 30 wide
#   (the lists' least cross extent), at the end and at the start of their
#   containers "roles" and "linksExtern", and draw their insertion lines
#   along the top of the containers (y 370); the frames fill their container
#   (15 high) and, being empty, draw the line across its middle (400 + 15 / 2
#   = 407). The zone's pattern has no place for its roles: an absent
#   container's position is -20000.
test drawing-1 {the minimal Shop application} -body {
    ::golden::expect shop [::golden::run rootView [model-shop]]
} -result {}

# The two sub-zones: a sub-zone's pattern is 170 by 130; both are stored at
# (0, 0). The solver grows each by its spacing of 10, so B, the second,
# moves below A to (0, 130 + 10); both positions are written back. On the
# canvas the zone's area starts at (20, 90): A {20 90 190 220}, B
# {20 230 190 360}. In each: the bars of the pattern 25 and 30 below its top;
# the name (7 by 14, in a box 10 larger) at the start of the container
# "name" (10 0 130 25), its text centred at (x + 10 + 17 / 2, y + 25 / 2); the
# web targets' container (5 35 165 125); the empty parameter list across the
# middle of its 5 high container "formalParam" (y + 25 + 5 / 2); the empty
# role references, a row across (least extent 10), at the end of "roles"
# (135 0 165 25) and centred in its height: x 20 + 165, y 90 + 7 to 90 + 17.
test drawing-2 {two sub-zones at one position are placed apart; a second run writes nothing} -body {
    set root [model-twoTargets]
    set ::rec::applyEdits 1
    set first [::golden::run rootView $root]
    set second [::golden::run rootView $root]
    set ::rec::applyEdits 0
    list [::golden::expect twoTargets $first] \
        [llength [lsearch -all -inline [split $second \n] edit::setValue*]]
} -result {{} 0}

# A sub-zone at (0, 0) has the box {0 0 180 140} with the spacing: a page
# one pixel into it from the right moves right by that pixel, to (180, 0),
# not below the zone.
test drawing-2.1 {a page one pixel into a sub-zone moves right by one} -body {
    lassign [shopRoot] root app zone
    setValue [addNamed $zone webTargets SubWebZone A] position {0 0}
    setValue [addNamed $zone webTargets WebPage P] position {179 0}
    ::golden::calls [::golden::run rootView $root] edit::setValue
} -result {{edit::setValue @WebPage:P.position {180 0}}}

# The nested sub-zones: the innermost keeps the rest size 170 by 130; a
# sub-zone's web-target container (5 35 165 125 of its pattern) grows to
# hold the far corner of its targets, so Middle is 170 + 10 by 130 + 40 and
# Outer 180 + 10 by 170 + 40: {20 90 210 300}, {25 125 205 295},
# {30 160 200 290}, each at its container's corner (5, 35) inside the one
# around it. Each name is centred in its box at the start of "name":
# 20 + 10 + (35 + 10) / 2 = 52 for "Outer".
test drawing-3 {three nested sub-zones: the inner ones are placed first} -body {
    ::golden::expect nestedZones [::golden::run rootView [model-nestedZones]]
} -result {}

# Roles: a role's row (pattern 80 by 20) grows to the height of its name
# box, 35 + 10 by 14 + 10: 80 by 24, at the end of the application's
# "roles" container: {475 370 555 394}. The name box at the end of the row's
# "name" (0 to 60): text centred at (475 + 15 + 45 / 2, 370 + 24 / 2); the
# colour's oval, 10 by 10, centred in "color" (65 to 80): {542 377 552 387}.
# The row's insertion line at its leading edge (y 370), the list's at its
# far end (y 394). The sub-zone's role references form a row across: two
# ovals of 10 with a gap of 5, 25 long, at the end of "roles" (x 185):
# {160 .. 170} and {175 .. 185}, each with its insertion line half the gap
# before it (158, 173); the first in its role's colour, the second, which
# names no role, black.
test drawing-4 {roles and role references} -body {
    ::golden::expect roles [::golden::run rootView [model-roles]]
} -result {}

# Parameters: "a : String" measures 7 + 7 + 7 + 7 + 42 = 70 (a gap of 7
# between pieces), "b : ..." 49 (an untyped parameter shows "..."). Each
# parameter's row is its text 10 higher, 24, so the sub-zone's container
# "formalParam" (5 high) grows to 48 and everything below it moves down by
# 43: the box {20 90 190 263}, the lower bar at y 163, the web targets'
# container {25 168 185 258}. The rows start at y 115 and 139, their texts
# 5 in (25, 120) and (25, 144); each row's insertion line along its top,
# the list's at its end (y 163). The insertion point of b's type covers
# the "...": from 46 + 7 to 74, 14 high.
test drawing-5 {a sub-zone with a typed and an untyped parameter} -body {
    ::golden::expect parameters [::golden::run rootView [model-parameters]]
} -result {}

test drawing-6 {a failing script procedure ends the run; the next run works} -body {
    lassign [shopRoot] root
    set log [::golden::run rootView $root {::rec::failOn vlDraw::measure 1}]
    list [lindex [split $log \n] end] [catch {::c::startProcessor_rootView $root}]
} -result {{error: Error during function execution: Error while executing command: recorded failure of vlDraw::measure} 0}

# Draws a model of the golden logs in the recording layer and then on the
# canvas and keeps the picture (tests/common/drawingLog.tcl): the number of
# canvas items and, when the canvas does not hold what the log lists, both
# lists.
proc drawnAsLogged {model} {
    ::drawingLog::drawnAsLogged rootView [model-$model] rootView-$model
}

# The Shop application makes 28 canvas items: 22 shapes (the Root's two
# white boxes, the application's five bars, its name, the zone's white area
# and box, and a box, an image and a text for each of the four icons:
# database, navigation bar, style sheet and meta information), the zone's
# insertion region and resizer, and the insertion lines of the zone's roles
# and of the application's roles, external links and frames. Every other
# model draws the same nine icon items.
test drawing-7 {the canvas layer draws every model's items as the log lists them; the pictures are kept} -body {
    set out {}
    foreach model {shop twoTargets nestedZones roles parameters} {
        lappend out {*}[drawnAsLogged $model]
    }
    set out
} -result {28 {} 44 {} 52 {} 43 {} 45 {}}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
