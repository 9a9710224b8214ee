# Sources the output of pathc in a plain tclsh, with small procedures for
# the helpers it calls, over a small tree, and checks the nodes that each
# expression selects from the root.
#
#   tclsh semantic.tcl /path/to/pathc
set pathc [lindex $argv 0]
set failures 0

# The tree: node -> type, parent and fields (field name -> child nodes).
set helpers {
  set tree {
    0x1 {type Root   parent {}  fields {pages {0x2 0x3} nav {0x4}}}
    0x2 {type Page   parent 0x1 fields {frames {0x5}}}
    0x3 {type Page   parent 0x1 fields {frames {0x6 0x7}}}
    0x4 {type NavBar parent 0x1 fields {elements {0x8}}}
    0x5 {type Frame  parent 0x2 fields {sub {0x9}}}
    0x6 {type Frame  parent 0x3 fields {sub {}}}
    0x7 {type Frame  parent 0x3 fields {}}
    0x8 {type NavElem parent 0x4 fields {target {0x3}}}
    0x9 {type Frame  parent 0x5 fields {sub {0xa}}}
    0xa {type Text   parent 0x9 fields {}}
  }
  set ran {}
  proc union {a b} {
    set out $a
    foreach n $b { if {$n ni $out} { lappend out $n } }
    return $out
  }
  proc EPS {nodeList} { return $nodeList }
  proc fieldOf {node field} {
    set fields [dict get $::tree $node fields]
    if {[dict exists $fields $field]} { return [dict get $fields $field] }
    return {}
  }
  # "name" or "INCLUDING name": the field of each node, or the field of its
  # nearest ancestor that has one.
  proc fieldSel {field nodeList} {
    set out {}
    foreach n $nodeList {
      if {[lindex $field 0] eq "INCLUDING"} {
        set f [lindex $field 1]
        set a [dict get $::tree $n parent]
        while {$a ne {} && ![dict exists [dict get $::tree $a fields] $f]} {
          set a [dict get $::tree $a parent]
        }
        set got [expr {$a eq {} ? {} : [fieldOf $a $f]}]
      } else {
        set got [fieldOf $n $field]
      }
      set out [union $out $got]
    }
    return $out
  }
  proc filterType {type nodeList} {
    set out {}
    foreach n $nodeList { if {[dict get $::tree $n type] eq $type} { lappend out $n } }
    return $out
  }
  proc filterSubtree {object nodeList} {
    set out {}
    foreach n $nodeList {
      for {set a $n} {$a ne {}} {set a [dict get $::tree $a parent]} {
        if {$a eq $object} { lappend out $n; break }
      }
    }
    return $out
  }
  # Commands that a wrongly quoted condition would call.
  foreach cmd {b x boom} { proc $cmd args "lappend ::ran $cmd" }
}

# Runs pathc on expr; sources its output in a fresh interpreter with the
# helpers (node 0x6 gets the type frameType) and applies mainFct to the root.
proc select {expr {frameType Frame}} {
  set script [exec $::pathc << $expr]
  set i [interp create]
  try {
    $i eval $::helpers
    $i eval [list dict set tree 0x6 type $frameType]
    $i eval $script
    set result [$i eval {[set mainFct] [list 0x1]}]
    set ran [$i eval {set ran}]
    if {$ran ne {}} { error "the output called $ran" }
    return $result
  } finally {
    interp delete $i
  }
}

proc expect {expr want {frameType Frame}} {
  if {[catch {select $expr $frameType} got]} {
    puts "FAIL $expr: $got"
    incr ::failures
  } elseif {$got ne $want} {
    puts "FAIL $expr: got {$got}, expected {$want}"
    incr ::failures
  }
}

# sequence, alternative, repetition, INCLUDING, conditions
expect {THIS} {0x1}
expect {THIS.pages} {0x2 0x3}
expect {THIS.pages.frames} {0x5 0x6 0x7}
expect {THIS(.pages|.nav)} {0x2 0x3 0x4}
expect {THIS(|.nav)} {0x1 0x4}
expect {THIS.pages.frames(.sub)*} {0x5 0x6 0x7 0x9 0xa}
expect {THIS.pages.frames(.sub)+} {0x9 0xa}
expect {THIS.pages(.frames.sub|.frames)*} {0x2 0x3 0x9 0x5 0x6 0x7}
expect {THIS.pages.frames.INCLUDING pages} {0x2 0x3}
expect {THIS.nav.elements.target} {0x3}
expect {THIS(.pages|.nav)[NavBar]} {0x4}
expect {THIS(.pages.frames)*[Frame]} {0x5 0x6 0x7}
expect {THIS.pages.frames[SUBTREE 0x3]} {0x6 0x7}
expect {THIS.pages.frames(.sub)*[SUBTREE 0x5]} {0x5 0x9 0xa}

# Conditions with characters that Tcl would otherwise act on reach
# filterType as data.
foreach type {a;b a$b a[b a\]b a{b c}d {a b} x;boom} {
  expect "THIS.pages.frames\[$type\]" {0x6} $type
}

if {$failures} {
  puts "$failures semantic check(s) failed"
  exit 1
}
puts "all semantic checks passed"
