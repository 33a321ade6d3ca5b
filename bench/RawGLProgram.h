#pragma once
// The plain-OpenGL floors' one way of making a program: a vertex and a fragment shader compiled,
// attached and linked; 0 when the link fails.

#include <epoxy/gl.h>

#include <utility>

namespace Bench
{

inline GLuint LinkRawGLProgram(const char* vertexShader, const char* fragmentShader)
{
    const GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertexShader}, {GL_FRAGMENT_SHADER, fragmentShader}})
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace Bench
