// The fixture of the tests that drive the real settings window from another process: each test
// starts without the program's settings, without a .jar association (in either half of
// HKEY_CLASSES_ROOT), without the program's registered application, without the Java runtime's
// keys and without the user's default-app choice for .jar, and puts the keys the prefix shares
// back as they were when it ends. In between it starts a Marbloom.exe and drives
// its window as a user would: controls found by their IDs (automation/settings_window_ids.h),
// typed into, clicked, its boxes answered.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {

// The per-user half's .jar, which Wine's HKEY_CLASSES_ROOT does not show, and the program's keys
// in HKEY_LOCAL_MACHINE (its machine-wide registered application).
inline constexpr char kUserJarKey[] = "Software\\Classes\\.jar";
inline constexpr char kVendorKey[] = "Software\\Ostrivel";

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Takes the started program and waits until its settings window shows and what showing it
  // runs is done; false when no window came.
  bool OpenWindow(Process process);
  // The exit status, once OK, Cancel or uninstall has ended the program.
  std::optional<DWORD> WaitForExit() const { return marbloom_->Wait(); }
  bool IsRunning() const { return !marbloom_->Wait(0).has_value(); }

  HWND Control(int id) const;
  // Replaces a field's text by typing (UTF-8) and waits until the window has taken all of it.
  void Type(int id, const std::string& text) const;
  // Clicks and waits until `done` shows the click has taken effect and its handler has ended.
  void ClickAndWait(int id, const std::function<bool()>& done) const;
  void SetChecked(int id, bool checked) const;
  void ShowPage(int index) const;
  // Waits for the box that the last click opened.
  HWND WaitForBox(const char* caption_utf8) const;
  // Clicks the registration page's button of the entry's Java and waits for its dialog, over
  // the settings window; null when none came.
  HWND OpenJavaDialog() const;
  // The same for a control of that dialog: typing into it, clicking it.
  void TypeIn(HWND dialog, int id, const std::string& text) const;
  void ClickIn(HWND dialog, int id, const std::function<bool()>& done) const;
  // Waits for the box, answers it and returns its text.
  std::wstring Answer(const char* caption_utf8, int button) const;

  const std::vector<KeySnapshot> shared_keys_ = SharedKeys();
  Sandbox sandbox_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<Process> marbloom_;
  HWND window_ = nullptr;

 private:
  static std::vector<KeySnapshot> SharedKeys();
};

}  // namespace marbloom::e2e
