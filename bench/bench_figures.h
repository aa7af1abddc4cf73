/* The benchmark timers' shared arithmetic: their clock, the order the contenders take within a
 * round, and the figures they print. Each timer measures two (or more) contenders round after
 * round and prints one line per contender, its median time in milliseconds, then, for two, the
 * median of the per-round ratios of the first to the second; the scripts in bench/ read those
 * lines. For C and C++ alike. */
#pragma once

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

/* Milliseconds on the performance counter. */
static inline double bench_now_ms(void) {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return (double)counter.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

/* Which of `count` contenders goes at `turn` of `round`: in order in even rounds, in turned
 * order in odd ones, so that all see the same machine. */
static inline int bench_turn(int round, int turn, int count) {
  return round % 2 ? count - 1 - turn : turn;
}

static inline int bench_compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

/* Sorts `values` and returns the middle one. */
static inline double bench_median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, bench_compare);
  return values[count / 2];
}

/* Prints the figures of `times`, contender p's time of round r at times[p * rounds + r] (the
 * times are sorted on the way). */
static inline void bench_print_figures(double* times, int rounds, int contenders) {
  double* ratios = (double*)calloc((size_t)rounds, sizeof *ratios);
  int round, p;
  for (round = 0; contenders == 2 && round < rounds; ++round) {
    ratios[round] = times[round] / times[rounds + round];
  }
  for (p = 0; p < contenders; ++p) printf("%.2f\n", bench_median(times + p * rounds, rounds));
  if (contenders == 2) printf("%.3f\n", bench_median(ratios, rounds));
  free(ratios);
}
