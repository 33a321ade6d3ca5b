#pragma once
// The GLSL of the device: the prelude shared with effect programs, and the fixed-function program
// (stage-0 colour and alpha combiner, transforms, user clip plane) that stands in for the original
// fixed-function pipeline.

#include <string>

// Uniforms of the fixed-function program.
struct GLFixedProgram
{
    unsigned program = 0;
    int worldViewProj = -1;   // mat4: world x view x projection, uploaded as the D3DMATRIX is in memory
    int pixelOffset = -1;     // vec2 ge_PixelOffset
    int clipPlane = -1;       // vec4 ge_ClipPlane
    int preTransformed = -1;  // bool: positions are screen pixels with 1/w
    int screenToClip = -1;    // vec4: (2 / w, -2 / h, -1 - 2 x / w, 1 + 2 y / h) of the viewport
    int texCoordIndex = -1;   // int: the texture coordinate set stage 0 reads
    int colorOp = -1;         // ivec3: D3DTSS_COLOROP, COLORARG1, COLORARG2 of stage 0
    int alphaOp = -1;         // ivec3: D3DTSS_ALPHAOP, ALPHAARG1, ALPHAARG2 of stage 0
    int textureConstant = -1; // vec4: D3DTSS_CONSTANT of stage 0
    int texture0 = -1;        // sampler2D on unit 0
};

// Compiles and links a program; 0 with the compiler's messages in log when it fails.
unsigned GLDevice_BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string* log);

// Builds the fixed-function program; false (with the messages in log) when it fails.
bool GLDevice_BuildFixedProgram(GLFixedProgram& fixed, std::string* log);
