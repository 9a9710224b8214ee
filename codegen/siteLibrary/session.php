<?php
// The visitor's session: the site's own cookie in the site's folder, the
// origin of the request, the log-in's mark, and the session's token.

/* Whether the request came by HTTPS (the server's HTTPS set, and not "off") */
function wm_https() {
   return !empty($_SERVER['HTTPS']) && strcasecmp($_SERVER['HTTPS'], 'off') != 0;
}
/* The folder of the script's address, each of its parts percent-encoded ("" for the server's root): the start of every
   address the site sends in a Location and of its cookie's path */
function wm_folder() {
   $folder = rtrim(str_replace('\\', '/',
      dirname(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '/')),
      '/');
   return implode('/', array_map('rawurlencode', explode('/', $folder)));
}
/* The session, started when the visitor brings one or when it is needed: the cookie the site's own (its name
   WMSITE_SESSION, its path the site's folder), HttpOnly and SameSite=Lax, no id adopted that the server did not make */
function wm_session($needed) {
   if (session_status() == PHP_SESSION_NONE) {
      session_name(WMSITE_SESSION);
      if ($needed || isset($_COOKIE[WMSITE_SESSION])) {
         ini_set('session.use_strict_mode', '1');
         ini_set('session.use_only_cookies', '1');
         ini_set('session.cookie_httponly', '1');
         ini_set('session.cookie_samesite', 'Lax');
         ini_set('session.cookie_path', wm_folder() . '/');
         if (wm_https()) { ini_set('session.cookie_secure', '1'); }
         session_start();
      }
   }
}
/* Whether the request came from a page of the site's own origin: its Origin, or Sec-Fetch-Site. The origin is the
   request's scheme and its Host; where the Host names no port (a server that passes its host name alone, as Debian's
   fastcgi_params for nginx does), also that host with the port the request came to (SERVER_PORT) */
function wm_own_origin() {
   $scheme = wm_https() ? 'https://' : 'http://';
   $origin = isset($_SERVER['HTTP_ORIGIN']) && is_string($_SERVER['HTTP_ORIGIN']) ? $_SERVER['HTTP_ORIGIN'] : null;
   $host = isset($_SERVER['HTTP_HOST']) && is_string($_SERVER['HTTP_HOST']) ? $_SERVER['HTTP_HOST'] : null;
   $port = isset($_SERVER['SERVER_PORT']) ? (string)$_SERVER['SERVER_PORT'] : '';
   $own = $origin !== null && $host !== null && $origin === $scheme . $host;
   if (!$own && $origin !== null && $host !== null && preg_match('/^(\[[0-9A-Fa-f:.]+\]|[^:\[\]]+)$/', $host)
      && preg_match('/^[0-9]{1,5}$/', $port)) {
      $own = $origin === $scheme . $host . ':' . $port;
   }
   return $own || (isset($_SERVER['HTTP_SEC_FETCH_SITE']) && $_SERVER['HTTP_SEC_FETCH_SITE'] === 'same-origin');
}
/* Whether the session's visitor logged in to this site: a user name, and the site's mark (wm_site, its WMSITE_SESSION)
   beside the roles, so that roles another site on the server gave count for nothing here */
function wm_logged_in() {
   return isset($_SESSION['user_nickname']) && isset($_SESSION['wm_site']) && $_SESSION['wm_site'] === WMSITE_SESSION;
}
/* The session's token, which the site's own forms and action links carry: made from the session id and a random key of
   the session, so a new id (a log-in) makes a new token */
function wm_token() {
   wm_session(true);
   if (!isset($_SESSION['wm_token_key']) || !is_string($_SESSION['wm_token_key'])) {
      $_SESSION['wm_token_key'] = bin2hex(random_bytes(16));
   }
   return hash_hmac('sha256', session_id(), $_SESSION['wm_token_key']);
}
/* Whether the request carries the token of the session and its current id */
function wm_token_ok() {
   $token = wm_request('wm_token');
   return $token !== null && isset($_SESSION['wm_token_key']) && is_string($_SESSION['wm_token_key'])
      && hash_equals(hash_hmac('sha256', session_id(), $_SESSION['wm_token_key']), $token);
}
