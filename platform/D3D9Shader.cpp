// The device's GLSL: the prelude every vertex program includes and the fixed-function program.

#include "platform/D3D9Shader.h"

#include <epoxy/gl.h>

#include "platform/D3D9EffectHooks.h"

namespace
{

// Clip-space positions of the original conventions (x and y in -w..w with y up, z in 0..w, pixel
// centres at integer window coordinates) become OpenGL's: z in -w..w, the pixel centres moved by half
// a pixel, and y mirrored because the device's frame is stored top row first.
constexpr const char* kPrelude = R"(
#define GE_ATTRIB_POSITION 0
#define GE_ATTRIB_COLOR 1
#define GE_ATTRIB_TEXCOORD0 2
#define GE_ATTRIB_TEXCOORD1 3
#define GE_ATTRIB_NORMAL 4
uniform vec2 ge_PixelOffset;
uniform vec4 ge_ClipPlane;
vec4 ge_FinishPosition(vec4 p)
{
    gl_ClipDistance[0] = dot(p, ge_ClipPlane);
    return vec4(p.x + p.w * ge_PixelOffset.x, p.w * ge_PixelOffset.y - p.y, 2.0 * p.z - p.w, p.w);
}
)";

constexpr const char* kFixedVertex = R"(
layout(location = GE_ATTRIB_POSITION) in vec4 aPosition;
layout(location = GE_ATTRIB_COLOR) in vec4 aColor;
layout(location = GE_ATTRIB_TEXCOORD0) in vec2 aTexCoord0;
layout(location = GE_ATTRIB_TEXCOORD1) in vec2 aTexCoord1;
uniform mat4 uWorldViewProj;
uniform bool uPreTransformed;
uniform vec4 uScreenToClip;
uniform int uTexCoordIndex;
out vec4 vColor;
out vec2 vTexCoord;
void main()
{
    vec4 p;
    if (uPreTransformed)
    {
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        p = vec4((aPosition.x * uScreenToClip.x + uScreenToClip.z) * w,
                 (aPosition.y * uScreenToClip.y + uScreenToClip.w) * w, aPosition.z * w, w);
    }
    else
    {
        p = uWorldViewProj * vec4(aPosition.xyz, 1.0);
    }
    vColor = aColor;
    vTexCoord = uTexCoordIndex == 1 ? aTexCoord1 : aTexCoord0;
    gl_Position = ge_FinishPosition(p);
}
)";

// Stage 0 of the texture-stage combiner. D3DTA_CURRENT is the diffuse colour in stage 0; a stage
// whose colour operation is D3DTOP_DISABLE passes the diffuse colour through.
constexpr const char* kFixedFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture0;
uniform ivec3 uColorOp;
uniform ivec3 uAlphaOp;
uniform vec4 uTexConstant;
layout(location = 0) out vec4 fragColor;
vec4 Arg(int arg, vec4 tex)
{
    int select = arg & 15;
    vec4 v = select == 2 ? tex : (select == 6 ? uTexConstant : vColor);
    if ((arg & 16) != 0)
        v = vec4(1.0) - v;
    if ((arg & 32) != 0)
        v = vec4(v.a);
    return v;
}
vec4 Combine(int op, vec4 a1, vec4 a2)
{
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return 2.0 * a1 * a2;
    if (op == 6) return 4.0 * a1 * a2;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - vec4(0.5);
    if (op == 9) return 2.0 * (a1 + a2 - vec4(0.5));
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    return vColor;
}
void main()
{
    if (uColorOp.x == 1)
    {
        fragColor = vColor;
        return;
    }
    vec4 tex = texture(uTexture0, vTexCoord);
    vec3 rgb = clamp(Combine(uColorOp.x, Arg(uColorOp.y, tex), Arg(uColorOp.z, tex)).rgb, 0.0, 1.0);
    float a = uAlphaOp.x == 1 ? vColor.a
                              : clamp(Combine(uAlphaOp.x, Arg(uAlphaOp.y, tex), Arg(uAlphaOp.z, tex)).a, 0.0, 1.0);
    fragColor = vec4(rgb, a);
}
)";

GLuint Compile(GLenum type, const std::string& source, std::string* log)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    if (log)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        *log += text.c_str();
    }
    glDeleteShader(shader);
    return 0;
}

} // namespace

const char* GLDevice_VertexShaderPrelude()
{
    return kPrelude;
}

unsigned GLDevice_BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string* log)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs)
    {
        if (vs)
            glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok)
        return program;
    if (log)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        *log += text.c_str();
    }
    glDeleteProgram(program);
    return 0;
}

bool GLDevice_BuildFixedProgram(GLFixedProgram& fixed, std::string* log)
{
    const std::string vertex = std::string("#version 330 core\n") + kPrelude + kFixedVertex;
    fixed.program = GLDevice_BuildProgram(vertex, kFixedFragment, log);
    if (!fixed.program)
        return false;
    const GLuint p = fixed.program;
    fixed.worldViewProj = glGetUniformLocation(p, "uWorldViewProj");
    fixed.pixelOffset = glGetUniformLocation(p, "ge_PixelOffset");
    fixed.clipPlane = glGetUniformLocation(p, "ge_ClipPlane");
    fixed.preTransformed = glGetUniformLocation(p, "uPreTransformed");
    fixed.screenToClip = glGetUniformLocation(p, "uScreenToClip");
    fixed.texCoordIndex = glGetUniformLocation(p, "uTexCoordIndex");
    fixed.colorOp = glGetUniformLocation(p, "uColorOp");
    fixed.alphaOp = glGetUniformLocation(p, "uAlphaOp");
    fixed.textureConstant = glGetUniformLocation(p, "uTexConstant");
    fixed.texture0 = glGetUniformLocation(p, "uTexture0");
    glUseProgram(p);
    glUniform1i(fixed.texture0, 0);
    return true;
}
