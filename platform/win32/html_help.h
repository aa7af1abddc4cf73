// HtmlHelpViewer: the program's help file shown with HTML Help (hhctrl.ocx), the help viewer
// that Windows 10 and 11 still ship (they cannot open WinHelp's .hlp files).
//
// What callers may rely on:
//  * hhctrl.ocx is loaded at the first request, from the system folder only (a copy planted
//    beside the program or in the current directory, which is a JAR's folder, is never loaded),
//    and is not imported: a launch maps nothing of it.
//  * It stays loaded for the rest of the process: its help windows run on a thread of their own,
//    which unloading it could pull the code from under. CloseAll closes them first.
#pragma once

#include <windows.h>

#include <string>

namespace marbloom::win32 {

// The topic of help number `topic` in the .chm at `chm_path`: the file "<topic>.htm" at the
// root of the help file, as HTML Help names it ("C:\...\Marbloom.chm::/31.htm").
std::wstring HelpTopicUrl(const std::wstring& chm_path, int topic);

class HtmlHelpViewer {
 public:
  enum class Outcome {
    kShown,
    kNoHelpFile,  // nothing (or a folder) at `chm_path`
    kNoViewer,    // hhctrl.ocx did not load, or has no HtmlHelpW
    kRefused,     // HTML Help opened no window for the topic
  };
  // Shows the topic of help number `topic` of the .chm at `chm_path` (a full path) in a help
  // window owned by `caller`.
  Outcome ShowTopic(HWND caller, const std::wstring& chm_path, int topic);
  // Closes every help window this process opened (HH_CLOSE_ALL); nothing when none was.
  void CloseAll();

 private:
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  bool Load();

  HtmlHelpFunction html_help_ = nullptr;
  bool load_tried_ = false;
};

}  // namespace marbloom::win32
