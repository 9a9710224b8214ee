// The string table.
#include "runtime/csm.h"

#include <cstring>

#include "runtime/obsave.h"
#include "runtime/obstack_setup.h"

struct obstack Csm_obstk;
namespace {
// Holds a single object that is never finished, the array strng points at, so that it can go on
// growing.
struct obstack indexSpace;
bool ready = false;
char emptyText[1] = {'\0'};
char* initialIndex[1] = {emptyText};

// indexsize counts bytes of the index array, numstr its entries.
struct csmdata {
  void* characterstrings;
  long indexsize;
  int numstr;
} snapshot;

// Sets the two obstacks up on first use, with entry 0 the empty text.
void setUp() {
  if (ready) return;
  obstack_init(&Csm_obstk);
  obstack_init(&indexSpace);
  obstack_ptr_grow(&indexSpace, emptyText);
  strng = static_cast<char**>(obstack_base(&indexSpace));
  ready = true;
}
// Scanners build texts in Csm_obstk before their first stostr.
struct SetUpAtStart {
  SetUpAtStart() { setUp(); }
} setUpAtStart;
}  // namespace

// Constant initialization gives this value before setUpAtStart runs, so it cannot overwrite the
// address setUp stores here.
char** strng = initialIndex;
int numstr = 1;
char* CsmStrPtr = nullptr;

int stostr(const char* c, int l) {
  setUp();
  const char* text = c;
  // A text at CsmStrPtr already lies finished in Csm_obstk, so only its address is entered and l
  // is not used.
  if (c != CsmStrPtr) {
    char* copy = static_cast<char*>(obstack_copy0(&Csm_obstk, c, l));
    text = copy;
  }
  // The table of text pointers is one growing object; it may move.
  obstack_ptr_grow(&indexSpace, const_cast<char*>(text));
  strng = static_cast<char**>(obstack_base(&indexSpace));
  return numstr++;
}

const char* cShortEscape(unsigned char c) {
  static const struct {
    char c;
    const char* escape;
  } escapes[] = {{'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"},
                 {'\r', "\\r"}, {'"', "\\\""}, {'\\', "\\\\"}};
  for (const auto& e : escapes)
    if (static_cast<unsigned char>(e.c) == c) return e.escape;
  return nullptr;
}

void prtstcon(FILE* d, const char* p) {
  for (; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Short escapes are tried first, so a newline prints as \n, while a control character without
    // one gets three octal digits: 1 prints as \001.
    if (const char* escape = cShortEscape(c))
      std::fputs(escape, d);
    else if (c == 127)
      std::fprintf(d, "\\%3o", c);
    else if (c < 32)
      std::fprintf(d, "\\%03o", c);
    else if (c < 127)
      std::fputc(c, d);
    else
      std::fprintf(d, "\\%03o",
                   static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))));
  }
}

void dmpstr(FILE* d) {
  if (numstr == 0) {
    std::fputs("\n String Table is empty", d);
  } else {
    std::fputs("\n String Table Contents-\n", d);
    for (int i = 0; i < numstr; ++i) {
      std::fputs(" \"", d);
      prtstcon(d, strng[i]);
      std::fputs("\"\n", d);
    }
  }
  std::fputs("\n\n", d);
}

void* SaveModuleCsm() {
  setUp();
  // The finished object's address marks where later texts begin; the restore frees from there on.
  snapshot.characterstrings = obstack_finish(&Csm_obstk);
  snapshot.indexsize = static_cast<long>(obstack_object_size(&indexSpace));
  snapshot.numstr = numstr;
  return SaveData(&snapshot, sizeof snapshot);
}

void RestoreModuleCsm(void* base) {
  setUp();
  RestoreData(base);
  obstack_free(&Csm_obstk, snapshot.characterstrings);
  numstr = snapshot.numstr;
  // The array is still growing, so it is cut by moving its end back. It may have moved since the
  // save, which is why a size was saved and not an address. Indices given out after the save are
  // then given out again.
  indexSpace.next_free = indexSpace.object_base + snapshot.indexsize;
  strng = static_cast<char**>(obstack_base(&indexSpace));
}
