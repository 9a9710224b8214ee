# modelFuzz.tcl -- random models built through the ::c commands and run
# through every processor of the build, inside the editor:
#     editor --trusted-script tests/fuzz/modelFuzz.tcl
# Environment: WM_FUZZ_SEED (default: from the clock), WM_FUZZ_SECONDS (how
# long to make new cases, default 60), WM_FUZZ_CASE (replay that one case of
# the seed only), WM_FUZZ_DIR (the work folder, default a temporary one).
#
# A case is a seed of its own (the run's seed plus the case number), so a
# case replays alone. A case builds one model (every element type, hostile
# texts up to 100,000 characters and coordinates, missing children,
# references to anything, deep nesting, long lists), runs every processor,
# changes and deletes parts of the model and runs them again; scripts the
# core calls now and then enter an event loop or change the model inside
# the run. In two cases of three the model is made complete before each
# run (the children a processor needs, the references the site needs) and
# mended where the code generator refuses it, so that most runs of the code
# generator write a site from hostile texts it takes; the summary counts
# them. Then the editor's windows show the model (the overview and the
# views and dialogs of its elements) and take mouse events (drags of items
# and handles to extreme points, double clicks) and edits of every dialog
# field. A processor may refuse a model with an error; the case fails when
# a generated file lands outside its folder, a generated PHP file fails
# "php -l", generated files include each other in a loop, a background
# error is reported, or the layer's tables or the process's memory grow
# over runs of an unchanged model. A crash, a sanitizer report or a hang
# ends the editor itself; the driver (fuzz.sh) reports it with the case
# printed last.

# The processors every case runs, with what makes the run ready.
set processors {codeGen rootView webActionView sspDlg stylesheetView dataBaseView dbSelectView fcDlg metaInformation navigationBarView webPageView globalFrameView}
# The element type a processor starts from, where it is not the root: the
# processor runs on the first few elements of that type in the model.
set processorRoots {
    webActionView WebAction
    sspDlg StyleSheetPair
    stylesheetView StyleSheet
    dataBaseView DataBase
    dbSelectView FormularDataSourceSelectOption
    fcDlg FormularCondition
    metaInformation MetaInformation
    navigationBarView NavigationBar
    webPageView WebPage
    globalFrameView GlobalFrame
}

# The name its lines begin with (a fuzz that takes its parts says its own).
if {![info exists ::fuzzName]} { set ::fuzzName "model fuzz" }
set seed [expr {[info exists ::env(WM_FUZZ_SEED)] ? $::env(WM_FUZZ_SEED) : [clock milliseconds] % 1000000007}]
set seconds [expr {[info exists ::env(WM_FUZZ_SECONDS)] ? $::env(WM_FUZZ_SECONDS) : 60}]
set onlyCase [expr {[info exists ::env(WM_FUZZ_CASE)] ? $::env(WM_FUZZ_CASE) : ""}]
set work [expr {[info exists ::env(WM_FUZZ_DIR)] ? $::env(WM_FUZZ_DIR)
                : [file join $::env(WM_SOURCE) build-fuzz-model]}]
set out [file join $work out site]
set php [expr {[auto_execok php] ne ""}]
foreach p $processors { set ran($p) 0; set refused($p) 0 }

if {![info exists ::modelFuzzParts]} {
    puts "model fuzz: seed $seed, $seconds s (replay: WM_FUZZ_SEED=$seed WM_FUZZ_CASE=<case>)"
    flush stdout
}

# ------------------------------------------------------------------ the types

# Concrete types by name, and for every type the concrete types it accepts
# (itself and its subtypes).
set concrete {}
foreach command [lsort [info commands ::c::*_type]] {
    set name [string range [namespace tail $command] 0 end-5]
    set descriptor [::c::${name}_type]
    set typeOf($name) $descriptor
    if {![::c::getIsAbstract $descriptor]} { lappend concrete $name }
}
proc concreteOf {descriptor} {
    set names {}
    foreach sub [::c::getSubtypes $descriptor] {
        if {![::c::getIsAbstract $sub]} { lappend names [::c::getNameOfType $sub] }
    }
    return [lsort -unique $names]
}

# ------------------------------------------------------------------ randomness

source [file join $::env(WM_TESTS) fuzz fuzzKit.tcl]

set hostileTexts [list "" x start a_b "a b" ~start ~ ../x .. . /tmp/x "a\\b" "a/b" \
    "x(); phpinfo(); //" "'; DROP TABLE x; --" "\"" "'" "\$x" "{\${phpinfo()}}" \
    "<?php echo 1; ?>" "*/ phpinfo(); /*" "</div><script>x</script>" "a\nb" "a\x01b" \
    "\u00e4\u00f6\u00fc\u00df" "\u2028" "[string repeat x 300]" "1x" 0 -1 \
    "\[exec ls\]" "\{" "\}" "\\" "%s%n" "navigationbar" "globals" "GlobalFrame" "connect" "dbinit"]
# Texts longer than X's 16-bit sizes can show in a label (whether a label
# of one dies depends on its width in pixels modulo 65,536).
set longTexts [list [string repeat W 3000] [string repeat W 50000] [string repeat "Wg " 33334] \
    [string repeat "line\n" 20000] [string repeat i 100000]]
set hostilePoints [list {} {0 0} {10 20} {10 2147483647} {2147483647 2147483647} {-2147483648 5} \
    {inf 0} {-inf inf} {1e20 0} {nan nan} {NaN 3} abc {1} {1 2 3} {-5 -5} {999999 999999} \
    {1000001 -1000001} {0.5 0.5}]
set hostileInts [list 0 1 -1 5 20 2147483647 -2147483648 99999999999 abc {} 1.5]
set hostileBooleans [list 0 1 true false maybe {}]

proc randomValue {typeName} {
    switch -- $typeName {
        VLString {
            # Half of the texts are plain names, so that most models get
            # past the name checks and reach the generated code.
            if {[chance 0.5]} { return n[upTo 1000] }
            if {[chance 0.02]} { return [pick $::longTexts] }
            return [pick $::hostileTexts]
        }
        VLPoint {
            if {[chance 0.5]} { return [list [upTo 800] [upTo 600]] }
            return [pick $::hostilePoints]
        }
        VLInt { return [pick $::hostileInts] }
        VLBoolean { return [pick $::hostileBooleans] }
    }
    return {}
}

# ------------------------------------------------------------------ the model

# Every element made in the case (in the model or not), in making order.
set elements {}

# An element with an element of a random accepted type in every role that
# a processor needs filled ('%' and '!'), as deep as these go.
proc completeElement {type {level 0}} {
    set e [::c::${type}_new]
    foreach role [::c::getSubElements $e] {
        if {![::c::isAggregate $role] || ![::c::minProcessorMultiplicityIsOne $role] || $level > 8} continue
        set types [concreteOf [::c::getAcceptedType $role]]
        if {![llength $types]} continue
        set sub [completeElement [pick $types] [expr {$level + 1}]]
        ::c::insertBefore_internal [::c::getEOL $role] $sub
        lappend ::elements {*}[elementsUnder $sub]
    }
    return $e
}
proc newElement {type} {
    # (Handles are kept out of expr, which reads them as numbers.)
    set r [expr {rand()}]
    if {$r < 0.6} {
        set e [completeElement $type]
    } elseif {$r < 0.8} {
        set e [::wm::newElement $type]
    } else {
        set e [::c::${type}_new]
    }
    lappend ::elements $e
    foreach role [::c::getSubElements $e] {
        if {![::c::isAggregate $role] && [chance 0.3]} { setRandom $role }
    }
    return $e
}
proc roles {element kind} {
    set found {}
    foreach role [::c::getSubElements $element] {
        set aggregate [::c::isAggregate $role]
        set reference [expr {!$aggregate && [::c::getTypeName $role] eq "VLPointer"}]
        switch $kind {
            containment { if {$aggregate} { lappend found $role } }
            reference { if {$reference} { lappend found $role } }
            attribute { if {!$aggregate && !$reference} { lappend found $role } }
        }
    }
    return $found
}
# The elements of the list a reference role can name (its target type's).
proc ofTargetType {role elements} {
    set target [::modelEdit::referenceTarget $role]
    if {$target in {"" AnyElement}} { return $elements }
    set type [::c::${target}_type]
    if {[llength $elements] > 300} {
        set elements [lmap i [lrepeat 300 {}] { pick $elements }]
    }
    return [lmap e $elements {
        if {[catch {::c::isSubtypeOf [::c::getTypeId $e] $type} is] || !$is} continue
        set e
    }]
}
proc setRandom {role} {
    if {[::c::getTypeName $role] eq "VLPointer"} {
        set r [expr {rand()}]
        set inside $::inside
        if {$r < 0.1 || ![llength $::elements]} {
            set target 0x0
        } elseif {$::typedReferences && [llength $inside]} {
            # One of the type the reference takes: a model whose references
            # name other types is refused by the code generator at its
            # start, and its run would reach no further.
            set target [pick [ofTargetType $role $inside]]
            if {$target eq ""} { set target 0x0 }
        } elseif {$r < 0.2 || ![llength $inside]} {
            set target [pick $::elements]
        } else {
            set target [pick $inside]
        }
        catch {::c::setValue_internal $role $target}
    } elseif {[isPhpCode $role $::phpCodeRoles]} {
        catch {::c::setValue_internal $role [pick $::phpStatements]}
    } elseif {[isPhpCode $role $::phpExpressionRoles]} {
        catch {::c::setValue_internal $role [pick $::phpExpressions]}
    } else {
        catch {::c::setValue_internal $role [randomValue [::c::getTypeName $role]]}
    }
}

# The roles whose text is PHP the model's author writes into the site (a
# list's navigation code, a PHP operation, a PHP select option; a computed
# parameter value): the site runs it as written, so they get statements or
# expressions, not hostile texts.
set phpCodeRoles {NavigationElement.code PHPOperation.content FormularPHPScriptSelectOption.script}
set phpStatements [list "" "echo 1;" "\$x = 1;" "/* n */" "echo htmlspecialchars('<a>');"]
set phpExpressionRoles {WebNodeComputedExpression.value}
set phpExpressions [list "" " " 1 "'a'" null "strlen('ab')" "\$x" "/* n */ 2"]
proc isPhpCode {role roles} {
    if {[catch {::c::getParent $role} owner] || [catch {::c::getClassName $owner} class]} {
        return 0
    }
    expr {"$class.[::c::getRole $role]" in $roles}
}
# A new element of a type the role accepts, inserted at a random place.
proc addTo {role {type ""}} {
    if {$type eq ""} {
        set types [concreteOf [::c::getAcceptedType $role]]
        if {![llength $types]} { return "" }
        set type [pick $types]
    }
    set e [newElement $type]
    set before [::c::getEOL $role]
    if {[chance 0.3]} {
        set existing [::c::getSubElements $role]
        if {[llength $existing]} { set before [pick $existing] }
    }
    if {[catch {::c::insertBefore_internal $before $e}]} { return "" }
    return $e
}
# The elements made so far that are in the model, in the order they were
# made. (One walk down from the root: asking each element for its root
# climbs the whole depth of a deep chain.)
proc modelElements {} {
    set inModel [dict create]
    foreach e [elementsUnder $::root] { dict set inModel $e 1 }
    set found {}
    foreach e $::elements { if {[dict exists $inModel $e]} { lappend found $e } }
    return $found
}

# ------------------------------------------------------------------ complete models

# Whether the site needs the reference role, and the type it takes there
# ({0 {}} for a role the table does not name): needed where the metamodel's
# row says the site needs it (Need yes, warn or pagedList), and the type
# the edit path takes there (the row's Site, else its Target).
proc siteNeed {role} {
    set key [::modelEdit::roleKey $::modelEdit::needs $role]
    if {$key eq ""} { return {0 {}} }
    set need [expr {[dict get $::modelEdit::needs $key] in {yes warn pagedList}}]
    return [list $need [::modelEdit::referenceTarget $role]]
}
# The model made complete as a processor and the site need it: every empty
# role a processor needs filled ('%' and '!') gets a complete element; every
# reference the site needs names an element of the model of the type it
# takes there, among those its scope allows where it has one (a parameter
# of what the call calls, a column of the table read ...; one made where
# the model has none and one fits, for a reference without a scope), and
# every other reference names one or none.
proc completeModel {} {
    # An element whose reference the site needs and that has nothing to
    # name is taken out (a parameter of a call whose callee has none), and
    # the model is made complete again.
    for {set round 0} {$round < 3 && [completeRound]} {incr round} {}
}
# One round of completeModel; 1 when it took an element out.
proc completeRound {} {
    set tookOut 0
    foreach e [elementsUnder $::root] { completeRoles $e }
    set ::inModel [dict create]
    foreach e [elementsUnder $::root] { dict set ::inModel $e 1 }
    set ::ofType [dict create]
    dict for {e -} $::inModel {
        foreach role [roles $e reference] {
            lassign [siteNeed $role] need type
            set key [::modelEdit::roleKey $::language::referenceScopes $role]
            set scoped [expr {$key ne ""}]
            if {$scoped} {
                if {[catch {[dict get $::language::referenceScopes $key] [::c::getParent $role]} scope]} {
                    set scope {}
                }
                set candidates [lmap c $scope { if {![fitsSite $c $type]} continue; set c }]
            } else {
                set candidates [modelElementsOf $type]
            }
            set target [::c::getValue $role]
            if {$target eq "" || [::wm::isNull $target]} {
                if {!$need} continue
            } elseif {[fitsSite $target $type] && (!$scoped || $target in $candidates)} continue
            if {$need && ![llength $candidates] && !$scoped && $type ni {"" AnyElement}} {
                set made [siteTargetFor $type]
                if {$made ne ""} {
                    foreach m [elementsUnder $made] { dict set ::inModel $m 1 }
                    set ::ofType [dict create]
                    set candidates [list $made]
                }
            }
            if {$need && ![llength $candidates] && [takeOut $e]} {
                set tookOut 1
                break
            }
            # (Handles are kept out of expr, which reads them as numbers.)
            set target 0x0
            if {[llength $candidates] && ($need || [chance 0.5])} { set target [pick $candidates] }
            catch {::c::setValue_internal $role $target}
        }
    }
    return $tookOut
}
# The generator's refusals of the complete model mended where its error
# names them, round after round: a name it refuses made plain, another text of
# the element it refuses (a port, a CSS attribute) emptied, else the
# element taken out (a zone deeper than a processor takes), and the model
# made complete again. The texts the generator takes stay as hostile as
# they were. These runs are no runs of the summary.
proc mendRefusals {} {
    set intrusion $::intrusion
    set ::intrusion 0
    try {
        mendRounds
    } finally {
        set ::intrusion $intrusion
    }
}
proc mendRounds {} {
    for {set round 0} {$round < 40} {incr round} {
        file delete -force $::work
        file mkdir $::out
        ::outputDirectory::setOutputDirectory $::out
        if {![catch {::c::startProcessor_codeGen $::root}]} return
        set parts [lmap part [::wm::names::failedParts] { lindex $part 0 }]
        if {![llength $parts]} { set parts [list [::wm::names::failedAt]] }
        set mended 0
        foreach e $parts { incr mended [mendElement $e] }
        if {!$mended} return
        completeModel
    }
}
# Mends the element of a refusal (see mendRefusals); 1 when it did.
proc mendElement {e} {
    if {$e eq "" || [catch {::c::getRoot $e} top] || $top ne [::c::getRoot $::root]} { return 0 }
    set name [::wm::role $e name]
    if {![::wm::isNull $name] && ![regexp {^n[0-9]+$} [::c::getValue $name]]} {
        catch {::c::setValue_internal $name n[upTo 1000000]}
        return 1
    }
    set mended 0
    foreach role [roles $e attribute] {
        if {[::c::getTypeName $role] ne "VLString"} continue
        set text [::c::getValue $role]
        if {$text ne "" && ![regexp {^n[0-9]+$} $text] && ![catch {::c::setValue_internal $role ""}]} {
            set mended 1
        }
    }
    if {$mended} { return 1 }
    return [takeOut $e]
}
# Takes the element out of the model, or where its role must keep it (the
# only element of a role a processor needs filled) the nearest element
# around it whose role need not; 1 when it took one out.
proc takeOut {e} {
    for {set up 0} {$up < 8} {incr up} {
        if {$e eq $::root || ![::c::canExtract $e]} { return 0 }
        set holder [::c::getParent $e]
        if {![::c::minProcessorMultiplicityIsOne $holder] || [llength [::c::getSubElements $holder]] > 1} {
            ::c::extract $e
            return 1
        }
        set e [::c::getParent $holder]
    }
    return 0
}
# Whether the element is in the model (::inModel) and of the type ("" or
# AnyElement: of any).
proc fitsSite {e type} {
    if {![dict exists $::inModel $e]} { return 0 }
    if {$type in {"" AnyElement}} { return 1 }
    expr {![catch {::c::isSubtypeOf [::c::getTypeId $e] [::c::${type}_type]} is] && $is}
}
# The elements of the model (::inModel) of the type, found once a type.
proc modelElementsOf {type} {
    if {![dict exists $::ofType $type]} {
        dict set ::ofType $type [lmap e [dict keys $::inModel] { if {![fitsSite $e $type]} continue; set e }]
    }
    return [dict get $::ofType $type]
}
# Fills the element's empty roles that a processor needs filled with
# complete elements, named plainly (n and a number) where they have a name.
proc completeRoles {e} {
    foreach role [::c::getSubElements $e] {
        if {![::c::isAggregate $role] || ![::c::minProcessorMultiplicityIsOne $role]
            || ![::c::isEOLObject [::c::getFirst $role]]} continue
        set types [concreteOf [::c::getAcceptedType $role]]
        if {![llength $types]} continue
        set sub [completeElement [pick $types]]
        lappend ::elements $sub
        foreach part [elementsUnder $sub] {
            set name [::wm::role $part name]
            if {![::wm::isNull $name]} { catch {::c::setValue_internal $name n[upTo 1000000]} }
        }
        catch {::c::insertBefore_internal [::c::getEOL $role] $sub}
    }
}
# A new complete element of a concrete type of the type, in a role of the
# model that takes it; "" when none does.
proc siteTargetFor {type} {
    set ::inside [modelElements]
    foreach concrete [concreteOf [::c::${type}_type]] {
        set places [placesFor $concrete]
        if {![llength $places]} continue
        set e [completeElement $concrete]
        lappend ::elements $e
        if {[catch {::c::insertBefore_internal [::c::getEOL [pick $places]] $e}]} { return "" }
        return $e
    }
    return ""
}

# A chain of elements, each in the previous one, as deep as given: nested
# tables or sub-zones. A chain starts from an element of the model (as the
# change starts) outside the chains made before: a chain on top of another
# would be deeper than any processor takes. The chain is built from its
# deepest element up and goes into the model last, so that no insertion
# climbs the depth of the chain (to make sure it makes no loop).
proc deepChain {depth} {
    # The role each element of the chain holds the next one in, and the types
    # the chain starts from.
    set zones [chance 0.5]
    if {$zones} {
        lassign {webTargets {RootWebZone SubWebZone}} role classes
    } else {
        lassign {components {Frame GlobalFrame}} role classes
    }
    set starts {}
    foreach e $::inside {
        if {[::c::getClassName $e] in $classes && ![dict exists $::chained $e]} { lappend starts $e }
    }
    if {![llength $starts]} return
    set start [pick $starts]
    set chain ""
    for {set i [expr {$depth - 1}]} {$i >= 0} {incr i -1} {
        if {$zones} {
            set top [newElement SubWebZone]
            catch {::c::setValue_internal [::wm::role $top name] z$i}
            set holder $top
        } else {
            set top [newElement Table]
            set row [addTo [::wm::role $top rows] TableRow]
            if {$row eq ""} return
            set cell [addTo [::wm::role $row cells] TableCell]
            if {$cell eq ""} return
            set holder [::c::getFirst [::wm::role $cell content]]
            if {[::c::isEOLObject $holder]} { set holder [addTo [::wm::role $cell content] Frame] }
            if {$holder eq ""} return
        }
        foreach e [elementsUnder $top] { dict set ::chained $e 1 }
        if {$chain ne "" && [catch {::c::insertBefore_internal [::c::getEOL [::wm::role $holder $role]] $chain}]} {
            return
        }
        set chain $top
    }
    catch {::c::insertBefore_internal [::c::getEOL [::wm::role $start $role]] $chain}
}

# An element a processor starts from (a select's data-source option, a
# global frame ...), in a role of the model that takes it, or else in a new
# element that holds it, placed where that fits: the random changes alone
# seldom make the deeper ones.
proc addStart {} {
    set class [pick [lsort -unique [dict values $::processorRoots]]]
    set places [placesFor $class]
    if {[llength $places]} {
        addTo [pick $places] $class
        return
    }
    foreach holder [holdersOf $class] {
        set places [placesFor $holder]
        if {![llength $places]} continue
        set e [addTo [pick $places] $holder]
        if {$e eq ""} return
        foreach role [roles $e containment] {
            if {$class in [concreteOf [::c::getAcceptedType $role]]} { addTo $role $class }
        }
        return
    }
}
# The containment roles of (up to 300 randomly picked) elements of the model
# that take the type.
proc placesFor {type} {
    set sample $::inside
    if {[llength $sample] > 300} {
        set sample {}
        for {set i 0} {$i < 300} {incr i} { lappend sample [pick $::inside] }
    }
    set places {}
    foreach e $sample {
        foreach role [roles $e containment] {
            if {$type in [concreteOf [::c::getAcceptedType $role]]} { lappend places $role }
        }
    }
    return $places
}
# The concrete types with a containment role that takes the type (found once,
# on an element of each type never inserted).
proc holdersOf {type} {
    if {![info exists ::holders]} {
        set ::holders {}
        foreach t $::concrete {
            foreach role [roles [::c::${t}_new] containment] {
                foreach held [concreteOf [::c::getAcceptedType $role]] { dict lappend ::holders $held $t }
            }
        }
    }
    if {![dict exists $::holders $type]} { return {} }
    return [lsort -unique [dict get $::holders $type]]
}

# One random change of the model.
proc change {} {
    # The elements of the model, as the change starts.
    set inside [set ::inside [modelElements]]
    set r [expr {rand()}]
    if {$r < 0.4} {
        set roles [roles [pick $inside] containment]
        if {[llength $roles]} { addTo [pick $roles] }
    } elseif {$r < 0.45} {
        addStart
    } elseif {$r < 0.65} {
        set roles [roles [pick $inside] attribute]
        if {[llength $roles]} { setRandom [pick $roles] }
    } elseif {$r < 0.8} {
        set roles [roles [pick $inside] reference]
        if {[llength $roles]} { setRandom [pick $roles] }
    } elseif {$r < 0.88} {
        set e [pick $inside]
        if {$e ne $::root && [::c::canExtract $e]} { ::c::extract $e }
    } elseif {$r < 0.95} {
        # An element never inserted, for references to point at.
        newElement [pick $::concrete]
    } elseif {$r < 0.98} {
        set roles [roles [pick $inside] containment]
        if {[llength $roles]} {
            set role [pick $roles]
            for {set i [expr {50 + [upTo 400]}]} {$i > 0} {incr i -1} { addTo $role }
        }
    } else {
        deepChain [expr {[chance 0.5] ? 980 + [upTo 60] : [upTo 40]}]
    }
}

# ------------------------------------------------------------------ the checks

source [file join $::env(WM_TESTS) common filesUnder.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
# The files the generated PHP files include (include, require, their _once
# forms, with a name in quotes) may not include each other in a loop.
proc checkIncludes {} {
    set includes [dict create]
    foreach path [pathsUnder $::out] {
        if {[file extension $path] ne ".php"} continue
        set f [open $path]
        fconfigure $f -encoding binary
        set text [read $f]
        close $f
        set name [file tail $path]
        dict set includes $name {}
        foreach {- target} [regexp -all -inline {(?:include|require)(?:_once)?\s*\(?\s*["']([^"'$]+)["']} $text] {
            dict lappend includes $name [file tail $target]
        }
    }
    # A walk from each file over its includes: a file met again on its own
    # path is a loop.
    dict for {start -} $includes {
        set stack [list [list $start [list $start]]]
        set seen [dict create]
        while {[llength $stack]} {
            set stack [lassign $stack top]
            lassign $top file path
            if {![dict exists $includes $file]} continue
            foreach next [dict get $includes $file] {
                if {$next in $path} { failCase "generated files include each other in a loop: [join [concat $path [list $next]] { -> }]" }
                if {[dict exists $seen $next]} continue
                dict set seen $next 1
                lappend stack [list $next [concat $path [list $next]]]
            }
        }
    }
}

# The element a processor starts on: the root, or for the database view the
# database of the root's application (the root itself when there is none,
# which the start refuses).
proc runProcessors {} {
    # The first few elements of each type a processor starts from, found in
    # one walk (a script inside a run may take one out of the model).
    set first [dict create]
    foreach e [elementsUnder $::root] {
        set class [::wm::className $e]
        if {![dict exists $first $class] || [llength [dict get $first $class]] < 4} {
            dict lappend first $class $e
        }
    }
    foreach p $::processors {
        file delete -force $::work
        file mkdir $::out
        ::outputDirectory::setOutputDirectory $::out
        set starts [list $::root]
        if {[dict exists $::processorRoots $p]} {
            set starts {}
            set class [dict get $::processorRoots $p]
            if {[dict exists $first $class]} {
                foreach e [dict get $first $class] {
                    if {[::c::getRoot $e] eq [::c::getRoot $::root]} { lappend starts $e }
                }
            }
        }
        foreach start $starts {
            set t [clock milliseconds]
            # As the editor redraws a view: the items drawn again with the
            # same words kept, the others gone (a bare start draws on top
            # of the drawing before).
            ::canvasLayer::redrawBegin
            set failed [catch {::c::startProcessor_$p $start} message]
            ::canvasLayer::redrawEnd
            if {[info exists ::env(WM_FUZZ_VERBOSE)]} { puts "  $p: [expr {[clock milliseconds] - $t}] ms" }
            if {$failed} {
                incr ::refused($p)
                if {[info exists ::env(WM_FUZZ_VERBOSE)]} {
                    # (With the empty role named, for a missing required element.)
                    if {[catch {::wm::names::missingRequired} where]} { set where "" }
                    puts "  $p: [string range $message 0 150] $where"
                }
            } else {
                incr ::ran($p)
            }
        }
        foreach path [pathsUnder $::work] {
            if {[string first $::out/ $path] != 0 && $path ne $::out && $path ne [file dirname $::out]} {
                failCase "$p wrote [file tail $path] outside its folder ($path)"
            }
            if {$::php && [file extension $path] eq ".php"} {
                if {[catch {exec php -n -l $path 2>@1} lint]} {
                    failCase "$p wrote [file tail $path], which fails php -l: $lint"
                }
            }
        }
        if {$p eq "codeGen"} { checkIncludes }
        # Something outside the work folder, beside the editor.
        foreach stray [glob -nocomplain -tails -directory [pwd] *] {
            if {[string match {[~]*} $stray] || [file extension $stray] eq ".php"} {
                failCase "$p wrote $stray outside its folder"
            }
        }
    }
}

# ------------------------------------------------------------------ inside a run

# Scripts the core calls during a run that now and then enter an event loop
# (update, update idletasks) or change the model (a value, a new element,
# an element taken out) before they do their own work. On for a part of
# the cases; a case replays with the same ones.
set intruded {::vlDraw::getFullName ::vlDraw::getSimpleName ::layers::flow::size ::SpecialDialogView
    ::getAttributeList ::getImageId ::vlDraw::getCfg ::edit::setValue ::vlMessage::add}
set intrusion 0
set intruding 0
proc intrude {args} {
    if {!$::intrusion || $::intruding || ![chance $::intrusion]} return
    set ::intruding 1
    try {
        set r [expr {rand()}]
        if {$r < 0.4} {
            update idletasks
        } elseif {$r < 0.6} {
            update
        } else {
            set ::inside [modelElements]
            if {![llength $::inside]} return
            set e [pick $::inside]
            if {$r < 0.8} {
                set roles [roles $e attribute]
                if {[llength $roles]} { setRandom [pick $roles] }
            } elseif {$r < 0.9} {
                set roles [roles $e containment]
                if {[llength $roles]} { addTo [pick $roles] }
            } elseif {$e ne $::root && [::c::canExtract $e]} {
                ::c::extract $e
            }
        }
    } finally {
        set ::intruding 0
    }
}
foreach command $intruded {
    if {[llength [info commands $command]]} { trace add execution $command enter intrude }
}

# ------------------------------------------------------------------ the windows


set typedReferences 0
set extremePoints {{0 0} {-40000 -40000} {40000 40000} {32767 -32768} {5 5000000} {-1 1}}

# Every widget below the window, the window first.
proc widgetsUnder {w} {
    set found {}
    set pending [list $w]
    while {[llength $pending]} {
        set pending [lassign $pending w]
        if {![winfo exists $w]} continue
        lappend found $w
        lappend pending {*}[winfo children $w]
    }
    return $found
}

# A press on an item of the canvas (a handle or any other), a drag to an
# extreme point or a near one, and the release; or a double click.
proc mouseOn {c} {
    if {![winfo exists $c]} return
    set items [$c find all]
    if {![llength $items]} return
    set handles [$c find withtag handle]
    set id [expr {[llength $handles] && [chance 0.5] ? [pick $handles] : [pick $items]}]
    set box [$c bbox $id]
    if {[llength $box] != 4} return
    lassign $box x1 y1 x2 y2
    set x [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}]
    set y [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]
    event generate $c <Motion> -x $x -y $y
    if {[chance 0.3]} {
        foreach time {1000 1050} {
            event generate $c <ButtonPress-1> -x $x -y $y -button 1 -time $time
            event generate $c <ButtonRelease-1> -x $x -y $y -button 1 -time [expr {$time + 10}]
        }
        return
    }
    if {[chance 0.5]} {
        lassign [pick $::extremePoints] tx ty
    } else {
        set tx [expr {$x + [upTo 400] - 200}]; set ty [expr {$y + [upTo 400] - 200}]
    }
    event generate $c <ButtonPress-1> -x $x -y $y -button 1
    event generate $c <Motion> -x $tx -y $ty -state 256
    event generate $c <ButtonRelease-1> -x $tx -y $ty -button 1 -state 256
}

# An edit of every field of the dialog window: a random text in each entry
# (then Return), a random choice in each choice list, each check box and
# radio button pressed now and then.
proc editFields {w} {
    foreach f [widgetsUnder $w] {
        if {![winfo exists $f]} continue
        switch -- [winfo class $f] {
            Entry {
                if {[$f cget -state] ne "normal"} continue
                $f delete 0 end
                $f insert 0 [randomValue VLString]
                event generate $f <Return>
            }
            TCombobox {
                set n [llength [$f cget -values]]
                if {$n} {
                    $f current [upTo $n]
                    event generate $f <<ComboboxSelected>>
                }
            }
            TCheckbutton - TRadiobutton {
                if {[chance 0.5] && ![$f instate disabled]} { $f invoke }
            }
        }
    }
}

# The model in the editor: the overview, and the views and dialogs of a few
# elements of each kind a view shows, each taking mouse events (and the
# dialogs' fields edits), with the idle work (redraws) after each.
proc windowsCase {} {
    ::editor::show $::root
    update
    set shown {}
    foreach e [elementsUnder $::root] {
        if {[llength [::viewWindows::rowOf $e]] && [chance 0.3] && [llength $shown] < 6} {
            if {![catch {::viewWindows::open $e} w]} { lappend shown $w }
        }
    }
    lappend shown .
    for {set i 0} {$i < 12} {incr i} {
        set w [pick $shown]
        if {$w eq "."} {
            mouseOn .view.canvas
        } elseif {[winfo exists $w.canvas]} {
            mouseOn $w.canvas
        } elseif {[winfo exists $w]} {
            editFields $w
        }
        update
    }
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    update
    if {[llength $::bgerrors]} {
        lassign [lindex $::bgerrors 0] message info
        failCase "background error: $message\n$info"
    }
}

# ------------------------------------------------------------------ growth

# What our layer keeps between runs, in numbers that may not grow over runs
# of an unchanged model: its tables, the commands, images, fonts, windows
# and pending events. The view windows closed and put aside for the next
# views are as many as were ever open at once, which a run that opens more
# of them than the runs before raises: their widgets and widget commands
# are not counted.
proc layerState {} {
    return [list [lindex [::canvasLayer::measureCacheSize] 1] \
        [llength [notPutAside [info commands]]] \
        [llength [image names]] [llength [font names]] [llength [notPutAside [widgetsUnder .]]] \
        [llength [after info]] [::canvasLayer::nativeCount forms]]
}
proc notPutAside {names} {
    lmap name $names {
        foreach w $::viewWindows::spares {
            if {$name eq $w || [string match $w.* $name]} { set name "" }
        }
        if {$name eq ""} continue
        set name
    }
}
# Whether the editor runs with AddressSanitizer (its runtime library mapped).
set f [open /proc/self/maps]
set sanitized [string match *libasan* [read $f]]
close $f
proc residentKb {} {
    set f [open /proc/self/status]
    set status [read $f]
    close $f
    regexp {VmRSS:\s+(\d+)} $status -> kb
    return $kb
}
# Runs every processor on the model as it is a few times: the layer's state
# after the second run and the last are the same, and (outside the
# sanitizer build, whose freed memory waits in quarantine) the resident
# size grows by little.
proc growthCase {} {
    set ::intrusion 0
    runProcessors
    runProcessors
    set state [layerState]
    set kb [residentKb]
    for {set i 0} {$i < 3} {incr i} { runProcessors }
    if {[layerState] ne $state} {
        failCase "the layer's state grew over runs of an unchanged model: $state -> [layerState]"
    }
    set grown [expr {[residentKb] - $kb}]
    if {!$::sanitized && $grown > 20000} {
        failCase "the resident size grew by $grown kB over 3 runs of an unchanged model"
    }
}

# ------------------------------------------------------------------ the cases

source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# Every element at or below the element, in model order.
proc elementsUnder {element} {
    set found {}
    # The elements still to visit, the next one last.
    set pending [list $element]
    while {[llength $pending]} {
        set e [lindex $pending end]
        set pending [lrange $pending 0 end-1]
        lappend found $e
        set children {}
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role]} { lappend children {*}[::c::getSubElements $role] }
        }
        lappend pending {*}[lreverse $children]
    }
    return $found
}

# A case starts from the guest book example (a complete model) or from a
# bare root, and changes it a few times, running the processors after each.
proc runCase {case} {
    expr {srand($::seed + $case)}
    # In most cases every reference names one of its target type.
    set ::typedReferences [chance 0.7]
    set ::inside {}
    set ::chained [dict create]
    set fewChanges 60
    if {[chance 0.6]} {
        set ::root [guestbook]
        set ::elements [elementsUnder $::root]
        set fewChanges 12
    } else {
        if {[chance 0.8]} { set ::root [::wm::newElement Root] } else { set ::root [::c::Root_new] }
        set ::elements [elementsUnder $::root]
    }
    set ::intrusion [expr {[chance 0.3] ? 0.01 : 0}]
    if {[info exists ::env(WM_FUZZ_VERBOSE)] && $::intrusion} { puts "  intruded" }
    # In two cases of three the processors run on the model made complete
    # after each round of changes (the others seldom get past the code
    # generator's checks, and keep to them).
    set complete [chance 0.67]
    for {set run 0} {$run < 3} {incr run} {
        set changes [expr {1 + [upTo $fewChanges]}]
        verbose "$changes changes" repeat $changes change
        if {$complete} {
            verbose complete completeModel
            verbose mend mendRefusals
        }
        verbose "run $run" runProcessors
    }
    set ::intrusion 0
    if {[chance 0.5]} { verbose windows windowsCase }
    if {[chance 0.15]} {
        # (The windows' edits may have left the model incomplete.)
        if {$complete} {
            verbose complete completeModel
            verbose mend mendRefusals
        }
        verbose growth growthCase
    }
}
proc repeat {times args} {
    for {set i 0} {$i < $times} {incr i} { uplevel 1 $args }
}
# Runs the command; with WM_FUZZ_VERBOSE set, says how long it took.
proc verbose {what args} {
    set t [clock milliseconds]
    uplevel 1 $args
    if {[info exists ::env(WM_FUZZ_VERBOSE)]} {
        puts "  $what: [expr {[clock milliseconds] - $t}] ms"; flush stdout
    }
}

# A test that sets modelFuzzParts takes the parts above and runs no case.
if {[info exists ::modelFuzzParts]} return

set deadline [expr {[clock milliseconds] + 1000 * $seconds}]
set cases 0
if {$onlyCase ne ""} {
    set case $onlyCase
    puts "model fuzz: case $case"; flush stdout
    runCase $case
    set cases 1
} else {
    for {set case 0} {[clock milliseconds] < $deadline} {incr case} {
        puts "model fuzz: case $case"; flush stdout
        runCase $case
        incr cases
    }
}
file delete -force $work
set runs {}
foreach p $processors { lappend runs "$p $ran($p) drawn or generated, $refused($p) refused" }
puts "model fuzz: [join $runs {; }]"
puts "model fuzz: $cases cases, no failure (seed $seed)"
flush stdout
exit 0
