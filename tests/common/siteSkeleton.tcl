# siteSkeleton.tcl -- the skeleton the site tests' web applications are
# built on, through the guest-book example's builder (::guestbook::new and
# ::guestbook::add): a root with the library "lib", and its application with
# the root zone, a navigation bar aligned left, the style sheet "style", the
# meta information "site" and a MySQL database.
#     source [file join $::env(WM_TESTS) common siteSkeleton.tcl]
#     lassign [siteSkeleton {name club imagePath images} $database $host $port $user $password] \
#         root app zone bar meta db lib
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
