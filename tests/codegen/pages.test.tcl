# pages.test.tcl -- runs of the code generator over the files that give the
# site its frame: a page in the root zone and one in a sub-zone that only
# two roles may see, the global frame, frame references, the navigation bar,
# the meta information and the style sheet, against golden texts; the order
# in which the pages are visited; php -l over every generated file; each
# page run by php for visitors of several roles (well-formed XHTML, the role
# check); model texts holding markup, quotes and "$" in titles, navigation
# names, meta tags and class names; the warning of a page that shows more
# than one paged list.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join $::env(WM_TESTS) codegen fixture.tcl]
set here [file dirname [file normalize [info script]]]
set goldenDir [file join $here golden pages]
set prepend [file join $here pageRun.php]
set outDir [file join [::tcltest::temporaryDirectory] pagesOut]

# A pair of a style-sheet block with its value.
proc pair {block category attribute value} {
    set p [add $block pairs [new StyleSheetPair category $category attribute $attribute]]
    add $p value $value
}
proc roleRef {zone role} { setValue [add $zone roles [new WebRoleRef]] role $role }
proc frameRef {page target} {
    set frame [::c::getFirst [::wm::role $page frame]]
    setValue [add $frame components [new FrameRef]] frame $target
}

# The model: the application shop with the roles admin and guest; the style
# sheet style with the custom blocks title (four pairs) and menu (none) and
# the HTML block body (four pairs); the meta information site with two tags;
# the global frame top with a heading of class title; the root zone (error
# page start) holding the page start (class body), the sub-zone area (roles
# admin and guest, error page start) with the page list, and the page last,
# whose frame refers to the global frame and to its own frame; a navigation
# bar of class menu with entries for start and list.
set root [::c::Root_new]
set app [add $root webApp [new WebApplication name shop imagePath img]]
set zone [add $app webZone [new RootWebZone]]
set bar [add $app navigationBar [new NavigationBar alignment left]]
set sheet [add $app styleSheet [new StyleSheet name style]]
set meta [add $app meta [new MetaInformation name site]]
add $app database [new DataBase name db]
set top [add $app frames [new GlobalFrame name top]]
set admin [add $app roles [new WebRole name admin]]
set guest [add $app roles [new WebRole name guest]]

set title [add $sheet custom [new CustomStyleSheetBlock name title]]
pair $title Font font-size [new SizeValue value 12 measure pt]
pair $title Color color [new ColorValue color red]
pair $title Font font-family [new FamilyValue family Arial]
pair $title Font font-style [new StyleValue style italic]
set menu [add $sheet custom [new CustomStyleSheetBlock name menu]]
set body [add $sheet default [new HtmlStyleSheetBlock name body]]
pair $body Text text-decoration [new HeadingValue heading underline]
pair $body Text text-align [new AlignmentValue alignment center]
pair $body List list-style-type [new ListValue listed square]
pair $body Box margin [new CustomValue value {0 auto}]

add $meta elements [new MetaInformationElement property keywords value {web shop}]
set author [add $meta elements [new MetaInformationElement property author value Ann]]

setValue [add $top components [new Heading text Shop level 1]] styleSheetBlock $title

set start [page $zone start Start]
setValue $start styleSheetBlock $body
setValue $zone errorLink $start
set area [add $zone webTargets [new SubWebZone name area]]
setValue $area errorLink $start
roleRef $area $admin
roleRef $area $guest
set list [page $area list List]
set last [page $zone last Last]
frameRef $last $top
frameRef $last [::c::getFirst [::wm::role $last frame]]

setValue $bar styleSheetBlock $menu
foreach target [list $start $list] {
    setValue [add $bar elements [new NavigationBarElement]] target $target
}
add $root library [new Library name lib]


# A page run by php for a visitor with the given roles ("-" for none logged
# in). Notices and warnings go to the log file phpErrors.
proc render {page roles} {
    set log [file join $::outDir phpErrors]
    file delete $log
    if {$roles ne "-"} { set ::env(WM_VISITOR_ROLES) $roles }
    set failed [catch {
        exec php -d auto_prepend_file=$::prepend -d session.save_path=$::outDir \
            -d log_errors=1 -d error_log=$log -d html_errors=0 [file join $::outDir $page]
    } html]
    unset -nocomplain ::env(WM_VISITOR_ROLES)
    if {$failed} { error "php failed on $page: $html" }
    set ::phpErrors [expr {[file exists $log] ? [readFile $log] : ""}]
    return $html
}
# The rendered text in a file, checked by xmllint: "" when well-formed.
proc wellFormed {html} {
    set path [file join $::outDir rendered.xhtml]
    writeFile $path $html
    if {[catch {exec xmllint --noout $path} msg]} { return $msg }
    return ""
}
# The XPath string value of the expression over the rendered page.
proc xpath {expression} {
    exec xmllint --xpath "string($expression)" [file join $::outDir rendered.xhtml]
}
# The texts of the navigation bar's links on the rendered page.
proc navigationLinks {} {
    set path [file join $::outDir rendered.xhtml]
    set count [exec xmllint --xpath {count(//*[local-name()='a'])} $path]
    set out {}
    for {set i 1} {$i <= $count} {incr i} {
        lappend out [xpath "(//*\[local-name()='a'\])\[$i\]"]
    }
    return $out
}

set n 0
foreach file {navigationbar.php style.css site.dat.php GlobalFrame.php start.php list.php} {
    test pages-1.[incr n] "the golden text of $file" -body {
        generate
        golden $file [readFile [file join $outDir $file]]
    } -result ""
}

test pages-2 {frame references: the global frame's file, and a comment with a warning for a page's frame} -body {
    generate
    list [golden last-content.php [content last.php]] \
        [lmap m $::vlMessage::messages {lrange $m 1 2}]
} -result {{} {{1 {FrameRef failed!: the frame reference names no global frame}}}}

test pages-3 {pages are visited depth first through the sub-zone, in both passes} -body {
    generate
    set pages [list $start $list $last]
    set first {}
    foreach entry [::rec::calls vlProperty::get] {
        set handle [lindex $entry 1]
        foreach p $pages name {start list last} {
            if {$handle eq [::rec::handle $p] && $name ni $first} { lappend first $name }
        }
    }
    set second [lmap entry [::rec::calls getErrorLink] {
        lindex {start list last} [lsearch -exact [lmap p $pages {::rec::handle $p}] [lindex $entry 1]]
    }]
    list $first $second
} -result {{start list last} {start list last}}

test pages-4 {every generated file passes php -l} -body {
    generate
    set bad {}
    foreach f [lsort [glob -tails -directory $outDir *]] {
        if {[catch {exec php -l [file join $outDir $f]} msg]} { lappend bad $f $msg }
    }
    set bad
} -result {}

# Each page for visitors of several roles: a page is shown well-formed,
# with the navigation links the visitor may see; a visitor who shares no
# role with the page gets nothing (the page sends him to its error page).
set n 0
foreach {page roles shown} {
    start.php - {1 {} Start}
    start.php guest {1 {} {Start List}}
    list.php - 0
    list.php guest {1 {} {Start List}}
    list.php {admin other} {1 {} {Start List}}
    list.php other 0
    last.php - {1 {} Start}
} {
    test pages-5.[incr n] "$page for the visitor $roles" -body {
        generate
        set html [render $page $roles]
        if {$html eq ""} { return [list 0 $::phpErrors] }
        list 1 [wellFormed $html] [navigationLinks] $::phpErrors
    } -result [concat $shown [list {}]]
}

test pages-6 {the rendered page: the body's class, the global frame's heading, the meta tags} -body {
    generate
    wellFormed [render start.php -]
    set startBody [xpath {//*[local-name()='body']/@class}]
    set metaTags [list [xpath {//*[local-name()='meta'][@name='keywords']/@content}] \
                      [xpath {//*[local-name()='meta'][@name='author']/@content}]]
    wellFormed [render last.php -]
    list $startBody $metaTags [xpath {//*[local-name()='h1']/@class}] [xpath {//*[local-name()='h1']}]
} -result {body {{web shop} Ann} title Shop}

# Model texts with markup, quotes and "$" as the start page's title (also
# its navigation name) and the author tag's value: every file that php runs
# or includes still passes php -l, the page stays well-formed, and each text
# reads back as it stands in the model. (A block's name, the class of the
# pages that name it, must be a CSS name: any other ends the run.)
set n 0
foreach text {
    {<b>bold</b>}
    {Fish & Chips &amp;}
    {O'Brien's}
    {say "hi"}
    {$price {$x} ${y}}
    {'; echo 1; ?> <?php echo 2; //}
    {\" \' \\ \$}
} {
    test pages-7.[incr n] "the model text $text" -body {
        setValue $start title $text
        setValue $author value $text
        set result {}
        try {
            generate
            foreach f [glob -directory $outDir *.php] {
                if {[catch {exec php -l $f} msg]} { lappend result [file tail $f] $msg }
            }
            lappend result [wellFormed [render start.php -]] $::phpErrors
            foreach expression {
                {//*[local-name()='title']}
                {//*[local-name()='a']}
                {//*[local-name()='meta'][@name='author']/@content}
            } {
                set got [xpath $expression]
                if {$got ne $text} { lappend result $expression $got }
            }
        } finally {
            setValue $start title Start
            setValue $author value Ann
        }
        set result
    } -result {{} {}}
}

test pages-8 {a page whose name holds a letter beyond ASCII, "-" and ".": its navigation link still reads back, encoded} -body {
    setValue $list name \u00e4-b.c
    try {
        generate
        set html [render start.php guest]
        list [wellFormed $html] [xpath {(//*[local-name()='a'])[2]/@href}] \
            [file exists [file join $outDir \u00e4-b.c.php]]
    } finally {
        setValue $list name list
    }
} -result [list {} {%C3%A4-b.c.php} 1]

# A model of its own: a limit over a table, a global frame whose list pages
# it, a page that shows its own paged list and the frame twice (once in a
# table's cell), and a page that shows the frame alone.
proc pagedListsModel {} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name paged]]
    set zone [add $app webZone [new RootWebZone]]
    add $app navigationBar [new NavigationBar alignment left]
    add $app styleSheet [new StyleSheet name style]
    add $app meta [new MetaInformation name site]
    set db [add $app database [new DataBase name db]]
    set lib [add $root library [new Library name lib]]
    set pager [add $lib navigationElement [new NavigationElement name pages code {echo $website;}]]
    set table [add $db dataSources [new DataSourceDB name item]]
    add [add $table columns [new DBColumn name label]] type [::c::DBString_new]
    set limit [add $db dataSources [new LimitDataSource name itemPage]]
    setValue $limit sourceDataSouce $table
    foreach {name role} {first minRow count maxRow} {
        set p [add $limit formalParameters [new DataSourceFormalParam name $name]]
        add $p type [::c::DBInteger_new]
        setValue [add $limit $role [new ParameterValueExpression]] parameter $p
    }
    set strip [add $app frames [new GlobalFrame name strip]]
    set pagedList {{frame} {
        set l [add $frame components [new ListOutputElement maxNumberOfElements 2]]
        setValue $l dataSource $::pagedLimit
        setValue $l navigationElement $::pagedPager
    }}
    set ::pagedLimit $limit
    set ::pagedPager $pager
    apply $pagedList $strip
    set both [page $zone both Both]
    set frame [::c::getFirst [::wm::role $both frame]]
    apply $pagedList $frame
    set cell [add [add [add $frame components [new Table]] rows [new TableRow]] cells [new TableCell]]
    setValue [add [add $cell content [new Frame]] components [new FrameRef]] frame $strip
    setValue [add $frame components [new FrameRef]] frame $strip
    set one [page $zone one One]
    setValue [add [::c::getFirst [::wm::role $one frame]] components [new FrameRef]] frame $strip
    # A page whose frame shows a chain of 40 global frames, each showing
    # the next one twice, the last the strip: its list, shown 2^40 times.
    set shown $strip
    for {set k 40} {$k >= 1} {incr k -1} {
        set chain [add $app frames [new GlobalFrame name chain$k]]
        setValue [add $chain components [new FrameRef]] frame $shown
        setValue [add $chain components [new FrameRef]] frame $shown
        set shown $chain
    }
    set deep [page $zone deep Deep]
    setValue [add [::c::getFirst [::wm::role $deep frame]] components [new FrameRef]] frame $shown
    return $root
}

test pages-9 {a page that shows more than one paged list is warned of, naming each list once, however deep the frames that show it; a frame's list names the page it is shown on} -body {
    set kept $::root
    set ::root [pagedListsModel]
    try {
        generate
        set warnings [lmap m $::vlMessage::messages {
            if {[lindex $m 1] != 1} continue
            list [::wm::attr [lindex $m 0] name] [lindex $m 2]
        }]
        list $warnings [regexp {\$website=wm_website\(\);} [readFile [file join $outDir GlobalFrame.strip.php]]] \
            [regexp {\$website="both";} [readFile [file join $outDir both.php]]]
    } finally {
        set ::root $kept
    }
} -result [list [list [list both {it shows 3 paged lists, the ListOutputElement of the Frame of WebPage "both" and the ListOutputElement of GlobalFrame "strip" (shown 2 times): every one reads the request's offset, which the links of each one's navigation write, so they page together}] \
    [list deep {it shows 1099511627776 paged lists, the ListOutputElement of GlobalFrame "strip" (shown 1099511627776 times): every one reads the request's offset, which the links of each one's navigation write, so they page together}]] 1 1]

file delete -force $outDir
cleanupTests
