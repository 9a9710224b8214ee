// codeGenSpeed.cpp -- the code generator's time on models of growing size,
// against writing the same bytes with plain fwrite and against the site
// run's writes of them (siteRun::Staging, as a generation writes its site:
// each a new file of the staging folder, synced, checked and moved in under
// the records), and the editor's memory over many runs of the guest-book
// example. Runs the editor on
// bench/codeGenSpeed.tcl (so it needs a display, e.g. xvfb-run -a):
//     codeGenSpeed ?--runs N? ?--memory RUNS? ?--editor PROGRAM? ?pages...?
// Default sizes 10 100 500 1000 2000 pages, 1000 memory runs (0: none), the
// editor of the build; --editor measures another build's (its scripts
// beside it) on the same models.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdint>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "runtime/siteRun.h"

namespace fs = std::filesystem;

namespace {

std::string editor = WM_EDITOR;

// The first line of the command's output that starts with `word`.
std::string runEditor(const std::string& arguments, const char* word) {
  const std::string command =
      "'" + editor + "' --trusted-script '" + WM_BENCH_SCRIPT + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string found;
  char line[4096];
  while (fgets(line, sizeof line, pipe))
    if (found.empty() && std::string(line).rfind(word, 0) == 0)
      found = line;
    else if (found.empty())
      fputs(line, stderr);
  pclose(pipe);
  return found;
}

typedef std::vector<std::pair<std::string, std::string>> Files;

Files readFolder(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return files;
}

// Seconds to write every file with fopen, fwrite and fclose: the best of
// `runs` rounds.
double fwriteSeconds(const Files& files, const fs::path& folder, int runs) {
  double best = -1;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& file : files) {
      FILE* out = fopen((folder / file.first).c_str(), "wb");
      if (!out) return -1;
      fwrite(file.second.data(), 1, file.second.size(), out);
      fclose(out);
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || s < best) best = s;
  }
  return best;
}

// Seconds of the site run's writes of every file, as a generation makes
// them (siteRun::Staging: the staging folder opened, each file written into
// it, the commit), into the site folder again and again as the editor's
// runs write it: the best of `runs` rounds.
double siteRunSeconds(const Files& files, const fs::path& folder, int runs) {
  // What the generator tells the run it writes: the files the editor made,
  // within the table's bounds.
  static std::set<std::string> written;
  written.clear();
  for (const auto& file : files) written.insert(file.first);
#define WM_SITE_LIMIT(name, bytes) [[maybe_unused]] const std::uint64_t name = bytes;
#include "model/siteLimits.def"
  const siteRun::Writes writes{[](const std::string& name) { return written.count(name) > 0; },
                               textFileLimit,
                               imageLimit,
                               keptRunLimit,
                               keptSiteLimit,
                               stateLimit};
  double best = -1;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    siteRun::Staging staging(writes);
    siteRun::Report report;
    if (!staging.open(folder.string(), report)) return -1;
    for (const auto& file : files)
      if (!staging.write(file.first, file.second)) return -1;
    if (!staging.commit(report)) return -1;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || s < best) best = s;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3, memoryRuns = 1000;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (arg == "--memory" && i + 1 < argc)
      memoryRuns = std::atoi(argv[++i]);
    else if (arg == "--editor" && i + 1 < argc)
      editor = argv[++i];
    else
      sizes.push_back(std::atoi(argv[i]));
  }
  if (sizes.empty()) sizes = {10, 100, 500, 1000, 2000};
  const fs::path work = fs::temp_directory_path() / ("codegenBench" + std::to_string(getpid()));
  const fs::path site = work / "site", copy = work / "copy", staged = work / "staged";
  fs::create_directories(copy);
  // The records of the bench's runs (the editor's and its own) in a state
  // folder of the bench's, never the user's.
  setenv("XDG_STATE_HOME", (work / "state").c_str(), 1);

  // ratio: the generation's time over fwrite's of the same bytes; site run:
  // over the site run's writes of them.
  std::printf("%7s %6s %10s %10s %12s %10s %7s %10s %7s\n", "pages", "files", "bytes", "generate s",
              "ms per page", "fwrite s", "ratio", "site run s", "ratio");
  int failed = 0;
  for (int pages : sizes) {
    fs::remove_all(site);
    std::istringstream line(runEditor(
        "speed " + std::to_string(pages) + " '" + site.string() + "' " + std::to_string(runs),
        "pages"));
    std::string word;
    int files = 0;
    long bytes = 0;
    double seconds = -1;
    line >> word >> pages >> word >> files >> word >> bytes >> word >> seconds;
    if (seconds < 0) {
      std::fprintf(stderr, "the generation of %d pages failed\n", pages);
      failed = 1;
      continue;
    }
    const Files written = readFolder(site);
    const double baseline = fwriteSeconds(written, copy, runs);
    fs::remove_all(staged);
    const double runWrites = siteRunSeconds(written, staged, runs);
    std::printf("%7d %6d %10ld %10.3f %12.3f %10.4f %7.1f %10.4f %7.1f\n", pages, files, bytes,
                seconds, 1e3 * seconds / pages, baseline, baseline > 0 ? seconds / baseline : 0.0,
                runWrites, runWrites > 0 ? seconds / runWrites : 0.0);
    std::fflush(stdout);
  }

  fs::remove_all(site);
  if (memoryRuns <= 0) {
    fs::remove_all(work);
    return failed;
  }
  std::istringstream memory(
      runEditor("memory " + std::to_string(memoryRuns) + " '" + site.string() + "'", "memory"));
  std::string word;
  long before = -1, after = -1;
  memory >> word >> before >> after;
  if (before < 0) {
    std::fprintf(stderr, "the memory runs failed\n");
    failed = 1;
  } else {
    std::printf("memory over %d runs of the example: %ld kB -> %ld kB (%+ld kB)\n", memoryRuns,
                before, after, after - before);
  }
  fs::remove_all(work);
  return failed;
}
