// Times ::c::getFormattedText, called as a script would call it, on texts of
// 1 KB to 1 MB, without line ends (words) and with them (a sentence per line),
// at the maximum widths 0 and 200, under the canvas layer (Tk fonts) and the
// recording layer (fixed metrics, every call logged).
//
// The wrapping is meant to cost about the same per character whatever the
// length of the text, so the time per character (us/char) should stay flat
// as the text grows; the last column compares it with that of the smallest
// text. Under the recording layer the measurements per character are shown
// too. Needs a display: xvfb-run -a build/textWrapping [--max BYTES]
// [--layer canvas|recording] [--free-fonts 1].
//
// In the editor the window's widgets use the default font. Tk frees a font
// that no widget uses at the end of each command and loads it again for the
// next measurement, which costs far more than measuring; so a hidden label
// holds the font here, unless --free-fonts 1 asks for that slower setting.
#include <tcl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tcl/BasicTypes.h"
#include "app/Startup.h"

namespace {

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

Tcl_Interp* interp = nullptr;

void evalOrDie(const std::vector<Tcl_Obj*>& words) {
  for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
  const int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()),
                                const_cast<Tcl_Obj**>(words.data()), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  if (code != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    std::exit(1);
  }
}

Tcl_Obj* word(const std::string& s) {
  return Tcl_NewStringObj(s.data(), static_cast<int>(s.size()));
}

struct TextKind {
  const char* name;
  const char* piece;
};
const TextKind kinds[] = {
    {"words", "The quick brown fox jumps over the lazy dog "},
    {"lines", "The quick brown fox jumps over the lazy.\n"},
};

std::string sampleText(const TextKind& kind, size_t n) {
  std::string s;
  while (s.size() < n) s += kind.piece;
  s.resize(n);
  return s;
}

long long countLines(const char* s) {
  long long n = 1;
  for (; *s; ++s) n += *s == '\n';
  return n;
}

// Wraps the text once (small texts until a fifth of a second has passed)
// and prints the time per character.
double run(const std::string& layer, const TextKind& kind, size_t size, int maxWidth,
           double firstPerChar) {
  const std::string text = sampleText(kind, size);
  Tcl_Obj* textObj = word(text);
  Tcl_IncrRefCount(textObj);
  const bool recording = layer == "recording";
  int reps = 0;
  long long outLines = 0, calls = 0;
  double total = 0;
  do {
    if (recording) evalOrDie({word("::rec::reset")});
    const auto t0 = std::chrono::steady_clock::now();
    evalOrDie(
        {word("::c::getFormattedText"), textObj, word("TkDefaultFont"), Tcl_NewIntObj(maxWidth)});
    total += seconds(t0);
    outLines = countLines(Tcl_GetStringResult(interp));
    if (recording) {
      int entries = 0;
      Tcl_ListObjLength(nullptr, Tcl_GetVar2Ex(interp, "::rec::entries", nullptr, TCL_GLOBAL_ONLY),
                        &entries);
      calls = entries;
    }
    ++reps;
  } while (total < 0.2 && size < 100000);
  if (recording) evalOrDie({word("::rec::reset")});
  Tcl_DecrRefCount(textObj);

  const double perChar = total / reps / static_cast<double>(size) * 1e6;
  std::printf("%-9s %-5s %8zu B  max %3d  %9.3f s  %8.3f us/char  %8lld lines", layer.c_str(),
              kind.name, size, maxWidth, total / reps, perChar, outLines);
  if (recording) std::printf("  %5.2f measures/char", static_cast<double>(calls) / size);
  if (firstPerChar > 0) std::printf("  x%.2f", perChar / firstPerChar);
  std::printf("\n");
  std::fflush(stdout);
  return perChar;
}

}  // namespace

int main(int argc, char** argv) {
  size_t maxSize = 1000000;
  std::vector<std::string> layers = {"canvas", "recording"};
  bool freeFonts = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--max") == 0) {
      maxSize = std::strtoul(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--layer") == 0) {
      layers = {argv[i + 1]};
    } else if (std::strcmp(argv[i], "--free-fonts") == 0) {
      freeFonts = std::strcmp(argv[i + 1], "0") != 0;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--max BYTES] [--layer canvas|recording] [--free-fonts 0|1]\n",
                   argv[0]);
      return 2;
    }
  }

  initTclLibrary(argv[0]);
  registerExitFlag();
  staticInit();
  interp = Tcl_CreateInterp();
  if (appInit(interp) != TCL_OK) {
    std::fprintf(stderr, "start-up failed: %s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  evalOrDie({word("wm"), word("withdraw"), word(".")});
  if (!freeFonts)
    evalOrDie({word("label"), word(".fontHolder"), word("-font"), word("TkDefaultFont")});
  evalOrDie({word("source"), word(WM_SCRIPTS_DIR "/layers.tcl")});

  for (const std::string& layer : layers) {
    evalOrDie({word("::scripts::loadLayer"), word(layer)});
    for (const TextKind& kind : kinds) {
      for (int maxWidth : {0, 200}) {
        double first = 0;
        for (size_t size = 1000; size <= maxSize; size *= 10) {
          const double perChar = run(layer, kind, size, maxWidth, first);
          if (first == 0) first = perChar;
        }
      }
    }
  }
  Tcl_Exit(0);
}
