<?php
// A global frame's showings on a page, which mark its forms' and lists'
// names.

/* A global frame's file begins a showing of the frame on the page: the frame's forms and lists carry the showing's mark
   in their names (wm_showing), so that two showings of one frame on a page share no form or list name */
function wm_showing_start($frame) {
   $s = &wm_state();
   $s['showings'][$frame] = (isset($s['showings'][$frame]) ? $s['showings'][$frame] : 0) + 1;
}
/* The mark of the frame's current showing on the page: "" for its first (the names as generated), "_2", "_3" ... for
   the later ones */
function wm_showing($frame) {
   $showings = wm_state()['showings'];
   $n = isset($showings[$frame]) ? $showings[$frame] : 1;
   return $n > 1 ? '_' . $n : '';
}
