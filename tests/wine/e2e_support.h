// The end-to-end tests' own set-up around the real Marbloom.exe under Wine: a folder per test,
// a recording stand-in for the Java launcher, and the registry the program reads. Starting the
// program and driving its windows is automation/remote_windows.h, which the tests use as their
// own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "automation/remote_windows.h"

namespace marbloom::e2e {

using namespace automation;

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

// The program's own settings, written as the settings window would.
void ClearProgramSettings();
void WriteProgramValue(const std::string& subkey, const std::string& name, const std::string& text);
void WriteProgramRaw(const std::string& subkey, const std::string& name, DWORD type,
                     const std::string& data);

}  // namespace marbloom::e2e
