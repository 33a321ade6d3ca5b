#pragma once
// The floor of the drawing benchmarks: an 800 x 600 SDL window with an OpenGL 3.3 context of its own,
// drawn with plain OpenGL and nothing of the engine: one program that modulates a texture by the vertex
// colour under the game's projection, a vertex array of the engine's vertex layout over one streamed
// buffer, and an opaque white texture for untextured quads. Frames go straight to the window, or, the
// way the graphics device used to draw, into a framebuffer with depth and stencil that is then copied
// to the window.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "RawGLProgram.h"

namespace Bench
{

// The engine's vertex: position, packed 0xAARRGGBB colour, texture coordinates.
struct RawVertex
{
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

class RawGLScreen
{
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    enum class Target
    {
        Window,          // straight into the window's framebuffer
        FramebufferCopy, // a framebuffer with depth and stencil, copied to the window at the swap
    };

    ~RawGLScreen()
    {
        if (m_context)
        {
            MakeCurrent();
            glDeleteProgram(m_program);
            glDeleteBuffers(1, &m_vbo);
            glDeleteVertexArrays(1, &m_vao);
            glDeleteTextures(1, &m_white);
            glDeleteFramebuffers(1, &m_fbo);
            glDeleteTextures(1, &m_color);
            glDeleteRenderbuffers(1, &m_depth);
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    // False when no window, context or program can be made.
    bool Open(Target target)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        m_window = SDL_CreateWindow("Raw GL", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        m_context = m_window ? SDL_GL_CreateContext(m_window) : nullptr;
        if (!m_context)
            return false;
        MakeCurrent();
        SDL_GL_SetSwapInterval(0);
        if (!BuildProgram())
            return false;
        const std::uint32_t white = 0xFFFFFFFF;
        m_white = MakeTexture(1, 1, &white);

        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                              reinterpret_cast<const void*>(offsetof(RawVertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                              reinterpret_cast<const void*>(offsetof(RawVertex, u)));
        glViewport(0, 0, kWidth, kHeight);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_white);
        return target == Target::Window || MakeFramebuffer();
    }

    void MakeCurrent() { SDL_GL_MakeCurrent(m_window, m_context); }

    // An RGBA8 texture of 0xAARRGGBB texels, linear filtering, one level.
    static GLuint MakeTexture(int width, int height, const std::uint32_t* texels)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return texture;
    }

    // The context current, the frame's target bound and its colour cleared to opaque black (the depth
    // and stencil buffers, which no draw here tests, are left as they are, as the device leaves them).
    void BeginFrame()
    {
        MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Blending: (source factor, destination factor), or off with {GL_ONE, GL_ZERO}.
    static void Blend(GLenum source, GLenum destination)
    {
        if (source == GL_ONE && destination == GL_ZERO)
            glDisable(GL_BLEND);
        else
        {
            glEnable(GL_BLEND);
            glBlendFunc(source, destination);
        }
    }

    // One draw of a triangle list from the streamed buffer (respecified, so no wait on the last frame).
    void DrawTriangles(const RawVertex* vertices, std::size_t count)
    {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(RawVertex)), vertices,
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    }

    // The streamed buffer's own bind, for sides that map it themselves.
    GLuint Buffer() const { return m_vbo; }
    GLuint White() const { return m_white; }

    // Copies the framebuffer to the window when there is one, then swaps.
    void EndFrame()
    {
        if (m_fbo)
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        SDL_GL_SwapWindow(m_window);
    }

    void Finish()
    {
        MakeCurrent();
        glFinish();
    }

private:
    bool BuildProgram()
    {
        const char* vertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
out vec4 vColor;
out vec2 vUv;
void main()
{
    // The game's 800 x 600 projection: x right, y down.
    gl_Position = vec4(position.x / 400.0 - 1.0, 1.0 - position.y / 300.0, 0.0, 1.0);
    vColor = color;
    vUv = uv;
})";
        const char* fragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D sprite;
out vec4 fragColor;
void main() { fragColor = texture(sprite, vUv) * vColor; })";
        m_program = LinkRawGLProgram(vertexShader, fragmentShader);
        if (m_program == 0)
            return false;
        glUseProgram(m_program);
        glUniform1i(glGetUniformLocation(m_program, "sprite"), 0);
        return true;
    }

    bool MakeFramebuffer()
    {
        glGenTextures(1, &m_color);
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        glBindTexture(GL_TEXTURE_2D, m_white);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_white = 0;
    GLuint m_fbo = 0, m_color = 0, m_depth = 0;
};

} // namespace Bench
