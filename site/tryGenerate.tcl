# tryGenerate.tcl -- the generation step of site/try, run inside the editor:
#     editor --trusted-script site/tryGenerate.tcl SITE MODEL DATABASE HOST PORT USER PASSWORD
# opens the model file as the editor opens one (in a safe interpreter, so a
# model script of the example's shape and one the editor saved alike), sets
# the database settings of its database element, generates the site into
# SITE and prints "start page: FILE", the page a visitor starts at. As File >
# Generate does, it removes the files its last run into SITE wrote and this
# one does not (the file of a renamed action) and names them; it prints
# "php: LABEL" for each element of the model that holds PHP code of its own
# (a role of the metamodel's table of roles that hold code, not empty; a
# condition whose name and body are those File > New of this editor gives
# it is the editor's code), which the site runs, so that site/try can ask
# before serving it; and "session: NAME" and "role: NAME" for the site's
# session cookie and each role of the model (::generator::siteNames), which
# site/try's log-in gives a visitor. Its warnings (a file of the user's it
# replaced) go to the error output. Its images come from the image folder as the editor finds it for the open
# model: the image path counts from the model file's folder. A model
# that fails to open or to generate prints what the editor's messages pane
# would show and ends with status 1.

namespace eval ::try {}

proc ::try::fail {text} {
    puts stderr "try: $text"
    exit 1
}

# The page a visitor starts at: the root zone's page "start", else its first
# page, else the first page of its sub-zones (depth first); an action never.
# Answers the page's file, "" when the model has no page.
proc ::try::startPage {zone} {
    set pages {}
    set zones {}
    foreach target [::generator::elements $zone webTargets] {
        switch -- [::wm::className $target] {
            WebPage { lappend pages $target }
            SubWebZone { lappend zones $target }
        }
    }
    foreach page $pages {
        if {[::wm::attr $page name] eq "start"} { return start.php }
    }
    if {[llength $pages]} { return [::wm::attr [lindex $pages 0] name].php }
    foreach sub $zones {
        set file [::try::startPage $sub]
        if {$file ne ""} { return $file }
    }
    return ""
}

# Whether the element is one of the conditions File > New of this editor
# puts into a model, its name and body byte for byte: the editor's code,
# not the model's.
proc ::try::editorsCondition {element} {
    if {[::wm::className $element] ne "FormularConditionDefinition"} { return 0 }
    set name [::wm::attr $element name]
    set body [::wm::attr $element body]
    foreach {newName newBody} $::modelEdit::newConditions {
        if {$name eq $newName && $body eq $newBody} { return 1 }
    }
    return 0
}

# The elements below the root that hold PHP code of their own, each as its
# label (on one line) and the role that holds it, in the model's order; the
# editor's own conditions are none of them.
proc ::try::phpHolders {root} {
    set holders {}
    set found [list $root]
    for {set i 0} {$i < [llength $found]} {incr i} {
        set element [lindex $found $i]
        foreach entry $::metamodel::codeRoles {
            lassign $entry type role
            if {![::c::isSubtypeOf [::c::getTypeId $element] [::c::${type}_type]]} continue
            if {[string trim [::wm::attr $element $role]] eq ""} continue
            if {[::try::editorsCondition $element]} continue
            set label [regsub -all {[[:cntrl:]]} [::wm::names::label $element] { }]
            lappend holders "$label (its $role)"
        }
        foreach sub [::c::getSubElements $element] {
            if {[::c::isAggregate $sub]} { lappend found {*}[::c::getSubElements $sub] }
        }
    }
    return $holders
}

if {[llength $::argv] != 7} {
    ::try::fail "usage: editor --trusted-script tryGenerate.tcl SITE MODEL DATABASE HOST PORT USER PASSWORD"
}
lassign $::argv site model database host port user password
# A save of the model that did not end is refused as the editor's
# generation refuses it, its records looked for in the user's state folder
# (site/try may run the editor with one of its own: WM_TRY_STATE_HOME is
# then the user's XDG_STATE_HOME).
if {[info exists ::env(WM_TRY_STATE_HOME)]} {
    set ::autosave::userState [::wm::file::stateFolder $::env(WM_TRY_STATE_HOME)]
}
set refusal [::saveRecords::refusal [::modelFile::normalize $model]]
if {$refusal ne ""} { ::try::fail "cannot open [file tail $model]: $refusal" }
if {[catch {::modelFile::load $model} root options]} {
    ::try::fail "cannot open [file tail $model]: [::userMessages::text $root $options]"
}
set ::vlAccess::rootNode $root
set ::editor::file [file normalize $model]
set app [::generator::single $root webApp]
set db 0x0
if {![::wm::isNull $app]} { set db [::generator::single $app database] }
if {![::wm::isNull $db]} {
    foreach {role value} [list name $database hostName $host port $port userName $user \
                              userPassword $password] {
        ::c::setValue_internal [::wm::role $db $role] $value
    }
}
::outputDirectory::setOutputDirectory [file normalize $site]
::vlMessage::clear
set failed [catch {::c::startProcessor_codeGen $root} message options]
foreach line [::userMessages::generatorLines] {
    lassign $line tag text
    if {$tag eq ""} { puts $text } else { puts stderr $text }
}
if {$failed} { ::try::fail "the generation failed: [::userMessages::text $message $options]" }
set start ""
if {![::wm::isNull $app] && ![::wm::isNull [set zone [::generator::single $app webZone]]]} {
    set start [::try::startPage $zone]
}
puts "start page: $start"
foreach holder [::try::phpHolders $root] { puts "php: $holder" }
if {![::wm::isNull $app]} {
    foreach line [::generator::siteNames $app] { puts $line }
}
