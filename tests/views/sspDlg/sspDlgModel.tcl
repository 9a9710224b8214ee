# Pairs for the tests of the style-sheet-pair dialog, and the logging of
# ::c::getRole: the core's own command is no procedure of the scripts, so the
# recording layer does not log it, yet the dialog's exchange with the scripts
# begins with it. While ::sspTest::logRoles is 1, every call that the core
# makes (at global level, as the core evaluates) is logged as
# "c::getRole <role>"; calls from inside procedures are not. The n-th such
# call since ::sspTest::failRoleAt was set fails.
source [file join $::env(WM_TESTS) common smallModels.tcl]

namespace eval ::sspTest {
    variable logRoles 0
    variable failRoleAt 0
    variable roleCalls 0
}
if {![llength [info commands ::sspTest::coreGetRole]]} {
    rename ::c::getRole ::sspTest::coreGetRole
    proc ::c::getRole {args} {
        if {$::sspTest::logRoles && [info level] == 1} {
            set entry [list c::getRole]
            foreach a $args { lappend entry [::rec::normalise $a] }
            lappend ::rec::entries $entry
            if {[incr ::sspTest::roleCalls] == $::sspTest::failRoleAt} {
                error "recorded failure of c::getRole"
            }
        }
        return [::sspTest::coreGetRole {*}$args]
    }
}

# The log of a dialog run with the role names logged; the setup as in
# ::golden::run.
proc dialogLog {pair {setup ""}} {
    set ::sspTest::logRoles 1
    set ::sspTest::roleCalls 0
    try {
        return [::golden::run sspDlg $pair $setup]
    } finally {
        set ::sspTest::logRoles 0
        set ::sspTest::failRoleAt 0
    }
}

# A pair of the category with a value of the given type (none for "") whose
# attribute roles hold the given values (role value role value ...).
proc pair {category valueType args} {
    set pair [::wm::newElement StyleSheetPair]
    setValue $pair category $category
    if {$valueType ne ""} {
        set value [add $pair value $valueType]
        foreach {r v} $args { setValue $value $r $v }
    }
    return $pair
}

# The renewCreate entry of a log for a role object (by its log name).
proc fieldOf {log role} {
    foreach entry [split $log \n] {
        if {[lrange $entry 0 2] eq [list SpecialDialogView renewCreate $role]} { return $entry }
    }
    return ""
}
