# siteSkeleton.tcl -- the skeleton the site tests' web applications are
# built on, through the guest-book example's builder (::guestbook::new and
# ::guestbook::add): a root with the library "lib", and its application with
# the root zone, a navigation bar aligned left, the style sheet "style", the
# meta information "site" and a MySQL database.
#     source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
#     lassign [siteSkeleton {name club imagePath images} $database $host $port $user $password] \
#         root app zone bar meta db lib
# and an action that stores its parameters with an insert (siteStoringAction).
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# A new root with the skeleton. application is the application's attributes
# ({name club imagePath images}); database, host, port, user and password
# are the database's. Answers {root app zone bar meta db lib}: the root, the
# application, its root zone, navigation bar, meta information and
# database, and the root's library.
proc siteSkeleton {application database host port user password} {
    set new ::guestbook::new; set add ::guestbook::add
    set root [$new Root]
    set app [$add $root webApp [$new WebApplication {*}$application]]
    set zone [$add $app webZone [$new RootWebZone]]
    set bar [$add $app navigationBar [$new NavigationBar alignment left]]
    $add $app styleSheet [$new StyleSheet name style]
    set meta [$add $app meta [$new MetaInformation name site]]
    set db [$add $app database [$new DataBase name $database userName $user \
        userPassword $password hostName $host port $port dataBaseType mysql]]
    set lib [$add $root library [$new Library name lib]]
    return [list $root $app $zone $bar $meta $db $lib]
}

# An action of the zone, named as given, that stores its parameters with
# the insert, then shows the target page: a parameter for each column
# ({column type ...}, the types' classes without "_new"), named and typed
# as the column and handed to the insert's parameter of that name. Answers
# {action formals handler}, formals the action's parameters {column
# parameter ...}.
proc siteStoringAction {zone name insert columns target} {
    set new ::guestbook::new; set add ::guestbook::add; set ref ::guestbook::ref
    set action [$add $zone webTargets [$new WebAction name $name]]
    set op [$add $action operations [$new DataBaseOperation]]
    $ref $op filter $insert
    set formals {}
    foreach {col type} $columns {
        set fp [$add $action formalParameter [$new WebNodeFormalParam name $col]]
        $add $fp type [::c::${type}_new]
        dict set formals $col $fp
        set arg [$add $op params [$new DataSourceActualParam]]
        foreach p [::wm::elements [::wm::role $insert formalParams]] {
            if {[::wm::attr $p name] eq $col} { $ref $arg formalParam $p }
        }
        $ref [$add $arg expressions [$new WebNodeVariableExpression]] content $fp
    }
    set handler [$add $action successpage [$new ActionHandler]]
    $ref $handler targetpage $target
    return [list $action $formals $handler]
}
