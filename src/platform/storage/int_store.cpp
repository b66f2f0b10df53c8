#include "platform/storage/int_store.h"

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"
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

void IntStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    Write();
}

void IntStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Write();
}

void IntStore::Load() {
    StoredFile stored = ReadStoredFile(file_);
    if (stored.status == StoredFile::Status::Missing) return;
    if (stored.status == StoredFile::Status::Unreadable) {
        KeepCorruptFile(file_, stored.problem);
        return;
    }
    nlohmann::json json = nlohmann::json::parse(stored.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KeepCorruptFile(file_, json.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        std::optional<int32_t> number = JsonInt32(value);
        if (!number) {
            values_.clear();
            KeepCorruptFile(file_, "the value of \"" + key + "\" is not a 32-bit integer");
            return;
        }
        values_.emplace(key, *number);
    }
}

void IntStore::Write() const {
    WriteFileAtomically(file_, nlohmann::json(values_).dump(2) + "\n");
}

}  // namespace vt
