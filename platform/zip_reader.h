// Reading the beginning of one entry of a zip archive (a JAR) through FileReader, without
// trusting the archive.
//
// What callers may rely on:
//  * Every size and offset the archive states is checked against the file before it is used,
//    and every read is bounded: the end record is looked for in the last 64 KB and a little (the
//    last 16 signatures found there, one in a comment counting too), the central directory is
//    walked for at most kMaxDirectoryScan bytes, at most kMaxCompressedRead bytes of an entry
//    are read, and at most `max_bytes` are inflated. A truncated, corrupt, encrypted or hostile
//    archive (a zip bomb included) gives nullopt or a bounded beginning, never a crash, a hang
//    or a large allocation.
//  * Stored and deflated entries are read (zlib inflates); any other method, and an encrypted
//    entry, gives nullopt. Zip64 archives are read, and so are archives with bytes in front of
//    them (a launch script put before a JAR), whose offsets the Java runtime also takes relative
//    to the archive's own start.
//  * A whole entry read (`complete`) has had its size and CRC-32 checked against the directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace marbloom {

// At most this much of the central directory is walked before the entry counts as absent (some
// 170,000 entries of short names; a JAR's manifest is nearly always among its first two).
inline constexpr size_t kMaxDirectoryScan = size_t{8} << 20;
// At most this much of an entry's data is read, compressed.
inline constexpr size_t kMaxCompressedRead = size_t{1} << 20;

struct ZipEntryHead {
  std::string data;       // the entry's first bytes, at most the `max_bytes` asked for
  bool complete = false;  // the whole entry, its size and CRC-32 checked
};

// The first up to `max_bytes` bytes of the entry named `name` in the zip archive at `path`.
// Names are compared ignoring the case of ASCII letters, as the Java runtime looks up a JAR's
// manifest. nullopt when the file does not read, is no zip archive, has no such entry within the
// bounds above, or the entry cannot be read (encrypted, another method, corrupt, cut short).
std::optional<ZipEntryHead> ReadZipEntryHead(FileReader& files, const std::string& path,
                                             std::string_view name, size_t max_bytes);

}  // namespace marbloom
