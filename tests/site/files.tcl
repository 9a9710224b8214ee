# files.tcl -- a model for the site run whose style sheet and images have
# names that only encoded addresses carry: the guest book with its style
# sheet named "look-Ärger.v1", which colours the start page's heading, and
# images on the start page named "Ärger.gif", "café-1.gif", "x_y.z.gif" and
# "αβ.gif", from the image folder "files images".
#     editor --trusted-script tests/site/files.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [files] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

proc ::files {args} {
    set root [::guestbook {*}$args]
    namespace upvar ::guestbook e e
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    ::c::setValue_internal [::wm::role $e(app) imagePath] "files images"
    set style [::c::getFirst [::wm::role $e(app) styleSheet]]
    ::c::setValue_internal [::wm::role $style name] "look-\u00c4rger.v1"
    set marked [$add $style custom [$new CustomStyleSheetBlock name marked]]
    set pair [$add $marked pairs [$new StyleSheetPair attribute color category Color]]
    $add $pair value [$new ColorValue color "#c00"]
    set frame [::c::getFirst [::wm::role $e(start) frame]]
    $ref [::c::getFirst [::wm::role $frame components]] styleSheetBlock $marked
    set paragraph [$add $frame components [$new Paragraph]]
    foreach image [list "\u00c4rger.gif" "caf\u00e9-1.gif" "x_y.z.gif" "\u03b1\u03b2.gif"] {
        $add $paragraph fragments [$new ImageFragment imageName $image text "missing $image" width 1 height 1]
    }
    return $root
}

::guestbook::generateWhenRun [info script] ::files
