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
, `name` char(255)
)";
    $result = mysql_exec_batch($query, $link, true) or die("Anfrage fehlgeschlagen: " . mysql_error());
    if (!$result){
    	echo "Konnte Datenbank Schema nicht erstellen, bitte überprüfen Sie Ihre Angaben.";
      	return 0;
    }else{
      echo "Datenbankschema erfolgreich erstellt.";
      }
   } }
if (!function_exists('mysql_exec_batch')) { function mysql_exec_batch ($p_query, $link, $p_transaction_safe = true) {if ($p_transaction_safe) { $p_query = 'START TRANSACTION;' . $p_query . '; COMMIT;'; }; $query_split = preg_split ("/[;]+/", $p_query); foreach ($query_split as $command_line) { $command_line = trim($command_line); if ($command_line != '') {   $query_result = mysql_query($command_line,$link);   if ($query_result == 0) {     break;   }; };}; return $query_result;} }$action = (isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] == 'POST' && isset($_POST['action'])) ? $_POST['action'] : '';
if($action=="create")
createDBScheme();
else{
echo "<html>";
echo "<head>";
echo "</head>";
echo "<body>";
echo "<form action='dbinit.php' method='post'>";
echo "<input type='hidden' name='action' value='create'><input type=submit value='Datenbank Schema anlegen'>";
echo "</form>";
echo "</body>";
echo "</html>";
}
?>