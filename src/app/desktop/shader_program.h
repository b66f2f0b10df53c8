#pragma once
// A linked vertex + fragment program. Sources are written in the GLSL that OpenGL 3.3 core and
// OpenGL ES 3.0 share; the version line is added here.

#include <string>

#include "app/desktop/gl.h"

namespace app {

class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log: a shader that does not build is a programming error.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace app
