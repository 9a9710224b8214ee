# courses.tcl -- a course registration site for the site run. A course's
# page takes the course's number "cid" (an Integer) and has a search (a
# form whose target is the course's page, whose field "cid", labelled
# "Kursnummer", sets the page's parameter), the course's enrolments, and two
# forms posting to the action enrol, whose parameter "cid" is the course's:
# one for a name alone (its registration number the constant 0), one with a
# registration number "regno" ("Anmeldenummer"); both hand the page's "cid"
# on in their hidden row. The start page lists the courses and leads to a
# course by a field of another name, "nr". A global frame, shown on both
# pages, takes a proposal for a new course.
#     editor --trusted-script tests/site/courses.tcl <output folder> database host port user password [variant]
# A variant gives the model a shape the generator refuses: "field" names
# the registration number's field "cid", as the page's parameter; "frame"
# gives the global frame's form a field "cid"; "constant" hands enrol's
# Integer "regno" the constant "abc"; "pageConstant" has the start page's
# form hand the course's page the constant "x1" for its "cid".
# Sourced without a folder it only builds the model: [courses] answers its
# root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::courses {}

proc ::courses {{database courses} {host 127.0.0.1} {port 3306} {user courses} {password ""} {variant ""}} {
    namespace upvar ::courses g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name courses imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set g(filled) [siteFilled $lib]

    # The tables, each with an insert named after it of all its columns.
    siteInsertTables $db {
        course    {cid DBInteger title DBString}
        enrolment {cid DBInteger student DBString regno DBInteger}
        proposal  {title DBString}
    } g
    # The rows of a table of the course given.
    foreach {name table} {courseNamed course enrolmentsOf enrolment} {
        set f [$add $db dataSources [$new DataSourceProjectionFilter name $name]]
        $ref $f sourceDataSource $g(table:$table)
        set p [$add $f formalParameters [$new DataSourceFormalParam name cid]]
        $add $p type [::c::DBInteger_new]
        set cond [$add $f condition [$new BinaryExpression operator =]]
        $ref [$add $cond leftOperand [$new ColumnValueExpression]] column $g(column:$table.cid)
        $ref [$add $cond rightOperand [$new ParameterValueExpression]] parameter $p
        set g(filter:$name) $f
        set g(filterParam:$name) $p
    }

    # The pages: the start page, and the course's, which takes its number.
    set start [$add $zone webTargets [$new WebPage name start title "Kurse"]]
    set course [$add $zone webTargets [$new WebPage name course title "Kurs"]]
    set cid [$add $course formalParameter [$new WebNodeFormalParam name cid]]
    $add $cid type [::c::DBInteger_new]
    array set g [list zone $zone page:start $start page:course $course cid $cid]
    foreach page {start course} { set g(frame:$page) [$add $g(page:$page) frame [$new Frame]] }

    # An action that stores its parameters (named as the table's columns)
    # with the table's insert, then shows the page given, handed its
    # parameter cid from the action's own, if it has one.
    proc ::courses::action {name table target} {
        namespace upvar ::courses g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        lassign [siteStoringAction $g(zone) $name $g(insert:$table) $g(columns:$table) $g(page:$target)] \
            action formals handler
        dict for {col fp} $formals { set g(formal:$name.$col) $fp }
        if {[info exists g(formal:$name.cid)] && $target eq "course"} {
            set hand [$add $handler params [$new WebNodeActualParam]]
            $ref $hand formalParam $g(cid)
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $g(formal:$name.cid)
        }
        set g(action:$name) $action
        return $action
    }
    # A form in the holder given to the target given (an action, or a page)
    # handing values to the target's parameters given: {parameter value
    # ...}, each value a field made here ({class name label check}), an
    # element of the model, or {constant TEXT}.
    proc ::courses::form {holder target formals handed} {
        namespace upvar ::courses g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set form [$add $holder components [$new Formular]]
        foreach {param value} $handed {
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam [dict get $formals $param]
            if {[lindex $value 0] eq "constant"} {
                $add $hand expressions [$new WebNodeConstantExpression value [lindex $value 1]]
                continue
            }
            if {[llength $value] > 1} {
                lassign $value class name label check
                set field [$add $form elements [$new $class name $name label $label]]
                set c [$add $field condition [$new FormularCondition]]
                if {$check ne ""} { $ref $c condition $g($check) }
                set value $field
            }
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $value
        }
        $ref $form action $target
        return $form
    }
    # A list in the frame given over the data source given, called with the
    # course's page's parameter, or none.
    proc ::courses::listOf {frame source {param ""}} {
        namespace upvar ::courses g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set l [$add $frame components [$new ListOutputElement]]
        $ref $l dataSource $source
        if {$param ne ""} {
            set ap [$add $l dataSourceActualParams [$new DataSourceActualParam]]
            $ref $ap formalParam $param
            $ref [$add $ap expressions [$new WebNodeVariableExpression]] content $g(cid)
        }
        return $l
    }

    set enrol [::courses::action enrol enrolment course]
    set propose [::courses::action propose proposal start]
    set formals [dict create cid $g(formal:enrol.cid) student $g(formal:enrol.student) \
        regno $g(formal:enrol.regno)]

    # The start page: the courses, and a form leading to a course by its
    # number from the field "nr".
    $add $g(frame:start) components [$new Heading text "Kurse" level 1]
    ::courses::listOf $g(frame:start) $g(table:course)
    set lead [expr {$variant eq "pageConstant" ? {constant x1} : {FormularTextElement nr Kursnummer filled}}]
    set g(form:go) [::courses::form $g(frame:start) $course [dict create cid $cid] [list cid $lead]]

    # The course's page: the search, whose field "cid" sets the page's
    # parameter; the course and its enrolments; the two forms to enrol.
    $add $g(frame:course) components [$new Heading text "Kurs" level 1]
    set g(form:search) [::courses::form $g(frame:course) $course [dict create cid $cid] \
        {cid {FormularTextElement cid Kursnummer filled}}]
    set g(list:course) [::courses::listOf $g(frame:course) $g(filter:courseNamed) $g(filterParam:courseNamed)]
    set g(list:enrolments) [::courses::listOf $g(frame:course) $g(filter:enrolmentsOf) \
        $g(filterParam:enrolmentsOf)]
    set regno [expr {$variant eq "constant" ? "abc" : "0"}]
    set g(form:name) [::courses::form $g(frame:course) $enrol $formals [list \
        cid $cid student {FormularTextElement student Name filled} regno [list constant $regno]]]
    set number [expr {$variant eq "field" ? "cid" : "regno"}]
    set g(form:number) [::courses::form $g(frame:course) $enrol $formals [list \
        cid $cid regno [list FormularTextElement $number Anmeldenummer filled] \
        student {FormularTextElement student {Ihr Name} filled}]]

    # The global frame of both pages: a proposal for a new course.
    set side [$add $app frames [$new GlobalFrame name side]]
    set proposed [list title {FormularTextElement title Vorschlag filled}]
    if {$variant eq "frame"} {
        set g(formal:propose.cid) [$add $propose formalParameter [$new WebNodeFormalParam name cid]]
        $add $g(formal:propose.cid) type [::c::DBString_new]
        lappend proposed cid {FormularTextElement cid Nummer {}}
    }
    set proposeFormals [dict create title $g(formal:propose.title)]
    if {$variant eq "frame"} { dict set proposeFormals cid $g(formal:propose.cid) }
    set g(form:propose) [::courses::form $side $propose $proposeFormals $proposed]
    foreach page {start course} { $ref [$add $g(frame:$page) components [$new FrameRef]] frame $side }

    $ref [$add $bar elements [$new NavigationBarElement]] target $start
    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::courses
