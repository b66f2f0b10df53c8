#include "platform/storage/save_stores.h"

#include "platform/storage/data_directory.h"

namespace vt {

SaveStores::SaveStores(World& world)
    : directory_(DataDirectory(world.Options().dataDir)),
      ints_(directory_ / IntStore::kFileName),
      files_(directory_) {}

}  // namespace vt
