#pragma once
// The persistent key-value store of 32-bit integers: switches, the room and level numbers and the
// first-run marker. One JSON object in one file; every change is written through at once, so a crash
// loses nothing that was set.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/saved_file.h"

namespace vt {

class IntStore {
public:
    // The store's file name inside the data directory.
    static constexpr const char* kFileName = "int_store.json";

    // Loads `file`. A missing file is an empty store; unusable content is kept aside and the store starts
    // empty. A file that could not be read also gives an empty store, and then that file is never
    // written this run: every change stays in memory only.
    explicit IntStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    // Each change takes effect at once in memory and says what reached the disk.
    WriteResult SetInt(std::string_view key, int32_t value);
    WriteResult DeleteKey(std::string_view key);

private:
    void Load();
    WriteResult Write();

    SavedFile file_;
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace vt
