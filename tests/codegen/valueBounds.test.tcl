# valueBounds.test.tcl -- the check of a constant (the edit path's, which
# the pane and the generator ask) and the site's check of a visitor's value
# (wm_value_ok, run by plain php after the prelude the build writes from the
# column-type table) over one table of values at every column type's ends:
# both take and refuse the same values.
# Run inside the editor.
package require tcltest
namespace import ::tcltest::*

set prelude [file join [file dirname [info nameofexecutable]] codegen siteConstants.php]
set helpers [file join [file dirname [info nameofexecutable]] codegen siteHelpers.php]

# The site's verdict on the value for the column type: "taken", or
# "refused" when the check answers with its error page.
proc siteVerdict {form value} {
    set code [format {require '%s'; require '%s'; wm_value_ok('f', base64_decode('%s'), '%s', %d); echo 'taken';} \
                  $::prelude $::helpers [binary encode base64 [encoding convertto utf-8 $value]] \
                  [dict get $form kind] [dict get $form limit]]
    set page [exec php -r $code 2>@1]
    if {$page eq "taken"} { return taken }
    if {[string match "*<p class='error'>*" $page]} { return refused }
    return "php: $page"
}

# Each case: the column type, the value and the verdict both must give.
set cases [list \
    DBInteger 2147483647 taken   DBInteger 2147483648 refused \
    DBInteger -2147483648 taken  DBInteger -2147483649 refused \
    DBInteger 007 taken          DBInteger 12a refused \
    DBBigInt 9223372036854775807 taken    DBBigInt 9223372036854775808 refused \
    DBBigInt -9223372036854775808 taken   DBBigInt -9223372036854775809 refused \
    DBFloat 3.402823466e38 taken  DBFloat -3.402823466e38 taken \
    DBFloat 1e39 refused          DBFloat -1e39 refused   DBFloat .5 taken \
    DBDouble 1e300 taken          DBDouble 1e999 refused  DBDouble -1e999 refused \
    DBDate 1000-01-01 taken       DBDate 0999-12-31 refused \
    DBDate 9999-12-31 taken       DBDate 2024-02-29 taken DBDate 2023-02-29 refused \
    DBTimeStamp {1970-01-01 00:00:00} refused  DBTimeStamp {1970-01-01 00:00:01} taken \
    DBTimeStamp {2038-01-19 03:14:07} taken    DBTimeStamp {2038-01-19 03:14:08} refused \
    DBBoolean true taken  DBBoolean False taken  DBBoolean yes refused \
    DBString [string repeat \u00e4 255] taken  DBString [string repeat x 256] refused \
]

test valueBounds-1 {the generator's constant check and the site's value check agree at every type's ends} -body {
    set out {}
    foreach {class value wanted} $cases {
        set form [::modelEdit::columnForm $class]
        set generator [expr {[::modelEdit::valueRefusal $form $value] eq "" ? "taken" : "refused"}]
        set site [siteVerdict $form $value]
        if {$generator ne $wanted || $site ne $wanted} {
            lappend out [list $class $value generator $generator site $site]
        }
    }
    set out
} -result {}

cleanupTests
