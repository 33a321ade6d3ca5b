// The effect file reader: a complete file gives every parameter, shader, technique, pass and state;
// each kind of mistake is refused with its line.

#include "platform/D3DXEffectFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const char* const kFullEffect = R"(# test effect
effect 1

param g_mtrxWVP matrix
param g_mtrxScale matrix 2 0 0 0  0 2 0 0  0 0 2 0  0 0 0 1
param g_vForcedRGBA float4 1 0.5 0.25 1
param g_fTime float -1.5e1
param g_vZero float4
param g_dwTexFilter int 2
param g_dwMask int 0xFFFFFFFF
param g_dwNegative int -2
param g_texDiffuse texture

shader VS vertex
#version 330 core   // kept verbatim: comments are not stripped inside shaders
void main() { gl_Position = vec4(0.0); }
endshader

shader FS fragment
out vec4 color;
void main() { color = vec4(1.0); }
   endshader

technique Shaded
pass P0
    vertexshader VS
    fragmentshader FS
    Texture[1] = g_texDiffuse
    MinFilter[1] = g_dwTexFilter
    zenable = false   // names without regard to case
    specialize g_dwTexFilter g_dwNegative
pass P1
    vertexshader VS
    fragmentshader FS

technique Fixed
    pass Only
        AlphaBlendEnable = TRUE
        SrcBlend = 5
        DestBlend = 0x6
        ColorOp = 4
        Texture = null
)";

} // namespace

TEST(D3DXEffectFile, ReadsEveryPart)
{
    EffectFileDesc desc;
    std::string messages;
    // A failed parse prints the collected messages as the failure reason.
    ASSERT_TRUE(ParseEffectFile(kFullEffect, "full.fxo", desc, messages)) << messages;
    // A successful parse leaves messages empty, with no warnings.
    EXPECT_TRUE(messages.empty());

    // Parameters are kept in declaration order; the state and specialize indices checked below are
    // positions in this list.
    ASSERT_EQ(desc.params.size(), 9u);
    const EffectParamDesc& wvp = desc.params[0];
    EXPECT_EQ(wvp.name, "g_mtrxWVP");
    EXPECT_EQ(wvp.type, EffectParamType::Matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(wvp.floats[i], i % 5 == 0 ? 1.0f : 0.0f) << "identity by default";
    EXPECT_EQ(desc.params[1].floats[0], 2.0f);
    EXPECT_EQ(desc.params[1].floats[15], 1.0f);
    EXPECT_EQ(desc.params[2].type, EffectParamType::Float4);
    EXPECT_EQ(desc.params[2].floats[1], 0.5f);
    EXPECT_EQ(desc.params[2].floats[2], 0.25f);
    EXPECT_EQ(desc.params[3].type, EffectParamType::Float);
    // The default -1.5e1 is read as -15.
    EXPECT_EQ(desc.params[3].floats[0], -15.0f);
    // A float4 given no values defaults to zeros.
    EXPECT_EQ(desc.params[4].floats[3], 0.0f);
    EXPECT_EQ(desc.params[5].type, EffectParamType::Int);
    EXPECT_EQ(desc.params[5].intValue, 2);
    // 0xFFFFFFFF fits the int parameter as its bit pattern, -1.
    EXPECT_EQ(desc.params[6].intValue, -1);
    EXPECT_EQ(desc.params[7].intValue, -2);
    EXPECT_EQ(desc.params[8].type, EffectParamType::Texture);

    ASSERT_EQ(desc.shaders.size(), 2u);
    EXPECT_EQ(desc.shaders[0].stage, EffectShaderStage::Vertex);
    // firstLine is the file line of the first source line after the shader header, which lets
    // compiler messages be mapped back to the file.
    EXPECT_EQ(desc.shaders[0].firstLine, 15);
    // The source keeps every line verbatim with its newline, comments included, and stops before
    // endshader.
    EXPECT_EQ(desc.shaders[0].source,
              "#version 330 core   // kept verbatim: comments are not stripped inside shaders\n"
              "void main() { gl_Position = vec4(0.0); }\n");
    EXPECT_EQ(desc.shaders[1].stage, EffectShaderStage::Fragment);

    ASSERT_EQ(desc.techniques.size(), 2u);
    const EffectTechniqueDesc& shaded = desc.techniques[0];
    EXPECT_EQ(shaded.name, "Shaded");
    ASSERT_EQ(shaded.passes.size(), 2u);
    const EffectPassDesc& p0 = shaded.passes[0];
    EXPECT_EQ(p0.name, "P0");
    // Pass shaders are indices into desc.shaders: VS is 0 and FS is 1.
    EXPECT_EQ(p0.vertexShader, 0);
    EXPECT_EQ(p0.fragmentShader, 1);
    // The specialize line is not a state, so P0 has three states.
    ASSERT_EQ(p0.states.size(), 3u);
    EXPECT_EQ(p0.states[0].kind, EffectStateKind::Texture);
    EXPECT_EQ(p0.states[0].index, 1u);
    // Texture[1] refers to parameter 8, g_texDiffuse, and MinFilter[1] to parameter 5,
    // g_dwTexFilter.
    EXPECT_EQ(p0.states[0].param, 8);
    EXPECT_EQ(p0.states[1].kind, EffectStateKind::Sampler);
    EXPECT_EQ(p0.states[1].type, static_cast<DWORD>(D3DSAMP_MINFILTER));
    EXPECT_EQ(p0.states[1].index, 1u);
    EXPECT_EQ(p0.states[1].param, 5);
    EXPECT_EQ(p0.states[2].kind, EffectStateKind::Render);
    EXPECT_EQ(p0.states[2].type, static_cast<DWORD>(D3DRS_ZENABLE));
    EXPECT_EQ(p0.states[2].value, 0u);
    // A literal value such as false becomes value 0 with param -1; -1 marks "no parameter".
    EXPECT_EQ(p0.states[2].param, -1);
    // specialized lists parameter indices in the order written: g_dwTexFilter is 5 and
    // g_dwNegative is 7.
    EXPECT_EQ(p0.specialized, (std::vector<int>{5, 7}));
    EXPECT_TRUE(shaded.passes[1].states.empty());
    EXPECT_TRUE(shaded.passes[1].specialized.empty());

    const EffectPassDesc& fixed = desc.techniques[1].passes.at(0);
    // A pass with no shader lines has -1 for both, which makes it a fixed-function pass.
    EXPECT_EQ(fixed.vertexShader, -1);
    EXPECT_EQ(fixed.fragmentShader, -1);
    ASSERT_EQ(fixed.states.size(), 5u);
    // TRUE reads as 1, the decimal 5 as 5, and the hex 0x6 as 6.
    EXPECT_EQ(fixed.states[0].value, 1u);
    EXPECT_EQ(fixed.states[1].type, static_cast<DWORD>(D3DRS_SRCBLEND));
    EXPECT_EQ(fixed.states[1].value, 5u);
    EXPECT_EQ(fixed.states[2].value, 6u);
    // ColorOp is a texture-stage state. Texture = null gives param -1, which unbinds the texture.
    EXPECT_EQ(fixed.states[3].kind, EffectStateKind::Stage);
    EXPECT_EQ(fixed.states[3].type, static_cast<DWORD>(D3DTSS_COLOROP));
    EXPECT_EQ(fixed.states[4].kind, EffectStateKind::Texture);
    EXPECT_EQ(fixed.states[4].param, -1);
}

TEST(D3DXEffectFile, RefusesMistakesWithTheirLine)
{
    const std::string head =
        "effect 1\nparam f float\nparam i int\nparam t texture\n"
        "shader V vertex\nvoid main() {}\nendshader\nshader F fragment\nvoid main() {}\nendshader\n";
    const std::string pass = head + "technique T\npass P\n"; // the next line is line 13
    const struct
    {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {"", 0, "empty effect file"},
        {"# only a comment\n\n", 2, "empty effect file"},
        {"effect 2\n", 1, "version"},
        {"\n\nnot an effect\n", 3, "not an effect file"},
        {head, 10, "no technique"},
        {head + "param x double\n", 11, "unknown parameter type"},
        {head + "param f int\n", 11, "declared twice"},
        {head + "param v float4 1 2 3\n", 11, "needs 4 values"},
        {head + "param m matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 x\n", 11, "bad number"},
        {head + "param v float nan\n", 11, "bad number"},
        {head + "param n int 4294967296\n", 11, "bad integer"},
        {head + "param n int -2147483649\n", 11, "bad integer"},
        {head + "param n int 1 2\n", 11, "one default"},
        {head + "param t2 texture 0\n", 11, "no default"},
        {head + "param 1abc float\n", 11, "bad parameter name"},
        {head + "param " + std::string(64, 'a') + " float\n", 11, "bad parameter name"},
        {head + "param\n", 11, "needs a name"},
        {"effect 1\nshader S vertex\nvoid main() {}\n", 2, "no endshader"},
        {"effect 1\nshader S vertex\n  \nendshader\n", 2, "is empty"},
        {"effect 1\nshader S geometry\n", 2, "vertex or fragment"},
        {head + "shader V fragment\n", 11, "declared twice"},
        {head + "technique T\n", 11, "has no pass"},
        {head + "technique T\npass P\ntechnique T\n", 13, "declared twice"},
        {head + "technique T x\n", 11, "needs a name"},
        {head + "pass P\n", 11, "outside a technique"},
        {head + "ZEnable = 1\n", 11, "outside a pass"},
        {pass + "pass P\n", 13, "declared twice"},
        {pass + "vertexshader X\n", 13, "unknown shader"},
        {pass + "vertexshader F\n", 13, "not a vertex shader"},
        {pass + "fragmentshader F\nfragmentshader F\n", 14, "given twice"},
        {pass + "vertexshader V\n", 12, "only one of its two shaders"},
        {pass + "vertexshader V\ntechnique U\npass Q\n", 12, "only one of its two shaders"},
        {pass + "ZEnable 1\n", 13, "expected <State> = <value>"},
        {pass + "ZEnabled = 1\n", 13, "unknown state"},
        {pass + "ZEnable[0] = 1\n", 13, "takes no index"},
        {pass + "ColorOp[8] = 1\n", 13, "0 to 7"},
        {pass + "ColorOp[x] = 1\n", 13, "0 to 7"},
        {pass + "ColorOp[1 = 1\n", 13, "bad state index"},
        {pass + "ColorOp = 1 2\n", 13, "needs one value"},
        {pass + "ColorOp =\n", 13, "needs one value"},
        {pass + "ColorOp = f\n", 13, "int parameter"},
        {pass + "ColorOp = t\n", 13, "int parameter"},
        {pass + "ColorOp = nothing\n", 13, "int parameter"},
        {pass + "Texture = i\n", 13, "texture parameter or null"},
        {pass + "Texture[2] = 0\n", 13, "texture parameter or null"},
        {pass + "colorop = 4\nColorOp[0] = i\n", 14, "set twice"},
        {pass + "specialize\n", 13, "needs int parameters"},
        {pass + "specialize f\n", 13, "needs int parameters"},
        {pass + "specialize i t\n", 13, "needs int parameters"},
        {pass + "specialize i i\n", 13, "specialized twice"},
        {pass + "specialize i i i i i i i i i\n", 13, "more than 8"},
        {pass + "vertexshader V\nfragmentshader F\nspecialize i\nspecialize i\n", 16, "given twice"},
        {pass + "specialize i\n", 12, "specializes no shader"},
    };
    // Every case must fail. Its first message must start with "bad.fxo(<line>): error: ", contain
    // the reason, and end in a newline. Notable cases: 4294967296 (2^32) and -2147483649 (one
    // below the 32-bit minimum) are the first out-of-range ints. A 64-character name is too long.
    // A shader missing endshader is reported at its header line. A pass with one shader is
    // reported at its pass line even when another technique follows. "colorop" with no index
    // collides with ColorOp[0]. Nine specialize names report the count before the duplicate.
    for (const auto& c : cases)
    {
        EffectFileDesc desc;
        std::string messages;
        EXPECT_FALSE(ParseEffectFile(c.text, "bad.fxo", desc, messages)) << c.text;
        const std::string where = "bad.fxo(" + std::to_string(c.line) + "): error: ";
        // rfind(where, 0) == 0 is a prefix test, so the first message must carry that exact
        // location.
        EXPECT_EQ(messages.rfind(where, 0), 0u) << messages << " for\n" << c.text;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages << " for\n" << c.text;
        EXPECT_EQ(messages.back(), '\n');
    }
}

TEST(D3DXEffectFile, CountsAreBounded)
{
    auto file = [](int params, int techniques, int passes, bool withState)
    {
        // Parameter i is the int that every ColorOp state refers to; the loop adds p1 and up, so
        // the file has exactly params parameters.
        std::string text = "effect 1\nparam i int\n";
        for (int k = 1; k < params; ++k)
            text += "param p" + std::to_string(k) + " float\n";
        for (int t = 0; t < techniques; ++t)
        {
            text += "technique T" + std::to_string(t) + "\n";
            for (int p = 0; p < passes; ++p)
            {
                text += "pass P" + std::to_string(p) + "\n";
                if (withState)
                    text += "ColorOp = i\n";
            }
        }
        return text;
    };
    // States per pass: the 64 distinct (kind, index, type) triples come from 8 stage states x 8 stages.
    auto stateFile = [](int count)
    {
        // Indexing names by s / 8 % 8 and the stage by s % 8 gives 64 distinct name and stage
        // pairs. The 65th state, ZEnable, is a render state that collides with none of them, so
        // only the count limit can refuse it.
        const char* names[] = {"ColorOp",   "ColorArg1", "ColorArg2",     "AlphaOp",
                               "AlphaArg1", "AlphaArg2", "TexCoordIndex", "Constant"};
        std::string text = "effect 1\ntechnique T\npass P\n";
        for (int s = 0; s < std::min(count, 64); ++s)
            text += std::string(names[s / 8 % 8]) + "[" + std::to_string(s % 8) + "] = 1\n";
        if (count > 64)
            text += "ZEnable = 1\n";
        return text;
    };
    EffectFileDesc desc;
    std::string messages;
    // The upper limits are inclusive: 256 parameters, 64 techniques and 16 passes each, every pass
    // with one state, are all accepted.
    EXPECT_TRUE(ParseEffectFile(file(256, 64, 16, true), "max.fxo", desc, messages)) << messages;
    EXPECT_EQ(desc.params.size(), 256u);
    EXPECT_EQ(desc.techniques.size(), 64u);
    // desc is reused. techniques[0] holding 64 states shows that a parse replaces earlier contents
    // instead of appending to them.
    EXPECT_TRUE(ParseEffectFile(stateFile(64), "max.fxo", desc, messages)) << messages;
    EXPECT_EQ(desc.techniques[0].passes[0].states.size(), 64u);

    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {file(257, 1, 1, false), "more than 256 parameters"},
        {file(1, 65, 1, false), "more than 64 techniques"},
        {file(1, 1, 17, false), "more than 16 passes"},
        {stateFile(65), "more than 64 states"},
        {"effect 1\n" + std::string(kEffectMaxFileSize, '\n'), "larger than"},
    };
    for (const auto& c : cases)
    {
        // messages is cleared between cases, since each parse adds to it.
        messages.clear();
        EXPECT_FALSE(ParseEffectFile(c.text, "big.fxo", desc, messages));
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
    }
    std::string shaders = "effect 1\n";
    for (int s = 0; s < 65; ++s)
        shaders += "shader S" + std::to_string(s) + " vertex\nx\nendshader\n";
    messages.clear();
    EXPECT_FALSE(ParseEffectFile(shaders, "big.fxo", desc, messages));
    EXPECT_NE(messages.find("more than 64 shaders"), std::string::npos) << messages;
}
