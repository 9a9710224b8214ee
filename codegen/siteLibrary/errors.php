<?php
// The error page in place of a page's answer (wm_error_page), and what
// shows it: an error raised (wm_error_handler), a failing statement or
// connection (wm_db_failed), the checks a form's values failed
// (wm_checks_failed).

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
