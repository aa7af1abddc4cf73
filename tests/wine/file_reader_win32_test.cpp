// Win32FileReader on real files: ranged reads, the ends of a file, what does not open, and the
// bitness of real and crafted programs read through it.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/win32_file_reader.h"
#include "tests/fixtures/pe_header.h"
#include "window/runtime_files.h"

namespace marbloom {
namespace {

class Win32FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(::GetTempPathA(sizeof temp, temp), 0u);
    folder_ = std::string(temp) + "marbloom-file-reader-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const std::string& file : written_) ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(folder_.c_str());
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "\\" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }

  std::string folder_;
  std::vector<std::string> written_;
  win32::Win32FileReader files_;
};

TEST_F(Win32FileReaderTest, ReadsRangesAndStopsAtTheEnd) {
  const std::string path = Write("data.bin", "0123456789");
  EXPECT_EQ(files_.Size(path), 10u);
  EXPECT_EQ(files_.Read(path, 0, 4), "0123");
  EXPECT_EQ(files_.Read(path, 7, 100), "789");
  EXPECT_EQ(files_.Read(path, 10, 4), "");
  EXPECT_EQ(files_.Read(path, 0xFFFFFFFFull, 6), "");
  EXPECT_FALSE(files_.Size(folder_ + "\\missing.bin").has_value());
  EXPECT_FALSE(files_.Read(folder_ + "\\missing.bin", 0, 4).has_value());
  EXPECT_FALSE(files_.Read(folder_, 0, 4).has_value()) << "a folder";
}

// This test program is a 64-bit build; the crafted files stand for a 32-bit javaw.exe and one
// whose PE header lies beyond the first block.
TEST_F(Win32FileReaderTest, ProgramBitsOfRealAndCraftedPrograms) {
  char self[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameA(nullptr, self, sizeof self), 0u);
  EXPECT_EQ(ProgramBits(files_, self), static_cast<int>(sizeof(void*) * 8));
  EXPECT_EQ(ProgramBits(files_, Write("x86.exe", testing::PeHead(testing::kMachineI386))), 32);
  EXPECT_EQ(ProgramBits(files_, Write("far.exe", testing::PeHead(testing::kMachineAmd64, 0x3000))), 64);
  EXPECT_EQ(ProgramBits(files_, Write("cut.exe", testing::PeHead(testing::kMachineAmd64, 0x3000).substr(0, 0x3003))), 0);
  EXPECT_EQ(ProgramBits(files_, Write("release", "JAVA_VERSION=\"21\"\n")), 0);
}

}  // namespace
}  // namespace marbloom
