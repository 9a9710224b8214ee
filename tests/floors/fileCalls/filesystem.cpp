// A file removed by std::filesystem's operation, past the module (planted
// in the application's library).
#include <filesystem>

namespace planted {
bool plantedRemove() { return std::filesystem::remove("planted"); }
}  // namespace planted
