# images.tcl -- the images the views draw: read from the model's folder,
# bounded in bytes and pixels, their headers checked before Tk decodes
# them, each kept once.

proc ::canvasLayer::measureImage {name} {
    if {$name in [image names]} { return [list [image width $name] [image height $name]] }
    return {0 0}
}
::layers::answer measureImage ::canvasLayer::measureImage

proc ::canvasLayer::validImage {name} {
    if {$name in [image names]} { return $name }
    return img::missing
}
::layers::answer getValidImage ::canvasLayer::validImage

# The bounds of an image the views draw, the rows of the table of bounds
# (model/siteLimits.def, the variables of ::generator): its file's bytes (those the
# generator copies into a site, ::generator::imageLimit), and the pixels its
# header declares (each side, and both together), checked before Tk decodes
# it (a photo takes four bytes per pixel); the pixels of all the images the
# views hold decoded at once (budget: past it the least recently drawn are
# given back, and an image that still does not fit is drawn as its text);
# the blocks, sub-blocks and stray bytes of a GIF read before its first
# picture (its header's walk ends there, so a GIF of many frames costs no
# more than one of a few); and the pixels of the images a saved picture of
# a canvas writes as pixels (pictureLimit, in all: the others, largest
# first, are written as their boxes with their names).
namespace eval ::canvasLayer {
    variable imageLimits [dict create bytes $::generator::imageLimit side $::generator::imageSide \
                              pixels $::generator::imagePixels budget $::generator::imageBudget \
                              gifBlocks $::generator::gifBlocks pictureLimit $::generator::pictureLimit]
}

# The format and size an image's bytes declare: {gif|png|ppm width height},
# read from the header, or an error that says what it is not.
proc ::canvasLayer::imageHeader {bytes} {
    if {[binary scan $bytes a6susu magic width height] == 3 && $magic in {GIF87a GIF89a}} {
        return [::canvasLayer::gifHeader $bytes $width $height]
    }
    if {[binary scan $bytes a8Iua4IuIu magic chunk type width height] == 5
            && $magic eq "\x89PNG\r\n\x1a\n" && $type eq "IHDR"} {
        return [list png $width $height]
    }
    # A portable pixmap: P5 or P6, its sizes in digits after spaces and
    # comments.
    if {[regexp {^P[56](?:\s|#[^\n]*\n)+(\d{1,12})(?:\s|#[^\n]*\n)+(\d{1,12})\s} \
            [string range $bytes 0 1023] -> width height]} {
        return [list ppm [scan $width %lld] [scan $height %lld]]
    }
    error "it is no GIF, PNG or PPM image"
}

# The size a GIF takes when Tk decodes it: its screen (the photo's size)
# and its first picture (decoded whole, at its own size, wherever it lies),
# the larger of the two on each side. The bytes are walked as Tk's reader
# walks them, to the first picture, which is the one Tk decodes: after the
# screen and its colour table, a trailer or the end of the bytes ends the
# walk without a picture (Tk fails), an extension is its label and a chain
# of sub-blocks up to an empty one (a graphic control extension reads its
# first sub-block even when that one is empty, then the chain after it),
# a chain cut short fails, and any other byte but a picture's start is
# passed over. A file that ends
# within the screen's flags is its screen alone (Tk draws an empty photo).
# At most gifBlocks blocks, sub-blocks and stray bytes in all.
proc ::canvasLayer::gifHeader {bytes width height} {
    variable ::canvasLayer::imageLimits
    set length [string length $bytes]
    if {$length < 13} { return [list gif $width $height] }
    binary scan $bytes @10cu flags
    set at [expr {13 + ($flags & 0x80 ? 3 << (($flags & 7) + 1) : 0)}]
    if {$at > $length} { error "its colour table is cut short" }
    set most [dict get $imageLimits gifBlocks]
    set blocks 0
    while 1 {
        if {[incr blocks] > $most} {
            error "its header holds more than $most blocks before its first picture"
        }
        if {[binary scan $bytes @${at}cu kind] != 1} { error "it ends before its first picture" }
        incr at
        if {$kind == 0x2c} {
            if {[binary scan $bytes @${at}su4 box] != 1} { error "its first picture is cut short" }
            lassign $box - - w h
            return [list gif [expr {max($width, $w)}] [expr {max($height, $h)}]]
        }
        if {$kind == 0x3b} { error "it holds no picture" }
        # (A stray byte: passed over.)
        if {$kind != 0x21} continue
        if {[binary scan $bytes @${at}cu label] != 1} { error "it ends in an extension" }
        incr at
        # The sub-blocks, up to the empty one (after the first, for a
        # graphic control extension; when that first one is cut short, Tk
        # reads on after its size as if it were no extension).
        if {$label == 0xf9} {
            if {[binary scan $bytes @${at}cu size] != 1} { error "it ends in an extension" }
            incr at
            if {$at + $size > $length} continue
            incr at $size
        }
        while 1 {
            if {[incr blocks] > $most} {
                error "its header holds more than $most blocks before its first picture"
            }
            if {[binary scan $bytes @${at}cu size] != 1 || $at + 1 + $size > $length} {
                error "it ends in an extension"
            }
            incr at [expr {$size + 1}]
            if {$size == 0} break
        }
    }
}

# The warning a view gives for an image it draws as its text: in the
# messages pane and the status line of the editor, once for each element
# and name while one model is open; the element named as messages name it,
# and a double click on the line leads to it.
proc ::canvasLayer::imageRefused {element name why} {
    variable refused
    variable refusedRoot
    if {![info exists refusedRoot] || $refusedRoot ne $::vlAccess::rootNode} {
        array unset refused
        set refusedRoot $::vlAccess::rootNode
    }
    set key [list $element $name]
    if {[info exists refused($key)]} return
    set refused($key) $why
    set text "warning: [::wm::names::label $element]: the image \"$name\" is drawn as its text: $why"
    ::modelEdit::tell warning $text $element
}

# The images the views hold decoded, by the name they came by (the model's
# folder and the image's path in it): imageFiles(key) is {image file size
# mtime pixels drawn}, the file read (its device and inode), its size and
# modification time when it was read (another file of the name, or the file
# changed since, is read again), the pixels it takes and when it was last
# drawn (a count of the draws);
# imagePixels their pixels in all. An image that found no room within the
# budget (overBudget, by key) stays drawn as its text until a model is
# opened, so that the drawings of a view do not give back and decode again
# in turn the images they show.
namespace eval ::canvasLayer {
    variable imagePixels 0
    variable imageDraws 0
    variable imagePassStart 0
    variable imagePass ""
}

# Gives back a held image (its Tk image deleted).
proc ::canvasLayer::releaseImage {key} {
    variable imageFiles
    variable imagePixels
    lassign $imageFiles($key) image - - - pixels
    unset imageFiles($key)
    unset -nocomplain ::canvasLayer::imageNames($image)
    incr imagePixels -$pixels
    if {$image in [image names]} { image delete $image }
}

# Gives back every image the views hold (a model is opened: its images are
# read afresh).
proc ::canvasLayer::releaseImages {} {
    variable imageFiles
    variable overBudget
    foreach key [array names imageFiles] { ::canvasLayer::releaseImage $key }
    array unset overBudget
    # The warnings given are the model's before (whose elements' handles
    # the new model's may take again).
    array unset ::canvasLayer::refused
}

# Makes room for an image of the pixels within the budget: gives back the
# held images least recently drawn first, but none drawn in the drawing
# under way (since the last idle time). Answers whether it fits.
proc ::canvasLayer::makeRoomFor {pixels} {
    variable imageFiles
    variable imagePixels
    variable imagePassStart
    variable ::canvasLayer::imageLimits
    set budget [dict get $imageLimits budget]
    if {$imagePixels + $pixels <= $budget} { return 1 }
    set held {}
    foreach key [array names imageFiles] {
        set drawn [lindex $imageFiles($key) 5]
        if {$drawn < $imagePassStart} { lappend held [list $drawn $key] }
    }
    foreach pair [lsort -integer -index 0 $held] {
        ::canvasLayer::releaseImage [lindex $pair 1]
        if {$imagePixels + $pixels <= $budget} { return 1 }
    }
    return 0
}

# Counts a draw of a held image; the first draw after an idle time starts a
# drawing, whose images are not given back while it lasts.
proc ::canvasLayer::imageDrawn {key} {
    variable imageFiles
    variable imageDraws
    variable imagePassStart
    variable imagePass
    if {$imagePass eq ""} {
        set imagePassStart [expr {$imageDraws + 1}]
        set imagePass [after idle {set ::canvasLayer::imagePass ""}]
    }
    lset imageFiles($key) 5 [incr imageDraws]
}

# The image id of an image fragment or an action connection: a Tk photo
# image read from the file its role "imageName" names in its application's
# image folder (imagePath), counted from the folder of the open model
# (::generator::imageSource and ::generator::imageBase, as the generator copies
# it), or the fallback image img::missing when there is no name or no such
# file. Only a file in that folder or below is read, opened by a walk from
# the folder that follows a link only where the file stays inside, and its
# bytes are those of that one descriptor (::wm::file::readInside): only a
# regular file, of at most the bytes of the limits above, a picture whose
# bytes are of the kind its name's extension says (::generator::imageKind)
# and one Tk reads (GIF, PNG or PPM) with the pixels its header declares
# within the limits, and within the budget of all images held; any other is
# drawn as img::missing with a warning that names the element. A name that
# is already a Tk image is that image. Each file is read once and its image
# kept under its name while that name opens the same file (device and
# inode) of the same size and modification time, so that redraws make no
# new images (the file is only looked at, through the same walk,
# ::wm::file::statInside).
proc ::canvasLayer::imageId {element} {
    variable ::canvasLayer::imageLimits
    variable imageFiles
    variable overBudget
    variable imagePixels
    set name [::wm::attr $element imageName]
    if {$name eq ""} { return img::missing }
    if {$name in [image names]} { return $name }
    set source [::generator::imageSource $element]
    set base [::generator::imageBase]
    try {
        set stat [::wm::file::statInside $base $source]
    } trap {WM FILE missing} {} {
        return img::missing
    } trap {WM FILE outside} {} {
        ::canvasLayer::imageRefused $element $name "it lies outside the model's folder"
        return img::missing
    } trap {WM FILE} {message} {
        # A path the system can't resolve (a link to itself) says why.
        regsub {^cannot use "[^\n]*": } $message {} message
        ::canvasLayer::imageRefused $element $name $message
        return img::missing
    } on error {} {
        return img::missing
    }
    set key [list $base $source]
    set file [list [dict get $stat device] [dict get $stat inode]]
    if {[info exists imageFiles($key)]} {
        lassign $imageFiles($key) image was size mtime
        if {$was eq $file && $size == [dict get $stat size] && $mtime == [dict get $stat mtimeNs]
                && $image in [image names]} {
            ::canvasLayer::imageDrawn $key
            return $image
        }
        ::canvasLayer::releaseImage $key
    }
    try {
        set read [::wm::file::readInside $base $source [dict get $imageLimits bytes]]
        set bytes [dict get $read bytes]
        lassign [::generator::imageKind $source $bytes] kind what - - - tk
        if {!$tk} { error "it is a $what image, which the views do not draw" }
        lassign [::canvasLayer::imageHeader $bytes] format width height
        if {$width > [dict get $imageLimits side] || $height > [dict get $imageLimits side]
                || $width * $height > [dict get $imageLimits pixels]} {
            error "it declares $width x $height pixels, more than the views draw"
        }
        if {[info exists overBudget($key)] || ![::canvasLayer::makeRoomFor [expr {$width * $height}]]} {
            set overBudget($key) 1
            error "its $width x $height pixels would take the images drawn past\
                   [dict get $imageLimits budget] pixels in all"
        }
        set image [image create photo -format $format -data $bytes]
    } trap {WM FILE outside} {} {
        ::canvasLayer::imageRefused $element $name "it lies outside the model's folder"
        return img::missing
    } on error {message} {
        regsub {^cannot read "[^\n]*": } $message {} message
        regsub {^(is named|is no picture)} $message {it \1} message
        ::canvasLayer::imageRefused $element $name $message
        return img::missing
    }
    set pixels [expr {[image width $image] * [image height $image]}]
    set imageFiles($key) [list $image [list [dict get $read device] [dict get $read inode]] \
                              [dict get $read size] [dict get $read mtimeNs] $pixels 0]
    # (Its name, for a saved picture that writes it as its box.)
    set ::canvasLayer::imageNames($image) $name
    incr imagePixels $pixels
    ::canvasLayer::imageDrawn $key
    return $image
}
::layers::answer getImageId ::canvasLayer::imageId
