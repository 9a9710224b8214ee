<?php // Stelle Verbindung her mit Datenbank: shop
// auf Host: localhost:3306
// Datenbanktyp: MySQL
// Benutzer: shop
if (!function_exists('connect')) { function connect(){
$host="localhost"; $port="3306";
   $user="shop";
   $password="secret";
   $databaseName="shop";
   if (!function_exists('mysql_pconnect')) { require_once __DIR__ . '/mysqlCompat.php'; }
   // Sekunden, die die Seite höchstens auf die Verbindung und auf jede Antwort der Datenbank wartet
   $connectTimeout=5; $readTimeout=30;
   $GLOBALS['wm_db_timeouts'] = array($connectTimeout, $readTimeout);
   $link = mysql_pconnect(($port != '' && $port != '0') ? "$host:$port" : $host, $user, $password);
   if (! $link){
      wm_setup_failed(array("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", "Kein Zugriff auf die Datenbank."));
   }
   mysql_set_charset('utf8mb4', $link);
   mysql_query("SET time_zone = '+00:00'", $link);
   $res = mysql_select_db($databaseName, $link);
   if (! $res) { wm_setup_failed(array("Kein Zugriff auf die Datenbank.")); }
   return $link;
   } }
/* The tables of the schema in the model's order, each with its CREATE TABLE statement */
if (!function_exists('wm_schema_tables')) { function wm_schema_tables(){
   return array(
      "person" => "CREATE TABLE `person`(`id` Int
, `name` varchar(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin",
      );
} }
/* The set-up ends, failed, with its messages: from the web as they stand; on the command line each on a line of its
   own, the database's error on the error output, and the status 1 */
if (!function_exists('wm_setup_failed')) { function wm_setup_failed($messages){
   if (PHP_SAPI != 'cli') { echo implode('', $messages); exit; }
   if (mysql_error() !== '') fwrite(STDERR, mysql_error() . "\n");
   echo implode("\n", $messages), "\n";
   exit(1);
} }
/* Drops and makes the tables named in $only (every table when null); a name that is no table of the schema makes
   nothing */
if (!function_exists('createDBScheme')) { function createDBScheme($only = null){
   $tables = wm_schema_tables();
   foreach ((array)$only as $table) {
      if (!is_string($table) || !array_key_exists($table, $tables)) {
         echo "Keine Tabelle des Schemas: " . (string)$table;
         return 0;
      }
   }
   $link = connect();
   foreach ($tables as $table => $create) {
      if ($only !== null && !in_array((string)$table, $only, true)) continue;
      if (!mysql_query("DROP TABLE IF EXISTS `" . str_replace('`', '``', $table) . "`", $link)
         || !mysql_query($create, $link)) {
         if (PHP_SAPI == 'cli') fwrite(STDERR, mysql_error() . "\n");
         echo "Konnte Datenbank Schema nicht erstellen, bitte überprüfen Sie Ihre Angaben.";
         return 0;
      }
   }
   echo "Datenbankschema erfolgreich erstellt.";
   return 1;
} }
/* Makes the tables of the schema that the database does not hold yet, and says which it made and which it left as
   they were; it drops none */
if (!function_exists('wm_make_missing_tables')) { function wm_make_missing_tables(){
   $link = connect();
   $made = array();
   $left = array();
   foreach (wm_schema_tables() as $table => $create) {
      $held = mysql_query("SHOW TABLES LIKE '" . mysql_real_escape_string(addcslashes((string)$table, '\\%_'), $link)
         . "'", $link);
      if ($held && mysql_fetch_row($held)) { $left[] = (string)$table; continue; }
      if (!$held || !mysql_query(preg_replace('/^CREATE TABLE /', 'CREATE TABLE IF NOT EXISTS ', $create), $link)) {
         wm_db_failed(mysql_error(), "Konnte Datenbank Schema nicht erstellen, bitte überprüfen Sie Ihre Angaben.");
      }
      $made[] = (string)$table;
   }
   echo "<p>Neu angelegte Tabellen: " . wm_html($made ? implode(', ', $made) : 'keine') . "</p>";
   echo "<p>Schon vorhandene Tabellen, unverändert gelassen: "
      . wm_html($left ? implode(', ', $left) : 'keine') . "</p>";
} }
if (!defined('WMSITE_SESSION')) { define('WMSITE_SESSION', 'wm'); }
require_once __DIR__ . '/siteHelpers.php';
wm_gate();
if (PHP_SAPI == 'cli') {
   if (isset($argv[1]) && $argv[1] == 'create') { $wm_made = createDBScheme(count($argv) > 2 ? array_slice($argv, 2) : null); echo "\n"; exit($wm_made ? 0 : 1); }
   elseif (isset($argv[1]) && $argv[1] == 'tables' && count($argv) == 2) { echo json_encode(wm_schema_tables(), JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES), "\n"; }
   else { echo "php dbinit.php create [TABLE ...]\n"; exit(1); }
} elseif (getenv('WM_DBINIT_WEB') !== '1' || !isset($_SERVER['REMOTE_ADDR']) || !in_array($_SERVER['REMOTE_ADDR'], array('127.0.0.1', '::1'), true)) {
   wm_error_page("Kein Zugriff: das Datenbankschema wird von der Kommandozeile aus angelegt (php dbinit.php create).", 403);
} else {
wm_session(true);
$wm_post = isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] == 'POST';
if ($wm_post && !wm_token_ok()) { wm_error_page("Das Formular ist abgelaufen oder stammt nicht von dieser Website.", 403); }
$action = ($wm_post && wm_request('action') !== null) ? wm_request('action') : '';
if($action==="create")
wm_make_missing_tables();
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