<?php
// A value for a column checked (wm_value_ok) and, when the site can't take
// it, refused: for the page of the form it came from while an action runs
// from there, else with the error page.

/* A value for a column: valid UTF-8, no more characters than the column holds, for an integer column an integer within
   its range, for a number column a finite number (within a Float's range), for a Boolean column 0, 1, true or false,
   for a date one of the calendar as YYYY-MM-DD and for a time stamp one as YYYY-MM-DD hh:mm:ss, each within its type's
   first and last value; anything else is refused before any statement naming the field (wm_refuse: the form again when
   the action runs from its page, else the error page, 400). An absent value is left as it is; so is an empty date or
   time stamp (an empty field, a link's NULL cell), which the statement stores as NULL. */
function wm_value_ok($field, $v, $kind, $limit) {
   if (!is_scalar($v)) { return; }
   $v = (string)$v;
   if ($v === '' && ($kind === 'date' || $kind === 'timestamp')) { return; }
   $bounds = WM_INTEGER_BOUNDS;
   $why = '';
   if (strpos($v, "\0") !== false) { $why = 'enthält ein NUL-Zeichen'; }
   elseif (preg_match('//u', $v) !== 1) { $why = 'ist kein gültiger UTF-8-Text'; }
   elseif ($limit > 0 && strlen(preg_replace('/[\x80-\xBF]/', '', $v)) > $limit) {
      $why = 'ist zu lang: höchstens ' . $limit . ' Zeichen';
   }
   elseif (isset($bounds[$kind])) {
      if (!preg_match('/^([+-]?)0*([0-9]+)$/', $v, $m)) { $why = 'ist keine ganze Zahl'; }
      else {
         $bound = $bounds[$kind][$m[1] === '-' ? 1 : 0];
         if (strlen($m[2]) > strlen($bound) || (strlen($m[2]) == strlen($bound) && strcmp($m[2], $bound) > 0)) {
            $why = 'liegt außerhalb des Bereichs der Spalte (-' . $bounds[$kind][1] . ' bis ' . $bounds[$kind][0] . ')';
         }
      }
   }
   elseif (($kind === 'number' || $kind === 'float') && !(is_numeric($v) && is_finite((float)$v))) {
      $why = 'ist keine Zahl';
   }
   elseif ($kind === 'float' && abs((float)$v) > WM_LARGEST_float) { $why = 'liegt außerhalb des Bereichs der Spalte'; }
   elseif ($kind === 'bool' && !in_array(strtolower($v), array('0', '1', 'true', 'false'), true)) {
      $why = 'ist kein Wahrheitswert (0, 1, true oder false)';
   }
   elseif ($kind === 'date' || $kind === 'timestamp') {
      $format = $kind === 'date' ? 'Y-m-d' : 'Y-m-d H:i:s';
      $t = DateTime::createFromFormat('!' . $format, $v, new DateTimeZone('UTC'));
      $range = $kind === 'date' ? array(WM_EARLIEST_date, WM_LATEST_date)
         : array(WM_EARLIEST_timestamp, WM_LATEST_timestamp);
      $ok = $t !== false && $t->format($format) === $v && strcmp($v, $range[0]) >= 0 && strcmp($v, $range[1]) <= 0;
      if (!$ok) {
         $why = $kind === 'date' ? 'ist kein Datum von ' . $range[0] . ' bis ' . $range[1] . ' (JJJJ-MM-TT)'
            : 'ist kein Zeitpunkt von ' . $range[0] . ' bis ' . $range[1] . ' (JJJJ-MM-TT hh:mm:ss)';
      }
   }
   if ($why !== '') { wm_refuse($field, $why, "Der Wert im Feld '" . $field . "' " . $why . '.'); }
}
/* A truth value for a Boolean column, which its statement holds bare: 1 for 1 and true, 0 for 0 and false (wm_value_ok
   took no other), NULL when none came */
function wm_bool($v) {
   if (!is_scalar($v)) { return 'NULL'; }
   return in_array(strtolower((string)$v), array('1', 'true'), true) ? 1 : 0;
}
/* A value a caller sent that the site can't take (wm_value_ok, wm_given, wm_request_joined): while an action runs from
   the page of the form that sent it, before its statements (wm_callers begins that, wm_refused ends it), the field's
   first refusal is noted for the page, which shows the form again with what was typed and the reason beside the field
   (wm_refusals); else the error page (400) with the message */
function wm_refuse($field, $why, $message) {
   $s = &wm_state();
   if ($s['refusals'] !== null) {
      if (!isset($s['refusals'][$field])) { $s['refusals'][$field] = $why; }
      return;
   }
   wm_error_page($message, 400);
}
/* An action's check of a parameter its caller's form hands on from its page (a hidden row): the page was shown without
   a value of it (wm_page_param: missing, or empty of a kind with no empty value), and none may stand in its place */
function wm_given($field, $v) {
   $page = wm_state()['page_params'];
   if ($v === null || (array_key_exists($field, $page) && $page[$field] === null)) {
      wm_refuse($field, 'fehlt: die Seite wurde ohne diesen Wert aufgerufen', "Der Wert im Feld '" . $field
         . "' fehlt: die Seite wurde ohne diesen Wert aufgerufen.");
   }
}
/* After an action's checks, before its statements: whether it refused a value while it ran from its form's page
   (wm_refuse); the page then shows the form again (the action's file returns to it, nothing run), and no later refusal
   is the page's */
function wm_refused() {
   $s = &wm_state();
   $s['refused'] = $s['refusals'] !== null ? $s['refusals'] : array();
   $s['refusals'] = null;
   return count($s['refused']) > 0;
}
/* What the form's page shows beside the form, as its checks' messages, after the action it handed over to refused
   values (wm_refused); taken once */
function wm_refusals() {
   $s = &wm_state();
   $refused = $s['refused'];
   $s['refused'] = array();
   return $refused;
}
