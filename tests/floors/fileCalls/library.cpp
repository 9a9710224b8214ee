// A file written through the C++ library's streams, which the file module's
// rules never see (planted in a view's library).
#include <fstream>

namespace planted {
void plantedWrite() { std::ofstream("planted") << "x"; }
}  // namespace planted
