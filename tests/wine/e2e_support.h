// Driving the real Marbloom.exe under Wine: starting it, waiting for it, finding its windows and
// message boxes, setting up the registry it reads, and a recording stand-in for the Java
// launcher. Everything here is real Win32: processes, windows, messages, the registry.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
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
  // Removes the record, so that the next launch's record is its own.
  void ClearRecord() const;
  // Writes a file of `content` at `relative_path` (folders are created); returns the full path.
  std::string PutFile(const std::string& relative_path, const std::string& content) const;

 private:
  std::string folder_;
  std::string record_file_;
};

class Process {
 public:
  // Starts Marbloom.exe with `arguments` appended to its quoted path.
  static Process StartMarbloom(const std::string& arguments);
  // Starts a program of the build folder (name with extension) the same way.
  static Process Start(const std::string& program, const std::string& arguments);
  // Opens a file as a double click in the shell does (ShellExecuteExW, verb open): the process
  // that the file type's association starts. None when the shell started nothing.
  static Process OpenThroughShell(const std::string& path);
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
  // The same for a window of this class whatever its caption (a file dialog's title is the
  // system's), other than `except`.
  HWND WaitForWindowOfClass(const std::wstring& window_class, HWND except = nullptr,
                            DWORD timeout_ms = 15000) const;
  void Kill() const;

 private:
  Process(HANDLE process, DWORD id) : process_(process), id_(id) {}
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// --- The controls of a window of another process, found by their control IDs ---------------
// (The binding gives every control the ID 1000 + its member position.)

HWND FindControl(HWND top, int control_id);
// WM_GETTEXT, as UTF-16 and as bytes of this process's ANSI code page.
std::wstring Text(HWND window);
std::string AnsiText(HWND window);
bool IsChecked(HWND button);
bool IsEnabled(HWND window);
// Visible, together with every window around it.
bool IsShown(HWND window);
bool HasStyle(HWND window, LONG_PTR style);
std::vector<std::wstring> ComboItems(HWND combo);
int ComboSelection(HWND combo);
int ListRowCount(HWND list);
// A list view's cell; list views take no text messages across processes, so the text goes
// through memory in the owner's address space.
std::wstring ListText(const Process& owner, HWND list, int row, int column);
int ListColumnWidth(HWND list, int column);
// The caption of a tab control's tab, read the same way.
std::wstring TabText(const Process& owner, HWND tabs, int index);
// The window with the keyboard focus in the thread of `top`.
HWND FocusedWindow(HWND top);
// The colour of a pixel of a window, as the screen shows it.
COLORREF PixelAt(HWND window, int x, int y);

// --- Acting as the user would -----------------------------------------------------------

// Posts BM_CLICK: the click runs in the owner's loop, so this returns even when the handler
// opens a modal box.
void Click(HWND button);
// Replaces the text of an edit (or a combo box's edit) by typing `text`, a character at a time
// (posted: wait for the result); the control reports each change as the user's.
void TypeText(HWND edit_or_combo, const std::wstring& text);
// Picks an item of a combo box's list, reported as the user's choice (CBN_SELCHANGE).
void SelectComboItem(HWND combo, int index);
// Switches a tab control's page as a click on the tab would (the page change is reported).
void SelectPage(HWND tabs, int index);
// Posts a key press (WM_KEYDOWN, WM_KEYUP) to a window, as the keyboard would.
void PostKey(HWND window, WORD key);
// Real key strokes through the system's input (to the foreground window), Shift held when asked.
void SendKeys(HWND top, std::initializer_list<WORD> keys, bool shift = false);
// Polls until `condition` holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms = 5000);
// Waits until the thread of `window` has finished the message it is handling: a message sent
// from another thread is taken only between messages (or in a modal loop). A handler that
// changes several controls is seen changing them one by one; after this, it is done.
bool Settle(HWND window, DWORD timeout_ms = 15000);
// Puts a name into an open-file dialog's file-name box.
void SetDialogFileName(HWND dialog, const std::wstring& name);

// The text of a message box's message (its static text control).
std::wstring MessageBoxText(HWND box);
// Whether the box shows an icon.
bool MessageBoxHasIcon(HWND box);
// The command id of the button that Enter presses (IDOK, IDNO, ...), 0 when there is none.
int MessageBoxDefaultButton(HWND box);
// Presses the box's button with this command id (IDOK, IDYES, ...).
void PressMessageBoxButton(HWND box, int command_id);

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

std::wstring Wide(const std::string& utf8);

}  // namespace marbloom::e2e
