// The package as a user gets it, in code page 932: the zip's file names as Windows reads them,
// the texts read back through Windows's own conversions, the guide's and the help topics' quotes
// held to the window, and the program unpacked into a folder whose path has blanks and
// characters whose second byte is 0x5C: its first start, a JAR registered through the window,
// OK, then the JAR opened through the shell; F1 there opens the help beside it.
//
// tests/wine/package_test.sh makes the zip, unpacks it and names both here as Windows paths:
// MARBLOOM_PACKAGE_ZIP, the zip, and MARBLOOM_PACKAGE_FOLDER, the folder it was unpacked into;
// MARBLOOM_HELP_TOPICS is a folder with the help file's topics, read back from it with chmls.
#include <gtest/gtest.h>
#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_code_page.h"
#include "tests/wine/settings_window_fixture.h"

namespace marbloom::e2e {
namespace {

// The controls whose texts the guide walks the user through; each must be quoted in it.
constexpr int kExplainedControls[] = {
    kLabel3,          kCheckUseManifest, kLabel5,         kCheckUsePackage, kCheckOtherClasspath,
    kCheckUseOption,  kButtonSetConfig,  kButtonClearConfig, kGroupBoxJdk,  kRbJdk12,
    kLabelJdk12,      kButtonRefJavaw,   kCheckRelation,  kButtonUninstall, kButtonOK,
    kButtonApp,       kButtonCancel,     kButtonJava,
    kButtonDefaultApps};
// And those of the dialog of a JAR's Java.
constexpr int kExplainedDialogControls[] = {kCheckUseJavaOption, kGroupBoxJava, kRbEnvironmentJava, kRbOwnJava,
                                            kButtonRefJava, kButtonJavaOK};

using Values = std::map<std::string, std::string>;

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
  return length < 1024 ? std::wstring(value, length) : std::wstring();
}

// --- The zip's directory, as an unzipping program reads it -----------------------------------

uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

struct ZipEntry {
  std::string name;  // the stored bytes
  uint32_t flags = 0;
  uint32_t local_flags = 0;
  uint32_t extra_length = 0;
  uint32_t local_extra_length = 0;
};

// The entries of the central directory in their order, with what their local headers repeat.
// Throws std::out_of_range on a truncated archive.
std::vector<ZipEntry> ZipDirectory(const std::string& zip) {
  constexpr uint32_t kEnd = 0x06054b50, kCentral = 0x02014b50, kLocal = 0x04034b50;
  const size_t end = zip.rfind("PK\x05\x06");
  if (end == std::string::npos || Little(zip, end, 4) != kEnd) return {};
  std::vector<ZipEntry> entries;
  size_t at = Little(zip, end + 16, 4);
  for (uint32_t i = 0; i < Little(zip, end + 10, 2); ++i) {
    if (Little(zip, at, 4) != kCentral) break;
    ZipEntry entry;
    entry.flags = Little(zip, at + 8, 2);
    const uint32_t name_length = Little(zip, at + 28, 2);
    entry.extra_length = Little(zip, at + 30, 2);
    const uint32_t comment_length = Little(zip, at + 32, 2);
    entry.name = zip.substr(at + 46, name_length);
    const size_t local = Little(zip, at + 42, 4);
    if (Little(zip, local, 4) == kLocal) {
      entry.local_flags = Little(zip, local + 6, 2);
      entry.local_extra_length = Little(zip, local + 28, 2);
    }
    entries.push_back(entry);
    at += 46 + name_length + entry.extra_length + comment_length;
  }
  return entries;
}

// A stored name as Windows reads it: UTF-8 when the entry's UTF-8 flag (bit 11) is set,
// otherwise in the OEM code page, which is 932 on a Japanese Windows.
std::wstring NameAsWindowsReadsIt(const ZipEntry& entry) {
  const UINT code_page = (entry.flags & 0x800) ? CP_UTF8 : CP_OEMCP;
  const int length = static_cast<int>(entry.name.size());
  std::wstring name(static_cast<size_t>(length), L'\0');
  name.resize(static_cast<size_t>(
      ::MultiByteToWideChar(code_page, 0, entry.name.data(), length, name.data(), length)));
  return name;
}

// --- The guide ------------------------------------------------------------------------------

// UTF-8 to UTF-16 as Windows converts it; empty when the text is not valid UTF-8.
std::wstring StrictWideFromUtf8(const std::string& utf8) {
  const int length = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<size_t>(length), L'\0');
  wide.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                                         length, wide.data(), length)));
  return wide;
}

// The characters of `text` that code page 932 cannot hold: converted without best fit, they
// need the default character, or do not come back as they were.
std::wstring CharactersOutside932(const std::wstring& text) {
  std::set<wchar_t> lost;
  for (wchar_t c : text) {
    char bytes[8] = {};
    BOOL used_default = FALSE;
    const int length = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr,
                                             &used_default);
    wchar_t back[4] = {};
    const int back_length = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, length, back, 4);
    if (length <= 0 || used_default || back_length != 1 || back[0] != c) lost.insert(c);
  }
  return std::wstring(lost.begin(), lost.end());
}

// A text of the package as Notepad reads it: a byte-order mark, CRLF line ends every one, UTF-8
// whose every character code page 932 holds. The text without its mark; empty after a failure.
std::wstring ShippedText(const std::wstring& folder, const std::string& name_utf8) {
  SCOPED_TRACE(name_utf8);
  const std::string bytes = ReadWholeFile(folder + L"\\" + Wide(name_utf8)).value_or("");
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark (or no file)";
  for (size_t at = bytes.find_first_of("\r\n"); at != std::string::npos; at = bytes.find_first_of("\r\n", at + 2)) {
    if (bytes.substr(at, 2) != "\r\n") {
      ADD_FAILURE() << "a bare line end at byte " << at;
      return L"";
    }
  }
  const std::wstring text = StrictWideFromUtf8(bytes.size() > 3 ? bytes.substr(3) : "");
  EXPECT_FALSE(text.empty()) << "not valid UTF-8";
  EXPECT_EQ(win32::Utf8FromWide(CharactersOutside932(text)), "") << "characters code page 932 lacks";
  return text;
}

// The help file's topics as HTML Help reads them: code page 932, by file name.
std::map<std::wstring, std::wstring> HelpTopics(const std::wstring& folder) {
  std::map<std::wstring, std::wstring> topics;
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder + L"\\*.htm").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return topics;
  do {
    const std::string bytes = ReadWholeFile(folder + L"\\" + found.cFileName).value_or("");
    const int length = static_cast<int>(bytes.size());
    std::wstring text(static_cast<size_t>(length), L'\0');
    text.resize(static_cast<size_t>(
        ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), length)));
    topics[found.cFileName] = text;
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return topics;
}

// Every text between 「 and 」: the guide and the help quote the window's own words so.
std::vector<std::wstring> Quotes(const std::wstring& text) {
  std::vector<std::wstring> quotes;
  for (size_t open = text.find(L'「'); open != std::wstring::npos; open = text.find(L'「', open + 1)) {
    const size_t close = text.find(L'」', open);
    if (close == std::wstring::npos) break;
    quotes.push_back(text.substr(open + 1, close - open - 1));
  }
  return quotes;
}

BOOL CALLBACK CollectText(HWND window, LPARAM param) {
  reinterpret_cast<std::set<std::wstring>*>(param)->insert(Text(window));
  return TRUE;
}

class PackageE2E : public SettingsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(::GetACP(), 932u) << "the folder's name needs code page 932";
    ASSERT_FALSE(folder_.empty()) << "MARBLOOM_PACKAGE_FOLDER names no folder";
    SettingsWindowTest::SetUp();
  }

  // Starts the unpacked Marbloom.exe and waits for its settings window.
  bool Open() { return OpenWindow(Process::StartAt(program_, "")); }
  // Every text the window shows: its caption, its tabs' captions and its controls' texts, and
  // the same of `dialog` when given.
  std::set<std::wstring> WindowTexts(HWND dialog) const {
    std::set<std::wstring> texts = {Text(window_)};
    for (int tab = 0; tab < 2; ++tab) texts.insert(TabText(*marbloom_, Control(kPageControl), tab));
    ::EnumChildWindows(window_, CollectText, reinterpret_cast<LPARAM>(&texts));
    if (dialog) {
      texts.insert(Text(dialog));
      ::EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&texts));
    }
    return texts;
  }

  const std::wstring folder_ = Environment(L"MARBLOOM_PACKAGE_FOLDER");
  const std::string program_ = win32::AnsiFromWide(folder_ + L"\\Marbloom.exe");
};

TEST_F(PackageE2E, TheZipHoldsTheProgramItsHelpAndItsTextsUnderNamesWindowsReads) {
  const std::string zip = ReadWholeFile(Environment(L"MARBLOOM_PACKAGE_ZIP")).value_or("");
  ASSERT_FALSE(zip.empty()) << "MARBLOOM_PACKAGE_ZIP names no zip";
  const std::vector<ZipEntry> entries = ZipDirectory(zip);
  std::vector<std::wstring> names;
  for (const ZipEntry& entry : entries) {
    names.push_back(NameAsWindowsReadsIt(entry));
    SCOPED_TRACE(win32::Utf8FromWide(names.back()));
    // Some programs read the local header, some the directory: both say the same.
    EXPECT_EQ(entry.local_flags, entry.flags);
    // Nothing but the name and the data: no Unix times, owners or modes.
    EXPECT_EQ(entry.extra_length, 0u);
    EXPECT_EQ(entry.local_extra_length, 0u);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Marbloom.exe", L"Marbloom.chm", Wide("使い方.txt"),
                                               Wide("更新履歴.txt"), L"LICENSE.txt"}));
}

TEST_F(PackageE2E, TheTextsReadInCodePage932AndTheGuideAndHelpQuoteTheWindowWordForWord) {
  const std::wstring text = ShippedText(folder_, "使い方.txt");
  ASSERT_FALSE(text.empty()) << "no guide in the unpacked folder";
  EXPECT_FALSE(ShippedText(folder_, "更新履歴.txt").empty());
  EXPECT_NE(ShippedText(folder_, "LICENSE.txt").find(L"Copyright (c) 2026 the Marbloom authors"), std::wstring::npos);
  const std::map<std::wstring, std::wstring> topics = HelpTopics(Environment(L"MARBLOOM_HELP_TOPICS"));
  ASSERT_FALSE(topics.empty()) << "no help topics in MARBLOOM_HELP_TOPICS";

  ASSERT_TRUE(Open());
  ShowPage(0);
  HWND dialog = OpenJavaDialog();  // no JAR named yet: captioned without one
  ASSERT_NE(dialog, nullptr);
  const std::set<std::wstring> window_texts = WindowTexts(dialog);
  const std::vector<std::wstring> quotes = Quotes(text);
  const std::set<std::wstring> quoted(quotes.begin(), quotes.end());
  // Whatever the guide and the help quote is written in the window just so.
  for (const std::wstring& quote : quoted) {
    EXPECT_TRUE(window_texts.count(quote)) << "not a text of the window: 「" << win32::Utf8FromWide(quote) << "」";
  }
  for (const auto& [topic, html] : topics) {
    ASSERT_FALSE(html.empty()) << win32::Utf8FromWide(topic) << " is not code page 932";
    for (const std::wstring& quote : Quotes(html)) {
      EXPECT_TRUE(window_texts.count(quote)) << win32::Utf8FromWide(topic) << " quotes what is not a text of the window: 「"
                                             << win32::Utf8FromWide(quote) << "」";
    }
  }
  // And it quotes every control it explains, and both pages.
  std::vector<std::wstring> explained = {TabText(*marbloom_, Control(kPageControl), 0),
                                         TabText(*marbloom_, Control(kPageControl), 1)};
  for (int id : kExplainedControls) explained.push_back(Text(Control(id)));
  explained.push_back(Text(dialog));
  for (int id : kExplainedDialogControls) explained.push_back(Text(FindControl(dialog, id)));
  for (const std::wstring& text_of_control : explained) {
    EXPECT_TRUE(quoted.count(text_of_control)) << "not quoted: " << win32::Utf8FromWide(text_of_control);
  }
  ClickIn(dialog, kButtonJavaCancel, [&] { return !::IsWindow(dialog); });
  Click(Control(kButtonCancel));
  EXPECT_EQ(marbloom_->Wait(), 0u);
}

// The guide's contents name its sections as their headings do, in order; the guide names every
// file of the zip, and the zip itself (in the steps that check its SHA-256) by the name it has.
TEST_F(PackageE2E, TheGuideListsItsSectionsAndNamesWhatTheZipHolds) {
  const std::wstring text = ShippedText(folder_, "使い方.txt");
  ASSERT_FALSE(text.empty());
  std::vector<std::wstring> lines;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(L"\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // "  N. title" in the contents, "N. title" over a line of dashes below; a title may go on in
  // the lines under it, indented.
  const auto numbered = [](const std::wstring& line, size_t indent) {
    size_t digits = indent;
    while (digits < line.size() && iswdigit(line[digits])) ++digits;
    return digits > indent && line.compare(0, indent, std::wstring(indent, L' ')) == 0 &&
           line.compare(digits, 2, L". ") == 0;
  };
  const auto title_at = [&](size_t& i) {
    std::wstring title = lines[i];
    while (i + 1 < lines.size() && lines[i + 1].size() > 3 && lines[i + 1][0] == L' ' &&
           lines[i + 1].find_first_not_of(L' ') > 2 && !numbered(lines[i + 1], 2)) {
      ++i;
      title += lines[i].substr(lines[i].find_first_not_of(L' '));
    }
    return title.substr(title.find_first_not_of(L' '));
  };
  std::vector<std::wstring> contents, headings;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (numbered(lines[i], 2) && headings.empty()) {
      contents.push_back(title_at(i));
    } else if (numbered(lines[i], 0)) {
      const std::wstring title = title_at(i);
      if (i + 1 < lines.size() && !lines[i + 1].empty() && lines[i + 1].find_first_not_of(L'-') == std::wstring::npos) {
        headings.push_back(title);
      }
    }
  }
  ASSERT_FALSE(headings.empty());
  EXPECT_EQ(contents, headings);
  for (size_t i = 0; i < headings.size(); ++i) {
    EXPECT_EQ(headings[i].substr(0, headings[i].find(L'.')), std::to_wstring(i + 1)) << win32::Utf8FromWide(headings[i]);
  }

  const std::wstring zip_path = Environment(L"MARBLOOM_PACKAGE_ZIP");
  const std::wstring zip_name = zip_path.substr(zip_path.find_last_of(L'\\') + 1);
  size_t mentions = 0;
  for (size_t at = text.find(L"Marbloom-"); at != std::wstring::npos; at = text.find(L"Marbloom-", at + 1)) {
    const size_t end = text.find(L".zip", at);
    if (end == std::wstring::npos || end - at > 40) continue;
    EXPECT_EQ(text.substr(at, end + 4 - at), zip_name);
    ++mentions;
  }
  EXPECT_GE(mentions, 2u) << "the zip to unpack, and the zip whose SHA-256 is checked";
  const std::string zip = ReadWholeFile(zip_path).value_or("");
  for (const ZipEntry& entry : ZipDirectory(zip)) {
    EXPECT_NE(text.find(NameAsWindowsReadsIt(entry)), std::wstring::npos) << entry.name;
  }
}

// F1 in the placed program opens its help file, beside it, with HTML Help; the help window ends
// with the program.
TEST_F(PackageE2E, F1OpensTheHelpBesideTheProgramAndItClosesWithIt) {
  ASSERT_TRUE(Open());
  PostKey(Control(kCheckRelation), VK_F1);
  const HWND help = marbloom_->WaitForWindowOfClass(L"HH Parent");
  ASSERT_NE(help, nullptr) << "no help window";
  EXPECT_EQ(marbloom_->WaitForWindow(L"Marbloom", L"#32770", 500), nullptr) << "a box instead of the help";
  Click(Control(kButtonCancel));
  EXPECT_EQ(marbloom_->Wait(), 0u);
  EXPECT_FALSE(::IsWindow(help));
}

// The road of the user: Marbloom.exe where the zip was unpacked, a first start, a JAR
// registered, OK; the association names that very path, and the shell starts it from there.
TEST_F(PackageE2E, APlacedProgramRegistersAJarAndTheShellOpensItFromThere) {
  // The folder is what this test is about: a blank, and a 0x5C that is not a separator.
  bool trail_backslash = false;
  for (size_t at = program_.find('\\'); at != std::string::npos; at = program_.find('\\', at + 1)) {
    trail_backslash = trail_backslash || IsTrailByteAt(program_, at, win32::SystemCodePage());
  }
  ASSERT_TRUE(trail_backslash && program_.find(' ') != std::string::npos) << program_;
  ASSERT_NE(::GetFileAttributesA(program_.c_str()), INVALID_FILE_ATTRIBUTES)
      << "no " << win32::Utf8FromWide(win32::WideFromAnsi(program_))
      << " (unpacked there? Wine needs the ja_JP.UTF-8 locale generated for such a name)";

  const std::string launcher = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe");
  const std::string jar = sandbox_.PutFile(win32::AnsiFromWide(Wide("ソフト表\\hello.jar")), "PK");
  ASSERT_TRUE(Open());
  EXPECT_TRUE(IsShown(Control(kTabSheet2)));  // a first start
  ShowPage(0);
  Type(kCombo, "hello.jar");
  Type(kEditClassName, "Greeter");
  Type(kEditPackageName, "com.example.hello");
  Click(Control(kButtonSetConfig));
  Answer("アプリケーション登録", IDOK);
  EXPECT_TRUE(WaitUntil([&] { return ComboItems(Control(kCombo)) == std::vector<std::wstring>{L"HELLO.JAR"}; }));

  ShowPage(1);
  if (!IsChecked(Control(kRbJdk12))) ClickAndWait(kRbJdk12, [&] { return IsEnabled(Control(kEditWhereJavaw)); });
  Type(kEditWhereJavaw, launcher);
  EXPECT_TRUE(IsChecked(Control(kCheckRelation)));
  Click(Control(kButtonOK));
  ASSERT_EQ(marbloom_->Wait(), 0u);

  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"", "Marbloom.jarfile"}, {"Backup", ""}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\shell\\open\\command"),
            (Values{{"", "\"" + program_ + "\" \"%1\""}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\DefaultIcon"), (Values{{"", "\"" + program_ + "\",0"}}));

  Process opened = Process::OpenInShell(jar);
  ASSERT_NE(opened.handle(), nullptr) << "the shell started nothing for the JAR";
  EXPECT_EQ(opened.Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(), launcher + " -cp \"" + jar + "\"  com.example.hello.Greeter");
}

}  // namespace
}  // namespace marbloom::e2e
