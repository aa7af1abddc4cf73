// HtmlHelpViewer: LoadLibraryExW from the system folder, HtmlHelpW looked up by name.
#include "platform/win32/html_help.h"

#include <htmlhelp.h>  // the commands only: HtmlHelpW itself is looked up in hhctrl.ocx

namespace marbloom::win32 {

std::wstring HelpTopicUrl(const std::wstring& chm_path, int topic) {
  // Digits through std::to_string: std::to_wstring would link the C library's wide printf, some
  // 25 KB of the program's size.
  const std::string number = std::to_string(topic);
  return chm_path + L"::/" + std::wstring(number.begin(), number.end()) + L".htm";
}

HtmlHelpViewer::Outcome HtmlHelpViewer::ShowTopic(HWND caller, const std::wstring& chm_path, int topic) {
  const DWORD attributes = ::GetFileAttributesW(chm_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Outcome::kNoHelpFile;
  }
  if (!Load()) return Outcome::kNoViewer;
  const std::wstring url = HelpTopicUrl(chm_path, topic);
  return html_help_(caller, url.c_str(), HH_DISPLAY_TOPIC, 0) ? Outcome::kShown : Outcome::kRefused;
}

void HtmlHelpViewer::CloseAll() {
  if (html_help_) html_help_(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

bool HtmlHelpViewer::Load() {
  if (!load_tried_) {
    load_tried_ = true;
    if (HMODULE hhctrl = ::LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      // Through void*: GetProcAddress's FARPROC has no parameters, and GCC warns about casting
      // one function type to another.
      html_help_ = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(::GetProcAddress(hhctrl, "HtmlHelpW")));
    }
  }
  return html_help_ != nullptr;
}

}  // namespace marbloom::win32
