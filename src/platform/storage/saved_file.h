#pragma once
// One saved JSON file: loading it, keeping unusable content aside, and never writing over content that
// could not be read. The integer store, the save-file store and the notification schedule all keep their
// files through this.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/storage/atomic_file.h"

namespace vt {

// Parses the whole of a saved file's text; a discarded value when it is not one JSON value. The JSON
// parser stops at a NUL byte as if the text ended there, so any NUL (JSON text has no place for one)
// makes the text invalid rather than letting bytes after it pass unseen.
nlohmann::json ParseStoredJson(std::string_view text);

class SavedFile {
public:
    enum class LoadResult {
        Missing,     // no file
        Loaded,      // `read` took the content
        Corrupt,     // the content was read and is unusable: kept aside as `.corrupt-<time>`
        Unreadable,  // the file could not be read: left where it is, and held
    };

    explicit SavedFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    // Hands the parsed content to `read`, which throws (any std::exception) when it is not what it wants;
    // `read` is not called for a missing file. Text that is not JSON, or that `read` refuses, is kept
    // aside. A file that could not be read, or could not be kept aside, is held: this run never writes it.
    // Each outcome but Missing and Loaded logs one warning.
    LoadResult Load(const std::function<void(const nlohmann::json&)>& read);

    // Writes atomically. A held file is not written: NotWritten, and the first refusal logs an error.
    WriteResult Write(std::string_view data);

    bool Held() const { return held_; }

private:
    std::filesystem::path path_;
    bool held_ = false;
    bool toldHeld_ = false;
};

}  // namespace vt
