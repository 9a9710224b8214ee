<?php
if (PHP_SAPI != 'cli' && isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) {
   if (!headers_sent()) { http_response_code(404); header('Content-Type: text/html; charset=utf-8'); }
   echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
   echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n<body>\n<h1>Fehler</h1>\n<p class='error'>Diese Datei ist keine Seite der Website.</p>\n</body>\n</html>\n";
   exit;
}
?>
<?php // Stelle Verbindung her mit Datenbank: shop
// auf Host: localhost:3306
// Datenbanktyp: MySQL
// Benutzer: shop
if (!defined('WMSITE_SESSION')) { define('WMSITE_SESSION', 'wm'); }
require_once __DIR__ . '/siteHelpers.php';
wm_gate();
if (!function_exists('mysql_pconnect')) { require_once __DIR__ . '/mysqlCompat.php'; }
if (!function_exists('connect')) { function connect(){
$host="localhost"; $port="3306";
   $user="shop";
   $password="secret";
   $databaseName="shop";
   // Sekunden, die die Seite höchstens auf die Verbindung und auf jede Antwort der Datenbank wartet
   $connectTimeout=5; $readTimeout=30;
   $GLOBALS['wm_db_timeouts'] = array($connectTimeout, $readTimeout);
   $link = mysql_pconnect(($port != '' && $port != '0') ? "$host:$port" : $host, $user, $password);
   if (! $link){
      wm_db_failed(mysql_error(), "DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal");
      exit;
   }
   mysql_set_charset('utf8mb4', $link);
   mysql_query("SET time_zone = '+00:00'", $link);
   $res = mysql_select_db($databaseName, $link);
   if (! $res) {
      wm_db_failed("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'", "Kein Zugriff auf die Datenbank.");
   }
   return $link;
   } }

$link = connect();
?>