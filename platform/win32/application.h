// Win32Application: the application object of the program's start: its title, its help file,
// the error box, and the message loop of its one window.
#pragma once

#include <windows.h>

#include <string>

#include "platform/exception.h"

namespace marbloom::win32 {

class Win32Application {
 public:
  void SetTitle(std::string utf8_title) { title_ = std::move(utf8_title); }
  const std::string& title() const { return title_; }
  void SetHelpFile(std::string help_file) { help_file_ = std::move(help_file); }
  const std::string& help_file() const { return help_file_; }
  void SetMainWindow(HWND window) { main_window_ = window; }
  HWND main_window() const { return main_window_; }

  // The error box: the message followed by ".", captioned with the title, stop icon, OK.
  void ShowException(const Exception& error) const;
  // Dispatches messages until Terminate is called or the main window is destroyed.
  void Run();
  void Terminate();
  // Tells the help viewer the help file is no longer needed (WinHelpA, HELP_QUIT), so that a
  // help window the program opened closes with it.
  void QuitHelp() const;

 private:
  std::string title_;
  std::string help_file_;
  HWND main_window_ = nullptr;
};

}  // namespace marbloom::win32
