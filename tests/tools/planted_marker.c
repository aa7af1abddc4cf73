/* A DLL that tells when it ran: when a process loads it, under whatever name it was given, its
 * DllMain appends the path of that process's program to a file beside it named after itself with
 * ".loaded" added (user32.dll.loaded). The planted-DLL tests put one copy under each name a
 * program could look for beside it; a file that appears is a planted DLL whose code ran.
 *
 * Built without the C run-time, with kernel32 as its only import, so that loading it pulls in no
 * other DLL: whatever name it stands in for, it loads alike. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  WCHAR marker[MAX_PATH + 8];
  WCHAR program[MAX_PATH + 1];
  DWORD length, program_length, written;
  HANDLE file;
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  length = GetModuleFileNameW(self, marker, MAX_PATH);
  program_length = GetModuleFileNameW(NULL, program, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || program_length >= MAX_PATH) return TRUE;
  lstrcatW(marker, L".loaded");
  program[program_length++] = L'\n';
  /* Appended, so that two processes that load it both show. */
  file = CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    WriteFile(file, program, program_length * sizeof(WCHAR), &written, NULL);
    CloseHandle(file);
  }
  return TRUE;
}
