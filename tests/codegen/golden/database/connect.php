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
      wm_db_failed(mysql_error(), "DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal");
      exit;
   }
   mysql_set_charset('utf8mb4', $link);
   $res = mysql_select_db($databaseName, $link);
   if (! $res) {
      wm_db_failed("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'", "Kein Zugriff auf die Datenbank.");
   }
   return $link;
   } }

$link = connect();
?>