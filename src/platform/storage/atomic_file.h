#pragma once
// Crash-safe file primitives for saved data: a write either lands whole or leaves the old file as it
// was, a file whose content is unusable is moved aside rather than overwritten later, and a file that
// could not be read at all is left exactly where it is.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt {

// No saved file of ours comes near this; anything larger is damage, not data.
inline constexpr std::uintmax_t kMaxStoredFileBytes = 4 * 1024 * 1024;

// What a save left on disk.
enum class WriteResult {
    NotWritten,       // the file keeps its old content (or stays missing)
    Written,          // the new content is in place and synced
    WrittenUnsynced,  // the new content is in place, but the folder sync failed: a power cut may undo it
};

// Writes a temporary file `.<name>.XXXXXX` beside `file`, syncs it, renames it over `file` and syncs
// the folder. Anything short of Written logs one warning saying what is on disk; on NotWritten the
// temporary is removed.
WriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view data);

// Removes the temporaries a killed save left in `folder`: regular files named exactly as
// WriteFileAtomically names them for a saved file of ours (`.<name>.json.XXXXXX`, six letters or
// digits). Nothing else is touched. Returns how many were removed; each failure is logged.
int SweepStaleTemporaries(const std::filesystem::path& folder);

struct StoredFile {
    enum class Status {
        Missing,     // no file
        Read,        // `text` holds the whole content
        Invalid,     // there is something, but it is not a saved file: it may be kept aside
        Unreadable,  // the file could not be read (an I/O error): it must be left as it is
    };
    Status status = Status::Missing;
    std::string text;     // the content when Read
    std::string problem;  // why it is Invalid or Unreadable
};

// Reads a whole saved file, trying once more after a failed read. A file larger than
// kMaxStoredFileBytes, or anything that is not a regular file, is Invalid.
StoredFile ReadStoredFile(const std::filesystem::path& file);

// Renames a file that could not be used to `<name>.corrupt-YYYYMMDD-HHMMSS` beside it (with `-2`,
// `-3`... when that name is taken) and logs one warning saying what, why, where the copy is and that
// defaults are used instead. `when` is the local time written into the name. False when the file
// could not be moved: it is then still in place and must not be saved over.
bool KeepCorruptFile(const std::filesystem::path& file, std::string_view reason,
                     std::time_t when = std::time(nullptr));

// Logs the one warning for a saved file that could not be read: it stays as it is, this run uses
// defaults and nothing is saved over it.
void ReportUnreadableFile(const std::filesystem::path& file, std::string_view problem);

}  // namespace vt
