# imageFiles.test.tcl -- the GIF header the views check read as Tk's reader
# reads it: GIFs built to disagree with it (stray bytes, trailers, empty
# and cut extensions, a graphic control extension whose first sub-block is
# empty, several pictures, interlace, a picture larger than its screen or
# beside it) and random ones, each answered the size of the picture Tk
# decodes, or refused where Tk fails; a page view drawing a GIF whose stray
# byte hides a 20000 x 20000 picture refuses it and stays small. Save
# picture of a page with a camera-sized photo writes it as its box and its
# name, in a small file.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common residentSize.tcl]

set dir [freshFolder imageFiles]

# GIFs from parts: the screen (width height, a table of four colours: red,
# green, blue, white, or none), then stray bytes, extensions (a label and
# its sub-blocks), pictures (of a colour of the table, a size, flags and a
# place) and the trailer.
proc screen {width height {table 1}} {
    set bytes GIF89a[binary format ssccc $width $height [expr {$table ? 0x81 : 0}] 0 0]
    if {$table} { append bytes [binary format c* {255 0 0 0 255 0 0 0 255 255 255 255}] }
    return $bytes
}
# Pixel data of the colour: codes of three bits, a clear code before every
# second pixel so that the code size stays.
proc pixels {colour count} {
    set codes {}
    for {set i 0} {$i < $count} {incr i} {
        if {$i % 2 == 0} { lappend codes 4 }
        lappend codes $colour
    }
    lappend codes 5
    set bits 0
    set held 0
    set out {}
    foreach code $codes {
        set bits [expr {$bits | ($code << $held)}]
        incr held 3
        while {$held >= 8} {
            lappend out [expr {$bits & 255}]
            set bits [expr {$bits >> 8}]
            incr held -8
        }
    }
    if {$held} { lappend out [expr {$bits & 255}] }
    set data \x02
    for {set i 0} {$i < [llength $out]} {incr i 255} {
        set chunk [lrange $out $i [expr {$i + 254}]]
        append data [binary format c [llength $chunk]][binary format c* $chunk]
    }
    return $data\0
}
proc gifImage {colour width height {flags 0} {left 0} {top 0}} {
    set bytes \x2c[binary format ssssc $left $top $width $height $flags]
    if {$flags & 0x80} { append bytes [binary format c* {255 0 0 0 255 0 0 0 255 255 255 255}] }
    return $bytes[pixels $colour [expr {$width * $height}]]
}
# A sub-block chain of the texts, ended by an empty sub-block.
proc chain {args} {
    set bytes ""
    foreach text $args { append bytes [binary format c [string length $text]]$text }
    return $bytes\0
}
# Each colour's picture has a size of its own (on a screen of 1 x 1 the
# size Tk decodes is the header's answer; one beside the screen Tk does
# not decode, and the header bounds it all the same).
set sizes {0 {2 1} 1 {3 1} 2 {1 4} 3 {5 2}}
proc colourPicture {colour args} { gifImage $colour {*}[dict get $::sizes $colour] {*}$args }

# What Tk makes of the bytes: the size of the picture it decoded (found by
# its colour at 0 0), "refused", or "clear": 0 0 left clear (no picture
# drawn there, or one whose colour a control extension made transparent:
# against a picture drawn, any size the header answers is taken).
proc tkReads {bytes} {
    if {[catch {image create photo -format gif -data $bytes} image]} { return refused }
    set rgb [$image get 0 0]
    set clear [$image transparency get 0 0]
    image delete $image
    if {$clear} { return clear }
    return [dict get $::sizes [lsearch -exact {{255 0 0} {0 255 0} {0 0 255} {255 255 255}} $rgb]]
}
proc headerReads {bytes} {
    if {[catch {::canvasLayer::imageHeader $bytes} header]} { return refused }
    return [lrange $header 1 2]
}

set R 0; set G 1; set B 2; set W 3
set one [screen 1 1]
# The cases: a name and the bytes.
set cases [list \
    plain $one[colourPicture $R]\x3b \
    strayZero $one\0[colourPicture $R]\x3b \
    strayBytes $one\x01\x02xyz\xff[colourPicture $G]\x3b \
    strayBang "$one\0[chain]\x21\xfe[chain]\0[colourPicture $B]\x3b" \
    trailerFirst $one\x3b[colourPicture $R] \
    emptyComment $one\x21\xfe\0[colourPicture $R]\x3b \
    emptyApplication $one\x21\xff\0[colourPicture $R]\x3b \
    emptyPlainText $one\x21\x01\0[colourPicture $R]\x3b \
    emptyUnknown $one\x21\x42\0[colourPicture $R]\x3b \
    controlEmptyHides $one\x21\xf9\0[chain [colourPicture $R]][colourPicture $G]\x3b \
    controlEmptyThenEmpty $one\x21\xf9\0\0[colourPicture $B]\x3b \
    control $one\x21\xf9[chain \x04\0\0\0][colourPicture $R][colourPicture $G]\x3b \
    application $one\x21\xff[chain NETSCAPE2.0 \x01\0\0][colourPicture $W]\x3b \
    hiddenInComment $one\x21\xfe[chain [colourPicture $R]][colourPicture $G]\x3b \
    twoPictures $one[colourPicture $G][colourPicture $R]\x3b \
    interlaced $one[colourPicture $B 0x40]\x3b \
    ownTable [screen 1 1 0][colourPicture $G 0x81]\x3b \
    beside $one[colourPicture $W 0 1 0]\x3b \
    extensionCut $one\x21\xfe\x05ab \
    labelCut $one\x21 \
    controlCut $one\x21\xf9\0 \
    pictureCut $one\x2c\0\0\0\0 \
    nothing $one \
    tableCut [string range $one 0 14] \
]

test gif-1 {GIFs built to disagree with Tk's reader: the header answers the size of the picture Tk decodes, and refuses each that Tk refuses} -body {
    set out {}
    foreach {name bytes} $cases {
        lappend out [list $name [headerReads $bytes] [tkReads $bytes]]
    }
    join $out \n
} -result [join {
    {plain {2 1} {2 1}}
    {strayZero {2 1} {2 1}}
    {strayBytes {3 1} {3 1}}
    {strayBang {1 4} {1 4}}
    {trailerFirst refused refused}
    {emptyComment {2 1} {2 1}}
    {emptyApplication {2 1} {2 1}}
    {emptyPlainText {2 1} {2 1}}
    {emptyUnknown {2 1} {2 1}}
    {controlEmptyHides {3 1} {3 1}}
    {controlEmptyThenEmpty {1 4} {1 4}}
    {control {2 1} {2 1}}
    {application {5 2} {5 2}}
    {hiddenInComment {3 1} {3 1}}
    {twoPictures {3 1} {3 1}}
    {interlaced {1 4} {1 4}}
    {ownTable {3 1} {3 1}}
    {beside {5 2} clear}
    {extensionCut refused refused}
    {labelCut refused refused}
    {controlCut refused refused}
    {pictureCut refused refused}
    {nothing refused refused}
    {tableCut refused refused}
} \n]

# Random GIFs of those parts: the header and Tk agree on each.
proc randomGif {} {
    set bytes [screen 1 1]
    set parts [expr {1 + int(rand() * 6)}]
    for {set i 0} {$i < $parts} {incr i} {
        set colour [expr {int(rand() * 4)}]
        set hidden [colourPicture $colour]
        switch -- [expr {int(rand() * 10)}] {
            0 { append bytes [binary format c [lindex {0 1 7 0x2b 0x80 0xf9 0xff} [expr {int(rand() * 7)}]]] }
            1 { append bytes \x21[binary format c [lindex {0xf9 0xfe 0xff 0x01 0x00} [expr {int(rand() * 5)}]]]\0 }
            2 { append bytes \x21\xf9[chain \x04\0\0\0] }
            3 { append bytes \x21\xf9\0[chain $hidden] }
            4 { append bytes \x21\xfe[chain $hidden] }
            5 { append bytes \x21[binary format c [lindex {0xf9 0xfe 0x42} [expr {int(rand() * 3)}]]][chain \0\0 {} x] }
            6 { append bytes [colourPicture $colour [lindex {0 0x40} [expr {int(rand() * 2)}]]] }
            7 { append bytes \x3b }
            8 { append bytes [string range \x21\xfe\x05abc 0 [expr {int(rand() * 4)}]] }
            9 { append bytes \x21[binary format cc [lindex {0xf9 0xfe} [expr {int(rand() * 2)}]] [expr {int(rand() * 64)}]] }
        }
    }
    if {rand() < 0.7} { append bytes [colourPicture [expr {int(rand() * 4)}]] }
    return $bytes
}
test gif-2 {random GIFs of stray bytes, extensions empty, cut or hiding pictures, trailers and pictures: the header and Tk agree on each} -body {
    set seed [expr {[clock milliseconds] % 100000}]
    expr {srand($seed)}
    set disagree {}
    for {set i 0} {$i < 600} {incr i} {
        set bytes [randomGif]
        set header [headerReads $bytes]
        set tk [tkReads $bytes]
        if {$header ne $tk && !($tk eq "clear" && $header ne "refused")} { lappend disagree [list seed $seed case $i [binary encode hex $bytes] $header $tk] }
    }
    join $disagree \n
} -result {}

# The guest book's start page, saved in the test's folder, with one image
# fragment of each name; its image folder the model's own.
proc pageOfImages {folder names} {
    file mkdir $folder
    ::editor::open $::example
    ::editor::save [file join $folder guestbook.tcl]
    ::c::setValue_internal [::wm::role [named WebApplication guestbook] imagePath] ""
    set page [named WebPage start]
    set frame [::c::getFirst [::wm::role $page frame]]
    set fragments {}
    foreach name $names {
        set paragraph [::model::add $frame components Paragraph]
        lappend fragments [::model::add $paragraph fragments ImageFragment imageName $name]
    }
    return $fragments
}

test gif-3 {a page view drawing GIFs whose stray byte or empty control block hides a 20000 x 20000 picture refuses them with a warning, and stays within 100 MB} -setup {
    set folder [file join $dir hidden]
    set big \x2c[binary format ssssc 0 0 20000 20000 0][pixels 0 2]
    file mkdir $folder
    writeFile [file join $folder stray.gif] $one\0$big\x3b
    writeFile [file join $folder control.gif] $one\x21\xf9\0[chain [colourPicture $R]]$big\x3b
    set fragments [pageOfImages $folder {stray.gif control.gif}]
} -body {
    ::editor::showMessages {}
    set before [residentMegabytes]
    set view [::editor::openView [named WebPage start]]
    update
    set grown [expr {[residentMegabytes] - $before}]
    set warnings [split [::editor::messagesText] \n]
    list [lmap fragment $fragments { ::getImageId $fragment }] [expr {$grown < 100 ? "" : "$grown MB"}] \
        [lmap w $warnings { lindex [regexp -inline {the image "[^"]*" is drawn as its text: .*} $w] 0 }]
} -cleanup {
    destroy $view
    ::editor::open $::example
} -result {{img::missing img::missing} {} {{the image "stray.gif" is drawn as its text: it declares 20000 x 20000 pixels, more than the views draw} {the image "control.gif" is drawn as its text: it declares 20000 x 20000 pixels, more than the views draw}}}

test picture-1 {Save picture of a page with a 4000 x 3000 photo writes the photo as its box and its name, in a file under 10 MB; a small picture is written as its pixels} -setup {
    set folder [file join $dir photo]
    file mkdir $folder
    set photo [image create photo -width 4000 -height 3000]
    $photo put #336699 -to 0 0 4000 3000
    $photo write [file join $folder camera.png] -format png
    $photo blank
    $photo configure -width 40 -height 30
    $photo put #993366 -to 0 0 40 30
    $photo write [file join $folder small.png] -format png
    image delete $photo
    pageOfImages $folder {camera.png small.png}
} -body {
    set view [::editor::openView [named WebPage start]]
    update
    set c $view.canvas
    set before [lmap id [$c find all] { list [$c type $id] [$c itemcget $id -state] }]
    set file [::editor::screenshot [file join $folder page.ps] $c]
    set text [readFile $file]
    # Written as its box and its name: the small one as its pixels; the
    # canvas as it was after.
    list [expr {[file size $file] < 10 << 20}] [string match *(camera.png)* $text] \
        [regexp {/Width 4000\s+/Height 3000} $text] [regexp -all {/Width 40\s+/Height 30\s} $text] \
        [expr {[lmap id [$c find all] { list [$c type $id] [$c itemcget $id -state] }] eq $before}]
} -cleanup {
    destroy $view
    ::editor::open $::example
} -result {1 1 0 1 1}

file delete -force $dir
cleanupTests
