// The demo's hands: registers the sample JAR through the real settings window, as a user would,
// opens it through the shell, and shows the window's pages for the screenshots. Every step is a
// real Win32 message to a real control of Marbloom.exe; nothing is written to the registry here.
//
//   demo_driver register LAUNCHER JAR CLASS PACKAGE ARGUMENTS
//       starts Marbloom.exe without argument (a first run: the environment page, association
//       on), chooses runtime 1.2 with LAUNCHER, registers JAR on the registration page, presses
//       OK and waits for Marbloom to end with status 0
//   demo_driver open DOCUMENT
//       opens DOCUMENT in the shell and waits for the program that the shell started to end
//   demo_driver show PAGE [JAR]
//       in the settings window that is open, switches to PAGE (0 registration, 1 environment)
//       as a click on its tab would, picks JAR from the JAR list, and prints where the window
//       is on the screen inside its frame, as WIDTHxHEIGHT+X+Y
//   demo_driver java
//       in the settings window that is open, presses the registration page's Java... button
//       and prints where the dialog of the entry's Java is on the screen, as show does
//   demo_driver close-java
//       presses キャンセル in the dialog of the entry's Java
//   demo_driver close
//       presses Cancel in the settings window that is open
//   demo_driver park-pointer
//       moves the mouse pointer to the screen's top left corner, where no window opens: a
//       window that opens under the pointer shows the hint of the control beneath it
//
// Exit status 0 when every step did what a user would have seen it do; otherwise the failed
// step is named on standard error and the status is 1.
#include <windows.h>
// After windows.h, which it needs.
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/remote_windows.h"
#include "automation/settings_window_ids.h"
#include "platform/win32/wide_text.h"

namespace marbloom::demo {
namespace {

using namespace automation;

const std::wstring kTitle = L"Marbloom";
const std::wstring kFrameClass = L"MarbloomForm";
const std::wstring kMessageBoxClass = L"#32770";

// Generous: Wine's first window in a prefix, a busy machine.
constexpr DWORD kWindowTimeoutMs = 60000;
constexpr DWORD kStepTimeoutMs = 20000;

void Say(const std::string& line) {
  std::printf("   %s\n", line.c_str());
  std::fflush(stdout);
}

// A step that did not do what the user would have seen; main names it. Thrown, so that a
// Marbloom started here is ended on the way out (Process does that).
struct StepFailed {
  std::string step;
};

[[noreturn]] void Fail(const std::string& step) { throw StepFailed{step}; }

void Expect(bool condition, const std::string& step) {
  if (!condition) Fail(step);
}

HWND Control(HWND window, int id, const char* name) {
  const HWND control = FindControl(window, id);
  if (!control) Fail(std::string("the settings window has no control ") + name);
  return control;
}

// Types into a field and waits until the field shows the whole text: the characters are
// posted, and the window takes them one by one.
void Type(HWND window, int id, const char* name, const std::string& text) {
  const HWND field = Control(window, id, name);
  const std::wstring wide = win32::WideFromAnsi(text);
  TypeText(field, wide);
  Expect(WaitUntil([&] { return Text(field) == wide; }, kStepTimeoutMs),
         std::string(name) + " does not show the typed text \"" + text + "\"");
  Say(std::string("typed \"") + text + "\" into " + name);
}

void Check(HWND window, int id, const char* name) {
  const HWND box = Control(window, id, name);
  if (IsChecked(box)) {
    Say(std::string(name) + " is checked already");
    return;
  }
  Click(box);
  Expect(WaitUntil([&] { return IsChecked(box); }, kStepTimeoutMs),
         std::string(name) + " is not checked");
  Say(std::string("checked ") + name);
}

// Waits for the confirmation a button's handler opens, shows its text and answers OK.
void ConfirmWithOk(const Process& marbloom, const std::wstring& caption) {
  const HWND box = marbloom.WaitForWindow(caption, kMessageBoxClass, kStepTimeoutMs);
  Expect(box != nullptr, "no confirmation \"" + win32::Utf8FromWide(caption) + "\" appeared");
  std::string text = win32::Utf8FromWide(MessageBoxText(box));
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    text.replace(at, 1, "\n     | ");
  }
  Say("the confirmation says:\n     | " + text);
  PressMessageBoxButton(box, IDOK);
  Expect(WaitUntil([&] { return !::IsWindow(box); }, kStepTimeoutMs),
         "the confirmation did not close");
  Say("answered OK");
}

int Register(const std::string& launcher, const std::string& jar, const std::string& class_name,
             const std::string& package, const std::string& arguments) {
  Process marbloom = Process::StartMarbloom("");
  Expect(marbloom.handle() != nullptr, "Marbloom.exe did not start");
  const HWND window = marbloom.WaitForWindow(kTitle, kFrameClass, kWindowTimeoutMs);
  Expect(window != nullptr, "the settings window did not open");
  Say("the settings window is open");

  // A first run: the environment page, with the association on.
  Expect(IsShown(Control(window, kTabSheet2, "TabSheet2")),
         "the window did not open on the environment page (not a first run?)");
  Expect(IsChecked(Control(window, kCheckRelation, "CheckBoxRelation")),
         "the association box is not checked (not a first run?)");
  Say("first run: the environment page is shown, the .jar association box is checked");

  const HWND runtime12 = Control(window, kRbJdk12, "RB_JDK12");
  const HWND javaw = Control(window, kEditWhereJavaw, "EditWhereJavaw");
  Click(runtime12);
  Expect(WaitUntil([&] { return IsChecked(runtime12) && IsEnabled(javaw); }, kStepTimeoutMs),
         "runtime 1.2 could not be chosen");
  Say("chose runtime 1.2 (RB_JDK12)");
  Type(window, kEditWhereJavaw, "EditWhereJavaw", launcher);

  const HWND registration = Control(window, kTabSheet1, "TabSheet1");
  SelectPage(Control(window, kPageControl, "PageControl1"), 0);
  Expect(WaitUntil([&] { return IsShown(registration); }, kStepTimeoutMs),
         "the registration page did not come up");
  Say("switched to the registration page");
  Type(window, kCombo, "ComboBoxJarFile", jar);
  Type(window, kEditClassName, "EditClassName", class_name);
  Check(window, kCheckUsePackage, "CheckBoxUsePackage");
  Type(window, kEditPackageName, "EditPackageName", package);
  Check(window, kCheckUseOption, "CheckBoxUseOption");
  Expect(
      WaitUntil([&] { return IsEnabled(Control(window, kEditPath, "EditPath")); }, kStepTimeoutMs),
      "the arguments field did not become editable");
  Type(window, kEditPath, "EditPath", arguments);

  const HWND jars = Control(window, kCombo, "ComboBoxJarFile");
  Click(Control(window, kButtonSetConfig, "ButtonSetConfig"));
  Say("pressed ButtonSetConfig (リストに追加)");
  ConfirmWithOk(marbloom, Wide("アプリケーション登録"));
  Expect(WaitUntil([&] { return ComboItems(jars).size() == 1; }, kStepTimeoutMs),
         "the JAR did not join the window's list");
  Say("the JAR list holds " + win32::Utf8FromWide(ComboItems(jars).front()));

  const HWND environment = Control(window, kTabSheet2, "TabSheet2");
  Click(Control(window, kButtonOK, "ButtonOK"));
  Say("pressed ButtonOK");
  // A refused launcher path brings the environment page back with the field marked, and the
  // window stays open.
  WaitUntil([&] { return marbloom.Wait(0).has_value() || IsShown(environment); }, kWindowTimeoutMs);
  const std::optional<DWORD> status = marbloom.Wait(0);
  Expect(status.has_value(), IsShown(environment)
                                 ? "the window refused the launcher path " + launcher
                                 : "the settings window did not close after OK");
  Expect(*status == 0, "Marbloom ended with status " + std::to_string(*status));
  Say("the window saved the settings and Marbloom ended with status 0");
  return 0;
}

int Open(const std::string& document) {
  wchar_t command[2048] = {};
  DWORD length = 2048;
  if (::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, L".jar", nullptr, command, &length) ==
      S_OK) {
    Say("the shell's open command for .jar: " + win32::Utf8FromWide(command));
  }
  DWORD error = 0;
  Process program = Process::OpenInShell(document, &error);
  Expect(program.handle() != nullptr,
         "the shell could not open " + document + " (error " + std::to_string(error) + ")");
  // A registered JAR ends Marbloom at once; anything else would open its settings window.
  const std::optional<DWORD> status = program.Wait(kWindowTimeoutMs);
  if (!status) {
    Fail(::FindWindowW(kFrameClass.c_str(), kTitle.c_str())
             ? "Marbloom opened its settings window instead of starting Java (JAR not registered?)"
             : "the program the shell started did not end");
  }
  Expect(*status == 0,
         "the program the shell started ended with status " + std::to_string(*status));
  Say("Marbloom started the launcher and ended with status 0");
  return 0;
}

HWND OpenSettingsWindow() {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        return (window = ::FindWindowW(kFrameClass.c_str(), kTitle.c_str())) != nullptr &&
               ::IsWindowVisible(window);
      },
      kWindowTimeoutMs);
  Expect(window != nullptr, "no settings window is open");
  return window;
}

// Prints where a window is on the screen inside its frame, as WIDTHxHEIGHT+X+Y: the client area
// with its scroll bars, which lie right of and below it (the frame is the window manager's to
// draw, and there may be none). The frame is as wide on every side as on the left, where there is
// no scroll bar.
void PrintArea(HWND window) {
  WINDOWINFO info{};
  info.cbSize = sizeof info;
  Expect(::GetWindowInfo(window, &info) != FALSE, "the window gives no position");
  const LONG border = info.rcClient.left - info.rcWindow.left;
  const LONG left = info.rcClient.left;
  const LONG top = info.rcClient.top;
  std::printf("%ldx%ld+%ld+%ld\n", info.rcWindow.right - border - left,
              info.rcWindow.bottom - border - top, left, top);
}

int Show(int page, const std::string& jar) {
  const HWND window = OpenSettingsWindow();
  const HWND sheet = Control(window, page == 0 ? kTabSheet1 : kTabSheet2, "TabSheet");
  // The page change moves the focus to OK, so no caret blinks in the picture.
  SelectPage(Control(window, kPageControl, "PageControl1"), page);
  Expect(WaitUntil([&] { return IsShown(sheet); }, kStepTimeoutMs), "the page did not come up");
  if (!jar.empty()) {
    const HWND jars = Control(window, kCombo, "ComboBoxJarFile");
    const std::vector<std::wstring> items = ComboItems(jars);
    const auto item = std::find(items.begin(), items.end(), win32::WideFromAnsi(jar));
    Expect(item != items.end(), "the JAR list has no " + jar);
    SelectComboItem(jars, static_cast<int>(item - items.begin()));
    // The fields were empty; the entry's class name shows that the window took the choice.
    const HWND class_name = Control(window, kEditClassName, "EditClassName");
    Expect(WaitUntil([&] { return !Text(class_name).empty(); }, kStepTimeoutMs),
           "the window did not show the entry of " + jar + " (an entry with a class name)");
  }
  PrintArea(window);
  return 0;
}

// The dialog of the entry's Java over the settings window, as the user sees it before acting.
HWND JavaDialog(HWND window) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        for (HWND found = ::FindWindowExW(nullptr, nullptr, kFrameClass.c_str(), nullptr); found && !dialog;
             found = ::FindWindowExW(nullptr, found, kFrameClass.c_str(), nullptr)) {
          if (found != window && ::IsWindowVisible(found)) dialog = found;
        }
        return dialog != nullptr;
      },
      kStepTimeoutMs);
  return dialog;
}

int ShowJava() {
  const HWND window = OpenSettingsWindow();
  Click(Control(window, kButtonJava, "ButtonJava"));
  const HWND dialog = JavaDialog(window);
  Expect(dialog != nullptr, "the dialog of the entry's Java did not open");
  Expect(Settle(dialog), "the dialog of the entry's Java does not answer");
  PrintArea(dialog);
  return 0;
}

int CloseJava() {
  const HWND window = OpenSettingsWindow();
  const HWND dialog = JavaDialog(window);
  Expect(dialog != nullptr, "no dialog of the entry's Java is open");
  Click(Control(dialog, kButtonJavaCancel, "ButtonCancel"));
  Expect(WaitUntil([&] { return !::IsWindow(dialog); }, kStepTimeoutMs), "the dialog did not close");
  return 0;
}

int Close() {
  const HWND window = OpenSettingsWindow();
  Click(Control(window, kButtonCancel, "ButtonCancel"));
  Expect(WaitUntil([&] { return !::IsWindow(window); }, kStepTimeoutMs),
         "the settings window did not close");
  return 0;
}

// A move to where the system believes the pointer already is moves nothing: a new Wine server
// believes it at the corner while the X pointer sits in the screen's middle. A step away first
// makes the move to the corner a real one.
int ParkPointer() { return ::SetCursorPos(1, 1) && ::SetCursorPos(0, 0) ? 0 : 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: demo_driver register LAUNCHER JAR CLASS PACKAGE ARGUMENTS\n"
               "       demo_driver open DOCUMENT\n"
               "       demo_driver show PAGE [JAR]\n"
               "       demo_driver java\n"
               "       demo_driver close-java\n"
               "       demo_driver close\n"
               "       demo_driver park-pointer\n");
  return 2;
}

}  // namespace
}  // namespace marbloom::demo

int main(int argc, char** argv) {
  using namespace marbloom::demo;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 6 && args[0] == "register") {
      return Register(args[1], args[2], args[3], args[4], args[5]);
    }
    if (args.size() == 2 && args[0] == "open") return Open(args[1]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "show") {
      return Show(std::atoi(args[1].c_str()), args.size() == 3 ? args[2] : std::string());
    }
    if (args.size() == 1 && args[0] == "java") return ShowJava();
    if (args.size() == 1 && args[0] == "close-java") return CloseJava();
    if (args.size() == 1 && args[0] == "close") return Close();
    if (args.size() == 1 && args[0] == "park-pointer") return ParkPointer();
  } catch (const StepFailed& failure) {
    std::fprintf(stderr, "demo_driver: %s\n", failure.step.c_str());
    return 1;
  }
  return Usage();
}
