<?php
// A file stored in the database: its bytes and kind, shown as a picture or
// named by its kind and size, its start and size as a list's page fetches
// them.

/* A stored file's bytes (a data address decoded) and their kind, as the bytes show, never as declared; of a file's
   start, the bytes it holds */
function wm_file_bytes($v) {
   $data = preg_match('/^data:[^,]*;base64,/', $v, $m) ? substr($v, strlen($m[0])) : null;
   $bytes = $data === null ? $v : base64_decode($data, true);
   // The start of a file (a list's page fetches no more) ends within a group of four.
   if ($bytes === false) { $bytes = base64_decode(substr($data, 0, strlen($data) - strlen($data) % 4), true); }
   if ($bytes === false) { $bytes = $v; }
   $finfo = new finfo(FILEINFO_MIME_TYPE);
   return array($bytes, (string)$finfo->buffer($bytes));
}
/* Whether a kind of file is shown as a picture */
function wm_picture_kind($kind) {
   return in_array($kind, WM_PICTURE_KINDS, true);
}
/* A stored file: an image of a known kind as <img>, from the address given (through the site) or, without one, inlined
   up to 256 KB; anything else, or a bigger image, as a text naming its kind and size (given the address and a size, $v
   is the file's start only, which tells its kind, and $size the file's bytes, as wm_windowed's query counts them;
   without a size, the bytes of $v are the file's) */
function wm_file_cell($v, $name, $src = null, $size = null) {
   if (!is_string($v) || $v === '') { return ''; }
   list($bytes, $kind) = wm_file_bytes($v);
   if (wm_picture_kind($kind) && $src !== null) {
      return "<img src='" . wm_html($src) . "' alt='" . wm_html($name) . "'/>";
   }
   if ($src !== null) {
      return wm_html('Datei (' . $kind . ', ' . ($size === null ? strlen($bytes) : $size) . ' Bytes)');
   }
   if (wm_picture_kind($kind) && strlen($bytes) <= WM_INLINE_PICTURE_BYTES) {
      return "<img src='data:" . $kind . ';base64,' . base64_encode($bytes) . "' alt='" . wm_html($name) . "'/>";
   }
   return wm_html('Datei (' . $kind . ', ' . strlen($bytes) . ' Bytes)');
}
/* Of a stored file's start as a list's page fetches it (wm_windowed: the file's bytes in 20 digits, then the stored
   value's first 1024), the start and the file's bytes */
function wm_file_start($v) {
   if (!is_string($v) || strlen($v) < 20) { return array($v, 0); }
   return array(substr($v, 20), intval(substr($v, 0, 20)));
}
/* The SQL of a stored file's size in bytes, of the column named (quoted): a data address's decoded bytes as
   wm_file_bytes decodes them (its first comma the one of ";base64,", its line breaks and blanks aside), else, or where
   its text is no base64, the stored value's; the database reads the file, the page gets the number alone */
function wm_file_size_sql($name) {
   return "IF(LEFT($name, 5) = 'data:' AND LOCATE(';base64,', $name) > 0 AND LOCATE(',', $name) = LOCATE(';base64,', "
      . "$name) + 7, IFNULL(LENGTH(FROM_BASE64(SUBSTRING($name, LOCATE(',', $name) + 1))), LENGTH($name)), "
      . "LENGTH($name))";
}
