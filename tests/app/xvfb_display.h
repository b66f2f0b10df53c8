#pragma once
// A private X server (Xvfb, with Mesa's software OpenGL behind it) for renderer tests: started on a
// display number it picks itself, DISPLAY pointed at it while alive, stopped at the end.

#include <sys/types.h>
#include <string>

namespace test {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The Xvfb program was found on PATH.
    bool Installed() const { return installed_; }
    bool Running() const { return pid_ > 0; }
    // Why it is not running.
    const std::string& Error() const { return error_; }

private:
    bool installed_ = false;
    pid_t pid_ = -1;
    std::string error_;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace test
