// The property lists of the particle kinds: names, types and labels in order, what setting does
// beyond storing (resets, clamps, switches, the atlas rectangle in texture pixels), and the material
// entry with its class list.

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "ParticleTestFixture.h"
#include "RecordingParticleSystem.h"
#include "render/GERMaterial.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using MaterialTest::ParamEntry;
using ParticleTest::ParticleRecordTest;

namespace
{

// The nine entries every kind starts with. The kind-less system in the last test has these alone.
const ParamEntry kBaseEntries[] = {
    {u"General params", EGParamType_GroupBegin, u"General params"},
    {u"m_nClassID", EGParamType_String, u"ClassID"},
    {u"m_fOnResetForceTimeUpdateTime", EGParamType_Float, u"OnReset forced time"},
    {u"m_blEnableParticleBorn", EGParamType_Bool, u"Enable Particle Born"},
    {u"m_blDeadIfNoAliveParticles", EGParamType_Bool, u"Dead If No Alive Particles"},
    {u"m_nMinBornParticlesCount", EGParamType_Int, u"MIN Born count"},
    {u"m_nMaxBornParticlesCount", EGParamType_Int, u"MAX Born count"},
    {u"m_vEmissionDelay", EGParamType_FloatRange, u"Emission Delay"},
    {u"__General params", EGParamType_GroupEnd, u"__General params"},
};

// Checks that the entries come in exactly this order and count, each answering its type and label
// by key. Past the end there is no name. An unknown key has no type and its label is the key
// itself.
void ExpectEntries(CEditParams& params, const std::vector<ParamEntry>& entries)
{
    ASSERT_EQ(params.GetParamCount(), static_cast<int>(entries.size()));
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(params.GetParamName(i)), entries[i].key);
        EXPECT_EQ(params.GetParamType(entries[i].key), entries[i].type);
        EXPECT_EQ(std::u16string(params.GetParamDisplayName(entries[i].key)), entries[i].display);
    }
    EXPECT_EQ(params.GetParamName(static_cast<int>(entries.size())), nullptr);
    EXPECT_EQ(params.GetParamType(u"m_unknown"), EGParamType_None);
    EXPECT_EQ(std::u16string(params.GetParamDisplayName(u"m_unknown")), u"m_unknown");
}

// The entries the general and three-state kinds share in front of their emitter fields.
std::vector<ParamEntry> TiledHead(const char16_t* group, const char16_t* emitterGroup)
{
    // Eight entries: the kind's group, the atlas rectangle, the three tile fields and the
    // material, then the emitter group opened by its reset button.
    return {
        {group, EGParamType_GroupBegin, group},
        {u"m_fImgTURect", EGParamType_TexturePixelRect, u"Tex coords"},
        {u"m_nTilesCount", EGParamType_Int, u"Tiles Count"},
        {u"m_nTilesW", EGParamType_Int, u"Tiles W"},
        {u"m_nTilesH", EGParamType_Int, u"Tiles H"},
        {u"m_pMaterial", EGParamType_Object, u"Material"},
        {emitterGroup, EGParamType_GroupBegin, emitterGroup},
        {u"btnResetSystem", EGParamType_Button, u"Reset system"},
    };
}

// The motion entries every kind ends its emitter group with.
const ParamEntry kMotionEntries[] = {
    {u"m_vInitVelocity", EGParamType_Vector3, u"Init Velocity"},
    {u"m_vInitVelocityDisp", EGParamType_Vector3, u"Init Velocity Dispersion"},
    {u"m_vInitAccel", EGParamType_Vector3, u"InitAccel"},
    {u"m_vInitAccelDisp", EGParamType_Vector3, u"InitAccel Dispersion"},
    {u"m_rcBornArea", EGParamType_Rect, u"Born rect"},
    {u"m_nClipRectEnable", EGParamType_Bool, u"ClipRect Enable"},
    {u"m_rcClipRect", EGParamType_Rect, u"ClipRect"},
    {u"m_vGlobalForce", EGParamType_Vector3, u"GlobalForce"},
};

// The base entries, the kind's head and own entries, the motion entries and the two group ends.
std::vector<ParamEntry> KindEntries(const std::vector<ParamEntry>& head,
                                    std::initializer_list<ParamEntry> own, const char16_t* emitterEnd,
                                    const char16_t* groupEnd)
{
    // Assembled in list order: the 9 base entries, the head, the kind's own entries and the 8
    // motion entries. The emitter group then closes before the kind group, since it opened last.
    std::vector<ParamEntry> all(std::begin(kBaseEntries), std::end(kBaseEntries));
    all.insert(all.end(), head.begin(), head.end());
    all.insert(all.end(), own);
    all.insert(all.end(), std::begin(kMotionEntries), std::end(kMotionEntries));
    all.push_back({emitterEnd, EGParamType_GroupEnd, emitterEnd});
    all.push_back({groupEnd, EGParamType_GroupEnd, groupEnd});
    return all;
}

} // namespace

TEST_F(ParticleRecordTest, PropertyListsOfTheKinds)
{
    auto* general = Create<CGeneralParticleSystem>();
    ExpectEntries(
        *general,
        KindEntries(TiledHead(u"GeneralParticleSystem", u"GeneralParticleSystem_emitter"),
                    {
                        {u"m_nParticlesCount", EGParamType_Int, u"Particles Count"},
                        {u"m_fLifeTime", EGParamType_FloatRange, u"Life Time"},
                        {u"m_fBornWaiting", EGParamType_FloatRange, u"Born Waiting"},
                        {u"m_nMaxLifeCycles", EGParamType_Int, u"Max Life Cycles"},
                        {u"m_fStartSize", EGParamType_FloatRange, u"Start Size"},
                        {u"m_fMaxSize", EGParamType_FloatRange, u"Max Size"},
                        {u"m_vColorStart", EGParamType_Color, u"Start Color"},
                        {u"m_vColorEnd", EGParamType_Color, u"End Color"},
                        {u"m_fInitAngelVelocity", EGParamType_Float, u"Init Angel Velocity"},
                        {u"m_fInitSizeVelocity", EGParamType_Float, u"Init Size Velocity"},
                        {u"m_fInitSizeVelocityDisp", EGParamType_Float, u"Init Size Velocity Dispersion"},
                        {u"m_fInitSizeAccel", EGParamType_Float, u"Init Size Accel"},
                        {u"m_fInitSizeAccelDisp", EGParamType_Float, u"Init Size Accel Dispersion"},
                        {u"m_nEnableSmallSizeDead", EGParamType_Bool, u"Enable Zero-Size Dead"},
                    },
                    u"__GeneralParticleSystem_emitter", u"__GeneralParticleSystem"));
    // 9 + 8 + 14 + 8 + 2 = 41.
    EXPECT_EQ(general->GetParamCount(), 41);
    general->Release();

    auto* threeState = Create<C3StateParticleSystem>();
    ExpectEntries(*threeState,
                  KindEntries(TiledHead(u"3StateParticleSystem", u"3StateParticleSystem_emitter"),
                              {
                                  {u"m_nParticlesCount", EGParamType_Int, u"Particles Count"},
                                  {u"m_fLifeTime", EGParamType_FloatRange, u"Life Time"},
                                  {u"m_fBornWaiting", EGParamType_FloatRange, u"Born Waiting"},
                                  {u"m_nMaxLifeCycles", EGParamType_Int, u"Max Life Cycles"},
                                  {u"m_fMass", EGParamType_FloatRange, u"Particle mass"},
                                  {u"m_fViscosity", EGParamType_FloatRange, u"Viscosity"},
                                  {u"m_fStartSize", EGParamType_FloatRange, u"Start Size"},
                                  {u"m_fMidSize", EGParamType_FloatRange, u"Mid Size"},
                                  {u"m_fEndSize", EGParamType_FloatRange, u"End Size"},
                                  {u"m_fSizeMidPercent", EGParamType_FloatRange, u"MidSize point"},
                                  {u"m_vColorStart", EGParamType_Color, u"Start Color"},
                                  {u"m_vColorMid", EGParamType_Color, u"Mid Color"},
                                  {u"m_vColorEnd", EGParamType_Color, u"End Color"},
                                  {u"m_fColorMidPercent", EGParamType_FloatRange, u"MidColor point"},
                                  {u"m_fInitAngelVelocity", EGParamType_Float, u"Init Angel Velocity"},
                              },
                              u"__3StateParticleSystem_emitter", u"__3StateParticleSystem"));
    // 9 + 8 + 15 + 8 + 2 = 42.
    EXPECT_EQ(threeState->GetParamCount(), 42);
    threeState->Release();

    auto* ext = Create<CExtParticleSystem>();
    // The extended head has no tile fields, five entries in place of eight.
    ExpectEntries(
        *ext, KindEntries(
                  std::vector<ParamEntry>{
                      {u"ExtParticleSystem", EGParamType_GroupBegin, u"ExtParticleSystem"},
                      {u"m_fImgTURect", EGParamType_TexturePixelRect, u"Tex coords"},
                      {u"m_pMaterial", EGParamType_Object, u"Material"},
                      {u"ExtParticleSystem_emitter", EGParamType_GroupBegin, u"ExtParticleSystem_emitter"},
                      {u"btnResetSystem", EGParamType_Button, u"Reset system"},
                  },
                  {
                      {u"m_nParticlesCount", EGParamType_Int, u"Particles Count"},
                      {u"m_vLifeTime", EGParamType_FloatRange, u"Life Time"},
                      {u"m_vBornWaiting", EGParamType_FloatRange, u"Born Waiting"},
                      {u"m_nMaxLifeCycles", EGParamType_Int, u"Max Life Cycles"},
                      {u"m_vMass", EGParamType_FloatRange, u"Particle Mass"},
                      {u"m_vViscosity", EGParamType_FloatRange, u"Viscosity"},
                      {u"m_fStartSizeMin", EGParamType_Float, u"Start Size Min"},
                      {u"m_fStartSizeMax", EGParamType_Float, u"Start Size Max"},
                      {u"m_fMidSizeMin", EGParamType_Float, u"Mid Size Min"},
                      {u"m_fMidSizeMax", EGParamType_Float, u"Mid Size Max"},
                      {u"m_fEndSizeMin", EGParamType_Float, u"End Size Min"},
                      {u"m_fEndSizeMax", EGParamType_Float, u"End Size Max"},
                      {u"m_fSizeMidPercentMin", EGParamType_Float, u"MidSize point Min"},
                      {u"m_fSizeMidPercentMax", EGParamType_Float, u"MidSize point Max"},
                      {u"m_vColorLine", EGParamType_ColorTrack, u"Color"},
                      {u"m_fInitAngelVelocity", EGParamType_Float, u"Init Angel Velocity"},
                  },
                  u"__ExtParticleSystem_emitter", u"__ExtParticleSystem"));
    // 9 + 5 + 16 + 8 + 2 = 40.
    EXPECT_EQ(ext->GetParamCount(), 40);
    ext->Release();
}

TEST_F(ParticleRecordTest, BaseEntriesCheckTheirTypes)
{
    auto* ps = Create<CGeneralParticleSystem>();
    CEditParamValue value;
    // The class id reads as the kind's name, and setting it is refused.
    EXPECT_TRUE(ps->GetParam(u"m_nClassID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"General particle system");
    EXPECT_FALSE(ps->SetParam(u"m_nClassID", value));

    value.SetFloat(3.0f);
    // A value of another type is refused, not converted, and the field keeps its default of -1.
    EXPECT_FALSE(ps->SetParam(u"m_nMinBornParticlesCount", value)); // a float for an int
    EXPECT_EQ(ps->GetMinBornCount(), -1);
    // The same float is accepted by a float field.
    EXPECT_TRUE(ps->SetParam(u"m_fOnResetForceTimeUpdateTime", value));
    EXPECT_EQ(ps->GetOnResetForceTime(), 3.0f);
    value.SetInt(4);
    EXPECT_TRUE(ps->SetParam(u"m_nMaxBornParticlesCount", value));
    EXPECT_EQ(ps->GetMaxBornCount(), 4);
    value.SetBool(false);
    EXPECT_TRUE(ps->SetParam(u"m_blEnableParticleBorn", value));
    EXPECT_FALSE(ps->GetEnableBorn());
    value.SetFloatRange(0.5f, 2.0f);
    EXPECT_TRUE(ps->SetParam(u"m_vEmissionDelay", value));
    EXPECT_TRUE(ps->GetParam(u"m_vEmissionDelay", value));
    // Reading a range gives back a range-typed value with both ends.
    EXPECT_EQ(value.m_nType, EGParamType_FloatRange);
    EXPECT_EQ(value.m_fRangeMax, 2.0f);
    // Group markers hold no value, and neither does an unknown key, in either direction.
    for (const char16_t* key : {u"General params", u"__General params", u"m_unknown"})
    {
        EXPECT_FALSE(ps->SetParam(key, value));
        EXPECT_FALSE(ps->GetParam(key, value));
    }
    // A null key is refused too.
    EXPECT_FALSE(ps->SetParam(nullptr, value));
    EXPECT_FALSE(ps->GetParam(nullptr, value));
    ps->Release();
}

TEST_F(ParticleRecordTest, KindEntriesResetClampAndSwitch)
{
    auto* general = Create<CGeneralParticleSystem>();
    CEditParamValue value;
    // The pool size and the tile counts reset the system; other fields act on the next births.
    value.SetInt(5);
    // Setting the pool size resets the system, so the count is 5 at once.
    EXPECT_TRUE(general->SetParam(u"m_nParticlesCount", value));
    EXPECT_EQ(general->GetParticleCount(), 5);
    value.SetInt(3);
    EXPECT_TRUE(general->SetParam(u"m_nTilesW", value));
    EXPECT_EQ(general->GetTilesW(), 3);
    EXPECT_TRUE(general->GetParam(u"m_nTilesW", value));
    EXPECT_EQ(value.m_nValue, 3);
    // One second of update makes the first particle alive; the button presses below are judged
    // against that state.
    general->Update(1.0f);
    EXPECT_EQ(general->GetParticle(0)->nState, EGParticleLife_Alive);
    // A plain int value under the button's key changes nothing.
    EXPECT_FALSE(general->SetParam(u"btnResetSystem", value)); // not a button value: nothing
    EXPECT_EQ(general->GetParticle(0)->nState, EGParticleLife_Alive);
    value.m_nType = EGParamType_Button;
    // With the button type the system resets and particle 0 goes back to the queue, yet the call
    // answers false.
    EXPECT_FALSE(general->SetParam(u"btnResetSystem", value)); // resets, answers false
    EXPECT_EQ(general->GetParticle(0)->nState, EGParticleLife_Queued);
    EXPECT_TRUE(general->GetParam(u"btnResetSystem", value));
    // Reading the button gives a true bool rather than a button value.
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    EXPECT_TRUE(value.m_blValue);

    value.SetBool(true);
    // Bools go into the int switches as 1 and 0.
    EXPECT_TRUE(general->SetParam(u"m_nClipRectEnable", value));
    EXPECT_EQ(general->GetParams().m_nClipRectEnable, 1);
    value.SetBool(false);
    EXPECT_TRUE(general->SetParam(u"m_nEnableSmallSizeDead", value));
    EXPECT_EQ(general->GetParams().m_nEnableSmallSizeDead, 0);
    EXPECT_FALSE(general->SetParam(u"m_vColorStart", value)); // a bool for a colour
    value.SetVector3(CGVector3(1, 2, 3));
    EXPECT_TRUE(general->SetParam(u"m_vGlobalForce", value));
    // Setting the global force leaves the other motion fields alone: the acceleration dispersion
    // still reads its default of (8, 8, 0).
    EXPECT_TRUE(general->GetParam(u"m_vInitAccelDisp", value));
    EXPECT_EQ(value.m_vVector3, CGVector3(8, 8, 0));
    // A vector is refused for the material entry and for the kind's group name.
    EXPECT_FALSE(general->SetParam(u"m_pMaterial", value));
    EXPECT_FALSE(general->SetParam(u"GeneralParticleSystem", value));
    CGRect rc;
    // With no born rectangle set, it reads its default of (-8, -8, 8, 8).
    EXPECT_TRUE(general->GetBornRect(rc));
    EXPECT_EQ(rc, CGRect(-8, -8, 8, 8));
    general->Release();

    // The three-state clamps.
    auto* threeState = Create<C3StateParticleSystem>();
    // Each range is set partly out of bounds and read back as stored. Mid points are kept within
    // 0.001 to 0.999, mass at least 0.00001 and viscosity at least 0. Ends already in range stay
    // as given.
    const struct
    {
        const char16_t* key;
        SGFloatRange set;
        SGFloatRange stored;
    } ranges[] = {
        {u"m_fSizeMidPercent", {0, 1}, {0.001f, 0.999f}},
        {u"m_fColorMidPercent", {-2, 0.5f}, {0.001f, 0.5f}},
        {u"m_fMass", {0, 2}, {0.00001f, 2}},
        {u"m_fViscosity", {-1, 3}, {0, 3}},
    };
    for (const auto& r : ranges)
    {
        // SCOPED_TRACE takes narrow text, so the UTF-16 key is copied unit by unit; the keys here
        // are plain ASCII.
        SCOPED_TRACE(std::string(r.key, r.key + std::char_traits<char16_t>::length(r.key)));
        value.SetFloatRange(r.set.fMin, r.set.fMax);
        EXPECT_TRUE(threeState->SetParam(r.key, value));
        CEditParamValue read;
        EXPECT_TRUE(threeState->GetParam(r.key, read));
        EXPECT_EQ((SGFloatRange{read.m_fRangeMin, read.m_fRangeMax}), r.stored);
    }
    threeState->Release();

    // The extended clamps and the colour line, replaced whole.
    auto* ext = Create<CExtParticleSystem>();
    // The extended kind clamps each mid-point bound on its own: 1.5 becomes 0.999 and -1 becomes
    // 0.001.
    value.SetFloat(1.5f);
    EXPECT_TRUE(ext->SetParam(u"m_fSizeMidPercentMin", value));
    EXPECT_EQ(ext->GetParams().m_fSizeMidPercentMin, 0.999f);
    value.SetFloat(-1.0f);
    EXPECT_TRUE(ext->SetParam(u"m_fSizeMidPercentMax", value));
    EXPECT_EQ(ext->GetParams().m_fSizeMidPercentMax, 0.001f);
    value.SetFloatRange(-1, 2);
    // Extended mass clamps its lower end to 0, where three-state mass stops at 0.00001.
    EXPECT_TRUE(ext->SetParam(u"m_vMass", value));
    EXPECT_EQ(ext->GetParams().m_vMass, (SGFloatRange{0, 2}));
    // This key is placed first so the replacement can be seen: after the set only the two new keys
    // remain.
    ext->GetParams().m_vColorLine.InsertKey(0.0f, CGColor(1, 1, 1, 1));
    TGKeyTrack track;
    track.InsertKey(0.25f, CGColor(1, 0, 0, 1));
    track.InsertKey(0.75f, CGColor(0, 0, 1, 1));
    value.SetColorTrack(track);
    EXPECT_TRUE(ext->SetParam(u"m_vColorLine", value));
    ASSERT_EQ(ext->GetParams().m_vColorLine.GetCount(), 2);
    EXPECT_EQ(ext->GetParams().m_vColorLine.GetKey(0)->fTime, 0.25f);
    CEditParamValue read;
    EXPECT_TRUE(ext->GetParam(u"m_vColorLine", read));
    EXPECT_EQ(read.m_nType, EGParamType_ColorTrack);
    EXPECT_EQ(read.m_ColorTrack.GetCount(), 2);
    // The extended kind has no tile count entry, so setting it is refused.
    EXPECT_EQ(ext->GetParamType(u"m_nTilesCount"), EGParamType_None);
    EXPECT_FALSE(ext->SetParam(u"m_nTilesCount", value));
    ext->Release();
}

// The atlas rectangle as texture pixels: over 1024 x 1024 without a material texture.
TEST_F(ParticleRecordTest, AtlasRectangleInTexturePixels)
{
    auto* ps = Create<CExtParticleSystem>();
    CEditParamValue value;
    // With no material texture the rectangle is measured against 1024 x 1024, and the default
    // rectangle covers all of it.
    EXPECT_TRUE(ps->GetParam(u"m_fImgTURect", value));
    EXPECT_EQ(value.m_nType, EGParamType_TexturePixelRect);
    EXPECT_EQ(value.m_nTexX, 0);
    EXPECT_EQ(value.m_nTexY, 0);
    EXPECT_EQ(value.m_nTexWidth, 1024);
    EXPECT_EQ(value.m_nTexHeight, 1024);
    // Across, 256 / 1024 = 0.25 and (256 + 512) / 1024 = 0.75. Down, 128 / 1024 = 0.125 and (128 +
    // 256) / 1024 = 0.375.
    value.SetTexturePixelRect(256, 128, 512, 256);
    EXPECT_TRUE(ps->SetParam(u"m_fImgTURect", value));
    EXPECT_EQ(ps->GetTexRect(), (SGTexRect{0.25f, 0.75f, 0.125f, 0.375f}));
    CEditParamValue read;
    EXPECT_TRUE(ps->GetParam(u"m_fImgTURect", read));
    EXPECT_EQ(read.m_nTexX, 256);
    EXPECT_EQ(read.m_nTexHeight, 256);
    // Coordinates far outside the texture convert without overflow.
    ps->SetTexRect({-1e30f, 1e30f, 0, 1});
    EXPECT_TRUE(ps->GetParam(u"m_fImgTURect", read));
    // Pixel values past the int range are clamped: the left edge to INT_MIN and the width to
    // INT_MAX.
    EXPECT_EQ(read.m_nTexX, INT_MIN);
    EXPECT_EQ(read.m_nTexWidth, INT_MAX);
    ps->Release();
}

TEST_F(ParticleRecordTest, MaterialEntryListsTheExportedKinds)
{
    auto* ps = Create<C3StateParticleSystem>();
    // Five exported material classes with ids 1 to 5. Past the end the id reads INT_MAX and the
    // name null.
    EXPECT_EQ(ps->GetParamClassCount(u"m_pMaterial"), 5);
    EXPECT_EQ(ps->GetParamClassIDAt(u"m_pMaterial", 0), 1);
    EXPECT_EQ(ps->GetParamClassIDAt(u"m_pMaterial", 4), 5);
    EXPECT_EQ(ps->GetParamClassIDAt(u"m_pMaterial", 5), INT_MAX);
    EXPECT_EQ(std::u16string(ps->GetParamClassNameAt(u"m_pMaterial", 0)), u"GSimpleExpMaterial");
    EXPECT_EQ(std::u16string(ps->GetParamClassNameAt(u"m_pMaterial", 1)), u"GParticleExpMaterial");
    EXPECT_EQ(ps->GetParamClassNameAt(u"m_pMaterial", 5), nullptr);
    // A field that is not an object offers no classes: count 0, id 0, no name.
    EXPECT_EQ(ps->GetParamClassCount(u"m_fLifeTime"), 0);
    EXPECT_EQ(ps->GetParamClassIDAt(u"m_fLifeTime", 0), 0);
    EXPECT_EQ(ps->GetParamClassNameAt(u"m_fLifeTime", 0), nullptr);
    EXPECT_FALSE(ps->CreateParamObject(u"m_fLifeTime", 2));
    // Id 6 is outside the list, so no material is made.
    EXPECT_FALSE(ps->CreateParamObject(u"m_pMaterial", 6));
    EXPECT_EQ(ps->GetMaterial(), nullptr);

    CEditParamValue value;
    // Before any material is made, the entry reads as an object with a null pointer.
    EXPECT_TRUE(ps->GetParam(u"m_pMaterial", value));
    EXPECT_EQ(value.m_nType, EGParamType_Object);
    EXPECT_EQ(value.m_pObject, nullptr);
    // Id 2 makes the particle material and id 1 the simple one.
    EXPECT_TRUE(ps->CreateParamObject(u"m_pMaterial", 2));
    ASSERT_NE(ps->GetMaterial(), nullptr);
    EXPECT_EQ(ps->GetMaterial()->GetClassID(), EGEM_GERParticleMaterial);
    EXPECT_TRUE(ps->GetParam(u"m_pMaterial", value));
    EXPECT_EQ(value.m_pObject, ps->GetMaterial());
    // A new kind replaces the material.
    EXPECT_TRUE(ps->CreateParamObject(u"m_pMaterial", 1));
    EXPECT_EQ(ps->GetMaterial()->GetClassID(), EGEM_GERSimpleMaterial);
    ps->Release();
}

TEST_F(ParticleRecordTest, UnknownKindAnswersUnknown)
{
    // The base alone, as a kind of no known id, names itself "Unknown".
    ParticleTest::CRecordingParticleSystem bare(-1);
    CEditParamValue value;
    EXPECT_TRUE(bare.GetParam(u"m_nClassID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"Unknown");
    // Only the nine base entries; no kind adds its own.
    EXPECT_EQ(bare.GetParamCount(), 9);
}
