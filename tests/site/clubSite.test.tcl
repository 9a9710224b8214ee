# clubSite.test.tcl -- the club's model (tests/site/club.tcl) generated with
# our Tcl layer answering: what its pages read and hand on at run time is in
# the files (the site run drives them), and the model shapes the site can't
# carry end the run naming the element before any file is written.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
source [file join $::env(WM_TESTS) site club.tcl]
set root [club]
namespace upvar ::club g g

set work [file join [temporaryDirectory] clubSiteTest]
set out [file join $work site]

proc fileText {name} { readFile [file join $::out $name] }

test clubSite-1 {the event page reads its parameter, checks it and hands it on in each of its two forms} -body {
    generateAfresh
    set page [fileText event.php]
    list [regexp {\$ev = wm_page_param\('ev', 'text'\);\s+wm_value_ok\('ev', \$ev, 'text', 255\);} $page] \
        [regexp -all {<\?php echo wm_page_param_row\('ev', \$ev\); \?>} $page]
} -result {1 2}

test clubSite-2 {the action's success handler hands the event back in the address} -body {
    generateAfresh
    set action [fileText signUp.php]
    list [regexp {\$ev = \(isset\(\$event\) \? \$event : null\);} $action] \
        [regexp {\$wm_params = array_filter\(array\('ev' => \$ev\), 'is_scalar'\);} $action] \
        [regexp {/event\.php' \. \(count\(\$wm_params\) > 0 \? '\?' \. http_build_query} $action]
} -result {1 1 1}

test clubSite-3 {a zone's error page checks no role; a zone without one answers 403} -body {
    generateAfresh
    list [string match "*\$permission_list = '';*" [fileText noentry.php]] \
        [string match "*header('Location: ' . wm_folder() . '/noentry.php');*" [fileText boardroom.php]] \
        [string match "*wm_error_page(*403);*" [fileText safe.php]] \
        [string match "*Location: .php*" [fileText safe.php]]
} -result {1 1 1 0}

# element, role, hostile value, the error of the run
set cases [list \
    $g(ev) name {a b} \
        {Page parameter "a b": the name can not be a PHP name (letters, digits and "_", not starting with a digit)} \
    $g(ev) name {x$y} \
        {Page parameter "x$y": the name can not be a PHP name (letters, digits and "_", not starting with a digit)} \
    $g(ev) name link \
        {Page parameter "link": the name is one that PHP or the generated site uses itself ($link)} \
]
set n 0
foreach {element role value message} $cases {
    test clubSite-4.[incr n] "a page parameter named \"$value\": the run stops, no file is written" -body {
        set old [::wm::attr $element $role]
        ::c::setValue_internal [::wm::role $element $role] $value
        set result [list [catch {generateAfresh} msg options] [::userMessages::generatorError $msg $options] \
            [filesUnder $work]]
        ::c::setValue_internal [::wm::role $element $role] $old
        set result
    } -result [list 1 $message site]
}

file delete -force $work
cleanupTests
