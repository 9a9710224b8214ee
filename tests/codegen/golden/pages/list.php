<?php
/* Starten des OutputBuffering */
ob_start();
error_reporting(E_ALL); ini_set('display_errors', '0');
if (!defined('WMSITE_SESSION')) { define('WMSITE_SESSION', 'wm539e9e12d402402f'); }
require_once __DIR__ . '/siteHelpers.php';
wm_gate();
wm_session(false);
$permission_list = 'admin guest';
if ((strlen($permission_list) > 0) && !wm_logged_in())
{
header('Location: ' . wm_folder() . '/start.php');
exit;
} else {
if ($permission_list!=='' && (!isset($_SESSION['Rollen_liste']) || $_SESSION['Rollen_liste'] !== $permission_list))
{
$ben_rollen = explode(' ', isset($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '');
$web_rollen = explode(' ', $permission_list);
$result = array_intersect($ben_rollen, $web_rollen);
$result1 = count($result);
if (!($result1 > 0)) {
header('Location: ' . wm_folder() . '/start.php');
exit;
}
if ($_SERVER['SERVER_PROTOCOL'] == 'HTTP/1.1' &&
isset($_SERVER['HTTP_ACCEPT']) &&
preg_match('|application/xhtml\+xml(?!\s*;\s*q=0)|', $_SERVER['HTTP_ACCEPT'])) {
header('Content-Type: application/xhtml+xml; charset=utf-8');
header('Vary: Negotiate,Accept');
} else {
header('Content-Type: text/html; charset=utf-8');
header('Vary: Negotiate,Accept');
}
} else {
if ($_SERVER['SERVER_PROTOCOL'] == 'HTTP/1.1' &&
isset($_SERVER['HTTP_ACCEPT']) &&
preg_match('|application/xhtml\+xml(?!\s*;\s*q=0)|', $_SERVER['HTTP_ACCEPT'])) {
header('Content-Type: application/xhtml+xml; charset=utf-8');
header('Vary: Negotiate,Accept');
} else {
header('Content-Type: text/html; charset=utf-8');
header('Vary: Negotiate,Accept');
}
}
}
echo '<?xml version="1.0" encoding="utf-8"?>', "
"; ?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN"
"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv='content-type' content='application/xhtml+xml; charset=utf-8'> </meta>
<title>List</title>
<link rel="stylesheet" media="all" type="text/css" href="style.css"> </link>
<?php include __DIR__ . '/site.dat.php';?>
<?php include __DIR__ . '/connect.php';?>
<?php include __DIR__ . '/globals.php';?>
<?php
   
?>
</head>
<body class=''>
<?php include __DIR__ . '/navigationbar.php';?>
<div class='FIXME' >

</div>
<!-- Ausgeben des OutputBuffers -->
<?php ob_flush(); ?>
</body>
</html>
