// The window's seams on Win32: message boxes, open-file dialogs, and the file probe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/services.h"
#include "platform/win32/application.h"

namespace marbloom::win32 {

// MessageBoxW, owned by the application's main window once it exists (so the box is modal to
// it). A box that cannot be shown answers as its cancel button would (No for Yes/No).
class Win32MessageBoxes final : public ui::MessageBoxes {
 public:
  explicit Win32MessageBoxes(const Win32Application& application) : application_(application) {}
  int Show(const UiText& text, const UiText& caption, unsigned style) override;

 private:
  const Win32Application& application_;
};

// GetOpenFileNameW with the read-only box hidden and an existing path and file required; several
// files when asked (Explorer style). Paths come back in the ANSI code page.
class Win32FileDialogs final : public ui::FileDialogs {
 public:
  explicit Win32FileDialogs(const Win32Application& application) : application_(application) {}
  bool RunOpen(const ui::OpenFileRequest& request, std::vector<std::string>* files) override;

 private:
  const Win32Application& application_;
};

// CreateFileA for reading, no sharing, existing files only; a folder is not a file.
class Win32FileProbe final : public ui::FileProbe {
 public:
  bool OpensForReading(const std::string& path) override;
};

// The dialog's filter: "description|patterns|..." with each bar a NUL, ending in two NULs.
std::wstring OpenFileFilter(const UiText& filter);
// The full paths in the dialog's result buffer: one path, or (several files chosen) the folder
// followed by the file names, each ended by a NUL, the list by a second NUL.
std::vector<std::wstring> ChosenFiles(std::wstring_view buffer);

}  // namespace marbloom::win32
