// Fuzzes the ".sat" sprite-animation reader. The input is read as one block by a renderer without a
// device (meshes are made but hold no device resources). An animation read whole is played, measured,
// written out, read back and written again: the two writes must be byte for byte the same.

#include <cstdint>
#include <string>

#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "core/GMatrix.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
ScratchFiles g_files("sprite_animation");

// A new animation read from the file; null when the block is refused.
CGSpriteAnimation* LoadFrom(const std::string& path, CGERenderer* pRenderer)
{
    CGFile in;
    Check(in.Open(Utf8ToUtf16(path).c_str(), GENERIC_READ));
    auto* p = new CGSpriteAnimation();
    if (p->Load(in, pRenderer, nullptr, true))
        return p;
    p->Release();
    return nullptr;
}

bool SaveTo(const std::string& path, CGSpriteAnimation* p)
{
    CGFile out;
    if (!fuzz::OpenForWriting(out, path))
        return false;
    const bool ok = p->Save(out);
    return out.Close() != 0 && ok;
}

void Exercise(CGSpriteAnimation* p)
{
    CGMatrix4 identity;
    identity.SetIdentity();
    CGRect bounds;
    p->GetBounds(&bounds);
    p->HitTest(1.0f, 2.0f, nullptr, identity);
    // Whatever the delays and flags read, every update ends.
    for (float dt : {0.0f, 0.016f, 1.0f, 1e30f})
        p->Update(dt, nullptr, nullptr);
    for (int i = 0; i < p->GetFrameCount(); ++i)
    {
        p->AckCurrentMarker();
        p->GetFrameMarker(i);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;
    static CGERenderer* s_pRenderer = new CGERenderer();
    CGSpriteAnimation* p = LoadFrom(g_files.input, s_pRenderer);
    if (!p)
        return 0;
    // The playback state is not part of the block: it is written out before the animation plays.
    const bool written = SaveTo(g_files.output, p);
    Exercise(p);
    p->Release();
    if (!written)
        return 0;
    CGSpriteAnimation* pBack = LoadFrom(g_files.output, s_pRenderer);
    Check(pBack != nullptr);
    const bool again = SaveTo(g_files.again, pBack);
    pBack->Release();
    if (again)
        Check(ReadWhole(g_files.output) == ReadWhole(g_files.again));
    return 0;
}
