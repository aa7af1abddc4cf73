// Reading a runtime's own files from malformed input: javaw.exe's PE header and the release
// file. Whatever the bytes, the readers give "unknown", never a crash, and read no more than
// their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/fixtures/pe_header.h"
#include "tests/native/window_fixture.h"
#include "window/runtime_files.h"

namespace marbloom {
namespace {

using testing::kMachineAmd64;
using testing::kMachineArm64;
using testing::kMachineI386;
using testing::PeHead;

// MemoryFiles that notes how much each read asked for.
class CountingFiles final : public FileReader {
 public:
  std::optional<uint64_t> Size(const std::string& path) override { return files.Size(path); }
  std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) override {
    // Keeps the largest size any single Read asked for, even when the file holds fewer bytes, so
    // the bound checks below test what the reader requested rather than what it got back.
    largest_read = std::max(largest_read, size);
    ++reads;
    return files.Read(path, offset, size);
  }
  // Tests fill this map by full path, and a reader sees only the entries whose path matches
  // exactly.
  testing::MemoryFiles files;
  size_t largest_read = 0;
  int reads = 0;
};

TEST(ProgramBits, FromTheMachineFieldAndZeroForWhateverIsNoPeFile) {
  const std::string x64 = PeHead(kMachineAmd64);
  std::string huge_offset = x64;
  // The four bytes at 0x3C are e_lfanew; all ones puts the PE header far past the end of the file,
  // so the reader must answer 0 without reading there.
  huge_offset.replace(0x3C, 4, "\xFF\xFF\xFF\xFF", 4);
  std::string into_itself = x64;  // e_lfanew pointing at the DOS header
  // With e_lfanew 0, the signature check lands on the MZ header itself, which must not pass for a
  // PE signature.
  into_itself.replace(0x3C, 4, std::string("\0\0\0\0", 4));
  std::string not_mz = x64;
  // Breaks the DOS magic, so nothing further in the file may count.
  not_mz[0] = 'P';
  std::string ne = x64;
  ne.replace(0x80, 2, "NE");
  const struct {
    const char* label;
    std::string file;
    int bits;
  } cases[] = {
      {"x64", x64, 64},
      {"x86", PeHead(kMachineI386), 32},
      {"ARM64", PeHead(kMachineArm64), 64},
      {"ARM", PeHead(0x01C4), 32},
      {"Itanium: no bitness the label can name", PeHead(0x0200), 0},
      {"the PE header far beyond the first block", PeHead(kMachineI386, 0x4000), 32},
      {"the PE header right at the end of the first block", PeHead(kMachineAmd64, 1024 - 6, 0), 64},
      {"the PE header across the end of the first block", PeHead(kMachineAmd64, 1024 - 5, 0), 64},
      {"cut inside the Machine field", PeHead(kMachineAmd64).substr(0, 0x85), 0},
      {"cut inside the Machine field, far", PeHead(kMachineAmd64, 0x4000).substr(0, 0x4005), 0},
      {"cut after the DOS header", x64.substr(0, 0x40), 0},
      {"cut inside the DOS header", x64.substr(0, 0x3E), 0},
      {"MZ alone", "MZ", 0},
      {"empty", "", 0},
      {"e_lfanew of 4 GB less one", huge_offset, 0},
      {"e_lfanew 0", into_itself, 0},
      {"no MZ", not_mz, 0},
      {"a 16-bit program's NE signature", ne, 0},
  };
  // Each case gets its own CountingFiles, so the read counts and the largest read never carry over
  // from one case to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CountingFiles files;
    files.files.contents["C:\\jdk\\bin\\javaw.exe"] = c.file;
    EXPECT_EQ(ProgramBits(files, "C:\\jdk\\bin\\javaw.exe"), c.bits);
    // At most one read of the first block plus one more when the PE header lies beyond it. The
    // header at 1024 - 6 ends its 4-byte signature and 2-byte Machine field exactly at byte 1024,
    // so it fits in the first read. At 1024 - 5, Machine's last byte falls outside that block and
    // needs the second read.
    EXPECT_LE(files.reads, 2);
    // This holds even for headers at 0x4000, so the reader must jump to the header rather than
    // read everything up to it.
    EXPECT_LE(files.largest_read, 1024u);
  }
  CountingFiles none;
  // A path with no entry gives 0, the same answer as a file that is not a PE file.
  EXPECT_EQ(ProgramBits(none, "C:\\missing\\javaw.exe"), 0);
}

TEST(ReleaseFile, TheVersionAndTheBuilderFromTheirLinesOnly) {
  const struct {
    const char* label;
    std::string text;
    const char* version;
    const char* implementor;
  } cases[] = {
      {"as a JDK writes it",
       "IMPLEMENTOR=\"Eclipse Adoptium\"\nIMPLEMENTOR_VERSION=\"Temurin-21.0.1+12\"\nJAVA_VERSION=\"21.0.1\"\n"
       "JAVA_VERSION_DATE=\"2023-10-17\"\nMODULES=\"java.base java.desktop\"\n",
       "21.0.1", "Eclipse Adoptium"},
      {"CR LF and blanks around", "  JAVA_VERSION = \"1.8.0_391\" \r\nIMPLEMENTOR=\"Oracle Corporation\"\r\n", "1.8.0_391",
       "Oracle Corporation"},
      {"without quotes", "JAVA_VERSION=17.0.9\nIMPLEMENTOR=N/A", "17.0.9", "N/A"},
      {"an opening quote not closed on its line", "JAVA_VERSION=\"21.0.1\nIMPLEMENTOR=\"x\"\"\n", "", "x"},
      {"a quote inside an unquoted value", "JAVA_VERSION=21\"\n", "", ""},
      {"the first of two lines", "JAVA_VERSION=\"11\"\nJAVA_VERSION=\"17\"\n", "11", ""},
      {"only JAVA_VERSION_DATE", "JAVA_VERSION_DATE=\"2023-10-17\"\n", "", ""},
      {"a control character", std::string("IMPLEMENTOR=\"a\x1b[2Jb\"\nJAVA_VERSION=\"21\""), "21", ""},
      {"too long", "IMPLEMENTOR=\"" + std::string(kMaxReleaseValue + 1, 'x') + "\"\n", "", ""},
      {"the longest kept", "IMPLEMENTOR=\"" + std::string(kMaxReleaseValue, 'x') + "\"\n", "",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"no equals signs, NUL bytes, nothing", std::string("JAVA_VERSION\n\0\0\n=\n", 18), "", ""},
      {"a quote alone", "JAVA_VERSION=\"", "", ""},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Parses text directly, with no file and no bound. Taken together, the cases show that only
    // the first exact JAVA_VERSION or IMPLEMENTOR key counts, and that a rejected value reads as
    // empty.
    const ReleaseFacts facts = ParseReleaseFile(c.text);
    EXPECT_EQ(facts.java_version, c.version);
    EXPECT_EQ(facts.implementor, c.implementor);
  }
}

// The file is read from its start up to a bound; a line that the bound cuts off counts as absent.
TEST(ReleaseFile, ReadBoundedWithoutHalfALine) {
  CountingFiles files;
  // The filler line is longer than the bound, so the bound falls inside MODULES, while the
  // JAVA_VERSION line ahead of it is read whole.
  const std::string filler = "MODULES=\"" + std::string(kReleaseFileBytes, 'm') + "\"\n";
  files.files.contents["C:\\a\\release"] = "JAVA_VERSION=\"21.0.1\"\n" + filler;
  // The '#' run plus its newline take kReleaseFileBytes - 17 bytes, so the bound leaves just 17
  // bytes of the next line: "JAVA_VERSION=17.0", with no newline.
  files.files.contents["C:\\b\\release"] = std::string(kReleaseFileBytes - 18, '#') + "\nJAVA_VERSION=17.0.10\n";
  // No trailing newline, but the whole file fits inside the bound, so its last line is complete
  // and counts.
  files.files.contents["C:\\c\\release"] = "IMPLEMENTOR=\"Microsoft\"";
  EXPECT_EQ(ReadReleaseFile(files, "C:\\a")->java_version, "21.0.1");
  EXPECT_EQ(ReadReleaseFile(files, "C:\\b")->java_version, "");  // would have read as 17.0
  EXPECT_EQ(ReadReleaseFile(files, "C:\\c")->implementor, "Microsoft");
  // A missing file is nullopt, which is distinct from a file that was read but yielded empty
  // facts.
  EXPECT_FALSE(ReadReleaseFile(files, "C:\\d").has_value());
  EXPECT_LE(files.largest_read, kReleaseFileBytes);
}

}  // namespace
}  // namespace marbloom
