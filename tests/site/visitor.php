<?php
// visitor.php -- a visitor of a site for the site tests' PHP snippets: get()
// requests an address (a POST when fields are given) with the session cookie
// it was last given (the site's own, wm and 16 hex digits), and answers the status and the body; token() reads a
// hidden field's value from a page.
$cookie = "";
function get($url, $post = null) {
    global $cookie;
    $h = array(); if ($cookie !== "") $h[] = "Cookie: $cookie";
    $o = array("ignore_errors" => true, "follow_location" => 0, "timeout" => 10, "header" => $h);
    if ($post !== null) { $o["method"] = "POST"; $o["content"] = http_build_query($post);
                          $o["header"][] = "Content-Type: application/x-www-form-urlencoded"; }
    $body = @file_get_contents($url, false, stream_context_create(array("http" => $o)));
    foreach ($http_response_header as $l)
        if (preg_match("/^Set-Cookie: (wm[0-9a-f]{16}=[^;]*)/i", $l, $m)) $cookie = $m[1];
    return array(explode(" ", $http_response_header[0])[1], (string)$body);
}
function token($page, $name) { preg_match("/name=.$name. value=.([0-9a-f]+)/", $page, $m); return $m[1] ?? ""; }
