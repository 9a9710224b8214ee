# siteFiles.test.tcl -- the files a generation of the guest book copies and
# writes, with our Tcl layer answering: an image comes only from the model's
# folder or below, as the bytes of a regular file within a bound (anything
# else is a warning naming the element, and the page shows the image's
# text); an image never takes the place of another file, of a folder or of
# the site's own list, nor is it one a web server runs; file names are
# compared as file systems that ignore case compare them; the lists of
# earlier editors prove nothing.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]

set work [file join [temporaryDirectory] siteFilesTest]
set out [file join $work site site]
# The model's folder with its image folder, and a folder beside it that
# holds what no model may copy.
set model [file join [temporaryDirectory] siteFilesModel]
set secret [file join [temporaryDirectory] siteFilesSecret]
file delete -force $model $secret
file mkdir [file join $model images] $secret
set gif [binary decode base64 R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==]
writeFile [file join $model images logo.gif] $gif
writeFile [file join $model images uploads.gif] $gif
writeFile [file join $secret id_rsa.gif] "PRIVATE KEY"
file link -symbolic [file join $model images key.gif] [file join $secret id_rsa.gif]
file link -symbolic [file join $model images alias.gif] logo.gif
file mkdir [file join $model images folder.gif]
exec mkfifo [file join $model images pipe.gif]

# A run of the code generator over the model, as the editor runs it for a
# model file in the model's folder, into a fresh output folder after the
# script (in the caller's frame) has prepared it.
proc generate {{prepare ""}} {
    freshOutput
    uplevel 1 $prepare
    generateAgain
}
proc generateAgain {} {
    set kept $::editor::file
    set ::editor::file [file join $::model guestbook.tcl]
    try {
        ::c::startProcessor_codeGen $::root
    } finally {
        set ::editor::file $kept
    }
}
proc linkImage {name} {
    setValue [::c::getFirst [::wm::role $::guestbook::e(moderationList) actionConnections]] imageName $name
}
proc page {name} {
    set zone [::c::getParent [::c::getParent $::guestbook::e(start)]]
    ::guestbook::add [::guestbook::add $zone webTargets [::guestbook::new WebPage name $name]] frame \
        [::guestbook::new Frame]
}

# What is refused ends the run naming the element, and no file is written.
set served {the image's name ends in .php, which a web server runs; an image is served as it is}
set dotted {the name can not be a file name (letters and digits, with "_", "-" and "." between them)}
set dropped {the name can not be a file name (it ends in "." or a blank, which some file systems drop)}
set both {; file names are compared without case}
set composed {the name holds a character that joins the one before it (a decomposed form, which some\
    file systems take for the composed one); write the composed character}
# what, the change of a fresh guest book, the error of the run
set cases [list \
    "an image named connect.php" {picture connect.php} "Image fragment \"connect.php\": $served" \
    "an image named like a page" {picture start.php} "Image fragment \"start.php\": $served" \
    "an image named x.PHP" {picture x.PHP} "Image fragment \"x.PHP\": $served" \
    "an image named x.php.gif" {picture x.php.gif} "Image fragment \"x.php.gif\": $served" \
    "an image named x.php. " {picture "x.php. "} "Image fragment \"x.php. \": $dropped" \
    "an image named x.phtml" {picture x.phtml} "Image fragment \"x.phtml\": [string map {.php .phtml} $served]" \
    "an image named x.phar" {picture x.phar} "Image fragment \"x.phar\": [string map {.php .phar} $served]" \
    "a link's image named x.php" {linkImage x.php} "Action connection image \"x.php\": $served" \
    "an image named like the list" {picture .wm-generated-files.php} \
        "Image fragment \".wm-generated-files.php\": $dotted" \
    "an image named like the old list" {picture .wm-generated-files} \
        "Image fragment \".wm-generated-files\": $dotted" \
    "an image named .htaccess" {picture .htaccess} "Image fragment \".htaccess\": $dotted" \
    "an image named .git" {picture .git} "Image fragment \".git\": $dotted" \
    "an image named php.ini" {picture PHP.ini} \
        {Image fragment "PHP.ini": the image's name is that of a web server's settings file; an image is served as it is} \
    "an image named like the style sheet" {picture style.css} \
        "Image fragment \"style.css\": the image's name does not end in a web picture's extension (.png, .gif, .jpg, .jpeg, .webp)" \
    "two images named alike but for case" {picture Logo.gif; picture logo.gif} \
        "Image fragment \"logo.gif\": its file logo.gif is also the file of the ImageFragment of the 1st Paragraph of the Frame of WebPage \"start\"$both" \
    "two images named alike but for an umlaut's case" {picture \u00c4rger.gif; picture \u00e4rger.gif} \
        "Image fragment \"\u00e4rger.gif\": its file \u00e4rger.gif is also the file of the ImageFragment of the 1st Paragraph of the Frame of WebPage \"start\"$both" \
    "an image named with the Kelvin sign beside one with K" {picture Kelvin.gif; picture \u212aelvin.gif} \
        "Image fragment \"\u212aelvin.gif\": its file \u212aelvin.gif is also the file of the ImageFragment of the 1st Paragraph of the Frame of WebPage \"start\"$both" \
    "a link's image named like a paragraph's but for case" {picture Logo.gif; linkImage logo.gif} \
        "Action connection image \"logo.gif\": its file logo.gif is also the file of the ImageFragment of the Paragraph of the Frame of WebPage \"start\"$both" \
    "a decomposed image name" {picture A\u0308rger.gif} "Image fragment \"A\u0308rger.gif\": $composed" \
    "two pages named alike but for an umlaut's case" {page \u00c4rger; page \u00e4rger} \
        "Web page \"\u00e4rger\": its file \u00e4rger.php is also the file of WebPage \"\u00c4rger\"$both" \
    "two pages named with the Kelvin sign and K" {page k; page \u212a} \
        "Web page \"\u212a\": its file \u212a.php is also the file of WebPage \"k\"$both" \
    "a decomposed page name" {page A\u0308rger} "Web page \"A\u0308rger\": $composed" \
]
set n 0
foreach {what change message} $cases {
    test siteFiles-1.[incr n] "$what: the run stops, no file is written" -body {
        set ::root [guestbook]
        eval $change
        list [catch {generate} msg] $msg [filesUnder $work]
    } -result [list 1 "Error during function execution: $message" {site site/site}]
}

# An image the model may not copy: a warning naming the element, the text
# in its place, and no file of it anywhere in the site.
set outside "lies outside the model's folder \"[file normalize $model]\" (an image comes from there or below)"
# what, the image path, the image's name, the words of the warning
set cases [list \
    "an image path outside the model's folder" $secret id_rsa.gif $outside \
    "an image path above the model's folder" ../siteFilesSecret id_rsa.gif $outside \
    "a link in the image folder to a file outside" images key.gif $outside \
    "a FIFO" images pipe.gif "is no regular file" \
    "a folder" images folder.gif "is no regular file" \
    "a missing image" images gone.gif "does not exist" \
]
set n 0
foreach {what path image why} $cases {
    test siteFiles-2.[incr n] "$what: a warning naming the element, its text shown" -body {
        set ::root [guestbook]
        setValue $::guestbook::e(app) imagePath $path
        picture $image
        ::vlMessage::clear
        generate
        list [string match "*No picture*" [readFile [file join $out start.php]]] \
            [lsearch -all -inline [filesUnder $work] *$image] [shownLines]
    } -result [list 1 {} [list [list warning "warning: the ImageFragment of the Paragraph of the Frame of WebPage \"start\": the image \"$image\" $why: its text is shown instead"]]]
}

test siteFiles-2.7 {an image over the bound is a warning} -setup {
    set kept $::generator::imageLimit
    set ::generator::imageLimit 20
} -body {
    set ::root [guestbook]
    picture logo.gif
    ::vlMessage::clear
    generate
    list [file exists [file join $out logo.gif]] [shownLines]
} -cleanup {
    set ::generator::imageLimit $kept
} -result [list 0 [list [list warning {warning: the ImageFragment of the Paragraph of the Frame of WebPage "start": the image "logo.gif" is larger than 20 bytes: its text is shown instead}]]]

test siteFiles-2.8 {an image named like a folder of the site leaves the folder and its files as they were} -body {
    set ::root [guestbook]
    picture uploads.gif
    ::vlMessage::clear
    generate {
        file mkdir [file join $out uploads.gif]
        writeFile [file join $out uploads.gif visitor.txt] "a visitor's file"
    }
    list [file isdirectory [file join $out uploads.gif]] [readFile [file join $out uploads.gif visitor.txt]] \
        [file exists [file join $out start.php]] [shownLines]
} -result [list 1 "a visitor's file" 1 [list [list warning {warning: the ImageFragment of the Paragraph of the Frame of WebPage "start": the image "uploads.gif" is the name of a folder (or of something else that is no plain file) in the output folder, which a generation never replaces: its text is shown instead}]]]

# Images the model may copy come as regular files with the image's bytes,
# also through a link that stays in the model's folder, and from an
# absolute image path inside it; one image shown twice is one file.
foreach {n path image} [list 1 images logo.gif 2 images alias.gif 3 [file join $model images] logo.gif] {
    test siteFiles-3.$n "$path/$image is copied as the bytes of a regular file" -body {
        set ::root [guestbook]
        setValue $::guestbook::e(app) imagePath $path
        picture $image
        picture $image
        ::vlMessage::clear
        generate
        set copy [file join $out $image]
        list [file type $copy] [expr {[readFile $copy] eq $gif}] \
            [string match "*<img src='$image'*" [readFile [file join $out start.php]]] \
            [shownLines]
    } -result {file 1 1 {}}
}

test siteFiles-4 {a written file whose place a folder holds ends the run before any file moves, the folder named as one} -body {
    set ::root [guestbook]
    set failed [catch {
        generate {
            file mkdir [file join $out thanks.php]
            writeFile [file join $out thanks.php kept.txt] kept
        }
    } msg]
    list $failed [string match "*the file \"[file join $out thanks.php]\" can not be written: the output\
        folder holds a folder of that name, which a generation never replaces" $msg] [filesUnder $work]
} -result {1 1 {site site/site site/site/thanks.php site/site/thanks.php/kept.txt}}

test siteFiles-4.0 {a FIFO in a written file's place is told as a FIFO, never opened, and stays} -body {
    set ::root [guestbook]
    set failed [catch {
        generate { exec mkfifo [file join $out thanks.php] }
    } msg]
    list $failed [string match "*the file \"[file join $out thanks.php]\" can not be written: the output\
        folder holds a FIFO of that name, which a generation never replaces" $msg] \
        [file type [file join $out thanks.php]] [filesUnder $work]
} -result {1 1 fifo {site site/site site/site/thanks.php}}

test siteFiles-4.1 {a planted link of a written file's name is replaced, and the file it names is neither made nor changed} -body {
    set ::root [guestbook]
    set victim [file join $secret planted.php]
    set kept [file join $secret kept.php]
    file delete -force $victim
    writeFile $kept kept
    generate {
        # A link to nothing yet (Tcl's own links name what exists).
        exec ln -s $victim [file join $out globals.php]
        file link -symbolic [file join $out thanks.php] $kept
    }
    list [file exists $victim] [readFile $kept] [file type [file join $out globals.php]] \
        [file type [file join $out thanks.php]]
} -cleanup {
    file delete -force $victim $kept
} -result {0 kept file file}

# The lists earlier editors kept in the site folder prove nothing: the
# files they name stay, are named, and the lists go (their bytes kept in the
# state folder); no list is written into the site folder.
test siteFiles-5 {the lists of earlier editors: their files stay and are named} -body {
    set ::root [guestbook]
    freshOutput
    foreach name {old.php notes.txt} { writeFile [file join $out $name] $name }
    writeFile [file join $out .wm-generated-files] "old.php\nstart.php\n"
    writeFile [file join $out .wm-generated-files.php] \
        "<?php http_response_code(404); __halt_compiler();\nnotes.txt\n"
    ::vlMessage::clear
    generateAgain
    set warnings [lmap line [shownLines] {
        if {[lindex $line 0] ne "warning"} continue
        regsub { kept in .*} [lindex $line 1] { kept in ...}
    }]
    list [file exists [file join $out old.php]] [file exists [file join $out notes.txt]] \
        [glob -nocomplain -directory $out -tails .wm-*] [lsort $warnings]
} -result {1 1 .wm-site-files.php {{warning: the list .wm-generated-files of an earlier editor in the output folder proves nothing: the files it names stay (old.php); it is removed, its bytes are kept in ...} {warning: the list .wm-generated-files.php of an earlier editor in the output folder proves nothing: the files it names stay (notes.txt); it is removed, its bytes are kept in ...}}}

file delete -force $work $model $secret
cleanupTests
