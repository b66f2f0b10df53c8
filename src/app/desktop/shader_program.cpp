/*
 * Compiles two sources and links them into one GL program, or throws with the driver's log.
 * Construction needs a current GL context, as does destruction.
 */
#include "app/desktop/shader_program.h"

#include <stdexcept>

namespace app {
namespace {

constexpr const char* kVersion = "#version 330 core\n";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants the version directive before any other code, so it goes in as the first of two
    // null-terminated strings.
    const char* parts[] = {kVersion, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never runs its destructor, so the vertex shader has to be
        // released here.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs its shaders: while attached they are only marked for
    // deletion, and they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

}  // namespace app
