// Effect files of any content through the reader. A file that is accepted must hold only indices and
// counts inside the documented limits.

#include "platform/D3DXEffectFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EffectFileDesc desc;
    std::string messages;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ParseEffectFile(text, "fuzz.fxo", desc, messages))
    {
        // A rejected file must leave a message that is not empty and ends in a newline.
        if (messages.empty() || messages.back() != '\n')
            __builtin_trap();
        return 0;
    }
    // An accepted file needs at least one technique, and each count must stay within its limit.
    if (desc.techniques.empty() || desc.techniques.size() > kEffectMaxTechniques ||
        desc.params.size() > kEffectMaxParams || desc.shaders.size() > kEffectMaxShaders)
        __builtin_trap();
    // Counts turned to int so that they compare with the signed shader and parameter indices.
    const int params = static_cast<int>(desc.params.size());
    const int shaders = static_cast<int>(desc.shaders.size());
    for (const EffectTechniqueDesc& technique : desc.techniques)
    {
        if (technique.passes.empty() || technique.passes.size() > kEffectMaxPasses)
            __builtin_trap();
        for (const EffectPassDesc& pass : technique.passes)
        {
            // Shader indices must be below the shader count, and a pass's vertex and fragment
            // indices must both be negative or both be zero or more.
            if (pass.vertexShader >= shaders || pass.fragmentShader >= shaders ||
                (pass.vertexShader < 0) != (pass.fragmentShader < 0) || pass.states.size() > kEffectMaxStates)
                __builtin_trap();
            for (const EffectStateDesc& state : pass.states)
                if (state.param >= params || state.index > kEffectMaxStage)
                    __builtin_trap();
        }
    }
    return 0;
}
