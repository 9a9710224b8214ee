<?php
// dbinit.php's own functions: the end of a set-up that failed, which
// its connect() calls, and those over the schema's tables
// (wm_schema_tables, which the generator writes from the model before
// them): making them all anew, or those the database lacks. Only dbinit.php
// carries them (the template DbInitScript), no page; the build makes the
// template's text from this file (codegen/phpTemplate.cpp, --no-prelude: it
// names no constant of the tables), everything after this head as it
// stands, one indentation step of three blanks a template's step. They call
// the site's library (wm_db_failed, wm_html), which dbinit.php includes, and
// its connect().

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
