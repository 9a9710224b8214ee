// A call on a file of the system's own, declared by hand: no header tells
// it, only the object's calls do (planted in the site run's library).
extern "C" int mkdirat(int, const char*, unsigned int);

namespace siteRun {
int plantedFolder(int in) { return ::mkdirat(in, "planted", 0700); }
}  // namespace siteRun
