<?php
// pageRun.php -- what a generated page finds around it when the tests run
// it under php without a server: a request over HTTP/1.1, a database
// connection that always succeeds (the pages read no data), and, when the
// environment variable WM_VISITOR_ROLES is set, a logged-in visitor whose
// session holds those roles (names separated by blanks) and the mark of the
// page's site (the session name the page defines).
$_SERVER['SERVER_PROTOCOL'] = 'HTTP/1.1';
function mysql_pconnect($host, $user, $password) { return true; }
function mysql_select_db($name, $link) { return true; }
function mysql_set_charset($charset, $link) { return true; }
function mysql_query($query, $link = null) { return true; }
if (getenv('WM_VISITOR_ROLES') !== false) {
    session_id('wmvisitor');
    session_start();
    $_SESSION['user_nickname'] = 'visitor';
    $_SESSION['Rollen_liste'] = getenv('WM_VISITOR_ROLES');
    $page = (string)@file_get_contents($_SERVER['SCRIPT_FILENAME']);
    if (preg_match("/define\\('WMSITE_SESSION', '([0-9a-z]+)'\\)/", $page, $m)) { $_SESSION['wm_site'] = $m[1]; }
    session_write_close();
}
