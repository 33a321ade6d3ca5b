// The level-object base record and the factory: the whole record written and read back, old versions
// with their defaults, old flag words, short records, and the class table.

#include "LevelTestFixture.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

std::u16string Text(LPCWSTR psz)
{
    // Lets the tables compare a null text as the string "(null)".
    return psz ? std::u16string(psz) : std::u16string(u"(null)");
}

// Every base field away from its default.
void FillBase(CGLevelObject& o)
{
    // Each field gets a distinct value off its default, so a field that is skipped or swapped in
    // the record shows up.
    o.m_nFlags = 0x1234;
    o.m_nAvailableFlags = 0x5678;
    o.m_strMouseCur.Assign(u"hand");
    o.m_fFadeAlphaSpeedIn = 2.5f;
    o.m_fFadeScaleSpeedIn = 3.5f;
    o.m_nViewMode = EGLevObjViewMode_Inventory;
    o.m_fVibroTime = 0.75f;
    o.m_fMinAlphaValue = 0.125f;
    o.m_fMaxAlphaValue = 0.875f;
    o.m_nInventoryCategory = EGLevObjInventoryCategory_SilhouetteItems;
    o.m_vHintPos.Set(1.0f, 2.0f, 3.0f);
    o.m_blHintPosEnable = true;
    o.m_fFadeAlphaSpeedOut = 4.5f;
    o.m_fFadeScaleSpeedOut = 5.5f;
    o.m_strDisableModalDialog.Assign(u"dlg_off");
    o.m_strMouseCurDisable.Assign(u"no");
    o.m_strEnableModalDialog.Assign(u"dlg_on");
    o.m_strEnableModalDlgOnCloseVarName.Assign(u"var_on");
    o.m_strDisableModalDlgOnCloseVarName.Assign(u"var_off");
    o.m_strEnableSound.Assign(u"snd_on");
    o.m_strDisableSound.Assign(u"snd_off");
    o.m_nUserExecFlags = 9;
    o.m_vInitialPos.Set(4.0f, 5.0f, 6.0f);
}

// The base record up to version 3: class 0, the version, flags, available flags, cursor.
Bytes BaseV3(DWORD flags, DWORD available)
{
    // A whole version 3 record in write order, with nothing after the cursor.
    Bytes b;
    b.Int(0)
        .Int(3)
        .Int(static_cast<std::int32_t>(flags))
        .Int(static_cast<std::int32_t>(available))
        .Str(u"cur");
    return b;
}

} // namespace

// A loaded object starts at its maximum alpha, 0.875 here. Saving it again must give the very same
// bytes.
TEST_F(LevelObjectTest, BaseRecordRoundTripsEveryField)
{
    CGLevelObject object;
    FillBase(object);
    const std::string bytes = Save(&object);
    ASSERT_FALSE(bytes.empty());

    bool blLoaded = false;
    HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(back->m_nFlags, 0x1234u);
    EXPECT_EQ(Text(back->m_strDisableSound.GetText()), u"snd_off");
    EXPECT_EQ(back->m_vInitialPos, CGVector3(4.0f, 5.0f, 6.0f));
    EXPECT_FLOAT_EQ(back->GetCurAlpha(), 0.875f); // the maximum
    EXPECT_EQ(Save(back.get()), bytes);
}

// A version 3 record carries no speeds, dialogs, sounds or initial position, so these keep their
// defaults: alpha speeds 1.7, scale speeds 1.025 and initial position (-10000, -10000, 0).
TEST_F(LevelObjectTest, OldBaseRecordsKeepTheirDefaults)
{
    // Version 3: flags, available flags and cursor only.
    HeldObject<CGLevelObject> v3(Load(BaseV3(0x6, 0x18000006).s));
    ASSERT_TRUE(v3);
    EXPECT_EQ(v3->m_nFlags, 0x6u);
    EXPECT_EQ(Text(v3->m_strMouseCur.GetText()), u"cur");
    EXPECT_FLOAT_EQ(v3->m_fFadeAlphaSpeedIn, 1.7f);
    EXPECT_FLOAT_EQ(v3->m_fFadeAlphaSpeedOut, 1.7f);
    EXPECT_FLOAT_EQ(v3->m_fFadeScaleSpeedIn, 1.025f);
    EXPECT_FLOAT_EQ(v3->m_fFadeScaleSpeedOut, 1.025f);
    EXPECT_EQ(v3->GetModalDialogID(), nullptr);
    EXPECT_EQ(v3->GetClickSoundID(), nullptr);
    EXPECT_EQ(v3->m_vInitialPos, CGVector3(-10000.0f, -10000.0f, 0.0f));

    // Versions below 16 use their one pair of speeds for both directions.
    Bytes v4;
    // Version 4 adds one alpha speed and one scale speed after the cursor; loading copies them
    // into the out speeds as well.
    v4.Int(0).Int(4).Int(0).Int(0).Str(u"").Float(2.0f).Float(3.0f);
    HeldObject<CGLevelObject> back(Load(v4.s));
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->m_fFadeAlphaSpeedOut, 2.0f);
    EXPECT_FLOAT_EQ(back->m_fFadeScaleSpeedOut, 3.0f);
}

// Both flag words go through the same rule. When bit 31 is set it is cleared and 0xC0 is ORed in:
// 0x80000001 gives 0xC1, 0x800000FF stays 0xFF, and 0xC0000040 keeps bit 30 and gives 0x400000C0.
// Without bit 31, as in 0x40000001, nothing changes.
TEST_F(LevelObjectTest, OldFlagWordsLoseBit31AndGainTheUILogicBits)
{
    const struct
    {
        DWORD stored;
        DWORD loaded;
    } cases[] = {
        {0x80000001u, 0xC1u},
        {0x800000FFu, 0xFFu},
        {0xC0000040u, 0x400000C0u},
        {0x40000001u, 0x40000001u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        HeldObject<CGLevelObject> back(Load(BaseV3(c.stored, c.stored).s));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_nFlags, c.loaded);
        EXPECT_EQ(back->m_nAvailableFlags, c.loaded);
    }
}

TEST_F(LevelObjectTest, AShortRecordStillGivesTheObjectWithWhatWasRead)
{
    std::string bytes = BaseV3(0x6, 0x6).s;
    // Byte 4 is the first byte of the version int, so the record now claims version 23 but ends
    // after the cursor. The object comes back with what was read, and blLoaded turns false.
    bytes[4] = 23; // a version 23 record that ends after the cursor
    bool blLoaded = true;
    HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_FALSE(blLoaded);
    EXPECT_EQ(Text(back->m_strMouseCur.GetText()), u"cur");
    EXPECT_FLOAT_EQ(back->m_fFadeAlphaSpeedIn, 1.7f);

    // A file that was never opened fails the load, the save and the reader.
    CGFile closed;
    CGLevelObject object;
    EXPECT_FALSE(object.LoadBinary(closed, m_renderer, nullptr));
    EXPECT_FALSE(object.SaveBinary(closed));
    EXPECT_EQ(GELevel_ReadLevelObject(closed, m_renderer, nullptr), nullptr);
}

// Ids 35, 53 and -1 have no class name and the factory makes nothing for them. Each object made
// reports its id, has no frame, and gives its class name as the m_nCLSID string.
TEST_F(LevelObjectTest, ClassTableAndFactory)
{
    const struct
    {
        int id;
        const char16_t* className;
        const char16_t* name; // null: the factory makes nothing
    } cases[] = {
        {0, u"GLevelObject", u"(null)"},
        {1, u"Static", u"NULL geometry pointer"},
        {2, u"Animation", u"(null)"}, // named by its animation, which it has not yet
        {3, u"Particle System", u"ps_"},
        {4, u"Sound", u"snd_"},
        {5, u"Container", u"cont_"},
        {6, u"Active Rect", u"rc_"},
        {9, u"Game 15", u"game15_"},
        {10, u"Button", u"btn_"},
        {11, u"Game Catalog", u"catalog_"},
        {12, u"Game Triplets", u"triplets_"},
        {14, u"Game Puzzle", u"puzzle_"},
        {24, u"Game Simple 15", u"simple15_"},
        {17, u"Game Clock", u"game_clock_"},
        {22, u"Game Memorizer", u"memorizer_"},
        {23, u"Game Similarity", u"similarity_"},
        {16, u"Skip Button", u"skipbtn_"},
        {31, u"Hint", u"hint_"},
        {35, u"(null)", nullptr},
        {36, u"Replace", u"replace_"},
        {39, u"Appear Effect", u"appear_"},
        {42, u"Active Mesh", u"mesh_"},
        {52, u"Game Graph", u"graph_"},
        {53, u"(null)", nullptr},
        {-1, u"(null)", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(GELevel_GetLevelObjectClassName(c.id)), c.className);
        HeldObject<CGLevelObject> object(GELevel_CreateLevelObject(c.id));
        ASSERT_EQ(object.get() != nullptr, c.name != nullptr);
        if (!object)
            continue;
        EXPECT_EQ(object->GetObjectClass(), c.id);
        EXPECT_EQ(Text(object->GetName()), c.name);
        EXPECT_EQ(object->GetFrame(), nullptr);
        CEditParamValue value;
        ASSERT_TRUE(object->GetParam(u"m_nCLSID", value));
        EXPECT_EQ(std::u16string(value.GetString()), c.className);
    }
}

// Only the 4-byte class id of the 12 written bytes is consumed before the reader gives up on id
// 35, so 8 bytes remain and blLoaded is false.
TEST_F(LevelObjectTest, AnIdWithoutClassGivesNullAndAMissingIdABareObject)
{
    Bytes bytes;
    bytes.Int(35).Int(23).Int(0);
    CGFile file;
    OpenBytes(file, bytes.s);
    bool blLoaded = true;
    EXPECT_EQ(GELevel_ReadLevelObject(file, m_renderer, nullptr, &blLoaded), nullptr);
    EXPECT_FALSE(blLoaded);
    EXPECT_EQ(Remaining(file), 8);

    // A class id that cannot be read counts as 0: a bare object, whose record is not read whole.
    CGFile empty;
    OpenBytes(empty, "", "empty.bin");
    blLoaded = true;
    HeldObject<CGLevelObject> bare(GELevel_ReadLevelObject(empty, m_renderer, nullptr, &blLoaded));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetObjectClass(), EGLevObjClass_LevelObject);
    EXPECT_FALSE(blLoaded);
}
