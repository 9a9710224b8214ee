# kitchen.tcl -- a cooks' recipe site for the site run: the kitchen's zone,
# for the role cook, sends a visitor without it to the login page outside
# it. Its recipes page has a form whose dish must not be empty, handing
# "dish" and "how" to the action that stores a recipe, and lists the ideas,
# each with a link "adopt" to the same action, which hands the idea's own
# columns "title" and "steps". The global frame "rate", shown on the start
# page and on the recipes page, has a form with a radio group and a
# checkbox, which a browser leaves out when nothing is chosen, handing them
# with a note to the action that stores a rating.
#     editor --trusted-script tests/site/kitchen.tcl <output folder> database host port user password
# Sourced without a folder it only builds the model: [kitchen] answers its root.

source [file join [file dirname [file dirname [file normalize [info script]]]] common checkout.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]
source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
namespace eval ::kitchen {}

proc ::kitchen {{database kitchen} {host 127.0.0.1} {port 3306} {user kitchen} {password ""}} {
    namespace upvar ::kitchen g g
    array unset g
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref

    lassign [siteSkeleton {name kitchen imagePath images} $database $host $port $user $password] \
        root app zone bar meta db lib
    set cook [$add $app roles [$new WebRole name cook]]
    set filled [siteFilled $lib]

    # The tables, with an insert into each.
    foreach {table columns} {recipe {title steps} idea {title steps} rating {stars fresh note}} {
        set t [$add $db dataSources [$new DataSourceDB name $table]]
        set insert [$add $db dataSourceModifications [$new DataSourceInsert name add_$table]]
        $ref $insert targetDataSource $t
        foreach col $columns {
            set c [$add $t columns [$new DBColumn name $col]]
            $add $c type [::c::DBString_new]
            set g(column:$table.$col) $c
            set p [$add $insert formalParams [$new DataSourceFormalParam name $col]]
            $add $p type [::c::DBString_new]
            set v [$add $insert values [$new DataSourceValue]]
            $ref $v column $c
            $ref [$add $v expression [$new ParameterValueExpression]] parameter $p
            set g(param:$table.$col) $p
        }
        set g(table:$table) $t
        set g(insert:$table) $insert
        set g(columns:$table) $columns
    }

    # An action of the zone given that stores the table's insert from its
    # parameters (named as the columns), then shows the page given.
    proc ::kitchen::action {zone name table target} {
        namespace upvar ::kitchen g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        set action [$add $zone webTargets [$new WebAction name $name]]
        set op [$add $action operations [$new DataBaseOperation]]
        $ref $op filter $g(insert:$table)
        foreach col $g(columns:$table) {
            set p $g(param:$table.$col)
            set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
            $add $fp type [::c::DBString_new]
            set g(formal:$name.$col) $fp
            set arg [$add $op params [$new DataSourceActualParam]]
            $ref $arg formalParam $p
            $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
        }
        $ref [$add $action successpage [$new ActionHandler]] targetpage $target
        return $action
    }
    # The form hands each field given to the action's parameter named.
    proc ::kitchen::hand {form action handed} {
        namespace upvar ::kitchen g g
        set add ::guestbook::add; set new ::guestbook::new; set ref ::guestbook::ref
        foreach {param field} $handed {
            set hand [$add $form actualParams [$new WebNodeActualParam]]
            $ref $hand formalParam $g(formal:$action.$param)
            $ref [$add $hand expressions [$new WebNodeVariableExpression]] content $field
        }
        $ref $form action $g(action:$action)
    }

    # The pages: the start page and the login page outside the kitchen, the
    # recipes page inside it.
    set start [$add $zone webTargets [$new WebPage name start title "Start"]]
    set login [$add $zone webTargets [$new WebPage name login title "Login"]]
    $add [$add $login frame [$new Frame]] components [$new Heading text "Please log in" level 1]
    set kitchenZone [$add $zone webTargets [$new SubWebZone name kitchen]]
    $ref [$add $kitchenZone roles [$new WebRoleRef]] role $cook
    $ref $kitchenZone errorLink $login
    set recipes [$add $kitchenZone webTargets [$new WebPage name recipes title "Recipes"]]
    set g(action:cook) [::kitchen::action $kitchenZone cook recipe $recipes]
    set g(action:rate) [::kitchen::action $zone rate rating $start]

    # The global frame: a rating's form, its stars a radio group, "fresh" a
    # checkbox.
    set rate [$add $app frames [$new GlobalFrame name rate]]
    set rateForm [$add $rate components [$new Formular]]
    set stars [$add $rateForm elements [$new FormularRadioGroupElement name stars label "Stars"]]
    foreach n {1 2 3} { $add $stars elements [$new FormularRadioElement name stars$n value $n label $n] }
    set fresh [$add $rateForm elements [$new FormularCheckboxElement name fresh label "Fresh" value yes]]
    set note [$add $rateForm elements [$new FormularTextElement name note label "Note"]]
    foreach field [list $stars $fresh $note] { $add $field condition [$new FormularCondition] }
    ::kitchen::hand $rateForm rate [list stars $stars fresh $fresh note $note]
    foreach page {start recipes} {
        set frames($page) [$add [set $page] frame [$new Frame]]
        $ref [$add $frames($page) components [$new FrameRef]] frame $rate
    }

    # The recipes page: the cook's form, the ideas with their links, the
    # recipes.
    set frame $frames(recipes)
    set form [$add $frame components [$new Formular]]
    set dish [$add $form elements [$new FormularTextElement name dish label "Dish"]]
    $ref [$add $dish condition [$new FormularCondition]] condition $filled
    set how [$add $form elements [$new FormularTextAreaElement name how label "How"]]
    $add $how condition [$new FormularCondition]
    ::kitchen::hand $form cook [list title $dish steps $how]
    set ideas [$add $frame components [$new ListOutputElement]]
    $ref $ideas dataSource $g(table:idea)
    set adopt [$add $ideas actionConnections [$new ActionConnection]]
    $ref $adopt action $g(action:cook)
    foreach col {title steps} {
        set lp [$add $adopt actualParams [$new ListOutputActualParam]]
        $ref $lp formalParam $g(formal:cook.$col)
        $ref $lp columnRef $g(column:idea.$col)
    }
    $ref [$add $frame components [$new ListOutputElement]] dataSource $g(table:recipe)

    foreach target [list $start $recipes] {
        $ref [$add $bar elements [$new NavigationBarElement]] target $target
    }
    array set g [list root $root app $app]
    set ::vlAccess::rootNode $root
    return $root
}

::guestbook::generateWhenRun [info script] ::kitchen
