#pragma once
// Turns on the faults of the preloaded I/O fault shim (io_fault_shim.c) for the life of a test. Tests
// using it are named IoFault*: ctest runs them with the shim preloaded; their SetUp skips them without.

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace test {

class IoFaults {
public:
    static bool ShimLoaded() { return dlsym(RTLD_DEFAULT, "vt_io_fault_shim") != nullptr; }
    static constexpr const char* kSkipReason = "needs the I/O fault shim preloaded, as ctest runs it";

    ~IoFaults() { Clear(); }

    // Reads of files named `name` fail with EIO: every time, or only the next `times`.
    void FailReads(const std::string& name, int times = -1) {
        setenv("VT_FAIL_READ", name.c_str(), 1);
        if (times >= 0) {
            setenv("VT_FAIL_READ_TIMES", std::to_string(times).c_str(), 1);
        } else {
            unsetenv("VT_FAIL_READ_TIMES");
        }
    }
    void FailFolderSyncs() { setenv("VT_FAIL_FOLDER_SYNC", "1", 1); }
    void Clear() {
        unsetenv("VT_FAIL_READ");
        unsetenv("VT_FAIL_READ_TIMES");
        unsetenv("VT_FAIL_FOLDER_SYNC");
    }
};

}  // namespace test
