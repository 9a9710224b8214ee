<?php
// The request against PHP's limits, told by its figures: php.ini's settings
// read as the running PHP reads them, the values, parts and files PHP took,
// and whether a post gives its length.

/* A size or count of php.ini that PHP reads as a quantity (post_max_size, max_input_vars) as the running PHP reads it:
   by ini_parse_quantity where PHP has it (8.2 on; its warning about a text it reads in part is PHP's own, at its
   start), else as the older PHP did (wm_ini_old_quantity) */
function wm_ini_quantity($v) {
   if (function_exists('ini_parse_quantity')) { return @ini_parse_quantity((string)$v); }
   return wm_ini_old_quantity($v);
}
/* A figure of php.ini as PHP before 8.2 reads a quantity: the number wm_ini_number reads, times 1024, 1024 squared or
   1024 cubed when the text's last character is k, m or g of any case (the range of an integer at most) */
function wm_ini_old_quantity($v) {
   $n = wm_ini_number($v);
   $units = array('k' => 1024, 'm' => 1048576, 'g' => 1073741824);
   $last = strtolower(substr((string)$v, -1));
   if (!isset($units[$last])) { return $n; }
   $size = abs($n) > PHP_INT_MAX / $units[$last] ? PHP_INT_MAX : abs($n) * $units[$last];
   return $n < 0 ? -$size : $size;
}
/* A figure of php.ini as C's strtol reads it at the text's start with base 0 (blanks, a sign, then 0x and hexadecimal
   digits, 0 and octal ones, else decimal ones; none is 0; the range of an integer at most): how every PHP reads the
   counts it takes as plain numbers, max_file_uploads and max_multipart_body_parts ("1K" is 1, "0x10" 16) */
function wm_ini_number($v) {
   preg_match('/^[ \t\n\x0B\f\r]*([+-]?)(.*)$/s', (string)$v, $m);
   $forms = array(16 => '/^0[xX]([0-9a-fA-F]+)/', 8 => '/^0([0-7]*)/', 10 => '/^([0-9]*)/');
   foreach ($forms as $base => $form) { if (preg_match($form, $m[2], $digits)) { break; } }
   $n = 0;
   for ($i = 0; $i < strlen($digits[1]); $i++) {
      $digit = hexdec($digits[1][$i]);
      $n = $n > (PHP_INT_MAX - $digit) / $base ? PHP_INT_MAX : $n * $base + $digit;
   }
   return $m[1] === '-' ? -$n : $n;
}
/* The values PHP took from a request's part (a POST's values, the address's), each of an array's its own */
function wm_values_count($values) {
   $n = 0;
   foreach ($values as $v) { $n += is_array($v) ? wm_values_count($v) : 1; }
   return $n;
}
/* The files PHP took from a post: each file field ($files 'error' codes, arrays of codes), and of them those that
   brought a file ($uploads, every code but no file's) */
function wm_files_count($files, &$uploads) {
   $n = 0;
   foreach ($files as $f) {
      $error = is_array($f) && array_key_exists('error', $f) ? $f['error'] : $f;
      if (is_array($error)) { $n += wm_files_count($error, $uploads); continue; }
      $n++;
      if ($error !== UPLOAD_ERR_NO_FILE) { $uploads++; }
   }
   return $n;
}
/* Which of PHP's limits the request went past, told by its figures (never by the words of PHP's warning, which another
   PHP words otherwise and any notice raised before the gate replaces): 'size' a post longer than post_max_size (0 no
   limit); 'fields' one with more values than max_input_vars, or a multipart post (the form every page sends) with more
   parts than max_multipart_body_parts (-1: max_input_vars and max_file_uploads together), or an address with more
   values than max_input_vars; '' none. PHP keeps no more values or parts than its limit (of an urlencoded post one
   value more), so a request that holds as many is taken as past it. A post with more files than max_file_uploads is
   told by the file fields its form reads (wm_file_left_out): one that holds that many files is taken. A limit of 0
   is PHP's "none" for the values and parts (it keeps none of them, so every request that brings one is past it) and its
   "no limit" for the size */
function wm_past_limits() {
   $vars = wm_ini_quantity(ini_get('max_input_vars'));
   $query = isset($_SERVER['QUERY_STRING']) ? (string)$_SERVER['QUERY_STRING'] : '';
   if ($vars >= 0 && wm_values_count($_GET) >= $vars && ($vars > 0 || $query !== '')) { return 'fields'; }
   if (!wm_posted()) { return ''; }
   $length = isset($_SERVER['CONTENT_LENGTH']) && is_numeric($_SERVER['CONTENT_LENGTH'])
      ? (float)$_SERVER['CONTENT_LENGTH'] : 0;
   $size = wm_ini_quantity(ini_get('post_max_size'));
   if ($size > 0 && $length > $size) { return 'size'; }
   $type = isset($_SERVER['CONTENT_TYPE']) ? (string)$_SERVER['CONTENT_TYPE'] : '';
   $multipart = stripos($type, 'multipart/form-data') === 0;
   $values = wm_values_count($_POST);
   if ($vars >= 0 && $values >= $vars + ($multipart ? 0 : 1)) { return 'fields'; }
   if (!$multipart) { return ''; }
   $uploads = 0;
   $files = wm_files_count($_FILES, $uploads);
   $maxFiles = wm_ini_number(ini_get('max_file_uploads'));
   $parts = wm_ini_number(ini_get('max_multipart_body_parts'));
   if ($parts < 0) { $parts = max(0, $vars) + max(0, $maxFiles); }
   if ($values + $files >= $parts) { return 'fields'; }
   return '';
}
/* Whether the request says the length of its body (CONTENT_LENGTH a whole number, the blanks HTTP allows around it
   aside): a post of no known length (a chunked body: PHP under Apache keeps a part of it, other servers drop it) is
   refused before anything reads it, whatever its Transfer-Encoding says, as the site's limits are told by the length.
   php -S hands a post's own Content-Length on beside a body it read by its Transfer-Encoding, which that length
   does not measure: there a post that names a Transfer-Encoding has no known length either */
function wm_known_length() {
   if (PHP_SAPI === 'cli-server' && isset($_SERVER['HTTP_TRANSFER_ENCODING'])) { return false; }
   return isset($_SERVER['CONTENT_LENGTH']) && is_scalar($_SERVER['CONTENT_LENGTH'])
      && preg_match('/^[ \t]*[0-9]+[ \t]*$/', (string)$_SERVER['CONTENT_LENGTH']) === 1;
}
