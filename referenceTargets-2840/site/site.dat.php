<?php
if (PHP_SAPI != 'cli' && isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) {
   if (!headers_sent()) { http_response_code(404); header('Content-Type: text/html; charset=utf-8'); }
   echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
   echo "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Fehler</title></head>\n<body>\n<h1>Fehler</h1>\n<p class='error'>Diese Datei ist keine Seite der Website.</p>\n</body>\n</html>\n";
   exit;
}
?>
<meta name="keywords" content="guest book"/>

