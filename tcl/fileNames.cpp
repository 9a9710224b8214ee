// fileNames.cpp -- names of files in any bytes (fileCommands.h): the
// system's encoding, where the locale says UTF-8, made one that takes every
// byte string and gives it back unchanged. A valid UTF-8 sequence is the
// character it encodes; a byte that begins none (a name from an old
// archive in Latin-1, "caf\xe9.tcl") is the character U+DC00 + byte, which
// turns back into that byte, so that such a file opens, saves and gets its
// autosave beside it. Tcl 8.6's own "utf-8" reads such a byte as U+00XX
// and writes that back as two bytes: another name, "No such file".
#include "tcl/fileCommands.h"

#include <cstring>
#include <string>

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence of at most three bytes (the
// characters Tcl 8.6 holds) at src, 0 for none, -1 when src ends inside
// what may still become one.
int sequenceAt(const unsigned char* src, const unsigned char* end) {
  unsigned char c = src[0];
  int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : 0;
  if (length == 0) return 0;
  for (int i = 1; i < length; ++i) {
    if (src + i >= end) return -1;
    if (!continuation(src[i])) return 0;
  }
  if (length == 3) {
    unsigned char d = src[1];
    if (c == 0xE0 && d < 0xA0) return 0;   // overlong
    if (c == 0xED && d >= 0xA0) return 0;  // a surrogate
  }
  return length;
}

void putChar(char*& dst, unsigned code) {
  if (code > 0 && code < 0x80) {
    *dst++ = static_cast<char>(code);
  } else if (code < 0x800) {
    // (NUL as Tcl holds it: C0 80.)
    *dst++ = static_cast<char>(0xC0 | (code >> 6));
    *dst++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *dst++ = static_cast<char>(0xE0 | (code >> 12));
    *dst++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *dst++ = static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The walk of a conversion, either way: `length` gives the bytes of the
// character at src (-1 when the source ends inside what may still become
// one and more is to come; at its end such bytes are one lone byte each),
// `room` the most it writes for them, `put` writes it; the results as Tcl
// asks of an encoding's procedure.
template <class Length, class Room, class Put>
int convert(const char* source, int srcLen, int flags, char* dst, int dstLen, int* srcReadPtr,
            int* dstWrotePtr, int* dstCharsPtr, Length length, Room room, Put put) {
  const auto* src = reinterpret_cast<const unsigned char*>(source);
  const unsigned char* end = src + srcLen;
  const bool atEnd = (flags & TCL_ENCODING_END) != 0;
  char* out = dst;
  char* outEnd = dst + dstLen;
  int chars = 0;
  int result = TCL_OK;
  while (src < end) {
    int n = length(src, end, atEnd);
    if (n < 0) {
      result = TCL_CONVERT_MULTIBYTE;
      break;
    }
    if (outEnd - out < room(n)) {
      result = TCL_CONVERT_NOSPACE;
      break;
    }
    put(out, src, n);
    src += n;
    ++chars;
  }
  *srcReadPtr = static_cast<int>(src - reinterpret_cast<const unsigned char*>(source));
  *dstWrotePtr = static_cast<int>(out - dst);
  *dstCharsPtr = chars;
  return result;
}

// Bytes to Tcl's UTF-8: a valid sequence as it stands, a lone byte as
// U+DC00 + byte.
int toUtf(ClientData, const char* source, int srcLen, int flags, Tcl_EncodingState*, char* dst,
          int dstLen, int* srcReadPtr, int* dstWrotePtr, int* dstCharsPtr) {
  return convert(
      source, srcLen, flags, dst, dstLen, srcReadPtr, dstWrotePtr, dstCharsPtr,
      [](const unsigned char* src, const unsigned char* end, bool atEnd) {
        int length = src[0] < 0x80 ? 1 : sequenceAt(src, end);
        if (length < 0) return atEnd ? 1 : -1;
        return length == 0 ? 1 : length;
      },
      [](int) { return 3; },
      [](char*& out, const unsigned char* src, int length) {
        if (length > 1) {
          std::memcpy(out, src, static_cast<std::size_t>(length));
          out += length;
        } else {
          putChar(out, src[0] < 0x80 ? src[0] : 0xDC00u + src[0]);
        }
      });
}

// Tcl's UTF-8 to bytes: U+DC80 to U+DCFF as the byte they stand for, NUL
// (C0 80) as the byte 0, every other character as its UTF-8.
int fromUtf(ClientData, const char* source, int srcLen, int flags, Tcl_EncodingState*, char* dst,
            int dstLen, int* srcReadPtr, int* dstWrotePtr, int* dstCharsPtr) {
  return convert(
      source, srcLen, flags, dst, dstLen, srcReadPtr, dstWrotePtr, dstCharsPtr,
      [](const unsigned char* src, const unsigned char* end, bool atEnd) {
        unsigned char c = src[0];
        int length = c < 0x80 ? 1 : c >= 0xC0 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : 1;
        if (src + length > end) return atEnd ? 1 : -1;
        return length;
      },
      [](int length) { return length; },
      [](char*& out, const unsigned char* src, int length) {
        unsigned char c = src[0];
        unsigned code = c;
        if (length == 2) code = ((c & 0x1Fu) << 6) | (src[1] & 0x3Fu);
        if (length == 3) code = ((c & 0x0Fu) << 12) | ((src[1] & 0x3Fu) << 6) | (src[2] & 0x3Fu);
        if (length == 3 && code >= 0xDC80 && code <= 0xDCFF) {
          *out++ = static_cast<char>(code - 0xDC00);
        } else if (length == 2 && code == 0) {
          *out++ = '\0';
        } else {
          std::memcpy(out, src, static_cast<std::size_t>(length));
          out += length;
        }
      });
}

}  // namespace

void useFileNamesOfAnyBytes() {
  const char* current = Tcl_GetEncodingName(nullptr);
  if (!current || std::strcmp(current, "utf-8") != 0) return;
  static const Tcl_EncodingType type = {"wm-utf-8", toUtf, fromUtf, nullptr, nullptr, 1};
  // (The system's encoding holds it: the table keeps it only while held.)
  Tcl_Encoding encoding = Tcl_CreateEncoding(&type);
  Tcl_SetSystemEncoding(nullptr, "wm-utf-8");
  Tcl_FreeEncoding(encoding);
}
