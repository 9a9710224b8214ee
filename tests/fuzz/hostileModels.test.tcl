# hostileModels.test.tcl -- models that the ::c commands build and that the
# processors used to crash on, wrap around on or turn into broken or unsafe
# PHP: each ends the run with a clear error before any file is written, or
# is drawn and generated within bounds. Run inside the editor on the guest
# book example, rebuilt for every case.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join $::env(WM_TESTS) common pictures.tcl]

set work [file join [temporaryDirectory] hostileModelsTest]
set out [file join $work site site]


# A run of the processor on the root into a fresh output folder: 0 or 1 and
# the message, as catch gives them.
proc run {processor root} {
    freshOutput
    list [catch {::c::startProcessor_$processor $root} message] $message
}

# Nested tables below the frame: each table holds a row whose cell's frame
# holds the next table (four levels a table). Answers the last frame. The
# chain is built from its deepest table up and then inserted, since an
# insertion checks the ancestors of the place it inserts at.
proc nestTables {frame count} {
    set last [set inner [new Frame]]
    for {set i 0} {$i < $count} {incr i} {
        set table [new Table]
        set cell [add [add $table rows [new TableRow]] cells [new TableCell]]
        add $cell content $inner
        if {$i < $count - 1} { add [set inner [new Frame]] components $table }
    }
    add $frame components $table
    return $last
}
# Sub-zones each in the previous one, named z0, z1, ... from the outside in.
proc nestZones {zone count} {
    set inner ""
    for {set i [expr {$count - 1}]} {$i >= 0} {incr i -1} {
        set outer [new SubWebZone name z$i]
        if {$inner ne ""} { add $outer webTargets $inner }
        set inner $outer
    }
    if {$inner ne ""} { add $zone webTargets $inner }
}
proc includeFrame {frame target} { ref [add $frame components [new FrameRef]] frame $target }
# A global frame of the application.
proc globalFrame {name} { add $::e(app) frames [new GlobalFrame name $name] }

# The root is at level 1, the application 2, the root zone 3, a page in it
# 4 and its frame 5; the page "moderate" lies in the sub-zone "staff", one
# level deeper.
set max 1000
set tooDeep "it lies [expr {$max + 1}] levels deep in the model; a processor takes at most $max levels"

# what, the change of the fresh guest book, the processors, the error
set cases [list \
    "a list output without data source" {
        ref $e(list) dataSource 0x0
    } codeGen {the ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)} \
    "a database operation without filter" {
        ref [firstIn $e(action) operations] filter 0x0
    } codeGen {the DataBaseOperation of WebAction "sign": its filter is not set (it refers to a DataSourceModifyOperation)} \
    "a database projection without filter" {
        add $e(action) operations [new DataBaseProjection]
    } codeGen {the DataBaseProjection of WebAction "sign": its filter is not set (it refers to a DataSourceProjectionFilter)} \
    "a list output whose data source was never inserted" {
        ref $e(list) dataSource [new DataSourceDB name "x(); phpinfo(); //"]
    } codeGen {the ListOutputElement of the Frame of WebPage "start": its reference dataSource names DataSourceDB "x(); phpinfo(); //", which is not part of the model} \
    "a list output whose data source was extracted" {
        set gone [add $e(db) dataSources [new DataSourceDB name "gone(); phpinfo(); //"]]
        ::c::extract $gone
        ref $e(list) dataSource $gone
    } codeGen {the ListOutputElement of the Frame of WebPage "start": its reference dataSource names DataSourceDB "gone(); phpinfo(); //", which is not part of the model} \
    "an action handler naming a page outside the model" {
        ref [firstIn $e(action) successpage] targetpage [new WebPage name elsewhere]
    } codeGen {the ActionHandler of WebAction "sign": its reference targetpage names WebPage "elsewhere", which is not part of the model} \
    "a global frame that includes itself" {
        set top [globalFrame top]
        includeFrame $top $top
    } codeGen {GlobalFrame "top" includes itself through its frame references (GlobalFrame "top" -> GlobalFrame "top")} \
    "a global frame that includes itself through another, inside a table" {
        set top [globalFrame top]
        set side [globalFrame side]
        includeFrame $top $side
        includeFrame [nestTables $side 2] $top
    } codeGen {GlobalFrame "top" includes itself through its frame references (GlobalFrame "top" -> GlobalFrame "side" -> GlobalFrame "top")} \
    "two parameters of one insert named alike" {
        set p [add $e(insert) formalParams [new DataSourceFormalParam name author]]
        add $p type [::c::DBString_new]
        # The call passes a value to each (one of fewer is refused first).
        set call [::c::getFirst [::wm::role [elementNamed $root WebAction sign] operations]]
        set v [add $call params [new DataSourceActualParam]]
        add $v expressions [new WebNodeConstantExpression value x]
    } codeGen {DataSourceInsert "addEntry": its parameter "author" is named twice (its PHP function takes each name once)} \
    "a page named ~start" {
        ::c::setValue_internal [::wm::role $e(start) name] ~start
    } codeGen {Web page "~start": the name can not be a file name (it starts with "~")} \
    "an image named ~/x" {
        set paragraph [add [firstIn $e(thanks) frame] components [new Paragraph]]
        add $paragraph fragments [new ImageFragment imageName ~x.png]
    } codeGen {Image fragment "~x.png": the name can not be a file name (it starts with "~")} \
    "tables nested one level deeper than the maximum" {
        nestTables [firstIn $e(start) frame] 249
    } {codeGen rootView} "the Frame of the TableCell of the TableRow of the Table of the Frame, 993 levels below WebPage \"start\": $tooDeep" \
    "sub-zones nested one level deeper than the maximum" {
        nestZones $e(zone) 998
    } {codeGen rootView} "SubWebZone \"z997\": $tooDeep" \
    "tables nested 5,000 deep" {
        nestTables [firstIn $e(start) frame] 5000
    } {codeGen rootView} "the Frame of the TableCell of the TableRow of the Table of the Frame, 993 levels below WebPage \"start\": $tooDeep" \
    "sub-zones nested 20,000 deep" {
        nestZones $e(zone) 20000
    } {codeGen rootView} "SubWebZone \"z997\": $tooDeep" \
]
set n 0
foreach {what change processors message} $cases {
    foreach processor $processors {
        test hostile-1.[incr n] "$what: $processor ends the run, no file is written" -body {
            set root [guestbook]
            eval $change
            list {*}[run $processor $root] [filesUnder $work]
        } -result [list 1 "Error during function execution: $message" {site site/site}]
    }
}

test hostile-1.[incr n] {an element too deep for a processor is the one its run failed at} -body {
    set root [guestbook]
    nestZones $e(zone) 998
    list [lindex [run codeGen $root] 0] [::wm::names::label [::wm::names::failedAt]]
} -result {1 {SubWebZone "z997"}}

# The same models at the maximum depth are drawn and generated.
set n 0
foreach {what change} {
    "tables nested to the maximum depth" {
        # The frame of "moderate" at 6, a table takes 4: the row of the
        # last table lies at 6 + 4 * 248 + 2 = 1000.
        add [add [nestTables [firstIn $e(moderate) frame] 248] components [new Table]] rows [new TableRow]
    }
    "sub-zones nested to the maximum depth" {
        # The last of 997 sub-zones lies at 3 + 997 = 1000.
        nestZones $e(zone) 997
    }
    "a frame of 5,000 components and a role of 500 sub-zones" {
        set frame [firstIn $e(start) frame]
        for {set i 0} {$i < 5000} {incr i} { add $frame components [new Heading text h$i level 2] }
        for {set i 0} {$i < 500} {incr i} { add $e(zone) webTargets [new SubWebZone name s$i] }
    }
} {
    test hostile-2.[incr n] "$what: both processors run" -body {
        set root [guestbook]
        eval $change
        set result [list [run rootView $root]]
        lappend result [lindex [run codeGen $root] 0]
        lappend result [catch {exec php -l [file join $out moderate.php]}]
    } -result {{0 {}} 0 0}
}

# Coordinates at the limits of the model's values: the root view draws the
# model, taking each at most 1,000,000 from the origin (under UBSan an
# overflow ends the editor).
test hostile-3 {sizes and positions beyond the int range and not finite are drawn clamped} -body {
    set root [guestbook]
    set staff [::c::getParent [::c::getParent $e(moderate)]]
    set result {}
    foreach {size position} {
        {10 2147483647} {inf 0}
        {2147483647 2147483647} {1e20 0}
        {-inf nan} {-1e300 1e300}
        {nan 5} {10 2147483647}
    } {
        ::c::setValue_internal [::wm::role $staff setSize] $size
        ::c::setValue_internal [::wm::role $e(start) position] $position
        ::c::setValue_internal [::wm::role $staff position] $position
        lappend result [run rootView $root]
    }
    set result
} -result {{0 {}} {0 {}} {0 {}} {0 {}}}

# Every name the file-name and link checks let pass lands inside the output
# folder as <name>.php: letters and digits, those beyond ASCII too, with
# "_", "-" and "." between them (those they refuse are
# tests/site/modelNames.test.tcl's and tests/modelling/properties.test.tcl's).
test hostile-4 {pages of every kind of name the check allows land inside the output folder} -body {
    set names [list a..b a-b_c.d "\u00e4\u00f6\u00fc" \u00c4rger.v2 \u0391\u03b8\u03ae\u03bd\u03b1 1x \
        [string repeat n 200]]
    set wrong {}
    foreach name $names {
        set root [guestbook]
        ::c::setValue_internal [::wm::role $e(thanks) name] $name
        set r [run codeGen $root]
        set files [filesUnder $work]
        set outside [lsearch -all -inline -not -glob $files site/site/*]
        if {[lindex $r 0] || $outside ne {site site/site} || "site/site/$name.php" ni $files} {
            lappend wrong [list $name $r $outside]
        }
    }
    list [llength $names] $wrong
} -result {7 {}}

# Images a received model names, each as the bytes of its file: headers
# that declare sizes past what a view draws (either side, both, in a GIF's
# screen or in one of its image blocks, in a PNG's header with its largest
# numbers, in a portable pixmap), headers cut short, image blocks whose
# chains run past the end, and files that are no image. The page view draws
# each as a missing image with a warning that names its element (but the
# ones whose second block runs past the end or declares too many pixels:
# their first is drawn, the only one the views decode), and the editor
# grows by no more than the images it takes.
proc gif {screen blocks {tail \x3b}} {
    set bytes GIF89a[binary format ss {*}$screen]\0\0\0
    foreach block $blocks { append bytes \x2c[binary format ssss 0 0 {*}$block]\0\x02\x01\0\0 }
    append bytes $tail
}
set hostileImages [list \
    wide.gif    [gif {8193 1} {{8193 1}}] \
    tall.gif    [gif {1 8193} {{1 8193}}] \
    square.gif  [gif {4097 4097} {{4097 4097}}] \
    most.gif    [gif {65535 65535} {{65535 65535}}] \
    block.gif   [gif {10 10} {{5 5} {16000 16000}}] \
    cut.gif     GIF89a\x10 \
    chain.gif   [gif {10 10} {{10 10}} \x2c[binary format ssss 0 0 10 10]\0\x02\xff\xff] \
    huge.png    [pngHead 4294967295 4294967295] \
    wide.png    [pngHead 100000 1] \
    cut.png     \x89PNG\r\n\x1a\n \
    big.ppm     "P6\n# a comment\n16000 16000\n255\n" \
    text.png    "<?php phpinfo();\n" \
    empty.gif   "" \
]
test hostile-5 {images that declare too many pixels, are cut short or are no image: drawn as missing, each with a warning naming its element, within bounds} -setup {
    set folder [file join $work images]
    file mkdir $folder
    foreach {name bytes} $hostileImages { writeFile [file join $folder $name] $bytes }
    set root [guestbook]
    # The guest book's images are in its image folder, images/.
    ::editor::show $root [file join $work guestbook.tcl]
    set list [add [firstIn $e(start) frame] components [new ListOutputElement]]
    set elements {}
    foreach {name bytes} $hostileImages {
        set paragraph [add [firstIn $e(start) frame] components [new Paragraph]]
        lappend elements [add $paragraph fragments [new ImageFragment imageName $name]]
        lappend elements [add $list actionConnections [new ActionConnection imageName $name]]
    }
    ::editor::showMessages {}
    set resident [exec ps -o rss= [pid]]
} -body {
    set view [::editor::openView $e(start)]
    update
    set warnings [split [::editor::messagesText] \n]
    set unnamed {}
    foreach element $elements {
        set prefix "warning: [::wm::names::label $element]: the image \"[::wm::attr $element imageName]\" "
        if {[lsearch -exact [lmap line $warnings { string range $line 0 [string length $prefix]-1 }] $prefix] < 0} {
            lappend unnamed [list [::c::getClassName $element] [::wm::attr $element imageName]]
        }
    }
    list [dict get [::viewWindows::windowInfo $view] error] [llength $warnings] $unnamed \
        [expr {[exec ps -o rss= [pid]] - $resident < 50000}]
} -cleanup {
    catch {destroy $view}
    ::editor::new
} -result [list {} [expr {[llength $hostileImages] - 4}] {{ImageFragment block.gif} {ActionConnection block.gif} {ImageFragment chain.gif} {ActionConnection chain.gif}} 1]

# Texts of random lengths up to megabytes in random roles that the views
# draw (a received model's names, titles and texts): the overview, the
# page's view and the database's view open, and every text item of every
# canvas holds at most what the canvas layer measures at once, while the
# model keeps the whole texts. The seed is WM_FUZZ_SEED or the clock's; a
# failure names it.
source [file join $::env(WM_TESTS) common modelWalk.tcl]
proc longestDrawnText {} {
    set longest 0
    foreach c [::insertMarks::canvases] {
        foreach id [$c find all] {
            if {[$c type $id] ne "text"} continue
            set longest [expr {max($longest, [string length [$c itemcget $id -text]])}]
        }
    }
    return $longest
}
set longTextSeed [expr {[info exists ::env(WM_FUZZ_SEED)] ? $::env(WM_FUZZ_SEED) : [clock milliseconds] % 1000000007}]
test hostile-6 {long texts in random roles are drawn cut in every view, kept whole in the model} -body {
    expr {srand($longTextSeed)}
    set roles {WebApplication name WebPage name WebPage title TextFragment text
        Heading text DataBase name DataSourceDB name DBColumn name}
    set wrong {}
    set cutRounds 0
    for {set round 0} {$round < 4} {incr round} {
        set root [guestbook]
        ::editor::show $root ""
        set kept {}
        foreach {class name} $roles {
            if {rand() < 0.5} continue
            set elements [elementsOf $root $class]
            if {![llength $elements]} continue
            set element [lindex $elements [expr {int(rand() * [llength $elements])}]]
            set length [lindex {20000 200000 2000000} [expr {int(rand() * 3)}]]
            set text [string range [string repeat "$class.$name " [expr {$length / 8}]] 0 $length-1]
            ::c::setValue_internal [::wm::role $element $name] $text
            lappend kept $element $name $length
        }
        ::editor::show $root ""
        set views [lmap class {WebPage DataBase} {
            ::editor::openView [lindex [elementsOf $root $class] 0]
        }]
        update
        set longest [longestDrawnText]
        if {$longest > $::canvasLayer::drawnTextLength} { lappend wrong [list round $round drawn $longest] }
        if {$longest == $::canvasLayer::drawnTextLength} { incr cutRounds }
        foreach {element name length} $kept {
            if {[string length [::wm::attr $element $name]] != $length} { lappend wrong [list round $round $name] }
        }
        foreach view $views { catch {destroy $view} }
    }
    ::editor::new
    # Each round makes texts that a view draws long, but for the seldom one
    # that picked no drawn role.
    if {$cutRounds == 0} { lappend wrong "no round drew a cut text" }
    if {[llength $wrong]} { lappend wrong "seed $longTextSeed" }
    set wrong
} -result {}

file delete -force $work
set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
