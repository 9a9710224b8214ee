// Reading a saved model: the text of a model file in the form the editor
// saves (modelScript) is read as data, never run. Tcl's own parser
// (Tcl_ParseCommand) splits its commands into words, and each line makes
// its element through the very commands a running file would call
// (::modelFile::native::new, add, ref), so that a file read and a file run
// make the same model and meet the same checks. Anything outside that form
// (a procedure, a loop, a variable of another name, a substitution inside a
// word, two commands on a line) makes the reader give up and free what it
// made: such a file is a script, loaded another way (scripts/base/modelFile.tcl).
//
// The reader takes time and memory in proportion to the text: one pass,
// the words of one command at a time, and a table of the named elements.
// It is a command of its own that the event loop steps a slice at a time,
// so that no timer or idle handler runs while it is inside a step; the
// elements it made stay its own, out of every model, until it hands the
// root over.
#include "app/modelLoad.h"

#include "model/modelScript.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "tcl/objCommands.h"

namespace {

// What a word is: a plain text (its substitutions done), a variable read
// ($e(N), the name without the dollar) or a bracketed command.
struct Word {
  enum Kind { Text, Variable, Command } kind = Text;
  std::string text;         // the text, or the variable's name
  std::vector<Word> words;  // a command's words
};

// The text is not in the saved form: the reader stops and gives up.
struct NotTheForm {};

// Tcl's parser goes one call deeper for each bracket nested in another: it
// is given at most this many brackets at once, whatever the text (a saved
// line has one pair).
constexpr std::size_t bracketBound = 2000;

// A parse of Tcl's, freed with its scope.
struct Parse {
  Tcl_Parse p;
  bool filled = false;
  Parse() = default;
  Parse(const Parse&) = delete;
  Parse& operator=(const Parse&) = delete;
  ~Parse() { clear(); }
  void clear() {
    if (filled) Tcl_FreeParse(&p);
    filled = false;
  }
  // Tcl_ParseCommand on the bytes; false on a parse error.
  bool of(const char* from, std::size_t length, bool nested) {
    clear();
    int code = Tcl_ParseCommand(nullptr, from, static_cast<int>(length), nested ? 1 : 0, &p);
    filled = true;
    return code == TCL_OK;
  }
};

// An element variable's name as a saved model writes it: e(N) or eN.
bool isElementName(const char* name, std::size_t size) {
  std::size_t i = 1;
  if (size < 2 || name[0] != 'e') return false;
  bool array = name[1] == '(';
  if (array) {
    if (name[size - 1] != ')') return false;
    ++i;
  }
  std::size_t last = array ? size - 1 : size;
  if (i == last || last - i > 18) return false;
  for (; i < last; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::size_t newlines(const char* from, const char* to) {
  return static_cast<std::size_t>(std::count(from, to, '\n'));
}

// The commands of a text, a command's words at a time, as Tcl's parser
// splits them; only the words of the saved form are taken.
class Splitter {
 public:
  Splitter(const char* text, std::size_t length) : p(text), end(text + length) {}

  // The line the last command read starts on (1 for the first).
  std::size_t line = 1;

  // The words of the next command; false at the end of the text.
  bool next(std::vector<Word>& words) {
    words.clear();
    while (p < end) {
      parseHere();
      const Tcl_Parse& parse = whole.p;
      const char* after = parse.commandStart + parse.commandSize;
      line = nextLine + newlines(p, parse.commandStart);
      nextLine = line + newlines(parse.commandStart, after);
      bool last = parse.term == end;
      if (!last && *parse.term == ';') throw NotTheForm();
      p = after;
      if (parse.numWords == 0) continue;
      wordsOf(parse, words, false);
      return true;
    }
    return false;
  }

 private:
  const char* p;
  const char* end;
  std::size_t nextLine = 1;  // the line p is on
  Parse whole;

  // Parses the command at p, giving Tcl's parser no more brackets than the
  // bound: first a window no longer than the bound, then one twice as long
  // while the command runs past it, as long as the brackets Tcl may take
  // for substitutions (those after no backslash or an even run of them;
  // all of them the command's) stay within the bound. A parse error is no
  // saved form.
  void parseHere() {
    std::size_t remaining = static_cast<std::size_t>(end - p);
    std::size_t window = std::min(remaining, bracketBound);
    std::size_t brackets = 0;  // counted in [p, p + scanned)
    std::size_t scanned = 0;
    bool escaped = false;  // the byte at scanned follows an odd run of backslashes
    for (;;) {
      bool ok = whole.of(p, window, false);
      bool cut = window < remaining;
      if (ok && (!cut || whole.p.term < p + window)) return;
      if (!cut || (!ok && !whole.p.incomplete)) throw NotTheForm();
      std::size_t grown = std::min(remaining, 2 * window);
      while (scanned < grown) {
        char c = p[scanned];
        if (c == '[' && !escaped) {
          if (brackets == bracketBound) break;
          ++brackets;
        }
        escaped = c == '\\' && !escaped;
        ++scanned;
      }
      if (scanned <= window) throw NotTheForm();
      window = scanned;
    }
  }

  // The text of a word's tokens (the count after the word's own token),
  // substitutions done: only text and backslash sequences, and a dollar
  // sign only inside braces (elsewhere it would be a variable's, were it
  // followed by a name).
  static std::string textOf(const Tcl_Token* token, int count, bool braced) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      const Tcl_Token& t = token[i];
      if (t.type == TCL_TOKEN_TEXT) {
        if (!braced && std::memchr(t.start, '$', static_cast<std::size_t>(t.size)))
          throw NotTheForm();
        out.append(t.start, static_cast<std::size_t>(t.size));
      } else if (t.type == TCL_TOKEN_BS) {
        char buffer[16];
        int written = Tcl_UtfBackslash(t.start, nullptr, buffer);
        out.append(buffer, static_cast<std::size_t>(written));
      } else {
        throw NotTheForm();
      }
    }
    return out;
  }

  // The words of a parsed command; nested, a command inside brackets,
  // which holds no brackets itself.
  void wordsOf(const Tcl_Parse& parse, std::vector<Word>& words, bool nested) {
    const Tcl_Token* token = parse.tokenPtr;
    for (int w = 0; w < parse.numWords; ++w) {
      const Tcl_Token& word = *token;
      if (word.type != TCL_TOKEN_WORD && word.type != TCL_TOKEN_SIMPLE_WORD) throw NotTheForm();
      const Tcl_Token* parts = token + 1;
      int count = word.numComponents;
      words.emplace_back();
      Word& out = words.back();
      // (A variable's token is followed by those of its name and index.)
      bool alone = count >= 1 && parts[0].start == word.start && parts[0].size == word.size;
      if (alone && parts[0].type == TCL_TOKEN_VARIABLE) {
        out.kind = Word::Variable;
        out.text.assign(word.start + 1, static_cast<std::size_t>(word.size - 1));
        if (!isElementName(out.text.data(), out.text.size())) throw NotTheForm();
      } else if (alone && parts[0].type == TCL_TOKEN_COMMAND) {
        if (nested) throw NotTheForm();
        out.kind = Word::Command;
        bracketed(parts[0], out.words);
      } else {
        out.text = textOf(parts, count, word.start[0] == '{');
      }
      token += 1 + count;
    }
  }

  // The one command between the brackets of the token: none before it on
  // a line of its own, no comment, nothing after it.
  void bracketed(const Tcl_Token& command, std::vector<Word>& words) {
    const char* inside = command.start + 1;
    const char* close = command.start + command.size - 1;
    Parse nested;
    if (!nested.of(inside, static_cast<std::size_t>(close + 1 - inside), true)) throw NotTheForm();
    const Tcl_Parse& parse = nested.p;
    if (parse.commentSize > 0 || parse.numWords == 0 || parse.term != close) throw NotTheForm();
    for (const char* c = inside; c < parse.commandStart; ++c)
      if (*c == '\n' && (c == inside || c[-1] != '\\')) throw NotTheForm();
    wordsOf(parse, words, true);
  }
};

bool isCommand(const Word& w, const char* name) {
  if (w.kind != Word::Text) return false;
  const std::string& t = w.text;
  return t == name ||
         (t.size() > 2 && t[0] == ':' && t[1] == ':' && t.compare(2, std::string::npos, name) == 0);
}

// A command of ours called by its procedure, with the words a script would
// call it with (tcl/tclProc.cpp's head says why the reader goes this road).
struct Call {
  Tcl_ObjCmdProc* proc = nullptr;
  ClientData data = nullptr;
};

// The model being read, and what it made (freed unless it became the model).
class Reader {
 public:
  // What a step answers.
  enum class State { More, Read, Other, Failed, Taken };

  Reader(Tcl_Interp* interp, Tcl_Obj* text, Tcl_Obj* file)
      : interp(interp), text(text), file(file) {
    Tcl_IncrRefCount(text);
    Tcl_IncrRefCount(file);
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(text, &length);
    splitter = new Splitter(bytes, static_cast<std::size_t>(length));
    // The commands' procedures, taken once, for the native object commands
    // only: the reader's road around the interpreter (tcl/tclProc.cpp).
    for (int i = 0; i < 3; ++i) {
      static const char* const names[3] = {"::modelFile::native::new", "::modelFile::native::add",
                                           "::modelFile::native::ref"};
      Tcl_CmdInfo info;
      if (Tcl_GetCommandInfo(interp, names[i], &info) && info.isNativeObjectProc)
        calls[i] = {info.objProc, info.objClientData};
    }
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  ~Reader() {
    release();
    Tcl_DecrRefCount(text);
    Tcl_DecrRefCount(file);
  }

  State state = State::More;

  // Reads on for about the milliseconds (at least one command; all of the
  // text for 0). TCL_OK with the state (More, Read or Other), or TCL_ERROR
  // with the error; but More, what it made is freed.
  int step(long milliseconds) {
    if (state != State::More) return over();
    // The elements made are no one's but the reader's: none has a handler.
    StructureObject::Unobserved unobserved;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int code = TCL_OK;
    try {
      if (!checked && rawControl() != TCL_OK) return failed();
      checked = true;
      std::vector<Word> words;
      for (;;) {
        if (!splitter->next(words)) {
          state = root ? State::Read : State::Other;
          break;
        }
        if (run(words) != TCL_OK) {
          code = failAt(splitter->line);
          break;
        }
        if (++commands % 256 == 0 && milliseconds > 0 &&
            std::chrono::steady_clock::now() >= until) {
          break;
        }
      }
    } catch (const NotTheForm&) {
      state = State::Other;
    }
    if (code != TCL_OK) return failed();
    if (state == State::Other) release();
    return TCL_OK;
  }

  // Hands the model read over: TCL_OK with its root, or TCL_ERROR when
  // its root is no Root (nothing is kept then).
  int take() {
    if (state != State::Read) return over();
    if (std::string(root->getClassName()) != "Root") {
      Tcl_Obj* message = Tcl_NewStringObj("the model of \"", -1);
      Tcl_AppendObjToObj(message, file);
      Tcl_AppendStringsToObj(message, "\" is a ", root->getClassName(), ", not a Root", nullptr);
      Tcl_SetObjResult(interp, message);
      Tcl_SetErrorCode(interp, "WM", "MODELFILE", "LOAD", nullptr);
      return failed();
    }
    // Parents are made before their children: one pass marks the tree.
    for (std::size_t i = 0; i < made.size(); ++i) {
      int parent = parentOf[i];
      kept[i] = static_cast<int>(i) == rootMade ||
                (parent >= 0 && kept[static_cast<std::size_t>(parent)]);
    }
    Tcl_SetObjResult(interp, newVoidPointerObj(static_cast<Tclinter_Object*>(root)));
    release();
    state = State::Taken;
    return TCL_OK;
  }

 private:
  struct Named {
    Tcl_Obj* handle;
    int made;  // its index in made
  };
  Tcl_Interp* interp;
  Tcl_Obj* text;
  Tcl_Obj* file;
  Splitter* splitter;
  Call calls[3];
  std::size_t commands = 0;
  bool checked = false;  // the text holds no raw ^Z
  std::unordered_map<std::string, Named> variables;
  bool arrayUsed = false;
  std::vector<GeneratedLanguageObject*> made;
  std::vector<int> parentOf;  // the index in made of each one's parent, -1 for none
  std::vector<char> kept;
  GeneratedLanguageObject* root = nullptr;
  int rootMade = -1;

  // Frees what the read made but the model handed over, and the text's
  // splitter.
  void release() {
    for (auto& v : variables) Tcl_DecrRefCount(v.second.handle);
    variables.clear();
    // The elements made, but the model's, the last made first: each is
    // then a leaf, and the teardown never nests, however deep the tree.
    for (std::size_t i = made.size(); i-- > 0;)
      if (!kept[i]) delete made[i];
    made.clear();
    parentOf.clear();
    kept.clear();
    root = nullptr;
    delete splitter;
    splitter = nullptr;
  }

  int failed() {
    state = State::Failed;
    release();
    return TCL_ERROR;
  }

  int over() {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("the read is over", -1));
    return TCL_ERROR;
  }

  // The error (the interpreter's result) with the file and the line.
  int failAt(std::size_t line) {
    Tcl_Obj* message = Tcl_DuplicateObj(file);
    Tcl_AppendPrintfToObj(message, ":%lu: ", static_cast<unsigned long>(line));
    Tcl_AppendObjToObj(message, Tcl_GetObjResult(interp));
    Tcl_SetObjResult(interp, message);
    Tcl_SetErrorCode(interp, "WM", "MODELFILE", "LOAD", nullptr);
    return TCL_ERROR;
  }

  // A raw ^Z in the text is an error of its line: Tcl's source stops
  // reading a file there, and the reader would read on. (A save writes
  // it as an escape.)
  int rawControl() {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(text, &length);
    const char* at =
        static_cast<const char*>(std::memchr(bytes, '\x1a', static_cast<std::size_t>(length)));
    if (!at) return TCL_OK;
    Tcl_SetObjResult(
        interp,
        Tcl_NewStringObj(
            "a raw ^Z (\\x1a), where Tcl stops reading a file: a saved model writes it as \\x1a",
            -1));
    return failAt(1 + newlines(bytes, at));
  }

  // The handle a variable word names, or null with Tcl's error.
  const Named* lookup(const Word& w) {
    auto found = variables.find(w.text);
    if (found != variables.end()) return &found->second;
    std::string message = "can't read \"" + w.text + "\": ";
    bool array = w.text.find('(') != std::string::npos;
    message += array && arrayUsed ? "no such element in array" : "no such variable";
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
    return nullptr;
  }

  // Calls one of our commands (0 new, 1 add, 2 ref) with the words: the
  // command's name, then the parent's handle (add, ref), then texts, and
  // for ref the target's handle last.
  int call(int which, const std::vector<Word>& words, Tcl_Obj* first, Tcl_Obj* last) {
    const Call& c = calls[which];
    if (!c.proc) {
      Tcl_SetObjResult(interp, Tcl_NewStringObj("the model commands are missing", -1));
      return TCL_ERROR;
    }
    std::size_t to = last ? words.size() - 1 : words.size();
    for (std::size_t i = first ? 2 : 1; i < to; ++i)
      if (words[i].kind != Word::Text) throw NotTheForm();
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    objv.push_back(Tcl_NewStringObj(words[0].text.data(), static_cast<int>(words[0].text.size())));
    std::size_t from = 1;
    if (first) {
      objv.push_back(first);
      from = 2;
    }
    for (std::size_t i = from; i < to; ++i) {
      objv.push_back(
          Tcl_NewStringObj(words[i].text.data(), static_cast<int>(words[i].text.size())));
    }
    if (last) objv.push_back(last);
    for (Tcl_Obj* o : objv) Tcl_IncrRefCount(o);
    Tcl_ResetResult(interp);
    int code = c.proc(c.data, interp, static_cast<int>(objv.size()), objv.data());
    for (Tcl_Obj* o : objv) Tcl_DecrRefCount(o);
    return code;
  }

  // A new element's handle (the command's result): noted as made. Its
  // values (the words from the first role on) give no reference: a file
  // names only the elements it makes, by model::ref.
  Tcl_Obj* madeNow(int parent, const std::vector<Word>& words, std::size_t firstRole) {
    Tcl_Obj* handle = Tcl_GetObjResult(interp);
    GeneratedLanguageObject* element =
        dynamic_cast<GeneratedLanguageObject*>(VLObjectPointer(handle).get());
    made.push_back(element);
    parentOf.push_back(parent);
    kept.push_back(0);
    for (std::size_t i = firstRole; i + 1 < words.size(); i += 2) {
      if (!dynamic_cast<ObservedRef*>(element->findRole(words[i].text.c_str()))) continue;
      std::string message = "the reference \"" + words[i].text + "\" of a " +
                            element->getClassName() + " is given as a handle (\"" +
                            words[i + 1].text +
                            "\"): a file names only the elements it makes, by model::ref";
      Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
      return nullptr;
    }
    return handle;
  }

  // A model::new or model::add command: its element's handle, or null with
  // the error.
  Tcl_Obj* make(const std::vector<Word>& words) {
    if (words.empty()) throw NotTheForm();
    if (isCommand(words[0], "model::new")) {
      if (call(0, words, nullptr, nullptr) != TCL_OK) return nullptr;
      return madeNow(-1, words, 2);
    }
    if (isCommand(words[0], "model::add")) {
      if (words.size() < 2 || words[1].kind != Word::Variable) throw NotTheForm();
      const Named* p = lookup(words[1]);
      if (!p) return nullptr;
      if (call(1, words, p->handle, nullptr) != TCL_OK) return nullptr;
      return madeNow(p->made, words, 4);
    }
    throw NotTheForm();
  }

  int run(const std::vector<Word>& words) {
    if (isCommand(words[0], "set")) {
      if (words.size() != 3 || words[1].kind != Word::Text) throw NotTheForm();
      const std::string& name = words[1].text;
      if (name == "::vlAccess::rootNode") {
        if (words[2].kind != Word::Variable) throw NotTheForm();
        const Named* n = lookup(words[2]);
        if (!n) return TCL_ERROR;
        root = n->made >= 0 ? made[static_cast<std::size_t>(n->made)] : nullptr;
        rootMade = n->made;
        return TCL_OK;
      }
      if (!isElementName(name.data(), name.size()) || words[2].kind != Word::Command)
        throw NotTheForm();
      Tcl_Obj* handle = make(words[2].words);
      if (!handle) return TCL_ERROR;
      Tcl_IncrRefCount(handle);
      auto found = variables.find(name);
      if (found != variables.end()) {
        Tcl_DecrRefCount(found->second.handle);
        found->second = {handle, static_cast<int>(made.size()) - 1};
      } else {
        variables.emplace(name, Named{handle, static_cast<int>(made.size()) - 1});
      }
      if (name[1] == '(') arrayUsed = true;
      return TCL_OK;
    }
    if (isCommand(words[0], "model::add")) return make(words) ? TCL_OK : TCL_ERROR;
    if (isCommand(words[0], "model::ref")) {
      if (words.size() != 4 || words[1].kind != Word::Variable || words[2].kind != Word::Text ||
          words[3].kind != Word::Variable) {
        throw NotTheForm();
      }
      const Named* element = lookup(words[1]);
      if (!element) return TCL_ERROR;
      const Named* target = lookup(words[3]);
      if (!target) return TCL_ERROR;
      return call(2, words, element->handle, target->handle);
    }
    throw NotTheForm();
  }
};

const char* const stateWords[] = {"more", "read", "other", "failed", "taken"};

// $reader step milliseconds: reads on for about the milliseconds; answers
// "more" while text is left, "read" when all of it made the model (taken
// with $reader take), "other" when it is not in the saved form (nothing
// is kept then); an error names the file and the line, and keeps nothing.
// $reader take: the root of the model read.
int readerCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Reader* reader = static_cast<Reader*>(data);
  static const char* const subcommands[] = {"step", "take", nullptr};
  int which = 0;
  if (objc < 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "step milliseconds | take");
    return TCL_ERROR;
  }
  if (Tcl_GetIndexFromObj(interp, objv[1], subcommands, "subcommand", 0, &which) != TCL_OK)
    return TCL_ERROR;
  if (objc != 3 - which) {
    Tcl_WrongNumArgs(interp, 2, objv, which ? "" : "milliseconds");
    return TCL_ERROR;
  }
  if (which == 1) return reader->take();
  long milliseconds = 0;
  if (Tcl_GetLongFromObj(interp, objv[2], &milliseconds) != TCL_OK) return TCL_ERROR;
  if (reader->step(milliseconds < 1 ? 1 : milliseconds) != TCL_OK) return TCL_ERROR;
  Tcl_SetObjResult(interp, Tcl_NewStringObj(stateWords[static_cast<int>(reader->state)], -1));
  return TCL_OK;
}

void deleteReader(ClientData data) { delete static_cast<Reader*>(data); }

// reader text file: a read of the text (the file names it in errors) as a
// command of its own (readerCmd), which frees what it holds when deleted.
int newReaderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "text file");
    return TCL_ERROR;
  }
  static unsigned long readers = 0;
  std::string name = "::modelFile::native::reader" + std::to_string(++readers);
  Tcl_CreateObjCommand(interp, name.c_str(), readerCmd, new Reader(interp, objv[1], objv[2]),
                       deleteReader);
  Tcl_SetObjResult(interp, Tcl_NewStringObj(name.c_str(), -1));
  return TCL_OK;
}

// read text file: the root of the model the text builds when it is in the
// saved form, "" when it is not (nothing is kept then); an error names the
// file and the line. The whole text in one go.
int readCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "text file");
    return TCL_ERROR;
  }
  Reader reader(interp, objv[1], objv[2]);
  if (reader.step(0) != TCL_OK) return TCL_ERROR;
  if (reader.state == Reader::State::Read) return reader.take();
  Tcl_ResetResult(interp);
  return TCL_OK;
}

}  // namespace

int wm::registerModelReadCommands(Tcl_Interp* interp) {
  return createObjCommands(interp, {{"::modelFile::native::read", readCmd},
                                    {"::modelFile::native::reader", newReaderCmd}});
}
