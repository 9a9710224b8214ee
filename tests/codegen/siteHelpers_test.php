<?php
// The site's functions under plain php (the library the build joins of
// codegen/siteLibrary/), after the prelude the build writes from the
// column-type table: texts for XHTML and the server's log, request values,
// what a refused form's fields show, whose fields an action reads, the
// values a form's page hands its action, truth values, what the library
// keeps within a request (in its state alone), and the value checks at the
// bounds of each kind, whose refusal is the error page (which ends the
// request: each refused case runs in a php process of its own).
//   php siteHelpers_test.php PRELUDE.php SITEHELPERS.php
if ($argc != 3) { fwrite(STDERR, "usage: php siteHelpers_test.php PRELUDE.php SITEHELPERS.php\n"); exit(2); }
list(, $prelude, $helpers) = $argv;
require $prelude;
require $helpers;
// Including the library defines its functions and runs nothing: the error
// handler is installed by its gate, which each includer calls, once.
$included = set_error_handler(null);
wm_gate();
$gated = set_error_handler(null);
wm_gate();
$again = set_error_handler('wm_error_handler');
// The library's state, one array (wm_state), whose parts the cases below set
// as the calls before them would leave them.
$state = &wm_state();

$failed = 0;
function check($what, $got, $expected) {
   global $failed;
   if ($got === $expected) { echo "ok   $what\n"; return; }
   $failed++;
   echo "FAIL $what\n     got      " . var_export($got, true) . "\n     expected " . var_export($expected, true) . "\n";
}

// What a call of wm_value_ok prints in a process of its own: "" when the
// value passes, else the message of the error page.
function refusal($kind, $v, $limit) {
   global $prelude, $helpers;
   $code = 'require ' . var_export($prelude, true) . '; require ' . var_export($helpers, true) . ';'
      . ' wm_value_ok("f", ' . var_export($v, true) . ', ' . var_export($kind, true) . ', ' . $limit . ');';
   $process = proc_open(array(PHP_BINARY, '-r', $code), array(1 => array('pipe', 'w')), $pipes);
   $page = stream_get_contents($pipes[1]);
   fclose($pipes[1]);
   proc_close($process);
   return preg_match("/<p class='error'>(.*)<\\/p>/", $page, $m) ? html_entity_decode($m[1], ENT_QUOTES, 'UTF-8') : $page;
}

check('including the library sets no error handler; its gate does, once', array($included, $gated, $again),
   array(null, 'wm_error_handler', null));
check('wm_html: markup as entities', wm_html("<a href='x'>&\"</a>"), '&lt;a href=&#039;x&#039;&gt;&amp;&quot;&lt;/a&gt;');
check('wm_html: a control character and invalid UTF-8 as U+FFFD', wm_html("a\x01b\xC3"), "a\u{FFFD}b\u{FFFD}");
check('wm_html: no scalar is no text', wm_html(array('x')), '');
check('wm_log_text: one line, "\\" escaped', wm_log_text("a\nb\\c\x7F"), 'a\nb\\\\c\177');

$_GET = array('a' => 'get', 'b' => 'get', 'list' => array('x'));
$_POST = array('a' => 'post');
check('wm_request: the post before the address', wm_request('a'), 'post');
check('wm_request: the address without a post', wm_request('b'), 'get');
check('wm_request: an array is no value', wm_request('list'), null);
check('wm_request: absent', wm_request('c'), null);
// A form that posts sends its fields by a POST alone, from the post alone;
// a form whose target is a page, by any other request from the address.
$_SERVER['REQUEST_METHOD'] = 'POST';
$_GET = array('a' => 'get', 'b' => 'planted', 'l' => array('planted'));
check('wm_field: a post\'s field from the post', wm_field('a'), 'post');
check('wm_field: never the address of a post', array(wm_field('b'), wm_field_list('l'), wm_field_joined('l')), array(null, null, null));
check('wm_form_fields: a GET form sends nothing by a POST', wm_form_fields('GET'), array());
foreach (array('GET', 'HEAD', 'PUT') as $method) {
   $_SERVER['REQUEST_METHOD'] = $method;
   check("wm_field: a $method sends no field of a form that posts", array(wm_field('a'), wm_field('b'), wm_field_joined('l')), array(null, null, null));
   check("wm_form_fields: a $method sends a GET form's fields from the address", wm_form_fields('GET'), $_GET);
}
unset($_SERVER['REQUEST_METHOD']);

// A page's parameter: missing, or empty where its kind has no empty value,
// is absent, and its hidden row is none.
$_GET = array('n' => '', 's' => '', 'd' => '2026-01-02', 'q' => "<'>");
$_POST = array();
$params = array(
   // name, kind, value, hidden row
   array('n', 'int', null, ''), array('n', 'bool', null, ''), array('n', 'date', null, ''), array('n', 'timestamp', null, ''),
   array('s', 'text', '', "<tr><td><input type='hidden' name='s' value=''></input></td></tr>"),
   array('d', 'date', '2026-01-02', "<tr><td><input type='hidden' name='d' value='2026-01-02'></input></td></tr>"),
   array('q', 'text', "<'>", "<tr><td><input type='hidden' name='q' value='&lt;&#039;&gt;'></input></td></tr>"),
   array('absent', 'text', null, ''),
);
foreach ($params as $p) {
   $v = wm_page_param($p[0], $p[1]);
   check("wm_page_param: '{$p[0]}' as $p[1]", array($v, wm_page_param_row($p[0], $v)), array($p[2], $p[3]));
}
$state['page_params'] = array();
// A value a form's assignment gives a parameter of its target page is read
// alike and is the page's value in its lists' addresses, which leave out
// the form's mark; the assignments run only under that form's mark.
$_GET = array('q' => 'own', 'term' => 'typed', 'wm_from' => 'start.php form1');
$values = array(
   // kind, value, the page's value
   array('text', 'typed', 'typed'), array('int', 7, '7'), array('int', '', null), array('text', '', ''),
   array('text', array('x'), null), array('bool', true, '1'), array('text', null, null),
);
foreach ($values as $v) {
   check('wm_page_value: ' . var_export($v[1], true) . " as $v[0]", wm_page_value('q', $v[0], $v[1]), $v[2]);
}
wm_page_value('q', 'text', 'typed');
check('wm_list_address: the page\'s value by its name, without the form\'s mark', wm_list_address(array('wm_list' => 'list1')),
   '?q=typed&term=typed&wm_list=list1');
check('wm_sent_from: the form of the mark, no other', array(wm_sent_from('start.php form1'), wm_sent_from('start.php form2')),
   array(true, false));
// A post to the marked address (a global frame's form posts to the page's whole address), or one carrying the mark, is
// another form's request.
$_SERVER['REQUEST_METHOD'] = 'POST';
check('wm_sent_from: a post to the marked address', wm_sent_from('start.php form1'), false);
$_SERVER['REQUEST_METHOD'] = 'GET';
$_POST = array('wm_from' => 'start.php form2');
check('wm_sent_from: a mark in a post body', wm_sent_from('start.php form2'), false);
$_POST = array();
unset($_SERVER['REQUEST_METHOD']);
$state['page_params'] = array();
// Under the mark of a form whose assignment gives the parameter, the page
// does not read it by its name; under another mark, or none, it does.
$_GET = array('cid' => 'abc', 'wm_from' => 'course.php form1');
check('wm_page_param: not by its name under the mark of a form that gives it',
   array(wm_page_param('cid', 'int', array('start.php form1', 'course.php form1')),
      array_key_exists('cid', $state['page_params'])), array(null, true));
check('wm_page_param: by its name under the mark of another form', wm_page_param('cid', 'int', array('start.php form1')),
   'abc');
$state['page_params'] = array();
// The name a refusal gives the page's parameter: the field of a form whose
// target is a page, on that form's own request (its mark, Submit, no post),
// a global frame's form by its name before its showing's mark.
$fields = array('form1' => 'Kursnummer', 'globalForm2' => 'Nummer');
$named = array(
   // the address, the method, the name
   array(array('cid' => 'abc', 'wm_form' => 'form1', 'Submit' => 'Submit'), 'GET', 'Kursnummer'),
   array(array('cid' => 'abc', 'wm_form' => 'globalForm2_3', 'Submit' => 'Submit'), 'GET', 'Nummer'),
   array(array('cid' => 'abc', 'wm_form' => 'globalForm2', 'Submit' => 'Submit'), 'GET', 'Nummer'),
   array(array('cid' => 'abc', 'wm_form' => 'form2', 'Submit' => 'Submit'), 'GET', 'cid'),
   array(array('cid' => 'abc', 'wm_form' => 'form1'), 'GET', 'cid'),
   array(array('cid' => 'abc', 'wm_form' => array('form1'), 'Submit' => 'Submit'), 'GET', 'cid'),
   array(array('cid' => 'abc', 'wm_form' => 'form1', 'Submit' => 'Submit'), 'POST', 'cid'),
   array(array('cid' => 'abc'), 'GET', 'cid'),
);
foreach ($named as $n) {
   list($_GET, $_SERVER['REQUEST_METHOD'], $want) = $n;
   check('wm_page_field: ' . $n[1] . ' ' . http_build_query($n[0]), wm_page_field('cid', $fields), $want);
}
unset($_SERVER['REQUEST_METHOD']);
$_GET = array();

// An action run from its form's page notes what it can't take for the page
// (the first refusal of a field), names a value by the field of the caller
// that sent it, and refuses a page's parameter the page had no value of.
$_POST = array('wm_link' => '');
$state['handing_form'] = 'ticket.php form2';
wm_callers(array('ticket.php form1' => array('body'), 'ticket.php form2' => array('note')));
$names = array('ticket.php form1' => 'Comment', 'ticket.php form2' => 'Note');
wm_value_ok(wm_named($names, 'text'), str_repeat('x', 256), 'text', 255);
wm_value_ok(wm_named($names, 'text'), '12a', 'int', 0);
wm_given('tid', null);
wm_given('other', '1');
check('wm_refuse: the form\'s field named, its first refusal, and the missing page parameter',
   array(wm_refused(), wm_refusals(), wm_refusals()),
   array(true, array('Note' => 'ist zu lang: höchstens 255 Zeichen', 'tid' => 'fehlt: die Seite wurde ohne diesen Wert aufgerufen'), array()));
check('wm_named: the parameter\'s own name where no caller named it sent the request',
   wm_named(array('ticket.php form1' => 'Comment'), 'text'), 'text');
$state['caller'] = null;
$state['handing_form'] = '';
$_POST = array();

// What a form's fields show: the post of form1, refused, shown again.
$_GET = array();
$_POST = array('Submit' => 'Submit', 'wm_form' => 'form1', 't' => "<a'>", 'empty' => '', 'list' => array('x'),
               'r' => 'l', 'm' => array('a', 'c'));
$shown = array(
   // call, expected
   array(wm_shown('form1', 't', 'preset'), "<a'>", 'wm_shown: the value sent before the preset'),
   array(wm_shown('form1', 'empty', 'preset'), '', 'wm_shown: an empty value sent stays empty'),
   array(wm_shown('form1', 'absent', 'preset'), 'preset', 'wm_shown: the preset for a field sent none'),
   array(wm_shown('form1', 'list', null), '', 'wm_shown: an array is no value, and no preset is empty'),
   array(wm_shown('form1', 'absent', 7), '7', 'wm_shown: a preset number as text'),
   array(wm_shown('form2', 't', 'preset'), 'preset', "wm_shown: another form's post leaves the preset"),
   array(wm_shown_checked('form1', 'r', 'l'), " checked='checked'", 'wm_shown_checked: the value chosen'),
   array(wm_shown_checked('form1', 'r', 's'), '', 'wm_shown_checked: another value'),
   array(wm_shown_checked('form2', 'r', 'l'), '', "wm_shown_checked: another form's post"),
   array(wm_shown_selected('form1', 'm', 'c'), " selected='selected'", "wm_shown_selected: one of a multi-select's values"),
   array(wm_shown_selected('form1', 'm', 'b'), '', 'wm_shown_selected: a value not chosen'),
   array(wm_shown_selected('form1', 'r', 'l'), " selected='selected'", "wm_shown_selected: a select's one value"),
   array(wm_shown_selected('form1', 'absent', ''), '', 'wm_shown_selected: nothing sent chooses no empty value'),
);
foreach ($shown as $case) { check($case[2], $case[0], $case[1]); }
$_POST['Submit'] = '';
check('wm_shown: no submit, no post of the form', wm_shown('form1', 't', 'preset'), 'preset');

// Whose reads an action runs: of its callers in the order of its reads (a
// link, two forms), those wm_called_by answers true for; and whose checks
// (wm_checks_of; those of the form whose page handed the request over ran
// there, not again). Each caller comes with its own fields that tell it: "day",
// which all three send, tells none. A mark that names no caller, and a
// request that names none and brings no caller's own field, are the error
// page (wm_callers; the site run).
$callers = array('link 1' => array('name'), 'room.php form2' => array('who', 'rid'),
                 'day.php form1' => array('person', 'room'));
$requests = array(
   // the form that handed the request over, $_GET, $_POST, $_FILES, the callers read, whose checks run, what
   array('day.php form1', array(), array('who' => 'a', 'person' => 'b'), array(), array('day.php form1'),
         array('room.php form2'), "the handing form's, though another's fields came too"),
   array('', array('wm_link' => '1', 'name' => 'a', 'day' => 'b'), array(), array(), array('link 1'), array(),
         "the marked link's, no form's checks"),
   array('', array('wm_link' => '1', 'name' => 'a'), array('who' => ''), array(), array('link 1'),
         array('room.php form2'), "the marked link's, the checks of the form whose field was posted"),
   array('', array('wm_link' => '1', 'name' => 'a', 'who' => ''), array(), array(), array('link 1'),
         array(), "the marked link's; a form's field in the address of a GET is none"),
   array('room.php form2', array('wm_link' => '1', 'name' => 'a'), array(), array(), array('room.php form2'),
         array(), "the handing form's before a link's mark"),
   array('room.php form2', array(), array('who' => 'a', 'day' => 'b'), array(), array('room.php form2'),
         array(), "a field both forms send is the handing form's own"),
   array('', array(), array('person' => 'b', 'day' => 'c'), array(), array('day.php form1'), array('day.php form1'),
         'naming none: the caller whose own field came, not those of a field all send'),
   array('', array('name' => 'a'), array('who' => 'b'), array(), array('link 1'), array('room.php form2'),
         'naming none: the first caller, in the order of the reads, whose own field came'),
   array('', array(), array('room' => array('x')), array(), array('day.php form1'), array('day.php form1'),
         'naming none: an array is a field sent'),
   array('', array(), array(), array('rid' => array('error' => 4)), array('room.php form2'), array('room.php form2'),
         'naming none: a file is a field sent'),
);
foreach ($requests as $request) {
   list($form, $_GET, $_POST, $_FILES, $expected, $checked, $what) = $request;
   $state['handing_form'] = $form;
   wm_callers($callers);
   $read = array();
   foreach ($callers as $caller => $fields) { if (wm_called_by($caller)) { $read[] = $caller; } }
   check("wm_called_by: $what", $read, $expected);
   $ran = array();
   foreach (array('room.php form2', 'day.php form1') as $f) { if (wm_checks_of($f)) { $ran[] = $f; } }
   check("wm_checks_of: $what", $ran, $checked);
}
$state['caller'] = null;
$state['handing_form'] = '';
$_GET = $_POST = $_FILES = array();

// An action run from its form's page (wm_run_action) takes the values its hand-over computed on the page, a null one
// too, for the parameters of their names, and none of its variables becomes the page's; run so without them, or asked
// straight (its file at the top of a request), it computes its own, and no value handed to a run before remains. The
// form that hands it over is the page's (HandingForm) for the run alone: asked straight, the action has none.
$action = tempnam(sys_get_temp_dir(), 'wmAction');
file_put_contents($action, '<?php $name = "Erika"; $note = null;'
   . ' if (!wm_handed("note", $note)) { $note = "own " . $name; } $GLOBALS["wm_test_note"] = $note;'
   . ' $GLOBALS["wm_test_form"] = wm_state()["handing_form"];');
$name = 'Moebel';
$wm_handing_form = 'shop.php form1';
$runs = array(
   array(array('note' => 'aus der Rubrik Moebel'), 'aus der Rubrik Moebel', 'the value the page computed'),
   array(array('note' => null), null, 'a null value the page computed'),
   array(array('other' => 'x'), 'own Erika', 'no value of its parameter: its own'),
   array(null, 'own Erika', 'no values: its own'),
);
foreach ($runs as $run) {
   list($handed, $expected, $what) = $run;
   if ($handed === null) { wm_run_action($action); } else { wm_run_action($action, $handed); }
   check("wm_run_action: $what", array($GLOBALS['wm_test_note'], $name, isset($note), $state['handed'],
      $GLOBALS['wm_test_form'], $state['handing_form']), array($expected, 'Moebel', false, null, 'shop.php form1', ''));
}
include $action;
check('wm_handed: a request straight to the action computes its own', array($note, $name, $GLOBALS['wm_test_form']),
   array('own Erika', 'Erika', ''));
unlink($action);
unset($GLOBALS['wm_test_note'], $GLOBALS['wm_test_form'], $wm_handing_form, $name, $note);

// A file field sent without a file, or with an empty one, is named as the
// form names its fields: by the name given, else its own.
$_FILES = array('photo' => array('error' => UPLOAD_ERR_NO_FILE), 'empty' => array('error' => UPLOAD_ERR_OK, 'size' => 0));
check('wm_file_sent: no file, by the label', wm_file_sent('photo', 'Foto'), array('Foto' => 'es wurde keine Datei gesendet'));
check('wm_file_sent: an empty file, by the label', wm_file_sent('empty', 'Leer'), array('Leer' => 'die Datei ist leer'));
check('wm_file_sent: no label, by the name', wm_file_sent('photo'), array('photo' => 'es wurde keine Datei gesendet'));
$_FILES = array();

// The site's own origin: the request's scheme and Host; where the Host names
// no port, also that host with the port the request came to.
$origins = array(
   // Origin, Host, SERVER_PORT, HTTPS, own
   array('http://127.0.0.1:9113', '127.0.0.1:9113', '9113', '', true),
   array('http://127.0.0.1:9113', '127.0.0.1', '9113', '', true),
   array('http://127.0.0.1:9114', '127.0.0.1', '9113', '', false),
   array('http://127.0.0.1:9114', '127.0.0.1:9113', '9114', '', false),
   array('https://shop.example', 'shop.example', '443', 'on', true),
   array('http://shop.example:443', 'shop.example', '443', 'on', false),
   array('https://shop.example:8443', 'shop.example', '8443', 'on', true),
   // A server that says "off" (any case) for a request without TLS.
   array('http://shop.example', 'shop.example', '80', 'off', true),
   array('https://shop.example', 'shop.example', '443', 'OFF', false),
   array('http://[::1]:9113', '[::1]', '9113', '', true),
   array('http://127.0.0.1', '127.0.0.1', '9113', '', true),
   array('null', '127.0.0.1', '9113', '', false),
);
foreach ($origins as $o) {
   $_SERVER['HTTP_ORIGIN'] = $o[0];
   $_SERVER['HTTP_HOST'] = $o[1];
   $_SERVER['SERVER_PORT'] = $o[2];
   $_SERVER['HTTPS'] = $o[3];
   check("wm_own_origin: $o[0] to Host $o[1], port $o[2]" . ($o[3] !== '' ? ", HTTPS $o[3]" : ''), wm_own_origin(), $o[4]);
}
unset($_SERVER['HTTP_ORIGIN'], $_SERVER['HTTP_HOST'], $_SERVER['SERVER_PORT'], $_SERVER['HTTPS']);

// PHP's limits told by the request's figures (this php's own limits): a
// request that holds as many values, parts or files as a limit is past it,
// an urlencoded post one value more.
// A post's length is known where the request gives it as a whole number
// (the blanks HTTP allows around it aside); a chunked body has none.
$lengths = array(array('120', true), array('0', true), array(' 5 ', true), array("5\t", true), array(null, false),
   array('', false), array('abc', false), array('+5', false), array('-1', false), array('5.0', false),
   array('1e3', false), array('5, 5', false), array(array('5'), false));
foreach ($lengths as $l) {
   if ($l[0] === null) { unset($_SERVER['CONTENT_LENGTH']); } else { $_SERVER['CONTENT_LENGTH'] = $l[0]; }
   check('wm_known_length: ' . var_export($l[0], true), wm_known_length(), $l[1]);
}
unset($_SERVER['CONTENT_LENGTH']);

// The figures of php.ini as PHP reads them: a size or count it reads as a
// quantity as PHP 8.2 on does (ini_parse_quantity) and as PHP before it did
// (the number C's strtol reads with base 0, times the unit of the text's
// last character), a count it reads as a plain number (max_file_uploads,
// max_multipart_body_parts) as that number alone.
$figures = array(
   // text, a quantity in PHP 8.2 on, before 8.2, a plain number
   array('8M', 8388608, 8388608, 8), array('64k', 65536, 65536, 64), array('1G', 1073741824, 1073741824, 1),
   array('0', 0, 0, 0), array('512', 512, 512, 512), array('', 0, 0, 0), array('64KB', 64, 64, 64),
   array('1.5M', 1048576, 1048576, 1), array('0x10000', 65536, 65536, 65536), array('010M', 8388608, 8388608, 8),
   array('1K', 1024, 1024, 1), array('077', 63, 63, 63), array(' 12 k', 12288, 12288, 12), array('+5k', 5120, 5120, 5),
   array('-1', -1, -1, -1), array('-2k', -2048, -2048, -2), array('1MB', 1, 1, 1), array('0o10', 8, 0, 0),
   array('0b11', 3, 0, 0), array('0x', 0, 0, 0), array('abc', 0, 0, 0), array('1e3', 1, 1, 1),
   array('0x1g', 1073741824, 1073741824, 1), array("\t2m", 2097152, 2097152, 2),
   // past an integer's range: strtol's end of it (PHP 8.2's own reading is PHP's business)
   array('99999999999999999999', null, PHP_INT_MAX, PHP_INT_MAX),
);
foreach ($figures as $f) {
   check("wm_ini_old_quantity: '$f[0]'", wm_ini_old_quantity($f[0]), $f[2]);
   check("wm_ini_number: '$f[0]'", wm_ini_number($f[0]), $f[3]);
   if ($f[1] !== null && function_exists('ini_parse_quantity')) {
      check("wm_ini_quantity: '$f[0]'", wm_ini_quantity($f[0]), $f[1]);
   }
}
$vars = wm_ini_quantity(ini_get('max_input_vars'));
$maxFiles = wm_ini_number(ini_get('max_file_uploads'));
$bytes = wm_ini_quantity(ini_get('post_max_size'));
$many = function ($n) { $v = array(); for ($i = 0; $i < $n; $i++) { $v["f$i"] = 'x'; } return $v; };
$uploads = function ($n) { $f = array(); for ($i = 0; $i < $n; $i++) { $f["p$i"] = array('error' => UPLOAD_ERR_OK); } return $f; };
$limits = array(
   // what, method, content type, length, $_GET, $_POST, $_FILES, past
   array('a GET within', 'GET', '', 0, $many($vars - 1), array(), array(), ''),
   array('a GET holding max_input_vars', 'GET', '', 0, $many($vars), array(), array(), 'fields'),
   array('a post over post_max_size', 'POST', 'multipart/form-data; boundary=x', $bytes + 1, array(), array(), array(), 'size'),
   array('a post of post_max_size', 'POST', 'multipart/form-data; boundary=x', $bytes, array(), $many(3), array(), ''),
   array('an urlencoded post holding max_input_vars', 'POST', 'application/x-www-form-urlencoded', 10, array(), $many($vars),
      array(), ''),
   array('an urlencoded post of one more', 'POST', 'application/x-www-form-urlencoded', 10, array(), $many($vars + 1),
      array(), 'fields'),
   array('a multipart post holding max_input_vars', 'POST', 'multipart/form-data; boundary=x', 10, array(), $many($vars),
      array(), 'fields'),
   // The files: as many as max_file_uploads are within it, though PHP may have left more out (wm_files_left_out).
   array('a multipart post holding max_file_uploads', 'POST', 'multipart/form-data; boundary=x', 10, array(), $many(1),
      $uploads($maxFiles), '', true),
   array('a multipart post of fewer files, fields without a file beside', 'POST', 'multipart/form-data; boundary=x', 10,
      array(), $many(1), $uploads($maxFiles - 1) + array('none' => array('error' => UPLOAD_ERR_NO_FILE)), '', false),
   array('a multipart post of max_file_uploads files in an array field', 'POST', 'multipart/form-data; boundary=x', 10,
      array(), $many(1), array('a' => array('error' => array_fill(0, $maxFiles, UPLOAD_ERR_INI_SIZE))), '', true),
   array('a GET', 'GET', '', 0, array(), array(), $uploads($maxFiles), '', false),
);
foreach ($limits as $l) {
   list($what, $_SERVER['REQUEST_METHOD'], $_SERVER['CONTENT_TYPE'], $_SERVER['CONTENT_LENGTH'], $_GET, $_POST, $_FILES,
      $past) = $l;
   check("wm_past_limits: $what", wm_past_limits(), $past);
   if (isset($l[8])) { check("wm_files_left_out: $what", wm_files_left_out(), $l[8]); }
}
unset($_SERVER['REQUEST_METHOD'], $_SERVER['CONTENT_TYPE'], $_SERVER['CONTENT_LENGTH']);
$_GET = $_POST = $_FILES = array();

check('wm_bool: true', wm_bool('TRUE'), 1);
check('wm_bool: 0', wm_bool('0'), 0);
check('wm_bool: none', wm_bool(null), 'NULL');

$outside = 'Der Wert im Feld \'f\' liegt außerhalb des Bereichs der Spalte';
$cases = array(
   // kind, value, most characters, the refusal ('' when it passes)
   array('int', '2147483647', 0, ''),
   array('int', '-2147483648', 0, ''),
   array('int', '+0002147483647', 0, ''),
   array('int', '2147483648', 0, "$outside (-2147483648 bis 2147483647)."),
   array('int', '-2147483649', 0, "$outside (-2147483648 bis 2147483647)."),
   array('int', '12a', 0, "Der Wert im Feld 'f' ist keine ganze Zahl."),
   array('bigint', '9223372036854775807', 0, ''),
   array('bigint', '-9223372036854775809', 0, "$outside (-9223372036854775808 bis 9223372036854775807)."),
   array('float', '3.4e38', 0, ''),
   array('float', '-3.5e38', 0, "$outside."),
   array('number', '1e300', 0, ''),
   array('number', 'INF', 0, "Der Wert im Feld 'f' ist keine Zahl."),
   array('bool', 'False', 0, ''),
   array('bool', 'yes', 0, "Der Wert im Feld 'f' ist kein Wahrheitswert (0, 1, true oder false)."),
   array('date', '2024-02-29', 0, ''),
   array('date', '2023-02-29', 0, "Der Wert im Feld 'f' ist kein Datum von 1000-01-01 bis 9999-12-31 (JJJJ-MM-TT)."),
   array('date', '', 0, ''),
   array('date', ' ', 0, "Der Wert im Feld 'f' ist kein Datum von 1000-01-01 bis 9999-12-31 (JJJJ-MM-TT)."),
   array('timestamp', '', 0, ''),
   array('timestamp', '2038-01-19 03:14:07', 0, ''),
   array('timestamp', '2038-01-19 03:14:08', 0, "Der Wert im Feld 'f' ist kein Zeitpunkt von 1970-01-01 00:00:01 bis 2038-01-19 03:14:07 (JJJJ-MM-TT hh:mm:ss)."),
   array('text', 'äöü', 3, ''),
   array('text', 'abcd', 3, "Der Wert im Feld 'f' ist zu lang: höchstens 3 Zeichen."),
   array('text', "\xC3", 0, "Der Wert im Feld 'f' ist kein gültiger UTF-8-Text."),
);
foreach ($cases as $case) {
   list($kind, $v, $limit, $expected) = $case;
   check("wm_value_ok: $kind '$v'", refusal($kind, $v, $limit), $expected);
}

// The page a global frame is shown on, as its paged lists' navigation
// names it: the page the request runs, its name as its address encodes it.
$pages = array(
   array('/pages.php', 'pages'),
   array("/site/gr\u{fc}\u{df}e.php", 'gr%C3%BC%C3%9Fe'),
   array(null, ''),
);
foreach ($pages as $p) {
   list($script, $expected) = $p;
   if ($script === null) { unset($_SERVER['SCRIPT_NAME']); } else { $_SERVER['SCRIPT_NAME'] = $script; }
   check('wm_website: ' . var_export($script, true), wm_website(), $expected);
}
unset($_SERVER['SCRIPT_NAME']);

// A paged list's window over a query whose columns can't be named from
// outside it (a join of two tables with a column of one name, which the
// database refuses as a derived table): the window within the query's own
// limit, never a second LIMIT behind it.
// (The stand-ins of the database answer the probe of a list's columns, as
// $GLOBALS['probe'] says: false, the refusal, unless it is set.)
function mysql_query($sql, $link = null) { return isset($GLOBALS['probe']) ? $GLOBALS['probe'] : false; }
$GLOBALS['link'] = null;
$windows = array(
   array('SELECT * FROM a JOIN b', array(4, 2, 'files'), 'SELECT * FROM a JOIN b LIMIT 4, 2'),
   array('SELECT * FROM a JOIN b LIMIT 10, 5', array(4, 2, 'files'), 'SELECT * FROM a JOIN b LIMIT 14, 1'),
   array('SELECT * FROM a JOIN b LIMIT 3', array(0, 2, 'files'), 'SELECT * FROM a JOIN b LIMIT 0, 2'),
   array('SELECT * FROM a JOIN b LIMIT 10, 5', array(9, 2, 'files'), 'SELECT * FROM a JOIN b LIMIT 15, 0'),
   array("SELECT * FROM a WHERE t = ' LIMIT 1'", array(0, 2, 'files'), "SELECT * FROM a WHERE t = ' LIMIT 1' LIMIT 0, 2"),
);
foreach ($windows as $w) {
   list($sql, $window, $expected) = $w;
   $state['window'] = $window;
   check("wm_windowed: $sql, rows {$window[0]} and {$window[1]} more", wm_windowed($sql), $expected);
}

// A stored file's start as a list's page fetches it (its size in 20 digits,
// as wm_windowed's query has the database count it, then its first 1024
// bytes): the start and that size, and a file that is no picture named by
// its kind and that size.
function fetchedStart($stored, $size) { return sprintf('%020d', $size) . substr($stored, 0, 1024); }
$pdf = "%PDF-1.4\n" . str_repeat("x", 3000);
$stored = 'data:application/pdf;base64,' . base64_encode($pdf);
check('wm_file_start: the start and the size the database counted', wm_file_start(fetchedStart($stored, strlen($pdf))),
   array(substr($stored, 0, 1024), strlen($pdf)));
check('wm_file_start: nothing stored', wm_file_start(fetchedStart('', 0)), array('', 0));
check('wm_file_start: null', wm_file_start(null), array(null, 0));
list($start, $size) = wm_file_start(fetchedStart($stored, strlen($pdf)));
check('wm_file_cell: a file that is no picture, by its address', wm_file_cell($start, 'cv', '?wm_picture=list1', $size),
   'Datei (application/pdf, ' . strlen($pdf) . ' Bytes)');

// A list's cells of stored files, from the window its query was given: a
// column fetched by its start (a table's) is read as the start and size
// before it; a query windowed as it stands (its probe refused: a join over
// a sub-query with a column of one name) fetches each file whole, which is
// shown from its whole value, never read as a start the window did not
// fetch: a picture by its address, any other file by its kind and bytes.
function mysql_field_type($result, $i) { return 'blob'; }
function mysql_field_name($result, $i) { return 'cv'; }
function mysql_num_fields($result) { return 1; }
$_GET = array();
$_POST = array();
$_SERVER['REQUEST_METHOD'] = 'GET';
$gif = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';
foreach (array(true, false) as $probed) {
   $GLOBALS['probe'] = $probed ? 'columns' : false;
   wm_picture_list('list1', 30);
   wm_windowed('SELECT * FROM a JOIN (SELECT * FROM b) AS c ON a.t = c.t');
   $state['list']['result'] = 'rows';
   wm_picture_list_row();
   $files = $state['list']['files'];
   $cells = $probed
      ? array(wm_cell('rows', 0, fetchedStart($gif, 43)), wm_cell('rows', 0, fetchedStart($stored, strlen($pdf))))
      : array(wm_cell('rows', 0, $gif), wm_cell('rows', 0, $stored));
   check('wm_cell: stored files ' . ($probed ? 'fetched by their start' : 'of a query windowed as it stands'),
      array($files, $cells), array($probed ? array(0) : array(),
      array("<img src='?wm_picture=list1&amp;wm_row=0&amp;wm_column=0' alt='cv'/>",
         'Datei (application/pdf, ' . strlen($pdf) . ' Bytes)')));
}

// A select's options: the one query after wm_first_column(true) fetches its rows' first column alone, the next is
// windowed as it stands again, and wm_first_column(false) ends one no query took.
$GLOBALS['probe'] = 'columns';
wm_first_column(true);
$first = array(wm_windowed('SELECT * FROM t'), wm_windowed('SELECT * FROM t'));
wm_first_column(true);
wm_first_column(false);
$first[] = wm_windowed('SELECT * FROM t');
check('wm_first_column: the next query alone fetches its first column', $first,
   array('SELECT `cv` FROM (SELECT * FROM t) AS wm_rows', 'SELECT * FROM t', 'SELECT * FROM t'));
unset($GLOBALS['probe']);

// A global frame's showings on a page: the first keeps the names as generated, each later one marks them.
$marks = array(wm_showing('side'));
wm_showing_start('side');
$marks[] = wm_showing('side');
wm_showing_start('side');
$marks[] = wm_showing('side');
wm_showing_start('top');
$marks[] = wm_showing('top');
check('wm_showing: the first showing of a frame unmarked, the later ones _2, _3', $marks, array('', '', '_2', ''));

// What the library keeps for the later calls of a request is in its state alone: after every call above, no global
// of its own.
check('the library keeps no global of its own', array_values(preg_grep('/^wm_/', array_keys($GLOBALS))), array());

exit($failed > 0 ? 1 : 0);
