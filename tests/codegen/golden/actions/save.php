<?php
   ob_start();
   error_reporting(E_ALL); ini_set('display_errors', '0');
   if (!defined('WMSITE_SESSION')) { define('WMSITE_SESSION', 'wm539e9e12d402402f'); }
   require_once __DIR__ . '/siteHelpers.php';
   wm_gate();
   wm_session(false);
   $permission_list = 'admin';
   if ((strlen($permission_list) > 0) && !wm_logged_in())
   {
   header('Location: ' . wm_folder() . '/failed.php');
   exit;
   } else {
   if ($permission_list!=='' && (!isset($_SESSION['Rollen_liste']) || $_SESSION['Rollen_liste'] !== $permission_list))
   {
   $ben_rollen = explode(' ', isset($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '');
   $web_rollen = explode(' ', $permission_list);
   $result = array_intersect($ben_rollen, $web_rollen);
   $result1 = count($result);
   if (!($result1 > 0)) {
   header('Location: ' . wm_folder() . '/failed.php');
   exit;
   }
   } else {
   }
   }
   if ((isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] == 'HEAD') || !wm_token_ok()) {
   wm_error_page("Diese Aktion läuft nur von den Seiten der Website aus.", 403);
   }
   if (!isset($link)) {
   include __DIR__ . '/connect.php';
   }
   wm_callers(array('link 1' => array('id', 'label')));
   $id = null;
   $label = null;
   if (wm_called_by('link 1')) {
      $id = wm_request('id');
      $label = wm_request('label');
      
   }
   
   
   if (wm_refused()) { return; }
   wm_begin();
   /* ErrorHandler-Funktion für die folgende PHPOperation */
   if (!function_exists('failedErrorHandler')) { function failedErrorHandler($errno, $errstr, $errfile, $errline)
   {
      switch ($errno) {
         case E_USER_ERROR:
            header('HTTP/1.1 303 See Other');
            header('Location: ' . wm_folder() . '/failed.php?errno=' . rawurlencode($errno) . '&errstr=' . rawurlencode($errstr) . '&errline=' . rawurlencode($errline));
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
   if (!function_exists('wmf_insertItem')) { function wmf_insertItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query(wm_windowed(""),$link);
      if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = wmf_insertItem();
   
   /* Definition der DataBaseOperation */
   if (!function_exists('wmf_updateItem')) { function wmf_updateItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query(wm_windowed(""),$link);
      if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = wmf_updateItem();
   
   /* Definition der DataBaseOperation */
   if (!function_exists('wmf_deleteItem')) { function wmf_deleteItem() {
   global $link;
      foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
      $result = mysql_query(wm_windowed(""),$link);
      if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
      return $result;
   } }
   
   /* Aufruf der DataBaseOperation */
   $result = wmf_deleteItem();
   
   
   wm_commit();
   /* Redirect zur TargetPage */
   header('HTTP/1.1 303 See Other');
   header('Location: ' . wm_folder() . '/done.php');
   ob_flush();
   exit;
   
?>
