#pragma once
// The effect file format (".fxo" files): parameters, GLSL shaders, and techniques made of passes that
// set device states and pick a shader pair. The file is UTF-8 text, read line by line.
//
//   effect 1                                   first line that is not blank or a comment: format, version
//   # comment                                  '#' or '//' to the end of a line (not inside shaders)
//
//   param <name> float [v]                     default 0
//   param <name> float4 [x y z w]              default 0 0 0 0
//   param <name> matrix [16 values, by rows]   default identity; rows as the engine stores them
//   param <name> int [v]                       default 0; decimal or 0x hex, negative allowed
//   param <name> texture                       default none
//
//   shader <name> vertex|fragment              GLSL source: every following line, verbatim, up to a
//   ...                                        line that holds only "endshader"
//   endshader
//
//   technique <name>                           techniques and their passes in order; the first
//   pass <name>                                technique is the current one after loading
//     vertexshader <shader name>               a pass names both shaders or neither: without them
//     fragmentshader <shader name>             the device's fixed-function pipeline draws the pass
//     <State>[<n>] = <value>                   a device state set by the pass (below)
//     specialize <int param> ...               once per pass with shaders: the pass's program is
//                                              built per combination of these parameters' values
//                                              (below)
//
// States (names without regard to case; values are the device's raw numbers):
//   render states     ZEnable, FillMode, ShadeMode, ZWriteEnable, SrcBlend, DestBlend, CullMode, ZFunc,
//                     DitherEnable, AlphaBlendEnable, SpecularEnable, Lighting, ClipPlaneEnable, BlendOp
//   stage n states    ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, TexCoordIndex,
//                     Constant
//   sampler n states  AddressU, AddressV, AddressW, BorderColor, MagFilter, MinFilter, MipFilter
//   Texture[n]        the texture of stage and sampler n: a texture parameter, or null
// [n] (0-7, default 0) is allowed on stage, sampler and texture states only. A value is an integer
// (decimal or 0x hex; true and false stand for 1 and 0) or the name of an int parameter, read when
// the pass begins, so data can drive filter, depth and blend states. A state may appear once per pass.
//
// Shaders are GLSL 3.30 without a #version line: the effect puts "#version 330 core" first, then the
// shader defines given at load time, then, in vertex shaders, the device's prelude
// (platform/D3D9EffectHooks.h: attribute locations GE_ATTRIB_POSITION, GE_ATTRIB_COLOR,
// GE_ATTRIB_TEXCOORD0..., and ge_FinishPosition, which every vertex shader calls to make gl_Position),
// and a #line directive so that compiler messages count lines as the file does. Every uniform of a
// shader pair, other than the device's own ge_ ones, must be a parameter of the same name and type:
// float as float, float4 as vec4, int as int, matrix as mat4 (so that "g_mtrxWVP * v" multiplies like
// the engine's row vector times matrix), texture as sampler2D reading the unit that the pass gives it
// with Texture[n]. A minimal pass:
//
//   shader VS vertex
//   uniform mat4 g_mtrxWVP;
//   layout(location = GE_ATTRIB_POSITION) in vec3 inPosition;
//   layout(location = GE_ATTRIB_COLOR) in vec4 inColor;
//   out vec4 color;
//   void main() { color = inColor; gl_Position = ge_FinishPosition(g_mtrxWVP * vec4(inPosition, 1.0)); }
//   endshader
//
//   shader FS fragment
//   in vec4 color;
//   out vec4 fragColor;
//   void main() { fragColor = color; }
//   endshader
//
// Specialised passes: a shader that branches on int parameters (operations chosen by data) would
// otherwise test them for every pixel. For each combination of the named parameters' values that a
// draw uses, the pass gets a program of its own, built when the combination is first used and kept;
// its shaders see "#define GE_SPECIALIZED 1" and "const int <name> = <value>;" for each of them after
// the load-time defines, so the compiler folds the branches away. Such shaders declare the uniforms of
// those parameters only where GE_SPECIALIZED is not defined; the program built at load without the
// defines checks the shaders and draws whatever combination fails to build, and every combination
// past the 64th a pass meets.
//
// Limits: 1 MiB of text, names of 1-63 characters ([A-Za-z_][A-Za-z0-9_]*), 256 parameters, 64
// shaders, 64 techniques, 16 passes per technique, 64 states and 8 specialised parameters per pass.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/D3D9Types.h"

enum class EffectParamType
{
    Float,
    Float4,
    Matrix,
    Int,
    Texture,
};

struct EffectParamDesc
{
    std::string name;
    EffectParamType type = EffectParamType::Float;
    std::array<float, 16> floats{}; // float: [0]; float4: [0..3]; matrix: 16 values by rows
    std::int32_t intValue = 0;
};

enum class EffectStateKind
{
    Render,  // SetRenderState (type)
    Stage,   // SetTextureStageState (index, type)
    Sampler, // SetSamplerState (index, type)
    Texture, // SetTexture (index)
};

struct EffectStateDesc
{
    EffectStateKind kind = EffectStateKind::Render;
    DWORD index = 0; // stage or sampler; 0 for render states
    DWORD type = 0;  // the render, stage or sampler state; 0 for Texture
    DWORD value = 0; // the fixed value, when param < 0 (for Texture: no texture)
    int param = -1;  // the parameter that supplies the value: an int, or for Texture a texture
    int line = 0;
};

enum class EffectShaderStage
{
    Vertex,
    Fragment,
};

struct EffectShaderDesc
{
    std::string name;
    EffectShaderStage stage = EffectShaderStage::Vertex;
    std::string source;
    int firstLine = 0; // file line of the source's first line, for compile messages
};

struct EffectPassDesc
{
    std::string name;
    int vertexShader = -1; // index into shaders; both -1 for a fixed-function pass
    int fragmentShader = -1;
    std::vector<EffectStateDesc> states;
    std::vector<int> specialized; // int parameters whose values pick the program (indices into params)
    int line = 0;
};

struct EffectTechniqueDesc
{
    std::string name;
    std::vector<EffectPassDesc> passes;
    int line = 0;
};

struct EffectFileDesc
{
    std::vector<EffectParamDesc> params;
    std::vector<EffectShaderDesc> shaders;
    std::vector<EffectTechniqueDesc> techniques;
};

constexpr std::size_t kEffectMaxFileSize = 1u << 20;
constexpr std::size_t kEffectMaxNameLength = 63;
constexpr std::size_t kEffectMaxParams = 256;
constexpr std::size_t kEffectMaxShaders = 64;
constexpr std::size_t kEffectMaxTechniques = 64;
constexpr std::size_t kEffectMaxPasses = 16;
constexpr std::size_t kEffectMaxStates = 64;
constexpr std::size_t kEffectMaxSpecialized = 8;
constexpr DWORD kEffectMaxStage = 7;

// Parses a whole effect file. On failure answers false with "<fileName>(<line>): error: <reason>" in
// messages (one line, ending with a line feed); desc is then incomplete. Safe on any input.
bool ParseEffectFile(std::string_view text, std::string_view fileName, EffectFileDesc& desc,
                     std::string& messages);
