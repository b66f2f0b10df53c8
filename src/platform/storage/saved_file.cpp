/*
 * Ties the reading, parsing and setting aside of one saved file to a flag that blocks later
 * writes. Load sorts the outcome and sets held_ when the content on disk must stay; Write checks
 * that flag before it touches the file. Nothing here clears the flag, so a later successful Load
 * does not lift the block.
 */
#include "platform/storage/saved_file.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace vt {

nlohmann::json ParseStoredJson(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return nlohmann::json(nlohmann::json::value_t::discarded);
    // With exceptions turned off by the last argument, bad text comes back as a discarded value,
    // which Load tests for.
    return nlohmann::json::parse(text, nullptr, false);
}

SavedFile::SavedFile(std::filesystem::path path) : path_(std::move(path)) {}

SavedFile::LoadResult SavedFile::Load(const std::function<void(const nlohmann::json&)>& read) {
    StoredFile stored = ReadStoredFile(path_);
    std::string problem = stored.problem;
    switch (stored.status) {
        case StoredFile::Status::Missing:
            return LoadResult::Missing;
        case StoredFile::Status::Unreadable:
            ReportUnreadableFile(path_, problem);
            held_ = true;
            return LoadResult::Unreadable;
        case StoredFile::Status::Invalid:
            break;
        case StoredFile::Status::Read: {
            nlohmann::json json = ParseStoredJson(stored.text);
            if (json.is_discarded()) {
                problem = "not valid JSON";
                break;
            }
            try {
                read(json);
                return LoadResult::Loaded;
            } catch (const std::exception& error) {
                problem = error.what();
            }
            break;
        }
    }
    // Invalid files, bad JSON and content refused by `read` all end up here. Once the file has
    // been moved aside its path is free for the next Write; if the move failed, the hold protects
    // the content, and the result is Corrupt either way.
    if (!KeepCorruptFile(path_, problem)) held_ = true;
    return LoadResult::Corrupt;
}

WriteResult SavedFile::Write(std::string_view data) {
    if (!held_) return WriteFileAtomically(path_, data);
    if (!toldHeld_) {
        toldHeld_ = true;
        Log::Error("Not saving \"" + path_.string() +
                   "\": what is there could not be read or kept aside, so it is left as it is and nothing "
                   "of this run is saved to it; restart the game to try reading it again");
    }
    return WriteResult::NotWritten;
}

}  // namespace vt
