# Generating from the editor as its user does (::editor::new, insert, set,
# generate): a new model generates as made; the generator's errors name the
# element, all unset references at once; a constant takes its column's type
# and one its column can't store is refused; the output folder is remembered
# across sessions, and the files an earlier generation wrote and this one
# does not are removed, nothing else.
source [file join $::env(WM_TESTS) modelling fixture.tcl]
set dir [file join [temporaryDirectory] generateSite-[pid]]
file delete -force $dir
file mkdir $dir
# The settings of these tests stay in the test's own folder.
set env(XDG_CONFIG_HOME) [file join $dir config]

proc typeOf {element} { return [::c::getClassName [firstIn $element type]] }
# The lines of the messages pane that start with the word.
proc linesOf {word} {
    return [lsearch -all -inline [split [::editor::messagesText] \n] "$word*"]
}
proc generated {folder} { lsort [glob -nocomplain -tails -directory $folder *] }

wm geometry . 1200x900+0+0
::editor::window
update

# What the role holds replaced by a new element of the type, as a user
# does: the placeholder deleted, the new one inserted in the empty role.
proc replaced {role type} {
    foreach e [::wm::elements $role] { ::editor::delete $e }
    return [::editor::insert $role $type]
}
proc newConstant {value} { return [replaced [roleOf $value expression] ConstantExpression] }

# A new model with a table "item" (title, done: Boolean), its insert with a
# value for done, and an action that runs it and goes on to the page
# "added". Answers a dict of them.
proc todoModel {} {
    set root [::editor::new]
    set app [firstIn $root webApp]
    set db [firstIn $app database]
    ::editor::set $db name todo
    set table [::editor::insert [roleOf $db dataSources] DataSourceDB]
    ::editor::set $table name item
    set title [::editor::insert [roleOf $table columns] DBColumn]
    ::editor::set $title name title
    set done [::editor::insert [roleOf $table columns] DBColumn]
    ::editor::set $done name done
    ::editor::set $done type DBBoolean
    set insert [::editor::insert [roleOf $db dataSourceModifications] DataSourceInsert]
    ::editor::set $insert name addItem
    ::editor::set $insert targetDataSource $table
    set value [::editor::insert [roleOf $insert values] DataSourceValue]
    ::editor::set $value column $done
    set constant [newConstant $value]
    ::editor::set $constant value 0
    set zone [firstIn $app webZone]
    set action [::editor::insert [roleOf $zone webTargets] WebAction]
    ::editor::set $action name add
    set operation [::editor::insert [roleOf $action operations] DataBaseOperation]
    ::editor::set $operation filter $insert
    set added [::editor::insert [roleOf $zone webTargets] WebPage]
    ::editor::set $added name added
    ::editor::set [firstIn $action successpage] targetpage $added
    return [dict create root $root app $app table $table title $title done $done insert $insert \
                value $value constant $constant action $action]
}
test generate-1 {File > New's model generates as made} -body {
    ::editor::new
    set site [file join $dir new]
    list [::editor::generate $site] [linesOf error] [lindex [linesOf Done] 0] \
        [expr {"style.css" in [generated $site]}]
} -result [list [file join $dir new] {} "Done: the site is in [file join $dir new]" 1]

test generate-2 {errors name each element once, an unnamed one by where it stands; every unset reference at once, each on a line of its own, those a deleted table leaves too} -body {
    set m [todoModel]
    set app [dict get $m app]
    set action [dict get $m action]
    # No page yet: one to hold two list outputs without a data source.
    set page [::editor::insert [roleOf [firstIn $app webZone] webTargets] WebPage]
    ::editor::set $page name start
    set components [roleOf [firstIn $page frame] components]
    ::editor::insert $components ListOutputElement
    ::editor::insert $components ListOutputElement
    ::editor::set [firstIn $action operations] filter ""
    # The table goes: the insert's target and its value's column are unset.
    ::editor::delete [dict get $m table]
    set unset [list [errorOf ::editor::generate [file join $dir unset]] [lrange [split [::editor::messagesText] \n] 1 end]]
    set app [dict get [todoModel] app]
    # A name the pane refuses, as a model file may hold it.
    ::c::setValue_internal [roleOf [firstIn $app styleSheet] name] ""
    catch {::editor::generate [file join $dir named]}
    list {*}$unset [linesOf error]
} -result [list \
    "Error during function execution: the DataBaseOperation of WebAction \"add\": its filter is not set (it refers to a DataSourceModifyOperation)
the 1st ListOutputElement of the Frame of WebPage \"start\": its dataSource is not set (it refers to a DataSource)
the 2nd ListOutputElement of the Frame of WebPage \"start\": its dataSource is not set (it refers to a DataSource)
DataSourceInsert \"addItem\": its targetDataSource is not set (it refers to a DataSourceDB)
the DataSourceValue of DataSourceInsert \"addItem\": its column is not set (it refers to a DBColumn)" \
    [list {error: the DataBaseOperation of WebAction "add": its filter is not set (it refers to a DataSourceModifyOperation)} \
         {error: the 1st ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)} \
         {error: the 2nd ListOutputElement of the Frame of WebPage "start": its dataSource is not set (it refers to a DataSource)} \
         {error: DataSourceInsert "addItem": its targetDataSource is not set (it refers to a DataSourceDB)} \
         {error: the DataSourceValue of DataSourceInsert "addItem": its column is not set (it refers to a DBColumn)} \
         {The site was not generated completely.}] \
    [list {error: Style sheet "" (the StyleSheet): the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)}]]

test generate-2.2 {the names that lack the form the site takes them in are named with the unset references, all in one run} -body {
    set m [todoModel]
    set app [dict get $m app]
    set page [::editor::insert [roleOf [firstIn $app webZone] webTargets] WebPage]
    # Names the pane refuses, as a model file may hold them.
    ::c::setValue_internal [roleOf $page name] "book page"
    ::c::setValue_internal [roleOf [firstIn $app styleSheet] name] ""
    ::editor::set [firstIn [dict get $m action] operations] filter ""
    errorOf ::editor::generate [file join $dir names]
} -result {Error during function execution: the DataBaseOperation of WebAction "add": its filter is not set (it refers to a DataSourceModifyOperation)
Web page "book page": the name can not be a file name (letters and digits, with "_", "-" and "." between them)
Style sheet "" (the StyleSheet): the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)}

test generate-2.1 {a generation warns of the roles the site does not use yet (a zone's parameters), naming each element, and of nothing else (a page's and a handler's parameters)} -body {
    set m [todoModel]
    set zone [firstIn [dict get $m app] webZone]
    set page [::editor::insert [roleOf $zone webTargets] WebPage]
    ::editor::set $page name list
    set handler [firstIn [dict get $m action] successpage]
    ::editor::set $handler targetpage $page
    set site [file join $dir unused]
    ::editor::generate $site
    set quiet [linesOf warning]
    set formal [::editor::insert [roleOf $page formalParameter] WebNodeFormalParam]
    ::editor::set $formal name id
    ::editor::set [::editor::insert [roleOf $handler params] WebNodeActualParam] formalParam $formal
    set staff [::editor::insert [roleOf $zone webTargets] SubWebZone]
    ::editor::set $staff name staff
    ::editor::insert [roleOf $staff globalparams] WebNodeFormalParam
    ::editor::generate $site
    list $quiet [linesOf warning]
} -result {{} {{warning: SubWebZone "staff": the generated site does not read a zone's parameters (globalparams) yet: they stay empty}}}

test generate-2.3 {a navigation entry whose link would show no text is warned of, naming its page and the bar; the entry stays as the model says} -body {
    set m [todoModel]
    set app [dict get $m app]
    set zone [firstIn $app webZone]
    set bar [firstIn $app navigationBar]
    # Page names and titles: none, blanks (an ideographic space among them),
    # a zero-width space; and titles a visitor sees (a letter, a dish).
    foreach {name title} [list manage "" blank " \t\u3000" zero \u200b recipes Recipes soup \U1F372] {
        set page [::editor::insert [roleOf $zone webTargets] WebPage]
        ::editor::set $page name $name
        ::editor::set $page title $title
        ::editor::set [::editor::insert [roleOf $bar elements] NavigationBarElement] target $page
    }
    # An action has no title at all.
    ::editor::set [::editor::insert [roleOf $bar elements] NavigationBarElement] target [dict get $m action]
    set site [file join $dir navigation]
    ::editor::generate $site
    set bar [readFile [file join $site navigationbar.php]]
    list [linesOf warning] [lmap page {manage blank zero recipes} { string match *\"$page.php\"* $bar }]
} -result {{{warning: WebPage "manage": its entry in the navigation bar (the NavigationBar) shows no text, an empty link no visitor sees: set the page's title, which the entry shows} {warning: WebPage "blank": its entry in the navigation bar (the NavigationBar) shows no text, an empty link no visitor sees: set the page's title, which the entry shows} {warning: WebPage "zero": its entry in the navigation bar (the NavigationBar) shows no text, an empty link no visitor sees: set the page's title, which the entry shows} {warning: WebAction "add": its entry in the navigation bar (the NavigationBar) shows no text, an empty link no visitor sees: the entry shows its target's title, and a WebAction has none}} {1 1 1 1}}

test generate-3 {a constant takes its column's type when made and when the column is set; its type can be changed and undone} -body {
    set m [todoModel]
    set value [dict get $m value]
    set made [typeOf [dict get $m constant]]
    set constant [newConstant $value]
    lappend made [typeOf $constant]
    ::editor::set $value column [dict get $m title]
    set retyped [typeOf $constant]
    ::editor::undo
    set back [typeOf $constant]
    ::editor::set $constant type DBInteger
    set changed [typeOf $constant]
    set label [::editor::undo]
    list $made $retyped $back $changed $label [typeOf $constant] \
        [errorOf ::editor::set $constant type DBColumn] [errorOf ::editor::set $constant type Heading] \
        [errorOf ::editor::set [firstIn [dict get $m table] columns] columns x]
} -result [list {DBBoolean DBBoolean} DBString DBBoolean DBInteger \
    "Set type of todo.addItem.ConstantExpression" DBBoolean \
    {"type" takes one of DBString, DBInteger, DBFloat, DBDouble, DBBigInt, DBDate, DBTimeStamp, DBBoolean, DBBlob, not "DBColumn"} \
    {"type" takes one of DBString, DBInteger, DBFloat, DBDouble, DBBigInt, DBDate, DBTimeStamp, DBBoolean, DBBlob, not "Heading"} \
    {a DBColumn has no role "columns"}]

test generate-4 {the generator writes a constant as its column stores it and refuses, naming it, one the column can't store} -body {
    set m [todoModel]
    set constant [dict get $m constant]
    set out {}
    foreach {type value} {
        DBBoolean 1   DBBoolean false   DBBoolean yes   DBBoolean ""
        DBInteger 0042   DBInteger 2147483648   DBBigInt -9223372036854775808   DBFloat 1.5e3
        DBFloat 0x10   DBFloat 1e39   DBDate 2026-02-28   DBDate 2026-02-30   DBDate 0999-12-31
        DBTimeStamp {2038-01-19 03:14:08}
        DBString {it's}
    } {
        # A value the column's type refuses is refused at entry: it comes
        # to the generator only through a change of the column's type.
        ::editor::set [dict get $m done] type DBString
        ::editor::set $constant value $value
        ::editor::set [dict get $m done] type $type
        set site [file join $dir constant]
        if {[catch {::editor::generate $site} message]} {
            lappend out [lindex [linesOf error] 0]
            continue
        }
        set fd [open [file join $site add.php]]
        set text [read $fd]
        close $fd
        regexp {VALUES \(([^)]*)\)} $text -> sql
        lappend out $sql
    }
    join $out \n
} -result {1
0
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("yes"): the Boolean column "done" takes 0, 1, true or false
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" (""): the Boolean column "done" takes 0, 1, true or false
42
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("2147483648"): the Integer column "done" takes a whole number from -2147483648 to 2147483647
-9223372036854775808
1.5e3
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("0x10"): the Float column "done" takes a number
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("1e39"): the Float column "done" takes a number within -3.402823466e38 to 3.402823466e38
'2026-02-28'
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("2026-02-30"): the Date column "done" takes a date as YYYY-MM-DD, from 1000-01-01 to 9999-12-31
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("0999-12-31"): the Date column "done" takes a date as YYYY-MM-DD, from 1000-01-01 to 9999-12-31
error: the ConstantExpression of the DataSourceValue of DataSourceInsert "addItem" ("2038-01-19 03:14:08"): the TimeStamp column "done" takes a time as YYYY-MM-DD hh:mm:ss, from 1970-01-01 00:00:01 to 2038-01-19 03:14:07
'it''s'}

test generate-5 {a constant compared with a column: typed as the column when made, written and checked as it stores it} -body {
    set m [todoModel]
    set db [::c::getParent [::c::getParent [dict get $m insert]]]
    set delete [::editor::insert [roleOf $db dataSourceModifications] DataSourceDelete]
    ::editor::set $delete name clearDone
    ::editor::set $delete targetDataSource [dict get $m table]
    set condition [replaced [roleOf $delete conditions] BinaryExpression]
    ::editor::set $condition operator =
    set column [replaced [roleOf $condition leftOperand] ColumnValueExpression]
    ::editor::set $column column [dict get $m done]
    set constant [replaced [roleOf $condition rightOperand] ConstantExpression]
    ::editor::set [firstIn [dict get $m action] operations] filter $delete
    set out [list [typeOf $constant]]
    foreach value {true maybe} {
        ::editor::set [dict get $m done] type DBString
        ::editor::set $constant value $value
        ::editor::set [dict get $m done] type DBBoolean
        if {[catch {::editor::generate [file join $dir compared]}]} {
            lappend out [lindex [linesOf error] 0]
            continue
        }
        set fd [open [file join $dir compared add.php]]
        regexp {WHERE ([^"]*)"} [read $fd] -> sql
        close $fd
        lappend out $sql
    }
    set out
} -result {DBBoolean {(`done` = 1)} {error: the ConstantExpression of the BinaryExpression of DataSourceDelete "clearDone" ("maybe"): the Boolean column "done" takes 0, 1, true or false}}

test generate-6 {the output folder is remembered for the model's file across sessions, in the config folder} -body {
    set m [todoModel]
    set model [file join $dir models todo.tcl]
    file mkdir [file dirname $model]
    ::editor::save $model
    set site [file join $dir remembered]
    ::editor::generate $site
    # Another session: nothing of this one's memory, the model opened again.
    set ::editor::outputFolders [dict create]
    ::editor::open $model
    set again [::editor::outputFolder]
    set settings [file exists [file join $dir config wm-editor output-folders]]
    # Without XDG_CONFIG_HOME: ~/.config.
    set xdg $env(XDG_CONFIG_HOME)
    set home $env(HOME)
    unset env(XDG_CONFIG_HOME)
    set env(HOME) [file join $dir home]
    set fallback [::siteFolders::settingsFile]
    set env(HOME) $home
    set env(XDG_CONFIG_HOME) $xdg
    # The dialog offers the remembered folder; for a model without one
    # NAME-site beside it, which need not exist yet (the generator alone
    # makes an output folder). Cancelled, it generates nothing.
    proc cancelOffered {} {
        if {![winfo exists .generate]} { after 50 cancelOffered; return }
        set d [.generate.folder get]
        lappend ::offered $d [file isdirectory $d]
        .generate.buttons.cancel invoke
    }
    set ::offered {}
    after 50 cancelOffered
    ::editor::generateDialog
    ::editor::save [file join $dir models other.tcl]
    set ::editor::outputFolders [dict create]
    ::editor::open [file join $dir models other.tcl]
    after 50 cancelOffered
    ::editor::generateDialog
    list [expr {$again eq $site}] $settings [expr {$fallback eq [file join $dir home .config wm-editor output-folders]}] \
        [expr {[lindex $::offered 0] eq $site}] [lindex $::offered 1] \
        [expr {[lindex $::offered 2] eq [file normalize [file join $dir models other-site]]}] [lindex $::offered 3] \
        [file exists [file join $dir models other-site]]
} -result {1 1 1 1 1 1 0 0}

test generate-6b {File > Generate's dialog offers NAME-site beside the model and one Generate makes it there; Escape, the close box, Cancel and a dialog taken away generate nothing; a name that holds a file is refused in the dialog; Browse... puts Tk's folder into the entry; "~" begins an ordinary name} -setup {
    set folder [file join $dir dialog]
    file mkdir $folder
    set ::editor::outputFolders [dict create]
    ::editor::save [file join $folder shop.tcl]
    set ::editor::outputFolders [dict create]
    # Each step is a command run once the dialog shows; answers the steps'
    # words.
    proc inDialog {steps script} {
        set ::dialogSteps $steps
        set ::dialogSeen {}
        proc nextStep {} {
            if {![winfo exists .generate] || ![llength $::dialogSteps]} {
                if {[llength $::dialogSteps]} { after 50 nextStep }
                return
            }
            set step [lindex $::dialogSteps 0]
            set ::dialogSteps [lrange $::dialogSteps 1 end]
            lappend ::dialogSeen [uplevel #0 $step]
            update
            after 50 nextStep
        }
        after 50 nextStep
        uplevel 1 $script
        return $::dialogSeen
    }
    rename ::tk_chooseDirectory ::realChooseDirectory
    proc ::tk_chooseDirectory {args} { lappend ::chooser [dict get $args -initialdir]; return $::chosen }
} -body {
    set out {}
    foreach gesture {
        {event generate .generate <Escape>}
        {uplevel #0 [wm protocol .generate WM_DELETE_WINDOW]}
        {.generate.buttons.cancel invoke}
        {destroy .generate}
    } {
        lappend out [inDialog [list {.generate.folder get} "focus -force .generate; $gesture"] {
            ::editor::generateDialog
        }] [file exists [file join $folder shop-site]]
    }
    # A file of that name: the dialog says so and stays; a folder not made yet is taken at once.
    writeFile [file join $folder shop-site] "a file"
    lappend out [inDialog {{.generate.buttons.ok invoke} {.generate.why cget -text}
                            {set ::editor::siteFolderText [file join $::folder new-site]}
                            {.generate.buttons.ok invoke}} {
        ::editor::generateDialog
    }] [expr {"add.php" in [generated [file join $folder new-site]]}] [readFile [file join $folder shop-site]]
    # Browse...: Tk's chooser starts in the nearest folder there is of the entry's.
    set ::chosen [file join $folder chosen]
    set ::chooser {}
    lappend out [inDialog {{set ::editor::siteFolderText [file join $::folder not yet here]}
                            {.generate.browse invoke} {.generate.folder get} {.generate.buttons.cancel invoke}} {
        ::editor::generateDialog
    }] $::chooser
    # "~x" is a folder of that name beside the model.
    inDialog {{set ::editor::siteFolderText ~tilde} {.generate.buttons.ok invoke}} { ::editor::generateDialog }
    lappend out [expr {"add.php" in [generated $folder/~tilde]}]
    string map [list $folder F] $out
} -cleanup {
    rename ::tk_chooseDirectory {}
    rename ::realChooseDirectory ::tk_chooseDirectory
} -result [list {F/shop-site {}} 0 {F/shop-site cancel} 0 {F/shop-site cancel} 0 {F/shop-site {}} 0 \
               {{} {"F/shop-site" is a file, not a folder: name another.} F/new-site ok} 1 {a file} \
               {F/not/yet/here {} F/chosen cancel} F 1]

# The dialog's folder goes to the generator's own path of it, no link on
# the way resolved before: a link another user made in a shared folder is
# refused by the run's rule, whatever the kernel's protection of such links.
testConstraint root [expr {[exec id -u] == 0}]
test generate-6c {a folder typed into File > Generate's dialog that is another user's link in a shared folder is refused naming the rule, nothing written through it} -constraints root -setup {
    set folder [file join $dir dialogLink]
    file delete -force $folder
    file mkdir [file join $folder shared] [file join $folder theirs]
    file attributes [file join $folder shared] -permissions 01777
    file attributes [file join $folder theirs] -permissions 0777
    file link -symbolic [file join $folder shared site] [file join $folder theirs]
    exec chown -h 4321:4321 [file join $folder shared site]
    proc okOnce {} {
        if {![winfo exists .generate]} { after 50 okOnce; return }
        set ::editor::siteFolderText $::linkPath
        .generate.buttons.ok invoke
    }
    # (A folder below the link, not made yet.)
    set ::linkPath [file join $folder shared site new]
    set protect /proc/sys/fs/protected_symlinks
    set protected [string trim [readFile $protect]]
} -body {
    # With the kernel's protection of such links off and on.
    set out {}
    foreach setting {0 1} {
        catch {writeFile $protect $setting}
        after 50 okOnce
        ::editor::generateDialog
        lappend out [string match "*it is a link another user (uid 4321) made in the shared folder*which is not followed*" [::editor::messagesText]] \
            [glob -nocomplain -tails -directory [file join $folder theirs] *]
    }
    set out
} -cleanup {
    catch {writeFile $protect $protected}
    file delete -force $folder
} -result {1 {} 1 {}}

# A new to-do model whose action has the name, generated into the site;
# answers the action and whether its file is there.
proc generatedWithAction {site name} {
    set action [dict get [todoModel] action]
    ::editor::set $action name $name
    ::editor::generate $site
    return [list $action [expr {"$name.php" in [generated $site]}]]
}

test generate-7 {a generation removes the files the one before wrote and it does not, and nothing else} -body {
    set site [file join $dir stale]
    lassign [generatedWithAction $site delete] action first
    # That generation was a while ago (generate-7.1: the one right before).
    foreach name [generated $site] { file mtime [file join $site $name] [expr {[clock seconds] - 60}] }
    # The owner's own files stay.
    foreach name {notes.txt outside} { close [open [file join $site $name] w] }
    close [open [file join $dir outside] w]
    ::editor::set $action name remove
    ::editor::generate $site
    set names [generated $site]
    list $first [expr {"delete.php" in $names}] [expr {"remove.php" in $names}] \
        [expr {"notes.txt" in $names}] [file exists [file join $dir outside]] \
        [linesOf Removed]
} -result {1 0 1 1 1 {{Removed delete.php: this generation no longer writes it}}}

test generate-7.1 {a generation right after the one before still removes the file it no longer writes} -body {
    set site [file join $dir atOnce]
    lassign [generatedWithAction $site early] action first
    ::editor::set $action name late
    ::editor::generate $site
    set names [generated $site]
    list $first [expr {"early.php" in $names}] [expr {"late.php" in $names}] [linesOf Removed]
} -result {1 0 1 {{Removed early.php: this generation no longer writes it}}}

test generate-lock {File > Generate while another generation holds the folder waits under the progress window, the editor's after scripts run meanwhile; Cancel ends the wait and generates nothing; once the folder is free it generates, leaving no lock file} -body {
    ::editor::new
    set site [file join $dir held]
    file mkdir $site
    set lock [file join $site siteLock.php]
    close [open $lock {WRONLY CREAT} 0600]
    # Another program holds the lock until its input ends.
    set holder [open |[list flock $lock sh -c {read line}] r+]
    while {![catch {exec flock -n $lock true}]} { after 20 }
    set ::during {}
    proc pressCancel {} {
        if {![winfo exists .loading]} { after 20 pressCancel; return }
        lappend ::during [winfo ismapped .loading] [.loading.message cget -text]
        .loading.cancel invoke
    }
    # Queued as the wait begins: runs before the wait ends.
    after 0 [list lappend ::during queued]
    after 300 pressCancel
    set cancelled [::editor::generate $site]
    set files [generated $site]
    set said [linesOf Cancelled]
    catch {close $holder}
    set after [::editor::generate $site]
    list $cancelled [lindex $::during 0] [lindex $::during 1] \
        [string match "*Waiting for another generation of this folder to end*" [lindex $::during 2]] \
        $files $said [expr {$after eq $site}] [expr {"style.css" in [generated $site]}] \
        [file exists $lock] [winfo exists .loading]
} -result {{} queued 1 1 siteLock.php {{Cancelled while waiting for another generation of this folder: nothing was generated.}} 1 1 0 0}

file delete -force $dir
cleanupTests
