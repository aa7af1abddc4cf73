/* The floor of the launch benchmark: the same registry reads as Marbloom's launch of a 1.1 JAR
 * (PermitJDK12 and JrewPath, then the entry's four required values and whether it has a Java and
 * JVM options of its own), one CreateProcessA, and nothing else. Plain C on kernel32 and advapi32, so it shows what a launch costs at least. */
#include <windows.h>

static int read_value(HKEY key, const char* name, char* text, DWORD size) {
  DWORD type = 0;
  DWORD length = 0;
  if (RegQueryValueExA(key, name, NULL, &type, NULL, &length) != ERROR_SUCCESS) return 0;
  length = size - 1;
  if (RegQueryValueExA(key, name, NULL, &type, (BYTE*)text, &length) != ERROR_SUCCESS) return 0;
  text[length] = '\0';
  return 1;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR args, int show) {
  char launcher[1024], entry[1024], value[1024], command[4096];
  HKEY key;
  STARTUPINFOA startup;
  PROCESS_INFORMATION info;
  (void)instance; (void)previous; (void)show;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom", 0, KEY_READ, &key)) return 1;
  read_value(key, "PermitJDK12", value, sizeof value);
  read_value(key, "JrewPath", launcher, sizeof launcher);
  RegCloseKey(key);
  lstrcpyA(entry, "Software\\Ostrivel\\Marbloom\\JarList\\BENCH.JAR");
  if (RegOpenKeyExA(HKEY_CURRENT_USER, entry, 0, KEY_READ, &key)) return 1;
  read_value(key, "UseClasspath", value, sizeof value);
  read_value(key, "UseOption", value, sizeof value);
  read_value(key, "UsePackage", value, sizeof value);
  read_value(key, "ClassName", value, sizeof value);
  read_value(key, "JavaPath", entry, sizeof entry);
  read_value(key, "UseJavaOption", entry, sizeof entry);
  RegCloseKey(key);
  /* Built with lstrcat, not wsprintfA: that one lives in user32. */
  lstrcpyA(command, launcher);
  lstrcatA(command, " -cp \"");
  lstrcatA(command, args);
  lstrcatA(command, "\" ");
  lstrcatA(command, value);
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  if (CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &info)) {
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  return 0;
}
