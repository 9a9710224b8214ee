<?php
// pageRun.php -- what a generated page finds around it when the tests run
// it under php without a server: a request over HTTP/1.1, a database
// connection that always succeeds (the pages read no data), and, when the
// environment variable WM_VISITOR_ROLES is set, a logged-in visitor whose
// session holds those roles (names separated by blanks).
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
    session_write_close();
}
