<?php
// The classic mysql_* functions that the pages of a generated site call,
// defined over mysqli where the PHP at hand no longer has them (PHP 7 and
// later). The generator writes this file into every site that uses a
// database, as mysqlCompat.php, a file that is no page; connect.php and
// dbinit.php include it where mysql_pconnect does not exist, so the site
// needs no server setting. The build makes the template's text from this
// file (codegen/phpTemplate.cpp), everything after this head as it stands,
// one indentation step of three blanks a template's step.

if (!function_exists('mysql_pconnect')) {
   $GLOBALS['wm_mysql_last_link'] = null;

   function wm_mysql_link($link) {
      if ($link instanceof mysqli) { return $link; }
      return $GLOBALS['wm_mysql_last_link'];
   }

   // "host", "host:port" or "host:/socket"; an empty host is the local server. The seconds connect.php and dbinit.php
   // set (wm_db_timeouts: the connection's, each answer's) bound the waits, so that a server that takes the connection
   // and answers nothing (stopped, its disk full, a lock held) fails the request as one that is down does.
   function mysql_pconnect($server = '', $user = '', $password = '') {
      mysqli_report(MYSQLI_REPORT_OFF);
      $host = $server; $port = null; $socket = null;
      $colon = strrpos($server, ':');
      if ($colon !== false) {
         $host = substr($server, 0, $colon);
         $rest = substr($server, $colon + 1);
         if ($rest !== '' && $rest[0] === '/') { $socket = $rest; }
         elseif (ctype_digit($rest) && (int)$rest > 0) { $port = (int)$rest; }
      }
      if ($host === '') { $host = null; }
      $link = mysqli_init();
      $waits = (isset($GLOBALS['wm_db_timeouts']) && is_array($GLOBALS['wm_db_timeouts']))
         ? array_values($GLOBALS['wm_db_timeouts']) : array();
      foreach (array('MYSQLI_OPT_CONNECT_TIMEOUT', 'MYSQLI_OPT_READ_TIMEOUT') as $k => $option) {
         if (defined($option) && isset($waits[$k]) && is_numeric($waits[$k]) && $waits[$k] > 0) {
            mysqli_options($link, constant($option), (int)ceil($waits[$k]));
         }
      }
      if (!@mysqli_real_connect($link, $host, $user, $password, '', $port, $socket)) {
         $GLOBALS['wm_mysql_connect_error'] = mysqli_connect_error() !== null ? mysqli_connect_error()
            : mysqli_error($link);
         return false;
      }
      $GLOBALS['wm_mysql_last_link'] = $link;
      return $link;
   }

   function mysql_connect($server = '', $user = '', $password = '') {
      return mysql_pconnect($server, $user, $password);
   }

   // The connection's character set; the escaping follows it.
   function mysql_set_charset($charset, $link = null) {
      $l = wm_mysql_link($link);
      return $l ? mysqli_set_charset($l, $charset) : false;
   }

   function mysql_select_db($name, $link = null) {
      $l = wm_mysql_link($link);
      return $l ? mysqli_select_db($l, $name) : false;
   }

   function mysql_query($query, $link = null) {
      $l = wm_mysql_link($link);
      return $l ? mysqli_query($l, $query) : false;
   }

   function mysql_error($link = null) {
      $l = wm_mysql_link($link);
      if (!$l) {
         return isset($GLOBALS['wm_mysql_connect_error']) ? $GLOBALS['wm_mysql_connect_error'] : '';
      }
      return mysqli_error($l);
   }

   function mysql_fetch_row($result) {
      if (!($result instanceof mysqli_result)) { return false; }
      $row = mysqli_fetch_row($result);
      return $row === null ? false : $row;
   }

   function mysql_fetch_array($result) {
      if (!($result instanceof mysqli_result)) { return false; }
      $row = mysqli_fetch_array($result);
      return $row === null ? false : $row;
   }

   function mysql_num_rows($result) {
      return ($result instanceof mysqli_result) ? mysqli_num_rows($result) : 0;
   }

   function mysql_real_escape_string($text, $link = null) {
      $l = wm_mysql_link($link);
      if (!$l) { return addslashes((string)$text); }
      return mysqli_real_escape_string($l, (string)$text);
   }

   function mysql_num_fields($result) {
      return ($result instanceof mysqli_result) ? mysqli_num_fields($result) : 0;
   }

   function mysql_field_name($result, $i) {
      $f = ($result instanceof mysqli_result) ? mysqli_fetch_field_direct($result, $i) : false;
      return $f ? $f->name : false;
   }

   // The type names of the classic interface; 252 (the blob family) is "blob".
   function mysql_field_type($result, $i) {
      $f = ($result instanceof mysqli_result) ? mysqli_fetch_field_direct($result, $i) : false;
      if (!$f) { return false; }
      $names = array(1 => 'int', 2 => 'int', 3 => 'int', 8 => 'int', 9 => 'int', 16 => 'int',
         4 => 'real', 5 => 'real', 246 => 'real', 0 => 'real',
         10 => 'date', 11 => 'time', 12 => 'datetime', 7 => 'timestamp', 13 => 'year',
         249 => 'blob', 250 => 'blob', 251 => 'blob', 252 => 'blob',
         253 => 'string', 254 => 'string', 15 => 'string');
      return isset($names[$f->type]) ? $names[$f->type] : 'unknown';
   }
}
