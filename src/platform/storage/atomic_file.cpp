#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOldFileKept = "; the previous file is left as it was";

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string ErrnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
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

// Returns an empty string on success, else what went wrong.
std::string WriteThroughTemporary(const fs::path& file, std::string_view data) {
    fs::path folder = FolderOf(file);
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return ErrnoText("cannot create a temporary file") + kOldFileKept;

    std::string problem;
    if (!WriteAll(fd, data)) {
        problem = ErrnoText("write failed");
    } else if (::fsync(fd) != 0) {
        problem = ErrnoText("sync failed");
    }
    if (::close(fd) != 0 && problem.empty()) problem = ErrnoText("close failed");
    if (problem.empty() && std::rename(temp.c_str(), file.c_str()) != 0) problem = ErrnoText("rename failed");
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem + kOldFileKept;
    }
    if (!SyncFolder(folder)) return ErrnoText("the new content is in place, but syncing its folder failed");
    return {};
}

std::string Timestamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view data) {
    std::string problem = WriteThroughTemporary(file, data);
    if (problem.empty()) return true;
    Log::Warning("Could not save " + Quoted(file) + ": " + problem);
    return false;
}

StoredFile ReadStoredFile(const fs::path& file) {
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return {};
    StoredFile result{StoredFile::Status::Unreadable, {}, {}};
    if (error) {
        result.problem = error.message();
    } else if (!fs::is_regular_file(status)) {
        result.problem = "not a regular file";
    } else if (std::uintmax_t size = fs::file_size(file, error); error) {
        result.problem = error.message();
    } else if (size > kMaxStoredFileBytes) {
        result.problem = "absurd size of " + std::to_string(size) + " bytes";
    } else {
        std::ifstream in(file, std::ios::binary);
        result.text.resize(size);
        if (!in.read(result.text.data(), static_cast<std::streamsize>(size))) {
            result.problem = "cannot be read";
        } else {
            result.status = StoredFile::Status::Read;
        }
    }
    if (result.status != StoredFile::Status::Read) result.text.clear();
    return result;
}

void KeepCorruptFile(const fs::path& file, std::string_view reason, std::time_t when) {
    std::string base = file.string() + ".corrupt-" + Timestamp(when);
    fs::path copy = base;
    for (int n = 2; fs::exists(fs::symlink_status(copy)); ++n) copy = base + "-" + std::to_string(n);

    std::string what = "Unusable saved file " + Quoted(file) + " (" + std::string(reason) + "): ";
    std::error_code error;
    fs::rename(file, copy, error);
    if (error) {
        Log::Warning(what + "could not be kept aside (" + error.message() + "); using defaults");
    } else {
        Log::Warning(what + "kept as " + Quoted(copy) + "; using defaults");
    }
}

}  // namespace vt
