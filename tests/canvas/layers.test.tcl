# The two Tcl layers inside the real editor: the recording layer's log over
# real model handles and through a core command, and the canvas layer's
# items, fonts, images, properties and edits.
package require tcltest
namespace import ::tcltest::*

source [file join $::wm::scriptDir layers.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]

# ---------------------------------------------------------------------------
# Recording layer

test rec-1 {handles are named in order of first appearance} -setup {
    useRecordingLayer
    set a [webPage Start]; set b [webPage Other]
} -body {
    ::vlDraw::createObject $b line {1 2 3 4} {-fill red} {}
    ::vlDraw::createObject $a rect {0 0 5 5} {} {}
    ::vlDraw::createResizer $b {0 0 5 5} [list vlDraw::setSizeFkt_std {0 0} $b]
    ::vlDraw::getSimpleName 0x0
    ::rec::text
} -result "vlDraw::createObject @1 line {1 2 3 4} {-fill red} {}
vlDraw::createObject @2 rect {0 0 5 5} {} {}
vlDraw::createResizer @1 {0 0 5 5} {vlDraw::setSizeFkt_std {0 0} @1}
vlDraw::getSimpleName 0x0"

test rec-2 {names and paths are read from the model} -setup {
    useRecordingLayer
    set a [webPage {Home page}]
} -body {
    list [::vlDraw::getSimpleName $a] \
        [::c::evalSimplePathExpression $a THIS.name.VALUE] \
        [::c::getAttr $a name] \
        [expr {[::c::getSubElement $a position] eq [lindex [::c::getSubElements $a] end]}] \
        [::c::getSubElement $a nosuchrole] \
        [lrange [::rec::log] 0 1]
} -result {{Home page} {Home page} {Home page} 1 0x0 {{vlDraw::getSimpleName @1} {c::evalSimplePathExpression @1 THIS.name.VALUE}}}

test rec-3 {a core command measures through the proxies with fixed metrics} -setup {
    useRecordingLayer
} -body {
    set text [::c::getFormattedText "aaa bbb ccc" _standard 60]
    list [expr {[llength [::rec::calls vlDraw::measure]] > 0}] \
        [lindex [::rec::calls vlDraw::measure] 0 2] [string map {\n |} $text]
} -match glob -result {1 _standard *|*}

test rec-4 {the n-th call fails, with the message reaching the core's caller} -setup {
    useRecordingLayer
} -body {
    ::rec::failOn vlDraw::measure 1 {font gone}
    list [catch {::c::getFormattedText "aaa bbb" _standard 60} msg] $msg
} -match glob -result {1 {*Error while executing command: font gone}}

test rec-4a {long texts are wrapped with few measurements of line-sized texts} -setup {
    useRecordingLayer
} -body {
    set out {}
    foreach {text width} [list \
            [string repeat "The quick brown fox jumps over the lazy.\n" 100] 200 \
            [string repeat "x\n" 1000] 0 \
            [string repeat "The quick brown fox jumps over the lazy dog " 100] 200] {
        ::rec::reset
        set lines [llength [split [::c::getFormattedText $text _standard $width] \n]]
        # The first measurement is of the whole text, to see whether it fits.
        set calls [lrange [::rec::calls vlDraw::measure] 1 end]
        set longest 0
        foreach call $calls {
            set longest [expr {max($longest, [string length [lindex $call 1]])}]
        }
        lappend out [expr {[llength $calls] <= 3 * $lines}] [expr {$longest <= 64}]
    }
    set out
} -result {1 1 1 1 1 1}

test rec-5 {the null handle stores no property} -setup {
    useRecordingLayer
    set a [webPage P]
} -body {
    ::vlProperty::set 0x0 KEY 0x1234
    ::vlProperty::set $a position {3 4}
    list [::vlProperty::get 0x0 KEY 0x0] [::vlProperty::get $a position {0 0}] \
        [::vlProperty::get $a KEY none]
} -result {0x0 {3 4} none}

test rec-6 {edits are recorded, not applied, unless asked} -setup {
    useRecordingLayer
    set a [webPage P]
    set pos [::c::getSubElement $a position]
} -body {
    ::edit::setValue $pos {40 50}
    set first [::c::getValue $pos]
    set ::rec::applyEdits 1
    ::edit::setValue $pos {60 70}
    set ::rec::applyEdits 0
    list $first [::c::getValue $pos] [llength [::rec::calls edit::setValue]]
} -result {{} {60 70} 2}

test rec-7 {calls our own code makes on the way are not logged} -setup {
    useRecordingLayer
    set a [webPage P]
    set pos [::c::getSubElement $a position]
    ::rec::reset
} -body {
    ::vlDraw::getShortName $a
    ::vlDraw::setSizeFkt_std {10 10} $pos 40 30
    ::rec::text
} -result "vlDraw::getShortName @1
vlDraw::setSizeFkt_std {10 10} @2 40 30"

test rec-8 {a reset keeps the definition keys, a property clear does not} -setup {
    useRecordingLayer
    set a [webPage P]; set b [webPage Q]
} -body {
    ::vlProperty::set $a KEY 0x1234
    ::vlProperty::set $a position {3 4}
    ::vlProperty::set $b color red
    ::rec::reset
    set afterReset [list [::vlProperty::get $a KEY none] [::vlProperty::get $a position none] \
        [::vlProperty::get $b color none]]
    useRecordingLayer
    set afterLoad [::vlProperty::get $a KEY none]
    ::vlProperty::clear
    list $afterReset $afterLoad [::vlProperty::get $a KEY none]
} -result {{0x1234 none none} 0x1234 none}

test rec-9 {handles named after the model, on request} -setup {
    useRecordingLayer
    set a [webPage Start]; set b [webPage Start]; set c [::c::WebPage_new]
} -body {
    set ::rec::naming model
    ::vlDraw::createResizer $b {0 0 5 5} [list vlDraw::setSizeFkt_std {0 0} [::wm::role $b position]]
    ::vlDraw::getSimpleName $a
    ::vlDraw::getSimpleName $c
    ::vlDraw::getSimpleName 0x0
    ::vlProperty::get 0x1234 KEY none
    set ::rec::naming order
    ::rec::text
} -result "vlDraw::createResizer @WebPage:Start {0 0 5 5} {vlDraw::setSizeFkt_std {0 0} @WebPage:Start.position}
vlDraw::getSimpleName @WebPage:Start#2
vlDraw::getSimpleName @WebPage
vlDraw::getSimpleName 0x0
vlProperty::get @5 KEY none"

# ---------------------------------------------------------------------------
# Canvas layer

test canvas-1 {item kinds become canvas items} -setup {
    useCanvasLayer
    ::canvasLayer::clear
    set a [webPage P]
} -body {
    set c [::canvasLayer::widget]
    set r [::vlDraw::createObject $a roundedRectangle {10 10 110 60} \
        {-outline {} -width 1 -fill #194299 -dash {} -cornerradius 10 -stipple {}} {}]
    set flat [::vlDraw::createObject $a roundedRectangle {10 70 110 90} \
        {-outline {} -width 1 -fill #cdd0d0 -dash {} -cornerradius 0 -stipple {}} {}]
    set l [::vlDraw::createObject $a line {0 0 50 50} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last} {}]
    set t [::vlDraw::createObject $a text {5 5} [list -text "a \{b" -anchor nw -font [::font::get _headline] -fill black] {}]
    set i [::vlDraw::createObject $a image {5 5} {-image img::navi -anchor nw} {}]
    list [$c type $r] [$c itemcget $r -smooth] [llength [$c coords $r]] [$c itemcget $r -fill] \
        [$c type $flat] [$c type $l] [$c itemcget $l -arrow] \
        [expr {[$c itemcget $t -text] eq "a \{b"}] [$c itemcget $i -image] \
        [expr {"elem:$a" in [$c gettags $r]}]
} -result {polygon true 40 #194299 rectangle line last 1 img::navi 1}

test canvas-2 {unknown kinds fail, unknown options are skipped} -setup {
    useCanvasLayer
} -body {
    set c [::canvasLayer::widget]
    set id [::vlDraw::createObject 0x0 rect {0 0 5 5} {-outline {} -fill white -stipple {} -nosuch 1} {}]
    list [$c type $id] [catch {::vlDraw::createObject 0x0 blob {0 0} {} {}} m] $m
} -result {rectangle 1 {unknown item type "blob"}}

test canvas-3 {fonts, measuring and images} -setup {
    useCanvasLayer
} -body {
    lassign [::vlDraw::measure "Hello world" [::font::get "_standard "]] w h
    lassign [::vlDraw::measure "Hello world" [::font::get "courier -size 20"]] w2 h2
    list [expr {$w > 20 && $h > 5}] [expr {$w2 > $w && $h2 > $h}] \
        [dict get [::font::get "_standard -underline 1"] -underline] \
        [::vlDraw::measureImage img::navi] [::vlDraw::getValidImage nosuch] \
        [llength [lsearch -all [image names] img::*]]
} -result {1 1 1 {16 16} img::missing 24}

test canvas-4 {flow texts measure without drawing and draw from the origin} -setup {
    useCanvasLayer
    ::canvasLayer::clear
} -body {
    set c [::canvasLayer::widget]
    set s [::vlDraw::createText 0x0 {0 0 0 0 1 0 1 0} name {}]
    set s [::vlDraw::createKeyword 0x0 $s !EOF]
    set measured [llength [$c find all]]
    set d [::vlDraw::createText 0x0 {15 25 15 0 0 0 1 0} name {}]
    set item [$c find all]
    list $measured [llength $item] [$c coords $item] [expr {[lindex $s 5] > 0 && [lindex $s 1] > 0}] \
        [expr {[lindex $d 0] - 15 == [lindex $s 5]}]
} -result {0 1 {15.0 25.0} 1 1}

test canvas-5 {an edit sets the model value} -setup {
    useCanvasLayer
    set a [webPage P]
    set pos [::c::getSubElement $a position]
} -body {
    ::edit::setValue $pos {12 34}
    ::vlDraw::setSizeFkt_std {10 10} $pos 40 30
    set size [::c::getValue $pos]
    ::vlDraw::setPositionFkt_std {100 50} position $a 130 95
    list $size [::c::getValue $pos] [::vlProperty::get 0x0 position dflt]
} -result {{30 20} {30 45} dflt}

test canvas-6 {a click selects: the items take their second option list} -setup {
    useCanvasLayer
    ::canvasLayer::clear
    set a [webPage P]
} -body {
    set c [::canvasLayer::widget]
    set id [::vlDraw::createClickableObject $a line {0 0 50 0} {-fill black -width 1} \
        [list -width 2 -fill [::vlDraw::getCfg selectionColor]] $a [list vlDraw::clickFkt_std]]
    ::canvasLayer::run [list vlDraw::clickFkt_std] $a
    set on [list [$c itemcget $id -fill] [$c itemcget $id -width]]
    ::canvasLayer::run [list vlDraw::clickFkt_std] 0x0
    list $on [$c itemcget $id -fill] [$c itemcget $id -width]
} -result {{red 2.0} black 1.0}

test canvas-7 {the dialog object shows one row per field} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set a [webPage P]
} -body {
    SpecialDialogView renewCreate [::c::getSubElement $a name] Entry {-label name -labelWidth 13 -enabled 1}
    SpecialDialogView renewCreate [::c::getSubElement $a title] Option {-values {mm mm cm cm} -label measure}
    list [winfo class .specialDialog.f1] [.specialDialog.f2 cget -values] [.specialDialog.l1 cget -text]
} -result {Entry {mm cm} name}

test canvas-8 {a click runs its command with every word as given, "%" included} -setup {
    useCanvasLayer
    ::canvasLayer::clear
    set ::got {}
} -body {
    set c [::canvasLayer::widget]
    update
    ::vlDraw::createClickableObject 0x0 rect {0 0 50 50} {-fill black} {} {50% %x} \
        [list lappend ::got "100%x {a b}"]
    update
    event generate $c <Button-1> -x 10 -y 10
    update
    set ::got
} -result {{100%x {a b}} {50% %x}}

test canvas-9 {the output directory is answered as it is named, not made (the generator makes it)} -setup {
    useCanvasLayer
    set dir [file join [tcltest::temporaryDirectory] "out dir" generated]
    file delete -force [file dirname $dir]
    set old $::outputDirectory::dir
    ::outputDirectory::setOutputDirectory $dir
} -body {
    list [expr {[::outputDirectory::getOutputDirectory] eq $dir}] [file exists [file dirname $dir]]
} -cleanup {
    ::outputDirectory::setOutputDirectory $old
    file delete -force [file dirname $dir]
} -result {1 0}

cleanupTests
