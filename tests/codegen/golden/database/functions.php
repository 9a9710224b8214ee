if (!function_exists('person')) { function person() {
global $link;
   $result = mysql_query(wm_windowed("select * from `person`"),$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
if (!function_exists('personByName')) { function personByName($name) {
global $link;
   wm_value_ok('name', $name, 'text', 255);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query(wm_windowed("select * from `person` where `name` = '$name'"),$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
if (!function_exists('personPage')) { function personPage($first, $count) {
global $link;
   wm_value_ok('first', $first, 'int', 0);
   $first = intval($first);
   wm_value_ok('count', $count, 'int', 0);
   $count = intval($count);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query(wm_windowed("select * from `person` limit $first, $count"),$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
##########Binary
if (!function_exists('addPerson')) { function addPerson($name, $picture) {
global $link;
   $fileData = wm_upload($picture);
   $picture = $fileData;
   wm_value_ok('name', $name, 'text', 255);
   foreach (array_diff(array_keys(get_defined_vars()), array('link', 'fileData')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("insert into `person` (`name`, `picture`) values ('$name', '$picture')",$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
if (!function_exists('renamePerson')) { function renamePerson($id, $name) {
global $link;
   wm_value_ok('id', $id, 'int', 0);
   $id = intval($id);
   wm_value_ok('name', $name, 'text', 255);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query(wm_windowed("update `person` set `name` = '$name' where `id` = '$id'"),$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
if (!function_exists('removePerson')) { function removePerson($id) {
global $link;
   wm_value_ok('id', $id, 'int', 0);
   $id = intval($id);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query(wm_windowed("delete from `person` where `id` = '$id'"),$link);
   if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
   return $result;
} }
