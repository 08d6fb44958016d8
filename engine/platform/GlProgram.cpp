/*
 * Compiles two shader bodies behind a shared header and links them into one program. Build needs a
 * current context, both to choose the header and to compile, and must succeed before Use or
 * Uniform mean anything. Any failure ends it with the driver's log in the error string.
 */
#include "engine/platform/GlProgram.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
bool IsEs() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

// Returns 0 on failure, a name OpenGL never gives a shader, so callers can test for it.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte keeps the log a valid empty string when the driver reports
        // length 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// The #version line has to come first in a shader, so the bodies must not carry their own.
std::string GlProgram::Header() {
    if (IsEs()) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody,
                      std::string& error) {
    const std::string header = Header();
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        // The failed program stays in id_ and is freed by the destructor.
        return false;
    }
    return true;
}

}  // namespace engine
