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
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
      exit;
   }
   mysql_set_charset('utf8mb4', $link);
   $res = mysql_select_db($databaseName, $link);
   if (! $res) {
      trigger_error("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'", E_USER_ERROR);
   }
   return $link;
   } }

$link = connect();
?>