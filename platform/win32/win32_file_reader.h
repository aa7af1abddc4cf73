// Win32FileReader: CreateFileA shared with every other opener, SetFilePointerEx and ReadFile.
#pragma once

#include "platform/file_reader.h"

namespace marbloom::win32 {

class Win32FileReader final : public FileReader {
 public:
  std::optional<uint64_t> Size(const std::string& path) override;
  std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) override;
};

}  // namespace marbloom::win32
