// codeGenSpeed.cpp -- the code generator's time on models of growing size,
// against writing the same bytes with plain fwrite and against writing and
// syncing them as the generator does (a new file each through the file
// module, then its sync of the folder's files), and the editor's memory
// over many runs of the guest-book example. Runs the editor on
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
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "runtime/userFiles.h"

namespace fs = std::filesystem;

namespace {

std::string editor = WM_EDITOR;

// The first line of the command's output that starts with `word`.
std::string runEditor(const std::string &arguments, const char *word) {
  const std::string command =
      "'" + editor + "' --trusted-script '" + WM_BENCH_SCRIPT + "' " + arguments + " 2>&1";
  FILE *pipe = popen(command.c_str(), "r");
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

Files readFolder(const fs::path &folder) {
  Files files;
  for (const auto &entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return files;
}

// Seconds to write every file with fopen, fwrite and fclose: the best of
// `runs` rounds.
double fwriteSeconds(const Files &files, const fs::path &folder, int runs) {
  double best = -1;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto &file : files) {
      FILE *out = fopen((folder / file.first).c_str(), "wb");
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

// Seconds to write every file as the generator writes the files of a run
// (userFiles::writeNewFile into a new folder) and sync them as it syncs
// them before its commit (userFiles::syncFolderFiles): the best of `runs`
// rounds, each into a folder made anew.
double syncedSeconds(const Files &files, const fs::path &folder, int runs) {
  double best = -1;
  for (int r = 0; r < runs; ++r) {
    userFiles::removeRunFolder(folder.string());
    if (!userFiles::makeNewPrivateFolder(folder.string())) return -1;
    const auto start = std::chrono::steady_clock::now();
    for (const auto &file : files)
      if (!userFiles::writeNewFile((folder / file.first).string(), file.second)) return -1;
    if (!userFiles::syncFolderFiles(folder.string())) return -1;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || s < best) best = s;
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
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
  const fs::path site = work / "site", copy = work / "copy", synced = work / "synced";
  fs::create_directories(copy);

  // ratio: the generation's time over fwrite's of the same bytes; synced:
  // over writing and syncing them as the generator does.
  std::printf("%7s %6s %10s %10s %12s %10s %7s %10s %7s\n", "pages", "files", "bytes", "generate s",
              "ms per page", "fwrite s", "ratio", "synced s", "ratio");
  int failed = 0;
  for (int pages : sizes) {
    userFiles::removeRunFolder(site.string());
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
    const double syncing = syncedSeconds(written, synced, runs);
    std::printf("%7d %6d %10ld %10.3f %12.3f %10.4f %7.1f %10.4f %7.1f\n", pages, files, bytes,
                seconds, 1e3 * seconds / pages, baseline, baseline > 0 ? seconds / baseline : 0.0,
                syncing, syncing > 0 ? seconds / syncing : 0.0);
    std::fflush(stdout);
  }

  userFiles::removeRunFolder(site.string());
  if (memoryRuns <= 0) {
    for (const fs::path &folder : {site, copy, synced, work})
      userFiles::removeRunFolder(folder.string());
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
  // The bench's folders hold plain files only.
  for (const fs::path &folder : {site, copy, synced, work})
    userFiles::removeRunFolder(folder.string());
  return failed;
}
