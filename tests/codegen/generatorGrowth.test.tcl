# generatorGrowth.test.tcl -- the code generator's work grows with the
# model and no faster: a site of many units, each a table with its insert, a
# global frame, pages in the root zone, a guarded zone with its error page, a
# form and its action, generated at two sizes; the Tcl commands of a run and
# the bytes it writes against a linear bound (a walk over every zone for
# every page, say, makes the commands grow with the square of the pages);
# and the model's steps of a run its first check refuses, over many pages
# without names.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]

# Adds unit i to the application: the table and its insert; a global frame;
# the start page (including the frame, a list of the table and a form), the
# thank-you page, the action the form calls and the login page, in the root
# zone; a guarded zone whose error page is the login page, with the
# moderation page listing the table. Answers the start page.
proc addUnit {app i} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set zone [::generator::single $app webZone]
    set db [::generator::single $app database]
    set role [::generator::single $app roles]
    set table [$add $db dataSources [$new DataSourceDB name entry$i]]
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name add$i]]
    $ref $insert targetDataSource $table
    set start [$add $zone webTargets [$new WebPage name start$i title "Start $i"]]
    set frame [$add $start frame [$new Frame]]
    $add $frame components [$new Heading text "Unit $i" level 1]
    set top [$add $app frames [$new GlobalFrame name top$i]]
    $add $top components [$new Heading text "Top $i" level 2]
    $ref [$add $frame components [$new FrameRef]] frame $top
    $ref [$add $frame components [$new ListOutputElement]] dataSource $table
    set form [$add $frame components [$new Formular]]
    set action [$add $zone webTargets [$new WebAction name sign$i]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    foreach name {author message} {
        set column [$add $table columns [$new DBColumn name $name]]
        $add $column type [::c::DBString_new]
        set field [$add $form elements [$new FormularTextElement name $name label $name]]
        $add $field condition [$new FormularCondition]
        set param [$add $insert formalParams [$new DataSourceFormalParam name $name]]
        $add $param type [::c::DBString_new]
        set value [$add $insert values [$new DataSourceValue]]
        $ref $value column $column
        $ref [$add $value expression [$new ParameterValueExpression]] parameter $param
        set formal [$add $action formalParameter [$new WebNodeFormalParam name $name]]
        $add $formal type [::c::DBString_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $formal
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        set actual [$add $op params [$new DataSourceActualParam]]
        $ref $actual formalParam $param
        $ref [$add $actual expressions [$new WebNodeVariableExpression]] content $formal
    }
    $ref $form action $action
    set thanks [$add $zone webTargets [$new WebPage name thanks$i title "Thanks $i"]]
    $add [$add $thanks frame [$new Frame]] components [$new Heading text "Thank you" level 1]
    $ref [$add $action successpage [$new ActionHandler]] targetpage $thanks
    set login [$add $zone webTargets [$new WebPage name login$i title "Login $i"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Log in" level 1]
    set area [$add $zone webTargets [$new SubWebZone name staff$i]]
    $ref [$add $area roles [$new WebRoleRef]] role $role
    $ref $area errorLink $login
    set guarded [$add $area webTargets [$new WebPage name moderate$i title "Moderation $i"]]
    $ref [$add [$add $guarded frame [$new Frame]] components [$new ListOutputElement]] \
        dataSource $table
    return $start
}

# A model of the given number of units (four pages each), two of them in the
# navigation bar.
proc unitModel {units} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    lassign [siteSkeleton {name growth imagePath images} growth 127.0.0.1 3306 growth pw] \
        root app zone bar
    $add $app roles [$new WebRole name admin color red]
    for {set i 0} {$i < $units} {incr i} {
        set start [addUnit $app $i]
        if {$i < 2} { $ref [$add $bar elements [$new NavigationBarElement]] target $start }
    }
    return $root
}

set out [freshFolder generatorGrowth]

# Generates the model of the units into a fresh output folder: answers
# {commands bytes}, the Tcl commands of the run and the bytes of its files.
# The model is made before the count starts.
proc measure {units} {
    set root [unitModel $units]
    file delete -force $::out
    file mkdir $::out
    ::outputDirectory::setOutputDirectory $::out
    set commands [::growth::commands {
        ::c::startProcessor_codeGen $root
    }]
    set bytes 0
    foreach file [glob -nocomplain -directory $::out -types f *] { incr bytes [file size $file] }
    return [list $commands $bytes]
}

test growth_generator-1 {a site's generation at four times the pages does at most linear work} -body {
    lassign [measure 60] smallCommands smallBytes
    lassign [measure 240] bigCommands bigBytes
    ::growth::check "the generator's Tcl commands" 240 $smallCommands 960 $bigCommands
    ::growth::check "the generated bytes" 240 $smallBytes 960 $bigBytes
} -result {}

# A model of the given number of pages without names in the root zone,
# each with its frame, and the rest a run needs.
proc unnamedPages {pages} {
    set new ::guestbook::new; set add ::guestbook::add
    lassign [siteSkeleton {name growth imagePath images} growth 127.0.0.1 3306 growth pw] root app zone
    for {set i 0} {$i < $pages} {incr i} {
        $add [$add $zone webTargets [$new WebPage]] frame [$new Frame]
    }
    return $root
}

# Starts a run on a model of unnamed pages, which the check at its start
# refuses: answers {steps message}, the model's steps of the run and its
# error. The model is made before the count starts.
proc refusedRun {pages} {
    set root [unnamedPages $pages]
    ::outputDirectory::setOutputDirectory $::out
    set before [::model::steps]
    catch {::c::startProcessor_codeGen $root} message
    return [list [expr {[::model::steps] - $before}] $message]
}

test growth_generator-3 {the check of a model of many unnamed pages labels only the pages it names} -body {
    file mkdir $::out
    lassign [refusedRun 250] small smallMessage
    lassign [refusedRun 1000] big bigMessage
    ::growth::check "the refused run's model steps" 250 $small 1000 $big
    list [llength [split $bigMessage \n]] [lindex [split $bigMessage \n] end] \
        [string match {*Web page "" (the 20th WebPage of the RootWebZone)*} $bigMessage]
} -result {21 {and 980 more the site refuses (references not set, names it can not take, calls of too few values, values out of their place)} 1}

# A model of one form handing the given number of fields to an action
# whose insert takes them, each value by the data source's parameter at its
# position; each value's formalParam naming none (none), the parameter at
# its place (own) or the one after it (next: every value out of its place).
proc wideCall {values {named none}} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    lassign [siteSkeleton {name growth imagePath images} growth 127.0.0.1 3306 growth pw] \
        root app zone bar meta db
    set table [$add $db dataSources [$new DataSourceDB name entry]]
    set insert [$add $db dataSourceModifications [$new DataSourceInsert name add]]
    $ref $insert targetDataSource $table
    set start [$add $zone webTargets [$new WebPage name start title Start]]
    set form [$add [$add $start frame [$new Frame]] components [$new Formular]]
    set action [$add $zone webTargets [$new WebAction name sign]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    for {set i 0} {$i < $values} {incr i} {
        set column [$add $table columns [$new DBColumn name c$i]]
        $add $column type [::c::DBString_new]
        set field [$add $form elements [$new FormularTextElement name c$i label c$i]]
        $add $field condition [$new FormularCondition]
        set param [$add $insert formalParams [$new DataSourceFormalParam name c$i]]
        $add $param type [::c::DBString_new]
        set value [$add $insert values [$new DataSourceValue]]
        $ref $value column $column
        $ref [$add $value expression [$new ParameterValueExpression]] parameter $param
        set formal [$add $action formalParameter [$new WebNodeFormalParam name c$i]]
        $add $formal type [::c::DBString_new]
        set hand [$add $form actualParams [$new WebNodeActualParam]]
        $ref $hand formalParam $formal
        $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        set actual [$add $op params [$new DataSourceActualParam]]
        $ref [$add $actual expressions [$new WebNodeVariableExpression]] content $formal
        lappend params $param
        lappend actuals $actual
    }
    if {$named ne "none"} {
        set shift [expr {$named eq "next"}]
        for {set i 0} {$i < $values} {incr i} {
            $ref [lindex $actuals $i] formalParam [lindex $params [expr {($i + $shift) % $values}]]
        }
    }
    $ref $form action $action
    set thanks [$add $zone webTargets [$new WebPage name thanks title Thanks]]
    $add [$add $thanks frame [$new Frame]] components [$new Heading text "Thank you" level 1]
    $ref [$add $action successpage [$new ActionHandler]] targetpage $thanks
    return $root
}

# Generates the model of the call of the values (their formalParams named
# as wideCall says): answers the model's steps of the run, and its error
# ("" for none). The model is made before the count starts.
proc callSteps {values {named none}} {
    set root [wideCall $values $named]
    file delete -force $::out
    file mkdir $::out
    ::outputDirectory::setOutputDirectory $::out
    set before [::model::steps]
    if {![catch {::c::startProcessor_codeGen $root} message]} { set message "" }
    return [list [expr {[::model::steps] - $before}] $message]
}

test growth_generator-4 {a call of many values finds each value's parameter by its position in work linear in the values} -body {
    ::growth::check "the model's steps of a call's generation" 250 [lindex [callSteps 250] 0] \
        1000 [lindex [callSteps 1000] 0]
} -result {}

# The values that name their parameters are checked against their places
# in one walk of the call, those at their places generated and those out
# of them refused, each labelled only as far as the refusals are named.
test growth_generator-5 {a call's values that name their parameters are checked in work linear in the values, in place or out of it} -body {
    set verdicts {}
    foreach named {own next} {
        lassign [callSteps 250 $named] small
        lassign [callSteps 1000 $named] big message
        ::growth::check "the model's steps of a call whose values name the $named parameters" \
            250 $small 1000 $big
        lappend verdicts [llength [split $message \n]] [lindex [split $message \n] end]
    }
    set verdicts
} -result {0 {} 21 {and 980 more the site refuses (references not set, names it can not take, calls of too few values, values out of their place)}}

test growth_generator-2 {the check fails on work that grows with the square, naming both counts} -body {
    list [catch {::growth::check work 250 1000 1000 16000} message] $message $::errorCode
} -result {1 {work grew faster than the input: 1000 at size 250, 16000 at size 1000 (16.0 times for 4.0 times the size; linear bound 6000)} {GROWTH SUPERLINEAR}}

file delete -force $out
cleanupTests
