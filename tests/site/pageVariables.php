<?php
// pageVariables.php -- the variables a generated site's files use at page
// scope, one name a line (sorted, each once): every variable outside a
// function's body, every one a function takes in with "global", and every
// key of $GLOBALS written as a literal.
//     php pageVariables.php FILE...
$names = array();
for ($k = 1; $k < $argc; $k++) {
    $tokens = token_get_all((string) file_get_contents($argv[$k]));
    // The depth of braces, and the depths at which a function's body began.
    $depth = 0;
    $bodies = array();
    $function = false;   // a function's head read, its body not begun yet
    $global = false;     // within a "global" statement
    $count = count($tokens);
    for ($i = 0; $i < $count; $i++) {
        $t = $tokens[$i];
        if (is_array($t)) {
            list($id, $text) = $t;
            if ($id === T_FUNCTION || $id === T_FN) { $function = true; continue; }
            if ($id === T_GLOBAL) { $global = true; continue; }
            if ($id === T_CURLY_OPEN || $id === T_DOLLAR_OPEN_CURLY_BRACES) { $depth++; continue; }
            if ($id === T_VARIABLE) {
                $name = substr($text, 1);
                if ($name === 'GLOBALS') {
                    // $GLOBALS['name'] names a page-scope variable.
                    $j = $i + 1;
                    while ($j < $count && is_array($tokens[$j]) && $tokens[$j][0] === T_WHITESPACE) $j++;
                    if ($j + 1 < $count && $tokens[$j] === '[' && is_array($tokens[$j + 1])
                        && $tokens[$j + 1][0] === T_CONSTANT_ENCAPSED_STRING) {
                        $names[stripcslashes(substr($tokens[$j + 1][1], 1, -1))] = true;
                    }
                    continue;
                }
                // A function's head names its parameters, not the page's.
                if (!$function && (!$bodies || $global)) $names[$name] = true;
            }
            continue;
        }
        if ($t === ';') { $global = false; if ($function) $function = false; continue; }
        if ($t === '{') {
            $depth++;
            if ($function) { $bodies[] = $depth; $function = false; }
            continue;
        }
        if ($t === '}') {
            if ($bodies && end($bodies) === $depth) array_pop($bodies);
            $depth--;
        }
    }
}
ksort($names, SORT_STRING);
foreach ($names as $name => $unused) echo $name, "\n";
