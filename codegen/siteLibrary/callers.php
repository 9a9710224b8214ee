<?php
// An action and its callers: its run from a form's page with the values
// the page handed it, which caller sent the request, whose fields it reads
// and whose checks it runs, and the name a value is refused by.

/* A form's hand-over to its action: the action's file (the first argument, its path from the page's folder) runs
   inside this function, whose one global is $link, so that none of its variables (its parameters, $result, $condresult,
   $permission_list) is the page's: after it the page's parameters, the lists that take them and its forms' hidden rows
   hold what the page read. The second, if given, holds the values the form's hand-over computes ('parameter' => value),
   computed by the page in its own scope, whose variables they read: the action takes each for its parameter of that
   name (wm_handed), for its run alone. The arguments are read by position, so that the action's file meets no variable
   of this function either, and the state of the run is the hand-over's (wm_hand_over) */
function wm_run_action() {
   global $link;
   wm_hand_over(func_num_args() > 1 && is_array(func_get_arg(1)) ? func_get_arg(1) : array());
   include func_get_arg(0);
   wm_hand_over(null);
}
/* The hand-over's part of the state for an action's run from its form's page (wm_run_action): the form that hands it
   over, as the page's HandingForm named it ($wm_handing_form), and the values the page computed ($values); null ends
   the run, which leaves neither */
function wm_hand_over($values) {
   $s = &wm_state();
   $named = isset($GLOBALS['wm_handing_form']) && is_string($GLOBALS['wm_handing_form']);
   $s['handing_form'] = ($values !== null && $named) ? $GLOBALS['wm_handing_form'] : '';
   $s['handed'] = is_array($values) ? $values : null;
}
/* Whether the form's page handed the action the value of its parameter named, computed there (wm_run_action); $v then
   takes it. A request no page handed over (one straight to the action's file) brings none: the action computes the
   value as its file says */
function wm_handed($name, &$v) {
   $handed = wm_state()['handed'];
   if ($handed === null || !array_key_exists($name, $handed)) { return false; }
   $v = $handed[$name];
   return true;
}
/* The name that refusals give a value at an action: of the callers' names of the field that handed it ('caller' =>
   'name'), the one of the caller that sent the request (wm_callers, wm_called_by); the parameter's own name when none
   of them did */
function wm_named($names, $own) {
   $c = wm_state()['caller'];
   $caller = $c === null ? '' : ($c['named'] !== '' ? $c['named'] : $c['taken']);
   return isset($names[$caller]) ? $names[$caller] : $own;
}
/* The callers of the action, each by its name at the action (a form's, as HandingForm sets it; a list's link's, "link"
   and its mark) with its own fields that tell it (a form's elements, a link's parameters; a field another caller sends
   too, such as the hidden row of a page's parameter that two forms hand on, tells none). The request's caller is the
   form whose page handed it over (wm_hand_over), else the link its wm_link marks; a mark that names none of them, and
   a request that names no caller and brings no caller's own field, are refused with the error page (400). From a
   form's page, the values the action's checks refuse are the page's to show (wm_refuse) */
function wm_callers($callers) {
   $s = &wm_state();
   $form = $s['handing_form'];
   $link = wm_request('wm_link');
   $named = $form !== '' ? $form : ($link !== null ? 'link ' . $link : '');
   $known = $named !== '' && isset($callers[$named]);
   if ($named === '') {
      foreach ($callers as $caller => $fields) { $known = $known || wm_brings_any((string)$caller, $fields); }
   }
   if (!$known) { wm_error_page("Die Anfrage stammt von keinem Formular und keinem Link dieser Aktion.", 400); }
   $s['caller'] = array('named' => $named, 'taken' => '', 'callers' => $callers);
   // Run from the page of the form that sent it, the action notes what it can't take for that page (wm_refuse).
   if ($form !== '') { $s['refusals'] = array(); }
}
/* Whether the request brings a field of the caller named: a form's from what a form sends (wm_fields) or as a file, a
   link's from the address or the post */
function wm_brings($caller, $field) {
   if (strncmp($caller, 'link ', 5) == 0) { return isset($_GET[$field]) || isset($_POST[$field]); }
   $fields = wm_fields();
   return isset($fields[$field]) || isset($_FILES[$field]);
}
/* Whether the request brings one of the fields given of the caller named (wm_brings) */
function wm_brings_any($caller, $fields) {
   foreach (is_array($fields) ? $fields : array() as $field) {
      if (wm_brings($caller, (string)$field)) { return true; }
   }
   return false;
}
/* Whether the action runs the checks of the form named: the form that sent the request, and every form whose own fields
   that tell it the request brings (wm_callers), so that no request escapes a check of a form whose fields it sends, a
   link's request, which brings none, gets none, and a hidden row that forms share brings no form's checks. The form
   whose page handed the request over (wm_hand_over) ran its checks there, before it, in the page's scope, whose
   variables the arguments of its conditions read: the action, in a scope of its own (wm_run_action), where none of
   them is defined, does not run them again */
function wm_checks_of($form) {
   $s = wm_state();
   $from = $s['handing_form'];
   if ($from !== '' && $from === $form) { return false; }
   if ($s['caller'] === null) {
      // No table of the callers: from a page, the handing form's checks ran there; else every form's.
      return $from === '';
   }
   $c = $s['caller'];
   if ($c['named'] === $form) { return true; }
   return isset($c['callers'][$form]) && wm_brings_any($form, $c['callers'][$form]);
}
/* Whether the action reads the fields of the caller named: the caller that sent the request (wm_callers); a request
   that names no caller is read as the first caller, in the order of the action's reads, whose own fields that tell it
   the request brings: an action reads one caller's fields, never another's in their place */
function wm_called_by($caller) {
   $s = &wm_state();
   if ($s['caller'] === null) { $s['caller'] = array('named' => '', 'taken' => '', 'callers' => array()); }
   $c = &$s['caller'];
   if ($c['named'] !== '') { return $c['named'] === $caller; }
   if ($c['taken'] === '' && isset($c['callers'][$caller]) && wm_brings_any($caller, $c['callers'][$caller])) {
      $c['taken'] = $caller;
   }
   return $c['taken'] === $caller;
}
