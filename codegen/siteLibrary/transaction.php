<?php
// An action's statements in one transaction.

/* The statements of an action run in one transaction: committed when they all ran, rolled back when the request ends
   before (an error page, a failed statement, an error handler's redirect) */
function wm_begin() {
   $s = &wm_state();
   if ($s['transaction'] !== null) { return; }
   if (!mysql_query('START TRANSACTION', $GLOBALS['link'])) {
      wm_db_failed(mysql_error($GLOBALS['link']), "Die Datenbank hat die Anweisung nicht ausgeführt.");
   }
   $s['transaction'] = $GLOBALS['link'];
   register_shutdown_function('wm_rollback');
}
function wm_commit() {
   $s = &wm_state();
   if ($s['transaction'] === null) { return; }
   if (!mysql_query('COMMIT', $s['transaction'])) {
      wm_db_failed(mysql_error($s['transaction']), "Die Datenbank hat die Anweisung nicht ausgeführt.");
   }
   $s['transaction'] = null;
}
function wm_rollback() {
   $s = &wm_state();
   if ($s['transaction'] === null) { return; }
   $l = $s['transaction'];
   $s['transaction'] = null;
   mysql_query('ROLLBACK', $l);
}
