// The resident size of this process, for the memory benches.
#ifndef WM_BENCH_RESIDENTSIZE_H
#define WM_BENCH_RESIDENTSIZE_H

#include <unistd.h>

#include <cstdio>

// The current resident size in kB (from /proc/self/statm), 0 when unknown.
inline long currentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#endif
