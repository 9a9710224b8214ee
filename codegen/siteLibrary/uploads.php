<?php
// An uploaded file: read by an action's statement as a data address,
// checked by the form that hands it over, refused when PHP left it out.

/* An action's read of a file field of the form that sent the request: the field's name, which its statement's upload
   (wm_upload) takes, noting the name the form's checks give the field (its label, else its name) for its refusals */
function wm_file_field($field, $shown) {
   $s = &wm_state();
   $s['file_names'][$field] = $shown;
   return $field;
}
/* Whether PHP may have left files of the post out: it keeps at most max_file_uploads files (a file field sent without
   a file counts not; none at all where it takes no uploads) and drops every file field sent after the last it keeps,
   leaving no trace of it; so a post that holds that many files may have sent more, and no figure tells how many */
function wm_files_left_out() {
   if (!wm_posted()) { return false; }
   $uploads = 0;
   wm_files_count($_FILES, $uploads);
   return !ini_get('file_uploads') || $uploads >= wm_ini_number(ini_get('max_file_uploads'));
}
/* A file field the form that sent the post has and the post does not hold (a browser sends every file field, one
   without a file too): where PHP may have left files out (wm_files_left_out), it dropped this one, and the post had
   more files than the server takes: the error page (400), nothing stored. A post that holds every file field its form
   reads is taken whatever PHP dropped beside them */
function wm_file_left_out($field) {
   if (is_string($field) && !isset($_FILES[$field]) && wm_files_left_out()) {
      wm_error_page("Die Anfrage hat mehr Dateien, als der Server annimmt; nichts wurde gespeichert.", 400);
   }
}
/* An uploaded file as a data address of the kind its bytes show; the error page when none came, it is empty, too big or
   failed, naming the field as the form that sent it names it (wm_file_field), else by its name, or when PHP left it out
   (wm_file_left_out) */
function wm_upload($field) {
   wm_file_left_out($field);
   $file = (is_string($field) && isset($_FILES[$field]) && is_array($_FILES[$field])) ? $_FILES[$field] : array();
   $error = (isset($file['error']) && is_int($file['error'])) ? $file['error'] : UPLOAD_ERR_NO_FILE;
   if ($error == UPLOAD_ERR_OK
      && !(isset($file['tmp_name']) && is_string($file['tmp_name']) && is_uploaded_file($file['tmp_name']))) {
      $error = UPLOAD_ERR_CANT_WRITE;
   }
   $bytes = $error == UPLOAD_ERR_OK ? file_get_contents($file['tmp_name']) : false;
   $reasons = array(UPLOAD_ERR_NO_FILE => 'es wurde keine Datei gesendet',
      UPLOAD_ERR_INI_SIZE => 'die Datei ist zu groß', UPLOAD_ERR_FORM_SIZE => 'die Datei ist zu groß');
   $reason = isset($reasons[$error]) ? $reasons[$error] : 'das Hochladen ist fehlgeschlagen';
   if ($error == UPLOAD_ERR_OK && $bytes === '') { $reason = 'die Datei ist leer'; }
   if ($error == UPLOAD_ERR_OK && is_string($bytes) && strlen($bytes) > WM_UPLOAD_BYTES) {
      $reason = 'die Datei ist zu groß';
   }
   if ($error != UPLOAD_ERR_OK || !is_string($bytes) || $bytes === '' || strlen($bytes) > WM_UPLOAD_BYTES) {
      $names = wm_state()['file_names'];
      $shown = (is_string($field) && isset($names[$field])) ? $names[$field] : $field;
      wm_error_page("Die Datei im Feld '" . $shown . "' wurde nicht gespeichert: " . $reason . '.', 400);
   }
   $finfo = new finfo(FILEINFO_MIME_TYPE);
   return 'data:' . $finfo->buffer($bytes) . ';base64,' . base64_encode($bytes);
}
/* A form's check of a file field it hands over to be stored: no file sent, or an empty one, is the visitor's to mend
   (the form shown again, its values kept, this message beside it, naming the field as the form's other checks do: by
   the name given, its label, else its own); a file too big or a failed upload is left to wm_upload's error page, and
   one PHP left out of a post with more files than it takes is refused (wm_file_left_out) */
function wm_file_sent($field, $shown = null) {
   wm_file_left_out($field);
   $file = (is_string($field) && isset($_FILES[$field])) ? $_FILES[$field] : array();
   if (!is_array($file)) { return array(); }
   $named = is_string($shown) && $shown !== '' ? $shown : $field;
   $error = array_key_exists('error', $file) ? $file['error'] : UPLOAD_ERR_NO_FILE;
   if ($error === UPLOAD_ERR_NO_FILE) { return array($named => 'es wurde keine Datei gesendet'); }
   if ($error === UPLOAD_ERR_OK && isset($file['size']) && $file['size'] === 0) {
      return array($named => 'die Datei ist leer');
   }
   return array();
}
