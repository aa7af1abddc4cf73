// zlib's crc32 and adler32, defined by the program's own checksums (platform/checksums.h).
//
// Why: zlib's inflate refers to both (for the zlib and gzip wrappers, which the program's raw
// deflate streams never have), and zlib's own versions, built for speed, bring some 15 KB of
// tables into a program that checks a manifest of a few KB. These definitions, with zlib's
// prototypes, satisfy inflate first, so the linker takes neither of zlib's objects. Linked into
// Marbloom.exe itself: a member of a static library would be looked at only after libz.a had
// already supplied the symbols. The tests and tools under Wine keep zlib's own.
#include <zlib.h>

#include <string_view>

#include "platform/checksums.h"

namespace {

std::string_view Bytes(const Bytef* buffer, uInt length) {
  return {reinterpret_cast<const char*>(buffer), length};
}

}  // namespace

// zlib's convention: a null buffer asks for the starting value.
uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len) {
  if (buf == Z_NULL) return marbloom::kCrc32Start;
  return marbloom::Crc32(static_cast<uint32_t>(crc), Bytes(buf, len));
}

uLong ZEXPORT adler32(uLong adler, const Bytef* buf, uInt len) {
  if (buf == Z_NULL) return marbloom::kAdler32Start;
  return marbloom::Adler32(static_cast<uint32_t>(adler), Bytes(buf, len));
}
