# receivedImages.test.tcl -- the images of a received model, for the views
# and for the site alike: the views and Generate take an image from the
# same file (imageName in the application's imagePath, below the model's
# folder); Generate copies only a web picture whose bytes are of the kind
# its extension names, the views draw only what Tk reads, and the others
# are shown as their text with a warning naming the element; the decoded
# images stay within one budget of pixels, an image changed on disk is read
# again and an open gives back the images of the model before; a GIF's
# header is read to its first picture, whatever follows it; a name swapped
# for a link between an image's check and its read never copies or draws
# the file it leads to, and the images one generation copies are bounded.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
source [file join $::env(WM_TESTS) common testPoints.tcl]
source [file join $::env(WM_TESTS) common pictures.tcl]

set work [file join [temporaryDirectory] receivedImagesTest]
set out [file join $work site site]
set model [file join [temporaryDirectory] receivedImagesModel]
file delete -force $model
file mkdir [file join $model images]

# Picture files of each kind, made by Tk where it writes the kind.
proc pictureBytes {format width height} {
    set image [image create photo -width $width -height $height]
    $image put #336699 -to 0 0 $width $height
    set bytes [$image data -format $format]
    image delete $image
    # Tk answers a PNG's bytes, a GIF's in base64.
    if {[string match GIF* $bytes] || [string match \x89PNG* $bytes]} { return $bytes }
    return [binary decode base64 $bytes]
}
set png [pictureBytes png 4 3]
set gif [pictureBytes gif 4 3]
# A JPEG's and a WebP's first bytes (Generate reads no further).
set jpeg "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"
set webp "RIFF\x1a\x00\x00\x00WEBPVP8L\x0d\x00\x00\x00\x2f\x00\x00\x00\x10\x07\x10\x11\x11\x88\x88\xfe\x07\x00"

# The model file's folder is $model; the generator and the views read the
# open model's file from ::editor::file.
proc useModel {root} {
    ::editor::show $root [file join $::model guestbook.tcl]
}
proc generate {} {
    freshOutput
    ::vlMessage::clear
    ::c::startProcessor_codeGen $::vlAccess::rootNode
}

# The files, named as images, with the bytes they hold: whether Generate
# copies them and the warning's words when it does not.
set kinds [list \
    shot.png $png copied {} \
    anim.gif $gif copied {} \
    photo.jpeg $jpeg copied {} \
    photo.jpg $jpeg copied {} \
    pic.webp $webp copied {} \
    Upper.PNG $png copied {} \
    card.png "<html><script>fetch('/moderate.php')</script></html>" refused \
        {is not copied: it is named as a PNG image, which its bytes are not} \
    logo.gif "<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>" refused \
        {is not copied: it is named as a GIF image, which its bytes are not} \
    png.jpg $png refused {is not copied: it is named as a JPEG image, which its bytes are not} \
]

test receivedImages-1 {Generate copies a web picture whose bytes are of its extension's kind; any other named file is not copied, with a warning naming the element} -setup {
    foreach {name bytes copied why} $kinds { writeFile [file join $model images $name] $bytes }
} -body {
    useModel [guestbook]
    foreach {name bytes copied why} $kinds { picture $name }
    generate
    set wrong {}
    set warnings [shownLines]
    foreach {name bytes copied why} $kinds {
        set there [file exists [file join $out $name]]
        set named [lsearch -all -inline -glob $warnings "*the image \"$name\" *"]
        if {$there != ($copied eq "copied")
                || ($copied eq "refused" && ![string match "*\"$name\" $why: its text is shown instead" [lindex $named 0 1]])
                || ($copied eq "copied" && [llength $named])} {
            lappend wrong [list $name $there $named]
        }
    }
    list $wrong [llength $warnings]
} -result {{} 3}

# The image folder and the model's folder, and where the file lies: the
# overview's page view draws an image exactly when Generate copies it.
# imagePath, the image's name, the file made (from the model's folder)
set folders [list \
    images shot.png images/shot.png \
    images beside.png beside.png \
    {} beside.png beside.png \
    {} shot.png images/shot.png \
    sub/deeper deep.png sub/deeper/deep.png \
    sub/deeper beside.png beside.png \
    ABSOLUTE shot.png images/shot.png \
    ../receivedImagesElsewhere away.png ../receivedImagesElsewhere/away.png \
]
test receivedImages-2 {a view and Generate take an image from the same file: imageName in imagePath, below the model's folder} -setup {
    file mkdir [file join $model sub deeper] [file join [temporaryDirectory] receivedImagesElsewhere]
} -body {
    set out2 {}
    foreach {path name file} $folders {
        if {$path eq "ABSOLUTE"} { set path [file join $model images] }
        file delete -force [file join $model beside.png] [file join $model images shot.png]
        writeFile [file join $model $file] $png
        set root [guestbook]
        useModel $root
        setValue $::guestbook::e(app) imagePath $path
        set fragment [::c::getFirst [::wm::role [picture $name] fragments]]
        set drawn [expr {[::getImageId $fragment] ne "img::missing"}]
        generate
        set copied [file exists [file join $out $name]]
        lappend out2 [list $path $name $drawn $copied]
        file delete [file join $model $file]
    }
    set out2
} -cleanup {
    file delete -force [file join [temporaryDirectory] receivedImagesElsewhere]
} -result [list \
    {images shot.png 1 1} {images beside.png 0 0} {{} beside.png 1 1} {{} shot.png 0 0} \
    {sub/deeper deep.png 1 1} {sub/deeper beside.png 0 0} [list [file join $model images] shot.png 1 1] \
    {../receivedImagesElsewhere away.png 0 0}]

# Images at the bound of pixels a view draws (4096 x 4096, 16 M pixels,
# tens of kilobytes of PNG each), twelve and a hundred of them on one page:
# the images held decoded stay within the budget, and each one drawn as
# its text is named in a warning.
set bound [pictureBytes png 4096 4096]
foreach count {12 100} {
    test receivedImages-3.$count "$count images at the pixel bound on one page: the decoded pixels stay within the budget, a warning names each drawn as its text" -body {
        useModel [guestbook]
        set names {}
        for {set i 0} {$i < $count} {incr i} {
            writeFile [file join $model images bound$i.png] $bound
            picture bound$i.png
            lappend names bound$i.png
        }
        ::editor::showMessages {}
        # The editor's own pictures (the views' pictograms) are there before.
        set own [photoPixels]
        set view [::editor::openView $::guestbook::e(start)]
        update
        set budget [dict get $::canvasLayer::imageLimits budget]
        set text [::editor::messagesText]
        set unnamed {}
        set drawn 0
        foreach name $names {
            if {[string first "the image \"$name\" is drawn as its text: its 4096 x 4096 pixels would take the images drawn past $budget pixels in all" $text] < 0} {
                incr drawn
            }
        }
        list [expr {[photoPixels] - $own <= $budget}] $drawn [llength [split $text \n]]
    } -cleanup {
        catch {destroy $view}
        ::editor::new
        for {set i 0} {$i < $count} {incr i} { file delete [file join $model images bound$i.png] }
    } -result [list 1 4 [expr {$count - 4}]]
}

test receivedImages-4 {an image changed on disk is read again; an open of another model gives back every image of the first} -body {
    set file [file join $model images logo.png]
    writeFile $file [pictureBytes png 4 3]
    useModel [guestbook]
    set fragment [::c::getFirst [::wm::role [picture logo.png] fragments]]
    set image [::getImageId $fragment]
    set before [list [image width $image] [image height $image]]
    set again [expr {[::getImageId $fragment] eq $image}]
    writeFile $file [pictureBytes png 8 6]
    file mtime $file [expr {[file mtime $file] + 10}]
    set image [::getImageId $fragment]
    set after [list [image width $image] [image height $image]]
    useModel [guestbook]
    list $before $again $after [expr {$image in [image names]}] [array size ::canvasLayer::imageFiles] \
        $::canvasLayer::imagePixels
} -result {{4 3} 1 {8 6} 0 0 0}

# GIFs of many frames (each the smallest picture), and one whose first
# extension is a chain of one-byte sub-blocks: the header's check costs
# the same for 1,000 frames as for 700,000, and the chain is refused.
proc framesGif {frames} {
    set frame \x2c[binary format ssss 0 0 1 1]\0\x02\x02\x4c\x01\0
    return GIF89a[binary format ss 1 1]\0\0\0[string repeat $frame $frames]\x3b
}
test receivedImages-5 {a GIF's header is read to its first picture: as many commands for 1,000 frames as for 700,000, and a long chain of sub-blocks before it is refused} -body {
    set small [framesGif 1000]
    set big [framesGif 700000]
    set chain GIF89a[binary format ss 1 1]\0\0\0\x21\xfe[string repeat \x01x 7000000]\0\x3b
    set counts {}
    foreach bytes [list $small $big] {
        set before [info cmdcount]
        set header [::canvasLayer::imageHeader $bytes]
        lappend counts [expr {[info cmdcount] - $before}]
    }
    lassign $counts c1 c2
    set before [info cmdcount]
    catch {::canvasLayer::imageHeader $chain} refusal
    set chainCount [expr {[info cmdcount] - $before}]
    list $header [expr {abs($c2 - $c1) <= 0.1 * $c1}] $refusal \
        [expr {$chainCount < 100 * [dict get $::canvasLayer::imageLimits gifBlocks]}]
} -result {{gif 1 1} 1 {its header holds more than 4096 blocks before its first picture} 1}

# A writer of the model's image folder swaps an image's name for a link to
# a private picture of the user's outside the folder, at the file module's
# test point between the image's check and its read (checked: the name
# found a picture inside, not yet opened; opened: not yet read): Generate
# copies the checked bytes or nothing, and a view draws them or nothing,
# never the picture outside.
set secret [file join [temporaryDirectory] receivedImagesSecret.png]
writeFile $secret [pictureBytes png 5 5]
file attributes $secret -permissions 0600
proc swapFor {name step now} {
    if {$now ne $step || [file type $name] eq "link"} return
    file rename -force $name $name.was
    file link -symbolic $name $::secret
}
# What the site's copy or the view's image is: none, inside or outside.
proc whose {bytes} {
    if {$bytes eq $::png} { return inside }
    if {$bytes eq [readFile $::secret]} { return outside }
    return none
}
test receivedImages-6 {an image swapped for a link to a file outside between its check and its read: the checked bytes are copied or drawn, or nothing, never the file outside} -constraints testPoints -body {
    set swapped [file join $model images swapped.png]
    set got {}
    foreach step {checked opened} {
        set row $step
        foreach use {generate view} {
            file delete $swapped $swapped.was
            writeFile $swapped $png
            useModel [guestbook]
            set fragment [::c::getFirst [::wm::role [picture swapped.png] fragments]]
            ::wm::file::insidePoint [list swapFor $swapped $step]
            try {
                if {$use eq "generate"} {
                    generate
                    set copy [file join $out swapped.png]
                    lappend row [whose [expr {[file exists $copy] ? [readFile $copy] : ""}]]
                } else {
                    set image [::getImageId $fragment]
                    lappend row [expr {$image eq "img::missing" ? "none"
                                       : [image width $image] == 5 ? "outside" : "inside"}]
                }
            } finally {
                ::wm::file::insidePoint ""
            }
        }
        lappend got $row
    }
    set got
} -cleanup {
    useModel [guestbook]
    file delete $swapped $swapped.was
} -result {{checked none none} {opened inside none}}

# One sparse 16 MB "PNG" under 40 names takes 24 kB of disk: a generation
# copies images up to the bound of bytes one run copies, and names each
# image past it in a warning, its text shown; the run ends with its pages.
test receivedImages-7 {a generation copies at most imageRunLimit bytes of images; each image past it is a warning, shown as its text} -body {
    set first [file join $model images sparse0.png]
    writeFile $first "\x89PNG\r\n\x1a\n[binary format Ia4II 13 IHDR 64 64]\x08\x06\0\0\0"
    exec truncate -s $::generator::imageLimit $first
    useModel [guestbook]
    picture sparse0.png
    for {set i 1} {$i < 40} {incr i} {
        file link -hard [file join $model images sparse$i.png] $first
        picture sparse$i.png
    }
    generate
    set copied 0
    set bytes 0
    for {set i 0} {$i < 40} {incr i} {
        set copy [file join $out sparse$i.png]
        if {[file exists $copy]} { incr copied; incr bytes [file size $copy] }
    }
    set warned [llength [lsearch -all -glob [lmap line [shownLines] { lindex $line 1 }] "*the image \"sparse*.png\" is not copied: the images of this generation would take more than $::generator::imageRunLimit bytes: its text is shown instead"]]
    list [expr {$bytes <= $::generator::imageRunLimit}] [expr {$copied + $warned}] \
        [expr {$copied == $::generator::imageRunLimit / $::generator::imageLimit}] \
        [file exists [file join $out start.php]]
} -cleanup {
    freshOutput
    useModel [guestbook]
    foreach name [glob -nocomplain -directory [file join $model images] sparse*.png] { file delete $name }
} -result {1 40 1 1}

# The model's folder in a shared sticky folder, its owner another account:
# after the model is open that account puts a link of its own in the
# folder's place, to a folder of the user's that holds a private picture of
# the same name. The model's folder is walked again under the rule for links
# in shared folders, never resolved by name: neither Generate nor a view
# takes the picture the link leads to.
testConstraint root [expr {[exec id -u] == 0}]
test receivedImages-8 {the model's folder swapped for another account's link in a sticky folder after the open: the picture it leads to is neither copied nor drawn} -constraints root -setup {
    set shared [file join [temporaryDirectory] receivedImagesShared]
    set users [file join [temporaryDirectory] receivedImagesUsers]
    file delete -force $shared $users
    file mkdir [file join $shared theirs images] [file join $users images]
    file attributes $shared -permissions 01777
    writeFile [file join $shared theirs images shot.png] $png
    file copy $secret [file join $users images shot.png]
    exec chown -R 4321 [file join $shared theirs]
} -body {
    set root [guestbook]
    ::editor::show $root [file join $shared theirs guestbook.tcl]
    set fragment [::c::getFirst [::wm::role [picture shot.png] fragments]]
    file rename [file join $shared theirs] [file join $shared theirs.was]
    file link -symbolic [file join $shared theirs] $users
    exec chown -h 4321 [file join $shared theirs]
    generate
    set copy [file join $out shot.png]
    set image [::getImageId $fragment]
    list [whose [expr {[file exists $copy] ? [readFile $copy] : ""}]] \
        [expr {$image eq "img::missing" ? "none" : [image width $image] == 5 ? "outside" : "inside"}]
} -cleanup {
    useModel [guestbook]
    file delete -force $shared $users
} -result {none none}

# Another writer of the site folder's parent renames the run's staging
# folder while an image is copied (at the walk's test point, once the image
# is open) and puts at its name a link to another folder: the image goes into
# the folder the run made and holds open, into the site, and nothing is
# written where the link leads.
test receivedImages-9 {the staging folder's name swapped for a link while an image is copied: the image is written into the folder the run holds, never through the link} -constraints testPoints -setup {
    set elsewhere [file join [temporaryDirectory] receivedImagesElsewhere]
    file delete -force $elsewhere
    file mkdir $elsewhere
    writeFile [file join $model images shot.png] $png
    proc swapStaging {step} {
        if {$step ne "opened"} return
        ::wm::file::insidePoint ""
        set staged [lindex [glob -nocomplain -types {d hidden} -directory [file dirname $::out] .site.new-*] 0]
        file rename $staged $staged.moved
        file link -symbolic $staged $::elsewhere
    }
} -body {
    useModel [guestbook]
    picture shot.png
    ::wm::file::insidePoint swapStaging
    try { generate } finally { ::wm::file::insidePoint "" }
    set copy [file join $out shot.png]
    list [whose [expr {[file exists $copy] ? [readFile $copy] : ""}]] \
        [glob -nocomplain -tails -directory $elsewhere *]
} -cleanup {
    file delete -force $elsewhere
    freshOutput
} -result {inside {}}

file delete $secret
file delete -force $work $model
cleanupTests
