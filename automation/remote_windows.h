// Starting the project's programs and driving their windows from another process, as the user
// would: controls are found by their control IDs, read with window messages, and acted on with
// the messages that clicks and key strokes send. Everything is real Win32: processes, windows,
// messages. Shared by the end-to-end tests, the demo's driver and the screenshots.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace marbloom::automation {

// The folder of the running program; Marbloom.exe and the build's other programs are beside it.
std::string BuildFolder();
std::string MarbloomPath();

class Process {
 public:
  // Starts Marbloom.exe with `arguments` appended to its quoted path.
  static Process StartMarbloom(const std::string& arguments);
  // Starts a program of the build folder (name with extension) the same way.
  static Process Start(const std::string& program, const std::string& arguments);
  // Starts the program at this full path (bytes of the ANSI code page) the same way.
  static Process StartAt(const std::string& program_path, const std::string& arguments);
  // Opens a document as the shell does on a double click (ShellExecuteEx, the default verb):
  // the program its file type is associated with is started. An empty process (no handle) when
  // the shell refused; `error` then has the reason.
  static Process OpenInShell(const std::string& document, DWORD* error = nullptr);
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
// Real key strokes through the system's input (to the foreground window), with the keys of
// `held` (VK_SHIFT, VK_CONTROL) held down meanwhile.
void SendKeys(HWND top, std::initializer_list<WORD> keys, std::initializer_list<WORD> held = {});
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
// What a process shows, for a test that waited in vain: the caption and (for a message box) the
// text of each of its top-level windows, "no window" when it has none.
std::wstring WindowsOfProcess(HANDLE process);
// Whether the box shows an icon.
bool MessageBoxHasIcon(HWND box);
// The command id of the button that Enter presses (IDOK, IDNO, ...), 0 when there is none.
int MessageBoxDefaultButton(HWND box);
// Presses the box's button with this command id (IDOK, IDYES, ...).
void PressMessageBoxButton(HWND box, int command_id);

std::wstring Wide(const std::string& utf8);

}  // namespace marbloom::automation
