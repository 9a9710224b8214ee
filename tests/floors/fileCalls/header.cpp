// A call on a file of the system's own, with the header that declares it.
#include <sys/stat.h>

namespace siteRun {
int plantedFolder(int in) { return ::mkdirat(in, "planted", 0700); }
}  // namespace siteRun
