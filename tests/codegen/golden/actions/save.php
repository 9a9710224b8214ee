<?php
   error_reporting(E_ALL); ini_set('display_errors', '0');
   if (!function_exists('wm_html')) {
   /* Text for XHTML: markup characters as entities; characters XML does not allow and invalid UTF-8 as U+FFFD */
   function wm_html($v) {
      $v = is_scalar($v) ? (string)$v : '';
      return htmlspecialchars(preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\xEF\xBF\xBD", $v), ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
   }
   /* A request parameter that holds one value; null when it is missing or an array */
   function wm_request($name) {
      return (isset($_REQUEST[$name]) && is_string($_REQUEST[$name])) ? $_REQUEST[$name] : null;
   }
   /* The session, started when the visitor brings one or when it is needed: the cookie HttpOnly and SameSite=Lax, no id adopted that the server did not make */
   function wm_session($needed) {
      if (session_status() == PHP_SESSION_NONE && ($needed || isset($_COOKIE[session_name()]))) {
         ini_set('session.use_strict_mode', '1');
         ini_set('session.use_only_cookies', '1');
         ini_set('session.cookie_httponly', '1');
         ini_set('session.cookie_samesite', 'Lax');
         session_start();
      }
   }
   /* The session's token, which the site's own forms and action links carry */
   function wm_token() {
      wm_session(true);
      if (!isset($_SESSION['wm_token']) || !is_string($_SESSION['wm_token'])) { $_SESSION['wm_token'] = bin2hex(random_bytes(16)); }
      return $_SESSION['wm_token'];
   }
   /* Whether the request carries the session's token */
   function wm_token_ok() {
      $token = wm_request('wm_token');
      return $token !== null && isset($_SESSION['wm_token']) && is_string($_SESSION['wm_token']) && hash_equals($_SESSION['wm_token'], $token);
   }
   /* The error page in place of everything printed so far */
   function wm_error_page($message, $status) {
      while (ob_get_level() > 0) { ob_end_clean(); }
      if (!headers_sent()) { http_response_code($status); header('Content-Type: text/html; charset=utf-8'); }
      echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
      echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n<body>\n<h1>Fehler</h1>\n<p class='error'>" . wm_html($message) . "</p>\n</body>\n</html>\n";
      exit;
   }
   /* An error raised with E_USER_ERROR (a failing statement, a lost connection) shows the error page */
   function wm_error_handler($errno, $errstr) {
      if ($errno == E_USER_ERROR) { wm_error_page($errstr, 500); }
      return false;
   }
   }
   set_error_handler('wm_error_handler');
   wm_session(false);
   $permission_list = 'admin';
   if ((strlen($permission_list) > 0) && (!isset($_SESSION['user_nickname'])))
   {
   header('Location: failed.php');
   exit;
   } else {
   if ($permission_list!='' && (!isset($_SESSION['Rollen_liste']) || $_SESSION['Rollen_liste'] != $permission_list))
   {
   $ben_rollen = explode(' ', isset($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '');
   $web_rollen = explode(' ', $permission_list);
   $result = array_intersect($ben_rollen, $web_rollen);
   $result1 = count($result);
   if (!($result1 > 0)) {
   header('Location: failed.php');
   exit;
   }
   } else {
   }
   }
   if ((isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] == 'HEAD') || !wm_token_ok()) {
   wm_error_page("Diese Aktion läuft nur von den Seiten der Website aus.", 403);
   }
   if (!isset($link)) {
   Include('connect.php');
   }
   $id = wm_request('id');
   $label = wm_request('label');
   
   
   /* ErrorHandler-Funktion für die folgende PHPOperation */
   if (!function_exists('failedErrorHandler')) { function failedErrorHandler($errno, $errstr, $errfile, $errline)
   {
      switch ($errno) {
         case E_USER_ERROR:
            header('HTTP/1.1 303 See Other');
            header('Location: ' . rtrim(dirname($_SERVER['SCRIPT_NAME']), '/\\') . '/failed.php?errno=' . rawurlencode($errno) . '&errstr=' . rawurlencode($errstr) . '&errline=' . rawurlencode($errline));
            ob_flush();
            exit;
      }
      return false;
   } }
   /* Aktivieren des ErrorHandlers */
   set_error_handler("failedErrorHandler");
   
   
   /* Start des benutzerdefinierten PHP-Codes */
   
   $count = 1;
   
   /* Ende des benutzerdefinierten PHP-Codes */
   
   /* Definition der DataBaseOperation */
   if (!function_exists('insertItem')) { function insertItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query("",$link);
      if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = insertItem();
   
   /* Definition der DataBaseOperation */
   if (!function_exists('updateItem')) { function updateItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query("",$link);
      if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = updateItem();
   
   /* Definition der DataBaseOperation */
   if (!function_exists('deleteItem')) { function deleteItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query("",$link);
      if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = deleteItem();
   
   
   /* Redirect zur TargetPage */
   header('HTTP/1.1 303 See Other');
   header('Location: ' . rtrim(dirname($_SERVER['SCRIPT_NAME']), '/\\') . '/done.php');
   ob_flush();
   exit;
   
?>
