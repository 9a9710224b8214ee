if (!function_exists('person')) { function person() {
global $link;
   $result = mysql_query("select * from `person`",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
if (!function_exists('personByName')) { function personByName($name) {
global $link;
   if (strlen(preg_replace('/[\x80-\xBF]/', '', (string)$name)) > 255) { wm_error_page("Der Wert von 'name' ist zu lang: höchstens 255 Zeichen.", 400); }
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("select * from `person` where `name` = '$name'",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
if (!function_exists('personPage')) { function personPage($first, $count) {
global $link;
   $first = intval($first);
   $count = intval($count);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("select * from `person` limit $first, $count",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
##########Binary
if (!function_exists('addPerson')) { function addPerson($name, $picture) {
global $link;
   $fileData = 'NULL';
   if (is_uploaded_file($_FILES[$picture]['tmp_name'])) {
    $uploadFile = $_FILES[$picture]['tmp_name'];
    $tmpFile = fopen($uploadFile, 'rb');
    $fileData = fread($tmpFile, filesize($uploadFile));
    $fileData = base64_encode($fileData);
    $mimeType = $_FILES[$picture]['type'];
    $fileData = 'data:'.$mimeType.';base64,'.$fileData;
   }
   $picture = $fileData;
   if (strlen(preg_replace('/[\x80-\xBF]/', '', (string)$name)) > 255) { wm_error_page("Der Wert von 'name' ist zu lang: höchstens 255 Zeichen.", 400); }
   foreach (array_diff(array_keys(get_defined_vars()), array('link', 'fileData', 'uploadFile', 'tmpFile', 'mimeType')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("insert into `person` (`name`, `picture`) values ('$name', '$picture')",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
if (!function_exists('renamePerson')) { function renamePerson($id, $name) {
global $link;
   $id = intval($id);
   if (strlen(preg_replace('/[\x80-\xBF]/', '', (string)$name)) > 255) { wm_error_page("Der Wert von 'name' ist zu lang: höchstens 255 Zeichen.", 400); }
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("update `person` set `name` = '$name' where `id` = '$id'",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
if (!function_exists('removePerson')) { function removePerson($id) {
global $link;
   $id = intval($id);
   foreach (array_diff(array_keys(get_defined_vars()), array('link')) as $wm_param) { $$wm_param = mysql_real_escape_string($$wm_param, $link); }
   $result = mysql_query("delete from `person` where `id` = '$id'",$link);
   if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
   return $result;
} }
