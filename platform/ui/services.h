// The small seams between the window and the operating system: one interface each for message
// boxes, file dialogs, modal forms, probing a file, and the application object. The Win32
// binding implements them for real (platform/win32/ui/); tests script them
// (tests/native/ui_fakes.h).
#pragma once

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/ui_text.h"

namespace marbloom::ui {

// Message box styles and answers, with the values of winuser.h.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal message box and returns the button chosen (kIdOk, kIdCancel, ...); closing
  // the box answers as its cancel button would.
  virtual int Show(const UiText& text, const UiText& caption, unsigned style) = 0;
};

struct OpenFileRequest {
  // "description|patterns|description|patterns": the first entry is preselected.
  UiText filter;
  std::string initial_dir;  // empty: the platform's choice
  bool multi_select = false;
  // Always: the read-only box hidden, the path and the file must exist.
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Runs a modal open-file dialog. On OK fills `files` with the full paths of the chosen
  // files, in the order the platform reports them, and returns true; on cancel returns false.
  virtual bool RunOpen(const OpenFileRequest& request, std::vector<std::string>* files) = 0;
};

class TForm;  // platform/ui/controls.h

class ModalForms {
 public:
  virtual ~ModalForms() = default;
  // Shows `form` as a dialog over the window that is active now, which takes no input until it
  // closes, and returns once the form has a modal result (TForm::SetModalResult; closing the
  // dialog answers kIdCancel): that result. The form runs OnShow before it appears, as any
  // form does. Callers go through TForm::ShowModal.
  virtual int ShowModal(TForm& form) = 0;
};

class FileProbe {
 public:
  virtual ~FileProbe() = default;
  // Whether `path` names an existing file that opens for reading (a folder, a missing file or
  // no access say false). Others may be reading it meanwhile: a Java launcher that is running
  // (its image mapped by the loader) is still a valid launcher, and a check that demanded the
  // file alone would refuse to save the settings while any Java program runs. The file is closed
  // again at once.
  virtual bool OpensForReading(const std::string& path) = 0;
};

class ApplicationControl {
 public:
  virtual ~ApplicationControl() = default;
  // Ends the message loop (and with it the program) once the current handler returns.
  virtual void Terminate() = 0;
  // The error box: the message followed by ".", captioned "Marbloom", stop icon.
  virtual void ShowException(const Exception& error) = 0;
  // Opens the help file at the topic with this number.
  virtual void ShowHelp(int help_context) = 0;
};

}  // namespace marbloom::ui
