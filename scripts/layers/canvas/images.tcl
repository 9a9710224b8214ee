# images.tcl -- the images the views draw: read from the model's folder,
# bounded in bytes and pixels, their headers checked before Tk decodes
# them, each kept once.

proc ::canvasLayer::measureImage {name} {
    if {$name in [image names]} { return [list [image width $name] [image height $name]] }
    return {0 0}
}
::wm::calls::answer measureImage ::canvasLayer::measureImage

proc ::canvasLayer::validImage {name} {
    if {$name in [image names]} { return $name }
    return img::missing
}
::wm::calls::answer getValidImage ::canvasLayer::validImage

# The bounds of an image the views draw: its file's bytes (those the
# generator copies into a site, ::wm::gen::imageLimit), and the pixels its
# header declares (each side, and both together), checked before Tk decodes
# it (a photo takes four bytes per pixel).
namespace eval ::canvasLayer {
    variable imageLimits [dict create bytes $::wm::gen::imageLimit side 8192 pixels 16777216]
}

# The format and size an image's bytes declare: {gif|png|ppm width height},
# read from the header (a GIF's every image block too, which may reach
# beyond its screen), or an error that says what it is not.
proc ::canvasLayer::imageHeader {bytes} {
    set length [string length $bytes]
    if {[binary scan $bytes a6susu magic width height] == 3 && $magic in {GIF87a GIF89a}} {
        # The blocks after the screen and its colour table, in a loop over
        # the bytes: extensions and images, each a chain of sub-blocks.
        binary scan $bytes @10cu flags
        set at [expr {13 + ($flags & 0x80 ? 3 << (($flags & 7) + 1) : 0)}]
        while {$at < $length} {
            binary scan $bytes @${at}cu kind
            if {$kind == 0x3b} break
            if {$kind == 0x2c} {
                if {[binary scan $bytes @[expr {$at + 1}]su4cu box flags] != 2} break
                lassign $box left top w h
                set width [expr {max($width, $left + $w)}]
                set height [expr {max($height, $top + $h)}]
                set at [expr {$at + 10 + ($flags & 0x80 ? 3 << (($flags & 7) + 1) : 0) + 1}]
            } elseif {$kind == 0x21} {
                set at [expr {$at + 2}]
            } else {
                break
            }
            # The sub-blocks, up to the empty one.
            while {$at < $length && [binary scan $bytes @${at}cu size] == 1} {
                incr at [expr {$size + 1}]
                if {$size == 0} break
            }
        }
        return [list gif $width $height]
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
    ::wm::calls::tell warning $text $element
}

# The image id of an image fragment or an action connection: a Tk photo
# image read from the file its role "imageName" names, relative to the
# folder of the open model (::wm::gen::imageBase), or the fallback image
# img::missing when there is no name or no such file. Only a file in that
# folder or below (links resolved) is read, only a regular file, of at most
# the bytes of the limits above, in GIF, PNG or PPM with the pixels its
# header declares within them; any other is drawn as img::missing with a
# warning that names the element. A name that is already a Tk image is that
# image. Each file is read once and its image kept under the file's
# resolved path, so that redraws make no new images.
proc ::canvasLayer::imageId {element} {
    variable ::canvasLayer::imageLimits
    set name [::wm::attr $element imageName]
    if {$name eq ""} { return img::missing }
    if {$name in [image names]} { return $name }
    try {
        set path [::wm::file::inside [::wm::gen::imageBase] $name]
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
    }
    if {[info exists ::canvasLayer::imageFiles($path)]} {
        set image $::canvasLayer::imageFiles($path)
        if {$image in [image names]} { return $image }
    }
    try {
        set bytes [::wm::file::read $path [dict get $imageLimits bytes]]
        lassign [::canvasLayer::imageHeader $bytes] format width height
        if {$width > [dict get $imageLimits side] || $height > [dict get $imageLimits side]
                || $width * $height > [dict get $imageLimits pixels]} {
            error "it declares $width x $height pixels, more than the views draw"
        }
        set image [image create photo -format $format -data $bytes]
    } on error {message} {
        regsub {^cannot read "[^\n]*": } $message {} message
        ::canvasLayer::imageRefused $element $name $message
        return img::missing
    }
    set ::canvasLayer::imageFiles($path) $image
    return $image
}
::wm::calls::answer getImageId ::canvasLayer::imageId
