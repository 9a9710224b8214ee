# The conditions a model made with File > New brings in its library: each
# one a form field's condition row offers, and their PHP bodies run by php
# over values a visitor may send (a value refused or taken, no warning for
# any, the empty value of an absent field and a multi-select's list too).
source [file join $::env(WM_TESTS) modelling fromNew.tcl]

wm geometry . 1000x700+0+0
::editor::window
update

test newConditions-1 {a new model's library holds the four conditions, each offered in a field's condition row} -body {
    set root [::editor::new]
    set library [firstIn $root library]
    set definitions [::wm::elements [roleOf $library formularconditions]]
    set app [firstIn $root webApp]
    set page [addByMenu [roleOf [firstIn $app webZone] webTargets] WebPage {position {40 40}}]
    set form [addByMenu [roleOf [firstIn $page frame] components] Formular]
    set field [addByMenu [roleOf $form elements] FormularTextElement]
    set chosen {}
    foreach definition $definitions {
        rows [firstIn $field condition] condition $definition
        lappend chosen [::wm::attr [::c::getValue [roleOf [firstIn $field condition] condition]] name]
    }
    list [lmap d $definitions { ::wm::className $d }] $chosen
} -result {{FormularConditionDefinition FormularConditionDefinition FormularConditionDefinition FormularConditionDefinition} {required wholeNumber number date}}

# Each case: a value sent (list:VALUES, the values a multi-select chose,
# separated by commas; none: null), and the conditions that refuse it.
set cases {
    ""             {required wholeNumber number date}
    "   "          {required wholeNumber number date}
    "Dune"         {wholeNumber number date}
    "1965"         {date}
    "-7"           {date}
    "+12"          {date}
    "12\n"         {wholeNumber number date}
    "3.5"          {wholeNumber date}
    ".5"           {wholeNumber date}
    "2e3"          {wholeNumber date}
    "1e999"        {wholeNumber number date}
    "0x1A"         {wholeNumber number date}
    " 12"          {wholeNumber number date}
    "2024-02-29"   {wholeNumber number}
    "2023-02-29"   {wholeNumber number date}
    "2024-13-01"   {wholeNumber number date}
    "24-01-01"     {wholeNumber number date}
    "2024-01-01\n" {wholeNumber number date}
    "list:"        {required}
    "list:1,2"     {date}
    "list:1,x"     {wholeNumber number date}
    "list:2024-01-01" {wholeNumber number}
}

test newConditions-2 {the bodies refuse what they name and take the rest, with no warning for any value} -body {
    set script {set_error_handler(function ($no, $text) { echo "warning: $text\n"; return true; });
        error_reporting(E_ALL);}
    foreach {name body} $::modelEdit::newConditions {
        append script "function wmf_${name}(\$fieldName, \$fieldValue) { $body\n"
        append script "return isset(\$error) ? \$error : ''; }\n"
    }
    append script {foreach (array_slice($argv, 1) as $v) {
            if (strncmp($v, 'list:', 5) == 0) { $v = $v === 'list:' ? null : explode(',', substr($v, 5)); }
            $refused = array();
            foreach (array('required', 'wholeNumber', 'number', 'date') as $c)
                if (call_user_func("wmf_$c", 'f', $v) !== '') $refused[] = $c;
            echo implode(' ', $refused), "\n";
        }}
    set out [exec php -r $script -- {*}[dict keys $cases]]
    set wrong {}
    foreach {value expected} $cases got [split $out \n] {
        if {$got ne $expected} { lappend wrong [list $value $got] }
    }
    set wrong
} -result {}

cleanupTests
