<?php
// scripts/mysqlCompat.php -- the classic mysql_* functions that the generated
// site calls, over mysqli, for PHP versions that no longer have them. Each is
// defined only where it is missing. Run a generated site with
//   php -d auto_prepend_file=/path/to/mysqlCompat.php ...
if (!function_exists('mysql_pconnect')) {
  $GLOBALS['wm_mysql_last_link'] = null;
  function wm_mysql_link($link) {
    return $link !== null ? $link : $GLOBALS['wm_mysql_last_link'];
  }
  function mysql_pconnect($server, $user = '', $password = '') {
    $host = $server;
    $port = null;
    if (($at = strrpos($server, ':')) !== false) {
      $host = substr($server, 0, $at);
      $port = (int)substr($server, $at + 1);
    }
    mysqli_report(MYSQLI_REPORT_OFF);
    $link = @mysqli_connect('p:' . $host, $user, $password, '', $port ? $port : 3306);
    if (!$link) return false;
    $GLOBALS['wm_mysql_last_link'] = $link;
    return $link;
  }
  function mysql_select_db($name, $link = null) {
    return mysqli_select_db(wm_mysql_link($link), $name);
  }
  function mysql_query($query, $link = null) {
    return mysqli_query(wm_mysql_link($link), $query);
  }
  function mysql_error($link = null) {
    $link = wm_mysql_link($link);
    return $link ? mysqli_error($link) : mysqli_connect_error();
  }
  function mysql_fetch_row($result) {
    return $result instanceof mysqli_result ? mysqli_fetch_row($result) : false;
  }
  function mysql_real_escape_string($text, $link = null) {
    return mysqli_real_escape_string(wm_mysql_link($link), (string)$text);
  }
  function mysql_num_fields($result) {
    return mysqli_num_fields($result);
  }
  function mysql_field_name($result, $i) {
    $field = mysqli_fetch_field_direct($result, $i);
    return $field ? $field->name : false;
  }
  function mysql_field_type($result, $i) {
    $field = mysqli_fetch_field_direct($result, $i);
    if (!$field) return false;
    $types = array(1 => 'int', 2 => 'int', 3 => 'int', 8 => 'int', 9 => 'int', 16 => 'int',
                   4 => 'real', 5 => 'real', 246 => 'real', 10 => 'date', 7 => 'timestamp',
                   12 => 'datetime', 11 => 'time', 252 => 'blob', 253 => 'string', 254 => 'string');
    return isset($types[$field->type]) ? $types[$field->type] : 'unknown';
  }
}
