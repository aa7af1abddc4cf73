// The delay-load helper's notification hook: just before the program maps its first
// delay-loaded DLL (for the first window, message box or file dialog), it maps from the system
// folder the system DLLs that the system's own DLLs load on first use.
//
// Why: the program restricts its DLL search to the system folder (SetDefaultDllDirectories, the
// first statement of WinMain). Every DLL it loads by name follows that, and so do the imports of
// those DLLs. A DLL that a system DLL delay-loads is mapped by the loader's own resolver
// (ResolveDelayLoadedAPI) instead, and Wine's resolver searches the path the process started
// with, the program's own folder first: a msimg32.dll beside Marbloom.exe ran as soon as the
// window drew its theme. A DLL already mapped is taken by name without a search, so these are
// mapped first, each from the system folder. The planted-DLL test (tests/wine/planted_dll_test.sh)
// finds any that are missing here.
//
// Linked into Marbloom.exe itself (not a library): the helper's own default of the hook, in the
// C run-time's library, must not be the one the linker takes.
#include <windows.h>
// After windows.h, which it needs.
#include <delayimp.h>

namespace {

// Loaded on first use by the system DLLs the program maps: themed drawing (uxtheme), the input
// method and the file dialog's COM (imm32, comdlg32, shell32, shlwapi).
constexpr const wchar_t* kDelayLoadedBySystemDlls[] = {L"msimg32.dll", L"ole32.dll"};

FARPROC WINAPI MapSystemDelayLoadsFirst(unsigned notification, PDelayLoadInfo) {
  static bool mapped = false;
  if (notification == dliNotePreLoadLibrary && !mapped) {
    mapped = true;
    // A DLL that is missing stays missing: its user reports that as it would anyway.
    for (const wchar_t* name : kDelayLoadedBySystemDlls) {
      ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
  }
  return nullptr;  // the helper maps the DLL itself, with the program's restricted search
}

}  // namespace

// Declared extern "C" by delayimp.h; this is its definition.
PfnDliHook __pfnDliNotifyHook2 = MapSystemDelayLoadsFirst;
