<?php
// The site's library: the functions every page, action, connect.php and
// dbinit.php of a generated site calls, written into the site once as its
// file siteHelpers.php (no page: a direct request is the error page), which
// each of them includes from its own folder (the template SiteHelpers):
// the build makes the template's text from this
// file (codegen/phpTemplate.cpp), one indentation step of three blanks a
// template's step, everything after this head as it stands, behind a
// prelude that defines the constants of the column-type table
// (model/columnTypes.def) used here: WM_INTEGER_BOUNDS the integer kinds'
// bounds ('int' => array(largest, magnitude of the smallest), ...),
// WM_LARGEST_<kind> the largest magnitude of a number of the kind. The
// bounds on a request (WM_UPLOAD_BYTES, WM_INLINE_PICTURE_BYTES) are rows of
// model/siteLimits.def, which the build writes into the text as their
// numbers. The build writes the prelude alone too, with the bounds
// (codegen/siteConstants.php in the build folder): after it, this file runs
// under plain php (the test codegen_site_helpers,
// tests/codegen/siteHelpers_test.php).
// Including the file defines its functions and runs nothing: each file that
// includes it calls wm_gate() right after, which sets the error handler and
// turns away the requests the site does not answer. No line is longer than
// 120 columns (phpTemplate fails the build on one).

if (!function_exists('wm_html')) {
/* Text for XHTML: markup characters as entities; characters XML does not allow and invalid UTF-8 as U+FFFD */
function wm_html($v) {
   $v = is_scalar($v) ? (string)$v : '';
   return htmlspecialchars(preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\xEF\xBF\xBD", $v),
      ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
/* A request parameter that holds one value, from the post first, then the address (never a cookie); null when it is
   missing or an array */
function wm_request($name) {
   $v = isset($_POST[$name]) ? $_POST[$name] : (isset($_GET[$name]) ? $_GET[$name] : null);
   return is_string($v) ? $v : null;
}
/* Whether the request is a POST (without a server's method, whether it brought a post) */
function wm_posted() {
   return isset($_SERVER['REQUEST_METHOD']) ? $_SERVER['REQUEST_METHOD'] === 'POST' : $_POST !== array();
}
/* The fields a form that posts (to an action) sends: a POST's, the post's alone, never the address's (a global frame's
   form posts to the page's whole address, whose query a link may have planted); a request of any other method sends
   none, so that an address naming such a form is a plain visit */
function wm_fields() {
   return wm_posted() ? $_POST : array();
}
/* The fields a form sends by its method: a form that posts, those of wm_fields; a form whose target is a page, sent by
   GET, the address's of a request that is no POST */
function wm_form_fields($method) {
   if ($method === 'POST') { return wm_fields(); }
   return wm_posted() ? array() : $_GET;
}
/* A form's field that holds one value (wm_fields); null when it is missing or an array */
function wm_field($name) {
   $fields = wm_fields();
   $v = isset($fields[$name]) ? $fields[$name] : null;
   return is_string($v) ? $v : null;
}
/* A form's multi-select: the strings sent under the name (wm_fields), null when none was */
function wm_field_list($name) {
   $fields = wm_fields();
   $v = isset($fields[$name]) ? $fields[$name] : null;
   return is_array($v) ? array_values(array_filter($v, 'is_string')) : null;
}
/* The fields of the form named as it is shown again: its own fields, sent by its method (wm_form_fields, as
   wm_form_sent noted it for the form), naming it (wm_form, Submit), which its checks, the values its action could not
   take or its token refused; null when the form is shown afresh */
function wm_sent_again($form) {
   $method = (isset($GLOBALS['wm_form_methods'][$form]) && $GLOBALS['wm_form_methods'][$form] === 'GET') ? 'GET'
      : 'POST';
   $fields = wm_form_fields($method);
   return (!empty($fields['Submit']) && isset($fields['wm_form']) && $fields['wm_form'] === $form) ? $fields : null;
}
/* What a field of a form shows: when the form is shown again (wm_sent_again), the value sent in the field; else, or
   when the field sent none, the preset (null for none) */
function wm_shown($form, $field, $preset) {
   $sent = wm_sent_again($form);
   $v = ($sent !== null && isset($sent[$field]) && is_string($sent[$field])) ? $sent[$field] : null;
   return $v !== null ? $v : (is_scalar($preset) ? (string)$preset : '');
}
/* The selected state a select's option of the value given shows: selected when the form, shown again, chose it (of a
   multi-select, among the values it sent) */
function wm_shown_selected($form, $field, $value) {
   $sent = wm_sent_again($form);
   if ($sent === null || !isset($sent[$field])) { return ''; }
   return in_array((string)$value, is_array($sent[$field]) ? $sent[$field] : array($sent[$field]), true)
      ? " selected='selected'" : '';
}
/* The checked state a checkbox or radio button of the value given shows: checked when the form, shown again, chose
   it */
function wm_shown_checked($form, $field, $value) {
   $sent = wm_sent_again($form);
   return ($sent !== null && isset($sent[$field]) && $sent[$field] === $value) ? " checked='checked'" : '';
}
/* The folder of the script's address, each of its parts percent-encoded ("" for the server's root): the start of every
   address the site sends in a Location and of its cookie's path */
function wm_folder() {
   $folder = rtrim(str_replace('\\', '/',
      dirname(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '/')),
      '/');
   return implode('/', array_map('rawurlencode', explode('/', $folder)));
}
/* The session, started when the visitor brings one or when it is needed: the cookie the site's own (its name
   WMSITE_SESSION, its path the site's folder), HttpOnly and SameSite=Lax, no id adopted that the server did not make */
function wm_session($needed) {
   if (session_status() == PHP_SESSION_NONE) {
      session_name(WMSITE_SESSION);
      if ($needed || isset($_COOKIE[WMSITE_SESSION])) {
         ini_set('session.use_strict_mode', '1');
         ini_set('session.use_only_cookies', '1');
         ini_set('session.cookie_httponly', '1');
         ini_set('session.cookie_samesite', 'Lax');
         ini_set('session.cookie_path', wm_folder() . '/');
         if (!empty($_SERVER['HTTPS']) && strcasecmp($_SERVER['HTTPS'], 'off') != 0) {
            ini_set('session.cookie_secure', '1');
         }
         session_start();
      }
   }
}
/* Whether the request came from a page of the site's own origin: its Origin, or Sec-Fetch-Site. The origin is the
   request's scheme and its Host; where the Host names no port (a server that passes its host name alone, as Debian's
   fastcgi_params for nginx does), also that host with the port the request came to (SERVER_PORT) */
function wm_own_origin() {
   $https = !empty($_SERVER['HTTPS']) && strcasecmp($_SERVER['HTTPS'], 'off') != 0;
   $scheme = $https ? 'https://' : 'http://';
   $origin = isset($_SERVER['HTTP_ORIGIN']) && is_string($_SERVER['HTTP_ORIGIN']) ? $_SERVER['HTTP_ORIGIN'] : null;
   $host = isset($_SERVER['HTTP_HOST']) && is_string($_SERVER['HTTP_HOST']) ? $_SERVER['HTTP_HOST'] : null;
   $port = isset($_SERVER['SERVER_PORT']) ? (string)$_SERVER['SERVER_PORT'] : '';
   $own = $origin !== null && $host !== null && $origin === $scheme . $host;
   if (!$own && $origin !== null && $host !== null && preg_match('/^(\[[0-9A-Fa-f:.]+\]|[^:\[\]]+)$/', $host)
      && preg_match('/^[0-9]{1,5}$/', $port)) {
      $own = $origin === $scheme . $host . ':' . $port;
   }
   return $own || (isset($_SERVER['HTTP_SEC_FETCH_SITE']) && $_SERVER['HTTP_SEC_FETCH_SITE'] === 'same-origin');
}
/* Whether the session's visitor logged in to this site: a user name, and the site's mark (wm_site, its WMSITE_SESSION)
   beside the roles, so that roles another site on the server gave count for nothing here */
function wm_logged_in() {
   return isset($_SESSION['user_nickname']) && isset($_SESSION['wm_site']) && $_SESSION['wm_site'] === WMSITE_SESSION;
}
/* A multi-select's values: the strings sent under the name, null when none was */
function wm_request_list($name) {
   $v = isset($_POST[$name]) ? $_POST[$name] : (isset($_GET[$name]) ? $_GET[$name] : null);
   return is_array($v) ? array_values(array_filter($v, 'is_string')) : null;
}
/* The session's token, which the site's own forms and action links carry: made from the session id and a random key of
   the session, so a new id (a log-in) makes a new token */
function wm_token() {
   wm_session(true);
   if (!isset($_SESSION['wm_token_key']) || !is_string($_SESSION['wm_token_key'])) {
      $_SESSION['wm_token_key'] = bin2hex(random_bytes(16));
   }
   return hash_hmac('sha256', session_id(), $_SESSION['wm_token_key']);
}
/* Whether the request carries the token of the session and its current id */
function wm_token_ok() {
   $token = wm_request('wm_token');
   return $token !== null && isset($_SESSION['wm_token_key']) && is_string($_SESSION['wm_token_key'])
      && hash_equals(hash_hmac('sha256', session_id(), $_SESSION['wm_token_key']), $token);
}
/* Whether a form's post carries the token of the session: true. A post of a form that posts, from a page of the site's
   own origin (wm_own_origin), whose token does not run it, whatever the reason (the session ended, a log-in gave the
   session a new id, the token is of an earlier session), prints the message asking to send it again and answers false:
   the page shows the form again with what was sent, in this answer, and nothing runs or is kept. A form sent by GET,
   and a post from anywhere else, get the error page (403) */
function wm_form_token_ok($method) {
   if (wm_token_ok()) { return true; }
   if ($method !== 'POST' || !wm_own_origin()) {
      wm_error_page("Das Formular ist abgelaufen oder stammt nicht von dieser Website.", 403);
   }
   echo "<p class='error'>Das Formular wurde nicht ausgeführt: bitte senden Sie es noch einmal.</p>\n";
   return false;
}
/* Whether the form named, of the method given ('POST' for a form that posts, 'GET' for one whose target is a page), was
   sent and runs its checks and its hand-over: its own fields (wm_form_fields: a form that posts only by a POST) name it
   (wm_form, Submit) and carry the session's token (wm_form_token_ok). Notes the method for what the form's fields show
   (wm_sent_again) */
function wm_form_sent($form, $method) {
   $GLOBALS['wm_form_methods'][$form] = $method;
   $fields = wm_form_fields($method);
   if (empty($fields['Submit']) || !isset($fields['wm_form']) || $fields['wm_form'] !== $form) { return false; }
   return wm_form_token_ok($method);
}
/* A value a caller sent that the site can't take (wm_value_ok, wm_given, wm_request_joined): while an action runs from
   the page of the form that sent it, before its statements (wm_callers begins that, wm_refused ends it), the field's
   first refusal is noted for the page, which shows the form again with what was typed and the reason beside the field
   (wm_refusals); else the error page (400) with the message */
function wm_refuse($field, $why, $message) {
   if (isset($GLOBALS['wm_refusals']) && is_array($GLOBALS['wm_refusals'])) {
      if (!isset($GLOBALS['wm_refusals'][$field])) { $GLOBALS['wm_refusals'][$field] = $why; }
      return;
   }
   wm_error_page($message, 400);
}
/* An action's check of a parameter its caller's form hands on from its page (a hidden row): the page was shown without
   a value of it (wm_page_param: missing, or empty of a kind with no empty value), and none may stand in its place */
function wm_given($field, $v) {
   $page = (isset($GLOBALS['wm_page_params']) && is_array($GLOBALS['wm_page_params'])) ? $GLOBALS['wm_page_params']
      : array();
   if ($v === null || (array_key_exists($field, $page) && $page[$field] === null)) {
      wm_refuse($field, 'fehlt: die Seite wurde ohne diesen Wert aufgerufen', "Der Wert im Feld '" . $field
         . "' fehlt: die Seite wurde ohne diesen Wert aufgerufen.");
   }
}
/* After an action's checks, before its statements: whether it refused a value while it ran from its form's page
   (wm_refuse); the page then shows the form again (the action's file returns to it, nothing run), and no later refusal
   is the page's */
function wm_refused() {
   $refused = (isset($GLOBALS['wm_refusals']) && is_array($GLOBALS['wm_refusals'])) ? $GLOBALS['wm_refusals'] : array();
   unset($GLOBALS['wm_refusals']);
   $GLOBALS['wm_refused'] = $refused;
   return count($refused) > 0;
}
/* What the form's page shows beside the form, as its checks' messages, after the action it handed over to refused
   values (wm_refused); taken once */
function wm_refusals() {
   $refused = (isset($GLOBALS['wm_refused']) && is_array($GLOBALS['wm_refused'])) ? $GLOBALS['wm_refused'] : array();
   unset($GLOBALS['wm_refused']);
   return $refused;
}
/* A form's hand-over to its action: the action's file (the first argument) runs inside this function, whose one global
   is $link, so that none of its variables (its parameters, $result, $condresult, $permission_list) is the page's: after
   it the page's parameters, the lists that take them and its forms' hidden rows hold what the page read. The second, if
   given, holds the values the form's hand-over computes ('parameter' => value), computed by the page in its own scope,
   whose variables they read: the action takes each for its parameter of that name (wm_handed), for its run alone. The
   arguments are read by position, so that the action's file meets no variable of this function either */
function wm_run_action() {
   global $link;
   $GLOBALS['wm_handed'] = (func_num_args() > 1 && is_array(func_get_arg(1))) ? func_get_arg(1) : array();
   include func_get_arg(0);
   unset($GLOBALS['wm_handed']);
}
/* Whether the form's page handed the action the value of its parameter named, computed there (wm_run_action); $v then
   takes it. A request no page handed over (one straight to the action's file) brings none: the action computes the
   value as its file says */
function wm_handed($name, &$v) {
   if (!isset($GLOBALS['wm_handed']) || !is_array($GLOBALS['wm_handed'])
      || !array_key_exists($name, $GLOBALS['wm_handed'])) {
      return false;
   }
   $v = $GLOBALS['wm_handed'][$name];
   return true;
}
/* The name that refusals give a value at an action: of the callers' names of the field that handed it ('caller' =>
   'name'), the one of the caller that sent the request (wm_callers, wm_called_by); the parameter's own name when none
   of them did */
function wm_named($names, $own) {
   $c = (isset($GLOBALS['wm_caller']) && is_array($GLOBALS['wm_caller'])) ? $GLOBALS['wm_caller']
      : array('named' => '', 'taken' => '');
   $caller = $c['named'] !== '' ? $c['named'] : $c['taken'];
   return isset($names[$caller]) ? $names[$caller] : $own;
}
/* The error page in place of everything printed so far */
function wm_error_page($message, $status) {
   while (ob_get_level() > 0) { ob_end_clean(); }
   if (!headers_sent()) { http_response_code($status); header('Content-Type: text/html; charset=utf-8'); }
   echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n",
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
   echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n",
      "<body>\n<h1>Fehler</h1>\n<p class='error'>" . wm_html($message) . "</p>\n</body>\n</html>\n";
   exit;
}
/* An error raised with E_USER_ERROR (a failing statement, a lost connection) is logged and shows the error page */
function wm_error_handler($errno, $errstr) {
   if ($errno == E_USER_ERROR) { error_log('wm: ' . wm_log_text($errstr)); wm_error_page($errstr, 500); }
   return false;
}
/* A text for the server's log on one line: line ends, other control characters and "\" escaped as in C, so a value the
   text holds can't write lines of its own */
function wm_log_text($text) {
   return addcslashes(is_scalar($text) ? (string)$text : '', "\0..\37\177\\");
}
/* A failing statement or connection: the database's own message goes into the server's log, the visitor is told no name
   of it */
function wm_db_failed($detail, $shown) {
   error_log('wm: database: ' . wm_log_text($detail));
   trigger_error($shown, E_USER_ERROR);
}
/* The checks a form's values failed: the error page listing them */
function wm_checks_failed($condresult) {
   $lines = array();
   foreach ($condresult as $key => $text) {
      $lines[] = "Fehler in Feld '" . $key . "': " . (is_scalar($text) ? $text : '');
   }
   wm_error_page(implode("\n", $lines), 400);
}
/* An action's read of a file field of the form that sent the request: the field's name, which its statement's upload
   (wm_upload) takes, noting the name the form's checks give the field (its label, else its name) for its refusals */
function wm_file_field($field, $shown) {
   $GLOBALS['wm_file_names'][$field] = $shown;
   return $field;
}
/* Whether PHP may have left files of the post out: it keeps at most max_file_uploads files (a file field sent without
   a file counts not; none at all where it takes no uploads) and drops every file field sent after the last it keeps,
   leaving no trace of it; so a post that holds that many files may have sent more, and no figure tells how many */
function wm_files_left_out() {
   if (!wm_posted()) { return false; }
   $uploads = 0;
   wm_files_count($_FILES, $uploads);
   return !ini_get('file_uploads') || $uploads >= wm_ini_number(ini_get('max_file_uploads'));
}
/* A file field the form that sent the post has and the post does not hold (a browser sends every file field, one
   without a file too): where PHP may have left files out (wm_files_left_out), it dropped this one, and the post had
   more files than the server takes: the error page (400), nothing stored. A post that holds every file field its form
   reads is taken whatever PHP dropped beside them */
function wm_file_left_out($field) {
   if (is_string($field) && !isset($_FILES[$field]) && wm_files_left_out()) {
      wm_error_page("Die Anfrage hat mehr Dateien, als der Server annimmt; nichts wurde gespeichert.", 400);
   }
}
/* An uploaded file as a data address of the kind its bytes show; the error page when none came, it is empty, too big or
   failed, naming the field as the form that sent it names it (wm_file_field), else by its name, or when PHP left it out
   (wm_file_left_out) */
function wm_upload($field) {
   wm_file_left_out($field);
   $file = (is_string($field) && isset($_FILES[$field]) && is_array($_FILES[$field])) ? $_FILES[$field] : array();
   $error = (isset($file['error']) && is_int($file['error'])) ? $file['error'] : UPLOAD_ERR_NO_FILE;
   if ($error == UPLOAD_ERR_OK
      && !(isset($file['tmp_name']) && is_string($file['tmp_name']) && is_uploaded_file($file['tmp_name']))) {
      $error = UPLOAD_ERR_CANT_WRITE;
   }
   $bytes = $error == UPLOAD_ERR_OK ? file_get_contents($file['tmp_name']) : false;
   $reasons = array(UPLOAD_ERR_NO_FILE => 'es wurde keine Datei gesendet',
      UPLOAD_ERR_INI_SIZE => 'die Datei ist zu groß', UPLOAD_ERR_FORM_SIZE => 'die Datei ist zu groß');
   $reason = isset($reasons[$error]) ? $reasons[$error] : 'das Hochladen ist fehlgeschlagen';
   if ($error == UPLOAD_ERR_OK && $bytes === '') { $reason = 'die Datei ist leer'; }
   if ($error == UPLOAD_ERR_OK && is_string($bytes) && strlen($bytes) > WM_UPLOAD_BYTES) {
      $reason = 'die Datei ist zu groß';
   }
   if ($error != UPLOAD_ERR_OK || !is_string($bytes) || $bytes === '' || strlen($bytes) > WM_UPLOAD_BYTES) {
      $shown = (is_string($field) && isset($GLOBALS['wm_file_names'][$field])
         && is_string($GLOBALS['wm_file_names'][$field])) ? $GLOBALS['wm_file_names'][$field] : $field;
      wm_error_page("Die Datei im Feld '" . $shown . "' wurde nicht gespeichert: " . $reason . '.', 400);
   }
   $finfo = new finfo(FILEINFO_MIME_TYPE);
   return 'data:' . $finfo->buffer($bytes) . ';base64,' . base64_encode($bytes);
}
/* A form's check of a file field it hands over to be stored: no file sent, or an empty one, is the visitor's to mend
   (the form shown again, its values kept, this message beside it, naming the field as the form's other checks do: by
   the name given, its label, else its own); a file too big or a failed upload is left to wm_upload's error page, and
   one PHP left out of a post with more files than it takes is refused (wm_file_left_out) */
function wm_file_sent($field, $shown = null) {
   wm_file_left_out($field);
   $file = (is_string($field) && isset($_FILES[$field])) ? $_FILES[$field] : array();
   if (!is_array($file)) { return array(); }
   $named = is_string($shown) && $shown !== '' ? $shown : $field;
   $error = array_key_exists('error', $file) ? $file['error'] : UPLOAD_ERR_NO_FILE;
   if ($error === UPLOAD_ERR_NO_FILE) { return array($named => 'es wurde keine Datei gesendet'); }
   if ($error === UPLOAD_ERR_OK && isset($file['size']) && $file['size'] === 0) {
      return array($named => 'die Datei ist leer');
   }
   return array();
}
/* A stored file's bytes (a data address decoded) and their kind, as the bytes show, never as declared; of a file's
   start, the bytes it holds */
function wm_file_bytes($v) {
   $data = preg_match('/^data:[^,]*;base64,/', $v, $m) ? substr($v, strlen($m[0])) : null;
   $bytes = $data === null ? $v : base64_decode($data, true);
   // The start of a file (a list's page fetches no more) ends within a group of four.
   if ($bytes === false) { $bytes = base64_decode(substr($data, 0, strlen($data) - strlen($data) % 4), true); }
   if ($bytes === false) { $bytes = $v; }
   $finfo = new finfo(FILEINFO_MIME_TYPE);
   return array($bytes, (string)$finfo->buffer($bytes));
}
/* Whether a kind of file is shown as a picture */
function wm_picture_kind($kind) {
   return in_array($kind, WM_PICTURE_KINDS, true);
}
/* A stored file: an image of a known kind as <img>, from the address given (through the site) or, without one, inlined
   up to 256 KB; anything else, or a bigger image, as a text naming its kind and size (given the address and a size, $v
   is the file's start only, which tells its kind, and $size the file's bytes, as wm_windowed's query counts them;
   without a size, the bytes of $v are the file's) */
function wm_file_cell($v, $name, $src = null, $size = null) {
   if (!is_string($v) || $v === '') { return ''; }
   list($bytes, $kind) = wm_file_bytes($v);
   if (wm_picture_kind($kind) && $src !== null) {
      return "<img src='" . wm_html($src) . "' alt='" . wm_html($name) . "'/>";
   }
   if ($src !== null) {
      return wm_html('Datei (' . $kind . ', ' . ($size === null ? strlen($bytes) : $size) . ' Bytes)');
   }
   if (wm_picture_kind($kind) && strlen($bytes) <= WM_INLINE_PICTURE_BYTES) {
      return "<img src='data:" . $kind . ';base64,' . base64_encode($bytes) . "' alt='" . wm_html($name) . "'/>";
   }
   return wm_html('Datei (' . $kind . ', ' . strlen($bytes) . ' Bytes)');
}
/* Of a stored file's start as a list's page fetches it (wm_windowed: the file's bytes in 20 digits, then the stored
   value's first 1024), the start and the file's bytes */
function wm_file_start($v) {
   if (!is_string($v) || strlen($v) < 20) { return array($v, 0); }
   return array(substr($v, 20), intval(substr($v, 0, 20)));
}
/* A list cell's content: a stored file as above (in a list that shows stored files, through the site), any other value
   as text */
function wm_cell($result, $i, $v) {
   $list = isset($GLOBALS['wm_list']) ? $GLOBALS['wm_list'] : null;
   $inList = $list !== null && $list['result'] === $result;
   if (!($inList && in_array($i, $list['files'], true)) && strcmp(mysql_field_type($result, $i), 'blob') != 0) {
      return wm_html($v);
   }
   $src = null;
   if ($inList) {
      // A paged list's page is the one of its own offset, which the picture's address names too.
      $page = $list['links'] ? array() : array('offset' => $list['offset']);
      $src = wm_list_address($page + array('wm_picture' => $list['list'], 'wm_row' => $list['offset'] + $list['row'],
         'wm_column' => $i));
      // Only a column the window fetched by its start holds the file's size before it (a query windowed as it
      // stands fetches each file whole).
      if (in_array($i, $list['files'], true)) {
         list($v, $size) = wm_file_start($v);
         return wm_file_cell($v, mysql_field_name($result, $i), $src, $size);
      }
   }
   return wm_file_cell($v, mysql_field_name($result, $i), $src);
}
/* The SQL of a stored file's size in bytes, of the column named (quoted): a data address's decoded bytes as
   wm_file_bytes decodes them (its first comma the one of ";base64,", its line breaks and blanks aside), else, or where
   its text is no base64, the stored value's; the database reads the file, the page gets the number alone */
function wm_file_size_sql($name) {
   return "IF(LEFT($name, 5) = 'data:' AND LOCATE(';base64,', $name) > 0 AND LOCATE(',', $name) = LOCATE(';base64,', "
      . "$name) + 7, IFNULL(LENGTH(FROM_BASE64(SUBSTRING($name, LOCATE(',', $name) + 1))), LENGTH($name)), "
      . "LENGTH($name))";
}
/* The next query fetches the rows from the window set here (LIMIT), once; for a page of a list that shows stored files,
   of each file only its start, which tells its kind (the list shows each picture by its own address), after the file's
   size, which the database counts (wm_file_start), so that a page holds no file in memory; a window marked 'whole' (a
   paged list's picture) fetches its row's columns whole from the query's rows. For a select's options (wm_first_column
   set) it fetches the rows' first column alone, the one the options show and send, so that no stored file is loaded */
function wm_windowed($sql) {
   if (isset($GLOBALS['wm_first_column'])) {
      unset($GLOBALS['wm_first_column']);
      $probe = mysql_query('SELECT * FROM (' . $sql . ') AS wm_rows LIMIT 0', $GLOBALS['link']);
      if (!$probe || mysql_num_fields($probe) < 1) { return $sql; }
      return 'SELECT `' . str_replace('`', '``', mysql_field_name($probe, 0)) . '` FROM (' . $sql . ') AS wm_rows';
   }
   if (!isset($GLOBALS['wm_window'])) { return $sql; }
   $window = $GLOBALS['wm_window'];
   unset($GLOBALS['wm_window']);
   $limit = ' LIMIT ' . intval($window[0]) . ', ' . intval($window[1]);
   if (!isset($window[2])) { return $sql . $limit; }
   $probe = mysql_query('SELECT * FROM (' . $sql . ') AS wm_rows LIMIT 0', $GLOBALS['link']);
   /* A query whose columns can't be named from outside it (a join of two tables with a column of one name): windowed as
      it stands, within a limit of its own (the generator's LIMIT at its end) */
   if (!$probe) {
      if (preg_match('/^(.*) LIMIT ([0-9]+)(?:, ([0-9]+))?$/s', $sql, $own)) {
         $first = isset($own[3]) ? intval($own[2]) : 0;
         $count = isset($own[3]) ? intval($own[3]) : intval($own[2]);
         $from = min($count, max(0, intval($window[0])));
         return $own[1] . ' LIMIT ' . ($first + $from) . ', ' . max(0, min(intval($window[1]), $count - $from));
      }
      return $sql . $limit;
   }
   $columns = array();
   for ($i = 0; $i < mysql_num_fields($probe); $i++) {
      $name = '`' . str_replace('`', '``', mysql_field_name($probe, $i)) . '`';
      $file = strcmp(mysql_field_type($probe, $i), 'blob') == 0;
      $columns[] = ($file && $window[2] !== 'whole') ? 'CONCAT(LPAD(' . wm_file_size_sql($name) . ', 20, \'0\'), LEFT('
         . $name . ', 1024)) AS ' . $name : $name;
      if ($file) { $GLOBALS['wm_list']['files'][] = $i; }
   }
   return 'SELECT ' . implode(', ', $columns) . ' FROM (' . $sql . ') AS wm_rows' . $limit;
}
/* A count the request names (a field of the list's addresses): a non-negative whole number, else the error page (400)
   naming it; 0 when it is absent */
function wm_request_count($name) {
   $v = wm_request($name);
   if ($v === null) { return 0; }
   if (!preg_match('/^[0-9]{1,9}$/', $v)) {
      wm_error_page("Die Angabe '" . $name . "' ist keine nichtnegative ganze Zahl.", 400);
   }
   return intval($v);
}
/* A parameter of the page, from the request, whose value check takes the kind given (wm_value_ok); missing, or empty
   for a kind that has no empty value (every kind but a text's: a number, a truth value, a date, a time stamp), it is
   absent (null), and the page shows as without it. The addresses of the page's lists carry it on. Under the mark of
   a form whose assignment gives it (the forms given, as wm_sent_from names them), it is not read by its name: that
   assignment gives its value, checked as the form's checks name the field */
function wm_page_param($name, $kind, $assigned = array()) {
   foreach ($assigned as $form) { if (wm_sent_from($form)) { return wm_page_value($name, $kind, null); } }
   return wm_page_value($name, $kind, wm_request($name));
}
/* The name a refusal gives a parameter of the page: on the request of a form whose target is a page, shown on this
   page, whose field of the parameter's name sends it (its mark wm_form and Submit in the address, no post), that field
   as the form's checks name it (its label, else its name; $fields: 'form' => name, a global frame's form by its name
   before its showing's mark); else the parameter's own name */
function wm_page_field($name, $fields) {
   if (wm_posted() || empty($_GET['Submit']) || !isset($_GET['wm_form']) || !is_string($_GET['wm_form'])) {
      return $name;
   }
   $form = preg_replace('/_[0-9]+$/', '', $_GET['wm_form']);
   return isset($fields[$form]) && is_string($fields[$form]) ? $fields[$form] : $name;
}
/* The page's value of its parameter: one the request gave it by its name (wm_page_param), or one that the assignment of
   a form whose target is the page gives it for that form's request (wm_sent_from), read alike (no value but a single
   one, absent where wm_page_param has none); it is the page's value everywhere the page carries it on (its lists'
   addresses, a global frame's hidden rows) */
function wm_page_value($name, $kind, $v) {
   $v = is_scalar($v) ? (string)$v : null;
   if ($v === '' && $kind !== 'text') { $v = null; }
   $GLOBALS['wm_page_params'][$name] = $v;
   return $v;
}
/* Whether the page's request was sent by the form named (its name as the page that handed it gives it, "start.php
   form1"), whose mark that page's redirect adds to the address (wm_from): a GET (no POST) of that address, which holds
   the form's fields; only then do the form's assignments give the page's parameters their values. Any other request
   gives each by its own name: a post, though its address carry the mark (a global frame's form posts to the page's
   whole address), brings the page's parameters in its hidden rows, and a field of its own may have the name of the
   marked form's */
function wm_sent_from($form) {
   return !wm_posted() && isset($_GET['wm_from']) && $_GET['wm_from'] === $form;
}
/* The hidden row of a form that hands on a parameter of its page, with the page's value; none when the page has none
   (wm_page_param) */
function wm_page_param_row($name, $v) {
   if (!is_scalar($v)) { return ''; }
   return "<tr><td><input type='hidden' name='" . wm_html($name) . "' value='" . wm_html($v) . "'></input></td></tr>";
}
/* The hidden rows of a global frame's form that hand on the parameters of the page it is shown on, as the page read
   them (wm_page_param), but the form's own fields */
function wm_page_param_rows($fields) {
   $page = (isset($GLOBALS['wm_page_params']) && is_array($GLOBALS['wm_page_params'])) ? $GLOBALS['wm_page_params']
      : array();
   $rows = '';
   foreach ($page as $name => $v) {
      if (!in_array((string)$name, $fields, true)) { $rows .= wm_page_param_row((string)$name, $v); }
   }
   return $rows;
}
/* A global frame's file begins a showing of the frame on the page: the frame's forms and lists carry the showing's mark
   in their names (wm_showing), so that two showings of one frame on a page share no form or list name */
function wm_showing_start($frame) {
   $GLOBALS['wm_showings'][$frame] = (isset($GLOBALS['wm_showings'][$frame]) && is_int($GLOBALS['wm_showings'][$frame])
      ? $GLOBALS['wm_showings'][$frame] : 0) + 1;
}
/* The mark of the frame's current showing on the page: "" for its first (the names as generated), "_2", "_3" ... for
   the later ones */
function wm_showing($frame) {
   $n = (isset($GLOBALS['wm_showings'][$frame]) && is_int($GLOBALS['wm_showings'][$frame]))
      ? $GLOBALS['wm_showings'][$frame] : 1;
   return $n > 1 ? '_' . $n : '';
}
/* The page's own address with the fields given in place of the lists' own: the page's parameters stay, with the
   page's values of them, whether they came in the address, in a post or from a form's assignment (whose mark the
   address leaves out: the page's values stand in it by their own names) */
function wm_list_address($fields) {
   $params = $_GET;
   unset($params['wm_list'], $params['wm_offset'], $params['wm_picture'], $params['wm_row'], $params['wm_column'],
      $params['wm_token'], $params['wm_from']);
   $page = (isset($GLOBALS['wm_page_params']) && is_array($GLOBALS['wm_page_params'])) ? $GLOBALS['wm_page_params']
      : array();
   foreach ($page as $name => $v) { if ($v === null) { unset($params[$name]); } else { $params[$name] = $v; } }
   return '?' . http_build_query(array_merge($params, $fields), '', '&', PHP_QUERY_RFC3986);
}
/* A list that shows stored files holds $rows rows a page, from the offset the request names for it (wm_list,
   wm_offset), and fetches of each file its start; asked for one of its pictures (wm_picture, wm_row, wm_column), the
   list's next query fetches that row alone, whole */
function wm_picture_list($list, $rows) {
   $picture = wm_request('wm_picture') === $list;
   $offset = wm_request('wm_list') === $list ? wm_request_count('wm_offset') : 0;
   $GLOBALS['wm_list'] = array('list' => $list, 'rows' => $rows, 'offset' => $offset, 'row' => -1, 'result' => null,
      'picture' => $picture, 'files' => array(), 'links' => true);
   $GLOBALS['wm_window'] = $picture ? array(wm_request_count('wm_row'), 1)
      : array($offset, $rows, 'files by their start');
}
/* A paged list (over a limit) that shows stored files: its query, the call of its data source for the page from $offset
   of $rows rows, fetches of each file its start; asked for one of its pictures (wm_picture, wm_row, wm_column: a row of
   that page), that row alone, whole (a row of no page of the list is the error page, 404). The list's own navigation
   links its pages */
function wm_paged_picture_list($list, $offset, $rows) {
   $picture = wm_request('wm_picture') === $list;
   $row = $picture ? wm_request_count('wm_row') : 0;
   if ($picture && ($row < $offset || $row - $offset >= $rows)) { wm_error_page('Dieses Bild gibt es nicht.', 404); }
   $GLOBALS['wm_list'] = array('list' => $list, 'rows' => $rows, 'offset' => $offset, 'row' => -1, 'result' => null,
      'picture' => $picture, 'files' => array(), 'links' => false);
   $GLOBALS['wm_window'] = $picture ? array($row - $offset, 1, 'whole') : array(0, $rows, 'files by their start');
}
/* The page a global frame is shown on, as a paged list's navigation names it in its links ($website, the address before
   ".php"): the page the request runs, its name encoded as the generator encodes a page's address */
function wm_website() {
   return rawurlencode(basename(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME'])
      ? $_SERVER['SCRIPT_NAME'] : '', '.php'));
}
/* After the list's query: the picture asked for is sent in place of the page (a file that is no picture, or none, is
   the error page, 404); else the links to the list's other pages */
function wm_picture_list_start($result) {
   unset($GLOBALS['wm_window']);
   $list = $GLOBALS['wm_list'];
   $GLOBALS['wm_list']['result'] = $result;
   if ($list['picture']) {
      $column = wm_request_count('wm_column');
      $row = mysql_fetch_row($result);
      $v = (is_array($row) && $column < mysql_num_fields($result)
         && strcmp(mysql_field_type($result, $column), 'blob') == 0) ? $row[$column] : null;
      list($bytes, $kind) = is_string($v) && $v !== '' ? wm_file_bytes($v) : array('', '');
      if (!wm_picture_kind($kind)) { wm_error_page('Dieses Bild gibt es nicht.', 404); }
      while (ob_get_level() > 0) { ob_end_clean(); }
      header('Content-Type: ' . $kind);
      header('X-Content-Type-Options: nosniff');
      header('Content-Length: ' . strlen($bytes));
      echo $bytes;
      exit;
   }
   if (!$list['links']) { return; }
   $links = array();
   if ($list['offset'] > 0) {
      $back = array('wm_list' => $list['list'], 'wm_offset' => max(0, $list['offset'] - $list['rows']));
      $links[] = "<a href='" . wm_html(wm_list_address($back)) . "'>Zurück</a>";
   }
   if (mysql_num_rows($result) >= $list['rows']) {
      $next = array('wm_list' => $list['list'], 'wm_offset' => $list['offset'] + $list['rows']);
      $links[] = "<a href='" . wm_html(wm_list_address($next)) . "'>Weiter</a>";
   }
   if (count($links) > 0) { echo "<div class='listNavigation'>" . implode(' ', $links) . "</div>"; }
}
/* The list's next row */
function wm_picture_list_row() {
   $GLOBALS['wm_list']['row']++;
}
/* A multi-select's chosen values joined with "," in the order sent, null when none was; a chosen value that holds ","
   is refused naming the field (wm_refuse), by the name given ($shown: a form's field by its label) or its own. Of a
   form's post (wm_field_joined), the values its post sent */
function wm_request_joined($name, $values = false, $shown = null) {
   if ($values === false) { $values = wm_request_list($name); }
   if ($values === null) { return null; }
   $field = is_string($shown) ? $shown : $name;
   foreach ($values as $v) {
      if (strpos($v, ',') !== false) {
         wm_refuse($field, 'eine Auswahl darf kein Komma enthalten', "Fehler in Feld '" . $field
            . "': eine Auswahl darf kein Komma enthalten.");
         return null;
      }
   }
   return implode(',', $values);
}
function wm_field_joined($name, $shown = null) {
   return wm_request_joined($name, wm_field_list($name), $shown);
}
/* A NUL in a field's value (a file's bytes are no field's) is refused with the error page (400) naming the field,
   before any page or action reads it (PHP's date functions end the page on a NUL) */
function wm_no_nul($fields, $outer = null) {
   foreach ($fields as $name => $v) {
      $field = $outer === null ? (string)$name : $outer;
      if (is_array($v)) { wm_no_nul($v, $field); }
      elseif (is_string($v) && strpos($v, "\0") !== false) {
         wm_error_page("Der Wert im Feld '" . $field . "' enthält ein NUL-Zeichen.", 400);
      }
   }
}
/* A value for a column: valid UTF-8, no more characters than the column holds, for an integer column an integer within
   its range, for a number column a finite number (within a Float's range), for a Boolean column 0, 1, true or false,
   for a date one of the calendar as YYYY-MM-DD and for a time stamp one as YYYY-MM-DD hh:mm:ss, each within its type's
   first and last value; anything else is refused before any statement naming the field (wm_refuse: the form again when
   the action runs from its page, else the error page, 400). An absent value is left as it is; so is an empty date or
   time stamp (an empty field, a link's NULL cell), which the statement stores as NULL. */
function wm_value_ok($field, $v, $kind, $limit) {
   if (!is_scalar($v)) { return; }
   $v = (string)$v;
   if ($v === '' && ($kind === 'date' || $kind === 'timestamp')) { return; }
   $bounds = WM_INTEGER_BOUNDS;
   $why = '';
   if (strpos($v, "\0") !== false) { $why = 'enthält ein NUL-Zeichen'; }
   elseif (preg_match('//u', $v) !== 1) { $why = 'ist kein gültiger UTF-8-Text'; }
   elseif ($limit > 0 && strlen(preg_replace('/[\x80-\xBF]/', '', $v)) > $limit) {
      $why = 'ist zu lang: höchstens ' . $limit . ' Zeichen';
   }
   elseif (isset($bounds[$kind])) {
      if (!preg_match('/^([+-]?)0*([0-9]+)$/', $v, $m)) { $why = 'ist keine ganze Zahl'; }
      else {
         $bound = $bounds[$kind][$m[1] === '-' ? 1 : 0];
         if (strlen($m[2]) > strlen($bound) || (strlen($m[2]) == strlen($bound) && strcmp($m[2], $bound) > 0)) {
            $why = 'liegt außerhalb des Bereichs der Spalte (-' . $bounds[$kind][1] . ' bis ' . $bounds[$kind][0] . ')';
         }
      }
   }
   elseif (($kind === 'number' || $kind === 'float') && !(is_numeric($v) && is_finite((float)$v))) {
      $why = 'ist keine Zahl';
   }
   elseif ($kind === 'float' && abs((float)$v) > WM_LARGEST_float) { $why = 'liegt außerhalb des Bereichs der Spalte'; }
   elseif ($kind === 'bool' && !in_array(strtolower($v), array('0', '1', 'true', 'false'), true)) {
      $why = 'ist kein Wahrheitswert (0, 1, true oder false)';
   }
   elseif ($kind === 'date' || $kind === 'timestamp') {
      $format = $kind === 'date' ? 'Y-m-d' : 'Y-m-d H:i:s';
      $t = DateTime::createFromFormat('!' . $format, $v, new DateTimeZone('UTC'));
      $range = $kind === 'date' ? array(WM_EARLIEST_date, WM_LATEST_date)
         : array(WM_EARLIEST_timestamp, WM_LATEST_timestamp);
      $ok = $t !== false && $t->format($format) === $v && strcmp($v, $range[0]) >= 0 && strcmp($v, $range[1]) <= 0;
      if (!$ok) {
         $why = $kind === 'date' ? 'ist kein Datum von ' . $range[0] . ' bis ' . $range[1] . ' (JJJJ-MM-TT)'
            : 'ist kein Zeitpunkt von ' . $range[0] . ' bis ' . $range[1] . ' (JJJJ-MM-TT hh:mm:ss)';
      }
   }
   if ($why !== '') { wm_refuse($field, $why, "Der Wert im Feld '" . $field . "' " . $why . '.'); }
}
/* A truth value for a Boolean column, which its statement holds bare: 1 for 1 and true, 0 for 0 and false (wm_value_ok
   took no other), NULL when none came */
function wm_bool($v) {
   if (!is_scalar($v)) { return 'NULL'; }
   return in_array(strtolower((string)$v), array('1', 'true'), true) ? 1 : 0;
}
/* The statements of an action run in one transaction: committed when they all ran, rolled back when the request ends
   before (an error page, a failed statement, an error handler's redirect) */
function wm_begin() {
   if (isset($GLOBALS['wm_transaction'])) { return; }
   if (!mysql_query('START TRANSACTION', $GLOBALS['link'])) {
      wm_db_failed(mysql_error($GLOBALS['link']), "Die Datenbank hat die Anweisung nicht ausgeführt.");
   }
   $GLOBALS['wm_transaction'] = $GLOBALS['link'];
   register_shutdown_function('wm_rollback');
}
function wm_commit() {
   if (!isset($GLOBALS['wm_transaction'])) { return; }
   if (!mysql_query('COMMIT', $GLOBALS['wm_transaction'])) {
      wm_db_failed(mysql_error($GLOBALS['wm_transaction']), "Die Datenbank hat die Anweisung nicht ausgeführt.");
   }
   unset($GLOBALS['wm_transaction']);
}
function wm_rollback() {
   if (!isset($GLOBALS['wm_transaction'])) { return; }
   $l = $GLOBALS['wm_transaction'];
   unset($GLOBALS['wm_transaction']);
   mysql_query('ROLLBACK', $l);
}
/* The callers of the action, each by its name at the action (a form's, as HandingForm sets it; a list's link's, "link"
   and its mark) with its own fields that tell it (a form's elements, a link's parameters; a field another caller sends
   too, such as the hidden row of a page's parameter that two forms hand on, tells none). The request's caller is the
   form whose page handed it over (wm_handing_form), else the link its wm_link marks; a mark that names none of them,
   and a request that names no caller and brings no caller's own field, are refused with the error page (400). From a
   form's page, the values the action's checks refuse are the page's to show (wm_refuse) */
function wm_callers($callers) {
   $form = (isset($GLOBALS['wm_handing_form']) && is_string($GLOBALS['wm_handing_form'])) ? $GLOBALS['wm_handing_form']
      : '';
   $link = wm_request('wm_link');
   $named = $form !== '' ? $form : ($link !== null ? 'link ' . $link : '');
   $known = $named !== '' && isset($callers[$named]);
   if ($named === '') {
      foreach ($callers as $caller => $fields) { $known = $known || wm_brings_any((string)$caller, $fields); }
   }
   if (!$known) { wm_error_page("Die Anfrage stammt von keinem Formular und keinem Link dieser Aktion.", 400); }
   $GLOBALS['wm_caller'] = array('named' => $named, 'taken' => '', 'callers' => $callers);
   // Run from the page of the form that sent it, the action notes what it can't take for that page (wm_refuse).
   if ($form !== '') { $GLOBALS['wm_refusals'] = array(); }
}
/* Whether the request brings a field of the caller named: a form's from what a form sends (wm_fields) or as a file, a
   link's from the address or the post */
function wm_brings($caller, $field) {
   if (strncmp($caller, 'link ', 5) == 0) { return isset($_GET[$field]) || isset($_POST[$field]); }
   $fields = wm_fields();
   return isset($fields[$field]) || isset($_FILES[$field]);
}
/* Whether the request brings one of the fields given of the caller named (wm_brings) */
function wm_brings_any($caller, $fields) {
   foreach (is_array($fields) ? $fields : array() as $field) {
      if (wm_brings($caller, (string)$field)) { return true; }
   }
   return false;
}
/* Whether the action runs the checks of the form named: the form that sent the request, and every form whose own fields
   that tell it the request brings (wm_callers), so that no request escapes a check of a form whose fields it sends, a
   link's request, which brings none, gets none, and a hidden row that forms share brings no form's checks. The form
   whose page handed the request over (wm_handing_form) ran its checks there, before it, in the page's scope, whose
   variables the arguments of its conditions read: the action, in a scope of its own (wm_run_action), where none of
   them is defined, does not run them again */
function wm_checks_of($form) {
   $from = (isset($GLOBALS['wm_handing_form']) && is_string($GLOBALS['wm_handing_form']))
      ? $GLOBALS['wm_handing_form'] : '';
   if ($from !== '' && $from === $form) { return false; }
   if (!isset($GLOBALS['wm_caller']) || !is_array($GLOBALS['wm_caller'])) {
      // No table of the callers: from a page, the handing form's checks ran there; else every form's.
      return $from === '';
   }
   $c = $GLOBALS['wm_caller'];
   if ($c['named'] === $form) { return true; }
   return isset($c['callers'][$form]) && wm_brings_any($form, $c['callers'][$form]);
}
/* Whether the action reads the fields of the caller named: the caller that sent the request (wm_callers); a request
   that names no caller is read as the first caller, in the order of the action's reads, whose own fields that tell it
   the request brings: an action reads one caller's fields, never another's in their place */
function wm_called_by($caller) {
   if (!isset($GLOBALS['wm_caller']) || !is_array($GLOBALS['wm_caller'])) {
      $GLOBALS['wm_caller'] = array('named' => '', 'taken' => '', 'callers' => array());
   }
   $c = &$GLOBALS['wm_caller'];
   if ($c['named'] !== '') { return $c['named'] === $caller; }
   if ($c['taken'] === '' && isset($c['callers'][$caller]) && wm_brings_any($caller, $c['callers'][$caller])) {
      $c['taken'] = $caller;
   }
   return $c['taken'] === $caller;
}
/* A size or count of php.ini that PHP reads as a quantity (post_max_size, max_input_vars) as the running PHP reads it:
   by ini_parse_quantity where PHP has it (8.2 on; its warning about a text it reads in part is PHP's own, at its
   start), else as the older PHP did (wm_ini_old_quantity) */
function wm_ini_quantity($v) {
   if (function_exists('ini_parse_quantity')) { return @ini_parse_quantity((string)$v); }
   return wm_ini_old_quantity($v);
}
/* A figure of php.ini as PHP before 8.2 reads a quantity: the number wm_ini_number reads, times 1024, 1024 squared or
   1024 cubed when the text's last character is k, m or g of any case (the range of an integer at most) */
function wm_ini_old_quantity($v) {
   $n = wm_ini_number($v);
   $units = array('k' => 1024, 'm' => 1048576, 'g' => 1073741824);
   $last = strtolower(substr((string)$v, -1));
   if (!isset($units[$last])) { return $n; }
   $size = abs($n) > PHP_INT_MAX / $units[$last] ? PHP_INT_MAX : abs($n) * $units[$last];
   return $n < 0 ? -$size : $size;
}
/* A figure of php.ini as C's strtol reads it at the text's start with base 0 (blanks, a sign, then 0x and hexadecimal
   digits, 0 and octal ones, else decimal ones; none is 0; the range of an integer at most): how every PHP reads the
   counts it takes as plain numbers, max_file_uploads and max_multipart_body_parts ("1K" is 1, "0x10" 16) */
function wm_ini_number($v) {
   preg_match('/^[ \t\n\x0B\f\r]*([+-]?)(.*)$/s', (string)$v, $m);
   $forms = array(16 => '/^0[xX]([0-9a-fA-F]+)/', 8 => '/^0([0-7]*)/', 10 => '/^([0-9]*)/');
   foreach ($forms as $base => $form) { if (preg_match($form, $m[2], $digits)) { break; } }
   $n = 0;
   for ($i = 0; $i < strlen($digits[1]); $i++) {
      $digit = hexdec($digits[1][$i]);
      $n = $n > (PHP_INT_MAX - $digit) / $base ? PHP_INT_MAX : $n * $base + $digit;
   }
   return $m[1] === '-' ? -$n : $n;
}
/* The values PHP took from a request's part (a POST's values, the address's), each of an array's its own */
function wm_values_count($values) {
   $n = 0;
   foreach ($values as $v) { $n += is_array($v) ? wm_values_count($v) : 1; }
   return $n;
}
/* The files PHP took from a post: each file field ($files 'error' codes, arrays of codes), and of them those that
   brought a file ($uploads, every code but no file's) */
function wm_files_count($files, &$uploads) {
   $n = 0;
   foreach ($files as $f) {
      $error = is_array($f) && array_key_exists('error', $f) ? $f['error'] : $f;
      if (is_array($error)) { $n += wm_files_count($error, $uploads); continue; }
      $n++;
      if ($error !== UPLOAD_ERR_NO_FILE) { $uploads++; }
   }
   return $n;
}
/* Which of PHP's limits the request went past, told by its figures (never by the words of PHP's warning, which another
   PHP words otherwise and any notice raised before the gate replaces): 'size' a post longer than post_max_size (0 no
   limit); 'fields' one with more values than max_input_vars, or a multipart post (the form every page sends) with more
   parts than max_multipart_body_parts (-1: max_input_vars and max_file_uploads together), or an address with more
   values than max_input_vars; '' none. PHP keeps no more values or parts than its limit (of an urlencoded post one
   value more), so a request that holds as many is taken as past it. A post with more files than max_file_uploads is
   told by the file fields its form reads (wm_file_left_out): one that holds that many files is taken */
function wm_past_limits() {
   $vars = wm_ini_quantity(ini_get('max_input_vars'));
   if ($vars > 0 && wm_values_count($_GET) >= $vars) { return 'fields'; }
   if (!wm_posted()) { return ''; }
   $length = isset($_SERVER['CONTENT_LENGTH']) && is_numeric($_SERVER['CONTENT_LENGTH'])
      ? (float)$_SERVER['CONTENT_LENGTH'] : 0;
   $size = wm_ini_quantity(ini_get('post_max_size'));
   if ($size > 0 && $length > $size) { return 'size'; }
   $type = isset($_SERVER['CONTENT_TYPE']) ? (string)$_SERVER['CONTENT_TYPE'] : '';
   $multipart = stripos($type, 'multipart/form-data') === 0;
   $values = wm_values_count($_POST);
   if ($vars > 0 && $values >= $vars + ($multipart ? 0 : 1)) { return 'fields'; }
   if (!$multipart) { return ''; }
   $uploads = 0;
   $files = wm_files_count($_FILES, $uploads);
   $maxFiles = wm_ini_number(ini_get('max_file_uploads'));
   $parts = wm_ini_number(ini_get('max_multipart_body_parts'));
   if ($parts < 0) { $parts = max(0, $vars) + max(0, $maxFiles); }
   if ($parts > 0 && $values + $files >= $parts) { return 'fields'; }
   return '';
}
/* Whether the request says the length of its body (CONTENT_LENGTH a whole number, the blanks HTTP allows around it
   aside): a post of no known length (a chunked body: PHP under Apache keeps a part of it, other servers drop it) is
   refused before anything reads it, whatever its Transfer-Encoding says, as the site's limits are told by the length.
   php -S hands a post's own Content-Length on beside a body it read by its Transfer-Encoding, which that length
   does not measure: there a post that names a Transfer-Encoding has no known length either */
function wm_known_length() {
   if (PHP_SAPI === 'cli-server' && isset($_SERVER['HTTP_TRANSFER_ENCODING'])) { return false; }
   return isset($_SERVER['CONTENT_LENGTH']) && is_scalar($_SERVER['CONTENT_LENGTH'])
      && preg_match('/^[ \t]*[0-9]+[ \t]*$/', (string)$_SERVER['CONTENT_LENGTH']) === 1;
}
/* The gate every page, action, connect.php and dbinit.php calls after it includes the library, before anything of
   its own runs, once a request: errors raised with E_USER_ERROR show the error page (wm_error_handler); and, but on
   the command line, the requests the site answers: GET and POST (and HEAD), a post of a known length (411), within
   PHP's limits, of a file's own
   address (no path after its name, in PATH_INFO or in the script's name), no field holding a NUL (wm_no_nul); the
   tokens in its links never leave it in a Referer; no page of another site frames it */
function wm_gate() {
   static $passed = false;
   if ($passed) { return; }
   $passed = true;
   set_error_handler('wm_error_handler');
   if (PHP_SAPI == 'cli') { return; }
   if (!headers_sent()) {
      header('Referrer-Policy: same-origin');
      header('X-Frame-Options: SAMEORIGIN');
      header("Content-Security-Policy: frame-ancestors 'self'");
   }
   $method = isset($_SERVER['REQUEST_METHOD']) ? $_SERVER['REQUEST_METHOD'] : 'GET';
   if (!in_array($method, array('GET', 'POST', 'HEAD'), true)) {
      header('Allow: GET, HEAD, POST');
      wm_error_page("Diese Seite beantwortet nur GET und POST.", 405);
   }
   if (isset($_SERVER['PATH_INFO']) && $_SERVER['PATH_INFO'] !== '') {
      wm_error_page("Diese Seite gibt es nicht.", 404);
   }
   /* A server that keeps the path after the name in the script's name (nginx's common ".php$" block with
      cgi.fix_pathinfo) sets no PATH_INFO */
   if (isset($_SERVER['SCRIPT_NAME'], $_SERVER['SCRIPT_FILENAME'])
      && basename((string)$_SERVER['SCRIPT_NAME']) !== basename((string)$_SERVER['SCRIPT_FILENAME'])) {
      wm_error_page("Diese Seite gibt es nicht.", 404);
   }
   if ($method === 'POST' && !wm_known_length()) {
      wm_error_page("Die gesendeten Daten haben keine angegebene Länge; die Website nimmt nur Daten bekannter "
         . "Länge an, nichts wurde gespeichert.", 411);
   }
   $past = wm_past_limits();
   if ($past === 'size') {
      wm_error_page("Die gesendeten Daten sind größer, als der Server annimmt; nichts wurde gespeichert.", 413);
   }
   if ($past === 'fields') {
      wm_error_page("Die Anfrage hat mehr Felder, als der Server annimmt; nichts wurde gespeichert.", 400);
   }
   wm_no_nul($_GET);
   wm_no_nul($_POST);
}
}
