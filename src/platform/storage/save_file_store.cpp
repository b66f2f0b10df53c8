#include "platform/storage/save_file_store.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace vt {
namespace {

// Leaves room in a file name for ".json" and the suffix of a copy kept aside.
constexpr size_t kMaxKeyLength = 100;

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool CheckKey(std::string_view key) {
    if (SaveFileStore::IsValidKey(key)) return true;
    Log::Error("Refused the save key \"" + std::string(key) +
               "\": a key is 1 to 100 letters, digits, '_' or '-'");
    return false;
}

// JSON has no text for NaN or infinity (they would be written as null), so such a record would not load
// again; refusing it keeps the last good file instead.
bool HoldsNonFinite(const nlohmann::ordered_json& json) {
    if (json.is_number_float()) return !std::isfinite(json.get<double>());
    if (!json.is_structured()) return false;
    for (const auto& element : json) {
        if (HoldsNonFinite(element)) return true;
    }
    return false;
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool SaveFileStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key) {
        if (!IsKeyCharacter(c)) return false;
    }
    return true;
}

WriteResult SaveFileStore::Save(std::string_view key, const nlohmann::ordered_json& record) {
    if (!CheckKey(key)) return WriteResult::NotWritten;
    if (!record.is_object() || HoldsNonFinite(record)) {
        Log::Error("Refused to save \"" + std::string(key) +
                   "\": a record is a JSON object of finite numbers");
        return WriteResult::NotWritten;
    }
    std::string text = record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return FileOf(key).Write(text);
}

SaveFileStore::LoadResult SaveFileStore::Load(std::string_view key,
                                              const std::function<void(const nlohmann::json&)>& read) {
    if (!CheckKey(key)) return LoadResult::Missing;
    return FileOf(key).Load([&](const nlohmann::json& json) {
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        read(json);
    });
}

bool SaveFileStore::HasKey(std::string_view key) const {
    if (!CheckKey(key)) return false;
    // When it cannot be told, there may be a record: answering no would invite defaults saved over it.
    std::error_code error;
    return std::filesystem::exists(PathOf(key), error) || error;
}

std::filesystem::path SaveFileStore::PathOf(std::string_view key) const {
    return folder_ / (std::string(key) + ".json");
}

SavedFile& SaveFileStore::FileOf(std::string_view key) {
    auto it = files_.find(key);
    if (it == files_.end()) it = files_.emplace(std::string(key), SavedFile(PathOf(key))).first;
    return it->second;
}

}  // namespace vt
