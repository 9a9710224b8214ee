<?php
// Texts the site writes out: for XHTML (wm_html) and for the server's log
// on one line (wm_log_text).

/* Text for XHTML: markup characters as entities; characters XML does not allow and invalid UTF-8 as U+FFFD */
function wm_html($v) {
   $v = is_scalar($v) ? (string)$v : '';
   return htmlspecialchars(preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\xEF\xBF\xBD", $v),
      ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
/* A text for the server's log on one line: line ends, other control characters and "\" escaped as in C, so a value the
   text holds can't write lines of its own */
function wm_log_text($text) {
   return addcslashes(is_scalar($text) ? (string)$text : '', "\0..\37\177\\");
}
