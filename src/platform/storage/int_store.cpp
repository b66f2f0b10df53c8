/*
 * Holds integers in a map in memory and mirrors them to one JSON file. Construction fills the map
 * from the file, lookups read the map alone, and each change updates the map and then rewrites the
 * whole file.
 */
#include "platform/storage/int_store.h"

#include <stdexcept>

#include "platform/storage/json_int32.h"

namespace vt {

IntStore::IntStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

bool IntStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t IntStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

// The map changes before the write, so after NotWritten GetInt still returns the new value for the
// rest of the run.
WriteResult IntStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    return Write();
}

WriteResult IntStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Written even when the key was absent: the file then matches memory, whatever was there before.
    return Write();
}

void IntStore::Load() {
    file_.Load([&](const nlohmann::json& json) {
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        // Filled aside and moved in only after each entry has passed: {"a": 1, "b": 1.5} throws at
        // b and leaves values_ empty instead of holding a alone.
        std::map<std::string, int32_t, std::less<>> loaded;
        for (const auto& [key, value] : json.items()) {
            std::optional<int32_t> number = JsonInt32(value);
            if (!number) throw std::invalid_argument("the value of \"" + key + "\" is not a 32-bit integer");
            loaded.emplace(key, *number);
        }
        values_ = std::move(loaded);
    });
}

WriteResult IntStore::Write() {
    return file_.Write(nlohmann::json(values_).dump(2) + "\n");
}

}  // namespace vt
