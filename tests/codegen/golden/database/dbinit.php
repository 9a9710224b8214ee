<?php // Stelle Verbindung her mit Datenbank: shop
// auf Host: localhost:3306
// Datenbanktyp: MySQL
// Benutzer: shop
if (!function_exists('connect')) { function connect(){
$host="localhost"; $port="3306";
   $user="shop";
   $password="secret";
   $databaseName="shop";
   $link = mysql_pconnect(($port != '' && $port != '0') ? "$host:$port" : $host, $user, $password);
   if (! $link){
      echo "DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal";
      echo "Kein Zugriff auf die Datenbank.";
      exit;
   }
   mysql_set_charset('utf8mb4', $link);
   $res = mysql_select_db($databaseName, $link)
   or die("Kein Zugriff auf die Datenbank.");
   return $link;
   } }

if (!function_exists('createDBScheme')) { function createDBScheme(){
$host="localhost"; $port="3306";
   $user="shop";
   $password="secret";
   $databaseName="shop";
   $link = connect();
    $query ="DROP TABLE IF EXISTS `person`;CREATE TABLE `person`(`id` Int
, `name` varchar(255)
) DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin";
    $result = mysql_exec_batch($query, $link, true) or die("Anfrage fehlgeschlagen: " . mysql_error());
    if (!$result){
    	echo "Konnte Datenbank Schema nicht erstellen, bitte überprüfen Sie Ihre Angaben.";
      	return 0;
    }else{
      echo "Datenbankschema erfolgreich erstellt.";
      }
   } }
if (!function_exists('mysql_exec_batch')) { function mysql_exec_batch ($p_query, $link, $p_transaction_safe = true) {if ($p_transaction_safe) { $p_query = 'START TRANSACTION;' . $p_query . '; COMMIT;'; }; $query_split = preg_split ("/[;]+/", $p_query); foreach ($query_split as $command_line) { $command_line = trim($command_line); if ($command_line != '') {   $query_result = mysql_query($command_line,$link);   if ($query_result == 0) {     break;   }; };}; return $query_result;} }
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
if (PHP_SAPI == 'cli') {
   if (isset($argv[1]) && $argv[1] == 'create') { createDBScheme(); echo "\n"; } else { echo "php dbinit.php create\n"; }
} elseif (!isset($_SERVER['REMOTE_ADDR']) || !in_array($_SERVER['REMOTE_ADDR'], array('127.0.0.1', '::1'), true)) {
   http_response_code(403);
   echo "Kein Zugriff.";
} else {
wm_session(true);
$action = (isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] == 'POST' && isset($_POST['action']) && wm_token_ok()) ? $_POST['action'] : '';
if($action==="create")
createDBScheme();
else{
echo "<html>";
echo "<head>";
echo "</head>";
echo "<body>";
echo "<form action='dbinit.php' method='post'>";
echo "<input type='hidden' name='action' value='create'><input type='hidden' name='wm_token' value='" . wm_html(wm_token()) . "'><input type=submit value='Datenbank Schema anlegen'>";
echo "</form>";
echo "</body>";
echo "</html>";
}
}
?>