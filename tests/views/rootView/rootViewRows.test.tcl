# The root view's rows of global frames and external links and the icons of
# the application box, in the recording layer: their calls against expected
# logs, and the numbers of their slots worked out from the list rules.
source [file join $::env(WM_TESTS) common viewTest.tcl]

set icons {@NavigationBar @StyleSheet @MetaInformation}

# ------------------------------------------------------------ icons

# The icons of the Shop application (expected/rows/icons.log). The
# application's pattern is drawn at the Root's place (10, 10); its icon band
# is the pattern's rows 40 to 70, grown to the icons' height of 35, so every
# icon spans y 50 to 85. Each icon keeps its pattern's natural width: the
# style sheet 145 from x 10 (container "Stylesheet" starts at the pattern's
# left edge), the meta information 140 from where the style sheet ends, the
# database 120 after it (database icon, already drawn before), and the
# navigation bar 165 ending at the application's right edge 625 (container
# "NavigationBar" ends at the pattern's right edge). Inside an icon each
# shape sits at its pattern place: the navigation image at (5, 5), its
# caption at (92, 18); the style-sheet and meta images at (5, 0), their
# captions at (80, 18) and (76, 18). Order: navigation bar, style sheet, meta
# information, as the application's second visit runs their frames.
test icons-1 {the three icons: three shapes each, owned by their element, in frame order} -body {
    lassign [shopRoot] root
    ::golden::expect rows/icons [join [::golden::about [::golden::run rootView $root] {*}$icons] \n]
} -result {}

test icons-2 {an icon shows no value of its element: a full navigation bar, style sheet and meta information draw the same} -body {
    lassign [shopRoot] root app
    set plain [::golden::about [::golden::run rootView $root] {*}$icons]
    set bar [firstIn $app navigationBar]
    add $bar elements NavigationBarElement
    add $bar elements NavigationBarElement
    setValue $bar alignment right
    add [firstIn $app styleSheet] custom CustomStyleSheetBlock
    add [firstIn $app meta] elements MetaInformationElement
    set full [::golden::about [::golden::run rootView $root] {*}$icons]
    list [expr {$plain eq $full}] [llength $full]
} -result {1 9}

# ------------------------------------------------------------ rows

# Two external links and two global frames (expected/rows/framesAndLinks.log).
# The links' list sits in the container "linksExtern" (start on both axes,
# so its area is its natural size and no spare length is left) at the
# application's y 370. A link row's pattern is 125 by 20, its "url"
# container 40 wide: Docs' url (23 characters, 7 each, plus the label margin
# 10) is 171 wide, so the row is 125 - 40 + 171 = 256 wide and 24 high (14 +
# 10). Help's url is empty and shows "(no text)": 63 + 10 = 73, the row 158
# wide. The list's cross extent is the wider row, 256: Docs' slot is (10,
# 370) 256 by 24, Help's (10, 394) 256 by 24 (the list's row offset after
# one slot of 24). A link keeps its natural width at the slot's left edge
# and fills its height: Help is drawn 10 to 168. Every insertion line runs
# along its slot's top edge across the whole cross extent (10 to 266).
# The link name is drawn underlined ("_standard -underline 1") and both
# texts in the link colour #b4c1de.
# The frames' list fills the container "frames", which the application
# grows to the rows' length (two rows of the frame pattern's 30): its area
# starts at y 418, below the links' band, 615 wide (the application's
# width), spare length 0. Head's slot is (10, 418) 615 by 30, FooterFrame's
# (10, 448); their insertion lines run from x 10 to 625. A frame's name
# label keeps its natural width at the left of the container "name" (x 30
# of the pattern): Head's label box starts at 40 and is 38 wide, its text
# centred at 40 + 5 + 28 / 2 = 59, y 418 + 5 + (20 - 14) / 2 + 7 = 433.
proc framesAndLinks {} {
    lassign [shopRoot] root app
    addNamed $app frames GlobalFrame Head
    addNamed $app frames GlobalFrame FooterFrame
    set link [addNamed $app linksExtern LinkTargetExtern Docs]
    setValue $link url http://example.org/docs
    addNamed $app linksExtern LinkTargetExtern Help
    return $root
}

test rows-1 {global frames and external links: slots, insertion lines at the slot tops, link look} -body {
    ::golden::expect rows/framesAndLinks [::golden::run rootView [framesAndLinks]]
} -result {}

test rows-2 {a frame whose name is wider than the others widens every row's slot} -body {
    # The frame pattern is 105 wide with a "name" container of 75: a name of
    # 90 characters (630 + 10 for the label margin) makes the row 105 - 75 +
    # 640 = 670 wide, wider than the application (615). The application's
    # pattern stretches to hold it, and the frames' area, which fills the
    # container "frames" across the whole application, gives both slots its
    # width: both insertion lines are equally long, at least 670. Without
    # links the links' band keeps its pattern height of 30 (y 370 to 400),
    # so the frame slots start at y 400 and 430 (one row of 30 below).
    lassign [shopRoot] root app
    addNamed $app frames GlobalFrame A
    setValue [add $app frames GlobalFrame] name [string repeat W 90]
    set lines {}
    foreach entry [::golden::calls [::golden::run rootView $root] vlDraw::createInsertionLine] {
        if {[string match @GlobalFrame* [lindex $entry 1]]} { lappend lines [lindex $entry 2] }
    }
    lassign $lines first second
    lassign $first x0 y0 x1
    list [llength $lines] $x0 $y0 [lindex $second 1] [expr {$x1 - $x0 >= 670}] \
        [expr {[lindex $second 0] == $x0 && [lindex $second 2] == $x1}]
} -result {2 10 400 430 1 1}

test rows-3 {a failing script procedure in a row ends the run with its message; the next run works} -body {
    # The fourth insertion line of the run is the first link row's (after
    # the zone's roles, the application's roles and the links' list).
    set root [framesAndLinks]
    set log [::golden::run rootView $root {::rec::failOn vlDraw::createInsertionLine 4}]
    set again [::golden::run rootView $root]
    list [lindex [split $log \n] end-1] [lindex [split $log \n] end] \
        [llength [lsearch -all -inline [split $again \n] error:*]]
} -result {{vlDraw::createInsertionLine @LinkTargetExtern:Docs {10 370 266 370}} {error: Error during function execution: Error while executing command: recorded failure of vlDraw::createInsertionLine} 0}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
