// The Win32 seams' own work: the open-file dialog's filter and result buffer, and the
// file probe on real files.
#include "platform/win32/ui/dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace marbloom::win32 {
namespace {

TEST(Win32Dialogs, FilterBarsBecomeNulsAndTheListEndsInTwo) {
  EXPECT_EQ(OpenFileFilter(UiText::Fixed("JREW.EXE|jrew.exe|JRE.EXE|jre.exe")),
            std::wstring(L"JREW.EXE\0jrew.exe\0JRE.EXE\0jre.exe\0\0", 35));
  EXPECT_EQ(OpenFileFilter(UiText::Fixed("JAR/ZIPファイル|*.zip;*.jar")),
            std::wstring(L"JAR/ZIP\x30D5\x30A1\x30A4\x30EB\0*.zip;*.jar\0\0", 25));
  // A double-byte character whose second byte is 0x7C, the bar, stays whole (code page 932).
  if (::GetACP() == 932) {
    EXPECT_EQ(OpenFileFilter(UiText::Data("\x83\x7C|*.x")), std::wstring(L"\x30DD\0*.x\0\0", 7));
  }
}

TEST(Win32Dialogs, ChosenFilesAreFullPaths) {
  const struct {
    std::wstring buffer;
    std::vector<std::wstring> files;
  } cases[] = {
      {std::wstring(L"C:\\lib\\a.jar\0\0", 14), {L"C:\\lib\\a.jar"}},
      {std::wstring(L"C:\\lib\0a.jar\0my lib.jar\0\0", 25),
       {L"C:\\lib\\a.jar", L"C:\\lib\\my lib.jar"}},
      {std::wstring(L"C:\\\0a.jar\0b.zip\0\0", 17), {L"C:\\a.jar", L"C:\\b.zip"}},
      {std::wstring(L"\0\0", 2), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChosenFiles(c.buffer), c.files);
}

TEST(Win32Dialogs, ProbeOpensExistingReadableFiles) {
  char temp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, temp);
  const std::string folder =
      std::string(temp) + "marbloom-probe-" + std::to_string(::GetCurrentProcessId());
  const std::string file = folder + "\\jrew.exe";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  ::CloseHandle(::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  Win32FileProbe probe;
  EXPECT_TRUE(probe.OpensForReading(file));
  EXPECT_FALSE(probe.OpensForReading(folder + "\\missing.exe"));
  EXPECT_FALSE(probe.OpensForReading(folder));  // a folder is not a file
  EXPECT_FALSE(probe.OpensForReading(""));
  // Someone else reads it (a running launcher's image): still readable.
  HANDLE reader = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  EXPECT_TRUE(probe.OpensForReading(file));
  ::CloseHandle(reader);
  // Someone holds it without sharing: it cannot be read now.
  HANDLE held = ::CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(probe.OpensForReading(file));
  ::CloseHandle(held);
  EXPECT_TRUE(probe.OpensForReading(file));  // and the probe closed it again
  ::DeleteFileA(file.c_str());
  ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace marbloom::win32
