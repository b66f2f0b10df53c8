#pragma once
// The save-file store: each record is one JSON object in its own file, `<folder>/<key>.json`.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace vt {

class SaveFileStore {
public:
    enum class LoadResult { Missing, Loaded, Corrupt };

    explicit SaveFileStore(std::filesystem::path folder);

    // Keys name files, so only letters, digits, '_' and '-' are accepted; any other key is refused with
    // an error in the log. Save writes atomically and returns false when the record was not stored.
    bool Save(std::string_view key, const nlohmann::ordered_json& record);

    // Missing: no record under the key. Otherwise the parsed object is handed to `read`, which throws
    // (any std::exception) on a member of the wrong type or shape. A file that cannot be read, is not a
    // JSON object or makes `read` throw is kept aside and Corrupt is returned. In both cases the caller
    // keeps its defaults, so `read` should build a fresh record and assign it only once it is complete.
    LoadResult Load(std::string_view key, const std::function<void(const nlohmann::json&)>& read);

    bool HasKey(std::string_view key) const;

    static bool IsValidKey(std::string_view key);

private:
    std::filesystem::path FileOf(std::string_view key) const;

    std::filesystem::path folder_;
};

}  // namespace vt
