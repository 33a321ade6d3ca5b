// The screen fade's states and alpha.

#include <gtest/gtest.h>

#include "render/GERPostEffect.h"

using namespace GE20;

namespace
{

// Fade out raises alpha to 0.6 after 0.3 s. After 0.6 s it reaches 1, is held there, and the state
// turns LimitReached. A third Update changes no alpha and only moves the state to Finished.
TEST(GERFadePostEffectTest, FadeOutReachesBlackThenFinishes)
{
    CGERFadePostEffect fade;
    fade.Start(false);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Running);
    fade.Update(0.3f);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 0.6f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Running);
    fade.Update(0.3f);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 1.0f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_LimitReached);
    fade.Update(0.3f);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 1.0f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Finished);
    // Finished: further updates change nothing until the next Start.
    fade.Update(5.0f);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 1.0f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Finished);
    EXPECT_EQ(fade.GetColor().ToARGB(), 0xFF000000u);
}

// Fade in starts opaque at −1.2 per second. After 1 s alpha would be −0.2 and is held at 0, which
// gives LimitReached. Even a 0.01 s update then finishes it, and Start(false) runs again from
// alpha 0.
TEST(GERFadePostEffectTest, FadeInOfOneSecondEndsTransparent)
{
    CGERFadePostEffect fade;
    fade.Start(true);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(fade.GetSpeed(), -1.2f);
    fade.Update(1.0f);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 0.0f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_LimitReached);
    fade.Update(0.01f);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Finished);
    fade.Start(false);
    EXPECT_EQ(fade.GetState(), EGERPostEffectState_Running);
    EXPECT_FLOAT_EQ(fade.GetColor().a, 0.0f);
}

// The base post effect's Draw succeeds. The fade's Draw fails with no renderer behind it, although
// its BeginDraw still succeeds.
TEST(GERFadePostEffectTest, DrawWithoutRendererFails)
{
    CGERFadePostEffect fade;
    EXPECT_TRUE(fade.BeginDraw());
    EXPECT_FALSE(fade.Draw());
    CGERPostEffect base;
    EXPECT_TRUE(base.Draw());
}

} // namespace
