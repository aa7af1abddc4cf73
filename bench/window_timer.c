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

#include "bench_figures.h"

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

int main(int argc, char** argv) {
  int rounds, programs, round, turn, p;
  double* times;
  if (argc < 3) {
    fprintf(stderr, "usage: window_timer <rounds> <program>...\n");
    return 2;
  }
  rounds = atoi(argv[1]);
  programs = argc - 2;
  times = calloc((size_t)(rounds * programs), sizeof *times);
  for (round = 0; round < rounds; ++round) {
    for (turn = 0; turn < programs; ++turn) {
      char command[1024];
      STARTUPINFOA startup;
      PROCESS_INFORMATION info;
      double start;
      struct search s;
      int waited = 0;
      p = bench_turn(round, turn, programs);
      sprintf(command, "%s", argv[2 + p]);
      ZeroMemory(&startup, sizeof startup);
      startup.cb = sizeof startup;
      start = bench_now_ms();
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
      times[p * rounds + round] = bench_now_ms() - start;
      PostMessageW(s.found, WM_CLOSE, 0, 0);
      if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
    }
  }
  bench_print_figures(times, rounds, programs);
  free(times);
  return 0;
}
