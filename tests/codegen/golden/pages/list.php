<?php
/* Starten des OutputBuffering */
ob_start();
error_reporting(E_ALL); ini_set('display_errors', '0');
if (!function_exists('wm_html')) {
/* Text for XHTML: markup characters as entities; characters XML does not allow and invalid UTF-8 as U+FFFD */
function wm_html($v) {
   $v = is_scalar($v) ? (string)$v : '';
   return htmlspecialchars(preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\xEF\xBF\xBD", $v), ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
/* A request parameter that holds one value; null when it is missing or an array */
function wm_request($name) {
   return (isset($_REQUEST[$name]) && is_string($_REQUEST[$name])) ? $_REQUEST[$name] : null;
}
/* The session, started when the visitor brings one or when it is needed: the cookie HttpOnly and SameSite=Lax, no id adopted that the server did not make */
function wm_session($needed) {
   if (session_status() == PHP_SESSION_NONE && ($needed || isset($_COOKIE[session_name()]))) {
      ini_set('session.use_strict_mode', '1');
      ini_set('session.use_only_cookies', '1');
      ini_set('session.cookie_httponly', '1');
      ini_set('session.cookie_samesite', 'Lax');
      session_start();
   }
}
/* The session's token, which the site's own forms and action links carry */
function wm_token() {
   wm_session(true);
   if (!isset($_SESSION['wm_token']) || !is_string($_SESSION['wm_token'])) { $_SESSION['wm_token'] = bin2hex(random_bytes(16)); }
   return $_SESSION['wm_token'];
}
/* Whether the request carries the session's token */
function wm_token_ok() {
   $token = wm_request('wm_token');
   return $token !== null && isset($_SESSION['wm_token']) && is_string($_SESSION['wm_token']) && hash_equals($_SESSION['wm_token'], $token);
}
/* The error page in place of everything printed so far */
function wm_error_page($message, $status) {
   while (ob_get_level() > 0) { ob_end_clean(); }
   if (!headers_sent()) { http_response_code($status); header('Content-Type: text/html; charset=utf-8'); }
   echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
   echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n<body>\n<h1>Fehler</h1>\n<p class='error'>" . wm_html($message) . "</p>\n</body>\n</html>\n";
   exit;
}
/* An error raised with E_USER_ERROR (a failing statement, a lost connection) shows the error page */
function wm_error_handler($errno, $errstr) {
   if ($errno == E_USER_ERROR) { wm_error_page($errstr, 500); }
   return false;
}
}
set_error_handler('wm_error_handler');
wm_session(false);
$permission_list = 'admin guest';
if ((strlen($permission_list) > 0) && (!isset($_SESSION['user_nickname'])))
{
header('Location: start.php');
exit;
} else {
if ($permission_list!='' && (!isset($_SESSION['Rollen_liste']) || $_SESSION['Rollen_liste'] != $permission_list))
{
$ben_rollen = explode(' ', isset($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '');
$web_rollen = explode(' ', $permission_list);
$result = array_intersect($ben_rollen, $web_rollen);
$result1 = count($result);
if (!($result1 > 0)) {
header('Location: start.php');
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
<?php Include('site.dat');?>
<?php Include('connect.php');?>
<?php Include('globals.php');?>
<?php
   
?>
</head>
<body class=''>
<?php Include('navigationbar.php');?>
<div class='FIXME' >

</div>
<!-- Ausgeben des OutputBuffers -->
<?php ob_flush(); ?>
</body>
</html>
