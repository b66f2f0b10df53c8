#pragma once
// The world's saved-data stores, opened in the data directory of the world's options. Opening them
// first sweeps away the temporaries of saves that were killed half way.

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"

namespace vt {

class SaveStores final : public WorldSystem {
public:
    explicit SaveStores(World& world);
    const std::filesystem::path& Directory() const { return directory_; }
    IntStore& Ints() { return ints_; }
    SaveFileStore& Files() { return files_; }

private:
    std::filesystem::path directory_;
    IntStore ints_;
    SaveFileStore files_;
};

}  // namespace vt
