/* Times launch paths under Wine: for each round and each program given, starts
 * "<program> <jar>" and measures the wall time until the recording stand-in launcher has
 * written the command line it received (the file named by MARBLOOM_RECORD). The programs
 * alternate within each round, in turned order every other round, so that all see the same
 * machine. Prints one line per program: its median in milliseconds; then, for two programs,
 * the median of the per-round ratios of the first to the second.
 *
 *   launch_timer.exe <rounds> <jar path without blanks> <program> [<program> ...]
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include "bench_figures.h"

int main(int argc, char** argv) {
  char record[MAX_PATH];
  int rounds, programs, round;
  double* times;
  if (argc < 4 || !GetEnvironmentVariableA("MARBLOOM_RECORD", record, sizeof record)) {
    fprintf(stderr, "usage: launch_timer <rounds> <jar> <program>... (MARBLOOM_RECORD set)\n");
    return 2;
  }
  rounds = atoi(argv[1]);
  programs = argc - 3;
  times = calloc((size_t)(rounds * programs), sizeof *times);
  for (round = 0; round < rounds; ++round) {
    int turn;
    for (turn = 0; turn < programs; ++turn) {
      const int p = bench_turn(round, turn, programs);
      char command[2048];
      STARTUPINFOA startup;
      PROCESS_INFORMATION info;
      double start, elapsed;
      int waited = 0;
      DeleteFileA(record);
      sprintf(command, "\"%s\" %s", argv[3 + p], argv[2]);
      ZeroMemory(&startup, sizeof startup);
      startup.cb = sizeof startup;
      start = bench_now_ms();
      if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &info)) {
        fprintf(stderr, "cannot start %s (error %lu)\n", argv[3 + p], GetLastError());
        return 1;
      }
      while (GetFileAttributesA(record) == INVALID_FILE_ATTRIBUTES) {
        if (++waited > 20000) {
          fprintf(stderr, "%s recorded nothing\n", argv[3 + p]);
          return 1;
        }
        Sleep(1);
      }
      elapsed = bench_now_ms() - start;
      WaitForSingleObject(info.hProcess, INFINITE);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
      times[p * rounds + round] = elapsed;
    }
  }
  bench_print_figures(times, rounds, programs);
  free(times);
  return 0;
}
