# codeGenSpeed.tcl -- the code generator's speed on models of growing size
# and its memory over many runs of the guest-book example, with our Tcl
# layer answering and every file written. Run inside the editor (the bench
# program bench/codeGenSpeed.cpp does, and adds the fwrite baseline):
#     editor --trusted-script bench/codeGenSpeed.tcl speed <pages> <output folder> ?runs?
#         prints "pages <n> files <f> bytes <b> seconds <best of runs>"
#     editor --trusted-script bench/codeGenSpeed.tcl memory <runs> <output folder>
#         prints "memory <kB before> <kB after> runs <n>"
source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# A model of `pages` pages in one zone, each with a heading and three
# paragraphs of text, an image, and a list of the entries on every tenth
# page; the navigation bar links the first ten pages.
proc speedModel {pages} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set root [$new Root]
    set app [$add $root webApp [$new WebApplication name bench imagePath images]]
    set zone [$add $app webZone [$new RootWebZone]]
    set bar [$add $app navigationBar [$new NavigationBar alignment left]]
    set style [$add $app styleSheet [$new StyleSheet name style]]
    set listClass [$add $style custom [$new CustomStyleSheetBlock name rows]]
    set meta [$add $app meta [$new MetaInformation name site]]
    $add $meta elements [$new MetaInformationElement property keywords value bench]
    set db [$add $app database [$new DataBase name bench userName bench userPassword pw \
        hostName 127.0.0.1 port 3306 dataBaseType mysql]]
    set table [$add $db dataSources [$new DataSourceDB name entry]]
    foreach {col type} {id DBInteger author DBString message DBString} {
        set c [$add $table columns [$new DBColumn name $col]]
        $add $c type [::c::${type}_new]
    }
    set text "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod\
        tempor incididunt ut labore et dolore magna aliqua & <more>."
    for {set i 0} {$i < $pages} {incr i} {
        set page [$add $zone webTargets [$new WebPage name page$i title "Page $i"]]
        set frame [$add $page frame [$new Frame]]
        $add $frame components [$new Heading text "Heading of page $i" level 1]
        for {set k 0} {$k < 3} {incr k} {
            set para [$add $frame components [$new Paragraph]]
            $add $para fragments [$new TextFragment value "$k: $text"]
            $add $para fragments [$new TextFragment value "page $i, paragraph $k"]
        }
        if {$i % 10 == 0} {
            set list [$add $frame components [$new ListOutputElement maxNumberOfElements 20]]
            $ref $list dataSource $table
            $ref $list styleSheetBlock $listClass
        }
        if {$i < 10} {
            set entry [$add $bar elements [$new NavigationBarElement]]
            $ref $entry target $page
        }
    }
    $add $root library [$new Library name lib]
    return $root
}

proc generate {root folder} {
    ::outputDirectory::setOutputDirectory $folder
    ::c::startProcessor_codeGen $root
}

lassign $argv mode count folder runs
file mkdir $folder
switch -- $mode {
    speed {
        set root [speedModel $count]
        if {$runs eq ""} { set runs 3 }
        set best ""
        for {set r 0} {$r < $runs} {incr r} {
            set t [clock microseconds]
            generate $root $folder
            set t [expr {([clock microseconds] - $t) / 1e6}]
            if {$best eq "" || $t < $best} { set best $t }
        }
        set bytes 0
        set files [glob -directory $folder -types f *]
        foreach f $files { incr bytes [file size $f] }
        puts "pages $count files [llength $files] bytes $bytes seconds $best"
    }
    memory {
        set root [guestbook]
        for {set i 0} {$i < 10} {incr i} { generate $root $folder }
        set before [::bench::residentKb]
        for {set i 0} {$i < $count} {incr i} { generate $root $folder }
        puts "memory $before [::bench::residentKb] runs $count"
    }
}
exit 0
