// Driving the real Marbloom.exe under Wine: starting it, waiting for it, finding its windows and
// message boxes, setting up the registry it reads, and a recording stand-in for the Java
// launcher. Everything here is real Win32: processes, windows, messages, the registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace marbloom::e2e {

// The folder of the test program; Marbloom.exe and recording_launcher.exe are built beside it.
std::string BuildFolder();
std::string MarbloomPath();

// A folder of its own for each test, below the prefix's C: drive, removed afterwards.
class Sandbox {
 public:
  explicit Sandbox(const std::string& name);
  ~Sandbox();
  const std::string& folder() const { return folder_; }
  // Copies the recording launcher to `relative_path` (folders are created) and returns the
  // full path.
  std::string InstallRecorder(const std::string& relative_path) const;
  // Where the recorder writes; MARBLOOM_RECORD of this process (inherited by Marbloom and from
  // there by the recorder) points here.
  const std::string& record_file() const { return record_file_; }
  // The command line the recorder received, once it has written it (waits up to `timeout_ms`).
  std::optional<std::string> WaitForRecord(DWORD timeout_ms = 10000) const;

 private:
  std::string folder_;
  std::string record_file_;
};

class Process {
 public:
  // Starts Marbloom.exe with `arguments` appended to its quoted path.
  static Process StartMarbloom(const std::string& arguments);
  Process(Process&&) noexcept;
  ~Process();
  DWORD id() const { return id_; }
  HANDLE handle() const { return process_; }
  // The exit status, or nullopt if the process did not end in time.
  std::optional<DWORD> Wait(DWORD timeout_ms = 15000) const;
  // Waits for a visible top-level window of this process whose class is `window_class` (any when
  // empty) and caption `caption`.
  HWND WaitForWindow(const std::wstring& caption, const std::wstring& window_class = L"",
                     DWORD timeout_ms = 15000) const;
  void Kill() const;

 private:
  Process(HANDLE process, DWORD id) : process_(process), id_(id) {}
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// The text of a message box's message (its static text control).
std::wstring MessageBoxText(HWND box);
// Whether the box shows an icon.
bool MessageBoxHasIcon(HWND box);
// Presses the box's button with this command id (IDOK, IDYES, ...).
void PressMessageBoxButton(HWND box, int command_id);

// The program's own settings, written as the settings window would.
void ClearProgramSettings();
void WriteProgramValue(const std::string& subkey, const std::string& name, const std::string& text);
void WriteProgramRaw(const std::string& subkey, const std::string& name, DWORD type,
                     const std::string& data);

std::wstring Wide(const std::string& utf8);

}  // namespace marbloom::e2e
