// Reading a JAR's Main-Class: the manifest's line rules as Java applies them, and the zip reader
// under every archive a user may double-click: stored, deflated, zip64, behind a launch script,
// and cut short, encrypted, corrupt or a zip bomb, which must give nothing (or a bounded
// beginning) after bounded reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/zip_reader.h"
#include "tests/fixtures/zip_builder.h"
#include "window/jar_manifest.h"

namespace marbloom {
namespace {

using testing::JarWithManifest;
using testing::MakeZip;
using testing::ZipFileEntry;
using testing::ZipForm;

constexpr char kPath[] = "C:\\apps\\app.jar";
const std::optional<std::string> kNone;

// One file in memory, counting what is read of it.
class CountingFile final : public FileReader {
 public:
  explicit CountingFile(std::string content) : content_(std::move(content)) {}
  std::optional<uint64_t> Size(const std::string& path) override {
    if (path != kPath) return std::nullopt;
    return content_.size();
  }
  std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) override {
    if (path != kPath) return std::nullopt;
    ++reads;
    if (offset >= content_.size()) return std::string();
    std::string part = content_.substr(static_cast<size_t>(offset), size);
    bytes_read += part.size();
    return part;
  }
  size_t reads = 0;
  uint64_t bytes_read = 0;

 private:
  std::string content_;
};

std::optional<std::string> MainClassOf(const std::string& jar) {
  CountingFile file(jar);
  return JarMainClass(file, kPath);
}

TEST(ManifestMainClass, FollowsJavasLineRules) {
  struct Case {
    const char* label;
    std::string manifest;
    std::optional<std::string> expected;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"LF", "Manifest-Version: 1.0\nMain-Class: com.example.Main\n", "com.example.Main"},
      {"CR LF", "Manifest-Version: 1.0\r\nMain-Class: com.example.Main\r\n", "com.example.Main"},
      {"CR", "Manifest-Version: 1.0\rMain-Class: com.example.Main\r", "com.example.Main"},
      {"line ends mixed", "Manifest-Version: 1.0\rCreated-By: 17\r\nMain-Class: A\n", "A"},
      {"continued lines",
       "Manifest-Version: 1.0\r\nMain-Class: com.example.application.with.a.ve\r\n ry.long.Name\r\n"
       " Tail\r\n",
       "com.example.application.with.a.very.long.NameTail"},
      {"a continued header before it", "Class-Path: a.jar\n b.jar\nMain-Class: A\n", "A"},
      {"name in any case", "main-CLASS: A\n", "A"},
      {"the last one counts", "Main-Class: A\nMain-Class: B\n", "B"},
      {"blanks kept inside the value", "Main-Class: A \n", "A "},
      {"no Main-Class", "Manifest-Version: 1.0\nCreated-By: 17\n", kNone},
      {"only in an entry's section", "Manifest-Version: 1.0\n\nName: a/B.class\nMain-Class: B\n", kNone},
      {"an empty first line", "\nMain-Class: A\n", kNone},
      {"empty value", "Main-Class: \n", kNone},
      {"blank value", "Main-Class:    \n", kNone},
      {"the last line without its line end", "Manifest-Version: 1.0\nMain-Class: A", kNone},
      {"nothing at all", "", kNone},
      // A manifest Java refuses names no main class, however well Main-Class is written.
      {"byte-order mark", bom + "Manifest-Version: 1.0\r\nMain-Class: A\r\n", kNone},
      {"byte-order mark before Main-Class", bom + "Main-Class: A\n", kNone},
      {"no blank after the colon", "Manifest-Version:1.0\nMain-Class: A\n", kNone},
      {"no colon", "Manifest-Version 1.0\nMain-Class: A\n", kNone},
      {"a continuation with nothing before", " x\nMain-Class: A\n", kNone},
      {"a name of 71 characters", std::string(71, 'X') + ": 1\nMain-Class: A\n", kNone},
      {"a name with a dot", "X.Y: 1\nMain-Class: A\n", kNone},
      {"a line over 511 bytes", "X: " + std::string(509, 'v') + "\nMain-Class: A\n", kNone},
      {"a line of 511 bytes", "X: " + std::string(508, 'v') + "\nMain-Class: A\n", "A"},
      {"a name of 70 characters", std::string(70, 'X') + ": 1\nMain-Class: A\n", "A"},
      {"broken headers after the main section", "Main-Class: A\n\nbroken\n", "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ManifestMainClass(c.manifest), c.expected) << c.label;
  }
}

TEST(JarMainClass, ReadsTheManifestOfEveryKindOfArchive) {
  const std::string manifest = "Manifest-Version: 1.0\r\nMain-Class: com.example.Main\r\n\r\n";
  const std::string main_class = "com.example.Main";
  const std::string jar = JarWithManifest(manifest);
  const auto with_manifest = [&](const std::string& name, bool deflated) {
    return std::vector<ZipFileEntry>{{"a.txt", "hello", deflated}, {name, manifest, deflated}};
  };
  struct Case {
    const char* label;
    std::string archive;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"deflated", JarWithManifest(manifest, true), main_class},
      {"stored", JarWithManifest(manifest, false), main_class},
      {"the manifest's name in other letter case", MakeZip(with_manifest("meta-inf/Manifest.mf", true)), main_class},
      {"zip64", MakeZip(with_manifest("META-INF/MANIFEST.MF", true), ZipForm{true, "", ""}), main_class},
      {"a launch script in front", MakeZip(with_manifest("META-INF/MANIFEST.MF", true), ZipForm{false, "#!/bin/sh\nexec java -jar \"$0\"\n", ""}),
       main_class},
      {"an end record in the comment",
       MakeZip(with_manifest("META-INF/MANIFEST.MF", false), ZipForm{false, "", std::string("PK\x05\x06", 4) + std::string(18, '\0') + " (a copy)"}),
       main_class},
      {"no manifest", MakeZip({{"a.txt", "hello", true}, {"com/example/Main.class", "x", true}}), kNone},
      {"a manifest without Main-Class", JarWithManifest("Manifest-Version: 1.0\r\n\r\n"), kNone},
      {"a manifest with a byte-order mark", JarWithManifest("\xEF\xBB\xBFMain-Class: A\r\n"), kNone},
      {"an empty file", "", kNone},
      {"not a zip", "Main-Class: com.example.Main\r\n", kNone},
      {"an end record alone", std::string("PK\x05\x06", 4) + std::string(18, '\0'), kNone},
      {"cut off before its end record", jar.substr(0, jar.size() - 10), kNone},
      {"cut off in its directory", jar.substr(0, jar.size() - 60), kNone},
      {"cut off half way", jar.substr(0, jar.size() / 2), kNone},
      {"encrypted", MakeZip({{"META-INF/MANIFEST.MF", manifest, false, 1}}), kNone},
      {"another method (bzip2)", MakeZip({{"META-INF/MANIFEST.MF", manifest, false, 0, 12}}), kNone},
      {"a wrong CRC-32", MakeZip({{"META-INF/MANIFEST.MF", manifest, true, 0, 0, true}}), kNone},
      {"a stored entry with a wrong CRC-32", MakeZip({{"META-INF/MANIFEST.MF", manifest, false, 0, 0, true}}), kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainClassOf(c.archive), c.expected) << c.label;
  }
}

// The data of the manifest corrupted inside the deflate stream, or its directory pointing past
// the file's end: nothing, never a crash (the sanitizers watch).
TEST(JarMainClass, CorruptArchivesGiveNothing) {
  const std::string jar = JarWithManifest("Main-Class: A\r\n");
  for (size_t at = 0; at < jar.size(); ++at) {
    for (const char value : {'\x00', '\xFF'}) {
      std::string broken = jar;
      broken[at] = value;
      const std::optional<std::string> main_class = MainClassOf(broken);
      EXPECT_TRUE(!main_class || *main_class == "A") << "byte " << at;
    }
  }
}

// Java reads the whole manifest; the window reads its first 64 KB: the main section comes first,
// and what follows (a signed JAR's digest of every entry) may run long.
TEST(JarMainClass, ReadsAtMost64KBOfAManifest) {
  std::string signed_jar_manifest = "Manifest-Version: 1.0\r\nMain-Class: A\r\n\r\n";
  for (int i = 0; signed_jar_manifest.size() < (size_t{1} << 20); ++i) {
    signed_jar_manifest += "Name: com/example/C" + std::to_string(i) + ".class\r\nSHA-256-Digest: 0123456789abcdef=\r\n\r\n";
  }
  EXPECT_EQ(MainClassOf(JarWithManifest(signed_jar_manifest)), "A");

  std::string late = "Manifest-Version: 1.0\r\n";
  while (late.size() < kMaxManifestBytes) late += "X-Padding: 0123456789\r\n";
  EXPECT_EQ(MainClassOf(JarWithManifest(late + "Main-Class: A\r\n")), kNone);
}

TEST(ReadZipEntryHead, AZipBombIsReadOnlyAsFarAsAsked) {
  // 64 MB of one byte deflates to some 64 KB; the reader inflates at most what it is asked for.
  const std::string bomb = MakeZip({{"big.bin", std::string(size_t{64} << 20, 'A'), true}});
  ASSERT_LT(bomb.size(), size_t{128} << 10);
  CountingFile file(bomb);
  const std::optional<ZipEntryHead> head = ReadZipEntryHead(file, kPath, "big.bin", 1000);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(head->data, std::string(1000, 'A'));
  EXPECT_FALSE(head->complete);
  // The end record, the directory's first signature, the directory, the local header and one
  // chunk of data: the rest of the entry is not read.
  EXPECT_LE(file.reads, 5u);

  // A manifest that is one endless line: no Main-Class, and the reading stops at the limit.
  const std::string endless = MakeZip({{"META-INF/MANIFEST.MF", "Main-Class: " + std::string(size_t{64} << 20, 'A'), true}});
  EXPECT_EQ(MainClassOf(endless), kNone);
}

// A comment full of end records that lead nowhere: a few are tried, then the file is no zip.
TEST(ReadZipEntryHead, OnlyAFewEndRecordsAreTried) {
  std::string fakes;
  // One entry, a directory of no bytes right before the record: each costs a read to refuse.
  const std::string fake = std::string("PK\x05\x06\0\0\0\0\x01\0\x01\0", 12) + std::string(10, '\0');
  for (int i = 0; i < 2000; ++i) fakes += fake;
  CountingFile file(MakeZip({{"META-INF/MANIFEST.MF", "Main-Class: A\n", false}}, ZipForm{false, "", fakes}));
  EXPECT_FALSE(ReadZipEntryHead(file, kPath, "META-INF/MANIFEST.MF", 100).has_value());
  EXPECT_LE(file.reads, 40u);
}

TEST(ReadZipEntryHead, AWholeEntryIsComplete) {
  CountingFile file(MakeZip({{"a.txt", "hello", true}, {"b.txt", "stored", false}}));
  EXPECT_EQ(ReadZipEntryHead(file, kPath, "a.txt", 100)->data, "hello");
  EXPECT_TRUE(ReadZipEntryHead(file, kPath, "a.txt", 100)->complete);
  EXPECT_TRUE(ReadZipEntryHead(file, kPath, "b.txt", 6)->complete);
  EXPECT_EQ(ReadZipEntryHead(file, kPath, "b.txt", 3)->data, "sto");
  EXPECT_FALSE(ReadZipEntryHead(file, kPath, "b.txt", 3)->complete);
  EXPECT_FALSE(ReadZipEntryHead(file, kPath, "c.txt", 100).has_value());
  EXPECT_FALSE(ReadZipEntryHead(file, "C:\\elsewhere.jar", "a.txt", 100).has_value());
}

// A directory of more entries than the reader walks: the manifest at its end is not found, and
// what was read stays within the bound.
TEST(ReadZipEntryHead, TheDirectoryIsWalkedOnlySoFar) {
  std::vector<ZipFileEntry> entries;
  const std::string long_name = std::string(200, 'd') + "/";
  for (size_t i = 0; i * (46 + long_name.size() + 8) < kMaxDirectoryScan + (size_t{1} << 20); ++i) {
    entries.push_back({long_name + std::to_string(i), "", false});
  }
  entries.push_back({"META-INF/MANIFEST.MF", "Main-Class: A\n", false});
  const std::string archive = MakeZip(entries);
  CountingFile file(archive);
  EXPECT_EQ(JarMainClass(file, kPath), kNone);
  EXPECT_LT(file.bytes_read, kMaxDirectoryScan + (size_t{256} << 10));
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2));
  EXPECT_EQ(MainClassOf(MakeZip(entries)), "A");
}

}  // namespace
}  // namespace marbloom
