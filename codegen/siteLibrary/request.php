<?php
// The values a request brings: single values and lists from the post and
// the address, the fields of a form by the way it sends them, a
// multi-select's choices joined, a count a list's address names.

/* A request parameter that holds one value, from the post first, then the address (never a cookie); null when it is
   missing or an array */
function wm_request($name) {
   $v = isset($_POST[$name]) ? $_POST[$name] : (isset($_GET[$name]) ? $_GET[$name] : null);
   return is_string($v) ? $v : null;
}
/* Whether the request is a POST (without a server's method, whether it brought a post) */
function wm_posted() {
   return isset($_SERVER['REQUEST_METHOD']) ? $_SERVER['REQUEST_METHOD'] === 'POST' : $_POST !== array();
}
/* The fields a form that posts (to an action) sends: a POST's, the post's alone, never the address's (a global frame's
   form posts to the page's whole address, whose query a link may have planted); a request of any other method sends
   none, so that an address naming such a form is a plain visit */
function wm_fields() {
   return wm_posted() ? $_POST : array();
}
/* The fields a form sends by its method: a form that posts, those of wm_fields; a form whose target is a page, sent by
   GET, the address's of a request that is no POST */
function wm_form_fields($method) {
   if ($method === 'POST') { return wm_fields(); }
   return wm_posted() ? array() : $_GET;
}
/* A form's field that holds one value (wm_fields); null when it is missing or an array */
function wm_field($name) {
   $fields = wm_fields();
   $v = isset($fields[$name]) ? $fields[$name] : null;
   return is_string($v) ? $v : null;
}
/* A form's multi-select: the strings sent under the name (wm_fields), null when none was */
function wm_field_list($name) {
   $fields = wm_fields();
   $v = isset($fields[$name]) ? $fields[$name] : null;
   return is_array($v) ? array_values(array_filter($v, 'is_string')) : null;
}
/* A multi-select's values: the strings sent under the name, null when none was */
function wm_request_list($name) {
   $v = isset($_POST[$name]) ? $_POST[$name] : (isset($_GET[$name]) ? $_GET[$name] : null);
   return is_array($v) ? array_values(array_filter($v, 'is_string')) : null;
}
/* A multi-select's chosen values joined with "," in the order sent, null when none was; a chosen value that holds ","
   is refused naming the field (wm_refuse), by the name given ($shown: a form's field by its label) or its own. Of a
   form's post (wm_field_joined), the values its post sent */
function wm_request_joined($name, $values = false, $shown = null) {
   if ($values === false) { $values = wm_request_list($name); }
   if ($values === null) { return null; }
   $field = is_string($shown) ? $shown : $name;
   foreach ($values as $v) {
      if (strpos($v, ',') !== false) {
         wm_refuse($field, 'eine Auswahl darf kein Komma enthalten', "Fehler in Feld '" . $field
            . "': eine Auswahl darf kein Komma enthalten.");
         return null;
      }
   }
   return implode(',', $values);
}
function wm_field_joined($name, $shown = null) {
   return wm_request_joined($name, wm_field_list($name), $shown);
}
/* A count the request names (a field of the list's addresses): a non-negative whole number, else the error page (400)
   naming it; 0 when it is absent */
function wm_request_count($name) {
   $v = wm_request($name);
   if ($v === null) { return 0; }
   if (!preg_match('/^[0-9]{1,9}$/', $v)) {
      wm_error_page("Die Angabe '" . $name . "' ist keine nichtnegative ganze Zahl.", 400);
   }
   return intval($v);
}
