// The signature encoder: writes an item's words into a record's bytes as
// its signature (keepRecord.h's Item says how) and reads its traits from
// them. Hot: every item a drawing makes comes here.
#include "canvas/keepSignature.h"

#include "tcl/BasicTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace canvasKeep {
namespace {

template <class T>
void putRaw(char* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as its first and
// its last word (they overlap when n is less than two words).
template <class Word>
inline void copyEnds(char* to, const char* from, std::size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Copies a text into a signature: most are a few bytes, which a call to
// memcpy would cost more than.
inline void copyText(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copyEnds<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copyEnds<std::uint32_t>(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// A word as it went into a signature: its text, or for a number without
// one, the value Tcl_GetDoubleFromObj reads from it (number false when it
// reads none: a NaN).
struct Word {
  const char* text = nullptr;  // null for a number written by value
  std::size_t length = 0;
  bool number = false;
  double value = 0;
};

// Appends a word's text to a signature.
__attribute__((always_inline)) inline void appendText(Bytes& out, const char* s, std::size_t n,
                                                      Word& w) {
  char* at = out.room(5 + n);
  at[0] = 'S';
  putRaw(at + 1, static_cast<std::uint32_t>(n));
  copyText(at + 5, s, n);
  out.wrote(5 + n);
  w.text = s;
  w.length = n;
  w.number = false;
}

// The same for a text written in two parts.
void appendText(Bytes& out, const char* s, std::size_t n, const char* more, std::size_t m) {
  char* at = out.room(5 + n + m);
  at[0] = 'S';
  putRaw(at + 1, static_cast<std::uint32_t>(n + m));
  copyText(at + 5, s, n);
  copyText(at + 5 + n, more, m);
  out.wrote(5 + n + m);
}

// The value of an integer object without a text: Tcl 8.6 keeps it as a
// long where the int type is wide (no "wideInt" type then), else the
// interface reads it.
inline bool integerOf(Tcl_Obj* word, const NumberObjTypes& types, Tcl_WideInt& v) {
#if TCL_MAJOR_VERSION == 8 && TCL_MINOR_VERSION <= 6
  if (!types.wide && sizeof(long) == sizeof(Tcl_WideInt) && word->typePtr == types.integer) {
    v = static_cast<Tcl_WideInt>(word->internalRep.longValue);
    return true;
  }
#endif
  return (word->typePtr == types.integer || (types.wide && word->typePtr == types.wide)) &&
         Tcl_GetWideIntFromObj(nullptr, word, &v) == TCL_OK;
}

// Appends an integer made without a text.
__attribute__((always_inline)) inline void appendInteger(Bytes& out, Tcl_WideInt v, Word& w) {
  char* at = out.room(9);
  at[0] = 'I';
  putRaw(at + 1, v);
  out.wrote(9);
  w.text = nullptr;
  w.number = true;
  w.value = static_cast<double>(v);
}

// Appends a word to a signature (Item says how).
__attribute__((always_inline)) inline void appendWord(Bytes& out, Tcl_Obj* word, Word& w) {
  if (word->bytes) {
    appendText(out, word->bytes, static_cast<std::size_t>(word->length), w);
    return;
  }
  const Tcl_ObjType* type = word->typePtr;
  if (type) {
    const NumberObjTypes& types = numberObjTypes();
    if (type == types.real) {
      double v = word->internalRep.doubleValue;
      char* at = out.room(9);
      at[0] = 'D';
      putRaw(at + 1, v);
      out.wrote(9);
      w.text = nullptr;
      w.number = !std::isnan(v);
      w.value = v;
      return;
    }
    Tcl_WideInt v = 0;
    if (integerOf(word, types, v)) {
      appendInteger(out, v, w);
      return;
    }
  }
  int length = 0;
  const char* s = Tcl_GetStringFromObj(word, &length);
  appendText(out, s, static_cast<std::size_t>(length), w);
}

bool textIs(const Word& w, std::string_view text) {
  return w.text && std::string_view(w.text, w.length) == text;
}

// Appends the value of an item's -tags option as Tk reads it, the tags one
// by one: 'T', their number and each as a word (a list of tags has no text
// to make, and its text would split into the same tags). False, with
// nothing appended, when the value is no list. With traits, what the tags
// say goes there.
bool appendTags(Bytes& out, Tcl_Obj* value, Traits* traits) {
  Tcl_Obj** tags = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, value, &n, &tags) != TCL_OK) return false;
  char* at = out.room(5);
  at[0] = 'T';
  putRaw(at + 1, static_cast<std::uint32_t>(n));
  out.wrote(5);
  Word w;
  bool layer = false;
  unsigned char mark = noMark;
  const char* element = nullptr;
  std::size_t length = 0;
  for (int t = 0; t < n; ++t) {
    appendWord(out, tags[t], w);
    if (!traits || !w.text || !w.length) continue;
    switch (w.text[0]) {
      case 'w':
        if (textIs(w, "wm")) layer = true;
        break;
      case 'i':
        if (textIs(w, "insertion")) mark = insertionMark;
        if (textIs(w, "insertionRegion")) mark = regionMark;
        break;
      case 'e':
        if (!element && w.length > 5 && std::memcmp(w.text, "elem:", 5) == 0) {
          element = w.text + 5;
          length = w.length - 5;
        }
        break;
      default:
        break;
    }
  }
  if (traits) {
    traits->mark = mark;
    if (layer && element) {
      traits->owner = element;
      traits->ownerLength = length;
    }
  }
  return true;
}

// Appends an element's tags as appendTags appends the list of them, each
// tag a text: "wm", "elem:" and the handle's text, "insertion" for a mark.
void appendElementTags(Bytes& out, const ElementTags& tags, Traits* traits) {
  char* at = out.room(5);
  at[0] = 'T';
  putRaw(at + 1, std::uint32_t{tags.insertion ? 3u : 2u});
  out.wrote(5);
  Word w;
  appendText(out, "wm", 2, w);
  appendText(out, "elem:", 5, tags.handle, tags.length);
  if (tags.insertion) appendText(out, "insertion", 9, w);
  if (traits) {
    traits->mark = tags.insertion ? insertionMark : noMark;
    traits->owner = tags.handle;
    traits->ownerLength = tags.length;
  }
}

// Whether a word of an item's command is the name of an option as Tk
// reads them: its coordinates end at the first word that starts with '-'
// and a lower case letter, and the words from it go in pairs.
bool optionName(const Word& w) {
  return w.text && w.length >= 2 && w.text[0] == '-' && w.text[1] >= 'a' && w.text[1] <= 'z';
}

// The number a word reads as, as Tcl_GetDoubleFromObj reads it (which
// reads an integer's or a double's value as it is, a NaN as none); false
// when it reads as none.
inline bool doubleOf(Tcl_Obj* word, double& v) {
  const NumberObjTypes& types = numberObjTypes();
  Tcl_WideInt i = 0;
  if (word->typePtr == types.real && !std::isnan(word->internalRep.doubleValue)) {
    v = word->internalRep.doubleValue;
    return true;
  }
  if (word->typePtr && integerOf(word, types, i)) {
    v = static_cast<double>(i);
    return true;
  }
  return Tcl_GetDoubleFromObj(nullptr, word, &v) == TCL_OK;
}

}  // namespace

// Appends the words to a signature.
void appendWords(Bytes& out, Tcl_Obj* const* words, int n) {
  Word w;
  for (int i = 0; i < n; ++i) appendWord(out, words[i], w);
}

// Appends the words of an item's command (those after "create") to a
// signature and tells its traits. The coordinates are the words from the
// second on that read as numbers; an option name reads as one only when it
// starts "-i" (-inf, -infinity), so only those are read. A null word
// among the coordinates stands for the integer at its place in
// `integers`, as an integer object without a text would (the words of
// the core's coordinates, which are never made then).
void appendItemWords(Bytes& out, Tcl_Obj* const* words, const int* integers,
                     const ElementTags* elementTags, int n, Traits& traits) {
  Word w, value;
  if (n > 0) appendWord(out, words[0], w);  // the kind
  int count = 0;                            // the coordinates read as numbers so far
  bool reading = true;
  auto point = [&](double v) {
    int axis = count % 2;
    if (count < 2) {
      traits.box[axis] = traits.box[axis + 2] = v;
    } else {
      traits.box[axis] = std::min(traits.box[axis], v);
      traits.box[axis + 2] = std::max(traits.box[axis + 2], v);
    }
    ++count;
  };
  bool named = false;
  int i = 1;
  while (i < n && !named) {
    Tcl_Obj* word = words[i++];
    if (!word) {
      appendInteger(out, integers[i - 1], w);
      if (reading) point(w.value);
      continue;
    }
    appendWord(out, word, w);
    named = optionName(w);
    if (!reading) continue;
    double v = w.value;
    if (w.text ? (!named || w.text[1] == 'i') && doubleOf(word, v) : w.number) {
      point(v);
    } else {
      reading = false;
    }
  }
  bool tagsRead = false;
  // From the first option name on, words[i] is the value of the word
  // before it.
  while (named && i < n) {
    bool isTags = w.text && w.length == 5 && std::memcmp(w.text, "-tags", 5) == 0;
    if (isTags && !words[i]) {
      appendElementTags(out, *elementTags, tagsRead ? nullptr : &traits);
      tagsRead = true;
    } else if (isTags && appendTags(out, words[i], tagsRead ? nullptr : &traits)) {
      tagsRead = true;
    } else {
      appendWord(out, words[i], value);
    }
    if (++i == n) break;
    appendWord(out, words[i++], w);
  }
  // An option name that read as a number: the numbers go on past it.
  auto numberAt = [&](int k, double& v) {
    if (words[k]) return doubleOf(words[k], v);
    v = static_cast<double>(integers[k]);
    return true;
  };
  for (double v = 0; reading && 1 + count < n && numberAt(1 + count, v);) point(v);
  traits.boxed = count >= 4 && count % 2 == 0;
}

}  // namespace canvasKeep
