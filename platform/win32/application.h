// Win32Application: the application object of the program's start: its title, its help file,
// the error box, help, and the message loop of its one window. It is also the window's
// ApplicationControl.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/exception.h"
#include "platform/ui/services.h"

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
  void SetHelpFile(std::string help_file) { help_file_ = std::move(help_file); }
  const std::string& help_file() const { return help_file_; }
  // The window that owns message boxes and dialogs, and whose dialog keys the loop handles: the
  // main window, or the modal dialog over it while one is shown (Win32ModalForms).
  void SetMainWindow(HWND window) { main_window_ = window; }
  HWND main_window() const { return main_window_; }

  // The error box: the message followed by ".", captioned with the title, stop icon, OK.
  void ShowException(const Exception& error) override;
  // Opens the help file at a topic (WinHelpA, HELP_CONTEXT).
  void ShowHelp(int help_context) override;
  // Dispatches messages until Terminate is called (or the main window posts the quit message
  // when it is destroyed), or, when `done` is given, until it holds after a message: the loop of
  // a modal dialog, run inside a handler of the loop below it, which a quit message ends too and
  // is passed on to. `filter` sees each message first; then Tab, Enter and the other dialog keys
  // of the main window are handled.
  void Run(MessageFilter* filter = nullptr, const std::function<bool()>& done = {});
  void Terminate() override;
  // Tells the help viewer the help file is no longer needed (WinHelpA, HELP_QUIT), so that a
  // help window the program opened closes with it.
  void QuitHelp() const;

 private:
  std::string title_;
  std::string help_file_;
  HWND main_window_ = nullptr;
};

}  // namespace marbloom::win32
