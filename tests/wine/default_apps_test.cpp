// The shell's answer to "which program opens this file type", through the real COM class, and
// Windows's settings pages, as Win32DefaultApps gives them to the window. A file type of the
// test's own keeps .jar, which the rest of the prefix shares, out of it.
#include "platform/win32/win32_default_apps.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace marbloom::win32 {
namespace {

constexpr char kType[] = ".marbloomprobe";
constexpr char kChoice[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.marbloomprobe";

void SetDefault(HKEY root, const std::string& key, const char* name, const char* text) {
  ASSERT_EQ(::RegSetKeyValueA(root, key.c_str(), name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1)),
            ERROR_SUCCESS);
}

class Win32DefaultAppsTest : public ::testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kType);
    ::RegDeleteKeyA(HKEY_CLASSES_ROOT, kType);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kChoice);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kChoice);
  }
};

// What Wine 8's shell answers: the default value of the type's key in HKEY_CLASSES_ROOT, and no
// answer without one. It does not read the user's choice of default app (Windows does), which is
// why the window reads the choice keys itself.
TEST_F(Win32DefaultAppsTest, TheShellAnswersWithTheClassesRootHandler) {
  Win32DefaultApps apps;
  EXPECT_EQ(apps.CurrentDefault(kType), std::nullopt);
  SetDefault(HKEY_CLASSES_ROOT, kType, nullptr, "Probe.file");
  EXPECT_EQ(apps.CurrentDefault(kType), "Probe.file");
  SetDefault(HKEY_CURRENT_USER, std::string(kChoice) + "\\UserChoice", "ProgId", "Other.file");
  EXPECT_EQ(apps.CurrentDefault(kType), "Probe.file");
}

// Wine has nothing that opens "ms-settings:" pages: the window then says in words where the page
// is. Nothing else may start instead (no browser, no box of the shell's).
TEST_F(Win32DefaultAppsTest, NoSettingsPageOpensUnderWine) {
  Win32DefaultApps apps;
  EXPECT_FALSE(apps.OpenSettingsPage("ms-settings:defaultapps?registeredAppUser=Marbloom"));
  EXPECT_FALSE(apps.OpenSettingsPage("ms-settings:defaultapps"));
}

}  // namespace
}  // namespace marbloom::win32
