// The end-to-end tests' own set-up around the real Marbloom.exe under Wine: a folder per test,
// a recording stand-in for the Java launcher, and the registry the program reads. Starting the
// program and driving its windows is automation/remote_windows.h, which the tests use as their
// own.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // Removes the record, so that the next launch's record is its own.
  void ClearRecord() const;
  // Writes a file of `content` at `relative_path` (folders are created); returns the full path.
  std::string PutFile(const std::string& relative_path, const std::string& content) const;

 private:
  std::string folder_;
  std::string record_file_;
};

// The bytes of a file; none when it does not open.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

// The program's own settings, written as the settings window would.
void ClearProgramSettings();
void WriteProgramValue(const std::string& subkey, const std::string& name, const std::string& text);
void WriteProgramRaw(const std::string& subkey, const std::string& name, DWORD type,
                     const std::string& data);

// --- Keys outside the program's own ----------------------------------------------------
// Paths are relative to the root key, without a leading backslash.

// A key with all its values and subkeys, to be compared or put back. Tests that change keys the
// rest of the prefix shares (HKEY_CLASSES_ROOT\.jar, HKEY_LOCAL_MACHINE\Software\JavaSoft)
// take one first and restore it when they end.
class KeySnapshot {
 public:
  static KeySnapshot Take(HKEY root, const std::string& path);
  // Deletes the key and, when it existed, writes it back as it was.
  void Restore() const;
  bool operator==(const KeySnapshot&) const = default;

 private:
  struct Value {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
    bool operator==(const Value&) const = default;
  };
  struct Tree {
    std::wstring name;
    std::vector<Value> values;  // sorted by name
    std::vector<Tree> subkeys;  // sorted by name
    bool operator==(const Tree&) const = default;
  };
  static std::optional<Tree> Read(HKEY parent, const std::wstring& name);
  static void Write(HKEY parent, const Tree& tree);

  HKEY root_ = nullptr;
  std::wstring path_;
  std::optional<Tree> tree_;  // none: the key did not exist
};

// Snapshots of keys, taken when made and each put back when it goes, also when a test stops half
// way. For keys the rest of the prefix shares that a single test changes.
class KeysPutBack {
 public:
  explicit KeysPutBack(std::initializer_list<std::pair<HKEY, std::string>> keys);
  ~KeysPutBack();
  KeysPutBack(const KeysPutBack&) = delete;
  KeysPutBack& operator=(const KeysPutBack&) = delete;

 private:
  std::vector<KeySnapshot> snapshots_;
};

// The text values of a key by name ("" for the default value), as bytes of this process's ANSI
// code page, each ending at its first NUL; none when the key does not open.
std::optional<std::map<std::string, std::string>> TextValues(HKEY root, const std::string& path);
// The names of a key's subkeys in the registry's enumeration order (RegEnumKeyExA).
std::vector<std::string> SubkeyNames(HKEY root, const std::string& path);
bool KeyExists(HKEY root, const std::string& path);
// Writes a text value (REG_SZ), creating the key when it is missing.
void WriteText(HKEY root, const std::string& path, const std::string& name, const std::string& text);
// Deletes a key with everything below it; a missing key is no error.
void DeleteKeyTree(HKEY root, const std::string& path);

}  // namespace marbloom::e2e
