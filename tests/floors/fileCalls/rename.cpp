// A file renamed by the C library's call, past the module's rules of
// links and folders (planted in the code generator's library).
#include <cstdio>

namespace planted {
int plantedRename() { return std::rename("planted", "moved"); }
}  // namespace planted
