<?php
// crawl.php -- walks a generated site as its visitors do, so that the
// answers of two servers can be compared:
//   php crawl.php BASE START [LOGIN USER PASSWORD]
// BASE is the site's folder address (http://127.0.0.1:8080/guestbook/),
// START its start page (or pages, joined by ",": guarded ones no link
// leads to). With LOGIN (a page under BASE) it first logs in
// there with the user and password. From the start page it follows, breadth
// first and in the order of each page, every link and picture address under
// BASE, and sends every form of a page once with the values it shows (a
// file field sends a small picture), at most MAX_REQUESTS requests in all.
// It prints a line a request: the method, the address under BASE without
// the token, the status, the Location under BASE, and the body's digest with
// the tokens taken out (of a server's own refusal, which no page of the
// site makes, only its status).
// With WM_CRAWL_COOKIE (name=value) in the environment it brings that
// session cookie; with WM_CRAWL_FILL=1 it walks as a visitor who fills in
// every form: a field shown empty gets a valid value (a date or a time stamp
// where its name says so, else 1), the redirects under BASE are followed as
// links are, and the site's error page shows as ERRORPAGE in place of the
// digest.
const MAX_REQUESTS = 150;
$fill = getenv('WM_CRAWL_FILL') === '1';

if ($argc != 3 && $argc != 6) {
    fwrite(STDERR, "usage: php crawl.php BASE START [LOGIN USER PASSWORD]\n");
    exit(2);
}
$base = $argv[1];
$cookies = array();
if (preg_match('/^([^=;\s]+)=([^;\s]*)$/', (string)getenv('WM_CRAWL_COOKIE'), $m)) $cookies[$m[1]] = $m[2];

// One request: the status, the Location and the body; cookies kept.
function request($url, $fields = null, $files = array()) {
    global $cookies;
    $header = array();
    if ($cookies) {
        $pairs = array();
        foreach ($cookies as $k => $v) $pairs[] = "$k=$v";
        $header[] = 'Cookie: ' . implode('; ', $pairs);
    }
    $o = array('ignore_errors' => true, 'follow_location' => 0, 'timeout' => 20, 'header' => $header);
    if ($fields !== null) {
        $boundary = 'crawl' . md5($url);
        $body = '';
        foreach ($fields as $pair) {
            $body .= "--$boundary\r\nContent-Disposition: form-data; name=\"{$pair[0]}\"\r\n\r\n{$pair[1]}\r\n";
        }
        foreach ($files as $name => $bytes) {
            $body .= "--$boundary\r\nContent-Disposition: form-data; name=\"$name\"; filename=\"dot.png\"\r\n"
                . "Content-Type: image/png\r\n\r\n$bytes\r\n";
        }
        $body .= "--$boundary--\r\n";
        $o['method'] = 'POST';
        $o['content'] = $body;
        $o['header'][] = "Content-Type: multipart/form-data; boundary=$boundary";
        $p = parse_url($url);
        $o['header'][] = 'Origin: ' . $p['scheme'] . '://' . $p['host'] . (isset($p['port']) ? ':' . $p['port'] : '');
    }
    $body = @file_get_contents($url, false, stream_context_create(array('http' => $o)));
    $status = '000';
    $location = '';
    foreach (isset($http_response_header) ? $http_response_header : array() as $line) {
        if (preg_match('#^HTTP/\S+ (\d+)#', $line, $m)) $status = $m[1];
        if (preg_match('/^Location:\s*(.*)$/i', $line, $m)) $location = trim($m[1]);
        if (preg_match('/^Set-Cookie:\s*([^=;]+)=([^;]*)/i', $line, $m)) $cookies[$m[1]] = $m[2];
    }
    return array($status, $location, (string)$body);
}

// An address of the page, absolute; null when it leaves the site's folder.
function resolve($page, $ref) {
    global $base;
    $ref = html_entity_decode($ref, ENT_QUOTES | ENT_HTML401, 'UTF-8');
    if ($ref === '' || $ref[0] === '#' || preg_match('/^(data|javascript|mailto):/i', $ref)) return null;
    $p = parse_url($page);
    $origin = $p['scheme'] . '://' . $p['host'] . (isset($p['port']) ? ':' . $p['port'] : '');
    if (preg_match('#^[a-z]+://#i', $ref)) $url = $ref;
    elseif ($ref[0] === '/') $url = $origin . $ref;
    elseif ($ref[0] === '?') $url = $origin . $p['path'] . $ref;
    else $url = $origin . substr($p['path'], 0, strrpos($p['path'], '/') + 1) . $ref;
    $url = preg_replace('/#.*$/', '', $url);
    return strpos($url, $base) === 0 ? $url : null;
}

// The address as the line shows it: under BASE, without the token.
function shown($url) {
    global $base;
    $url = strpos($url, $base) === 0 ? substr($url, strlen($base)) : $url;
    $url = preg_replace('/([?&])wm_token=[0-9a-f]*&?/', '$1', $url);
    return rtrim($url, '?&');
}

function digest($status, $body) {
    global $fill;
    if ($status >= 400 && strpos($body, '<h1>Fehler</h1>') === false) return 'server';
    if ($fill && strpos($body, '<h1>Fehler</h1>') !== false) return 'ERRORPAGE';
    return md5(preg_replace('/[0-9a-f]{64}/', 'TOKEN', $body));
}

// The attribute's value in a tag's text.
function attr($tag, $name) {
    return preg_match("/\\s$name\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\")/i", $tag, $m)
        ? html_entity_decode(isset($m[2]) && $m[2] !== '' ? $m[2] : $m[1], ENT_QUOTES | ENT_HTML401, 'UTF-8') : null;
}

// What a visitor types into a field shown empty (WM_CRAWL_FILL): a value
// of the kind the field's name tells, else 1, which a text and a number take.
function typed($name) {
    if (preg_match('/(^|_)(day|date)$/i', $name)) return '2026-04-01';
    if (preg_match('/(^|_)(at|time|when)$/i', $name)) return '2026-04-01 10:00:00';
    return '1';
}

// The fields a form sends as it is shown: its inputs, text areas, the
// chosen options (else the first), checked boxes and of each radio group the
// button checked, else its first; with WM_CRAWL_FILL a text field or area
// shown empty typed into (typed).
function formFields($form) {
    global $fill;
    $fields = array();
    $files = array();
    $radios = array();
    preg_match_all('#<(input|textarea|select)\b([^>]*)>(.*?)(?:</\1>|(?=<input|<textarea|<select|</form))#is', $form, $all, PREG_SET_ORDER);
    foreach ($all as $m) {
        $tag = '<' . $m[1] . $m[2] . '>';
        $name = attr($tag, 'name');
        if ($name === null) continue;
        $type = strtolower((string)attr($tag, 'type'));
        if (strtolower($m[1]) === 'textarea') {
            $v = html_entity_decode($m[3], ENT_QUOTES | ENT_HTML401, 'UTF-8');
            $fields[] = array($name, ($fill && $v === '') ? typed($name) : $v);
        } elseif (strtolower($m[1]) === 'select') {
            preg_match_all('#<option\b([^>]*)>#i', $m[3], $options);
            $chosen = $options[0] ? attr($options[0][0], 'value') : null;
            foreach ($options[0] as $o) {
                if (stripos($o, 'selected') !== false) { $chosen = attr($o, 'value'); break; }
            }
            if ($chosen !== null) $fields[] = array($name, $chosen);
        } elseif ($type === 'file') {
            $files[$name] = base64_decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==');
        } elseif ($type === 'radio') {
            // The button checked, else the group's first, as a visitor chooses one.
            if (!isset($radios[$name]) || stripos($tag, 'checked') !== false) $radios[$name] = (string)attr($tag, 'value');
        } elseif ($type === 'checkbox') {
            if (stripos($tag, 'checked') !== false) $fields[] = array($name, (string)attr($tag, 'value'));
        } elseif ($type !== 'reset') {
            $v = (string)attr($tag, 'value');
            $empty = $fill && $v === '' && in_array($type, array('', 'text', 'password'), true);
            $fields[] = array($name, $empty ? typed($name) : $v);
        }
    }
    foreach ($radios as $name => $value) $fields[] = array($name, $value);
    return array($fields, $files);
}

$requests = 0;
function visit($method, $url, $fields = null, $files = array()) {
    global $requests, $base;
    $requests++;
    list($status, $location, $body) = request($url, $fields, $files);
    $p = parse_url($base);
    $where = $location === '' ? '-' : shown(preg_match('#^/#', $location)
        ? $p['scheme'] . '://' . $p['host'] . (isset($p['port']) ? ':' . $p['port'] : '') . $location : $location);
    echo $method, ' ', shown($url), ' ', $status, ' ', $where, ' ', digest($status, $body), "\n";
    return array($status, $body, $location);
}
// The address a redirect leads to, absolute.
function redirected($from, $location) {
    return $location === '' ? null : resolve($from, $location);
}

if ($argc == 6) {
    list(, $page) = visit('GET', $base . $argv[3]);
    list($fields) = formFields($page);
    foreach ($fields as &$f) {
        if ($f[0] === 'user') $f[1] = $argv[4];
        if ($f[0] === 'password') $f[1] = $argv[5];
    }
    unset($f);
    visit('POST', $base . $argv[3], $fields);
}

$queue = array();
$seen = array();
foreach (explode(',', $argv[2]) as $start) {
    $queue[] = $base . $start;
    $seen[shown($base . $start)] = true;
}
$posted = array();
while ($queue && $requests < MAX_REQUESTS) {
    $url = array_shift($queue);
    list($status, $body, $location) = visit('GET', $url);
    $next = $fill ? redirected($url, $location) : null;
    if ($next !== null && !isset($seen[shown($next)])) {
        $seen[shown($next)] = true;
        $queue[] = $next;
    }
    if (strpos($body, '<') === false) continue;
    // Links and pictures, in the page's order.
    preg_match_all('#<(?:a|img|link)\b[^>]*?\s(?:href|src)\s*=\s*(?:\'([^\']*)\'|"([^"]*)")#i', $body, $refs, PREG_SET_ORDER);
    foreach ($refs as $r) {
        $next = resolve($url, isset($r[2]) && $r[2] !== '' ? $r[2] : $r[1]);
        if ($next === null || isset($seen[shown($next)])) continue;
        $seen[shown($next)] = true;
        $queue[] = $next;
    }
    // Each form of the page, once.
    preg_match_all('#<form\b([^>]*)>(.*?)</form>#is', $body, $forms, PREG_SET_ORDER);
    foreach ($forms as $form) {
        $action = attr('<form' . $form[1] . '>', 'action');
        $target = ($action === null || $action === '') ? $url : resolve($url, $action);
        list($fields, $files) = formFields($form[2]);
        $key = shown($url) . ' ' . md5(serialize(array_column($fields, 0)));
        if ($target === null || isset($posted[$key]) || $requests >= MAX_REQUESTS) continue;
        $posted[$key] = true;
        // A form whose method is GET is sent by GET, as a browser sends it.
        if ($fill && strtoupper((string)attr('<form' . $form[1] . '>', 'method')) === 'GET') {
            $pairs = array();
            foreach ($fields as $pair) $pairs[] = rawurlencode($pair[0]) . '=' . rawurlencode($pair[1]);
            list(, , $location) = visit('GET', preg_replace('/\?.*$/', '', $target) . '?' . implode('&', $pairs));
        } else {
            list(, , $location) = visit('POST', $target, $fields, $files);
        }
        $next = $fill ? redirected($target, $location) : null;
        if ($next !== null && !isset($seen[shown($next)])) {
            $seen[shown($next)] = true;
            $queue[] = $next;
        }
    }
}
