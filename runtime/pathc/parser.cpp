// The LALR(1) parser of the path language. The automaton is written out
// below as a full action matrix; on first use it is packed into the comb
// vectors that the parser reads (TBase/TCheck/TZDefault for the terminal
// transitions, NtBase/NtNext for the nonterminal ones).
//
// Concrete grammar (production numbers as used by the tables):
//    1  Seq       ::= Seq Item             8  FieldSpec ::= identifier
//    2  Primary   ::= '.' FieldSpec        9  Item      ::= Primary '*'
//    3  Seq       ::= (empty)             10  Item      ::= Primary '+'
//    4  Start     ::= Path                11  Primary   ::= '(' Alt ')'
//    5  Path      ::= THIS Seq            12  FieldSpec ::= INCLUDING identifier
//    6  Primary   ::= condition           13  Alt       ::= Alt '|' Seq
//    7  Primary   ::= subtree condition
// plus the chain productions Item ::= Primary and Alt ::= Seq, which the
// tables fold into their neighbours.
//
// On a syntax error the parser reports once, skips input symbols until one
// can be reached from the current stack by inserting continuation symbols,
// inserts those symbols (building their nodes) and goes on; so a complete
// tree always results.
#include <cstdlib>
#include <cstring>

#include "runtime/pathc/pathc.h"

namespace {

enum { NTERM = 12, NSTATE = 12, NNONTERM = 7, NPROD = 13 };
enum {
  NT_Start = 1,
  NT_Path = 2,
  NT_FieldSpec = 3,
  NT_Seq = 4,
  NT_Alt = 5,
  NT_Item = 6,
  NT_Primary = 7
};

// Action codes: s n shifts to state n; sr p shifts and reduces p; r p reduces p.
constexpr int s(int n) { return n; }
constexpr int sr(int p) { return p + 12; }
constexpr int r(int p) { return p + 25; }
constexpr int g(int n) { return n; }
constexpr int gr(int p) { return p + 12; }

// Columns: end INCLUDING ident THIS bar * + ( ) . cond subtree
const int Action[NSTATE + 1][NTERM + 1] = {
    {0},
    /* 1 */ {0, 0, 0, 0, s(2), 0, 0, 0, 0, 0, 0, 0, 0},
    /* 2 */ {0, r(3), 0, 0, 0, 0, 0, 0, r(3), 0, r(3), r(3), r(3)},
    /* 3 */ {0, r(4), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 4 */ {0, r(5), 0, 0, 0, 0, 0, 0, s(5), 0, s(6), sr(6), sr(7)},
    /* 5 */ {0, 0, 0, 0, 0, r(3), 0, 0, r(3), r(3), r(3), r(3), r(3)},
    /* 6 */ {0, 0, s(10), sr(8), 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 7 */ {0, r(1), 0, 0, 0, r(1), sr(9), sr(10), r(1), r(1), r(1), r(1), r(1)},
    /* 8 */ {0, 0, 0, 0, 0, s(11), 0, 0, s(5), sr(11), s(6), sr(6), sr(7)},
    /* 9 */ {0, 0, 0, 0, 0, s(11), 0, 0, 0, sr(11), 0, 0, 0},
    /* 10 */ {0, 0, 0, sr(12), 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 11 */ {0, 0, 0, 0, 0, r(3), 0, 0, r(3), r(3), r(3), r(3), r(3)},
    /* 12 */ {0, 0, 0, 0, 0, r(13), 0, 0, s(5), r(13), s(6), sr(6), sr(7)},
};

// Columns: Start Path FieldSpec Seq Alt Item Primary; 0 where no goto exists.
const int Goto[NSTATE + 1][NNONTERM + 1] = {
    {0},
    /* 1 */ {0, g(1), g(3), 0, 0, 0, 0, 0},
    /* 2 */ {0, 0, 0, 0, g(4), 0, 0, 0},
    /* 3 */ {0},
    /* 4 */ {0, 0, 0, 0, 0, 0, gr(1), g(7)},
    /* 5 */ {0, 0, 0, 0, g(8), g(9), 0, 0},
    /* 6 */ {0, 0, 0, gr(2), 0, 0, 0, 0},
    /* 7 */ {0},
    /* 8 */ {0, 0, 0, 0, 0, 0, gr(1), g(7)},
    /* 9 */ {0},
    /* 10 */ {0},
    /* 11 */ {0, 0, 0, 0, g(12), 0, 0, 0},
    /* 12 */ {0, 0, 0, 0, 0, 0, gr(1), g(7)},
};

// Left-hand nonterminal and right-hand-side length per production.
const int LS[NPROD + 1] = {0, 4, 7, 4, 1, 2, 7, 7, 3, 6, 6, 7, 3, 5};
const int LaengeRS[NPROD + 1] = {0, 2, 2, 0, 1, 2, 1, 1, 1, 2, 2, 3, 2, 3};

// The continuation symbol of each state: what error repair inserts there.
const int FSymbol[NSTATE + 1] = {0,         TOK_THIS,  TOK_EOF, TOK_EOF,    TOK_EOF,
                                 TOK_BAR,   TOK_IDENT, TOK_EOF, TOK_RPAREN, TOK_RPAREN,
                                 TOK_IDENT, TOK_BAR,   TOK_BAR};
// Its twin (the symbol for the recovery of a reduction) is the same table here.
[[maybe_unused]] const int* const RSymbol = FSymbol;

// Bit sets over terminal codes: bit X mod 16 of word X / 16.
const unsigned short SemKlammer[1] = {1u << TOK_EOF};
const unsigned short Ueberlesen[1] = {0};

// The packed tables.
int TBase[NSTATE + 1];
int TZDefault[NSTATE + 1];
int TCheck[(NSTATE + 1) * (NTERM + 1) + NTERM + 1];
int TNext[(NSTATE + 1) * (NTERM + 1) + NTERM + 1];
int NtBase[NSTATE + 1];
int NtNext[(NSTATE + 1) * (NNONTERM + 1) + NNONTERM + 1];
bool tablesPacked = false;

// Packs the rows 1..NSTATE of a table with `width` columns by row
// displacement: each row gets the least base at which none of its non-zero
// entries falls on a place already taken (taken(place)); its entries are then
// entered there (enter(place, state, entry)) and the base kept in bases.
template <int Width, class Taken, class Enter>
void displaceRows(const int (&rows)[NSTATE + 1][Width], int* bases, Taken taken, Enter enter) {
  for (int z = 1; z <= NSTATE; z++)
    for (int base = 0;; base++) {
      bool fits = true;
      for (int k = 1; k < Width && fits; k++)
        if (rows[z][k] && taken(base + k)) fits = false;
      if (!fits) continue;
      bases[z] = base;
      for (int k = 1; k < Width; k++)
        if (rows[z][k]) enter(base + k, z, rows[z][k]);
      break;
    }
}

void packTables() {
  const int tsize = static_cast<int>(sizeof TCheck / sizeof TCheck[0]);
  for (int i = 0; i < tsize; i++) TCheck[i] = -1;
  for (int z = 1; z <= NSTATE; z++) TZDefault[z] = 0;
  displaceRows(
      Action, TBase, [](int place) { return TCheck[place] != -1; },
      [](int place, int z, int entry) {
        TCheck[place] = z;
        TNext[place] = entry;
      });
  const int nsize = static_cast<int>(sizeof NtNext / sizeof NtNext[0]);
  static bool used[sizeof NtNext / sizeof NtNext[0]];
  for (int i = 0; i < nsize; i++) used[i] = false, NtNext[i] = 0;
  displaceRows(
      Goto, NtBase, [](int place) { return used[place]; },
      [](int place, int, int entry) {
        used[place] = true;
        NtNext[place] = entry;
      });
  tablesPacked = true;
}

struct GRUNDSYMBOLDESKRIPTOR {
  POSITION Pos;
  int SyntaxCode;
  int Attr;
};

const int StackSize = 150;
unsigned short* Keller = nullptr;
GRUNDSYMBOLDESKRIPTOR* AttributKeller = nullptr;
int KellerGroesse = 0;
int Pegel = 0;
unsigned short* KopieKeller = nullptr;
int KopieGroesse = 0;
GRUNDSYMBOLDESKRIPTOR GrundSym;

const char* const Meldungen[] = {"",
                                 "",
                                 "Wrong parse tables",
                                 "Parse stack overflow",
                                 "",
                                 "Syntax error",
                                 "Symbol inserted",
                                 "Symbol deleted",
                                 "Parsing resumed here"};
const int KlassenSchwere[] = {DEADLY, DEADLY, DEADLY, ERROR, DEADLY, NOTE};

void FehlerMeldung(int Klasse, int Schluessel, POSITION* ZPos, GRUNDSYMBOLDESKRIPTOR* /*ZG*/) {
  if (Klasse == 4) return;
  message(KlassenSchwere[Klasse], Meldungen[Schluessel], 0, ZPos);
}

[[noreturn]] void wrongTables() {
  FehlerMeldung(1, 2, &GrundSym.Pos, &GrundSym);
  exit(1);  // not reached: a DEADLY report ends the program
}

bool InMenge(const unsigned short* set, int x) { return (set[x / 16] >> (x % 16)) & 1u; }

int TTabelle(int z, int sym) {
  while (z != 0) {
    int i = TBase[z] + sym;
    if (TCheck[i] == z) return TNext[i];
    z = TZDefault[z];
  }
  return 0;
}

int NTabelle(int z, int nt) { return NtNext[NtBase[z] + nt]; }

// True when the current input symbol can be shifted in state z.
bool aufgesetzt(int z) {
  int e = TTabelle(z, GrundSym.SyntaxCode);
  return e != 0 && e <= 25;
}

int FehlerSym(int z) { return FSymbol[z]; }

void Expand() {
  int neu = KellerGroesse + StackSize;
  void* k = realloc(Keller, sizeof(unsigned short) * static_cast<size_t>(neu));
  if (!k) FehlerMeldung(1, 3, &GrundSym.Pos, &GrundSym);
  Keller = static_cast<unsigned short*>(k);
  void* a = realloc(AttributKeller, sizeof(GRUNDSYMBOLDESKRIPTOR) * static_cast<size_t>(neu));
  if (!a) FehlerMeldung(1, 3, &GrundSym.Pos, &GrundSym);
  AttributKeller = static_cast<GRUNDSYMBOLDESKRIPTOR*>(a);
  KellerGroesse = neu;
}

void push(int state, const GRUNDSYMBOLDESKRIPTOR& d) {
  if (Pegel + 1 >= KellerGroesse) Expand();
  Pegel++;
  Keller[Pegel] = static_cast<unsigned short>(state);
  AttributKeller[Pegel] = d;
}

void Lies() {
  GrundSym.Attr = 0;
  GrundSym.SyntaxCode = qenlex(&GrundSym.Attr);
  GrundSym.Pos = curpos;
}

void pushNode(NODEPTR n) {
  _incrnodestack();
  _nst[_nsp] = n;
}

}  // namespace

void StrukturAnknuepfung(unsigned PR, GRUNDSYMBOLDESKRIPTOR* ZAttributKeller);

int (*ReparaturHook)(POSITION* pos, int* code, int* value) = nullptr;

int Reparatur(POSITION* pos, int* code, int* value) {
  return ReparaturHook ? ReparaturHook(pos, code, value) : 0;
}

void StrukturAnknuepfung(unsigned PR, GRUNDSYMBOLDESKRIPTOR* ZAttributKeller) {
  curpos = ZAttributKeller->Pos;
  switch (PR) {
    case 1: {
      NODEPTR item = _nst[_nsp--];
      _nst[_nsp] = Mkrule_4(&curpos, _nst[_nsp], item);
      break;
    }
    case 2:
      _nst[_nsp] = Mkrule_7(&curpos, _nst[_nsp]);
      break;
    case 3:
      pushNode(Mkrule_2(&curpos));
      break;
    case 4:
      break;
    case 5:
      _nst[_nsp] = Mkrule_1(&curpos, _nst[_nsp]);
      break;
    case 6:
      pushNode(Mkrule_9(&curpos, ZAttributKeller[0].Attr));
      break;
    case 7:
      pushNode(Mkrule_8(&curpos, ZAttributKeller[0].Attr));
      break;
    case 8:
      pushNode(Mkrule_10(&curpos, ZAttributKeller[0].Attr));
      break;
    case 9:
      _nst[_nsp] = Mkrule_5(&curpos, _nst[_nsp]);
      break;
    case 10:
      _nst[_nsp] = Mkrule_6(&curpos, _nst[_nsp]);
      break;
    case 11:
      break;
    case 12:
      pushNode(Mkrule_11(&curpos, ZAttributKeller[1].Attr));
      break;
    case 13: {
      NODEPTR seq = _nst[_nsp--];
      _nst[_nsp] = Mkrule_3(&curpos, _nst[_nsp], seq);
      break;
    }
    default:
      break;
  }
}

namespace {

// Reduces production p on the real stacks, with the goto chain that follows.
// Returns true when the start symbol was accepted.
bool Reduziere(int p) {
  for (;;) {
    Pegel -= LaengeRS[p];
    if (LaengeRS[p] == 0) {
      if (Pegel + 1 >= KellerGroesse) Expand();
      AttributKeller[Pegel + 1] = GrundSym;
    }
    StrukturAnknuepfung(static_cast<unsigned>(p), &AttributKeller[Pegel + 1]);
    int n = NTabelle(Keller[Pegel], LS[p]);
    if (n == 1) return true;
    if (n == 0) wrongTables();
    Pegel++;
    Keller[Pegel] = static_cast<unsigned short>(n <= 12 ? n : 0);
    if (n <= 12) return false;
    p = n - 12;
  }
}

// Performs the action e on the current symbol d (shift, shift and reduce,
// or reduce). Returns true on acceptance.
bool Aktion(int e, const GRUNDSYMBOLDESKRIPTOR& d, bool readNext) {
  if (e <= 12) {
    push(e, d);
    if (readNext) Lies();
    return false;
  }
  if (e <= 25) {
    push(0, d);
    if (readNext) Lies();
    return Reduziere(e - 12);
  }
  return Reduziere(e - 25);
}

void growCopy(int need) {
  if (need < KopieGroesse) return;
  int neu = KopieGroesse;
  while (neu <= need) neu += StackSize;
  void* k = realloc(KopieKeller, sizeof(unsigned short) * static_cast<size_t>(neu));
  if (!k) FehlerMeldung(1, 3, &GrundSym.Pos, &GrundSym);
  KopieKeller = static_cast<unsigned short*>(k);
  KopieGroesse = neu;
}

// Whether the current input symbol can be reached from the current stack
// by inserting continuation symbols; works on a copy of the state stack.
bool Erreichbar() {
  growCopy(Pegel + 1);
  memcpy(KopieKeller, Keller, sizeof(unsigned short) * static_cast<size_t>(Pegel + 1));
  int top = Pegel;
  bool inKlammer = InMenge(SemKlammer, GrundSym.SyntaxCode);
  // Every step either shifts or reduces towards acceptance; a consistent
  // automaton gets there in a number of steps bounded by the stack depth.
  long steps = 0, limit = 64L * (Pegel + 16);
  for (;;) {
    int z = KopieKeller[top];
    if (aufgesetzt(z)) return true;
    if (++steps > limit) wrongTables();
    int S = FehlerSym(z);
    int e = TTabelle(z, S);
    if (e == 0) wrongTables();
    bool shifted = e <= 25;
    int p = 0;
    if (e <= 12) {
      growCopy(top + 1);
      KopieKeller[++top] = static_cast<unsigned short>(e);
    } else {
      if (e <= 25) {
        growCopy(top + 1);
        KopieKeller[++top] = 0;
        p = e - 12;
      } else {
        p = e - 25;
      }
      for (;;) {
        top -= LaengeRS[p];
        int n = NTabelle(KopieKeller[top], LS[p]);
        if (n == 1) return false;
        if (n == 0) wrongTables();
        growCopy(top + 1);
        KopieKeller[++top] = static_cast<unsigned short>(n <= 12 ? n : 0);
        if (n <= 12) break;
        p = n - 12;
      }
    }
    if (shifted && InMenge(SemKlammer, S) && !inKlammer) return aufgesetzt(KopieKeller[top]);
  }
}

void SucheAufsetzPunkt() {
  // The stack does not change while symbols are deleted, so whether a
  // symbol can be reached depends on its code alone: each code is tested
  // once, and a long run of unwanted symbols over a deep stack costs one
  // test per code rather than one per symbol.
  signed char reachable[NTERM + 1];
  memset(reachable, -1, sizeof reachable);
  for (;;) {
    int code = GrundSym.SyntaxCode;
    if (code == TOK_EOF || InMenge(SemKlammer, code)) break;
    if (code < 1 || code > NTERM) wrongTables();
    if (reachable[code] < 0) reachable[code] = !InMenge(Ueberlesen, code) && Erreichbar();
    if (reachable[code]) break;
    FehlerMeldung(4, 7, &GrundSym.Pos, &GrundSym);
    Lies();
  }
  FehlerMeldung(5, 8, &GrundSym.Pos, &GrundSym);
}

// Inserts continuation symbols on the real stacks until the current input
// symbol can be shifted. Returns true when this accepted the start symbol.
bool ErreicheAufsetzPunkt() {
  long steps = 0, limit = 64L * (Pegel + 16);
  while (!aufgesetzt(Keller[Pegel])) {
    if (++steps > limit) wrongTables();
    int S = FehlerSym(Keller[Pegel]);
    int e = TTabelle(Keller[Pegel], S);
    if (e == 0) wrongTables();
    GRUNDSYMBOLDESKRIPTOR ins;
    ins.Pos = GrundSym.Pos;
    ins.SyntaxCode = S;
    ins.Attr = 0;
    if (e <= 25) FehlerMeldung(4, 6, &ins.Pos, &ins);
    if (Aktion(e, ins, false)) return true;
  }
  return false;
}

// Returns true when the repair accepted the start symbol.
bool FehlerBehandlung() {
  FehlerMeldung(3, 5, &GrundSym.Pos, &GrundSym);
  SucheAufsetzPunkt();
  return ErreicheAufsetzPunkt();
}

}  // namespace

void ResetParser() {
  Pegel = 0;
  GrundSym = GRUNDSYMBOLDESKRIPTOR();
}

void ResetRun() {
  for (int& c : ErrorCount) c = 0;
  LineNum = 1;
  ResetScanner();
  ResetParser();
  FreeNodestack();
  InitTree();
}

void Zerteiler() {
  if (!tablesPacked) packTables();
  if (!Keller) Expand();
  Pegel = 0;
  GRUNDSYMBOLDESKRIPTOR start = GRUNDSYMBOLDESKRIPTOR();
  push(1, start);
  Lies();
  for (;;) {
    int e = TTabelle(Keller[Pegel], GrundSym.SyntaxCode);
    if (e == 0) {
      if (Reparatur(&GrundSym.Pos, &GrundSym.SyntaxCode, &GrundSym.Attr)) continue;
      if (FehlerBehandlung()) return;
      e = TTabelle(Keller[Pegel], GrundSym.SyntaxCode);
      if (e == 0 || e > 25) wrongTables();
    }
    if (Aktion(e, GrundSym, true)) return;
  }
}
