#pragma once
// GlShader: a linked GLSL 3.30 program with its uniform locations looked up once.
#include <map>
#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yearling {

class GlShader {
public:
    GlShader(const char* vertex, const char* fragment); // throws WindowError with the compiler's log
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name); // -1 when the program has no such uniform
    void set(const char* name, const glm::mat4& value);
    void set(const char* name, glm::vec4 value);
    void set(const char* name, glm::vec3 value);
    void set(const char* name, glm::vec2 value);
    void set(const char* name, float value);
    void set(const char* name, int value);

private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

} // namespace yearling
