<?php
if (PHP_SAPI != 'cli' && isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) {
   if (!headers_sent()) { http_response_code(404); header('Content-Type: text/html; charset=utf-8'); }
   echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
   echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n<body>\n<h1>Fehler</h1>\n<p class='error'>Diese Datei ist keine Seite der Website.</p>\n</body>\n</html>\n";
   exit;
}
?>
<?php 
$navigationbar_alignment="left";
if (!$navigationbar_alignment){ $navigationbar_alignment='left'; };
$navigationbar_textwrap="wrap";
$navigationbar_display="$navigationbar_alignment";
if (!($navigationbar_alignment == "left" || $navigationbar_alignment == "right")){
	$navigationbar_textwrap ="nowrap";
       $navigationbar_display ="inline";
}
echo "<ul class=\"navigationbar\" style=\"float: ".htmlspecialchars($navigationbar_alignment, ENT_QUOTES)."; white-space: $navigationbar_textwrap\">";
$navelementsarr 	= array();
$navelementsarrname 	= array();
$navelementsarrwebzone = array();
$navelementsarr[0]="start.php";
$navelementsarrname[0]="Start";
$navelementsarruserlist[0]="";

$navelementsarr[1]="list.php";
$navelementsarrname[1]="List";
$navelementsarruserlist[1]="admin guest";


if (!function_exists('webZoneAllowed')) { function webZoneAllowed($permission_list)
{
$web_rollen = explode(' ', $permission_list);
$ben_rollen = explode(' ', isset($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '');
if ((strlen($permission_list) > 0) && !wm_logged_in())
{
return false;
} else {
if ($permission_list!=='' && (!isset($_SESSION['Rollen_liste']) || $_SESSION['Rollen_liste'] !== $permission_list))
{
$result = array_intersect($ben_rollen, $web_rollen);
$result1 = count($result);
if (!($result1 > 0))
{
return false;
}
else {
return true;
}
}
 else {
return true;
}
}
} }
for($i=0;$i<sizeof($navelementsarr);$i++){
if (webZoneAllowed($navelementsarruserlist[$i])){
echo "<li style=\"display: $navigationbar_display\"><a class=\"menu\" href=\"$navelementsarr[$i]\">$navelementsarrname[$i]</a></li>";
} 
} 
echo "</ul><br clear='all'></br>
";
?>
