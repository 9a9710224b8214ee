# questions.tcl -- the code generator's questions our Tcl layer answers: the
# SQL statement of a data source, uploads, the roles and the error page of
# a page (from its zones), style-sheet classes, the paging and ID columns of
# a list output, the copy of an image into the site, and the refusal of a
# constant handed to a typed parameter of a page, an action or a data
# source; and the names a script that generates a site says of it
# (::generator::siteNames).

# --- the questions --------------------------------------------------------------

proc ::getSQLQuery {dataSource} {
    return [::generator::statement $dataSource $dataSource {}]
}

proc ::isBinaryDataInvolved {insert} {
    return [expr {[llength [::generator::uploads $insert]] > 0}]
}

proc ::getNameOfBlob {insert} {
    foreach v [::generator::uploads $insert] {
        set e [::generator::single $v expression]
        if {[::wm::className $e] eq "ParameterValueExpression"} {
            return [::generator::parameter $e $insert]
        }
    }
    error "[::generator::label $insert]: no parameter carries the uploaded file"
}

# The refusal of a web node's constant handed to a page's, an action's or
# (by a call) a data source's parameter of a type that can't take its
# value, naming the constant, its value, the parameter and what the type
# takes (the pane's words at entry, ::modelEdit::handedConstantRefusal); ""
# when the parameter takes it.
proc ::handedConstantRefusal {constant} {
    set value [::wm::attr $constant value]
    set words [::modelEdit::handedConstantRefusal $constant $value]
    if {$words eq ""} { return "" }
    return "[::wm::names::label $constant] (\"$value\"): $words"
}

# Whether the page is the error page of a zone (its error link names it),
# anywhere in the page's application: a look at the references to the page,
# not a walk over every zone for every page the generator asks about.
proc ::generator::isErrorPage {page} {
    foreach app [::generator::ancestors $page] {
        if {[::wm::className $app] ne "WebApplication"} continue
        foreach referer [::c::getRefererList $page] {
            if {[::c::getRole $referer] eq "errorLink"
                    && [::generator::isZoneOf [::c::getParent $referer] $app]} { return 1 }
        }
    }
    return 0
}

# Whether the element is a zone of the application: its zone, or a target
# of one of the application's zones, all the way up.
proc ::generator::isZoneOf {element app} {
    foreach {zone role} [::generator::ancestors $element] {
        if {![::generator::isZone $zone] || $role eq ""} { return 0 }
        switch -- [::c::getRole $role] {
            webTargets continue
            webZone { return [expr {[::c::getParent $role] eq $app}] }
        }
        return 0
    }
    return 0
}

# The roles of the innermost zone around the target that names any, joined
# by blanks; "" (open to everyone) when no zone does, and for the error page
# of a zone, which a refused visitor must be able to see.
proc ::getRoleList {target} {
    if {[::wm::className $target] eq "WebPage" && [::generator::isErrorPage $target]} { return "" }
    foreach zone [::generator::ancestors $target] {
        if {![::generator::isZone $zone]} continue
        set names {}
        foreach r [::generator::elements $zone roles] {
            set role [::generator::ref $r role]
            if {![::wm::isNull $role]} { lappend names [::wm::attr $role name] }
        }
        if {[llength $names]} { return [join $names " "] }
    }
    return ""
}

# What a script that generates the application's site says of it, for the
# programs that serve the site (site/try's router, the site runs): the
# lines "session: NAME", the name of the site's own session cookie, and
# "role: NAME" for each role of the application, in the model's order.
proc ::generator::siteNames {app} {
    set lines [list "session: [::codeGen::sessionName $app]"]
    foreach role [::generator::elements $app roles] { lappend lines "role: [::wm::attr $role name]" }
    return $lines
}

# The page named by the error link of the innermost zone around the page
# that has one; "" when none has.
proc ::getErrorLink {page} {
    foreach zone [::generator::ancestors $page] {
        if {![::generator::isZone $zone]} continue
        set target [::generator::ref $zone errorLink]
        if {![::wm::isNull $target]} { return [::wm::attr $target name] }
    }
    return ""
}

# The class of a navigation bar's links or a list output's table: the name
# of the custom block it refers to, a CSS class name by its row of
# model/nameForms.def (which the style sheet's rules are written by).
proc ::getStyleSheetBlock {element} {
    set block [::generator::ref $element styleSheetBlock]
    if {[::wm::className $block] ne "CustomStyleSheetBlock"} { return "" }
    set name [::wm::attr $block name]
    set refusal [::codeGen::nameRefusal $block name $name]
    if {$refusal ne ""} { error $refusal }
    return $name
}

proc ::isLimitDataSource {output} {
    return [expr {[::wm::className [::generator::ref $output dataSource]] eq "LimitDataSource"}]
}

proc ::getWebpageName {output} {
    foreach e [::generator::ancestors $output] {
        if {[::wm::className $e] eq "WebPage"} { return [::wm::attr $e name] }
    }
    return ""
}

# The columns whose values the list's action links carry, each once, in
# the order of the connections: a list of their names.
proc ::getHiddenColumns {output} {
    set names {}
    foreach connection [::generator::elements $output actionConnections] {
        foreach p [::generator::elements $connection actualParams] {
            set column [::generator::ref $p columnRef]
            if {[::wm::isNull $column]} continue
            set name [::generator::columnName $column]
            if {$name ne "" && $name ni $names} { lappend names $name }
        }
    }
    return $names
}

# The columns a data source's rows hold, in their order: a table's own, a
# join's two sources' one after the other, a projection's projected columns
# (a computed one as its projection) or its source's, a limit's source's.
# A loop of sources ends the walk at its depth.
proc ::generator::fetchedColumns {source {depth 0}} {
    if {[::wm::isNull $source] || $depth > 64} { return {} }
    switch -- [::wm::className $source] {
        DataSourceDB { return [::generator::elements $source columns] }
        DataSourceJoin {
            return [concat [::generator::fetchedColumns [::generator::ref $source dataSource1] [incr depth]] \
                           [::generator::fetchedColumns [::generator::ref $source dataSource2] $depth]]
        }
        DataSourceProjectionFilter {
            set projected [::generator::elements $source projectionColumns]
            if {[llength $projected] == 0} {
                return [::generator::fetchedColumns [::generator::ref $source sourceDataSource] [incr depth]]
            }
            set columns {}
            foreach p $projected {
                set column $p
                set guard 0
                while {[::wm::className $column] eq "ColumnProjection" && [incr guard] < 64} {
                    set column [::generator::ref $column column]
                }
                lappend columns $column
            }
            return $columns
        }
        LimitDataSource {
            return [::generator::fetchedColumns [::generator::ref $source sourceDataSouce] [incr depth]]
        }
    }
    return {}
}

# The place in the list's rows of the column whose value an action link's
# parameter carries: the column its reference names, which the list must
# fetch; -1 when it names none or one the list does not fetch (the code
# generator refuses the parameter, naming it and the column).
proc ::getColumnIndex {param} {
    set column [::generator::ref $param columnRef]
    if {[::wm::isNull $column]} { return -1 }
    set output 0x0
    foreach e [::generator::ancestors $param] {
        if {[::wm::className $e] eq "ListOutputElement"} { set output $e; break }
    }
    return [lsearch -exact [::generator::fetchedColumns [::generator::ref $output dataSource]] $column]
}

# A variable that holds uploaded data: a form's file field, or a parameter
# of a type that holds a file.
proc ::isBlob {expression} {
    set variable [::generator::ref $expression content]
    switch -- [::wm::className $variable] {
        FormularFileElement { return 1 }
        WebNodeFormalParam {
            return [::generator::holdsFile [::generator::single $variable type]]
        }
    }
    return 0
}

# The folder that relative image paths count from, and that every image
# must lie in, for the site and for the views that draw the images
# (::getImageId): that of the open model's file, else the working directory.
# Its path is the model's as the open found it, no link on it resolved
# here: the walk to the images opens it a part at a time under the rule for
# links in shared folders, so that a link put in its place since is seen.
proc ::generator::imageBase {} {
    set file [::modelEdit::ask file ""]
    if {$file eq ""} { return [pwd] }
    return [file dirname [file join [pwd] [::modelFile::plain $file]]]
}

# The most bytes an image of the model may have, drawn by a view or copied
# into the site (imageLimit), from the table of the site's bounds.
source [file join [file dirname [info script]] siteLimits.tcl]

# The kinds of picture, ::generator::imageKinds (model/imageKinds.def).
source [file join [file dirname [info script]] imageKinds.tcl]

# The file of an image of the element, as the site and the views take it:
# its name in the image folder of the element's application (imagePath,
# absolute or counted from the model's folder); "" for no name. The path is
# not resolved: ::wm::file::readInside walks it from ::generator::imageBase.
proc ::generator::imageSource {element} {
    set name [::wm::attr $element imageName]
    if {$name eq ""} { return "" }
    set folder ""
    for {set at $element} {![::wm::isNull $at]} {set at [::c::getParent $at]} {
        if {[::wm::className $at] eq "WebApplication"} {
            set folder [::wm::attr $at imagePath]
            break
        }
    }
    if {$folder eq ""} { return $name }
    return [file join $folder $name]
}

# The kind of picture a file named name holds, by its bytes (at least its
# first 16): the row of ::generator::imageKinds that its extension names and
# whose signature its bytes begin with, or an error in words that follow
# the image's name.
proc ::generator::imageKind {name bytes} {
    set extension [string tolower [string range [file extension $name] 1 end]]
    # (By its full name: a script may have a procedure ::binary of its own.)
    set head [::tcl::binary::encode hex [string range $bytes 0 15]]
    foreach row $::generator::imageKinds {
        lassign $row kind what extensions signatures
        if {$extension ni $extensions} continue
        foreach signature $signatures {
            if {[string match "$signature*" $head]} { return $row }
        }
        set named $what
    }
    if {[info exists named]} { error "is named as a $named image, which its bytes are not" }
    set known {}
    foreach row $::generator::imageKinds {
        foreach extension [lindex $row 2] { lappend known .$extension }
    }
    error "is no picture by its name ([join $known {, }])"
}

# Copies an image of the model into the site: answers "" when the image is
# there, else why not, in words that follow its name (the page then shows
# the image's text). The image path is the model's own (absolute, or from
# the model's folder), but an image comes only from the model's folder or
# below: it is opened once, by a walk from that folder held open that
# follows a link only where the file stays inside (::wm::file::readInside),
# and the bytes read from that one descriptor are checked and copied, as
# those of a regular file (never as a link) of at most imageLimit bytes,
# and only a web picture (PNG, GIF, JPEG, WebP) whose bytes are of the kind
# its extension names: any other file is not copied. The images one run
# copies (into one folder, the run's own) take at most imageRunLimit bytes
# in all: the image that would pass it is not copied, nor any after it; an
# image named again in the run is answered as it was the first time. The
# copy goes into the run's folder through the folder the run holds open
# (::codeGen::writeRunFile), never by that folder's name.
proc ::generator::copyFile {source directory} {
    variable copied
    if {![info exists copied] || [dict get $copied folder] ne $directory} {
        set copied [dict create folder $directory bytes 0 full 0 answers {}]
    }
    if {![dict exists $copied answers $source]} {
        dict set copied answers $source [::generator::copyImage $source $directory]
    }
    return [dict get $copied answers $source]
}

proc ::generator::copyImage {source directory} {
    variable imageLimit
    variable imageRunLimit
    variable copied
    set full "is not copied: the images of this generation would take more than $imageRunLimit bytes"
    if {[dict get $copied full]} { return $full }
    set base [::generator::imageBase]
    try {
        set bytes [dict get [::wm::file::readInside $base $source $imageLimit] bytes]
        set row [::generator::imageKind $source $bytes]
        if {![lindex $row 4]} {
            return "is not copied: it is a [lindex $row 1] image, which is no web picture\
                    (only [join [lmap kind $::generator::imageKinds {
                        if {![lindex $kind 4]} continue
                        lindex $kind 1
                    }] {, }] images are copied)"
        }
        set size [string length $bytes]
        if {[dict get $copied bytes] + $size > $imageRunLimit} {
            dict set copied full 1
            return $full
        }
        ::codeGen::writeRunFile $directory [file tail $source] $bytes
        dict incr copied bytes $size
    } trap {WM FILE missing} {} {
        return "does not exist"
    } trap {WM FILE outside} {} {
        return "lies outside the model's folder \"$base\" (an image comes from there or below)"
    } trap {WM FILE notRegular} {} {
        return "is no regular file"
    } trap {WM FILE tooLarge} {} {
        return "is larger than $imageLimit bytes"
    } trap {WM FILE} {message} {
        # Any other fault of the system is the image's warning too: the
        # generation goes on without it.
        return "can not be copied ($message)"
    } on error {message} {
        return "is not copied: it $message"
    }
    return ""
}
