// FileReader: reading parts of files the program does not own: the head of a javaw.exe (its PE
// header says 32 or 64 bits), a Java runtime's release file, a JAR's zip directory and manifest.
//
// Reads only, shares the file with every other reader and writer, and keeps nothing open
// between calls. The Win32 side is platform/win32/win32_file_reader.h; tests hand in files held
// in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace marbloom {

class FileReader {
 public:
  virtual ~FileReader() = default;
  // The file's size in bytes; nullopt when `path` names no file that opens for reading (a
  // folder, a missing file, no access).
  virtual std::optional<uint64_t> Size(const std::string& path) = 0;
  // Up to `size` bytes from `offset`: fewer at the end of the file, none at or past it; nullopt
  // when the file does not open for reading or the read fails.
  virtual std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) = 0;
};

}  // namespace marbloom
