/*
 * Replaces saved files whole: new content goes to a temporary file in the same folder, is synced,
 * and is then renamed over the target. SweepStaleTemporaries removes what interrupted writes leave
 * behind; it goes by name alone, so it must not run while a write is under way in that folder.
 * Reads report a status with a problem text, and KeepCorruptFile moves an unusable file aside
 * under a free name.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <system_error>

#include "platform/core/log.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Closes the bracket that the messages of KeepCorruptFile and ReportUnreadableFile open.
constexpr const char* kLeftAsItIs =
    "): it is left as it is, this run uses defaults and saves nothing over it";
constexpr const char* kTemporarySuffix = ".XXXXXX";  // mkstemp fills in six letters or digits

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Reads errno, so it has to run before another system call can change it.
std::string ErrnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// A bare file name has an empty parent path, which cannot be opened as a folder.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the
        // last 6.
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder at all; there the rename
// is as durable as it gets, so that is not a failure.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

// The defaults mean success, so returning {} reports a written file without a problem.
struct Outcome {
    WriteResult result = WriteResult::Written;
    std::string problem;
};

Outcome WriteThroughTemporary(const fs::path& file, std::string_view data) {
    // The temporary shares the target's folder because rename cannot cross file systems.
    fs::path folder = FolderOf(file);
    std::string temp = (folder / ("." + file.filename().string() + kTemporarySuffix)).string();
    // Fills in the suffix inside temp itself, so temp names the real file from here on. The file
    // is created for its owner only, and the saved file keeps that mode after the rename.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return {WriteResult::NotWritten, ErrnoText("cannot create a temporary file")};

    std::string problem;
    if (!WriteAll(fd, data)) {
        problem = ErrnoText("write failed");
    } else if (::fsync(fd) != 0) {
        // The data has to reach the disk before the rename, or a power cut could leave the final
        // name on incomplete content.
        problem = ErrnoText("sync failed");
    }
    // Closed even after a failure, but an earlier problem is kept, so the message names the first
    // cause.
    if (::close(fd) != 0 && problem.empty()) problem = ErrnoText("close failed");
    if (problem.empty() && std::rename(temp.c_str(), file.c_str()) != 0) problem = ErrnoText("rename failed");
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return {WriteResult::NotWritten, problem};
    }
    // The new file is already in place here, so this differs from NotWritten: the old content is
    // gone.
    if (!SyncFolder(folder)) return {WriteResult::WrittenUnsynced, ErrnoText("syncing its folder failed")};
    return {};
}

// Exactly what WriteThroughTemporary makes for a saved file of ours (a key of letters, digits, '_' or
// '-', then ".json"), so that nothing a player or another program put in the folder is ever swept.
bool IsOurTemporaryName(const std::string& name) {
    static const std::regex kPattern(R"(\.[A-Za-z0-9_-]+\.json\.[A-Za-z0-9]{6})");
    return std::regex_match(name, kPattern);
}

// One attempt at reading the whole file. EIO and friends come back as Unreadable.
StoredFile ReadOnce(const fs::path& file) {
    // Non-blocking, so that a pipe put in a record's place cannot stall the start; regular files ignore it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return {StoredFile::Status::Unreadable, {}, ErrnoText("cannot open")};
    }
    StoredFile result{StoredFile::Status::Read, {}, {}};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = {StoredFile::Status::Unreadable, {}, ErrnoText("cannot inspect")};
    } else if (!S_ISREG(info.st_mode)) {
        // This status keeps the loop below from running, so a pipe or a folder is not read.
        result = {StoredFile::Status::Invalid, {}, "not a regular file"};
    }
    char chunk[64 * 1024];
    while (result.status == StoredFile::Status::Read) {
        ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            result = {StoredFile::Status::Unreadable, {}, ErrnoText("read failed")};
        } else if (result.text.size() + static_cast<size_t>(count) > kMaxStoredFileBytes) {
            // Checked before appending, so the text never grows past the limit; a file of exactly
            // the limit is accepted.
            result = {StoredFile::Status::Invalid,
                      {},
                      "absurd size of over " + std::to_string(kMaxStoredFileBytes) + " bytes"};
        } else {
            result.text.append(chunk, static_cast<size_t>(count));
        }
    }
    ::close(fd);
    return result;
}

std::string Timestamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

WriteResult WriteFileAtomically(const fs::path& file, std::string_view data) {
    Outcome outcome = WriteThroughTemporary(file, data);
    switch (outcome.result) {
        case WriteResult::NotWritten:
            Log::Warning("Could not save " + Quoted(file) + ": " + outcome.problem +
                         "; the previous file is left as it was");
            break;
        case WriteResult::WrittenUnsynced:
            Log::Warning("Saved " + Quoted(file) + ", but " + outcome.problem +
                         ": a power cut now could still undo the save");
            break;
        case WriteResult::Written:
            break;
    }
    return outcome.result;
}

int SweepStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    int removed = 0;
    // An error from opening the folder or from a step ends the loop and is reported below; files
    // removed before it still count.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code statError;
        // is_regular_file follows links, so the separate symlink test is what leaves a link with a
        // matching name alone.
        if (!IsOurTemporaryName(path.filename().string()) || !it->is_regular_file(statError) ||
            it->is_symlink(statError)) {
            continue;
        }
        std::error_code removeError;
        // A file that is already gone gives false without an error, and is neither counted nor
        // reported.
        if (fs::remove(path, removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Warning("Could not remove the unfinished save " + Quoted(path) + ": " +
                         removeError.message());
        }
    }
    if (error)
        Log::Warning("Could not look for unfinished saves in " + Quoted(folder) + ": " + error.message());
    if (removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " unfinished save file(s) from " + Quoted(folder));
    }
    return removed;
}

StoredFile ReadStoredFile(const fs::path& file) {
    StoredFile result = ReadOnce(file);
    // A read can fail once and work the next time; only a second failure is taken as final.
    if (result.status == StoredFile::Status::Unreadable) result = ReadOnce(file);
    // Text comes only with the Read status, so partial content cannot pass for a saved file.
    if (result.status != StoredFile::Status::Read) result.text.clear();
    return result;
}

// True means the file was moved and its name is free for a new save; on false it still sits under
// its own name, and saving would overwrite it.
bool KeepCorruptFile(const fs::path& file, std::string_view reason, std::time_t when) {
    std::string base = file.string() + ".corrupt-" + Timestamp(when);
    fs::path copy = base;
    std::error_code error;
    // symlink_status also sees a dangling link, which the rename would otherwise replace. If the
    // plain name is taken, "-2" is tried, then "-3".
    for (int n = 2; fs::exists(fs::symlink_status(copy, error)); ++n) copy = base + "-" + std::to_string(n);

    std::string what = "Unusable saved file " + Quoted(file) + " (" + std::string(reason) + "): ";
    fs::rename(file, copy, error);
    if (error) {
        Log::Warning(what + "could not be kept aside (" + error.message() + kLeftAsItIs);
        return false;
    }
    Log::Warning(what + "kept as " + Quoted(copy) + "; using defaults");
    return true;
}

// Only logs: the file is neither moved nor changed, as its content may still be good.
void ReportUnreadableFile(const fs::path& file, std::string_view problem) {
    Log::Warning("Could not read the saved file " + Quoted(file) + " (" + std::string(problem) + kLeftAsItIs);
}

}  // namespace vt
