// Bad input against the real program: very long arguments and paths, double-byte characters
// whose second byte is a backslash or a vertical bar, names of dots, registry values of every
// type and size. Each case has one expected outcome (the exact command line, the settings window,
// the error box, or the box of a launcher that could not be started followed by the window), and
// none may crash (exit status 0xC0000000 and up) or hang.
#include <gtest/gtest.h>

#include <functional>

#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {
namespace {

const std::wstring kTitle = L"Marbloom";
const std::string kDword = std::string("\x01\0\0\0", 4);

enum class Outcome { kCommandLine, kWindow, kErrorBox, kNotStarted };

struct Case {
  const char* label;
  std::function<void(const std::string& launcher)> arrange;  // after a complete 1.1 set-up
  std::string argument;                                      // as written on the command line
  Outcome outcome;
  std::string expected;  // the command line after the launcher path, or the error text (UTF-8),
                         // or the launcher that was not started (the set-up's when empty)
};

void RegisterEntry(const std::string& name, const std::string& class_name = "Main") {
  for (const char* flag : {"UseClasspath", "UseOption", "UsePackage"}) {
    WriteProgramValue("JarList\\" + name, flag, "0");
  }
  WriteProgramValue("JarList\\" + name, "ClassName", class_name);
}

std::string LongName(size_t length) { return std::string(length - 4, 'L') + ".JAR"; }

std::string Repeated(const std::string& text, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) result += text;
  return result;
}

TEST(HostileInputE2E, EachBadInputHasItsOutcome) {
  const std::string kHyou = "\x95\x5C";  // second byte: backslash
  const std::string kTake = "\x92\x7C";  // second byte: vertical bar
  const std::string long_folder = "C:\\" + std::string(240, 'd') + "\\";
  const Case cases[] = {
      {"255-character key name, path over 260 bytes",
       [](const std::string&) { RegisterEntry(LongName(255)); }, long_folder + LongName(255),
       Outcome::kCommandLine, " -cp \"" + long_folder + LongName(255) + "\" Main"},
      {"256-byte argument, unregistered", nullptr, "C:\\" + std::string(249, 'a') + ".jar", Outcome::kWindow, ""},
      {"260-byte argument, unregistered", nullptr, "C:\\" + std::string(253, 'a') + ".jar", Outcome::kWindow, ""},
      {"1,000-byte argument, unregistered", nullptr, "C:\\" + std::string(993, 'a') + ".jar", Outcome::kWindow, ""},
      {"32,000-byte argument", nullptr, "C:\\" + std::string(31993, 'a') + ".jar", Outcome::kWindow, ""},
      {"double-byte names ending in 0x5C and 0x7C",
       [&](const std::string&) { RegisterEntry(kHyou + kTake + ".JAR"); }, "\"C:\\" + kHyou + "\\" + kHyou + kTake + ".jar\"",
       Outcome::kCommandLine, " -cp \"C:\\" + kHyou + "\\" + kHyou + kTake + ".jar\" Main"},
      {"a name of dots only", [](const std::string&) { RegisterEntry("JUNK.JAR"); }, "C:\\apps\\...", Outcome::kWindow, ""},
      {"a folder path", [](const std::string&) {}, "C:\\apps\\..", Outcome::kWindow, ""},
      {"PermitJDK12 as a number",
       [](const std::string&) { WriteProgramRaw("", "PermitJDK12", REG_DWORD, kDword); }, "C:\\Foo.jar",
       Outcome::kErrorBox, "'PermitJDK12' のﾃﾞｰﾀ型が不正です."},
      {"ClassName as binary",
       [](const std::string&) { WriteProgramRaw("JarList\\FOO.JAR", "ClassName", REG_BINARY, "Main"); }, "C:\\Foo.jar",
       Outcome::kErrorBox, "'ClassName' のﾃﾞｰﾀ型が不正です."},
      {"UseOption as a string list",
       [](const std::string&) { WriteProgramRaw("JarList\\FOO.JAR", "UseOption", REG_MULTI_SZ, std::string("1\0\0", 3)); },
       "C:\\Foo.jar", Outcome::kErrorBox, "'UseOption' のﾃﾞｰﾀ型が不正です."},
      {"JrewPath as a 64-bit number",
       [](const std::string&) { WriteProgramRaw("", "JrewPath", REG_QWORD, std::string(8, '\x01')); }, "C:\\Foo.jar",
       Outcome::kErrorBox, "'JrewPath' のﾃﾞｰﾀ型が不正です."},
      {"PermitJDK12 as an empty number reads empty: runtime 1.1",
       [](const std::string&) { WriteProgramRaw("", "PermitJDK12", REG_DWORD, ""); }, "C:\\Foo.jar",
       Outcome::kCommandLine, " -cp \"C:\\Foo.jar\" Main"},
      {"ClassName without its terminating NUL",
       [](const std::string&) { WriteProgramRaw("JarList\\FOO.JAR", "ClassName", REG_SZ, "Main"); }, "C:\\Foo.jar",
       Outcome::kCommandLine, " -cp \"C:\\Foo.jar\" Main"},
      {"ClassName with an embedded NUL ends there",
       [](const std::string&) { WriteProgramRaw("JarList\\FOO.JAR", "ClassName", REG_SZ, std::string("Ma\0in\0", 6)); },
       "C:\\Foo.jar", Outcome::kCommandLine, " -cp \"C:\\Foo.jar\" Ma"},
      {"20 KB of arguments",
       [](const std::string&) {
         WriteProgramValue("JarList\\FOO.JAR", "UseOption", "1");
         WriteProgramValue("JarList\\FOO.JAR", "Option", std::string(20000, 'o'));
       },
       "C:\\Foo.jar", Outcome::kCommandLine, " -cp \"C:\\Foo.jar\" Main " + std::string(20000, 'o')},
      {"64 KB of arguments: longer than any command line, reported as not started",
       [](const std::string&) {
         WriteProgramValue("JarList\\FOO.JAR", "UseOption", "1");
         WriteProgramValue("JarList\\FOO.JAR", "Option", std::string(65536, 'o'));
       },
       "C:\\Foo.jar", Outcome::kNotStarted, ""},
      // The limit counts characters: 32,800 bytes of 表 are 16,400 characters, well within it.
      {"16,400 double-byte characters of arguments: over 32,767 bytes, under 32,767 characters",
       [&](const std::string&) {
         WriteProgramValue("JarList\\FOO.JAR", "UseOption", "1");
         WriteProgramValue("JarList\\FOO.JAR", "Option", Repeated(kHyou, 16400));
       },
       "C:\\Foo.jar", Outcome::kCommandLine, " -cp \"C:\\Foo.jar\" Main " + Repeated(kHyou, 16400)},
      {"a launcher path of 300 bytes",
       [](const std::string&) { WriteProgramValue("", "JrewPath", "C:\\" + std::string(289, 'j') + "\\jrew.exe"); },
       "C:\\Foo.jar", Outcome::kNotStarted, "C:\\" + std::string(289, 'j') + "\\jrew.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ClearProgramSettings();
    Sandbox sandbox("hostile");
    const std::string launcher = sandbox.InstallRecorder("jrew.exe");
    WriteProgramValue("", "PermitJDK12", "0");
    WriteProgramValue("", "JrewPath", launcher);
    RegisterEntry("FOO.JAR");
    if (c.arrange) c.arrange(launcher);

    Process marbloom = Process::StartMarbloom(c.argument);
    switch (c.outcome) {
      case Outcome::kCommandLine:
        EXPECT_EQ(marbloom.Wait(), 0u);
        EXPECT_EQ(sandbox.WaitForRecord(), launcher + c.expected);
        break;
      case Outcome::kNotStarted: {
        // The box names the launcher on a line of its own (the system's reason follows), then
        // the window opens.
        const HWND box = marbloom.WaitForWindow(kTitle, L"#32770");
        ASSERT_NE(box, nullptr);
        const std::wstring named =
            Wide("次のJava実行ファイルを起動できませんでした\n\n" + (c.expected.empty() ? launcher : c.expected) + "\n");
        EXPECT_EQ(MessageBoxText(box).substr(0, named.size()), named);
        PressMessageBoxButton(box, IDOK);
        const HWND window = marbloom.WaitForWindow(kTitle, L"MarbloomForm");
        ASSERT_NE(window, nullptr);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(marbloom.Wait(), 0u);
        EXPECT_FALSE(sandbox.WaitForRecord(0).has_value());
        break;
      }
      case Outcome::kWindow: {
        const HWND window = marbloom.WaitForWindow(kTitle);
        ASSERT_NE(window, nullptr);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(marbloom.Wait(), 0u);
        EXPECT_FALSE(sandbox.WaitForRecord(0).has_value());
        break;
      }
      case Outcome::kErrorBox: {
        const HWND box = marbloom.WaitForWindow(kTitle, L"#32770");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), Wide(c.expected));
        PressMessageBoxButton(box, IDOK);
        EXPECT_EQ(marbloom.Wait(), 0u);
        break;
      }
    }
  }
  ClearProgramSettings();
}

}  // namespace
}  // namespace marbloom::e2e
