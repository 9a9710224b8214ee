// The core library is assembled from the subsystem folders; this unit only
// gives the library a first member.
namespace wm {
int coreAnchor = 0;
}
