/* A program that loads DLLs by name, for the planted-DLL tests: what it loads shows how the
 * system searches for a DLL in a program that does as it does.
 *
 *   dll_search_probe [--system32-only] [--delayed] [anything else, ignored]
 *
 * It loads each DLL named in the environment variable MARBLOOM_PROBE_LOAD (names separated by
 * ';') with LoadLibraryA, as a program does that leaves its DLL search as the system starts it.
 * --system32-only first restricts the search as Marbloom does (SetDefaultDllDirectories with
 * LOAD_LIBRARY_SEARCH_SYSTEM32). --delayed then calls a user32 function through the delay-load
 * import library Marbloom uses, whose helper maps user32 with LoadLibraryA at that first call.
 * Other arguments are ignored, so that it also stands in for a Java launcher.
 *
 * Exit status: 0; 3 when the delayed call found a user32.dll without the function (a planted
 * copy: the delay-load helper's failure hook answers instead of raising). */
#include <windows.h>
/* After windows.h, which it needs. */
#include <delayimp.h>

static BOOL found_without_function = FALSE;

static BOOL WINAPI MissingFunction(WCHAR c) {
  (void)c;
  return FALSE;
}

static FARPROC WINAPI AnswerMissingFunction(unsigned notification, PDelayLoadInfo info) {
  (void)info;
  if (notification != dliFailGetProc) return NULL;
  found_without_function = TRUE;
  /* Through void (*)(void), the type C allows any function pointer to pass through. */
  return (FARPROC)(void (*)(void))MissingFunction;
}

PfnDliHook __pfnDliFailureHook2 = AnswerMissingFunction;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR args, int show) {
  char names[4096] = "";
  char* name;
  char* next;
  int i;
  BOOL delayed = FALSE;
  (void)instance; (void)previous; (void)args; (void)show;
  for (i = 1; i < __argc; ++i) {
    if (lstrcmpA(__argv[i], "--system32-only") == 0) SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (lstrcmpA(__argv[i], "--delayed") == 0) delayed = TRUE;
  }
  if (GetEnvironmentVariableA("MARBLOOM_PROBE_LOAD", names, sizeof names) >= sizeof names) names[0] = '\0';
  for (name = names; *name; name = next) {
    for (next = name; *next && *next != ';'; ++next) {}
    if (*next) *next++ = '\0';
    if (*name) LoadLibraryA(name);
  }
  if (delayed) IsCharAlphaW(L'a');
  return found_without_function ? 3 : 0;
}
