// The inventory of Java runtimes on a fake machine (in-memory registry, environment table, files
// held in memory), the replacement after a Java update, and how runtimes are named and compared.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/pe_header.h"
#include "tests/native/window_fixture.h"
#include "window/java_runtimes.h"

namespace marbloom {
namespace {

using testing::kMachineAmd64;
using testing::kMachineArm64;
using testing::kMachineI386;
using testing::PeHead;

enum class View { k64, k32, kUser };

// A machine with Java runtimes: the installers' keys, the environment, the files.
struct FakeMachine {
  // Registers `home` under `key` (below Software, without the root) in `view`, and puts a
  // javaw.exe of `machine` into its bin folder.
  void Install(View view, std::string key, const char* value, const std::string& home,
               uint16_t machine = kMachineAmd64) {
    if (view == View::k32) key.insert(std::string("Software").size(), "\\WOW6432Node");
    registry.SetText(view == View::kUser ? RootKey::kCurrentUser : RootKey::kLocalMachine, key, value, home);
    std::string folder = home;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    Javaw(folder + "\\bin\\javaw.exe", machine);
  }
  void Javaw(const std::string& path, uint16_t machine = kMachineAmd64) {
    launchers.insert(Lower(path));
    files.contents[path] = PeHead(machine);
  }
  // The file system finds a file whatever the case of its name (the paths here are ASCII).
  static std::string Lower(std::string path) {
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
  }
  void Release(const std::string& home, const std::string& text) { files.contents[home + "\\release"] = text; }

  std::vector<JavaRuntime> Inventory() {
    return FindJavaRuntimes({registry, variables, files, Cp932Model(),
                             [this](const std::string& path) { return launchers.count(Lower(path)) > 0; }});
  }

  MemoryRegistry registry{Cp932Model()};
  testing::TableEnvironment variables;
  testing::MemoryFiles files;
  std::set<std::string> launchers;  // the javaw.exe files that open, lower-cased
};

struct Listed {
  std::string javaw, vendor, version_text;
  uint32_t feature;
  int bits;
};

std::vector<Listed> Summary(const std::vector<JavaRuntime>& runtimes) {
  std::vector<Listed> listed;
  for (const JavaRuntime& runtime : runtimes) {
    EXPECT_EQ(runtime.version, ParseJavaVersion(runtime.version_text)) << runtime.javaw;
    listed.push_back({runtime.javaw, runtime.vendor, runtime.version_text, runtime.feature, runtime.bits});
  }
  return listed;
}

void ExpectListed(const std::vector<JavaRuntime>& runtimes, const std::vector<Listed>& expected) {
  const std::vector<Listed> listed = Summary(runtimes);
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].javaw);
    EXPECT_EQ(listed[i].javaw, expected[i].javaw);
    EXPECT_EQ(listed[i].vendor, expected[i].vendor);
    EXPECT_EQ(listed[i].version_text, expected[i].version_text);
    EXPECT_EQ(listed[i].feature, expected[i].feature);
    EXPECT_EQ(listed[i].bits, expected[i].bits);
  }
}

// One machine with a runtime of every installer, in every place they write, and the
// environment's: each listed once, with its vendor, version and bitness, highest version first.
TEST(JavaRuntimeInventory, EveryInstallerViewAndTheEnvironmentRankedTogether) {
  FakeMachine m;
  m.Install(View::k64, "Software\\JavaSoft\\Java Runtime Environment\\1.8.0_391", "JavaHome",
            "C:\\Program Files\\Java\\jre1.8.0_391");
  // The same installer names the folder a second time under its short version.
  m.Install(View::k64, "Software\\JavaSoft\\Java Runtime Environment\\1.8", "JavaHome",
            "C:\\Program Files\\Java\\jre1.8.0_391");
  m.Install(View::k32, "Software\\JavaSoft\\JDK\\21", "JavaHome", "C:\\Program Files (x86)\\Java\\jdk-21",
            kMachineI386);
  m.Release("C:\\Program Files (x86)\\Java\\jdk-21", "IMPLEMENTOR=\"Oracle Corporation\"\nJAVA_VERSION=\"21.0.1\"\n");
  m.Install(View::k64, "Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI", "Path",
            "C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot\\");
  m.Install(View::k32, "Software\\AdoptOpenJDK\\JRE\\11.0.11.9\\openj9\\MSI", "Path", "C:\\AdoptOpenJDK\\jre-11",
            kMachineI386);
  m.Install(View::k64, "Software\\Eclipse Foundation\\JDK\\16.0.2.7\\hotspot\\MSI", "Path", "C:\\Eclipse\\jdk-16");
  m.Install(View::k64, "Software\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", "Path",
            "C:\\Program Files\\Microsoft\\jdk-21.0.1.12-hotspot\\", kMachineArm64);
  m.Install(View::kUser, "Software\\Semeru\\JRE\\17.0.8.1\\openj9\\MSI", "Path", "C:\\Users\\me\\semeru-17");
  // Zulu's key names the feature version only; its release file gives the rest.
  m.Install(View::k64, "Software\\Azul Systems\\Zulu\\zulu-11", "InstallationPath", "C:\\Program Files\\Zulu\\zulu-11");
  m.Release("C:\\Program Files\\Zulu\\zulu-11", "JAVA_VERSION=\"11.0.21\"\nIMPLEMENTOR=\"Azul Systems, Inc.\"\n");
  m.Install(View::k32, "Software\\BellSoft\\Liberica\\21.0.2+14", "InstallationPath",
            "C:\\Program Files (x86)\\BellSoft\\LibericaJDK-21", kMachineI386);
  // A key whose folder holds no javaw.exe any more.
  m.registry.SetText(RootKey::kLocalMachine, "Software\\Microsoft\\JDK\\22.0.0.1\\hotspot\\MSI", "Path", "C:\\gone");
  // JAVA_HOME, known by its folder alone.
  m.variables.values["JAVA_HOME"] = "C:\\jdk-22";
  m.Javaw("C:\\jdk-22\\bin\\javaw.exe");
  m.Release("C:\\jdk-22", "IMPLEMENTOR=\"Oracle Corporation\"\r\nJAVA_VERSION=\"22\"\r\n");
  // The PATH: a folder without javaw.exe, a runtime of its own, the registry's JRE once more
  // (another case, a trailing backslash, a doubled separator), and Oracle's javapath, whose
  // folder has no release file.
  m.variables.values["PATH"] =
      "C:\\Windows;C:\\tools\\jdk-19\\bin;c:\\program files\\java\\JRE1.8.0_391\\\\bin\\;"
      "C:\\ProgramData\\Oracle\\Java\\javapath";
  m.Javaw("C:\\tools\\jdk-19\\bin\\javaw.exe");
  m.Release("C:\\tools\\jdk-19", "JAVA_VERSION=\"19.0.2\"\nIMPLEMENTOR=\"Eclipse Adoptium\"\n");
  m.Javaw("c:\\program files\\java\\JRE1.8.0_391\\\\bin\\javaw.exe");
  m.Javaw("C:\\ProgramData\\Oracle\\Java\\javapath\\javaw.exe", kMachineI386);

  ExpectListed(m.Inventory(),
               {
                   {"C:\\jdk-22\\bin\\javaw.exe", "Oracle", "22", 22, 64},
                   {"C:\\Program Files (x86)\\BellSoft\\LibericaJDK-21\\bin\\javaw.exe", "BellSoft Liberica",
                    "21.0.2+14", 21, 32},
                   {"C:\\Program Files\\Microsoft\\jdk-21.0.1.12-hotspot\\bin\\javaw.exe", "Microsoft", "21.0.1.12",
                    21, 64},
                   {"C:\\Program Files (x86)\\Java\\jdk-21\\bin\\javaw.exe", "Oracle", "21.0.1", 21, 32},
                   {"C:\\tools\\jdk-19\\bin\\javaw.exe", "Eclipse Adoptium", "19.0.2", 19, 64},
                   {"C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot\\bin\\javaw.exe", "Eclipse Adoptium",
                    "17.0.9.9", 17, 64},
                   {"C:\\Users\\me\\semeru-17\\bin\\javaw.exe", "IBM Semeru", "17.0.8.1", 17, 64},
                   {"C:\\Eclipse\\jdk-16\\bin\\javaw.exe", "Eclipse Foundation", "16.0.2.7", 16, 64},
                   {"C:\\Program Files\\Zulu\\zulu-11\\bin\\javaw.exe", "Azul Zulu", "11.0.21", 11, 64},
                   {"C:\\AdoptOpenJDK\\jre-11\\bin\\javaw.exe", "AdoptOpenJDK", "11.0.11.9", 11, 32},
                   {"C:\\Program Files\\Java\\jre1.8.0_391\\bin\\javaw.exe", "Oracle", "1.8.0_391", 8, 64},
                   {"C:\\ProgramData\\Oracle\\Java\\javapath\\javaw.exe", "", "", 0, 32},
               });
}

// Equal versions keep the order the places are read in; a runtime whose version is unknown
// comes after every known one; what the release file says of a registered runtime counts only
// when it agrees with the key.
TEST(JavaRuntimeInventory, TiesUnknownVersionsAndReleaseFilesThatDisagree) {
  const struct {
    const char* label;
    void (*arrange)(FakeMachine&);
    std::vector<std::string> javaws;  // in the order listed
    std::vector<std::string> versions;
  } cases[] = {
      {"the same version everywhere: 64-bit, 32-bit, per-user, JAVA_HOME, PATH",
       [](FakeMachine& m) {
         m.variables.values["PATH"] = "C:\\p\\bin";
         m.Javaw("C:\\p\\bin\\javaw.exe");
         m.Release("C:\\p", "JAVA_VERSION=\"17.0.9\"");
         m.variables.values["JAVA_HOME"] = "C:\\h";
         m.Javaw("C:\\h\\bin\\javaw.exe");
         m.Release("C:\\h", "JAVA_VERSION=\"17.0.9\"");
         m.Install(View::kUser, "Software\\JavaSoft\\JDK\\17.0.9", "JavaHome", "C:\\u");
         m.Install(View::k32, "Software\\JavaSoft\\JDK\\17.0.9", "JavaHome", "C:\\x86");
         m.Install(View::k64, "Software\\JavaSoft\\JDK\\17.0.9", "JavaHome", "C:\\x64");
       },
       {"C:\\x64\\bin\\javaw.exe", "C:\\x86\\bin\\javaw.exe", "C:\\u\\bin\\javaw.exe", "C:\\h\\bin\\javaw.exe",
        "C:\\p\\bin\\javaw.exe"},
       {"17.0.9", "17.0.9", "17.0.9", "17.0.9", "17.0.9"}},
      {"JAVA_HOME without a release file ranks below the registry's Java 8",
       [](FakeMachine& m) {
         m.variables.values["JAVA_HOME"] = "C:\\jdk-21";
         m.Javaw("C:\\jdk-21\\bin\\javaw.exe");
         m.Install(View::k32, "Software\\JavaSoft\\Java Runtime Environment\\1.8.0_391", "JavaHome", "C:\\jre8");
       },
       {"C:\\jre8\\bin\\javaw.exe", "C:\\jdk-21\\bin\\javaw.exe"},
       {"1.8.0_391", ""}},
      {"JAVA_HOME named in the registry too is listed once, as the registry names it",
       [](FakeMachine& m) {
         m.variables.values["JAVA_HOME"] = "\"c:\\Java\\JDK-17\\\"";
         m.Release("C:\\Java\\jdk-17", "JAVA_VERSION=\"17.0.1\"");
         m.Install(View::k64, "Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI", "Path", "C:\\Java\\jdk-17");
       },
       {"C:\\Java\\jdk-17\\bin\\javaw.exe"},
       {"17.0.9.9"}},
      {"a release file of another feature version leaves the key's version",
       [](FakeMachine& m) {
         m.Install(View::k64, "Software\\Azul Systems\\Zulu\\zulu-17", "InstallationPath", "C:\\zulu17");
         m.Release("C:\\zulu17", "JAVA_VERSION=\"21.0.1\"");
       },
       {"C:\\zulu17\\bin\\javaw.exe"},
       {"17"}},
      {"a launcher that does not open is not listed, wherever it was named",
       [](FakeMachine& m) {
         m.Install(View::k64, "Software\\JavaSoft\\JDK\\21", "JavaHome", "C:\\jdk21");
         m.launchers.clear();
         m.variables.values["JAVA_HOME"] = "C:\\jdk21";
         m.variables.values["PATH"] = "C:\\jdk21\\bin;;";
       },
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FakeMachine m;
    c.arrange(m);
    std::vector<std::string> javaws, versions;
    for (const JavaRuntime& runtime : m.Inventory()) {
      javaws.push_back(runtime.javaw);
      versions.push_back(runtime.version_text);
    }
    EXPECT_EQ(javaws, c.javaws);
    EXPECT_EQ(versions, c.versions);
  }
}

JavaRuntime Runtime(const std::string& javaw, const std::string& version, int bits = 64) {
  JavaRuntime runtime;
  runtime.javaw = javaw;
  runtime.version_text = version;
  runtime.version = ParseJavaVersion(version);
  runtime.feature = runtime.version.empty() ? 0 : runtime.version.front();
  runtime.bits = bits;
  return runtime;
}

// After a Java update the old launcher's folders tell its feature version; the highest
// installed runtime of that version replaces it, else the highest of all.
TEST(ReplacementRuntime, TheSameFeatureVersionFirstThenTheHighest) {
  const std::vector<JavaRuntime> installed = {
      Runtime("C:\\jdk-21.0.2\\bin\\javaw.exe", "21.0.2"),
      Runtime("C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe", "17.0.10.7"),
      Runtime("C:\\zulu17\\bin\\javaw.exe", "17.0.9"),
      Runtime("C:\\Java\\jre-1.8\\bin\\javaw.exe", "1.8.0_401"),
      Runtime("C:\\javapath\\javaw.exe", ""),
  };
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot\\bin\\javaw.exe", "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe"},
      {"C:\\Program Files\\Java\\jdk-17.0.9+9\\bin\\javaw.exe", "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe"},
      {"C:\\Program Files\\Java\\jdk1.8.0_391\\jre\\bin\\javaw.exe", "C:\\Java\\jre-1.8\\bin\\javaw.exe"},
      {"C:\\Program Files\\Java\\jre1.8.0_391\\bin\\javaw.exe", "C:\\Java\\jre-1.8\\bin\\javaw.exe"},
      {"C:\\Program Files\\Zulu\\zulu17.44.53-ca-jdk17.0.8.1-win_x64\\bin\\javaw.exe",
       "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe"},
      {"C:/Java/jre8/bin/javaw.exe", "C:\\Java\\jre-1.8\\bin\\javaw.exe"},
      {"D:\\Java\\21\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\Program Files\\Java\\jdk-17.0.9+9\\\\bin\\\\javaw.exe", "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe"},
      // 表 ends in the byte 0x5C: no separator, so its folder starts with 表 and names no version.
      {"C:\\Java\\\x95\x5Cjdk-17\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      // Only the installation folder is read: the folders above it are the user's.
      {"C:\\jdk-17\\\x95\x5C\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\Users\\taro8\\java\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\Users\\taro8\\java\\jre\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\jdk1.8.0_391\\tools\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\Users\\taro8\\jdk-17.0.9\\bin\\javaw.exe", "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe"},
      // No version named, or one not installed: the highest.
      {"C:\\Program Files (x86)\\Common Files\\Oracle\\Java\\javapath\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"C:\\Program Files\\Java\\jdk-11.0.2\\bin\\javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"javaw.exe", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
      {"", "C:\\jdk-21.0.2\\bin\\javaw.exe"},
  };
  for (const auto& [old_javaw, expected] : cases) {
    const JavaRuntime* replacement = ReplacementRuntime(installed, old_javaw, Cp932Model());
    ASSERT_NE(replacement, nullptr) << old_javaw;
    EXPECT_EQ(replacement->javaw, expected) << old_javaw;
  }
  EXPECT_EQ(ReplacementRuntime({}, "C:\\jdk-17\\bin\\javaw.exe", Cp932Model()), nullptr);
}

TEST(RuntimeDisplayName, VendorVersionAndBitnessLeavingOutWhatIsUnknown) {
  const auto runtime = [](const char* vendor, const char* version, uint32_t feature, int bits) {
    JavaRuntime r = Runtime("C:\\jdk\\bin\\javaw.exe", version, bits);
    r.vendor = vendor;
    if (feature) r.feature = feature;
    return r;
  };
  const std::pair<JavaRuntime, std::string> cases[] = {
      {runtime("Eclipse Adoptium", "17.0.9", 0, 64), "Eclipse Adoptium 17.0.9 (64ビット)"},
      {runtime("", "1.8.0_391", 0, 32), "1.8.0_391 (32ビット)"},
      {runtime("Azul Zulu", "", 17, 0), "Azul Zulu 17"},
      {runtime("", "", 0, 64), "(64ビット)"},
      {runtime("", "", 0, 0), "C:\\jdk\\bin\\javaw.exe"},
  };
  for (const auto& [r, expected] : cases) {
    EXPECT_EQ(RuntimeDisplayName(r, Cp932Model()), Cp932Model().FromUtf8(expected)) << expected;
    // The caption's form keeps the fixed words in UTF-8 and the data as it is.
    std::string joined;
    const UiText text = RuntimeDisplayText(r);
    for (const UiText::Piece& piece : text.pieces()) joined += piece.bytes;
    EXPECT_EQ(joined, expected);
  }
}

TEST(RuntimePathKey, ComparesFoldersAsTheFileSystemDoes) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"C:\\Java\\jdk\\bin\\javaw.exe", "c:\\java\\JDK\\bin\\JAVAW.EXE", true},
      {"C:\\Java\\jdk\\bin\\javaw.exe", "C:/Java/jdk/bin/javaw.exe", true},
      {"C:\\Java\\\\jdk\\bin\\javaw.exe", "C:\\Java\\jdk\\bin\\javaw.exe", true},
      {"C:\\Java\\jdk\\", "C:\\Java\\jdk", true},
      {"\\\\server\\share\\jdk", "\\server\\share\\jdk", false},
      {"C:\\Java\\jdk17\\bin\\javaw.exe", "C:\\Java\\jdk-17\\bin\\javaw.exe", false},
      // ソ is 0x83 0x5C: its second byte is no separator.
      {"C:\\\x83\x5C\\\\bin", "C:\\\x83\x5C\\bin", true},
      {"C:\\\x83\x5C\\bin", "C:\\\x83\\bin", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RuntimePathKey(c.a, Cp932Model()) == RuntimePathKey(c.b, Cp932Model()), c.same) << c.a << " " << c.b;
  }
  const std::vector<JavaRuntime> runtimes = {Runtime("C:\\jdk\\bin\\javaw.exe", "21")};
  EXPECT_EQ(FindRuntimeByJavaw(runtimes, "c:/JDK/bin/javaw.exe", Cp932Model()), &runtimes[0]);
  EXPECT_EQ(FindRuntimeByJavaw(runtimes, "C:\\jdk\\bin\\java.exe", Cp932Model()), nullptr);
  EXPECT_EQ(FindRuntimeByJavaw(runtimes, "", Cp932Model()), nullptr);
}

}  // namespace
}  // namespace marbloom
