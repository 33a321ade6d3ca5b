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
uniform mat4 ge_FixedWorldViewProj;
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

// The value of a combiner argument: D3DTA_TEXTURE, D3DTA_CONSTANT, or the diffuse colour (which is
// also D3DTA_CURRENT in stage 0), with the complement and alpha-replicate modifiers.
std::string Argument(std::uint32_t arg)
{
    const std::uint32_t select = arg & 0xF;
    std::string v = select == 2 ? "tex" : (select == 6 ? "uTexConstant" : "vColor");
    if (arg & 0x10)
        v = "(vec4(1.0) - " + v + ")";
    if (arg & 0x20)
        v = "vec4(" + v + ".a)";
    return v;
}

// The operation on two arguments; an operation the combiner does not know passes the diffuse colour.
std::string Operation(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2)
{
    const std::string a = Argument(arg1);
    const std::string b = Argument(arg2);
    switch (op)
    {
    case 2: // SELECTARG1
        return a;
    case 3: // SELECTARG2
        return b;
    case 4: // MODULATE
        return a + " * " + b;
    case 5: // MODULATE2X
        return "2.0 * " + a + " * " + b;
    case 6: // MODULATE4X
        return "4.0 * " + a + " * " + b;
    case 7: // ADD
        return a + " + " + b;
    case 8: // ADDSIGNED
        return a + " + " + b + " - vec4(0.5)";
    case 9: // ADDSIGNED2X
        return "2.0 * (" + a + " + " + b + " - vec4(0.5))";
    case 10: // SUBTRACT
        return a + " - " + b;
    case 11: // ADDSMOOTH
        return a + " + " + b + " - " + a + " * " + b;
    default:
        return "vColor";
    }
}

bool ReadsTexture(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2)
{
    const bool first = op != 3 && (arg1 & 0xF) == 2;
    const bool second = op != 2 && (arg2 & 0xF) == 2;
    return op >= 2 && op <= 11 && (first || second);
}

// Stage 0 of the combiner. A stage whose colour operation is D3DTOP_DISABLE passes the diffuse
// colour through; so does the alpha of a disabled alpha operation.
std::string FragmentSource(const GLCombiner& c)
{
    std::string body;
    if (c.colorOp == 1)
    {
        body = "    fragColor = vColor;\n";
    }
    else
    {
        if (ReadsTexture(c.colorOp, c.colorArg1, c.colorArg2) ||
            ReadsTexture(c.alphaOp, c.alphaArg1, c.alphaArg2))
            body += "    vec4 tex = texture(uTexture0, vTexCoord);\n";
        body +=
            "    vec3 rgb = clamp((" + Operation(c.colorOp, c.colorArg1, c.colorArg2) + ").rgb, 0.0, 1.0);\n";
        if (c.alphaOp == 1)
            body += "    float alpha = vColor.a;\n";
        else
            body += "    float alpha = clamp((" + Operation(c.alphaOp, c.alphaArg1, c.alphaArg2) +
                    ").a, 0.0, 1.0);\n";
        body += "    fragColor = vec4(rgb, alpha);\n";
    }
    return std::string("#version 330 core\n"
                       "in vec4 vColor;\n"
                       "in vec2 vTexCoord;\n"
                       "uniform sampler2D uTexture0;\n"
                       "uniform vec4 uTexConstant;\n"
                       "layout(location = 0) out vec4 fragColor;\n"
                       "void main()\n"
                       "{\n") +
           body + "}\n";
}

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

unsigned GLDevice_BuildPresentProgram(std::string* log)
{
    // The triangle (-1, -1), (3, -1), (-1, 3) covers the target; every pixel centre reads the centre of
    // its texel, row for row flipped.
    const std::string vertex = R"(#version 330 core
out vec2 vTexCoord;
void main()
{
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vTexCoord = vec2((p.x + 1.0) * 0.5, (1.0 - p.y) * 0.5);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
    const std::string fragment = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uFrame;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(uFrame, vTexCoord);
}
)";
    return GLDevice_BuildProgram(vertex, fragment, log);
}

bool GLDevice_BuildFixedProgram(const GLCombiner& combiner, GLFixedProgram& fixed, std::string* log)
{
    const std::string vertex = std::string("#version 330 core\n") + kPrelude + kFixedVertex;
    fixed = GLFixedProgram();
    fixed.program = GLDevice_BuildProgram(vertex, FragmentSource(combiner), log);
    if (!fixed.program)
        return false;
    const GLuint p = fixed.program;
    fixed.worldViewProj = glGetUniformLocation(p, "uWorldViewProj");
    fixed.pixelOffset = glGetUniformLocation(p, "ge_PixelOffset");
    fixed.clipPlane = glGetUniformLocation(p, "ge_ClipPlane");
    fixed.preTransformed = glGetUniformLocation(p, "uPreTransformed");
    fixed.screenToClip = glGetUniformLocation(p, "uScreenToClip");
    fixed.texCoordIndex = glGetUniformLocation(p, "uTexCoordIndex");
    fixed.textureConstant = glGetUniformLocation(p, "uTexConstant");
    fixed.texture0 = glGetUniformLocation(p, "uTexture0");
    glUseProgram(p);
    glUniform1i(fixed.texture0, 0);
    return true;
}
