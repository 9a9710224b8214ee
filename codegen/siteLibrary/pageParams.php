<?php
// A page's parameters: read from the request or given by a form's
// assignment, named in a refusal, and handed on in its forms' hidden rows.

/* A parameter of the page, from the request, whose value check takes the kind given (wm_value_ok); missing, or empty
   for a kind that has no empty value (every kind but a text's: a number, a truth value, a date, a time stamp), it is
   absent (null), and the page shows as without it. The addresses of the page's lists carry it on. Under the mark of
   a form whose assignment gives it (the forms given, as wm_sent_from names them), it is not read by its name: that
   assignment gives its value, checked as the form's checks name the field */
function wm_page_param($name, $kind, $assigned = array()) {
   foreach ($assigned as $form) { if (wm_sent_from($form)) { return wm_page_value($name, $kind, null); } }
   return wm_page_value($name, $kind, wm_request($name));
}
/* The name a refusal gives a parameter of the page: on the request of a form whose target is a page, shown on this
   page, whose field of the parameter's name sends it (its mark wm_form and Submit in the address, no post), that field
   as the form's checks name it (its label, else its name; $fields: 'form' => name, a global frame's form by its name
   before its showing's mark); else the parameter's own name */
function wm_page_field($name, $fields) {
   if (wm_posted() || empty($_GET['Submit']) || !isset($_GET['wm_form']) || !is_string($_GET['wm_form'])) {
      return $name;
   }
   $form = preg_replace('/_[0-9]+$/', '', $_GET['wm_form']);
   return isset($fields[$form]) && is_string($fields[$form]) ? $fields[$form] : $name;
}
/* The page's value of its parameter: one the request gave it by its name (wm_page_param), or one that the assignment of
   a form whose target is the page gives it for that form's request (wm_sent_from), read alike (no value but a single
   one, absent where wm_page_param has none); it is the page's value everywhere the page carries it on (its lists'
   addresses, a global frame's hidden rows) */
function wm_page_value($name, $kind, $v) {
   $v = is_scalar($v) ? (string)$v : null;
   if ($v === '' && $kind !== 'text') { $v = null; }
   $s = &wm_state();
   $s['page_params'][$name] = $v;
   return $v;
}
/* Whether the page's request was sent by the form named (its name as the page that handed it gives it, "start.php
   form1"), whose mark that page's redirect adds to the address (wm_from): a GET (no POST) of that address, which holds
   the form's fields; only then do the form's assignments give the page's parameters their values. Any other request
   gives each by its own name: a post, though its address carry the mark (a global frame's form posts to the page's
   whole address), brings the page's parameters in its hidden rows, and a field of its own may have the name of the
   marked form's */
function wm_sent_from($form) {
   return !wm_posted() && isset($_GET['wm_from']) && $_GET['wm_from'] === $form;
}
/* The hidden row of a form that hands on a parameter of its page, with the page's value; none when the page has none
   (wm_page_param) */
function wm_page_param_row($name, $v) {
   if (!is_scalar($v)) { return ''; }
   return "<tr><td><input type='hidden' name='" . wm_html($name) . "' value='" . wm_html($v) . "'></input></td></tr>";
}
/* The hidden rows of a global frame's form that hand on the parameters of the page it is shown on, as the page read
   them (wm_page_param), but the form's own fields */
function wm_page_param_rows($fields) {
   $rows = '';
   foreach (wm_state()['page_params'] as $name => $v) {
      if (!in_array((string)$name, $fields, true)) { $rows .= wm_page_param_row((string)$name, $v); }
   }
   return $rows;
}
