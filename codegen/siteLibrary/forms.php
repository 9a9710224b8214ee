<?php
// A form on its page: whether it was sent (its mark, its token) and what its
// fields show when it is shown again.

/* The fields of the form named as it is shown again: its own fields, sent by its method (wm_form_fields, as
   wm_form_sent noted it for the form), naming it (wm_form, Submit), which its checks, the values its action could not
   take or its token refused; null when the form is shown afresh */
function wm_sent_again($form) {
   $methods = wm_state()['form_methods'];
   $method = isset($methods[$form]) ? $methods[$form] : 'POST';
   $fields = wm_form_fields($method);
   return (!empty($fields['Submit']) && isset($fields['wm_form']) && $fields['wm_form'] === $form) ? $fields : null;
}
/* What a field of a form shows: when the form is shown again (wm_sent_again), the value sent in the field; else, or
   when the field sent none, the preset (null for none) */
function wm_shown($form, $field, $preset) {
   $sent = wm_sent_again($form);
   $v = ($sent !== null && isset($sent[$field]) && is_string($sent[$field])) ? $sent[$field] : null;
   return $v !== null ? $v : (is_scalar($preset) ? (string)$preset : '');
}
/* The selected state a select's option of the value given shows: selected when the form, shown again, chose it (of a
   multi-select, among the values it sent) */
function wm_shown_selected($form, $field, $value) {
   $sent = wm_sent_again($form);
   if ($sent === null || !isset($sent[$field])) { return ''; }
   return in_array((string)$value, is_array($sent[$field]) ? $sent[$field] : array($sent[$field]), true)
      ? " selected='selected'" : '';
}
/* The checked state a checkbox or radio button of the value given shows: checked when the form, shown again, chose
   it */
function wm_shown_checked($form, $field, $value) {
   $sent = wm_sent_again($form);
   return ($sent !== null && isset($sent[$field]) && $sent[$field] === $value) ? " checked='checked'" : '';
}
/* Whether a form's post carries the token of the session: true. A post of a form that posts, from a page of the site's
   own origin (wm_own_origin), whose token does not run it, whatever the reason (the session ended, a log-in gave the
   session a new id, the token is of an earlier session), prints the message asking to send it again and answers false:
   the page shows the form again with what was sent, in this answer, and nothing runs or is kept. A form sent by GET,
   and a post from anywhere else, get the error page (403) */
function wm_form_token_ok($method) {
   if (wm_token_ok()) { return true; }
   if ($method !== 'POST' || !wm_own_origin()) {
      wm_error_page("Das Formular ist abgelaufen oder stammt nicht von dieser Website.", 403);
   }
   echo "<p class='error'>Das Formular wurde nicht ausgeführt: bitte senden Sie es noch einmal.</p>\n";
   return false;
}
/* Whether the form named, of the method given ('POST' for a form that posts, 'GET' for one whose target is a page), was
   sent and runs its checks and its hand-over: its own fields (wm_form_fields: a form that posts only by a POST) name it
   (wm_form, Submit) and carry the session's token (wm_form_token_ok). Notes the method for what the form's fields show
   (wm_sent_again) */
function wm_form_sent($form, $method) {
   $s = &wm_state();
   $s['form_methods'][$form] = $method;
   $fields = wm_form_fields($method);
   if (empty($fields['Submit']) || !isset($fields['wm_form']) || $fields['wm_form'] !== $form) { return false; }
   return wm_form_token_ok($method);
}
