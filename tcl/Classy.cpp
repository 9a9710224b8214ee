// The object system of the scripts, on TclOO.
//
// ::Class is a TclOO class whose class is ::Classy::Meta, so that it and every
// class made from it answer Classy's class commands:
//   Class subclass Name             a new class derived from this one
//   Name method m arguments body    an instance method; $object names the instance
//   Name classmethod m args body    a method of the class object; $class names it
//   Name new ?args?, Name create name ?args?   as in TclOO
// and the free commands:
//   super ?arg ...?                 the same method of the superclass (TclOO next)
//   private object var ?var ...?    links local variables to the object's private ones
//   privatevar object var           the full name of a private variable
//   setprivate object var value     sets a private variable, returns the value
//   getprivate object var           reads a private variable
// ::Class::reinit creates ::Class, or destroys it (with its subclasses and
// their instances) and creates it again.
#include "tcl/Classy.h"

#include <cstdio>

static const char classyScript[] = R"TCL(
namespace eval ::Class {}
namespace eval ::Classy {}

if {![info object isa object ::Classy::Meta]} {
    oo::class create ::Classy::Meta {
        superclass ::oo::class
        method subclass {name} {
            if {![string match ::* $name]} { set name ::$name }
            return [::Classy::Meta create $name [list superclass [self]]]
        }
        method method {name arguments body} {
            oo::define [self] method $name $arguments "set object \[self\]\n$body"
        }
        method classmethod {name arguments body} {
            oo::objdefine [self] method $name $arguments "set class \[self\]\n$body"
        }
    }
}

proc ::Class::reinit {} {
    if {[info object isa object ::Class]} {
        ::Class destroy
    }
    ::Classy::Meta create ::Class
    return
}

proc ::super {args} {
    uplevel 1 [list next {*}$args]
}

proc ::privatevar {object var} {
    return [info object namespace $object]::$var
}

proc ::private {object args} {
    foreach var $args {
        uplevel 1 [list upvar #0 [::privatevar $object $var] $var]
    }
}

proc ::setprivate {object var value} {
    set [::privatevar $object $var] $value
}

proc ::getprivate {object var} {
    set [::privatevar $object $var]
}
)TCL";

int Classy_Init(Tcl_Interp* interp) {
  if (Tcl_EvalEx(interp, classyScript, -1, TCL_EVAL_GLOBAL) != TCL_OK) {
    // Only a broken Tcl installation gets here; the scripts will then
    // miss the commands, so say why.
    std::fprintf(stderr, "Classy_Init: %s\n", Tcl_GetStringResult(interp));
  }
  Tcl_ResetResult(interp);
  return TCL_OK;
}
