// The source buffer: a scanner's input text, a line-complete piece at a
// time, ended by a NUL sentinel right after the last complete line.
#ifndef WM_RUNTIME_SOURCE_H
#define WM_RUNTIME_SOURCE_H

struct SrcBuf {
  int fd;            // descriptor read from (0: standard input)
  int EndOfFile;     // 1 once a read returned 0
  char sentinelSav;  // the byte the NUL sentinel replaced
  unsigned maxline;  // size of the carry area in front of the read area
  unsigned readsiz;  // size of the read area
  char* memblock;    // carry area, read area, one sentinel byte
  char* charend;     // end of the visible text (the sentinel)
  char* TextStart;   // start of the visible text
  unsigned count;    // bytes of text in the read area
  char name[1];      // the file name (allocated with the record)
};

extern SrcBuf* SrcBuffer;  // the current buffer, null when none

// The start of the visible text of the current buffer.
char* TEXTSTART();

void initBuf(const char* name, int f);
void refillBuf(char* p);
int FullLine(char* p);
int finlBuf();

// The scanner's line-start pointer (column = position - StartLine).
extern char* StartLine;

// Scanner auxiliaries: end of input (returns start) and the sentinel
// (refills the buffer at start, sets StartLine, returns the new text start).
char* auxEOF(char* start, int length);
char* auxNUL(char* start, int length);

#endif
