/*
 * Builds a GL program from vertex and fragment source and sets its uniforms by name. The
 * constructor either leaves a linked program or throws with the driver's log, after deleting the
 * GL objects it made. A GL context must be current throughout, the destructor included. The set
 * overloads write to the program in use, so use() has to come before them.
 */
#include "app/window/gl_shader.hpp"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "app/window/window_error.hpp"

namespace yearling {

namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that an empty log still reads as a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw WindowError(std::string("a shader did not compile: ") + log.data());
    }
    return shader;
}

} // namespace

GlShader::GlShader(const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader must be
        // deleted here.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute locations take effect at link time, so these must come before glLinkProgram.
    // Vertex layouts have to use the same 0, 1 and 2.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_normal");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // An attached shader is only marked for deletion; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw WindowError(std::string("a shader did not link: ") + log);
    }
}

GlShader::~GlShader() {
    glDeleteProgram(program_);
}

GLint GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A missing name is cached as -1 too, and glUniform calls silently ignore that location.
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

void GlShader::set(const char* name, const glm::mat4& value) {
    // No transpose is needed: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::set(const char* name, glm::vec4 value) {
    glUniform4f(uniform(name), value.x, value.y, value.z, value.w);
}
void GlShader::set(const char* name, glm::vec3 value) {
    glUniform3f(uniform(name), value.x, value.y, value.z);
}
void GlShader::set(const char* name, glm::vec2 value) {
    glUniform2f(uniform(name), value.x, value.y);
}
void GlShader::set(const char* name, float value) {
    glUniform1f(uniform(name), value);
}
void GlShader::set(const char* name, int value) {
    glUniform1i(uniform(name), value);
}

} // namespace yearling
