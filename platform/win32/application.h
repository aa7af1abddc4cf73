// Win32Application: the application object of the program's start: its title, its help file,
// the error box, help, and the message loop of its one window. It is also the window's
// ApplicationControl.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/exception.h"
#include "platform/ui/services.h"
#include "platform/win32/html_help.h"

namespace marbloom::win32 {

// A step of the message loop before the dialog keys are handled; true when it took the message.
class MessageFilter {
 public:
  virtual bool PreTranslate(MSG& message) = 0;

 protected:
  ~MessageFilter() = default;
};

class Win32Application final : public ui::ApplicationControl {
 public:
  void SetTitle(std::string utf8_title) { title_ = std::move(utf8_title); }
  const std::string& title() const { return title_; }
  // The help file's name (UTF-8). It is looked for beside the program, not in the current
  // directory, which is the JAR's folder when a JAR opened the window.
  void SetHelpFile(std::string help_file) { help_file_ = std::move(help_file); }
  const std::string& help_file() const { return help_file_; }
  // The help file's full path: the program's folder and the name.
  std::wstring HelpFilePath() const;
  // The window that owns message boxes and dialogs, and whose dialog keys the loop handles: the
  // main window, or the modal dialog over it while one is shown (Win32ModalForms).
  void SetMainWindow(HWND window) { main_window_ = window; }
  HWND main_window() const { return main_window_; }

  // The error box: the message followed by ".", captioned with the title, stop icon, OK.
  void ShowException(const Exception& error) override;
  // Opens the help file at the topic of this help number with HTML Help. When the file is not
  // beside the program, or HTML Help cannot show it, a box names the file and points to the
  // guide beside the program instead.
  void ShowHelp(int help_context) override;
  // Dispatches messages until Terminate is called (or the main window posts the quit message
  // when it is destroyed), or, when `done` is given, until it holds after a message: the loop of
  // a modal dialog, run inside a handler of the loop below it, which a quit message ends too and
  // is passed on to. `filter` sees each message first; then Tab, Enter and the other dialog keys
  // of the main window are handled.
  void Run(MessageFilter* filter = nullptr, const std::function<bool()>& done = {});
  void Terminate() override;
  // Closes the help windows the program opened, so that they end with it.
  void QuitHelp();

 private:
  std::string title_;
  std::string help_file_;
  HWND main_window_ = nullptr;
  HtmlHelpViewer help_viewer_;
};

}  // namespace marbloom::win32
