<?php
// browser.php -- drives headless Chromium over its DevTools pipe for the site
// run: opens pages, types into fields, clicks, and reports where the browser
// landed, what it shows, the dialogs that opened and the script-capable
// markup in the page.
//   php browser.php <chromium> <profile folder> <step>...
// Steps (each a word and its arguments):
//   open URL            load URL and wait until it has loaded
//   type CSS TEXT       focus the element and type TEXT as keyboard input
//   choose CSS TEXT     select, besides those selected, the option of the
//                       select element whose text is TEXT
//   check CSS           tick the checkbox (no page is loaded)
//   click CSS           press and release the mouse on the element's centre,
//                       then wait for the page it leads to
//   press CSS           press and release the mouse on the element's centre
//                       where no page follows (a label)
//   cookie URL NAME VALUE  set a cookie for URL
//   report              print one line: url=<address> dialogs=<n> active=<n>
//   text CSS            print one line: text=<the element's text, or "-">
//   count CSS           print one line: count=<the number of matching elements>
//   images CSS          print one line: images=<loaded>/<matching>, loaded
//                       the images the browser decoded (a natural width)
//   style CSS PROPERTY  print one line: style=<the element's computed value
//                       of the property, or "-">
//   frames              print one line: frames=<the address each frame of the
//                       page shows, blank between> (a refused one shows
//                       the browser's error page, chrome-error://...)
// "active" counts script elements, on... attributes and javascript:
// addresses in the page. Dialogs are counted over the whole run and
// dismissed. Exit status: 0 when every step ran, 1 with a message on stderr.

const STEP_TIMEOUT = 15.0;

final class Browser {
    private $process;
    private $in;
    private $out;
    private $buffer = '';
    private $nextId = 0;
    private $session = null;
    private $events = array();
    public $dialogs = 0;

    public function __construct($chromium, $profile) {
        // The profile's setting "no preloading": else Chromium opens
        // connections ahead of the pages it expects and closes them unused.
        $settings = $profile . '/Default';
        if (!is_dir($settings) && !@mkdir($settings, 0700, true)) throw new RuntimeException("can not make $settings");
        if (!is_file("$settings/Preferences")
            && @file_put_contents("$settings/Preferences", '{"net":{"network_prediction_options":2}}') === false)
            throw new RuntimeException("can not write $settings/Preferences");
        $command = array($chromium, '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
            '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-extensions',
            '--remote-debugging-pipe', '--user-data-dir=' . $profile, 'about:blank');
        $log = $profile . '.log';
        $descriptors = array(0 => array('file', '/dev/null', 'r'), 1 => array('file', $log, 'a'),
                      2 => array('file', $log, 'a'), 3 => array('pipe', 'r'), 4 => array('pipe', 'w'));
        $this->process = proc_open($command, $descriptors, $pipes);
        if (!is_resource($this->process)) throw new RuntimeException("can not start $chromium");
        $this->in = $pipes[3];
        $this->out = $pipes[4];
        stream_set_blocking($this->out, false);
        $targets = $this->call('Target.getTargets');
        $page = null;
        foreach ($targets['targetInfos'] as $t) if ($t['type'] === 'page') $page = $t['targetId'];
        if ($page === null) $page = $this->call('Target.createTarget', array('url' => 'about:blank'))['targetId'];
        $this->session = $this->call('Target.attachToTarget',
                                     array('targetId' => $page, 'flatten' => true))['sessionId'];
        $this->call('Page.enable');
        $this->call('Runtime.enable');
    }

    public function close() {
        if ($this->process === null) return;
        $process = $this->process;
        $this->process = null;
        // Closing the pipe ends the browser; it is made sure of below.
        @fwrite($this->in, json_encode(array('id' => ++$this->nextId, 'method' => 'Browser.close')) . "\0");
        @fclose($this->in);
        for ($i = 0; $i < 50 && proc_get_status($process)['running']; $i++) usleep(100000);
        if (proc_get_status($process)['running']) proc_terminate($process, 9);
        proc_close($process);
    }

    // Sends a command to the page (or the browser before the page is attached)
    // and answers its result; events that arrive meanwhile are kept.
    public function call($method, $params = array()) {
        $id = ++$this->nextId;
        $message = array('id' => $id, 'method' => $method, 'params' => (object)$params);
        if ($this->session !== null) $message['sessionId'] = $this->session;
        $text = json_encode($message) . "\0";
        for ($done = 0; $done < strlen($text);) {
            $n = fwrite($this->in, substr($text, $done));
            if ($n === false || $n === 0) throw new RuntimeException("the browser closed its pipe");
            $done += $n;
        }
        $deadline = microtime(true) + STEP_TIMEOUT;
        while (true) {
            $m = $this->read($deadline);
            if ($m === null) throw new RuntimeException("no answer to $method");
            if (isset($m['id']) && $m['id'] === $id) {
                if (isset($m['error'])) throw new RuntimeException("$method: " . $m['error']['message']);
                return $m['result'];
            }
            if (isset($m['method'])) $this->events[] = $m;
        }
    }

    // Waits for an event of the page, at most until $deadline; null on time-out.
    public function waitFor($method, $deadline) {
        while (true) {
            foreach ($this->events as $i => $e) {
                if ($e['method'] === $method) {
                    array_splice($this->events, $i, 1);
                    return $e;
                }
            }
            $this->events = array();
            $m = $this->read($deadline);
            if ($m === null) return null;
            if (isset($m['method'])) $this->events[] = $m;
        }
    }

    public function forget() { $this->events = array(); }

    // One message from the pipe; dialogs are counted and dismissed here.
    private function read($deadline) {
        while (true) {
            $end = strpos($this->buffer, "\0");
            if ($end !== false) {
                $m = json_decode(substr($this->buffer, 0, $end), true);
                $this->buffer = substr($this->buffer, $end + 1);
                if (isset($m['method']) && $m['method'] === 'Page.javascriptDialogOpening') {
                    $this->dialogs++;
                    fwrite($this->in, json_encode(array('id' => ++$this->nextId, 'sessionId' => $this->session,
                        'method' => 'Page.handleJavaScriptDialog', 'params' => array('accept' => false))) . "\0");
                    continue;
                }
                return $m;
            }
            $left = $deadline - microtime(true);
            if ($left <= 0) return null;
            $r = array($this->out);
            $w = null;
            $x = null;
            if (stream_select($r, $w, $x, (int)$left, (int)(($left - (int)$left) * 1e6)) === false) return null;
            if (!$r) continue;
            $chunk = fread($this->out, 65536);
            if ($chunk === false || ($chunk === '' && feof($this->out)))
                throw new RuntimeException("the browser closed its pipe");
            $this->buffer .= $chunk;
        }
    }

    public function evaluate($expression) {
        $r = $this->call('Runtime.evaluate', array('expression' => $expression, 'returnByValue' => true));
        if (isset($r['exceptionDetails'])) throw new RuntimeException("script failed: $expression");
        return isset($r['result']['value']) ? $r['result']['value'] : null;
    }

    // Waits until the page that a navigation started has loaded.
    public function settle() {
        $deadline = microtime(true) + STEP_TIMEOUT;
        // Redirects happen within the navigation: one load ends it.
        if ($this->waitFor('Page.loadEventFired', $deadline) === null)
            throw new RuntimeException("the page did not load");
    }
}

function element($selector) {
    return 'document.querySelector(' . json_encode($selector) . ')';
}

if ($argc < 3) {
    fwrite(STDERR, "usage: browser.php <chromium> <profile folder> <step>...\n");
    exit(1);
}
$browser = null;
try {
    $browser = new Browser($argv[1], $argv[2]);
    $args = array_slice($argv, 3);
    while ($args) {
        $step = array_shift($args);
        $need = array('open' => 1, 'type' => 2, 'choose' => 2, 'check' => 1, 'click' => 1, 'press' => 1, 'cookie' => 3, 'report' => 0, 'text' => 1,
                      'count' => 1, 'images' => 1, 'style' => 2, 'frames' => 0);
        if (!isset($need[$step]) || count($args) < $need[$step]) throw new RuntimeException("bad step $step");
        $a = array_splice($args, 0, $need[$step]);
        switch ($step) {
        case 'open':
            $browser->forget();
            $r = $browser->call('Page.navigate', array('url' => $a[0]));
            if (isset($r['errorText'])) throw new RuntimeException("open $a[0]: " . $r['errorText']);
            $browser->settle();
            break;
        case 'type':
            if (!$browser->evaluate('(function(e){if(!e)return false;e.focus();e.value="";return true;})(' .
                                    element($a[0]) . ')'))
                throw new RuntimeException("no element $a[0]");
            $browser->call('Input.insertText', array('text' => $a[1]));
            break;
        case 'choose':
            if (!$browser->evaluate('(function(e,t){if(!e)return false;for(var i=0;i<e.options.length;i++)' .
                    'if(e.options[i].text.trim()===t){e.options[i].selected=true;return true;}return false;})(' .
                    element($a[0]) . ',' . json_encode($a[1]) . ')'))
                throw new RuntimeException("no option $a[1] in $a[0]");
            break;
        case 'check':
            if (!$browser->evaluate('(function(e){if(!e)return false;e.checked=true;return true;})(' .
                                    element($a[0]) . ')'))
                throw new RuntimeException("no element $a[0]");
            break;
        case 'click':
        case 'press':
            $at = $browser->evaluate('(function(e){if(!e)return null;e.scrollIntoView();' .
                'var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})(' .
                element($a[0]) . ')');
            if (!$at) throw new RuntimeException("no element $a[0]");
            $browser->forget();
            foreach (array('mousePressed', 'mouseReleased') as $type)
                $browser->call('Input.dispatchMouseEvent', array('type' => $type, 'x' => $at[0],
                    'y' => $at[1], 'button' => 'left', 'clickCount' => 1));
            if ($step === 'click') $browser->settle();
            break;
        case 'cookie':
            $browser->call('Network.setCookie', array('url' => $a[0], 'name' => $a[1], 'value' => $a[2]));
            break;
        case 'report':
            $active = $browser->evaluate('(function(){var n=0,all=document.getElementsByTagName("*");' .
                'for(var i=0;i<all.length;i++){var e=all[i];if(e.tagName.toLowerCase()=="script")n++;' .
                'for(var j=0;j<e.attributes.length;j++){var a=e.attributes[j];' .
                'if(/^on/i.test(a.name)||/^\s*javascript:/i.test(a.value))n++;}}return n;})()');
            echo 'url=', $browser->evaluate('location.href'), ' dialogs=', $browser->dialogs,
                 ' active=', $active, "\n";
            break;
        case 'text':
            $t = $browser->evaluate('(function(e){return e?e.textContent:"-";})(' . element($a[0]) . ')');
            echo 'text=', preg_replace('/\s+/', ' ', trim($t)), "\n";
            break;
        case 'count':
            echo 'count=', $browser->evaluate('document.querySelectorAll(' . json_encode($a[0]) . ').length'), "\n";
            break;
        case 'style':
            echo 'style=', $browser->evaluate('(function(e,p){return e?getComputedStyle(e).getPropertyValue(p):"-";})(' .
                element($a[0]) . ',' . json_encode($a[1]) . ')'), "\n";
            break;
        case 'frames':
            $tree = $browser->call('Page.getFrameTree');
            $urls = array();
            $children = isset($tree['frameTree']['childFrames']) ? $tree['frameTree']['childFrames'] : array();
            foreach ($children as $child) $urls[] = $child['frame']['url'];
            echo 'frames=', implode(' ', $urls), "\n";
            break;
        case 'images':
            echo 'images=', $browser->evaluate('(function(l){var n=0;for(var i=0;i<l.length;i++)' .
                'if(l[i].complete&&l[i].naturalWidth>0)n++;return n+"/"+l.length;})(document.querySelectorAll(' .
                json_encode($a[0]) . '))'), "\n";
            break;
        }
    }
    $browser->close();
} catch (Exception $e) {
    fwrite(STDERR, 'browser: ' . $e->getMessage() . "\n");
    if ($browser) $browser->close();
    exit(1);
}
