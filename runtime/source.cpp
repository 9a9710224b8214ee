// The source buffer and the scanner auxiliaries that use it.
#include "runtime/source.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

SrcBuf* SrcBuffer = nullptr;
char* StartLine = nullptr;

namespace {

constexpr unsigned kStep = 4096;

char* readArea(SrcBuf* b) { return b->memblock + b->maxline; }

[[noreturn]] void failErrno(const char* what) {
  std::perror(what);
  std::exit(1);
}

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stderr);
  std::exit(1);
}

// A block for the current sizes, with the text from TextStart to the end of
// the data at the same offsets as in the old one.
void regrow(SrcBuf* b, unsigned oldMaxline) {
  std::size_t size = static_cast<std::size_t>(b->readsiz) + b->maxline + 1;
  char* block = static_cast<char*>(std::malloc(size));
  if (!block) failErrno("refillBuf (Text buffer)");
  char* oldRead = b->memblock + oldMaxline;
  char* newRead = block + b->maxline;
  // Offsets count from the read area, so text in the carry area keeps its negative ones.
  long startOff = b->TextStart - oldRead;  // may be negative (carry area)
  long endOff = static_cast<long>(b->count);
  if (endOff > startOff)
    std::memcpy(newRead + startOff, oldRead + startOff,
                static_cast<std::size_t>(endOff - startOff));
  b->charend = newRead + (b->charend - oldRead);
  b->TextStart = newRead + startOff;
  std::free(b->memblock);
  b->memblock = block;
}

}  // namespace

char* TEXTSTART() { return SrcBuffer->TextStart; }

// Sets charend just after the last '\n' from p on; '\r' counts only when there is no '\n', so
// "a\rb\nc" is cut before the c. Without either, charend stays.
int FullLine(char* p) {
  SrcBuf* b = SrcBuffer;
  char* end = readArea(b) + b->count;
  for (char* q = end; q > p; --q)
    if (q[-1] == '\n') {
      b->charend = q;
      return 1;
    }
  for (char* q = end; q > p; --q)
    if (q[-1] == '\r') {
      b->charend = q;
      return 1;
    }
  return 0;
}

// Drops the text before p and reads on after the rest; pointers into the buffer are void
// afterwards, since bytes or the whole block may move.
void refillBuf(char* p) {
  SrcBuf* b = SrcBuffer;
  if (!b) fail("refillBuf: module never initialized\n");
  // A NUL before charend comes from the input itself, not from the sentinel, and ends the program.
  if (p < b->memblock || p > b->charend || (*p == '\0' && p != b->charend))
    fail("refillBuf: invalid argument\n");
  *b->charend = b->sentinelSav;
  b->charend = p;
  char* dataEnd = readArea(b) + b->count;
  unsigned rest = static_cast<unsigned>(dataEnd - p);
  if (rest == 0) {
    b->TextStart = readArea(b);
    b->count = 0;
  } else if (p < readArea(b)) {
    b->TextStart = p;
  } else {
    // The carry takes the odd part, whole steps stay in the read area: rest 5000 puts 904 bytes in
    // the carry and leaves count 4096; rest 4096 leaves 0.
    unsigned a = rest % kStep;
    if (a == 0) a = kStep;
    char* from = p;
    char* oldBlock = nullptr;
    if (b->maxline < a) {
      b->maxline = a;
      oldBlock = b->memblock;
      b->memblock =
          static_cast<char*>(std::malloc(static_cast<std::size_t>(b->readsiz) + b->maxline + 1));
      if (!b->memblock) failErrno("refillBuf (Text buffer)");
    }
    b->TextStart = readArea(b) - a;
    b->count = rest - a;
    char* to = b->TextStart;
    // Copying upward is right within one block, as the target lies lower.
    for (unsigned i = 0; i < rest; ++i) *to++ = *from++;
    std::free(oldBlock);
    b->charend = b->TextStart;
  }

  unsigned n = b->count;
  for (;;) {
    // Only bytes of the last read are searched; a short read without a line end leads to another.
    if (b->count > n && FullLine(readArea(b) + n)) break;
    if (b->EndOfFile) break;
    unsigned want;
    if (b->count == b->readsiz) {
      b->readsiz += kStep;
      regrow(b, b->maxline);
      want = kStep;
    } else {
      want = b->readsiz - b->count;
    }
    n = b->count;
    ssize_t got = read(b->fd, readArea(b) + b->count, want);
    if (got < 0) failErrno("refillBuf");
    if (got == 0)
      b->EndOfFile = 1;
    else
      b->count += static_cast<unsigned>(got);
  }
  if (b->EndOfFile) {
    char* end = readArea(b) + b->count;
    // A last line without '\n' gets one; with nothing left the text stays empty, the sentinel at
    // TextStart.
    if (end > b->TextStart && end[-1] != '\n') {
      if (b->count == b->readsiz) {  // keep room for the sentinel
        b->readsiz += kStep;
        regrow(b, b->maxline);
      }
      readArea(b)[b->count++] = '\n';
    }
    b->charend = readArea(b) + b->count;
  }
  // The hidden byte may begin the next line, so the next refill puts it back first.
  b->sentinelSav = *b->charend;
  *b->charend = '\0';
}

void initBuf(const char* name, int f) {
  std::size_t len = std::strlen(name);
  // name[1] already counts the closing NUL, so len more bytes are enough.
  SrcBuf* b = static_cast<SrcBuf*>(std::malloc(sizeof(SrcBuf) + len));
  if (!b) failErrno("initBuf (SrcBuffer)");
  b->fd = f;
  b->EndOfFile = 0;
  b->memblock = static_cast<char*>(std::malloc(kStep + 256 + 1));
  if (!b->memblock) failErrno("initBuf (memblock)");
  b->maxline = 256;
  b->readsiz = kStep;
  b->count = 0;
  b->charend = readArea(b);
  b->TextStart = b->charend;
  b->sentinelSav = '\0';
  *b->charend = '\0';
  std::memcpy(b->name, name, len + 1);
  SrcBuffer = b;
  // The argument equals charend, so refillBuf finds no rest and begins with a read.
  refillBuf(readArea(b));
}

int finlBuf() {
  SrcBuf* b = SrcBuffer;
  if (!b) fail("finlBuf: module never initialized\n");
  // The descriptor comes back still open, for the caller to close.
  int fd = b->fd;
  std::free(b->memblock);
  std::free(b);
  SrcBuffer = nullptr;
  return fd;
}

char* auxEOF(char* start, int) { return start; }

char* auxNUL(char* start, int) {
  refillBuf(start);
  // One before the text, so that its first character has column 1.
  StartLine = SrcBuffer->TextStart - 1;
  return SrcBuffer->TextStart;
}
