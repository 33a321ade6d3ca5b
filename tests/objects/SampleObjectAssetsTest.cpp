// The scene-object assets the content builder writes beside the tests (<build>/gfx, <build>/snd), read
// back by the engine's readers and placed in the objects that show them.

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "level/LevelTestFixture.h"
#include "objects/AnimLevelObject.h"
#include "objects/PSLevelObject.h"
#include "platform/Utf16.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

class SampleObjectAssetsTest : public LevelObjectTest
{
};

// Joins the relative path onto the build directory and converts it to UTF-16 for the engine's
// loaders; the temporary returned here lives to the end of each full expression, so its c_str()
// stays valid inside the loader call.
std::u16string Built(const char* pszRelative)
{
    return Utf8ToUtf16((MaterialTest::BuildDir() / pszRelative).string());
}

} // namespace

TEST_F(SampleObjectAssetsTest, TheFireflyAnimationLoopsAndNamesItsMarker)
{
    // The loader result is null when the file cannot be read, which the ASSERT catches before any
    // member is touched.
    Held<CGSpriteAnimation> animation(
        GESpriteAnim_LoadFromFile(m_renderer, Built("gfx/firefly.sat").c_str()));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->GetFrameCount(), 8);
    EXPECT_TRUE(animation->m_dwFlags & GESPRITEANIM_LOOP);

    HeldObject<CGAnimLevelObject> firefly(new CGAnimLevelObject());
    firefly->SetAnimation(animation.get());
    CGStringArray names;
    // The object reports two output variables; the one at index 1 is the frame marker, named with
    // the animation's ID.
    firefly->ListOutputVariables(names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(std::u16string(names.GetAt(1)->GetText()), u"firefly.OnFrameMarker.blink");
    EXPECT_TRUE(firefly->HitTest(0, 0, nullptr)) << "the glow covers its centre";
}

TEST_F(SampleObjectAssetsTest, TheSparklesKeepSparkling)
{
    // This loader takes the path first and the renderer second, the reverse of the sprite loader
    // above.
    Held<CParticleSystem> system(GEParticle_LoadFromFile(Built("gfx/sparkle.psf2").c_str(), m_renderer));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->GetClassID(), EGParticleClass_3State);
    HeldObject<CGPSLevelObject> sparkles(CGPSLevelObject::CreateForParticleSystem(system.get()));
    // Stamps run 1 to 200 at 0.05 s each, ten seconds of play in all, long enough to see the
    // emitter keep producing.
    for (int i = 1; i <= 200; ++i)
        sparkles->OnTimeUpdate(i, 0.05f);
    EXPECT_TRUE(sparkles->IsAlive());
    CGRect rc;
    ASSERT_TRUE(sparkles->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(rc.right - rc.left, 60.0f);
}

TEST(SampleObjectSounds, TheButtonSoundsAreShortMonoClicks)
{
    for (const char* file : {"snd/btn_click.wav", "snd/btn_over.wav"})
    {
        SCOPED_TRACE(file);
        SF_INFO info = {};
        // The SF_INFO is zeroed because libsndfile reads the format field on SFM_READ and expects
        // it to be zero for ordinary files.
        SNDFILE* sound = sf_open((MaterialTest::BuildDir() / file).c_str(), SFM_READ, &info);
        ASSERT_TRUE(sound) << sf_strerror(nullptr);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, 22050);
        // At 22050 Hz the bounds are 441 and 2205 frames, so a click must last between 20 ms and
        // 100 ms.
        EXPECT_GT(info.frames, 22050 / 50);
        EXPECT_LT(info.frames, 22050 / 10);
        short first[64] = {};
        EXPECT_EQ(sf_read_short(sound, first, 64), 64);
        int loudest = 0;
        for (short s : first)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 3000) << "the click starts at once";
        sf_close(sound);
    }
}
