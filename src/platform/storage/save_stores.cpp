#include "platform/storage/save_stores.h"

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"

namespace vt {
namespace {

// The executable refuses to start without a usable folder; anything else that opens the stores runs
// on, and each save then reports its own failure.
std::filesystem::path OpenDataDirectory(const std::optional<std::filesystem::path>& override) {
    DataFolder folder = DataDirectory(override);
    if (!folder.problem.empty()) {
        Log::Error("Cannot use \"" + folder.path.string() + "\" as the data folder: " + folder.problem);
    } else {
        SweepStaleTemporaries(folder.path);
    }
    return folder.path;
}

}  // namespace

SaveStores::SaveStores(World& world)
    : directory_(OpenDataDirectory(world.Options().dataDir)),
      ints_(directory_ / IntStore::kFileName),
      files_(directory_) {}

}  // namespace vt
