# actions.test.tcl -- runs of the code generator over web actions, page
# content and list outputs: the action's file and a page's content against
# golden texts, the image copy, php -l over every generated file, the page
# rendered by php over a stub result (well-formed XHTML, database values as
# text) and the names that can not become PHP names or file names.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join $::env(WM_TESTS) codegen fixture.tcl]
set goldenDir [file join [file dirname [file normalize [info script]]] golden actions]
set stub [file join [file dirname [file normalize [info script]]] stubResult.php]

# The model: the fixture, with a database of a table and three
# modifications, a web action save that runs a PHP operation with an error
# page, an insert, an update and a delete before it goes to its success
# page, and the content of the page start.
set root [fixture]
set app [::c::getFirst [::wm::role $root webApp]]
set zone [::c::getFirst [::wm::role $app webZone]]
set db [::c::getFirst [::wm::role $app database]]
set lib [::c::getFirst [::wm::role $root library]]
set items [add $db dataSources [new DataSourceDB name items]]
set idColumn [add $items columns [new DBColumn name id]]
add $idColumn type [new DBInteger]
set labelColumn [add $items columns [new DBColumn name label]]
add $labelColumn type [new DBString]
set paged [add $db dataSources [new DataSourceDB name pagedItems]]
proc modification {type name} {
    set m [add $::db dataSourceModifications [new $type name $name]]
    ::c::setValue_internal [::wm::role $m targetDataSource] $::items
    if {$type ne "DataSourceInsert"} {
        set e [add $m conditions [new ColumnValueExpression]]
        ::c::setValue_internal [::wm::role $e column] $::idColumn
    }
    return $m
}
set insert [modification DataSourceInsert insertItem]
set update [modification DataSourceUpdate updateItem]
set delete [modification DataSourceDelete deleteItem]
set nav [add $lib navigationElement [new NavigationElement name pager \
    code {echo "<a href='$website.php?offset=$forward'>weiter</a>";}]]

set failedPage [page $zone failed Failed]
set donePage [page $zone done Done]
::c::setValue_internal [::wm::role $zone errorLink] $failedPage
set save [add $zone webTargets [new WebAction name save]]
set idParam [add $save formalParameter [new WebNodeFormalParam name id]]
set nameParam [add $save formalParameter [new WebNodeFormalParam name label]]
foreach p [list $idParam $nameParam] { add $p type [new DBString] }
set success [add $save successpage [new ActionHandler]]
::c::setValue_internal [::wm::role $success targetpage] $donePage
set php [add $save operations [new PHPOperation content {$count = 1;}]]
set handler [add $php errorhandler [new ActionHandler]]
::c::setValue_internal [::wm::role $handler targetpage] $failedPage
foreach m [list $insert $update $delete] {
    set op [add $save operations [new DataBaseOperation]]
    ::c::setValue_internal [::wm::role $op filter] $m
}

set frame [::c::getFirst [::wm::role $::startPage frame]]
set user [add $::startPage formalParameter [new WebNodeFormalParam name user]]
add $user type [new DBString]
set para [add $frame components [new Paragraph]]
add $para fragments [new TextFragment value {Fish & <chips> "now"}]
set next [add $para fragments [new TextFragment value Next]]
::c::setValue_internal [::wm::role $next link] $donePage
add $para fragments [new ImageFragment imageName logo.png width 120 height 40 text {Logo 'x'}]
set out [add $para fragments [new OutputElement]]
::c::setValue_internal [::wm::role $out content] $user
add $frame components [new Heading text Title level 3]
set table [add $frame components [new Table]]
foreach r {1 2} {
    set row [add $table rows [new TableRow]]
    foreach c {1 2} {
        set cell [add $row cells [new TableCell]]
        set cellFrame [add $cell content [new Frame]]
        set p [add $cellFrame components [new Paragraph]]
        add $p fragments [new TextFragment value "r${r}c$c"]
    }
}
set list [add $frame components [new ListOutputElement]]
::c::setValue_internal [::wm::role $list dataSource] $items
set conn [add $list actionConnections [new ActionConnection imageName edit.png]]
::c::setValue_internal [::wm::role $conn action] $save
foreach formal [list $idParam $nameParam] column [list $idColumn $labelColumn] {
    set a [add $conn actualParams [new ListOutputActualParam]]
    ::c::setValue_internal [::wm::role $a formalParam] $formal
    ::c::setValue_internal [::wm::role $a columnRef] $column
}
# A second link of the rows, without an image, to the action drop: its
# text says its action.
set drop [add $zone webTargets [new WebAction name drop]]
::c::setValue_internal [::wm::role [add $drop successpage [new ActionHandler]] targetpage] $donePage
set dropLink [add $list actionConnections [new ActionConnection]]
::c::setValue_internal [::wm::role $dropLink action] $drop
set pagedList [add $frame components [new ListOutputElement maxNumberOfElements 2]]
::c::setValue_internal [::wm::role $pagedList dataSource] $paged
::c::setValue_internal [::wm::role $pagedList navigationElement] $nav

# The scripts' answers: a list output with a maximum number pages its rows,
# the table's ID column is id, its class rows.
proc ::rec::impl::__isLimitDataSource {output} {
    expr {[::wm::attr $output maxNumberOfElements] > 0}
}
proc ::rec::impl::__getHiddenColumns {output} { return id }
proc ::rec::impl::__getStyleSheetBlock {element} { return rows }
proc ::rec::impl::__getRoleList {target} {
    if {[::wm::className $target] eq "WebAction"} { return admin }
    return ""
}

set outDir [file join [::tcltest::temporaryDirectory] actionsOut]
# The statements are the Tcl layer's (tested beside it); these texts show
# the code around them.
set runAnswers {getSQLQuery {}}

test actions-1 {the action's file: role check, connection code, operations in order, success redirect} -body {
    generate
    golden save.php [readFile [file join $outDir save.php]]
} -result ""

test actions-2 {page content: paragraph, link, image, output element, heading, table, list outputs} -body {
    generate
    golden start-content.php [content start.php]
} -result ""

# (the run's folder beside the output directory, moved in at its end)
test actions-3 {the images of a paragraph and of an action link are copied from the image path into the output directory} -body {
    generate
    set beside [file join [file dirname $outDir] .[file tail $outDir].new-*]
    lmap call [::rec::calls copyFile] {
        lassign $call name image folder
        list $name $image [string match $beside $folder]
    }
} -result {{copyFile img/logo.png 1} {copyFile img/edit.png 1}}

test actions-4 {every generated PHP file passes php -l} -body {
    generate
    set bad {}
    foreach f [glob -directory $outDir *.php] {
        if {[catch {exec php -l $f} msg]} { lappend bad [file tail $f] $msg }
    }
    set bad
} -result {}

# The page run by php over a stub result whose rows hold markup and quotes.
# Notices and warnings go to the log file phpErrors.
proc render {} {
    set log [file join $::outDir phpErrors]
    # The database side's connection file: the stub stands in for it.
    close [open [file join $::outDir connect.php] w]
    set html [exec php -d auto_prepend_file=$::stub -d log_errors=1 -d error_log=$log \
        -d html_errors=0 [file join $::outDir start.php]]
    set ::phpErrors [expr {[file exists $log] ? [readFile $log] : ""}]
    return $html
}

# xmllint's verdict on a rendered page: 0 and no message when well-formed.
proc wellFormed {html} {
    set f [file join $::outDir rendered.xhtml]
    set c [open $f wb]
    puts -nonewline $c $html
    close $c
    list [catch {exec xmllint --noout $f} msg] $msg
}

test actions-5 {the rendered page is well-formed XHTML} -body {
    generate
    set html [render]
    list {*}[wellFormed $html] $::phpErrors
} -result {0 {} {}}

test actions-6 {database values in a list output come out as text; a link without an image says its action and the value, one with an image has the value as its alternative text} -body {
    generate
    set html [render]
    list [string match {*<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>*} $html] \
        [string match {*<td>O&#039;Brien</td>*} $html] \
        [string match {*<script>*} $html] \
        [string match {*href='save.php?id=7&amp;label=O%27Brien&amp;wm_link=1&amp;wm_token=*'*} $html] \
        [string match {*Ann &amp; &lt;b&gt;*} $html] \
        [regexp -all {<td><a href='drop.php\?wm_link=1&amp;wm_token=[^']*'>drop: [78]</a></td>} $html] \
        [regexp -all {<img src='edit.png' alt='[78]'/>} $html]
} -result {1 1 0 1 1 2 2}

test actions-7 {the paged list asks for its page size, not the end of the page} -body {
    generate
    set html [render]
    string match {*paged 0 2*} $html
} -result 1

# Names that can not become PHP names or file names end the run before
# any file of the site is written (the image: before the page's file).
set n 0
foreach {element role value message} [list \
    $idParam name {a"b} {Action parameter "a"b": the name can not be a PHP name (letters, digits and "_", not starting with a digit)} \
    $save name ../save {Web action "../save": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)} \
] {
    test actions-8.[incr n] "a name $value" -body {
        set old [::wm::attr $element $role]
        ::c::setValue_internal [::wm::role $element $role] $value
        set result [list [catch {generate} msg] $msg [glob -nocomplain -directory $::outDir *]]
        ::c::setValue_internal [::wm::role $element $role] $old
        set result
    } -result [list 1 "Error during function execution: $message" {}]
}

# An error page's name that is no PHP name names its handler function all
# the same, each byte of no PHP name (and "_") written as "_" and its hex
# digits; the redirect goes to the page's encoded address.
test actions-8.4 {an error page named fa-il_2 gets a handler of its own and is redirected to} -body {
    ::c::setValue_internal [::wm::role $failedPage name] fa-il_2
    try {
        generate
        set text [readFile [file join $outDir save.php]]
        list [string match {*function fa_2Dil_5F2ErrorHandler(*} $text] \
            [string match {*'/fa-il_2.php?errno='*} $text] \
            [catch {exec php -l [file join $outDir save.php]}]
    } finally {
        ::c::setValue_internal [::wm::role $failedPage name] failed
    }
} -result {1 1 0}

test actions-9 {an image name that is no file name ends the run} -body {
    set image [lindex [::c::getSubElements [::wm::role $para fragments]] 2]
    ::c::setValue_internal [::wm::role $image imageName] ../logo.png
    set result [list [catch {generate} msg] $msg [file exists [file join $outDir start.php]]]
    ::c::setValue_internal [::wm::role $image imageName] logo.png
    set result
} -result [list 1 {Error during function execution: Image fragment "../logo.png": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)} 0]

test actions-10 {two connections to one action: the action reads both parameter sets} -body {
    set second [add $list actionConnections [new ActionConnection imageName del.png]]
    ::c::setValue_internal [::wm::role $second action] $save
    set a [add $second actualParams [new ListOutputActualParam]]
    ::c::setValue_internal [::wm::role $a formalParam] $idParam
    ::c::setValue_internal [::wm::role $a columnRef] $idColumn
    generate
    ::c::extract $second
    set text [readFile [file join $outDir save.php]]
    regexp -all {\$id = wm_request\('id'\);} $text
} -result 2

test actions-11 {a connection without an action generates: a comment stands in its link's place, with a warning on the connection, and the page renders well-formed} -body {
    set lone [add $list actionConnections [new ActionConnection imageName x.png]]
    try {
        generate
        set html [render]
        list [string match "*/\* N/A: the action connection names no action \*/*" \
                [readFile [file join $outDir start.php]]] \
            [lmap m $::vlMessage::messages {
                if {[lindex $m 0] ne $lone} continue
                lrange $m 1 2
            }] {*}[wellFormed $html] $::phpErrors
    } finally {
        ::c::extract $lone
    }
} -result {1 {{1 {N/A: the action connection names no action}}} 0 {} {}}

test actions-12 {a link to an external target carries its address, escaped for the attribute} -body {
    set extern [add $app linksExtern [new LinkTargetExtern name partner url {http://example.org/?a=1&b='2'}]]
    set f [add $para fragments [new TextFragment value Partner]]
    ::c::setValue_internal [::wm::role $f link] $extern
    generate
    ::c::extract $f
    ::c::extract $extern
    string match {*<a href='http://example.org/?a=1&amp;b=&#39;2&#39;' >Partner</a>*} \
        [readFile [file join $outDir start.php]]
} -result 1

test actions-13 {a link and an action cell to targets whose names hold letters beyond ASCII: the page stays well-formed, the addresses encoded} -body {
    ::c::setValue_internal [::wm::role $donePage name] d\u00f6-ne
    ::c::setValue_internal [::wm::role $save name] s\u00e4.ve
    try {
        generate
        set html [render]
        list {*}[wellFormed $html] \
            [string match {*<a href='d%C3%B6-ne.php' >Next</a>*} $html] \
            [string match {*<a href='s%C3%A4.ve.php?id=7*} $html]
    } finally {
        ::c::setValue_internal [::wm::role $donePage name] done
        ::c::setValue_internal [::wm::role $save name] save
    }
} -result {0 {} 1 1}

file delete -force $outDir
cleanupTests
