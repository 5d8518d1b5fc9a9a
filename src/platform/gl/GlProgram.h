#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::gl {

// A linked shader program. Sources are written in the subset GLSL ES 3.00 and desktop GLSL 3.30
// share; the version line is added here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    void Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    void Use() const { glUseProgram(_program); }
    GLuint Id() const { return _program; }

    GLint Uniform(const char* name);
    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint Compile(std::string_view name, GLenum kind, std::string_view source);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace platform::gl
