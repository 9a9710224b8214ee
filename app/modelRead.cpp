// Reading a saved model: the text of a model file in the form the editor
// saves (modelScript) is read as data, never run. Its words are split as
// Tcl splits them (braces, quotes, backslash escapes), and each line makes
// its element through the very commands a running file would call
// (::modelFile::native::new, add, ref), so that a file read and a file run
// make the same model and meet the same checks. Anything outside that form
// (a procedure, a loop, a variable of another name, a substitution inside a
// word) makes the reader give up and free what it made: such a file is a
// script, loaded another way (scripts/modelFile.tcl).
//
// The reader takes time and memory in proportion to the text: one pass,
// the words of one command at a time, and a table of the named elements.
#include "app/modelLoad.h"

#include "model/modelScript.h"

#include <chrono>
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

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

class Parser {
 public:
  Parser(const char* text, int length) : p(text), end(text + length) {}

  // The line the next command starts on (1 for the first).
  int line = 1;

  // Skips blank lines and comments; false at the end of the text.
  bool nextCommand() {
    for (;;) {
      while (p < end && (isSpace(*p) || *p == '\n')) {
        if (*p == '\n') ++line;
        ++p;
      }
      if (p == end) return false;
      if (*p != '#') return true;
      // A comment runs to a line feed that no backslash escapes.
      while (p < end && *p != '\n') {
        if (*p == '\\' && p + 1 < end) {
          if (p[1] == '\n') ++line;
          p += 2;
        } else {
          ++p;
        }
      }
    }
  }

  // The words of the command that starts here, up to the end of its line
  // (nested: up to its closing bracket, which is passed).
  void command(std::vector<Word>& words, bool nested) {
    words.clear();
    for (;;) {
      skipSpace();
      if (p == end) {
        if (nested) throw NotTheForm();
        return;
      }
      char c = *p;
      if (c == '\n') {
        if (nested) throw NotTheForm();
        return;
      }
      if (c == ']' && nested) {
        ++p;
        return;
      }
      if (c == ';') throw NotTheForm();
      words.emplace_back();
      word(words.back(), nested);
    }
  }

 private:
  const char* p;
  const char* end;

  // Spaces between words, and a backslash before a line feed with the
  // spaces after it.
  void skipSpace() {
    for (;;) {
      if (p < end && isSpace(*p)) {
        ++p;
      } else if (p + 1 < end && p[0] == '\\' && p[1] == '\n') {
        ++line;
        p += 2;
      } else {
        return;
      }
    }
  }

  // A word must be followed by a space, the end of the command or the text.
  void endOfWord(bool nested) {
    if (p == end || isSpace(*p) || *p == '\n') return;
    if (*p == '\\' && p + 1 < end && p[1] == '\n') return;
    if (nested && *p == ']') return;
    throw NotTheForm();
  }

  // One backslash sequence at p, its character(s) appended to out.
  void backslash(std::string& out) {
    if (p + 1 < end && p[1] == '\n') {
      // A backslash, a line feed and the spaces after it: one space.
      ++line;
      p += 2;
      while (p < end && (*p == ' ' || *p == '\t')) ++p;
      out += ' ';
      return;
    }
    if (p + 1 == end) {
      out += '\\';
      ++p;
      return;
    }
    char buffer[16];
    int read = 0;
    // Tcl's own reading of an escape (\n, \r, \x41, \u00e4, \{ ...); the
    // text here ends with a NUL (a Tcl string), which ends any escape.
    int written = Tcl_UtfBackslash(p, &read, buffer);
    out.append(buffer, static_cast<std::size_t>(written));
    p += read;
  }

  void word(Word& w, bool nested) {
    char c = *p;
    if (c == '{') {
      braced(w.text);
    } else if (c == '"') {
      quoted(w.text);
    } else if (c == '[') {
      // One level of brackets, as a saved model has them: a bracket inside
      // one is no longer the form (and the reader never nests).
      if (nested) throw NotTheForm();
      ++p;
      w.kind = Word::Command;
      command(w.words, true);
    } else if (c == '$') {
      variable(w);
    } else {
      bare(w.text, nested);
      return;
    }
    endOfWord(nested);
  }

  void braced(std::string& out) {
    ++p;
    int depth = 1;
    const char* from = p;
    for (;;) {
      if (p == end) throw NotTheForm();
      char c = *p;
      if (c == '\\') {
        if (p + 1 < end && p[1] == '\n') {
          // The one substitution inside braces.
          out.append(from, static_cast<std::size_t>(p - from));
          backslash(out);
          from = p;
          continue;
        }
        p += p + 1 < end ? 2 : 1;
        continue;
      }
      if (c == '\n') ++line;
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) break;
      ++p;
    }
    out.append(from, static_cast<std::size_t>(p - from));
    ++p;
  }

  void quoted(std::string& out) {
    ++p;
    for (;;) {
      if (p == end) throw NotTheForm();
      char c = *p;
      if (c == '"') break;
      if (c == '$' || c == '[') throw NotTheForm();
      if (c == '\\') {
        backslash(out);
        continue;
      }
      if (c == '\n') ++line;
      out += c;
      ++p;
    }
    ++p;
  }

  // $e(N) or $eN: a digit-indexed element of the array e, or a variable of
  // the form saved before.
  void variable(Word& w) {
    ++p;
    w.kind = Word::Variable;
    if (p == end || *p != 'e') throw NotTheForm();
    const char* from = p++;
    bool array = p < end && *p == '(';
    if (array) ++p;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    if (p == digits || p - digits > 18) throw NotTheForm();
    if (array) {
      if (p == end || *p != ')') throw NotTheForm();
      ++p;
    }
    w.text.assign(from, static_cast<std::size_t>(p - from));
  }

  void bare(std::string& out, bool nested) {
    while (p < end) {
      char c = *p;
      if (isSpace(c) || c == '\n' || c == ';' || (nested && c == ']')) break;
      if (c == '$' || c == '[') throw NotTheForm();
      if (c == '\\') {
        if (p + 1 < end && p[1] == '\n') break;
        backslash(out);
        continue;
      }
      out += c;
      ++p;
    }
  }
};

// An element variable's name as a saved model writes it: e(N) or eN.
bool isElementName(const std::string& name) {
  std::size_t i = 1;
  if (name.size() < 2 || name[0] != 'e') return false;
  bool array = name[1] == '(';
  if (array) {
    if (name.back() != ')') return false;
    ++i;
  }
  std::size_t last = array ? name.size() - 1 : name.size();
  if (i == last || last - i > 18) return false;
  for (; i < last; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

bool isCommand(const Word& w, const char* name) {
  if (w.kind != Word::Text) return false;
  const std::string& t = w.text;
  return t == name ||
         (t.size() > 2 && t[0] == ':' && t[1] == ':' && t.compare(2, std::string::npos, name) == 0);
}

// A command of ours called by its procedure, as a script would call it.
struct Call {
  Tcl_ObjCmdProc* proc = nullptr;
  ClientData data = nullptr;
};

// The model being read, and what it made (freed unless it became the model).
class Reader {
 public:
  Reader(Tcl_Interp* interp, Tcl_Obj* file, Tcl_Obj* watch)
      : interp(interp), file(file), watch(watch) {
    for (int i = 0; i < 3; ++i) {
      static const char* const names[3] = {"::modelFile::native::new", "::modelFile::native::add",
                                           "::modelFile::native::ref"};
      Tcl_CmdInfo info;
      if (Tcl_GetCommandInfo(interp, names[i], &info) && info.isNativeObjectProc)
        calls[i] = {info.objProc, info.objClientData};
    }
    // The first watch comes with the first commands.
    lastWatch = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  ~Reader() {
    for (auto& v : variables) Tcl_DecrRefCount(v.second.handle);
    // The elements made, but the model's, the last made first: each is
    // then a leaf, and the teardown never nests, however deep the tree.
    for (std::size_t i = made.size(); i-- > 0;)
      if (!kept[i]) delete made[i];
  }

  // Reads the text: TCL_OK with the root (or "" when the text is not in the
  // saved form) as the result, or TCL_ERROR with the error.
  int read(const char* text, int length) {
    Parser parser(text, length);
    std::vector<Word> words;
    std::size_t commands = 0;
    try {
      while (parser.nextCommand()) {
        int line = parser.line;
        parser.command(words, false);
        if (words.empty()) continue;
        if (run(words) != TCL_OK) return failAt(line);
        if (++commands % 256 == 0 && watchNow() != TCL_OK) return TCL_ERROR;
      }
    } catch (const NotTheForm&) {
      return notTheForm();
    }
    if (!root) return notTheForm();
    // One watch more at the end: a read shorter than a tenth of a second
    // is judged by its time, its memory and Cancel too.
    if (watchNow(true) != TCL_OK) return TCL_ERROR;
    return finish();
  }

 private:
  struct Named {
    Tcl_Obj* handle;
    int made;  // its index in made
  };
  Tcl_Interp* interp;
  Tcl_Obj* file;
  Tcl_Obj* watch;
  Call calls[3];
  std::unordered_map<std::string, Named> variables;
  bool arrayUsed = false;
  std::vector<GeneratedLanguageObject*> made;
  std::vector<int> parentOf;  // the index in made of each one's parent, -1 for none
  std::vector<char> kept;
  GeneratedLanguageObject* root = nullptr;
  int rootMade = -1;
  std::chrono::steady_clock::time_point lastWatch;

  int notTheForm() {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }

  // The error of the command on the line, with the file and the line.
  int failAt(int line) {
    Tcl_Obj* message = Tcl_DuplicateObj(file);
    Tcl_AppendPrintfToObj(message, ":%d: ", line);
    Tcl_AppendObjToObj(message, Tcl_GetObjResult(interp));
    Tcl_SetObjResult(interp, message);
    Tcl_SetErrorCode(interp, "WM", "MODELFILE", "LOAD", nullptr);
    return TCL_ERROR;
  }

  // Calls the watcher about ten times a second (always: now, whatever the
  // time): its error stops the read.
  int watchNow(bool always = false) {
    if (!watch) return TCL_OK;
    auto now = std::chrono::steady_clock::now();
    if (!always && now - lastWatch < std::chrono::milliseconds(100)) return TCL_OK;
    lastWatch = now;
    return Tcl_EvalObjEx(interp, watch, TCL_EVAL_GLOBAL);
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
  int call(int which, const std::vector<Word>& words, Tcl_Obj* first, Tcl_Obj* last,
           int& parentMade) {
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
    parentMade = -1;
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

  // A new element's handle (the command's result): noted as made.
  Tcl_Obj* madeNow(int parent) {
    Tcl_Obj* handle = Tcl_GetObjResult(interp);
    GeneratedLanguageObject* element =
        dynamic_cast<GeneratedLanguageObject*>(VLObjectPointer(handle).get());
    made.push_back(element);
    parentOf.push_back(parent);
    kept.push_back(0);
    return handle;
  }

  // A model::new or model::add command: its element's handle, or null with
  // the error.
  Tcl_Obj* make(const std::vector<Word>& words) {
    if (words.empty()) throw NotTheForm();
    int parent = -1;
    if (isCommand(words[0], "model::new")) {
      if (call(0, words, nullptr, nullptr, parent) != TCL_OK) return nullptr;
      return madeNow(-1);
    }
    if (isCommand(words[0], "model::add")) {
      if (words.size() < 2 || words[1].kind != Word::Variable) throw NotTheForm();
      const Named* p = lookup(words[1]);
      if (!p) return nullptr;
      if (call(1, words, p->handle, nullptr, parent) != TCL_OK) return nullptr;
      return madeNow(p->made);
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
      if (!isElementName(name) || words[2].kind != Word::Command) throw NotTheForm();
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
      int parent = -1;
      return call(2, words, element->handle, target->handle, parent);
    }
    throw NotTheForm();
  }

  // The model read: the root's tree is kept, anything else made is freed.
  int finish() {
    if (std::string(root->getClassName()) != "Root") {
      Tcl_Obj* message = Tcl_NewStringObj("the model of \"", -1);
      Tcl_AppendObjToObj(message, file);
      Tcl_AppendStringsToObj(message, "\" is a ", root->getClassName(), ", not a Root", nullptr);
      Tcl_SetObjResult(interp, message);
      Tcl_SetErrorCode(interp, "WM", "MODELFILE", "LOAD", nullptr);
      return TCL_ERROR;
    }
    // Parents are made before their children: one pass marks the tree.
    for (std::size_t i = 0; i < made.size(); ++i) {
      int parent = parentOf[i];
      kept[i] = static_cast<int>(i) == rootMade ||
                (parent >= 0 && kept[static_cast<std::size_t>(parent)]);
    }
    Tcl_SetObjResult(interp, newVoidPointerObj(static_cast<Tclinter_Object*>(root)));
    return TCL_OK;
  }
};

// read text file ?watch?: the root of the model the text builds when it is
// in the saved form, "" when it is not (nothing is kept then); an error
// names the file and the line. The watch command is called about every
// tenth of a second; an error of it ends the read with that error.
int readCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3 && objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "text file ?watch?");
    return TCL_ERROR;
  }
  Tcl_Obj* text = objv[1];
  Tcl_Obj* file = objv[2];
  Tcl_Obj* watch = objc == 4 ? objv[3] : nullptr;
  int words = 0;
  if (watch && (Tcl_ListObjLength(nullptr, watch, &words) != TCL_OK || words == 0)) watch = nullptr;
  // The words are kept while the read runs (the watcher runs scripts).
  Tcl_IncrRefCount(text);
  Tcl_IncrRefCount(file);
  if (watch) Tcl_IncrRefCount(watch);
  int code;
  {
    Reader reader(interp, file, watch);
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(text, &length);
    code = reader.read(bytes, length);
  }
  Tcl_DecrRefCount(text);
  Tcl_DecrRefCount(file);
  if (watch) Tcl_DecrRefCount(watch);
  return code;
}

}  // namespace

int wm::registerModelReadCommands(Tcl_Interp* interp) {
  return createObjCommands(interp, {{"::modelFile::native::read", readCmd}});
}
