// ".sat" blocks: an animation built in code, saved, loaded and saved again gives the same bytes;
// every older version loads with the defaults of the fields it lacks; damaged blocks are refused;
// the property tables of the animation, its frames and layers.

#include <cmath>
#include <functional>
#include <string>

#include "ScopedFileSizeLimit.h"
#include "SpriteAnimBuilder.h"
#include "core/EditParamValue.h"
#include "render/ExpRecordBytes.h"
#include "sound/SndCmd.h"
#include "sound/SoundPalette.h"

using namespace GE20;
using AnimTest::AddFrame;
using AnimTest::MakeFrame;
using AnimTest::MakeLayer;
using AnimTest::MakeQuad;
using ExpRecordTest::Bytes;

namespace
{

// Fixture for the ".sat" record tests. Each test gets a fresh renderer that SetUp creates without
// a device and TearDown releases. The helpers come from RecordFileTest: WriteWith turns a save
// call into bytes, OpenBytes feeds bytes to a CGFile, and PathOf and m_dir place real files.
class SpriteAnimationFileTest : public ExpRecordTest::RecordFileTest
{
protected:
    // Record work needs no device: meshes are made without one and draw nothing.
    void SetUp() override { m_pRenderer = new CGERenderer(); }
    void TearDown() override { m_pRenderer->Release(); }

    // Two frames over three meshes (one of them used by no layer), a marker, a layer without a mesh,
    // sound commands and a palette.
    CGSpriteAnimation* BuildWalk()
    {
        // Flags are set to backward and looping rather than the defaults, so the round trip has to
        // carry both bits through the block.
        auto* p = new CGSpriteAnimation();
        p->SetID(u"walk");
        p->m_dwFlags = GESPRITEANIM_BACKWARD | GESPRITEANIM_LOOP;
        CGExpSimpleGeometryR* pBody = MakeQuad(m_pRenderer, u"body", 0, 0, 10, 20);
        CGExpSimpleGeometryR* pArm = MakeQuad(m_pRenderer, u"arm", 5, 5, 8, 15, 0.25f, u"arm.png");
        CGExpSimpleGeometryR* pSpare = MakeQuad(m_pRenderer, u"spare", 0, 0, 1, 1);
        // Three meshes with distinct IDs are each expected to be accepted. "spare" is used by no
        // layer, and the round-trip test checks that saving drops it.
        for (CGExpSimpleGeometryR* g : {pBody, pArm, pSpare})
            EXPECT_TRUE(p->AddGeometry(g));

        CGSpriteAnimFrameLayer* pArmLayer = MakeLayer(pArm, CGVector3(1, 2, 3));
        pArmLayer->m_vScale = CGVector3(2, 0.5f, 1);
        pArmLayer->m_fAngleZ = 0.75f;
        // Every arm layer field differs from its default, so a loaded value can only have come
        // from the block. Examples are visible 0, alpha 0.5 and a colour other than white.
        pArmLayer->m_nVisible = 0;
        pArmLayer->m_fAlpha = 0.5f;
        // The top byte 0x80 is the part that PropertyTables reads back as alpha 128/255, with the
        // next byte 0xFF read as red 1.0.
        pArmLayer->m_dwColor = 0x80FF0000;
        AddFrame(*p, MakeFrame(0.125f, {MakeLayer(pBody), pArmLayer}, u"step"));

        // The second frame mixes a positioned body layer with a layer that has no mesh. This
        // covers a layer whose geometry link is null.
        CGSpriteAnimFrame* pFrame =
            MakeFrame(0.25f, {MakeLayer(pBody, CGVector3(0, 1, 0)), MakeLayer(nullptr)});
        pFrame->m_vPos = CGVector3(4, 5, 6);
        pFrame->m_vScale = CGVector3(1, -1, 1);
        pFrame->m_fAngleZ = -1.5f;
        // Only this frame gets sound commands. After loading, frame 0 must still report a null
        // command array, so "none" has to survive the round trip.
        pFrame->m_arrSndCmd = new CGSndCmdArray();
        pFrame->m_arrSndCmd->AddArrayElement(u"m_arrCmd");
        pFrame->m_arrSndCmd->GetAt(0)->m_nCmd = EGSndCmd_PlayMusic;
        pFrame->m_arrSndCmd->GetAt(0)->m_strSndID.Assign(u"theme");
        AddFrame(*p, pFrame);

        // The animation palette holds one sound whose ID matches the "theme" command above.
        p->m_pArrSndPalette = new CGSoundPalette();
        p->m_pArrSndPalette->AddArrayElement(u"m_arraySounds");
        p->m_pArrSndPalette->GetAt(0)->SetID(u"theme");
        p->m_pArrSndPalette->GetAt(0)->m_strFilename.Assign(u"theme.ogg");
        // The helper's own references are given up here. The tests then reach the meshes only
        // through the animation and its layers.
        for (CGExpSimpleGeometryR* g : {pBody, pArm, pSpare})
            g->Release();
        return p;
    }

    std::string Saved(CGSpriteAnimation* p, const std::string& name = "out.sat")
    {
        // The name picks the file WriteWith writes to. The round-trip test passes a second name so
        // its two saves go to different files.
        return WriteWith([&](CGFile& file) { return p->Save(file); }, name);
    }

    // A new animation loaded from the bytes; *pOk gets Load's answer.
    CGSpriteAnimation* Loaded(const std::string& bytes, bool* pOk = nullptr)
    {
        CGFile file;
        OpenBytes(file, bytes);
        auto* p = new CGSpriteAnimation();
        // The third argument is the sound manager. Passing nullptr means no sounds are set up
        // here, whereas the sound test passes its manager.
        const bool ok = p->Load(file, m_pRenderer, nullptr, true);
        if (pOk)
            *pOk = ok;
        return p;
    }

    // The geometry record of a quad mesh with the ID, as the mesh writes it.
    std::string GeometryRecord(const char16_t* id)
    {
        // A 4-by-4 quad is saved through its own geometry writer. The hand-built blocks below
        // paste this record as the geometry entry for the given ID.
        CGExpSimpleGeometryR* pQuad = MakeQuad(m_pRenderer, id, 0, 0, 4, 4);
        const std::string bytes =
            WriteWith([&](CGFile& file) { return pQuad->CreateExpGeometry(file); }, "geom.bin");
        pQuad->Release();
        return bytes;
    }

    CGERenderer* m_pRenderer = nullptr;
};

std::u16string Text(const WCHAR* p)
{
    // An absent string becomes "(null)". Missing IDs and markers can then be compared as strings
    // in EXPECT_EQ, and a failure prints readably.
    return p ? std::u16string(p) : std::u16string(u"(null)");
}

TEST_F(SpriteAnimationFileTest, SavedLoadedAndSavedAgainGivesTheSameBytes)
{
    CGSpriteAnimation* pSource = BuildWalk();
    const std::string first = Saved(pSource);
    // Saving changes the source itself: after one Save, only the two meshes the layers use remain,
    // and "spare" can no longer be found.
    EXPECT_EQ(pSource->GetGeometryCount(), 2) << "the mesh no layer uses is dropped";
    EXPECT_EQ(pSource->FindGeometry(u"spare"), nullptr);
    // The block opens with version 6, the ID "walk" and the geometry count 2. The 20 bytes
    // compared are exactly those three fields as Bytes encodes them.
    EXPECT_EQ(first.substr(0, 20), Bytes().Int(6).Str(u"walk").Int(2).s);

    bool ok = false;
    CGSpriteAnimation* p = Loaded(first, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Text(p->GetID()), u"walk");
    EXPECT_EQ(p->m_dwFlags, GESPRITEANIM_BACKWARD | GESPRITEANIM_LOOP);
    ASSERT_EQ(p->GetGeometryCount(), 2);
    // The loaded list puts "arm" before "body", although BuildWalk added body first.
    EXPECT_EQ(Text(p->GetGeometry(0)->GetID()), u"arm");
    EXPECT_EQ(Text(p->GetGeometry(1)->GetID()), u"body");
    ASSERT_EQ(p->GetFrameCount(), 2);

    CGSpriteAnimFrame* f0 = p->GetFrame(0);
    EXPECT_FLOAT_EQ(f0->m_fDelay, 0.125f);
    EXPECT_EQ(Text(p->GetFrameMarker(0)), u"step");
    EXPECT_EQ(f0->m_arrSndCmd, nullptr);
    ASSERT_EQ(f0->m_arrLayers.GetCount(), 2);
    // The layer links are checked against the loaded animation's own meshes. This shows that links
    // are rebuilt by ID, not left pointing at the source.
    EXPECT_EQ(f0->m_arrLayers.GetAt(0)->m_pGeometry, p->FindGeometry(u"body"));
    CGSpriteAnimFrameLayer* pArm = f0->m_arrLayers.GetAt(1);
    EXPECT_EQ(pArm->m_pGeometry, p->FindGeometry(u"arm"));
    EXPECT_EQ(pArm->m_vPos, CGVector3(1, 2, 3));
    EXPECT_EQ(pArm->m_vScale, CGVector3(2, 0.5f, 1));
    EXPECT_FLOAT_EQ(pArm->m_fAngleZ, 0.75f);
    EXPECT_EQ(pArm->m_nVisible, 0);
    EXPECT_FLOAT_EQ(pArm->m_fAlpha, 0.5f);
    EXPECT_EQ(pArm->m_dwColor, 0x80FF0000u);

    CGSpriteAnimFrame* f1 = p->GetFrame(1);
    EXPECT_EQ(f1->m_vPos, CGVector3(4, 5, 6));
    EXPECT_EQ(f1->m_vScale, CGVector3(1, -1, 1));
    EXPECT_FLOAT_EQ(f1->m_fAngleZ, -1.5f);
    EXPECT_FALSE(f1->m_bHasMarker);
    ASSERT_NE(f1->m_arrSndCmd, nullptr);
    ASSERT_EQ(f1->m_arrSndCmd->GetCount(), 1);
    EXPECT_EQ(f1->m_arrSndCmd->GetAt(0)->m_nCmd, EGSndCmd_PlayMusic);
    ASSERT_EQ(f1->m_arrLayers.GetCount(), 2);
    EXPECT_EQ(f1->m_arrLayers.GetAt(1)->m_pGeometry, nullptr);
    ASSERT_NE(p->GetSoundPalette(), nullptr);
    EXPECT_EQ(Text(p->GetSoundPalette()->GetAt(0)->m_strID.GetText()), u"theme");

    // Saving the loaded copy must reproduce the first save byte for byte. So every field read has
    // to be written back unchanged.
    EXPECT_EQ(Saved(p, "again.sat"), first);
    p->Release();
    pSource->Release();
}

// Version n adds: 2 markers, 3 flags, 4 layer alpha, 5 layer colour, 6 sound commands and palette.
// Fields a version lacks keep their defaults.
TEST_F(SpriteAnimationFileTest, EveryVersionReadsWithTheDefaultsOfWhatItLacks)
{
    // Each version's block is assembled field by field: version, ID, one geometry, flags from
    // version 3, and one frame. The frame has its marker from v2 and a command count from v6, then
    // one layer with alpha from v4, colour from v5 and its geometry ID. A palette word from v6
    // closes the block.
    const std::string geometry = GeometryRecord(u"quad");
    for (int v = 1; v <= 6; ++v)
    {
        SCOPED_TRACE(v);
        Bytes b;
        b.Int(v).Str(u"old").Int(1).Raw(geometry);
        if (v >= 3)
            b.Int(GESPRITEANIM_BACKWARD);
        // Frame count 1, then the frame: delay 0.5, position (1,2,3), scale (1,1,1) and angle
        // 0.25.
        b.Int(1).Float(0.5f).Float(1).Float(2).Float(3).Float(1).Float(1).Float(1).Float(0.25f);
        if (v >= 2)
            b.Str(u"mark");
        if (v >= 6)
            b.Int(0);
        // Layer count 1, then the layer: zero position, unit scale, angle 0 and visible 1.
        b.Int(1).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Int(1);
        if (v >= 4)
            b.Float(0.5f);
        if (v >= 5)
            b.Int(static_cast<std::int32_t>(0x80FF0000u));
        b.Str(u"quad");
        // A trailing 0 stands for "no palette", which the GetSoundPalette check below relies on.
        if (v >= 6)
            b.Int(0);

        bool ok = false;
        CGSpriteAnimation* p = Loaded(b.s, &ok);
        EXPECT_TRUE(ok);
        // Before version 3 the block has no flag word, and the flags stay at their default,
        // looping. That is why the expected value switches between the two.
        EXPECT_EQ(p->m_dwFlags, v >= 3 ? GESPRITEANIM_BACKWARD : GESPRITEANIM_LOOP);
        ASSERT_EQ(p->GetFrameCount(), 1);
        EXPECT_FLOAT_EQ(p->GetFrame(0)->m_fAngleZ, 0.25f);
        EXPECT_EQ(Text(p->GetFrameMarker(0)), v >= 2 ? u"mark" : u"(null)");
        CGSpriteAnimFrameLayer* pLayer = p->GetFrame(0)->m_arrLayers.GetAt(0);
        ASSERT_NE(pLayer, nullptr);
        EXPECT_EQ(pLayer->m_pGeometry, p->FindGeometry(u"quad"));
        EXPECT_FLOAT_EQ(pLayer->m_fAlpha, v >= 4 ? 0.5f : 1.0f);
        // Without the v4 and v5 fields, a layer stays at alpha 1.0 and colour 0xFFFFFFFF.
        EXPECT_EQ(pLayer->m_dwColor, v >= 5 ? 0x80FF0000u : 0xFFFFFFFFu);
        EXPECT_EQ(p->GetSoundPalette(), nullptr);
        EXPECT_EQ(p->GetFrame(0)->m_arrSndCmd, nullptr);
        p->Release();
    }
}

// Geometries of a class that is not read, or with an ID already taken, are dropped; so is a layer's
// link to an ID that is not there. Negative counts hold nothing.
TEST_F(SpriteAnimationFileTest, UnknownGeometriesAndLinksAreDropped)
{
    const std::string quad = GeometryRecord(u"quad");
    Bytes b;
    b.Int(6).Str(u"").Int(3).Raw(quad).Int(7).Raw(quad).Int(0).Int(2);
    // The first frame declares -3 layers and must load with none. The second frame's single layer
    // carries colour -1 and names the geometry "gone".
    b.Float(0.1f).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Str(u"").Int(0).Int(-3);
    b.Float(0.1f).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Str(u"").Int(0).Int(1);
    b.Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Int(1).Float(1).Int(-1).Str(u"gone");
    b.Int(0);
    bool ok = false;
    CGSpriteAnimation* p = Loaded(b.s, &ok);
    EXPECT_TRUE(ok);
    // Of the geometry entries, just one survives, and the layer link to "gone" is loaded as null
    // rather than refusing the block.
    EXPECT_EQ(p->GetGeometryCount(), 1);
    ASSERT_EQ(p->GetFrameCount(), 2);
    EXPECT_EQ(p->GetFrame(0)->m_arrLayers.GetCount(), 0);
    ASSERT_EQ(p->GetFrame(1)->m_arrLayers.GetCount(), 1);
    EXPECT_EQ(p->GetFrame(1)->m_arrLayers.GetAt(0)->m_pGeometry, nullptr);
    p->Release();
}

// A block cut short reads as far as it goes: what was read stays and the rest keeps its values, as
// does the file loader's animation. Only a count beyond what the file holds stops the reading (a cut
// after a count leaves it so), and the answer is false then.
TEST_F(SpriteAnimationFileTest, DamagedBlocksReadAsFarAsTheyGo)
{
    // The palette is removed first, so the saved block ends with the palette word and a one-byte
    // cut falls inside it.
    CGSpriteAnimation* pSource = BuildWalk();
    GERef_Reset(pSource->m_pArrSndPalette);
    const std::string whole = Saved(pSource);
    pSource->Release();
    int frames = 0;
    int readOn = 0;
    // Every proper prefix, from no bytes to one byte short, is loaded. The frame count may only
    // grow as the cut moves on, and it must never pass the source's 2.
    for (std::size_t n = 0; n < whole.size(); ++n)
    {
        bool ok = false;
        CGSpriteAnimation* p = Loaded(whole.substr(0, n), &ok);
        readOn += ok ? 1 : 0;
        // Frames appear one by one as the cut moves on, and the partial animation plays.
        EXPECT_GE(p->GetFrameCount(), frames) << n << " of " << whole.size() << " bytes";
        EXPECT_LE(p->GetFrameCount(), 2) << n;
        frames = p->GetFrameCount();
        // Playing a partly read animation must not go wrong, whatever prefix it came from.
        p->Update(0.5f, nullptr, nullptr);
        p->Release();
    }
    EXPECT_EQ(frames, 2);
    EXPECT_GT(readOn, 0);
    bool ok = false;
    CGSpriteAnimation* pCut = Loaded(whole.substr(0, whole.size() - 1), &ok);
    EXPECT_TRUE(ok); // cut inside the palette word: read as no palette
    EXPECT_EQ(pCut->GetFrameCount(), 2);
    pCut->Release();

    const std::string header = Bytes().Int(6).Str(u"big").s;
    const std::string frame0 =
        Bytes().Float(0.1f).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Str(u"").Int(0).s;
    // Each block puts 0x7FFFFFFF where a count is read. In order these are the geometry count, the
    // frame count, the first frame's layer count, and a count inside the palette that the word 1
    // after the frame announces.
    const std::string huge[] = {
        header + Bytes().Int(0x7FFFFFFF).s,
        header + Bytes().Int(0).Int(0).Int(0x7FFFFFFF).s,
        header + Bytes().Int(0).Int(0).Int(1).s + frame0 + Bytes().Int(0x7FFFFFFF).s,
        header + Bytes().Int(0).Int(0).Int(1).s + frame0 + Bytes().Int(0).Int(1).Int(1).Int(0x7FFFFFFF).s,
    };
    for (const std::string& bytes : huge)
    {
        // ok is set to true first, so a false can only have come from Load.
        ok = true;
        Loaded(bytes, &ok)->Release();
        EXPECT_FALSE(ok);
    }

    // "cut.sat" loses 10 bytes from its end and "huge.sat" has an oversized frame count.
    ASSERT_TRUE(m_dir.Write("cut.sat", whole.substr(0, whole.size() - 10)));
    ASSERT_TRUE(m_dir.Write("huge.sat", huge[1]));
    ASSERT_TRUE(m_dir.Write("whole.sat", whole));
    // The file loader returns null for a missing file, a null renderer or a null path.
    EXPECT_EQ(GESpriteAnim_LoadFromFile(m_pRenderer, PathOf("missing.sat").c_str()), nullptr);
    EXPECT_EQ(GESpriteAnim_LoadFromFile(nullptr, PathOf("whole.sat").c_str()), nullptr);
    EXPECT_EQ(GESpriteAnim_LoadFromFile(m_pRenderer, nullptr), nullptr);
    const struct
    {
        const char* file;
        int frames;
    } files[] = {{"whole.sat", 2}, {"cut.sat", 2}, {"huge.sat", 0}};
    for (const auto& f : files)
    {
        CGSpriteAnimation* p = GESpriteAnim_LoadFromFile(m_pRenderer, PathOf(f.file).c_str());
        ASSERT_NE(p, nullptr) << f.file;
        EXPECT_EQ(p->GetFrameCount(), f.frames) << f.file;
        // Resources are reported ready in all three cases, including the refused "huge.sat".
        EXPECT_TRUE(p->m_bResourcesReady);
        p->Release();
    }

    // A closed stream reads nothing and leaves an empty animation; it cannot be written to.
    CGFile closed;
    // The CGFile here was never opened. Load still answers true with no frames, while Save answers
    // false.
    CGSpriteAnimation empty;
    EXPECT_TRUE(empty.Load(closed, m_pRenderer, nullptr, true));
    EXPECT_EQ(empty.GetFrameCount(), 0);
    EXPECT_FALSE(empty.Save(closed));
}

// A save that cannot write its whole block (a full disk) answers false, whatever part of its own it
// lost (a palette answers for its own part).
TEST_F(SpriteAnimationFileTest, ASaveThatCannotWriteItAllAnswersFalse)
{
    CGSpriteAnimation* p = BuildWalk();
    GERef_Reset(p->m_pArrSndPalette);
    const std::size_t whole = Saved(p).size();
    // The room sizes are none, half, one byte short and exactly the block's size. Only the last
    // leaves room for the whole block, so only that save may answer true.
    for (std::size_t room : {std::size_t{0}, whole / 2, whole - 1, whole})
    {
        SCOPED_TRACE(room);
        CGFile file;
        ASSERT_TRUE(file.Create(PathOf("limited.sat").c_str()));
        bool saved = false;
        {
            // The size limit is in force only inside this scope. The file is closed after the
            // limit has been lifted.
            ScopedFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            saved = p->Save(file);
        }
        file.Close();
        EXPECT_EQ(saved, room == whole);
    }
    p->Release();
}

TEST_F(SpriteAnimationFileTest, PropertyTables)
{
    CGSpriteAnimation* p = BuildWalk();
    // Each table lists parameter name, type and label in order, between a group-begin and a
    // group-end entry. The animation's palette has both an enable switch and an object entry.
    MaterialTest::ExpectParamTable(
        *p, {
                {u"Sprite Animation", EGParamType_GroupBegin, u"Sprite Animation"},
                {u"m_strID", EGParamType_String, u"Animation ID"},
                {u"m_pArrSndPalette_ENABLE", EGParamType_Bool, u"Sound Pallete Enable"},
                {u"m_pArrSndPalette", EGParamType_Object, u"Sound Pallete"},
                {u"__Sprite Animation", EGParamType_GroupEnd, u"__Sprite Animation"},
            });
    CGSpriteAnimFrame* pFrame = p->GetFrame(0);
    MaterialTest::ExpectParamTable(*pFrame,
                                   {
                                       {u"Sprite Animation", EGParamType_GroupBegin, u"Sprite Animation"},
                                       {u"m_fDelay", EGParamType_Float, u"Delay (s)"},
                                       {u"m_vPos", EGParamType_Vector3, u"Position"},
                                       {u"m_vScale", EGParamType_Vector3, u"Scale"},
                                       {u"m_fAngleZ", EGParamType_Float, u"Angle Z"},
                                       {u"m_strMarkerID", EGParamType_String, u"Marker ID"},
                                       {u"m_arrSndCmdEnable", EGParamType_Bool, u"Enable Sound Cmd"},
                                       {u"m_arrSndCmd", EGParamType_Object, u"Sound Cmd"},
                                       {u"__Sprite Animation", EGParamType_GroupEnd, u"__Sprite Animation"},
                                   });
    CGSpriteAnimFrameLayer* pLayer = pFrame->m_arrLayers.GetAt(1);
    MaterialTest::ExpectParamTable(
        *pLayer, {
                     {u"Animation Frame Layer", EGParamType_GroupBegin, u"Animation Frame Layer"},
                     {u"m_strGeomID", EGParamType_String, u"Geometry"},
                     {u"m_vPos", EGParamType_Vector3, u"Position"},
                     {u"m_vScale", EGParamType_Vector3, u"Scale"},
                     {u"m_fAngleZ", EGParamType_Float, u"Angle Z"},
                     {u"m_nVisible", EGParamType_Int, u"Visible"},
                     {u"m_fAlpha", EGParamType_Float, u"Alpha"},
                     {u"m_dwColor", EGParamType_Color, u"Color"},
                     {u"__Animation Frame Layer", EGParamType_GroupEnd, u"__Animation Frame Layer"},
                 });
    // The animation, frame and layer report class IDs 258, 257 and 256.
    EXPECT_EQ(p->GetCLSID(), 258);
    EXPECT_EQ(pFrame->GetCLSID(), 257);
    EXPECT_EQ(pLayer->GetCLSID(), 256);

    CEditParamValue v;
    // The animation: the ID, and the palette switched off and on.
    v.SetString(u"run");
    EXPECT_TRUE(p->SetParam(u"m_strID", v));
    EXPECT_EQ(Text(p->GetID()), u"run");
    EXPECT_TRUE(p->GetParam(u"m_pArrSndPalette", v));
    EXPECT_EQ(v.m_pObject, p->GetSoundPalette());
    // The palette can be read as an object but not replaced through SetParam.
    EXPECT_FALSE(p->SetParam(u"m_pArrSndPalette", v));
    v.SetBool(false);
    // Turning the switch off drops the palette. Turning it on again creates a new, empty one
    // instead of bringing back the old sound.
    EXPECT_TRUE(p->SetParam(u"m_pArrSndPalette_ENABLE", v));
    EXPECT_EQ(p->GetSoundPalette(), nullptr);
    v.SetBool(true);
    EXPECT_TRUE(p->SetParam(u"m_pArrSndPalette_ENABLE", v));
    ASSERT_NE(p->GetSoundPalette(), nullptr);
    EXPECT_EQ(p->GetSoundPalette()->GetCount(), 0);
    v.SetInt(1);
    EXPECT_FALSE(p->SetParam(u"m_strID", v)) << "a value of another type";

    // A frame: angles shown in degrees, the marker flag following the marker, the command list.
    v.SetFloat(90.0f);
    EXPECT_TRUE(pFrame->SetParam(u"m_fAngleZ", v));
    // The editor works in degrees and the field in radians: 90 degrees is stored as about
    // 1.5707963, and GetParam converts it back to 90.
    EXPECT_NEAR(pFrame->m_fAngleZ, 1.5707963f, 1e-6f);
    EXPECT_TRUE(pFrame->GetParam(u"m_fAngleZ", v));
    EXPECT_NEAR(v.m_fValue, 90.0f, 1e-4f);
    v.SetString(u"");
    // Setting an empty marker is accepted and clears m_bHasMarker.
    EXPECT_TRUE(pFrame->SetParam(u"m_strMarkerID", v));
    EXPECT_FALSE(pFrame->m_bHasMarker);
    v.SetBool(true);
    EXPECT_TRUE(pFrame->SetParam(u"m_arrSndCmdEnable", v));
    EXPECT_NE(pFrame->m_arrSndCmd, nullptr);
    v.SetBool(false);
    EXPECT_TRUE(pFrame->SetParam(u"m_arrSndCmdEnable", v));
    EXPECT_EQ(pFrame->m_arrSndCmd, nullptr);
    v.SetVector3(CGVector3(7, 8, 9));
    EXPECT_TRUE(pFrame->SetParam(u"m_vScale", v));
    EXPECT_EQ(pFrame->m_vScale, CGVector3(7, 8, 9));
    // A vector value is refused for the float delay, just as an int was refused for the ID above.
    EXPECT_FALSE(pFrame->SetParam(u"m_fDelay", v));

    // A layer: its mesh's ID (none without a mesh), the colour packed and unpacked.
    EXPECT_TRUE(pLayer->GetParam(u"m_strGeomID", v));
    EXPECT_EQ(Text(v.GetString()), u"arm");
    // The layer's geometry ID can be read but not set. A layer without a mesh has no ID to give,
    // so GetParam answers false for it.
    EXPECT_FALSE(pLayer->SetParam(u"m_strGeomID", v));
    EXPECT_FALSE(p->GetFrame(1)->m_arrLayers.GetAt(1)->GetParam(u"m_strGeomID", v));
    EXPECT_TRUE(pLayer->GetParam(u"m_dwColor", v));
    EXPECT_FLOAT_EQ(v.m_Color.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(v.m_Color.r, 1.0f);
    // The colour is clamped and packed as alpha, red, green, blue. Red 2.0 clamps to 0xFF, green
    // 0.5 becomes 0x7F and blue 0 becomes 0x00, all under alpha 1.0, giving 0xFFFF7F00.
    v.SetColor(CGColor(2.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(pLayer->SetParam(u"m_dwColor", v));
    EXPECT_EQ(pLayer->m_dwColor, 0xFFFF7F00u);
    v.SetInt(3);
    // An int is taken for the visible field, and 3 is kept as it is. The same int is refused for
    // the float alpha.
    EXPECT_TRUE(pLayer->SetParam(u"m_nVisible", v));
    EXPECT_EQ(pLayer->m_nVisible, 3);
    EXPECT_FALSE(pLayer->SetParam(u"m_fAlpha", v));
    p->Release();
}

} // namespace
