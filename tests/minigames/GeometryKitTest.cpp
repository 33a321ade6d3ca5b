// The geometry games' shared pieces: the nearest, topmost, first and last picks among geometries, a
// geometry turned for a while, the drag step taken back at the game rectangle's border, groups by ID
// stem, particle and animation templates in a record (present, absent, unreadable), their clones at a
// point, and the over and select reference setters.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Held.h"
#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/PosAnimList.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/GRecordStream.h"
#include "level/LevelTestFixture.h"
#include "minigames/DragStep.h"
#include "minigames/GameEffects.h"
#include "minigames/GeometryPick.h"
#include "minigames/RefWords.h"
#include "minigames/StemGroups.h"
#include "minigames/TurnedGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

using namespace GE20;
using LevelTest::Bytes;

namespace
{

class GeometryKitTest : public LevelTest::LevelObjectTest
{
protected:
    // Reads the bytes with the reader function; answers whether the reader stayed whole, and how many
    // bytes were left.
    template <class F> bool ReadWith(const std::string& bytes, F read, long long* pLeft = nullptr)
    {
        CGFile file;
        OpenBytes(file, bytes);
        CGRecordReader in(file);
        read(in);
        if (pLeft)
            *pLeft = Remaining(file);
        return in.Ok();
    }
};

} // namespace

// Overlapping quads: the nearest hit answers, a strictly nearer later one replaces it, equal depths keep
// the first (the topmost pick keeps the later), missing geometries are never hit; the first and the last
// picks take array order whatever the depth.
TEST_F(GeometryKitTest, PicksTheNearestOrTheFirstHit)
{
    Held<CGExpSimpleGeometryR> far(Quad(QuadGeometry::Desc(u"far").Size(100, 100).Z(5)));
    Held<CGExpSimpleGeometryR> near(Quad(QuadGeometry::Desc(u"near").Size(40, 40).Z(1)));
    Held<CGExpSimpleGeometryR> nearToo(Quad(QuadGeometry::Desc(u"near_too").Size(100, 100).Z(1)));
    const std::vector<CGExpSimpleGeometryR*> quads = {far.get(), nullptr, near.get(), nearToo.get()};
    CGMatrix4 identity;
    identity.SetIdentity();
    auto hit = [&](float x, float y)
    {
        return [&quads, &identity, x, y](int i, float* pZ)
        { return GEMiniGame_HitGeometry(quads[static_cast<std::size_t>(i)], x, y, identity, pZ); };
    };
    float fDepth = 0;
    EXPECT_EQ(GEMiniGame_PickNearest(4, hit(0, 0), &fDepth), 2) << "quads 2 and 3 share the depth: the first";
    EXPECT_FLOAT_EQ(fDepth, 1.0f);
    EXPECT_EQ(GEMiniGame_PickNearest(4, hit(45, 45), &fDepth), 3) << "outside quad 2";
    EXPECT_EQ(GEMiniGame_PickNearest(4, hit(300, 0), &fDepth), -1);
    EXPECT_EQ(fDepth, GEMINIGAME_PICK_FAR);
    EXPECT_EQ(GEMiniGame_PickFirst(4, hit(0, 0)), 0);
    EXPECT_EQ(GEMiniGame_PickFirst(4, hit(300, 0)), -1);
    // The topmost: the nearest, and of equal depths the later (drawn over the earlier).
    EXPECT_EQ(GEMiniGame_PickTopmost(4, hit(0, 0), &fDepth), 3) << "quads 2 and 3 share the depth: the later";
    EXPECT_FLOAT_EQ(fDepth, 1.0f);
    EXPECT_EQ(GEMiniGame_PickTopmost(3, hit(0, 0)), 2);
    EXPECT_EQ(GEMiniGame_PickTopmost(2, hit(0, 0), &fDepth), 0);
    EXPECT_FLOAT_EQ(fDepth, 5.0f);
    EXPECT_EQ(GEMiniGame_PickTopmost(4, hit(300, 0), &fDepth), -1);
    EXPECT_EQ(fDepth, GEMINIGAME_PICK_FAR);
    // Only a hit nearer than the far depth is taken: not one at it, nor one whose depth is no number.
    const float depths[] = {GEMINIGAME_PICK_FAR, std::numeric_limits<float>::quiet_NaN(), 3.0f};
    const auto at = [&depths](int i, float* pZ)
    {
        *pZ = depths[i];
        return true;
    };
    EXPECT_EQ(GEMiniGame_PickTopmost(2, at), -1);
    EXPECT_EQ(GEMiniGame_PickTopmost(3, at), 2);
    // The last hit in array order, whatever the depth.
    EXPECT_EQ(GEMiniGame_PickLast(4, hit(0, 0)), 3);
    EXPECT_EQ(GEMiniGame_PickLast(2, hit(0, 0)), 0);
    EXPECT_EQ(GEMiniGame_PickLast(4, hit(300, 0)), -1);

    // Under a matrix: the far quad moved right by 200 is hit there.
    CGMatrix4 moved;
    moved.SetTranslation(200, 0, 0);
    float z = 0;
    EXPECT_TRUE(GEMiniGame_HitGeometry(quads[0], 230, 0, moved, &z));
    EXPECT_FALSE(GEMiniGame_HitGeometry(quads[0], 0, 0, moved, &z));
}

// A piece 20 x 20 (half 10) in a 100 x 100 rectangle: its reference point must stay in [10, 90].
// A geometry turned for a while: hit and measured turned while the turn lives, its own matrix back
// afterwards; no turn for an angle of 0 or a null geometry.
TEST_F(GeometryKitTest, TurnsAGeometryForAWhile)
{
    // A 100 x 20 bar whose own matrix puts it 50 to the right: turned a quarter about its own middle it
    // stands on end there.
    Held<CGExpSimpleGeometryR> bar(Quad(QuadGeometry::Desc(u"bar").Size(100, 20).Offset(50, 0, 0)));
    const CGMatrix4 mtxOwn = bar->m_mtrxWorld;
    float z = 0;
    {
        const CGTurnedGeometry turned(bar.get(), 1.5707964f);
        EXPECT_TRUE(bar->HitTestZ(50, 40, &z)) << "standing on end";
        EXPECT_FALSE(bar->HitTestZ(90, 0, &z));
        CGRect rc;
        ASSERT_TRUE(bar->GetBounds(&rc));
        EXPECT_NEAR(rc.bottom - rc.top, 100.0f, 0.01f);
    }
    EXPECT_EQ(std::memcmp(&bar->m_mtrxWorld, &mtxOwn, sizeof(mtxOwn)), 0) << "its own matrix is back";
    {
        const CGTurnedGeometry unturned(bar.get(), 0.0f);
        EXPECT_EQ(std::memcmp(&bar->m_mtrxWorld, &mtxOwn, sizeof(mtxOwn)), 0)
            << "an angle of 0 turns nothing";
        const CGTurnedGeometry none(nullptr, 1.0f);
    }
    EXPECT_TRUE(bar->HitTestZ(90, 0, &z)) << "lying again";
    EXPECT_TRUE(GEMiniGame_HitTurned(bar.get(), 1.5707964f, 50, 40, &z));
    EXPECT_FALSE(GEMiniGame_HitTurned(nullptr, 1.0f, 0, 0, &z));
    EXPECT_EQ(std::memcmp(&bar->m_mtrxWorld, &mtxOwn, sizeof(mtxOwn)), 0);
}

TEST(DragStep, TakesTheWholeStepBackAtTheBorder)
{
    const CGRect rc(0, 0, 100, 100);
    const struct
    {
        float dx, dy;
        bool stands;
    } cases[] = {
        {40, 0, true},                                            // exactly at the border: inside
        {40.5f, 0, false}, {0, -40.5f, false}, {40.5f, 5, false}, // refused on x, so the y part goes too
        {-39, 39, true},
    };
    for (const auto& c : cases)
    {
        CGVector3 vOffset(20, 30, 7);
        const bool blStands = GEMiniGame_DragStepInside(vOffset, c.dx, c.dy, CGVector2(30, 20), 10, 10, rc);
        EXPECT_EQ(blStands, c.stands) << c.dx << ", " << c.dy;
        const CGVector3 vExpected = c.stands ? CGVector3(20 + c.dx, 30 + c.dy, 7) : CGVector3(20, 30, 7);
        EXPECT_EQ(vOffset, vExpected) << c.dx << ", " << c.dy;
    }
}

TEST(StemGroups, GroupsFromTheLastTile)
{
    const std::vector<const WCHAR*> ids = {u"star_1", u"star_2", u"star_3", u"moon_1", u"moon_2"};
    const std::vector<SGStemGroup> groups = GEMiniGame_GroupByStem(ids);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].strStem.Compare(u"moon"), 0) << "the last tile's group is group 0";
    EXPECT_EQ(groups[0].arrMembers, (std::vector<int>{3, 4}));
    EXPECT_EQ(groups[1].arrMembers, (std::vector<int>{0, 1, 2}));

    // The stem ends at the last underscore; an ID without one is its own group; tiles without an ID join
    // none; an empty stem groups only with empty stems; case counts.
    const std::vector<const WCHAR*> odd = {u"a_b_c", u"abc", nullptr, u"a_b_d", u"", u"_x", u"_y", u"A_b_e"};
    const std::vector<SGStemGroup> g = GEMiniGame_GroupByStem(odd);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].strStem.Compare(u"A_b"), 0);
    EXPECT_EQ(g[1].arrMembers, (std::vector<int>{5, 6}));
    EXPECT_EQ(g[2].strStem.Compare(u"a_b"), 0);
    EXPECT_EQ(g[2].arrMembers, (std::vector<int>{0, 3}));
    EXPECT_EQ(g[3].strStem.Compare(u"abc"), 0);
    EXPECT_TRUE(GEMiniGame_GroupByStem({}).empty());
}

// Templates in a record: written and read back to the same bytes; an absent one (and an absent geometry)
// leaves what the field holds; an unknown particle class or a cut animation block fails the record with a
// log line and keeps the field.
TEST_F(GeometryKitTest, TemplatesInARecord)
{
    Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
    Held<CGSpriteAnimation> animation(new CGSpriteAnimation());
    Held<CGExpSimpleGeometryR> quad(Quad(QuadGeometry::Desc(u"spark").Size(8, 8)));
    animation->AddGeometry(quad.get());
    AnimTest::AddFrame(*animation.get(), AnimTest::MakeFrame(0.1f, {AnimTest::MakeLayer(quad.get())}));
    animation->SetID(u"burst");
    auto write = [&](CParticleSystem* pSystem, CGSpriteAnimation* pAnimation)
    {
        return WriteWith(
            [&](CGFile& file)
            {
                CGRecordWriter out(file);
                GEMiniGame_WriteParticles(out, pSystem);
                GEMiniGame_WriteAnimation(out, pAnimation);
                out.Int(77);
                return out.Ok();
            });
    };
    const std::string bytes = write(system.get(), animation.get());

    CParticleSystem* pSystem = nullptr;
    CGSpriteAnimation* pAnimation = nullptr;
    std::int32_t nAfter = 0;
    EXPECT_TRUE(ReadWith(bytes,
                         [&](CGRecordReader& in)
                         {
                             GEMiniGame_ReadParticles(in, m_renderer, pSystem, true, u"test");
                             GEMiniGame_ReadAnimation(in, m_renderer, nullptr, pAnimation, u"test");
                             in.Int(nAfter);
                         }));
    Held<CParticleSystem> backSystem(pSystem);
    Held<CGSpriteAnimation> backAnimation(pAnimation);
    ASSERT_TRUE(pSystem && pAnimation);
    EXPECT_EQ(pSystem->GetClassID(), EGParticleClass_3State);
    EXPECT_EQ(nAfter, 77);
    EXPECT_EQ(write(pSystem, pAnimation), bytes);

    // Absent templates and an absent geometry leave what the fields hold, whole.
    pSystem->AddRef();
    pAnimation->AddRef();
    CGExpSimpleGeometryR* pGeometry = GERef_Get(quad.get());
    EXPECT_TRUE(ReadWith(write(nullptr, nullptr) + Bytes().Int(0).s,
                         [&](CGRecordReader& in)
                         {
                             GEMiniGame_ReadParticles(in, m_renderer, pSystem, false, u"test");
                             GEMiniGame_ReadAnimation(in, m_renderer, nullptr, pAnimation, u"test");
                             in.Int(nAfter);
                             EXPECT_FALSE(GEExp_ReadRenderGeometry(in, m_renderer, pGeometry, u"test"));
                         }));
    EXPECT_EQ(pSystem, backSystem.get());
    ASSERT_EQ(pAnimation, backAnimation.get());
    EXPECT_EQ(pAnimation->GetFrameCount(), 1);
    EXPECT_EQ(pGeometry, quad.get());
    GERef_Reset(pSystem);
    GERef_Reset(pAnimation);
    GERef_Reset(pGeometry);

    // An unknown class: the reader fails, the field stays.
    CParticleSystem* pKept = GERef_Get(system.get());
    EXPECT_FALSE(ReadWith(Bytes().Int(1).Int(9).Int(2).s, [&](CGRecordReader& in)
                          { GEMiniGame_ReadParticles(in, m_renderer, pKept, true, u"kit test"); }));
    EXPECT_EQ(pKept, system.get());
    GERef_Reset(pKept);
    EXPECT_TRUE(LogHas("kit test error: a particle system record could not be read"));
    const std::string animationOnly = WriteWith(
        [&](CGFile& file)
        {
            CGRecordWriter out(file);
            GEMiniGame_WriteAnimation(out, animation.get());
            return out.Ok();
        });
    // An animation block cut short reads as far as it goes; one whose count the file cannot hold fails.
    CGSpriteAnimation* pCut = nullptr;
    EXPECT_TRUE(ReadWith(animationOnly.substr(0, animationOnly.size() - 6), [&](CGRecordReader& in)
                         { GEMiniGame_ReadAnimation(in, m_renderer, nullptr, pCut, u"kit test"); }));
    EXPECT_NE(pCut, nullptr);
    GERef_Reset(pCut);
    EXPECT_FALSE(LogHas("kit test error: a sprite animation block could not be read"));
    EXPECT_FALSE(ReadWith(Bytes().Int(1).Int(6).Int(0).Int(0x7FFFFFFF).s, [&](CGRecordReader& in)
                          { GEMiniGame_ReadAnimation(in, m_renderer, nullptr, pCut, u"kit test"); }));
    EXPECT_EQ(pCut, nullptr);
    EXPECT_TRUE(LogHas("kit test error: a sprite animation block could not be read"));
}

// Clones of a template at a point: a new system or animation in the list, the template left alone.
TEST_F(GeometryKitTest, ClonesATemplateAtAPoint)
{
    Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_General, m_renderer));
    CGPosPSList effects;
    EXPECT_TRUE(GEMiniGame_AddParticlesAt(effects, system.get(), CGVector3(5, 6, 7)));
    EXPECT_FALSE(GEMiniGame_AddParticlesAt(effects, nullptr, CGVector3()));
    ASSERT_EQ(effects.GetCount(), 1);
    EXPECT_EQ(effects.GetPos(0), CGVector3(5, 6, 7));
    Held<CParticleSystem> running(effects.GetPS(0));
    EXPECT_NE(running.get(), system.get());
    EXPECT_EQ(system->GetRefCount(), 1);

    Held<CGSpriteAnimation> animation(AnimTest::MakeTimeline({0.1f}, 0));
    CGPosAnimList animations;
    EXPECT_TRUE(GEMiniGame_AddAnimationAt(animations, animation.get(), CGVector3(1, 2, 3), 2));
    EXPECT_FALSE(GEMiniGame_AddAnimationAt(animations, nullptr, CGVector3(), 1));
    ASSERT_EQ(animations.GetCount(), 1);
    EXPECT_EQ(animations.GetAt(0)->vPos, CGVector3(1, 2, 3));
    EXPECT_EQ(animations.GetAt(0)->nRepeat, 2);
    EXPECT_NE(animations.GetAt(0)->pAnimation, animation.get());
    EXPECT_EQ(animation->GetRefCount(), 1);
}

TEST_F(GeometryKitTest, OverAndSelectReferenceSetters)
{
    struct Holder
    {
        CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
        CGExpSimpleGeometryR* m_pSelectGeometry = nullptr;
    } holder;
    Held<CGExpSimpleGeometryR> a(Quad(QuadGeometry::Desc(u"a")));
    Held<CGExpSimpleGeometryR> b(Quad(QuadGeometry::Desc(u"b")));
    GEUtil_SetRefWord3(a.get(), &holder);
    GEUtil_SetRefWord4(a.get(), &holder);
    EXPECT_EQ(a->GetRefCount(), 3);
    GEUtil_SetRefWord3(b.get(), &holder);
    EXPECT_EQ(holder.m_pOverGeometry, b.get());
    EXPECT_EQ(a->GetRefCount(), 2);
    GEUtil_SetRefWord4(static_cast<CGExpSimpleGeometryR*>(nullptr), &holder);
    EXPECT_EQ(holder.m_pSelectGeometry, nullptr);
    EXPECT_EQ(a->GetRefCount(), 1);
    GEUtil_SetRefWord3(static_cast<CGExpSimpleGeometryR*>(nullptr), &holder);
    EXPECT_EQ(b->GetRefCount(), 1);
}
