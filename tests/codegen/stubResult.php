<?php
// stubResult.php -- a stand-in for the database when a generated page runs
// under php in the tests: the data sources' functions answer fixed rows,
// and the mysql_* calls of the list outputs read them.
$link = true;
$_SERVER['SERVER_PROTOCOL'] = 'HTTP/1.1';
// The start page's parameter user, sent in its address.
$_GET['user'] = 'Ann & <b>';
function stubResult($names, $types, $rows) {
    return array('names' => $names, 'types' => $types, 'rows' => $rows, 'at' => 0);
}
function items() {
    return stubResult(array('id', 'label'), array('int', 'string'),
        array(array('7', "O'Brien"), array('8', '<script>alert(1)</script>')));
}
function pagedItems($offset, $max) {
    return stubResult(array('text'), array('string'), array(array("paged $offset $max")));
}
function mysql_num_fields(&$r) { return count($r['names']); }
function mysql_field_name(&$r, $i) { return $r['names'][$i]; }
function mysql_field_type(&$r, $i) { return $r['types'][$i]; }
function mysql_fetch_row(&$r) {
    if ($r['at'] >= count($r['rows'])) return false;
    return $r['rows'][$r['at']++];
}
