<?php
// tryRouter.php -- the router of site/try's web server: /wm-try-login is a
// login page of the tool's own, beside the generated site and never part of
// it, that gives the visitor's session a user name and roles for trying the
// guarded pages; /wm-try-logout ends the session. Both change the session
// only for a POST that carries the page's token. Every other request goes to
// the generated site unchanged.
//
// Before anything else, for every path (the site's files too), the request
// must name this machine as its host (127.0.0.1, localhost or [::1], with
// or without the port, in any case): a page of another domain whose name is
// made to point at 127.0.0.1 (DNS rebinding) gets 421 and reaches nothing
// of the site being tried, nor this log-in. A request without Host too. A
// request line whose target is no path (the absolute form a proxy is sent,
// http://host/path, whose host HTTP takes in place of Host's) names its
// host itself: that one must be this machine's as well. Answers the path
// the request asks for.
//
// The site's own scripts run after this file in the same global scope: what
// comes before the tool's pages keeps its names in functions, so that no
// variable of it meets the site's. The host is checked once a request.
//
// The site's session name and roles are those the generation said
// (site/tryGenerate.tcl, ::generator::siteNames), which site/try hands over
// in WM_TRY_SESSION and WM_TRY_ROLES (blank-separated).
function wmTryPath() {
    static $path = null;
    if ($path !== null) {
        return $path;
    }
    $target = isset($_SERVER['REQUEST_URI']) && is_string($_SERVER['REQUEST_URI']) ? $_SERVER['REQUEST_URI'] : '';
    $hosts = array(isset($_SERVER['HTTP_HOST']) && is_string($_SERVER['HTTP_HOST']) ? $_SERVER['HTTP_HOST'] : '');
    if (substr($target, 0, 1) !== '/') {
        $hosts[] = preg_match('#^[A-Za-z][A-Za-z0-9+.-]*://([^/?\#]*)#', $target, $m) ? $m[1] : $target;
    }
    foreach ($hosts as $host) {
        if (!preg_match('/^(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$/i', $host)) {
            http_response_code(421);
            header('Content-Type: text/plain; charset=utf-8');
            header('X-Content-Type-Options: nosniff');
            echo "site/try answers only this machine's names (127.0.0.1, localhost, [::1]), not the host \""
                . addcslashes($host, "\0..\37\177\\\"") . "\".\n";
            exit;
        }
    }
    $path = (string) parse_url($target, PHP_URL_PATH);
    return $path;
}
if (!in_array(wmTryPath(), array('/wm-try-login', '/wm-try-logout'), true)) {
    return false;
}
$path = wmTryPath();

// The session as the generated site keeps it (its own cookie, of the name
// its generation said, and the same settings), marked as the site's.
$sessionName = (string) getenv('WM_TRY_SESSION');
if (!preg_match('/^wm[0-9a-f]{16}$/', $sessionName)) {
    http_response_code(500);
    exit("site/try: no session name of the site was given (WM_TRY_SESSION)\n");
}
session_name($sessionName);
ini_set('session.use_strict_mode', '1');
ini_set('session.use_only_cookies', '1');
ini_set('session.cookie_httponly', '1');
ini_set('session.cookie_samesite', 'Lax');
session_start();

function wmTryText($v) { return htmlspecialchars((string)$v, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8'); }
function wmTryField($name) {
    return (isset($_POST[$name]) && is_string($_POST[$name])) ? trim($_POST[$name]) : '';
}

if (!isset($_SESSION['wm_try_token']) || !is_string($_SESSION['wm_try_token'])) {
    $_SESSION['wm_try_token'] = bin2hex(random_bytes(16));
}
$posted = $_SERVER['REQUEST_METHOD'] === 'POST' && hash_equals($_SESSION['wm_try_token'], wmTryField('token'));

if ($path === '/wm-try-logout') {
    if ($posted) {
        $_SESSION = array();
        session_regenerate_id(true);
    }
    header('Location: /wm-try-login', true, 303);
    exit;
}

// The roles of the model, as its generation said them.
$roles = array_values(array_filter(explode(' ', (string) getenv('WM_TRY_ROLES')), 'strlen'));

$message = '';
if ($_SERVER['REQUEST_METHOD'] === 'POST') {
    $user = wmTryField('user');
    $chosen = isset($_POST['roles']) && is_array($_POST['roles']) ? array_values(array_filter($_POST['roles'], 'is_string')) : array();
    if (!$posted) {
        $message = 'The form has expired; please send it again.';
    } elseif ($user === '') {
        $message = 'Please give a user name.';
    } else {
        // A new session id (and with it a new token of the site) for the
        // logged-in visitor.
        session_regenerate_id(true);
        $_SESSION['wm_site'] = $sessionName;
        $_SESSION['user_nickname'] = $user;
        $_SESSION['Rollen_liste'] = implode(' ', array_intersect($roles, $chosen));
        $message = 'Logged in as ' . $user . ' with the roles: ' . ($_SESSION['Rollen_liste'] === '' ? '(none)' : $_SESSION['Rollen_liste']) . '.';
    }
}

header('Content-Type: text/html; charset=utf-8');
$current = isset($_SESSION['user_nickname']) ? $_SESSION['user_nickname'] . ' (' . $_SESSION['Rollen_liste'] . ')' : 'nobody';
echo "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>site/try: log in</title></head><body>\n";
echo "<h1>Log in for trying the site</h1>\n";
echo "<p>This page belongs to site/try, not to the generated site. Logged in: " . wmTryText($current) . "</p>\n";
if ($message !== '') echo "<p><strong>" . wmTryText($message) . "</strong></p>\n";
echo "<form method='post' action='/wm-try-login'>\n";
echo "<input type='hidden' name='token' value='" . wmTryText($_SESSION['wm_try_token']) . "'>\n";
echo "<p><label>User name <input name='user' value='tester'></label></p>\n";
foreach ($roles as $r) {
    echo "<p><label><input type='checkbox' name='roles[]' value='" . wmTryText($r) . "' checked> " . wmTryText($r) . "</label></p>\n";
}
echo "<p><input type='submit' value='Log in'></p>\n</form>\n";
$home = getenv('WM_TRY_HOME') ?: '';
echo "<form method='post' action='/wm-try-logout'><p><input type='hidden' name='token' value='" . wmTryText($_SESSION['wm_try_token']) . "'>";
echo "<input type='submit' value='Log out'> &middot; <a href='/" . wmTryText(rawurlencode($home)) . "'>The site</a></p></form>\n</body></html>\n";
