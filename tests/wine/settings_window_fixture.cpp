// The settings window tests' fixture: the clean start, the keys put back, the window driven.
#include "tests/wine/settings_window_fixture.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/win32/wide_text.h"

namespace marbloom::e2e {
namespace {

const char kJavaSoft[] = "Software\\JavaSoft";
const char kFileExtsJar[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar";
const char kRegisteredApplications[] = "Software\\RegisteredApplications";

}  // namespace

// Each key that SetUp deletes, or whose Marbloom value it deletes, is snapshotted here. The
// RegisteredApplications keys are taken whole in both hives because only one value inside them is
// removed.
std::vector<KeySnapshot> SettingsWindowTest::SharedKeys() {
  return {KeySnapshot::Take(HKEY_CLASSES_ROOT, ".jar"),
          KeySnapshot::Take(HKEY_CLASSES_ROOT, "Marbloom.jarfile"),
          KeySnapshot::Take(HKEY_LOCAL_MACHINE, kJavaSoft),
          KeySnapshot::Take(HKEY_CURRENT_USER, kFileExtsJar),
          KeySnapshot::Take(HKEY_CURRENT_USER, kUserJarKey),
          KeySnapshot::Take(HKEY_LOCAL_MACHINE, kVendorKey),
          KeySnapshot::Take(HKEY_LOCAL_MACHINE, kRegisteredApplications),
          KeySnapshot::Take(HKEY_CURRENT_USER, kRegisteredApplications)};
}

void SettingsWindowTest::SetUp() {
  // The pointer rests in a corner: resting over a control, it would pop up that control's hint
  // over the fields whose colour is read from the screen.
  ::SetCursorPos(0, 0);
  ClearProgramSettings();
  DeleteKeyTree(HKEY_CLASSES_ROOT, ".jar");
  DeleteKeyTree(HKEY_CLASSES_ROOT, "Marbloom.jarfile");
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kJavaSoft);
  DeleteKeyTree(HKEY_CURRENT_USER, kFileExtsJar);
  DeleteKeyTree(HKEY_CURRENT_USER, kUserJarKey);
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kVendorKey);
  // Only the Marbloom value is deleted, so any other values under RegisteredApplications stay as
  // they were.
  for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    ::RegDeleteKeyValueA(hive, kRegisteredApplications, "Marbloom");
  }
}

void SettingsWindowTest::TearDown() {
  // Ending the program before the restore leaves no running process to change the keys after they
  // are put back.
  marbloom_.reset();  // ends a window that is still open
  for (const KeySnapshot& key : shared_keys_) key.Restore();
  ClearProgramSettings();
}

// Takes ownership of the process and waits for its main form. It returns false, after recording a
// failure, when no form appears; otherwise it returns the result of Settle.
bool SettingsWindowTest::OpenWindow(Process process) {
  marbloom_ = std::make_unique<Process>(std::move(process));
  window_ = marbloom_->WaitForWindow(L"Marbloom", L"MarbloomForm");
  if (!window_) {
    // Said before the caller's assertion ends the test: what the program showed instead, or
    // how it ended.
    const std::optional<DWORD> status = marbloom_->Wait(0);
    // Wait(0) only polls. An empty result means the program is still running, so the message lists
    // its windows instead of an exit status.
    ADD_FAILURE() << "no settings window; "
                  << (status ? "the program ended with status " + std::to_string(*status)
                             : "the program shows: " + win32::AnsiFromWide(WindowsOfProcess(marbloom_->handle())));
    return false;
  }
  return Settle(window_);
}

HWND SettingsWindowTest::Control(int id) const {
  HWND control = FindControl(window_, id);
  // The check does not stop the test. A missing control comes back as null, and callers pass that
  // on.
  EXPECT_NE(control, nullptr) << "no control " << id;
  return control;
}

void SettingsWindowTest::Type(int id, const std::string& text) const {
  TypeText(Control(id), Wide(text));
  // Typing counts as done only when the control holds the whole text, not just part of it.
  EXPECT_TRUE(WaitUntil([&] { return Text(Control(id)) == Wide(text); })) << "typing " << text;
  Settle(window_);
}

void SettingsWindowTest::ClickAndWait(int id, const std::function<bool()>& done) const {
  Click(Control(id));
  EXPECT_TRUE(WaitUntil(done)) << "clicking " << id;
  Settle(window_);
}

void SettingsWindowTest::SetChecked(int id, bool checked) const {
  // A click toggles the box, so it is clicked only when the state differs. For example, asking for
  // checked on a box that is already checked sends no click.
  if (IsChecked(Control(id)) != checked) ClickAndWait(id, [&] { return IsChecked(Control(id)) == checked; });
}

void SettingsWindowTest::ShowPage(int index) const {
  SelectPage(Control(kPageControl), index);
  // Index 0 maps to the first sheet, and any other index maps to the second.
  const int page = index == 0 ? kTabSheet1 : kTabSheet2;
  EXPECT_TRUE(WaitUntil([&] { return IsShown(Control(page)); })) << "page " << index;
  Settle(window_);
}

HWND SettingsWindowTest::WaitForBox(const char* caption_utf8) const {
  // "#32770" is the standard Win32 dialog class used by message boxes.
  HWND box = marbloom_->WaitForWindow(Wide(caption_utf8), L"#32770");
  EXPECT_NE(box, nullptr) << "no box " << caption_utf8;
  return box;
}

HWND SettingsWindowTest::OpenJavaDialog() const {
  Click(Control(kButtonJava));
  HWND dialog = marbloom_->WaitForWindowOfClass(L"MarbloomForm", window_);
  EXPECT_NE(dialog, nullptr) << "no dialog of the entry's Java";
  if (dialog) Settle(dialog);
  return dialog;
}

void SettingsWindowTest::TypeIn(HWND dialog, int id, const std::string& text) const {
  TypeText(FindControl(dialog, id), Wide(text));
  EXPECT_TRUE(WaitUntil([&] { return Text(FindControl(dialog, id)) == Wide(text); })) << "typing " << text;
  Settle(dialog);
}

void SettingsWindowTest::ClickIn(HWND dialog, int id, const std::function<bool()>& done) const {
  Click(FindControl(dialog, id));
  EXPECT_TRUE(WaitUntil(done)) << "clicking " << id;
  // The click may close the dialog, so Settle runs only if the dialog still exists.
  if (::IsWindow(dialog)) Settle(dialog);
}

std::wstring SettingsWindowTest::Answer(const char* caption_utf8, int button) const {
  HWND box = WaitForBox(caption_utf8);
  if (!box) return L"<no box>";
  // The text is read before the button is pressed, because the box is gone afterwards.
  std::wstring text = MessageBoxText(box);
  PressMessageBoxButton(box, button);
  // The window is settled only after the box has closed, so later steps act on the form and not on
  // the box.
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
  Settle(window_);
  return text;
}

}  // namespace marbloom::e2e
