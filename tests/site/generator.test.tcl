# generator.test.tcl -- the answers our Tcl layer gives the code generator,
# on small models built through the ::c commands: the SQL statements of
# filters, limits, joins and modifications (names in backquotes, values and
# parameters in single quotes, fit for a double-quoted PHP string), clear
# errors for what can't be SQL, roles and error pages from the zones, list
# outputs, uploads and the image copy.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join $::env(WM_TESTS) common smallModels.tcl]
proc typed {type} { return [::c::${type}_new] }

# A database with the table guest(id, name, note, photo), the table vote(id,
# guest) and a parameter-holding filter, limit and modifications.
set db [new DataBase name shop]
set guest [add $db dataSources [new DataSourceDB name guest]]
foreach {col type} {id DBInteger name DBString note DBString photo DBBlob} {
    set c [add $guest columns [new DBColumn name $col]]
    add $c type [typed $type]
    set column($col) $c
}
set vote [add $db dataSources [new DataSourceDB name vote]]
set voteGuest [add $vote columns [new DBColumn name guest]]
add $voteGuest type [typed DBInteger]

proc param {owner role name {type DBString}} {
    set p [add $owner $role [new DataSourceFormalParam name $name]]
    add $p type [typed $type]
    return $p
}
proc binary {parent role op} { add $parent $role [new BinaryExpression operator $op] }
proc colValue {parent role column} {
    set e [add $parent $role [new ColumnValueExpression]]
    ref $e column $column
    return $e
}
proc paramValue {parent role p} {
    set e [add $parent $role [new ParameterValueExpression]]
    ref $e parameter $p
    return $e
}
proc const {parent role value} {
    set e [add $parent $role [new ConstantExpression value $value]]
    add $e type [typed DBString]
    return $e
}

# byName: name = $who AND note <> 'it''s \ "$x"', projecting id and name as who.
set byName [add $db dataSources [new DataSourceProjectionFilter name byName]]
ref $byName sourceDataSource $guest
set who [param $byName formalParameters who]
set p [add $byName projectionColumns [new ColumnProjection name ""]]
ref $p column $column(id)
set p [add $byName projectionColumns [new ColumnProjection name who]]
ref $p column $column(name)
set and [binary $byName condition AND]
set eq [binary $and leftOperand =]
colValue $eq leftOperand $column(name)
paramValue $eq rightOperand $who
set ne [binary $and rightOperand <>]
colValue $ne leftOperand $column(note)
const $ne rightOperand "it's \\ \"\$x\""

set names [add $db dataSources [new DataSourceProjectionFilter name names]]
ref $names sourceDataSource $guest
set p [add $names projectionColumns [new ColumnProjection name ""]]
ref $p column $column(name)
set page [add $db dataSources [new LimitDataSource name page]]
ref $page sourceDataSouce $names
set from [param $page formalParameters from DBInteger]
set count [param $page formalParameters count DBInteger]
paramValue $page minRow $from
paramValue $page maxRow $count

set joined [add $db dataSources [new DataSourceJoin name votes joinOperator "LEFT JOIN"]]
ref $joined dataSource1 $guest
ref $joined dataSource2 $vote
ref $joined columnRef1 $column(id)
ref $joined columnRef2 $voteGuest
set counted [add $db dataSources [new DataSourceProjectionFilter name counted]]
ref $counted sourceDataSource $joined
set p [add $counted projectionColumns [new ComputationProjection computation count]]
ref $p column $voteGuest

set insert [add $db dataSourceModifications [new DataSourceInsert name addGuest]]
ref $insert targetDataSource $guest
set insName [param $insert formalParams name]
set insPhoto [param $insert formalParams photo DBBlob]
foreach {col p} [list name $insName photo $insPhoto] {
    set v [add $insert values [new DataSourceValue]]
    ref $v column $column($col)
    paramValue $v expression $p
}
set update [add $db dataSourceModifications [new DataSourceUpdate name rename]]
ref $update targetDataSource $guest
set upId [param $update formalParams id DBInteger]
set upName [param $update formalParams name]
set v [add $update values [new DataSourceValue]]
ref $v column $column(name)
paramValue $v expression $upName
set eq [binary $update conditions =]
colValue $eq leftOperand $column(id)
paramValue $eq rightOperand $upId
set delete [add $db dataSourceModifications [new DataSourceDelete name forget]]
ref $delete targetDataSource $guest
set delId [param $delete formalParams id DBInteger]
set not [add $delete conditions [new UnaryExpression operator NOT]]
set eq [binary $not operand =]
colValue $eq leftOperand $column(id)
paramValue $eq rightOperand $delId
set flagged [add $db dataSources [new DataSourceProjectionFilter name flagged]]
ref $flagged sourceDataSource $guest
set yes [param $flagged formalParameters yes DBBoolean]
set eq [binary $flagged condition =]
colValue $eq leftOperand $column(note)
paramValue $eq rightOperand $yes

set statements [list \
    $guest {SELECT * FROM `guest`} \
    $byName {SELECT `id`, `name` AS `who` FROM `guest` WHERE ((`name` = '$who') AND (`note` <> 'it''s \\\\ \"\$x\"'))} \
    $page {SELECT * FROM (SELECT `name` FROM `guest`) AS `names` LIMIT " . intval($from) . ", " . intval($count) . "} \
    $counted {SELECT COUNT(`vote`.`guest`) FROM `guest` LEFT JOIN `vote` ON `guest`.`id` = `vote`.`guest`} \
    $joined {SELECT * FROM `guest` LEFT JOIN `vote` ON `guest`.`id` = `vote`.`guest`} \
    $insert {INSERT INTO `guest` (`name`, `photo`) VALUES ('$name', '$photo')} \
    $update {UPDATE `guest` SET `name` = '$name' WHERE (`id` = '$id')} \
    $delete {DELETE FROM `guest` WHERE (NOT (`id` = '$id'))} \
    $flagged {SELECT * FROM `guest` WHERE (`note` = $yes)}]
set n 0
foreach {element sql} $statements {
    test getSQLQuery-1.[incr n] "the statement of [::wm::attr $element name]" -body {
        getSQLQuery $element
    } -result $sql
}

# Model text can't leave its quotes, and the statement stays one PHP string.
test getSQLQuery-2 {names and values with backquotes, quotes and dollars stay quoted} -body {
    set t [new DataSourceDB name "a`b\$c"]
    set f [new DataSourceProjectionFilter name f]
    ref $f sourceDataSource $t
    set eq [binary $f condition =]
    const $eq leftOperand "x' OR '1'='1"
    const $eq rightOperand "\\' \$y {\${phpinfo()}}"
    getSQLQuery $f
} -result {SELECT * FROM `a``b\$c` WHERE ('x'' OR ''1''=''1' = '\\\\'' \$y {\${phpinfo()}}')}

# What can't be SQL is the command's error, naming the element.
set cases {
    {an unknown operator} {
        set f [new DataSourceProjectionFilter name bad]
        ref $f sourceDataSource $::guest
        set e [binary $f condition "; DROP TABLE x; --"]
        const $e leftOperand 1
        const $e rightOperand 2
        set f
    } {DataSourceProjectionFilter "bad": unknown operator "; DROP TABLE x; --"}
    {a filter without a source} {
        new DataSourceProjectionFilter name lost
    } {DataSourceProjectionFilter "lost": no source data source is set}
    {a parameter of another data source} {
        set f [new DataSourceProjectionFilter name other]
        ref $f sourceDataSource $::guest
        set e [binary $f condition =]
        colValue $e leftOperand $::column(id)
        paramValue $e rightOperand $::who
        set f
    } {DataSourceProjectionFilter "other": the parameter "who" is not one of its own}
    {a parameter name that is no PHP variable} {
        set f [new DataSourceProjectionFilter name odd]
        ref $f sourceDataSource $::guest
        set p [param $f formalParameters "x;y"]
        set e [binary $f condition =]
        colValue $e leftOperand $::column(id)
        paramValue $e rightOperand $p
        set f
    } {Formal parameter "x;y": the name can not be a PHP name (letters, digits and "_", not starting with a digit)}
    {a computation that is no function name} {
        set f [new DataSourceProjectionFilter name calc]
        ref $f sourceDataSource $::guest
        set p [add $f projectionColumns [new ComputationProjection computation "sleep(5)--"]]
        ref $p column $::column(id)
        set f
    } {SQL function "sleep(5)--": the name is not the name of an SQL function (letters, digits and "_", not starting with a digit)}
    {a limit bound that is not a number} {
        set l [new LimitDataSource name lim]
        ref $l sourceDataSouce $::guest
        const $l minRow 0
        const $l maxRow "1; DROP"
        set l
    } {LimitDataSource "lim": the row bound "1; DROP" is not a whole number}
    {a limit over a filter with parameters} {
        set l [new LimitDataSource name over]
        ref $l sourceDataSouce $::byName
        set l
    } {LimitDataSource "over": the parameter "who" is not one of its own}
    {a filter that is its own source} {
        set f [new DataSourceProjectionFilter name loop]
        ref $f sourceDataSource $f
        set f
    } {DataSourceProjectionFilter "loop": the data source DataSourceProjectionFilter "loop" is its own source}
    {an insert into a filter} {
        set i [new DataSourceInsert name into]
        ref $i targetDataSource $::byName
        set i
    } {DataSourceInsert "into": the target must be a table}
    {an update without values} {
        set u [new DataSourceUpdate name none]
        ref $u targetDataSource $::guest
        set u
    } {DataSourceUpdate "none": an update without values}
    {a page} {
        new WebPage name p
    } {WebPage "p": can not be turned into SQL}
    {a table without a name} {
        new DataSourceDB
    } {A table has no name}
}
set n 0
foreach {what build message} $cases {
    test getSQLQuery-3.[incr n] "$what is an error" -body {
        list [catch {getSQLQuery [eval $build]} msg] $msg
    } -result [list 1 $message]
}

test getSQLQuery-4 {a deep condition is translated without deep recursion} -body {
    set f [new DataSourceProjectionFilter name deep]
    ref $f sourceDataSource $guest
    set at [binary $f condition OR]
    for {set i 0} {$i < 3000} {incr i} {
        const $at leftOperand $i
        set at [binary $at rightOperand OR]
    }
    const $at leftOperand a
    const $at rightOperand b
    set sql [getSQLQuery $f]
    list [regexp -all { OR } $sql] [string range $sql 0 36] \
        [expr {[string first "('2999' OR ('a' OR 'b'))" $sql] > 0}] \
        [expr {[regexp -all {\(} $sql] == [regexp -all {\)} $sql]}]
} -result {3001 {SELECT * FROM `guest` WHERE ('0' OR (} 1 1}

test uploads-1 {an insert into a blob column carries an upload; its parameter names it} -body {
    set plain [new DataSourceInsert name plain]
    ref $plain targetDataSource $guest
    list [isBinaryDataInvolved $insert] [getNameOfBlob $insert] [isBinaryDataInvolved $plain] \
        [catch {getNameOfBlob $plain} msg] $msg
} -result {1 photo 0 1 {DataSourceInsert "plain": no parameter carries the uploaded file}}

test isBlob-1 {a file field and a blob parameter are binary; a text field is not} -body {
    set out {}
    foreach variable [list [new FormularFileElement name f] [new FormularTextElement name t] \
                          [set bp [new WebNodeFormalParam name b]]] {
        set e [new WebNodeVariableExpression]
        ref $e content $variable
        lappend out $e
    }
    add $bp type [typed DBBlob]
    lmap e $out {isBlob $e}
} -result {1 0 1}

# Zones: roles and the error page come from the innermost zone that has them.
set app [new WebApplication name site imagePath img]
set zone [add $app webZone [new RootWebZone]]
set login [add $zone webTargets [new WebPage name login]]
set open [add $zone webTargets [new WebPage name open]]
set area [add $zone webTargets [new SubWebZone name area]]
set inner [add $area webTargets [new WebPage name inner]]
set deeper [add $area webTargets [new SubWebZone name deeper]]
set deep [add $deeper webTargets [new WebPage name deep]]
set action [add $deeper webTargets [new WebAction name act]]
set admin [add $app roles [new WebRole name admin]]
set editor [add $app roles [new WebRole name editor]]
foreach r [list $admin $editor] {
    set rr [add $area roles [new WebRoleRef]]
    ref $rr role $r
}
set rr [add $deeper roles [new WebRoleRef]]
ref $rr role $admin
ref $zone errorLink $login
ref $deeper errorLink $open

test zones-1 {roles and error pages walk to the enclosing zones} -body {
    lmap target [list $open $inner $deep $action $area] {
        list [getRoleList $target] [getErrorLink $target]
    }
} -result {{{} login} {{admin editor} login} {admin open} {admin open} {{admin editor} login}}

test zones-2 {a target outside any zone is open and has no error page} -body {
    list [getRoleList [new LinkTargetExtern name x]] [getErrorLink [new WebPage name alone]]
} -result {{} {}}

test zones-3 {the error page of a zone checks no role, also inside the zone it guards} -body {
    set side [add $zone webTargets [new SubWebZone name side]]
    ref [add $side roles [new WebRoleRef]] role $admin
    set refused [add $side webTargets [new WebPage name refused]]
    set guarded [add $side webTargets [new WebPage name guarded]]
    ref $side errorLink $refused
    lmap target [list $refused $guarded $login] { list [getRoleList $target] [getErrorLink $target] }
} -result {{{} refused} {admin refused} {{} login}}

test zones-4 {only a zone of the page's own application makes it an error page} -body {
    set kept [add $area webTargets [new WebPage name kept]]
    set other [new WebApplication name other]
    set otherZone [add $other webZone [new RootWebZone]]
    set loose [new SubWebZone name loose]
    set looseInner [add $loose webTargets [new SubWebZone name looseInner]]
    set out {}
    foreach naming [list $otherZone $loose $looseInner $area] {
        ref $naming errorLink $kept
        lappend out [getRoleList $kept]
    }
    set out
} -result {{admin editor} {admin editor} {admin editor} {}}

# List outputs.
set frame [add $inner frame [new Frame]]
set list [add $frame components [new ListOutputElement]]
ref $list dataSource $byName
set block [new CustomStyleSheetBlock name guestList]
ref $list styleSheetBlock $block
foreach col {id id name} {
    set c [add $list actionConnections [new ActionConnection]]
    set ap [add $c actualParams [new ListOutputActualParam]]
    ref $ap columnRef $column($col)
}

test listOutput-1 {a list output: its page, its class, its ID columns once each, not paged} -body {
    list [getWebpageName $list] [getStyleSheetBlock $list] [getHiddenColumns $list] \
        [isLimitDataSource $list]
} -result {inner guestList {id name} 0}

test listOutput-1.1 {a column whose name holds a blank stays one ID column} -body {
    set c [add $list actionConnections [new ActionConnection]]
    set ap [add $c actualParams [new ListOutputActualParam]]
    ref $ap columnRef [new DBColumn name "first name"]
    set columns [getHiddenColumns $list]
    ::c::extract $c
    list [llength $columns] [lindex $columns end]
} -result {3 {first name}}

test listOutput-2 {over a limit the list pages its rows; no block, no class} -body {
    set paged [add $frame components [new ListOutputElement]]
    ref $paged dataSource $page
    list [isLimitDataSource $paged] [getStyleSheetBlock $paged] [getHiddenColumns $paged]
} -result {1 {} {}}

test listOutput-3 {a class name that could leave its attribute is an error} -body {
    ::c::setValue_internal [::wm::role $block name] "x' onclick='alert(1)"
    set r [list [catch {getStyleSheetBlock $list} msg] $msg]
    ::c::setValue_internal [::wm::role $block name] guestList
    set r
} -result {1 {Style sheet block "x' onclick='alert(1)": the name is no CSS class name (letters, digits, "-" and "_", starting with a letter or "_", or with "-" and one of them)}}

# The image copy: only regular files of the model's folder or below.
set work [file join [temporaryDirectory] copyFileTest]
file delete -force $work
file mkdir [file join $work model img] [file join $work out]
# (The logo holds a PNG's first bytes: only a picture is copied.)
foreach f {model/img/logo.png secret.txt} {
    set c [open [file join $work $f] wb]; puts -nonewline $c \x89PNG\r\n\x1a\n$f; close $c
}
set keptFile $::editor::file
set ::editor::file [file join $work model m.tcl]

set outside "lies outside the model's folder \"[file normalize [file join $work model]]\" (an image comes from there or below)"
set copies [list \
    img/logo.png {{} logo.png} \
    [file join $work model img logo.png] {{} logo.png} \
    ../secret.txt [list $outside {}] \
    $work/secret.txt [list $outside {}] \
    img/missing.png {{does not exist} {}}]
set n 0
foreach {image result} $copies {
    test copyFile-1.[incr n] "copying $image" -body {
        file delete -force {*}[glob -nocomplain -directory [file join $work out] *]
        list [::generator::copyFile $image [file join $work out]] \
            [glob -nocomplain -tails -directory [file join $work out] *]
    } -result $result
}
set ::editor::file $keptFile
file delete -force $work

cleanupTests
