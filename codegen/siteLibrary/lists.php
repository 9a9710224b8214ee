<?php
// A list's rows: the window of rows its query fetches, its cells, the
// pages of a list of stored files and its pictures, and a select's options
// by their first column.

/* A list cell's content: a stored file as above (in a list that shows stored files, through the site), any other value
   as text */
function wm_cell($result, $i, $v) {
   $list = wm_state()['list'];
   $inList = $list !== null && $list['result'] === $result;
   if (!($inList && in_array($i, $list['files'], true)) && strcmp(mysql_field_type($result, $i), 'blob') != 0) {
      return wm_html($v);
   }
   $src = null;
   if ($inList) {
      // A paged list's page is the one of its own offset, which the picture's address names too.
      $page = $list['links'] ? array() : array('offset' => $list['offset']);
      $src = wm_list_address($page + array('wm_picture' => $list['list'], 'wm_row' => $list['offset'] + $list['row'],
         'wm_column' => $i));
      // Only a column the window fetched by its start holds the file's size before it (a query windowed as it
      // stands fetches each file whole).
      if (in_array($i, $list['files'], true)) {
         list($v, $size) = wm_file_start($v);
         return wm_file_cell($v, mysql_field_name($result, $i), $src, $size);
      }
   }
   return wm_file_cell($v, mysql_field_name($result, $i), $src);
}
/* The next query fetches the rows from the window set here (LIMIT), once; for a page of a list that shows stored files,
   of each file only its start, which tells its kind (the list shows each picture by its own address), after the file's
   size, which the database counts (wm_file_start), so that a page holds no file in memory; a window marked 'whole' (a
   paged list's picture) fetches its row's columns whole from the query's rows. For a select's options (wm_first_column
   set) it fetches the rows' first column alone, the one the options show and send, so that no stored file is loaded */
function wm_windowed($sql) {
   $s = &wm_state();
   if ($s['first_column']) {
      $s['first_column'] = false;
      $probe = mysql_query('SELECT * FROM (' . $sql . ') AS wm_rows LIMIT 0', $GLOBALS['link']);
      if (!$probe || mysql_num_fields($probe) < 1) { return $sql; }
      return 'SELECT `' . str_replace('`', '``', mysql_field_name($probe, 0)) . '` FROM (' . $sql . ') AS wm_rows';
   }
   if ($s['window'] === null) { return $sql; }
   $window = $s['window'];
   $s['window'] = null;
   $limit = ' LIMIT ' . intval($window[0]) . ', ' . intval($window[1]);
   if (!isset($window[2])) { return $sql . $limit; }
   $probe = mysql_query('SELECT * FROM (' . $sql . ') AS wm_rows LIMIT 0', $GLOBALS['link']);
   /* A query whose columns can't be named from outside it (a join of two tables with a column of one name): windowed as
      it stands, within a limit of its own (the generator's LIMIT at its end) */
   if (!$probe) {
      if (preg_match('/^(.*) LIMIT ([0-9]+)(?:, ([0-9]+))?$/s', $sql, $own)) {
         $first = isset($own[3]) ? intval($own[2]) : 0;
         $count = isset($own[3]) ? intval($own[3]) : intval($own[2]);
         $from = min($count, max(0, intval($window[0])));
         return $own[1] . ' LIMIT ' . ($first + $from) . ', ' . max(0, min(intval($window[1]), $count - $from));
      }
      return $sql . $limit;
   }
   $columns = array();
   for ($i = 0; $i < mysql_num_fields($probe); $i++) {
      $name = '`' . str_replace('`', '``', mysql_field_name($probe, $i)) . '`';
      $file = strcmp(mysql_field_type($probe, $i), 'blob') == 0;
      $columns[] = ($file && $window[2] !== 'whole') ? 'CONCAT(LPAD(' . wm_file_size_sql($name) . ', 20, \'0\'), LEFT('
         . $name . ', 1024)) AS ' . $name : $name;
      if ($file) { $s['list']['files'][] = $i; }
   }
   return 'SELECT ' . implode(', ', $columns) . ' FROM (' . $sql . ') AS wm_rows' . $limit;
}
/* A select's options filled from a data source: from wm_first_column(true) on, the next query fetches its rows' first
   column alone (wm_windowed), once; wm_first_column(false) after the data source's call ends it unused */
function wm_first_column($on) {
   $s = &wm_state();
   $s['first_column'] = $on;
}
/* The page's own address with the fields given in place of the lists' own: the page's parameters stay, with the
   page's values of them, whether they came in the address, in a post or from a form's assignment (whose mark the
   address leaves out: the page's values stand in it by their own names) */
function wm_list_address($fields) {
   $params = $_GET;
   unset($params['wm_list'], $params['wm_offset'], $params['wm_picture'], $params['wm_row'], $params['wm_column'],
      $params['wm_token'], $params['wm_from']);
   foreach (wm_state()['page_params'] as $name => $v) {
      if ($v === null) { unset($params[$name]); } else { $params[$name] = $v; }
   }
   return '?' . http_build_query(array_merge($params, $fields), '', '&', PHP_QUERY_RFC3986);
}
/* A list that shows stored files holds $rows rows a page, from the offset the request names for it (wm_list,
   wm_offset), and fetches of each file its start; asked for one of its pictures (wm_picture, wm_row, wm_column), the
   list's next query fetches that row alone, whole */
function wm_picture_list($list, $rows) {
   $picture = wm_request('wm_picture') === $list;
   $offset = wm_request('wm_list') === $list ? wm_request_count('wm_offset') : 0;
   $s = &wm_state();
   $s['list'] = array('list' => $list, 'rows' => $rows, 'offset' => $offset, 'row' => -1, 'result' => null,
      'picture' => $picture, 'files' => array(), 'links' => true);
   $s['window'] = $picture ? array(wm_request_count('wm_row'), 1)
      : array($offset, $rows, 'files by their start');
}
/* A paged list (over a limit) that shows stored files: its query, the call of its data source for the page from $offset
   of $rows rows, fetches of each file its start; asked for one of its pictures (wm_picture, wm_row, wm_column: a row of
   that page), that row alone, whole (a row of no page of the list is the error page, 404). The list's own navigation
   links its pages */
function wm_paged_picture_list($list, $offset, $rows) {
   $picture = wm_request('wm_picture') === $list;
   $row = $picture ? wm_request_count('wm_row') : 0;
   if ($picture && ($row < $offset || $row - $offset >= $rows)) { wm_error_page('Dieses Bild gibt es nicht.', 404); }
   $s = &wm_state();
   $s['list'] = array('list' => $list, 'rows' => $rows, 'offset' => $offset, 'row' => -1, 'result' => null,
      'picture' => $picture, 'files' => array(), 'links' => false);
   $s['window'] = $picture ? array($row - $offset, 1, 'whole') : array(0, $rows, 'files by their start');
}
/* The page a global frame is shown on, as a paged list's navigation names it in its links ($website, the address before
   ".php"): the page the request runs, its name encoded as the generator encodes a page's address */
function wm_website() {
   return rawurlencode(basename(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME'])
      ? $_SERVER['SCRIPT_NAME'] : '', '.php'));
}
/* After the list's query: the picture asked for is sent in place of the page (a file that is no picture, or none, is
   the error page, 404); else the links to the list's other pages */
function wm_picture_list_start($result) {
   $s = &wm_state();
   $s['window'] = null;
   $list = $s['list'];
   $s['list']['result'] = $result;
   if ($list['picture']) {
      $column = wm_request_count('wm_column');
      $row = mysql_fetch_row($result);
      $v = (is_array($row) && $column < mysql_num_fields($result)
         && strcmp(mysql_field_type($result, $column), 'blob') == 0) ? $row[$column] : null;
      list($bytes, $kind) = is_string($v) && $v !== '' ? wm_file_bytes($v) : array('', '');
      if (!wm_picture_kind($kind)) { wm_error_page('Dieses Bild gibt es nicht.', 404); }
      while (ob_get_level() > 0) { ob_end_clean(); }
      header('Content-Type: ' . $kind);
      header('X-Content-Type-Options: nosniff');
      header('Content-Length: ' . strlen($bytes));
      echo $bytes;
      exit;
   }
   if (!$list['links']) { return; }
   $links = array();
   if ($list['offset'] > 0) {
      $back = array('wm_list' => $list['list'], 'wm_offset' => max(0, $list['offset'] - $list['rows']));
      $links[] = "<a href='" . wm_html(wm_list_address($back)) . "'>Zurück</a>";
   }
   if (mysql_num_rows($result) >= $list['rows']) {
      $next = array('wm_list' => $list['list'], 'wm_offset' => $list['offset'] + $list['rows']);
      $links[] = "<a href='" . wm_html(wm_list_address($next)) . "'>Weiter</a>";
   }
   if (count($links) > 0) { echo "<div class='listNavigation'>" . implode(' ', $links) . "</div>"; }
}
/* The list's next row */
function wm_picture_list_row() {
   $s = &wm_state();
   $s['list']['row']++;
}
