// A file written through the C++ library's streams, which the file module's
// rules never see.
#include <fstream>

namespace siteRun {
void plantedWrite() { std::ofstream("planted") << "x"; }
}  // namespace siteRun
