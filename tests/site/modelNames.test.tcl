# modelNames.test.tcl -- the guest-book example with hostile model texts,
# generated with our Tcl layer answering: names that can not be file or PHP
# names end the run with a clear error before any file is written, and no
# file lands outside the output folder; a constant holding PHP code stays a
# text in the generated PHP.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
set root [guestbook]

# The output folder is a folder inside the work folder, so that a file
# written beside it or above it shows.
set work [file join [temporaryDirectory] modelNamesTest]
set out [file join $work site site]


test modelNames-1 {the example as it stands generates into its folder only} -body {
    generateAfresh
    set outside {}
    foreach path [filesUnder $work] {
        if {![string match site/site/* $path] && $path ne "site/site" && $path ne "site"} {
            lappend outside $path
        }
    }
    list $outside [expr {"site/site/start.php" in [filesUnder $work]}]
} -result {{} 1}

# name, element, role, hostile value, the error of the run
set cases [list \
    "a page named ../x" $e(start) name ../x \
        {Web page "../x": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)} \
    "a page named with a folder" $e(thanks) name /tmp/x \
        {Web page "/tmp/x": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)} \
    "an action named .." $e(action) name .. \
        {Web action "..": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)} \
    "an action with the name of a file the run writes" $e(remove) name connect \
        {Web action "connect": its file connect.php is one that the code generator writes itself} \
    "a table named a b" $e(table) name {a b} \
        {Table "a b": the name can not be a PHP name (letters, digits and "_", not starting with a digit)} \
    "a table named with PHP code" $e(table) name "x{\${phpinfo()}}" \
        "Table \"x{\${phpinfo()}}\": the name can not be a PHP name (letters, digits and \"_\", not starting with a digit)" \
]
set noLink {the name can not stand in a link (it holds a blank, "#", "?", "%", "&", "/", "\" or a control\
    character, or starts with "." or "-")}
set noFile {the name can not be a file name (letters and digits, with "_", "-" and "." between them)}
set bothFiles {; file names are compared without case}
set staff [::c::getParent [::c::getParent $e(moderate)]]
set signAuthor [::generator::ref [lindex [::c::getSubElements [::wm::role $e(form) actualParams]] 0] formalParam]
lappend cases \
    "a page named with a blank" $e(thanks) name "thank you" "Web page \"thank you\": $noFile" \
    "a page named with # and ?" $e(thanks) name "th#anks?x=1" "Web page \"th#anks?x=1\": $noFile" \
    "a page named with %" $e(thanks) name "100%" "Web page \"100%\": $noFile" \
    "a page named with &" $e(thanks) name "a&b" "Web page \"a&b\": $noFile" \
    "a page named .htaccess" $e(thanks) name .htaccess "Web page \".htaccess\": $noFile" \
    "an action named -x" $e(action) name -x "Web action \"-x\": $noFile" \
    "a zone named with a blank" $staff name "the staff" "Web zone \"the staff\": $noLink" \
    "a page named Connect" $e(thanks) name Connect \
        {Web page "Connect": its file Connect.php is one that the code generator writes itself} \
    "a page named like another but for case" $e(thanks) name Start \
        "Web page \"Start\": its file Start.php is also the file of WebPage \"start\"$bothFiles" \
    "an action named as the error page" $e(remove) name LOGIN \
        "Web action \"LOGIN\": its file LOGIN.php is also the file of WebPage \"login\"$bothFiles" \
    "a page named as the meta information's file" $e(thanks) name site.dat \
        "Meta information \"site\": its file site.dat.php is also the file of WebPage \"site.dat\"$bothFiles" \
    "a paged list of no rows a page" $e(list) maxNumberOfElements 0 \
        {List output element over LimitDataSource "entryPage": its maxNumberOfElements is 0, and a list that pages its rows shows at least one a page} \
    "a paged list of -1 rows a page" $e(list) maxNumberOfElements -1 \
        {List output element over LimitDataSource "entryPage": its maxNumberOfElements is -1, and a list that pages its rows shows at least one a page} \
    "a list of -1 rows a page" $e(moderationList) maxNumberOfElements -1 \
        {the ListOutputElement of the Frame of WebPage "moderate": its maxNumberOfElements is -1, and a list shows at least one row a page} \
    "a table named as the limit over it but for case" $e(table) name EntryPage \
        {Limit "entryPage": its function wmf_entryPage is also the function of DataSourceDB "EntryPage"; PHP compares function names without case}
foreach name {this GLOBALS _POST link offset result wm_token WebRolle_Array} {
    lappend cases "an action parameter named $name" $signAuthor name $name \
        "Action parameter \"$name\": the name is one that PHP or the generated site uses itself (\$$name)"
}
lappend cases "a data source parameter named link" $e(param:author) name link \
    {Formal parameter "link": the name is one that PHP or the generated site uses itself ($link)}
foreach role [list "chief editor" "" "a'b" "tab\tbed" {a$b}] {
    # An empty name tells the role by where it stands.
    set where [expr {$role eq "" ? " (the WebRole)" : ""}]
    lappend cases "a role named \"$role\"" $e(admin) name $role "Web role \"$role\"$where: the name can not be a role\
        name (it is empty, or holds a blank, a control character, a quote, \"\\\" or \"\$\")"
}
set n 0
foreach {what element role value message} $cases {
    test modelNames-2.[incr n] "$what: the run stops, no file is written" -body {
        set old [::wm::attr $element $role]
        ::c::setValue_internal [::wm::role $element $role] $value
        set result [list [catch {generateAfresh} msg] $msg [filesUnder $work]]
        ::c::setValue_internal [::wm::role $element $role] $old
        set result
    } -result [list 1 "Error during function execution: $message" {site site/site}]
}

# A constant handed to the action in place of the message: the action's
# PHP holds it as a double-quoted literal that PHP reads back as the very
# text, so the code in it never runs.
test modelNames-3 {a constant holding PHP code stays a text} -body {
    set payload "{\${phpinfo()}} \$x \\\" \\"
    set hand [lindex [::c::getSubElements [::wm::role $e(form) actualParams]] end]
    set variable [::c::getFirst [::wm::role $hand expressions]]
    ::c::extract $variable
    set constant [::guestbook::add $hand expressions [::guestbook::new WebNodeConstantExpression \
        value $payload]]
    set r [catch {generateAfresh} msg]
    ::c::extract $constant
    ::guestbook::add $hand expressions $variable
    if {$r} { error $msg }
    set action [file join $out sign.php]
    set lint [catch {exec php -l $action}]
    set read {}
    foreach {- literal} [regexp -all -inline -line {\$message = (".*");$} [readFile $action]] {
        lappend read [exec php -r "echo $literal;"]
    }
    list $lint $read
} -result [list 0 [list "{\${phpinfo()}} \$x \\\" \\"]]

# Model text that would break a generated file's structure: global frames
# that show one another (they share GlobalFrame.php, which would include
# itself), style values, names and categories that would end their
# declaration, block or comment.
proc globalFrame {name} { ::guestbook::add $::guestbook::e(app) frames [::guestbook::new GlobalFrame name $name] }
proc includeFrame {frame target} {
    ::guestbook::ref [::guestbook::add $frame components [::guestbook::new FrameRef]] frame $target
}
proc stylePair {class role value} {
    set pair [::guestbook::add $::guestbook::e(entriesClass) pairs \
        [::guestbook::new StyleSheetPair attribute color category Color]]
    ::guestbook::add $pair value [::guestbook::new $class $role $value]
    return $pair
}
set endsBlock "x\} body \{display:none"
set endsComment "*/ body \{"
set noCssName {is no CSS name (letters, digits, "-" and "_")}
# what, the change of a fresh guest book, the error of the run
set cases [list \
    "two global frames named alike but for case" {
        globalFrame top; globalFrame Top
    } "Global frame \"Top\": its file GlobalFrame.Top.php is also the file of GlobalFrame \"top\"; file names are compared without case" \
    "a file field handed to a text parameter" {
        set file [::guestbook::add $::guestbook::e(form) elements [::guestbook::new FormularFileElement name picture label Picture]]
        ::guestbook::add $file condition [::guestbook::new FormularCondition]
        set hand [lindex [::c::getSubElements [::wm::role $::guestbook::e(form) actualParams]] end]
        ::c::setValue_internal [::wm::role [::c::getFirst [::wm::role $hand expressions]] content] $file
    } {FormularFileElement "picture" hands its file to WebNodeFormalParam "message", whose type is no DBBlob: a file is stored only in a DBBlob column} \
    "two global frames showing each other" {
        set a [globalFrame a]; set b [globalFrame b]
        includeFrame $a $b; includeFrame $b $a
    } {GlobalFrame "a" includes itself through its frame references (GlobalFrame "a" -> GlobalFrame "b" -> GlobalFrame "a")} \
    "a block's class name that ends its block" {
        setValue $::guestbook::e(entriesClass) name $::endsBlock
    } "Style sheet block \"$endsBlock\": the name is no CSS class name (letters, digits, \"-\" and \"_\",\
starting with a letter or \"_\", or with \"-\" and one of them)" \
    "a pair's attribute that starts a declaration" {
        setValue [stylePair ColorValue color red] attribute "color:red;x"
    } "Style sheet pair \"color:red;x\": the attribute $noCssName" \
    "a pair's category that ends its comment" {
        setValue [stylePair ColorValue color red] category $::endsComment
    } "StyleSheetPair \"color\" in CustomStyleSheetBlock \"entries\": the category \"$endsComment\" holds \"*/\",\
which would end its comment in the style sheet" \
]
# what, the value's class, its role, the value
foreach {what class role value} [list \
    "a colour that ends its block" ColorValue color "red;} body{display:none}" \
    "a size that opens a comment" SizeValue measure "pt/*" \
    "a font with markup" FamilyValue family "serif</style>" \
    "a custom value over two lines" CustomValue value "1px\nsolid" \
] {
    lappend cases $what [list stylePair $class $role $value] \
        "StyleSheetPair \"color\" in CustomStyleSheetBlock \"entries\": the value \"$value\" holds \";\",\
\"\{\", \"\}\", \"/*\", \"*/\", \"<\" or a line break, which would end it in the style sheet"
}
# A value that leaves a "(" or a quote open would take the later rules in.
foreach {what class role value} [list \
    "a custom picture address left open" CustomValue value "url(x" \
    "a colour function left open" ColorValue color "rgb(1, 2" \
    "a closing parenthesis first" CustomValue value "x) (" \
    "a font whose quote stays open" FamilyValue family "'DejaVu Sans, serif" \
] {
    lappend cases $what [list stylePair $class $role $value] \
        "StyleSheetPair \"color\" in CustomStyleSheetBlock \"entries\": the value \"$value\" leaves a \"(\" or\
a quote open, which would take the rest of the style sheet into it"
}
set n 0
foreach {what change message} $cases {
    test modelNames-4.[incr n] "$what: the run stops, no file is written" -body {
        set ::root [guestbook]
        eval $change
        list [catch {generateAfresh} msg] $msg [filesUnder $work]
    } -result [list 1 "Error during function execution: $message" {site site/site}]
}
test modelNames-5 {style values that stay values, and a global frame showing another, still generate} -body {
    set ::root [guestbook]
    stylePair ColorValue color "#c00"
    stylePair FamilyValue family "'DejaVu Sans', sans-serif"
    stylePair CustomValue value {url("a(b.png") rgb(1, 2, 3)}
    includeFrame [globalFrame a] [globalFrame b]
    generateAfresh
    list [string match "*color:#c00;*color:'DejaVu Sans', sans-serif;*color:url(\"a(b.png\") rgb(1, 2, 3);*" \
              [readFile [file join $out style.css]]] \
        [lsearch -all -inline [filesUnder $work] *GlobalFrame*] \
        [string match "*include __DIR__ . '/GlobalFrame.b.php';*" [readFile [file join $out GlobalFrame.a.php]]]
} -result {1 {site/site/GlobalFrame.a.php site/site/GlobalFrame.b.php} 1}

test modelNames-6 {a missing image shows its text, with a warning naming the element} -body {
    set ::root [guestbook]
    picture gone.png
    ::vlMessage::clear
    generateAfresh
    set page [readFile [file join $out start.php]]
    list [string match "*No picture*" $page] [string match *gone.png* $page] \
        [file exists [file join $out gone.png]] [lsearch -inline -glob [shownLines] *gone.png*]
} -result [list 1 0 0 {warning {warning: the ImageFragment of the Paragraph of the Frame of WebPage "start": the image "gone.png" does not exist: its text is shown instead}}]

# A run refused after it has written files (here by the error link of the
# pages, which the second pass asks for after the navigation bar, the style
# sheet and the database's files) leaves no file in the output folder and
# nothing beside it.
test modelNames-7 {a run refused late leaves no part of a site} -setup {
    rename ::getErrorLink ::getErrorLinkKept
    proc ::getErrorLink {page} { error "refused late" }
} -body {
    set ::root [guestbook]
    set failed [catch {generateAfresh} msg]
    set beside [lsearch -all -inline -not -regexp [glob -nocomplain -tails -types hidden -directory $work/site *] {^\.\.?$}]
    list $failed $msg [filesUnder $work] $beside
} -cleanup {
    rename ::getErrorLink {}
    rename ::getErrorLinkKept ::getErrorLink
} -result {1 {Error during function execution: Error while executing command: refused late} {site site/site} {}}

file delete -force $work
cleanupTests
