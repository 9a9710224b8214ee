// The command line of pathc: no options, one parameter (the input file).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "runtime/pathc/pathc.h"

// Turns the command line into an input buffer for the scanner. ParseCommandLine runs dak_init,
// which stores the file name's string index as property 1 of a new key, then reads it back and
// opens the file. Without a parameter it uses standard input, and a file that cannot be opened
// ends the program.
DefTableKey InputFile = nullptr;
DefTableKey DAK_InputFile = nullptr;
int error_count = 0;

namespace {
// The option table is empty but for a placeholder that is never consulted.
struct DakOption {
  const char* name;
};
const DakOption dak_options[] = {{"dummy"}};

const char* fileerrmsg = "%p: cannot open %f for reading";
int fileerrmsgusage = 0;
}  // namespace

// dak_init sets the format again, so a call made before ParseCommandLine has no effect.
void SetFileErr(const char* fmt, int usage) {
  fileerrmsg = fmt;
  fileerrmsgusage = usage;
}

int dak_string(const char* text) { return stostr(text, static_cast<int>(strlen(text))); }
int dak_atos(const char* text) { return dak_string(text); }

void dak_error(const char* option, const char* text) {
  if (option)
    fprintf(stderr, "%s %s\n", option, text);
  else
    fprintf(stderr, "%s\n", text);
  error_count++;
}

void dak_usage(const char* prog) {
  fprintf(stderr, "Usage: %s [options] parameters\n", prog);
  fputs("  Items marked with * may be repeated.\n", stderr);
  fputs("  Options:\n", stderr);
  fputs("  Parameters:\n", stderr);
  fputs("    InputFile File to be processed\n", stderr);
  exit(1);
}

void dak_init(int argc, char* argv[]) {
  (void)dak_options;
  SetFileErr("%p: cannot open %f for reading", 0);
  // No options: every argument is a parameter.
  int i = 1;
  if (i < argc) {
    DefTableKey k = NewKey();
    int index = dak_string(argv[i]);
    Setint(1, k, index, index);
    DAK_InputFile = InputFile = k;
    i++;
  }
  // A second parameter or an error already counted ends the program here with status 1.
  if (i < argc || error_count > 0) dak_usage(argv[0]);
}

void ParseCommandLine(int argc, char* argv[]) {
  dak_init(argc, argv);
  if (!InputFile) {
    initBuf("stdin", 0);
    return;
  }
  const char* name = strng[Getint(1, InputFile, 0)];
  int fd = open(name, O_RDONLY);
  if (fd >= 0) {
    initBuf(name, fd);
    return;
  }
  // Expands %p, %f and %%; other codes print nothing. A lone % at the end must break out, or p++
  // would pass the NUL.
  for (const char* p = fileerrmsg; *p; p++) {
    if (*p != '%') {
      fputc(*p, stderr);
      continue;
    }
    p++;
    if (*p == 'p')
      fputs(argv[0], stderr);
    else if (*p == 'f')
      fputs(name, stderr);
    else if (*p == '%')
      fputc('%', stderr);
    else if (*p == '\0')
      break;
  }
  fputc('\n', stderr);
  // dak_usage does not return, so status 2 is reached only when the usage flag is 0.
  if (fileerrmsgusage) dak_usage(argv[0]);
  exit(2);
}
