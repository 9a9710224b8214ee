<?php
// The gate every page, action, connect.php and dbinit.php passes the
// request through before anything of its own runs.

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
