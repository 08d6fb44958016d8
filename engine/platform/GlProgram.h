#pragma once
// A linked shader program from one vertex and one fragment body. The version header is
// chosen at run time: "#version 330 core" on desktop OpenGL, "#version 300 es" with
// precision statements on OpenGL ES / WebGL 2, so each shader is written once.
#include <string>
#include <string_view>

#include "engine/platform/GlApi.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with a message (compile or link log) on failure.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

    static std::string Header();

private:
    GLuint id_ = 0;
};

}  // namespace engine
