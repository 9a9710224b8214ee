# pictures.tcl -- pictures as the tests of received images make them and
# count what Tk holds of them.

# The head of a PNG file that declares the size (width, height) and holds
# no pixels.
proc pngHead {width height} {
    return "\x89PNG\r\n\x1a\n[binary format Ia4II 13 IHDR $width $height]\x08\x06\0\0\0"
}

# The pixels of the photos Tk holds.
proc photoPixels {} {
    set pixels 0
    foreach image [image names] {
        if {[image type $image] eq "photo"} { incr pixels [expr {[image width $image] * [image height $image]}] }
    }
    return $pixels
}
