#pragma once
// The save-file store: each record is one JSON object in its own file, `<folder>/<key>.json`.

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/storage/saved_file.h"

namespace vt {

class SaveFileStore {
public:
    using LoadResult = SavedFile::LoadResult;

    explicit SaveFileStore(std::filesystem::path folder);

    // Keys name files, so only letters, digits, '_' and '-' are accepted; any other key is refused with
    // an error in the log. Save writes atomically and says what is on disk; a record whose file could
    // not be read this run is never saved over (NotWritten).
    WriteResult Save(std::string_view key, const nlohmann::ordered_json& record);

    // Missing: no record under the key. Otherwise the parsed object is handed to `read`, which throws
    // (any std::exception) on a member of the wrong type or shape. Content that is not a JSON object or
    // makes `read` throw is kept aside: Corrupt. A file that could not be read stays where it is:
    // Unreadable. In each case the caller keeps its defaults, so `read` should build a fresh record and
    // assign it only once it is complete.
    LoadResult Load(std::string_view key, const std::function<void(const nlohmann::json&)>& read);

    bool HasKey(std::string_view key) const;

    static bool IsValidKey(std::string_view key);

private:
    std::filesystem::path PathOf(std::string_view key) const;
    SavedFile& FileOf(std::string_view key);

    std::filesystem::path folder_;
    std::map<std::string, SavedFile, std::less<>> files_;
};

}  // namespace vt
