# forms.test.tcl -- runs of the code generator over forms: the form block of
# a page with every kind of element and conditions over two definitions
# (a golden text, php -l, xmllint), the hand-over to each kind of target,
# tables of cases of rows, selects and conditions, escaping of model texts,
# and two forms on one page posted to with php.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join $::env(WM_TESTS) codegen fixture.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
set root [fixture]
set goldenDir [file join [file dirname [info script]] golden forms]
set outDir [file join [::tcltest::temporaryDirectory] formsOut]

# The text of a file generated into $::outDir.
proc generated {name} { readFile [file join $::outDir $name] }
# The form blocks of a generated file, in order.
proc forms {file} {
    regexp -all -inline {<!-- Start Formular -->.*?<!-- Ende Formular -->} [generated $file]
}
proc golden {name text} {
    set path [file join $::goldenDir $name.golden]
    if {[info exists ::env(WM_GOLDEN_UPDATE)]} {
        file mkdir $::goldenDir
        writeFile $path $text
    }
    return [expr {[readFile $path] eq $text ? "same" : "differs:\n$text"}]
}
proc phpLint {file} {
    if {[catch {exec php -l [file join $::outDir $file]} out]} { return $out }
    return ok
}
# Markup without its PHP blocks, checked for well-formedness.
proc xmlWellFormed {text} {
    regsub -all {<\?php.*?\?>} $text {} markup
    set path [file join $::outDir markup.xml]
    writeFile $path "<div>$markup</div>"
    if {[catch {exec xmllint --noout $path} out]} { return $out }
    return ok
}

# The library's condition definitions.
set lib [::c::getFirst [::wm::role $root library]]
set notEmpty [add $lib formularconditions [new FormularConditionDefinition name notEmpty \
    body {if (empty($fieldValue)) { $error = "leer"; }}]]
set range [add $lib formularconditions [new FormularConditionDefinition name inRange \
    body {if ($fieldValue < $min || $fieldValue > $max) { $error = "nicht in $min..$max"; }}]]
add $range params [new FormularConditionFormalParam name {$min}]
add $range params [new FormularConditionFormalParam name {$max}]
add $lib formularconditions [new FormularConditionDefinition name unused body {$error = "";}]

set db [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] database]]
set customers [add $db dataSources [new DataSourceDB name customers]]
set presetSource [new FormularTextElement name customer]

# An element of the given type with its condition: on the definition def
# (none when empty) with the given arguments.
proc element {form type def arguments args} {
    set e [add $form elements [new $type {*}$args]]
    set cond [add $e condition [new FormularCondition]]
    if {$def ne ""} { ::c::setValue_internal [::wm::role $cond condition] $def }
    foreach a $arguments { add $cond params [new FormularConditionActualParam value $a] }
    return $e
}
proc option {select type args} { add $select options [new $type {*}$args] }
proc form {frame target} {
    set f [add $frame components [new Formular]]
    ::c::setValue_internal [::wm::role $f action] $target
    return $f
}
# The page of the given name, in the root zone or a sub-zone of it.
proc pageNamed {name} { elementNamed $::root WebPage $name }

set saveAction [add [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] webZone]] \
    webTargets [new WebAction name save]]
::c::setValue_internal [::wm::role [add $saveAction successpage [new ActionHandler]] targetpage] $startPage
set startFrame [::c::getFirst [::wm::role $startPage frame]]
set lastPage [pageNamed last]
# The element whose value presets others stands in a form of the last page:
# a reference must name an element of the model.
add [form [::c::getFirst [::wm::role $lastPage frame]] $lastPage] elements $presetSource
add $presetSource condition [new FormularCondition]
set form [form $startFrame $lastPage]
set age [element $form FormularTextElement $range {1 99} name age label Age description Jahre]
::c::setValue_internal [::wm::role $age pvalue] $presetSource
element $form FormularPasswordElement $notEmpty {} name secret label Passwort description geheim
set colour [element $form FormularSelectElement $notEmpty {} name colour label Farbe \
    description {} size 1 multiple 0]
option $colour FormularConstantSelectOption values {'red', 'green'}
set who [element $form FormularSelectElement {} {} name who label Kunde description {} \
    size 3 multiple 0]
option $who FormularDataSourceSelectOption
::c::setValue_internal [::wm::role [::c::getFirst [::wm::role $who options]] values] $customers
set tags [element $form FormularSelectElement $range {0 9} name tags label Tags description {} \
    size 5 multiple 1]
option $tags FormularPHPScriptSelectOption script {$values = array('a', 'b');}
set size [element $form FormularRadioGroupElement {} {} name size label Groesse]
add $size elements [new FormularRadioElement value s label Klein]
add $size elements [new FormularRadioElement value l label Gross]
element $form FormularCheckboxElement {} {} name news label Newsletter value ja

test forms-1 {the form block of the start page} -body {
    generate
    golden startForm [lindex [forms start.php] 0]
} -result same

test forms-2 {the generated page passes php -l and the form's markup is well-formed} -body {
    generate
    list [phpLint start.php] [xmlWellFormed [lindex [forms start.php] 0]]
} -result {ok ok}

# Each case: a form on the page inner (the script fills the form $f), and
# what its block holds (+) and does not hold (-).
set innerFrame [::c::getFirst [::wm::role [pageNamed inner] frame]]
set isNumber [add $lib formularconditions [new FormularConditionDefinition name isNumber \
    body {if (!is_numeric($fieldValue)) { $error = "keine Zahl"; }}]]
set cases {
    {a form without elements: only the button row, no function, no call, the hand-over at once} {} {
        + "<table cellpadding='3'>\n   \n   <tr><td><input type='hidden' name='wm_form' value='form1'>"
        + "/* Definition von Konsistenzcheck-Funktionen */\n      \n      \n      if (count"
        + "if (count(\$condresult) == 0) \{\n         /* Einbinden der aufgerufenen Action */\n         \$wm_handing_form = 'inner.php form1';\n         $params = $_GET;"
        - "wm_refusals"
        - "function_exists" - "Aufruf"
    }
    {a form on the page inner posts to inner.php with the method of a page} {} {
        + "action='inner.php' method='GET'" + "'/last.php'"
    }
    {a form targeting the web action save posts and includes save.php} {::c::setValue_internal [::wm::role $f action] $::saveAction} {
        + "method='POST'"
        + "/* Einbinden der aufgerufenen Action */\n         \$wm_handing_form = 'inner.php form1';\n         wm_run_action(__DIR__ . \"/save.php\");\n         \$condresult = wm_refusals();"
        + "wm_form_sent('form1', 'POST')"
    }
    {a form without style-sheet block has an empty class} {} { + "<form class='' " }
    {a text field without preset value shows what a refused post sent, else nothing} {
        element $f FormularTextElement {} {} name plain label Plain description d
    } { + "name='plain' value='<?php echo wm_html(wm_shown('form1', 'plain', null)); ?>'></input>" - "echo wm_html($" }
    {a password field with a preset value echoes nothing} {
        set e [element $f FormularPasswordElement {} {} name pw label Pw description d]
        ::c::setValue_internal [::wm::role $e pvalue] $::presetSource
    } { + "type='password' name='pw' value=''></input>" - "$customer" - "wm_shown" }
    {a text area with a preset value shows what a refused post sent, else the escaped variable} {
        set e [element $f FormularTextAreaElement {} {} name note label Note description d]
        ::c::setValue_internal [::wm::role $e pvalue] $::presetSource
    } { + "<textarea id='form1-note' name='note'><?php echo wm_html(wm_shown('form1', 'note', $customer)); ?></textarea>" }
    {a file field shows no file sent} {
        element $f FormularFileElement {} {} name upload label Datei description d
    } { + "<input id='form1-upload' type='file' name='upload' value=''></input>" - "wm_shown" }
    {a checkbox with description and preset value prints neither, only the state a refused post chose} {
        set e [element $f FormularCheckboxElement {} {} name cb label Cb value v description Beschreibung]
        ::c::setValue_internal [::wm::role $e pvalue] $::presetSource
    } {
        + "<td><input id='form1-cb' type='checkbox' name='cb' value='v'<?php echo wm_shown_checked('form1', 'cb', 'v'); ?>> </input></td></tr>"
        - "Beschreibung" - "$customer" - "checked='checked'"
    }
    {a select with multiple false ends its tag in a blank} {
        option [element $f FormularSelectElement {} {} name s label S size 2 multiple 0] \
            FormularConstantSelectOption values 1
    } { + "<select name='s' size='2' >" - "multiple" }
    {a multi-select sends every chosen value} {
        option [element $f FormularSelectElement $::notEmpty {} name m label M size 5 multiple 1] \
            FormularConstantSelectOption values 1
    } { + "<select name='m[]' size='5' multiple='multiple'>" + "notEmpty(\"M\", wm_request_list('m'))" }
    {a radio group: both inputs named after the group, its own label in no row} {
        set g [element $f FormularRadioGroupElement {} {} name colour label Farbwahl]
        add $g elements [new FormularRadioElement value r label Rot]
        add $g elements [new FormularRadioElement value g label Gruen]
    } {
        + "<tr><td><label for='form1-colour-r'>Rot</label></td>\n   <td><input id='form1-colour-r' type='radio' name='colour' value='r'<?php echo wm_shown_checked('form1', 'colour', 'r'); ?>> </input></td></tr>\n   \n   <tr><td><label for='form1-colour-g'>Gruen</label></td>\n   <td><input id='form1-colour-g' type='radio' name='colour' value='g'<?php"
        - "Farbwahl"
    }
    {a radio group without radio elements prints only a line break} {
        element $f FormularRadioGroupElement {} {} name empty label E
    } { + "<table cellpadding='3'>\n   \n   \n   \n   <tr><td><input type='hidden'" }
    {notEmpty, isNumber, notEmpty: isNumber's function, then notEmpty's, then three calls} {
        element $f FormularTextElement $::notEmpty {} name a label A description {}
        element $f FormularTextElement $::isNumber {} name b label B description {}
        element $f FormularTextElement $::notEmpty {} name c label C description {}
    } {
        + "function wmf_isNumber($fieldName, $fieldValue) \{\n         if (!is_numeric($fieldValue)) \{ $error = \"keine Zahl\"; \}\n         if (!empty($error)) \{ return array($fieldName => $error); \}\n         else \{ return array(); \}\n      \} \}\n      \n      if (!function_exists('wmf_notEmpty')) \{ function wmf_notEmpty($fieldName, $fieldValue) \{"
        + "notEmpty(\"A\", (string)wm_request('a'));\n      \n      /* Aufruf des Konsistenzchecks */\n      $condresult = $condresult + wmf_isNumber(\"B\", (string)wm_request('b'));\n      \n      /* Aufruf des Konsistenzchecks */\n      $condresult = $condresult + wmf_notEmpty(\"C\", (string)wm_request('c'));"
    }
    {elements whose conditions name no definition: neither function nor call} {
        element $f FormularTextElement {} {1 2} name a label A description {}
        element $f FormularCheckboxElement {} {} name b label B value 1
    } { - "function_exists" - "Aufruf" }
    {a label with quote, dollar and backslash stays one PHP literal and is escaped in the row} {
        element $f FormularTextElement $::notEmpty {} name it's label {Say "hi" $x \ <b>} description {a&b}
    } {
        + {notEmpty("Say \"hi\" \$x \\ <b>", (string)wm_request('it\'s'))}
        + "<label for='form1-it&#39;s'>Say &quot;hi&quot; $x \\ &lt;b&gt;</label>" + "<td>a&amp;b</td>"
    }
}
proc check {text expectations} {
    set failed {}
    foreach {sign fragment} $expectations {
        set found [expr {[string first $fragment $text] >= 0}]
        if {$found != ($sign eq "+")} { lappend failed "$sign $fragment" }
    }
    return $failed
}
set n 0
foreach {title script expectations} $cases {
    test forms-3.[incr n] $title -body {
        set f [form $::innerFrame $::lastPage]
        eval $script
        generate
        set block [lindex [forms inner.php] 0]
        ::c::extract $f
        set result [check $block $expectations]
        if {$result ne ""} { lappend result $block }
        list $result [phpLint inner.php] [xmlWellFormed $block]
    } -result {{} ok ok}
}

test forms-3.0 {a target that gives neither method nor hand-over (a form field) is refused, naming the form and the role, before any file} -body {
    set f [form $::innerFrame $::lastPage]
    ::c::setValue_internal [::wm::role $f action] $::presetSource
    file delete -force $::outDir
    set failed [catch generate message]
    ::c::extract $f
    list $failed [string match {*Formular of * its reference action names FormularTextElement "customer", which is not a WebNode} $message] \
        [glob -nocomplain -directory $::outDir *]
} -result {1 1 {}}

test forms-4 {a form in the global frame has an empty address and a name of its own, followed by the mark of the frame's showing} -body {
    set f [form $::globalFrame $::lastPage]
    generate
    set text [readFile [file join $::outDir GlobalFrame.php]]
    set block [lindex [forms GlobalFrame.php] 0]
    ::c::extract $f
    list [string match "*<?php wm_showing_start('top'); ?>*<div*" $text] \
        [check $block {+ "action='' method='GET'" + "value='globalForm1<?php echo wm_showing('top'); ?>'"
            + "wm_form_sent('globalForm1' . wm_showing('top'), 'GET')"}]
} -result {1 {}}

test forms-5 {a definition whose name is no PHP identifier ends the run before any file} -body {
    set bad [add $::lib formularconditions [new FormularConditionDefinition name {x(); y} body {}]]
    set result [list [catch generate msg] $msg [glob -nocomplain -directory $::outDir *]]
    ::c::extract $bad
    set result
} -result [list 1 {Error during function execution: Form condition definition "x(); y": the name can not be a PHP name (letters, digits and "_", not starting with a digit)} {}]

test forms-6 {a formal parameter that is no PHP variable, or named twice, ends the run before any file} -body {
    set out {}
    foreach names {value {$1x} {{$a b}} $ {$this} {$min $min} {$fieldValue}} {
        set bad [add $::lib formularconditions [new FormularConditionDefinition name notEmpty body {}]]
        foreach name $names { add $bad params [new FormularConditionFormalParam name $name] }
        lappend out [catch generate msg] [string map {"Error during function execution: " ""} $msg] \
            [llength [glob -nocomplain -directory $::outDir *]]
        ::c::extract $bad
    }
    join $out \n
} -result [join {
    1 {Form condition parameter "value": the name is no PHP variable of a function's own ("$" and a name of letters, digits and "_", not starting with a digit, nor one of PHP's, $this, $GLOBALS, $_GET ...)} 0
    1 {Form condition parameter "$1x": the name is no PHP variable of a function's own ("$" and a name of letters, digits and "_", not starting with a digit, nor one of PHP's, $this, $GLOBALS, $_GET ...)} 0
    1 {Form condition parameter "$a b": the name is no PHP variable of a function's own ("$" and a name of letters, digits and "_", not starting with a digit, nor one of PHP's, $this, $GLOBALS, $_GET ...)} 0
    1 {Form condition parameter "$": the name is no PHP variable of a function's own ("$" and a name of letters, digits and "_", not starting with a digit, nor one of PHP's, $this, $GLOBALS, $_GET ...)} 0
    1 {Form condition parameter "$this": the name is no PHP variable of a function's own ("$" and a name of letters, digits and "_", not starting with a digit, nor one of PHP's, $this, $GLOBALS, $_GET ...)} 0
    1 {Form condition definition "notEmpty": its parameter "$min" is named twice (or is one of the function's own, $fieldName and $fieldValue)} 0
    1 {Form condition definition "notEmpty": its parameter "$fieldValue" is named twice (or is one of the function's own, $fieldName and $fieldValue)} 0
} \n]

# Two forms on the page inner, run with php: a request of the first runs
# only its checks and its hand-over (the redirect ends the page), one of the
# second only the second's; of two errors under one label the first shows;
# a request without the session's token runs no form and shows the error
# page. The page touches no data, so the driver stands in for the connection.
set driver [file join $outDir driver.php]
proc runPage {query args} {
    set options $args
    set c [open $::driver wb]
    puts $c {<?php
parse_str(getenv('WM_QUERY'), $_GET);
// A visitor's session with its secret; "tok" in the query stands for its token.
session_save_path(sys_get_temp_dir());
session_id('wmformsvisitor');
session_start();
$_SESSION = array('wm_token_key' => 'sec');
if (isset($_GET['wm_token']) && $_GET['wm_token'] === 'tok') { $_GET['wm_token'] = hash_hmac('sha256', session_id(), 'sec'); }
// A post's fields where the test runs the page as a post's target.
if (getenv('REQUEST_METHOD') === 'POST') { $_POST = $_GET; $_GET = array(); }
$_REQUEST = $_GET + $_POST;
$_SERVER['SCRIPT_NAME'] = '/site/inner.php';
$_SERVER['SERVER_PROTOCOL'] = 'HTTP/1.1';
register_shutdown_function(function () { echo "[end]"; });
// The value of the variable that presets fields.
$customer = 'Ann <&>';
// The page reads no data: stand-ins for the connection where PHP has no mysql_*.
if (!function_exists('mysql_pconnect')) {
    function mysql_pconnect($h, $u, $p) { return 'link'; }
    function mysql_select_db($d, $l) { return true; }
    function mysql_set_charset($c, $l) { return true; }
    function mysql_query($q, $l = null) { return true; }
}}
    close $c
    set ::env(WM_QUERY) $query
    exec php -d auto_prepend_file=$::driver {*}$options [file join $::outDir inner.php] 2>@1
}
test forms-6 {two forms on one page: only the submitted form runs} -setup {
    set one [form $::innerFrame $::lastPage]
    element $one FormularTextElement $::notEmpty {} name a label A description {}
    element $one FormularTextElement $::isNumber {} name a2 label A description {}
    set two [form $::innerFrame $::startPage]
    element $two FormularTextElement $::isNumber {} name b label B description {}
    generate
} -body {
    set result {}
    foreach query {
        Submit=Submit&wm_form=form1&a=&a2=x&b=x&wm_token=tok
        Submit=Submit&wm_form=form1&a=y&a2=1&b=x&wm_token=tok
        Submit=Submit&wm_form=form2&a=&a2=x&b=x&wm_token=tok
        Submit=Submit&wm_form=form2&a=&a2=x&b=7&wm_token=tok
        a=&b=x
        Submit=Submit&wm_form=form1&a=y&a2=1&b=x
        Submit=Submit&wm_form=form2&a=&a2=x&b=7&wm_token=forged
    } {
        set page [runPage $query]
        lappend result [list [regexp -all {Fehler in Feld '([^']*)': ([^<]*)<} $page] \
            [regexp -inline -all {Fehler in Feld '[^']*': [^<]*} $page] \
            [regexp -all {<form } $page] [expr {[string first {[end]} $page] >= 0}] \
            [regexp -all {<h1>Fehler</h1>} $page]]
    }
    set result
} -cleanup {
    ::c::extract $one
    ::c::extract $two
} -result {{1 {{Fehler in Feld 'A': leer}} 2 1 0} {0 {} 0 1 0} {1 {{Fehler in Feld 'B': keine Zahl}} 2 1 0} {0 {} 1 1 0} {0 {} 2 1 0} {0 {} 0 1 1} {0 {} 0 1 1}}

# A form's hand-over runs its action's file from the page's folder: a file
# of the action's name in a folder of PHP's include_path (PEAR's Mail.php,
# Log.php in /usr/share/php), or in the working folder, is never run in its
# place, whatever folder the page is run from.
test forms-6.1 {a form's hand-over runs the site's own action file, never one of its name on the include_path or in the working folder} -setup {
    set one [form $::innerFrame $::saveAction]
    generate
    set planted [file join $::outDir planted]
    file mkdir $planted
    set c [open [file join $planted save.php] w]
    puts $c {<?php echo "[planted]"; exit;}
    close $c
    set here [pwd]
} -body {
    cd $planted
    set ::env(REQUEST_METHOD) POST
    set ::env(CONTENT_LENGTH) 0
    set page [runPage Submit=Submit&wm_form=form1&wm_token=tok -d include_path=$planted:.]
    list [string first {[planted]} $page] [expr {[string first {[end]} $page] >= 0}]
} -cleanup {
    cd $here
    unset -nocomplain ::env(REQUEST_METHOD) ::env(CONTENT_LENGTH)
    ::c::extract $one
    file delete -force $planted
} -result {-1 1}

test forms-7 {two forms naming one web action: its page prints the parameters of both} -body {
    set result {}
    foreach {name value} {x 1 y 2} {
        set f [form $::innerFrame $::saveAction]
        lappend made $f
        set p [add $f actualParams [new WebNodeActualParam]]
        # The parameter is one of the action's: a reference names an
        # element of the model.
        set formal [add $::saveAction formalParameter [new WebNodeFormalParam name $name]]
        add $formal type [new DBString]
        lappend made $formal
        ::c::setValue_internal [::wm::role $p formalParam] $formal
        add $p expressions [new WebNodeConstantExpression value $value]
    }
    generate
    foreach f $made { ::c::extract $f }
    set page [generated save.php]
    list [regexp -all -inline {\$[xy] = "[12]";} $page] [phpLint save.php]
} -result {{{$x = "1";} {$y = "2";}} ok}

test forms-7.1 {a form whose target is a page hands its values there under its mark, each read and checked as the page's own (not by its name under that mark), which the page's form hands on} -body {
    set formal [add $::lastPage formalParameter [new WebNodeFormalParam name n]]
    add $formal type [new DBInteger]
    set made {}
    foreach kind {field constant} {
        set p [add $::form actualParams [new WebNodeActualParam]]
        lappend made $p
        ::c::setValue_internal [::wm::role $p formalParam] $formal
        if {$kind eq "field"} {
            ::c::setValue_internal [::wm::role [add $p expressions [new WebNodeVariableExpression]] content] $::age
        } else {
            add $p expressions [new WebNodeConstantExpression value 7]
        }
    }
    generate
    set lines {}
    foreach line [split [generated last.php] \n] {
        if {[regexp {\$n\M|wm_sent_from} $line]} { lappend lines [string trim $line] }
    }
    list $lines [phpLint last.php]
} -cleanup {
    foreach p $made { ::c::extract $p }
    ::c::extract $formal
} -result [list [list \
    {$n = wm_page_param('n', 'int', array('start.php form1'));} {wm_value_ok('n', $n, 'int', 0);} \
    "if (wm_sent_from('start.php form1')) \{" \
    {$n = wm_page_value('n', 'int', wm_request('age'));} {wm_value_ok('Age', $n, 'int', 0);} \
    {$n = wm_page_value('n', 'int', "7");} {wm_value_ok('n', $n, 'int', 0);} \
    {<?php echo wm_page_param_row('n', $n); ?>}] ok]

test forms-8 {a select's constant values become the items of an array, never code; one that is code ends the run naming the select, before any file} -body {
    set option [::c::getFirst [::wm::role $::colour options]]
    set result {}
    foreach values {
        {red, dark blue}  {'it\'s', "a\"b\$c", 'x,y'}  {42, -2.5e3, .5}  {a, b,}  {}  { 'a' , "b" }
        {red, phpinfo()}  {$x}  {"$x"}  {'open}  {a,,b}  {'a' . 'b'}  {"\x41"}
    } {
        ::c::setValue_internal [::wm::role $option values] $values
        if {[catch generate msg]} {
            lappend result [list $msg [glob -nocomplain -directory $::outDir *]]
        } else {
            regexp {\$values = array\(([^\n]*)\);} [generated start.php] -> items
            lappend result $items
        }
    }
    ::c::setValue_internal [::wm::role $option values] {'red', 'green'}
    join $result \n
} -result [join [list {'red', 'dark blue'}  {'it\'s', 'a"b$c', 'x,y'}  {42, -2.5e3, .5}  {'a', 'b'}  {}  {'a', 'b'} \
    {{Error during function execution: Constant select option of "colour": the value "phpinfo()" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value "$x" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value ""$x"" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value "'open" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value "" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value "'a' . 'b'" is neither a quoted PHP string, a number nor a word} {}} \
    {{Error during function execution: Constant select option of "colour": the value ""\x41"" is neither a quoted PHP string, a number nor a word} {}}] \n]

# A form whose checks refuse a post shows each field again with what the
# visitor sent (escaped) or chose (checkboxes, radio buttons, options),
# never a password; a field sent nothing shows its
# preset; the post of another form leaves the fields as a first visit shows
# them.
test forms-9 {a refused form keeps what was typed and chosen, but no password; a field sent nothing shows its preset} -setup {
    set one [form $::innerFrame $::lastPage]
    element $one FormularTextElement $::notEmpty {} name need label Need description {}
    set title [element $one FormularTextElement {} {} name title label Title description {}]
    ::c::setValue_internal [::wm::role $title pvalue] $::presetSource
    element $one FormularTextAreaElement {} {} name note label Note description {}
    element $one FormularPasswordElement {} {} name pw label Pw description {}
    element $one FormularCheckboxElement {} {} name cb label Cb value v
    set group [element $one FormularRadioGroupElement {} {} name size label Size]
    foreach value {s l} { add $group elements [new FormularRadioElement value $value label $value] }
    option [element $one FormularSelectElement {} {} name pick label Pick description {} size 1 multiple 0] \
        FormularConstantSelectOption values {'red', 'green'}
    option [element $one FormularSelectElement {} {} name tags label Tags description {} size 3 multiple 1] \
        FormularConstantSelectOption values {a, b, c}
    generate
} -body {
    set result {}
    foreach query [list \
        "" \
        "Submit=Submit&wm_form=form1&need=&title=%3Cb%3E%27x%27&note=a%26b&pw=secret&cb=v&size=l&pick=green&tags%5B%5D=a&tags%5B%5D=c&wm_token=tok" \
        "Submit=Submit&wm_form=form1&need=&note=&wm_token=tok" \
        "Submit=Submit&wm_form=form2&need=&title=other&cb=v&size=s&pick=red&wm_token=tok"] {
        set page [runPage $query]
        regexp {name='title' value='([^']*)'} $page - shown
        regexp {<textarea id='form1-note' name='note'>([^<]*)</textarea>} $page - note
        regexp {name='pw' value='([^']*)'} $page - pw
        lappend result [list $shown $note $pw [regexp -all {checked='checked'} $page] \
            [regexp -inline -all {value='[sl]' checked} $page] \
            [regexp -inline -all {value='[a-z]+' selected} $page] [string first secret $page]]
    }
    join $result \n
} -cleanup {
    ::c::extract $one
} -result [join {
    {{Ann &lt;&amp;&gt;} {} {} 0 {} {} -1}
    {{&lt;b&gt;&#039;x&#039;} {a&amp;b} {} 2 {{value='l' checked}} {{value='green' selected} {value='a' selected} {value='c' selected}} -1}
    {{Ann &lt;&amp;&gt;} {} {} 0 {} {} -1}
    {{Ann &lt;&amp;&gt;} {} {} 0 {} {} -1}
} \n]

# A form's field named like a parameter of a page it is shown on would take
# the parameter's place: the run refuses it before any file, a line for the
# field and each such page, which names the field, the page, the parameter
# and the way out, and keeps the field for the message's double click. A
# form whose target is the page it is shown on, whose parameter of that
# name the field sets (by its assignment, or by its name where the form
# gives the parameter none), keeps it; one whose target is another page
# with a parameter of that name does not: its own request comes to the page
# it is shown on, which would read the field's value as its own. The pages
# inner and last take "cid"; the global frame top is shown on inner, and
# on last inside a second frame. Each case: a script that makes the form $f
# (its fields by makeField) and the refused pages ({} where the run
# generates).
test forms-10 {a form's field named like a parameter of a page it is shown on is refused for each such page, naming the field, unless the form's target is that page, whose parameter it sets} -setup {
    set params {}
    foreach page [list $::lastPage [pageNamed inner]] {
        set p [add $page formalParameter [new WebNodeFormalParam name cid]]
        add $p type [new DBInteger]
        lappend params $p
    }
    lassign $params lastCid innerCid
    set app [::c::getFirst [::wm::role $::root webApp]]
    set outer [add $app frames [new GlobalFrame name outer]]
    ::c::setValue_internal [::wm::role [add $outer components [new FrameRef]] frame] $::globalFrame
    set refs [list [add $::innerFrame components [new FrameRef]] \
        [add [::c::getFirst [::wm::role $::lastPage frame]] components [new FrameRef]]]
    ::c::setValue_internal [::wm::role [lindex $refs 0] frame] $::globalFrame
    ::c::setValue_internal [::wm::role [lindex $refs 1] frame] $outer
    proc makeField {f name} {
        set e [add $f elements [new FormularTextElement name $name label Nummer]]
        add $e condition [new FormularCondition]
        return $e
    }
    proc assign {f formal field} {
        set p [add $f actualParams [new WebNodeActualParam]]
        ::c::setValue_internal [::wm::role $p formalParam] $formal
        ::c::setValue_internal [::wm::role [add $p expressions [new WebNodeVariableExpression]] content] $field
    }
} -body {
    set cases {
        {a post form's field} {set f [form $::innerFrame $::saveAction]; makeField $f cid} {inner}
        {a field of a form in a table's cell} {
            set table [add $::innerFrame components [new Table]]
            set cell [add [add $table rows [new TableRow]] cells [new TableCell]]
            set f [form [add $cell content [new Frame]] $::saveAction]; makeField $f cid
        } {inner}
        {a field of another name} {set f [form $::innerFrame $::saveAction]; makeField $f cidx} {}
        {a field PHP files under the parameter's name} {set f [form $::innerFrame $::saveAction]; makeField $f {cid[]}} {inner}
        {a GET form to its page, whose parameter it sets by its name} {set f [form $::innerFrame [pageNamed inner]]; makeField $f cid} {}
        {a GET form to its page with a field PHP files under the parameter's name} {
            set f [form $::innerFrame [pageNamed inner]]; makeField $f { cid}
        } {inner}
        {a GET form to its page with an array field of the parameter's name} {
            set f [form $::innerFrame [pageNamed inner]]; makeField $f {cid[]}
        } {inner}
        {a GET form to its page, whose parameter its assignment sets} {
            set f [form $::innerFrame [pageNamed inner]]; assign $f $innerCid [makeField $f cid]
        } {}
        {a GET form whose assignment sets the parameter from another field} {
            set f [form $::innerFrame [pageNamed inner]]; makeField $f cid; assign $f $innerCid [makeField $f other]
        } {inner}
        {a GET form to another page, whose parameter it sets by its name} {set f [form $::innerFrame $::lastPage]; makeField $f cid} {inner}
        {a GET form to another page, whose parameter its assignment sets} {
            set f [form $::innerFrame $::lastPage]; assign $f $lastCid [makeField $f cid]
        } {inner}
        {a GET form to a page without the parameter} {set f [form $::innerFrame $::startPage]; makeField $f cid} {inner}
        {a global frame's post form, on two pages} {set f [form $::globalFrame $::saveAction]; makeField $f cid} {inner last}
        {a global frame's GET form to one of its two pages, whose parameter it sets} {
            set f [form $::globalFrame $::lastPage]; makeField $f cid
        } {inner}
    }
    set out {}
    foreach {what script pages} $cases {
        eval $script
        set failed [catch generate message]
        set lines [expr {$failed ? [split [string map {"Error during function execution: " ""} $message] \n] : {}}]
        set wrong {}
        foreach page $pages line [lrange $lines 0 [expr {[llength $pages] - 1}]] part [::wm::names::failedParts] {
            set field [lindex [::wm::elements [::wm::role $f elements]] 0]
            set where [expr {[string match *globalFrame* $script]
                ? "a form of GlobalFrame \"top\", shown on WebPage \"$page\","
                : "a form on WebPage \"$page\""}]
            set name [::wm::attr $field name]
            set named [expr {$name eq "cid" ? "has the name of" : "is sent under the name of"}]
            if {$line ne "FormularTextElement \"$name\": a field of $where $named the page's parameter \"cid\", whose value it would take (the page reads its parameter from the request, and its forms hand it on in a hidden row): rename the field"
                    || [lindex $part 0] ne $field} {
                lappend wrong $line
            }
        }
        if {[llength $lines] != [llength $pages] || [llength $wrong]
                || ($failed && [llength [glob -nocomplain -directory $::outDir *]])} {
            lappend out [list $what $failed $lines]
        }
        ::c::extract $f
        if {[info exists table]} { ::c::extract $table; unset table }
    }
    set out
} -cleanup {
    foreach e [concat $params $refs [list $outer]] { ::c::extract $e }
    rename makeField ""
    rename assign ""
} -result {}

cleanupTests
