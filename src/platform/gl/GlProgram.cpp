/*
 * Compiles a vertex and a fragment shader, links them and hands out uniform locations. Build must
 * come first, and Use before a Set, because glUniform calls write to the program in use. Compile
 * and link failures surface as exceptions that carry the name given to Build.
 */
#include "platform/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace platform::gl {
namespace {

constexpr std::string_view kVersion = "#version 330 core\nprecision highp float;\nprecision highp int;\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still gives a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program) {
        glDeleteProgram(_program);
    }
}

GLuint GlProgram::Compile(std::string_view name, GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const std::string text = std::string(kVersion) + std::string(source);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

void GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Only marks the shaders: GL keeps them while they are attached and frees them with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        throw std::runtime_error(std::string(name) + " program: " + InfoLog(_program, true));
    }
}

GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) {
        return it->second;
    }
    // An unknown name gives -1, which is cached as well; glUniform calls ignore that location.
    const GLint location = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace platform::gl
