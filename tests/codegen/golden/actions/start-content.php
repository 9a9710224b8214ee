<div class='FIXME' >
<p class=''>Fish &amp; &lt;chips&gt; &quot;now&quot;
<a href='done.php' >Next</a>
<img src='logo.png' width='120' height='40' alt='Logo &#39;x&#39;'></img>

<?php
   echo wm_html($user);
?>

</p>

<h3 class='' align=''>Title</h3>

<table class='' border='0' cellpadding='0' cellspacing='0' >
<tr>
<td>
<p class=''>r1c1
</p>

</td>

<td>
<p class=''>r1c2
</p>

</td>

</tr>

<tr>
<td>
<p class=''>r2c1
</p>

</td>

<td>
<p class=''>r2c2
</p>

</td>

</tr>

</table>

<?php
   if (!function_exists('wmf_items')) { function wmf_items() {
   global $link;
      $result = mysql_query(wm_windowed("select * from `items`"),$link);
      if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
      return $result;
   } }
   $result=wmf_items();
   echo "<table class='rows'>";
   $columns = array('id');
$wm_linkHeaders = array('drop');
for ($i=0; $i < mysql_num_fields($result); $i++) //Table Header
   { print "<th>".wm_html(mysql_field_name($result, $i))."</th>";
     if (in_array(mysql_field_name($result, $i), $columns, true)) { foreach ($wm_linkHeaders as $wm_h) { print "<th>".wm_html($wm_h)."</th>"; } } }
   while(@$row = mysql_fetch_row($result))
      {
      echo   "<tr>
";
      $i=0;
      while($i < mysql_num_fields($result)) {
      $columnName = array(mysql_field_name($result, $i));
      $intersection = count(array_intersect($columnName, $columns));
      if($intersection == 0) {
      ##### keine ID Spalte -> normal anzeigen
       echo   "<td>".wm_cell($result, $i, $row[$i])."</td>";
      } else {
      echo "<td><a href='save.php?id=".rawurlencode((string)$row[0])."&amp;label=".rawurlencode((string)$row[1])."&amp;wm_link=1&amp;wm_token=".rawurlencode(wm_token())."'><img src='edit.png' alt='".wm_html($row[$i])."'/></a></td>";
      echo "<td><a href='drop.php?wm_link=1&amp;wm_token=".rawurlencode(wm_token())."'>drop".(wm_html($row[$i]) === '' ? '' : ': '.wm_html($row[$i]))."</a></td>";
      
      } 
      $i++;
      }
      echo   "</tr>
";
      }
   echo   "</table>
";
   ?>

<?php
   $maxElements = 2;
$offset=0
;if (wm_request('offset') !== null) {
if (!preg_match('/^[0-9]{1,18}$/', wm_request('offset'))) { wm_error_page("Die Angabe 'offset' ist keine nichtnegative ganze Zahl.", 400); }
wm_value_ok('offset', wm_request('offset'), '', 0);
$offset = intval(wm_request('offset'));
}
if (!function_exists('wmf_pagedItems')) { function wmf_pagedItems() {
   global $link;
      $result = mysql_query(wm_windowed("select * from `pagedItems`"),$link);
      if (! $result) { wm_db_failed(mysql_error($link), "Die Datenbank hat die Anweisung nicht ausgeführt."); }
      return $result;
   } }
   $result=wmf_pagedItems($offset,$maxElements);
   echo "<table>";
   while(@$row = mysql_fetch_row($result))
      {
      echo   "<tr>
";
      $i=0;
      while($i < mysql_num_fields($result))
      {
      echo   "<td>".wm_cell($result, $i, $row[$i])."</td>
";
      $i++;
      }
      echo   "</tr>
";
      }
   echo   "</table>
";
   $website="start";

$back=$offset-$maxElements;

$forward=$offset+$maxElements;

echo "<div class='listNavigation'>";echo "<a href='$website.php?offset=$forward'>weiter</a>";echo "</div> ";?>


</div>
