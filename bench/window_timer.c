/* Times how long a program takes from its start until its window is shown and idle under Wine:
 * starts "<program>", waits for WaitForInputIdle and for a visible top-level window of the
 * process captioned "Marbloom", then closes it. The programs alternate within each round, in
 * turned order every other round. Prints each program's median in milliseconds, then, for two
 * programs, the median of the per-round ratios of the first to the second.
 *
 *   window_timer.exe <rounds> <program> [<program> ...]
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

struct search {
  DWORD process_id;
  HWND found;
};

static BOOL CALLBACK match(HWND window, LPARAM param) {
  struct search* s = (struct search*)param;
  DWORD owner = 0;
  WCHAR caption[64];
  GetWindowThreadProcessId(window, &owner);
  if (owner != s->process_id || !IsWindowVisible(window)) return TRUE;
  GetWindowTextW(window, caption, 64);
  if (lstrcmpW(caption, L"Marbloom") == 0) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  LARGE_INTEGER frequency;
  int rounds, programs, round, turn, p;
  double *times, *ratios;
  if (argc < 3) {
    fprintf(stderr, "usage: window_timer <rounds> <program>...\n");
    return 2;
  }
  rounds = atoi(argv[1]);
  programs = argc - 2;
  times = calloc((size_t)(rounds * programs), sizeof *times);
  ratios = calloc((size_t)rounds, sizeof *ratios);
  QueryPerformanceFrequency(&frequency);
  for (round = 0; round < rounds; ++round) {
    for (turn = 0; turn < programs; ++turn) {
      char command[1024];
      STARTUPINFOA startup;
      PROCESS_INFORMATION info;
      LARGE_INTEGER start, end;
      struct search s;
      int waited = 0;
      p = round % 2 ? programs - 1 - turn : turn;
      sprintf(command, "%s", argv[2 + p]);
      ZeroMemory(&startup, sizeof startup);
      startup.cb = sizeof startup;
      QueryPerformanceCounter(&start);
      if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &info)) {
        fprintf(stderr, "cannot start %s (error %lu)\n", argv[2 + p], GetLastError());
        return 1;
      }
      WaitForInputIdle(info.hProcess, 60000);
      s.process_id = info.dwProcessId;
      s.found = NULL;
      while (EnumWindows(match, (LPARAM)&s), !s.found) {
        if (++waited > 60000) {
          fprintf(stderr, "%s showed no window\n", argv[2 + p]);
          return 1;
        }
        Sleep(1);
      }
      QueryPerformanceCounter(&end);
      times[p * rounds + round] = (double)(end.QuadPart - start.QuadPart) * 1000.0 / (double)frequency.QuadPart;
      PostMessageW(s.found, WM_CLOSE, 0, 0);
      if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
    }
  }
  for (round = 0; programs == 2 && round < rounds; ++round) ratios[round] = times[round] / times[rounds + round];
  for (p = 0; p < programs; ++p) {
    qsort(times + p * rounds, (size_t)rounds, sizeof *times, compare);
    printf("%.2f\n", times[p * rounds + rounds / 2]);
  }
  if (programs == 2) {
    qsort(ratios, (size_t)rounds, sizeof *ratios, compare);
    printf("%.3f\n", ratios[rounds / 2]);
  }
  return 0;
}
