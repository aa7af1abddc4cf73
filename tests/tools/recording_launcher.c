/* A stand-in for javaw.exe, java.exe, jrew.exe and jre.exe in tests: it writes the command line
 * it received, byte for byte, to the file named by the environment variable MARBLOOM_RECORD and
 * ends. The file appears whole or not at all (written beside, then renamed), so a test that
 * polls for it never reads half a line. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR args, int show) {
  char target[MAX_PATH * 4];
  char partial[MAX_PATH * 4 + 8];
  const char* line = GetCommandLineA();
  DWORD length = lstrlenA(line);
  DWORD written = 0;
  HANDLE file;
  (void)instance; (void)previous; (void)args; (void)show;
  if (!GetEnvironmentVariableA("MARBLOOM_RECORD", target, sizeof target)) return 2;
  lstrcpyA(partial, target);
  lstrcatA(partial, ".part");
  file = CreateFileA(partial, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 3;
  WriteFile(file, line, length, &written, NULL);
  CloseHandle(file);
  if (written != length) return 4;
  return MoveFileExA(partial, target, MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
