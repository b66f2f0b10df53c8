#pragma once
// Crash-safe file primitives for saved data: a write either lands whole or leaves the old file as it
// was, and a file that cannot be used is moved aside rather than overwritten later.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt {

// No saved file of ours comes near this; anything larger is damage, not data.
inline constexpr std::uintmax_t kMaxStoredFileBytes = 4 * 1024 * 1024;

// Writes a temporary file beside `file`, syncs it, renames it over `file` and syncs the folder.
// On failure the temporary is removed, `file` keeps its old content, one warning is logged and
// false is returned.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data);

struct StoredFile {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string text;     // the content when Read
    std::string problem;  // why it is Unreadable
};

// Reads a whole saved file; one larger than kMaxStoredFileBytes is Unreadable.
StoredFile ReadStoredFile(const std::filesystem::path& file);

// Renames a file that could not be used to `<name>.corrupt-YYYYMMDD-HHMMSS` beside it (with `-2`,
// `-3`... when that name is taken) and logs one warning saying what, why, where the copy is and that
// defaults are used instead. `when` is the local time written into the name.
void KeepCorruptFile(const std::filesystem::path& file, std::string_view reason,
                     std::time_t when = std::time(nullptr));

}  // namespace vt
