# guestbookSite.tcl -- what the tests that change the guest-book example and
# generate its site share: the example's builder (::guestbook::e linked as
# ::e), the small model helpers, the file helpers, a picture on the start
# page, and a run's fresh output folder with the model generated into it.
# A test file sets ::work, its work folder, and ::out, the output folder
# inside it, before its first run.
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
foreach file {smallModels.tcl filesUnder.tcl textFiles.tcl} {
    source [file join $::env(WM_TESTS) common $file]
}
namespace upvar ::guestbook e e

# Empties the work folder and makes the output folder the one the code
# generator writes into.
proc freshOutput {} {
    file delete -force $::work
    file mkdir $::out
    ::outputDirectory::setOutputDirectory $::out
}
# The model of ::root generated into a fresh ::out.
proc generateAfresh {} {
    freshOutput
    ::c::startProcessor_codeGen $::root
}

# The lines of the messages pane of the last run's messages, {tag text}
# each: ::userMessages::generatorLines without the element a line is about.
proc shownLines {} {
    return [lmap line [::userMessages::generatorLines] { lrange $line 0 1 }]
}

# A paragraph on the start page that holds an image fragment of the name,
# with the text "No picture"; answers the paragraph.
proc picture {name} {
    set frame [::c::getFirst [::wm::role $::guestbook::e(start) frame]]
    set paragraph [::guestbook::add $frame components [::guestbook::new Paragraph]]
    ::guestbook::add $paragraph fragments [::guestbook::new ImageFragment imageName $name text "No picture"]
    return $paragraph
}
