// Preloaded (LD_PRELOAD) into a test process to fail storage calls on demand, the way a failing device
// does. It does nothing unless asked through the environment, so a test turns faults on and off itself:
//   VT_FAIL_READ=NAME        read() of a file named NAME fails with EIO
//   VT_FAIL_READ_TIMES=N     ... only N more times (the count left is written back to the variable)
//   VT_FAIL_FOLDER_SYNC=1    fsync() of a folder fails with EIO
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// Tests look this up to tell whether the shim is loaded.
int vt_io_fault_shim = 1;

static int IsFileNamed(int fd, const char* name) {
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0) return 0;
    target[length] = '\0';
    const char* slash = strrchr(target, '/');
    return strcmp(slash ? slash + 1 : target, name) == 0;
}

// Counts down VT_FAIL_READ_TIMES when it is set; unset means every time.
static int TakeOneFailure(void) {
    const char* times = getenv("VT_FAIL_READ_TIMES");
    if (times == NULL) return 1;
    long left = strtol(times, NULL, 10);
    if (left <= 0) return 0;
    char text[24];
    snprintf(text, sizeof text, "%ld", left - 1);
    setenv("VT_FAIL_READ_TIMES", text, 1);
    return 1;
}

ssize_t read(int fd, void* buffer, size_t count) {
    static ssize_t (*real)(int, void*, size_t);
    if (real == NULL) real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    const char* name = getenv("VT_FAIL_READ");
    if (name != NULL && *name != '\0' && IsFileNamed(fd, name) && TakeOneFailure()) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

int fsync(int fd) {
    static int (*real)(int);
    if (real == NULL) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    struct stat info;
    if (getenv("VT_FAIL_FOLDER_SYNC") != NULL && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}
