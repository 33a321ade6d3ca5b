#pragma once
// The GLSL of the device: the prelude shared with effect programs, and the fixed-function programs
// (stage-0 colour and alpha combiner, transforms, user clip plane) that stand in for the original
// fixed-function pipeline. Each combination of stage-0 operations and arguments gets a program of its
// own with the combiner written out, so that pixels run no code they do not need.

#include <cstdint>
#include <string>

// Stage 0 of the texture-stage combiner: D3DTSS_COLOROP, COLORARG1, COLORARG2, ALPHAOP, ALPHAARG1,
// ALPHAARG2.
struct GLCombiner
{
    std::uint32_t colorOp = 0, colorArg1 = 0, colorArg2 = 0;
    std::uint32_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;

    // One number per combination (operations and arguments each fit a byte).
    std::uint64_t Key() const
    {
        auto b = [](std::uint32_t v) { return static_cast<std::uint64_t>(v > 0xFF ? 0xFF : v); };
        return b(colorOp) | b(colorArg1) << 8 | b(colorArg2) << 16 | b(alphaOp) << 24 | b(alphaArg1) << 32 |
               b(alphaArg2) << 40;
    }
};

// Uniforms of a fixed-function program.
struct GLFixedProgram
{
    unsigned program = 0;
    int worldViewProj = -1;   // mat4: world x view x projection, uploaded as the D3DMATRIX is in memory
    int pixelOffset = -1;     // vec2 ge_PixelOffset
    int clipPlane = -1;       // vec4 ge_ClipPlane
    int preTransformed = -1;  // bool: positions are screen pixels with 1/w
    int screenToClip = -1;    // vec4: (2 / w, -2 / h, -1 - 2 x / w, 1 + 2 y / h) of the viewport
    int texCoordIndex = -1;   // int: the texture coordinate set stage 0 reads
    int textureConstant = -1; // vec4: D3DTSS_CONSTANT of stage 0
    int texture0 = -1;        // sampler2D on unit 0
};

// Compiles and links a program; 0 with the compiler's messages in log when it fails.
unsigned GLDevice_BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string* log);

// The program that puts a frame into the window: one triangle over the whole target, which reads the
// frame's texture on unit 0 upside down (the frame is stored top row first). No vertex input.
unsigned GLDevice_BuildPresentProgram(std::string* log);

// Builds the fixed-function program of a combiner; false (with the messages in log) when it fails.
bool GLDevice_BuildFixedProgram(const GLCombiner& combiner, GLFixedProgram& fixed, std::string* log);
