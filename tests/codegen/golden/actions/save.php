<?php
   error_reporting(E_ALL); ini_set('display_errors', '0');
   session_start();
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
   if (!isset($link)) {
   Include('connect.php');
   }
   $id = $_REQUEST['id'];
   $label = $_REQUEST['label'];
   
   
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
