// Sound commands and command lists: their records, their property tables, and running a list against
// a palette.

#include "SoundRecordBytes.h"
#include "SoundTestFixture.h"

#include "core/EditParamValue.h"
#include "sound/SndCmd.h"
#include "sound/SoundPalette.h"

using namespace GE20;

namespace
{

using SndCmdTest = SoundTest;

TEST_F(SndCmdTest, CommandListsWriteAndReadTheirRecords)
{
    Held<CGSndCmdArray> list(new CGSndCmdArray);
    // AddArrayElement answers 1 on each call and appends one default command, so the list holds
    // two.
    ASSERT_EQ(list->AddArrayElement(u"m_arrCmd"), 1);
    ASSERT_EQ(list->AddArrayElement(u"m_arrCmd"), 1);
    EXPECT_EQ(list->GetAt(0)->m_nCmd, EGSndCmd_NOP);
    EXPECT_TRUE(list->GetAt(0)->m_strSndID.IsEmpty());
    list->GetAt(0)->m_nCmd = EGSndCmd_Stop;
    list->GetAt(0)->m_strSndID.Assign(u"a");
    RecordBytes expected;
    // A list record is a leading 1, the count, then per command a leading 1, the command number
    // and the ID; Stop is written as 3, and NOP as 0 with an empty ID.
    expected.I32(1).I32(2).I32(1).I32(3).Str(u"a").I32(1).I32(0).Str(u"");
    EXPECT_EQ(WrittenBytes(m_dir, [&](CGFile& file) { EXPECT_TRUE(list->Save(file)); }), expected.Get());

    // Loading appends to the list.
    RecordFile in(m_dir, expected.Get());
    ASSERT_TRUE(list->Load(in.File()));
    // Loading does not clear first: the two read commands follow the two already there, giving 4.
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetAt(2)->m_nCmd, EGSndCmd_Stop);
    EXPECT_EQ(std::u16string(list->GetAt(2)->m_strSndID.GetText()), u"a");
    EXPECT_EQ(list->GetAt(3)->m_nCmd, EGSndCmd_NOP);

    // One command alone.
    Held<CGSndCmd> cmd(new CGSndCmd);
    RecordBytes one;
    one.I32(5).I32(2).Str(u"theme");
    RecordFile in2(m_dir, one.Get());
    // The leading field is 5 here and the load still succeeds, yet Save writes 1 in its place.
    ASSERT_TRUE(cmd->Load(in2.File()));
    EXPECT_EQ(cmd->m_nCmd, EGSndCmd_PlayMusic);
    RecordBytes written;
    written.I32(1).I32(2).Str(u"theme");
    EXPECT_EQ(WrittenBytes(m_dir, [&](CGFile& file) { EXPECT_TRUE(cmd->Save(file)); }), written.Get());

    CGFile closed;
    // A CGFile that was never opened makes every Save and Load here answer false.
    EXPECT_FALSE(cmd->Save(closed));
    EXPECT_FALSE(cmd->Load(closed));
    EXPECT_FALSE(list->Save(closed));
    EXPECT_FALSE(list->Load(closed));

    // The count is unsigned: one the file cannot hold reads what fits, and fails.
    RecordBytes huge;
    huge.I32(1).I32(0xFFFFFFFF).I32(1).I32(1).Str(u"x");
    RecordFile in3(m_dir, huge.Get());
    Held<CGSndCmdArray> bad(new CGSndCmdArray);
    EXPECT_FALSE(bad->Load(in3.File()));
    // The one command present in the file stays in the list even though Load fails.
    EXPECT_EQ(bad->GetCount(), 1);
}

TEST_F(SndCmdTest, ExecuteRunsTheCommandsAgainstAPalette)
{
    RecordBytes record;
    record.I32(1).I32(2);
    // A palette record: leading 1, count 2, then per description a leading 1, its sound flags, its
    // type, its ID and its file; m is type 1 and fx is type 2.
    record.I32(1).I32(GESNDCPI_PLAY_LOOPING).I32(1).Str(u"m").Str(u"music.wav");
    record.I32(1).I32(GESNDCPI_PLAY_LOOPING | GESNDCPI_STATIC_SOUND).I32(2).Str(u"fx").Str(u"hit.wav");
    RecordFile in(m_dir, record.Get());
    Held<CGSoundPalette> palette(new CGSoundPalette);
    ASSERT_TRUE(palette->Load(in.File(), m_pManager));
    auto playing = [&](const char16_t* id)
    {
        Held<CGSoundCPI> cpi(palette->FindSound(id));
        return cpi->m_pSound->IsPlaying();
    };

    struct Step
    {
        int cmd;
        const char16_t* id;
        bool music; // playing afterwards
        bool fx;
    };
    // Each step runs a one-command list: empty IDs, NOP and the unknown command 17 change nothing,
    // Stop with an ID stops just that sound, and Stop with an empty ID stops both.
    const Step steps[] = {
        {EGSndCmd_PlayFX, u"", false, false},    {EGSndCmd_PlayMusic, u"", false, false},
        {EGSndCmd_PlayMusic, u"m", true, false}, {EGSndCmd_PlayFX, u"fx", true, true},
        {EGSndCmd_NOP, u"m", true, true},        {17, u"m", true, true},
        {EGSndCmd_Stop, u"fx", true, false},     {EGSndCmd_PlayFX, u"fx", true, true},
        {EGSndCmd_Stop, u"", false, false},
    };
    for (const Step& step : steps)
    {
        Held<CGSndCmdArray> list(new CGSndCmdArray);
        list->AddArrayElement(u"m_arrCmd");
        list->GetAt(0)->m_nCmd = step.cmd;
        list->GetAt(0)->m_strSndID.Assign(step.id);
        // Execute answers false for every one of these lists.
        EXPECT_FALSE(list->Execute(palette.get()));
        EXPECT_EQ(playing(u"m"), step.music) << step.cmd;
        EXPECT_EQ(playing(u"fx"), step.fx) << step.cmd;
    }
    Held<CGSndCmdArray> empty(new CGSndCmdArray);
    // An empty list answers false and does not fail on a null palette.
    EXPECT_FALSE(empty->Execute(nullptr));
}

TEST_F(SndCmdTest, CommandProperties)
{
    Held<CGSndCmd> cmd(new CGSndCmd);
    EXPECT_EQ(cmd->GetCLSID(), 2306);
    ASSERT_EQ(cmd->GetParamCount(), 2);
    EXPECT_EQ(std::u16string(cmd->GetParamName(0)), u"m_strSndID");
    EXPECT_EQ(std::u16string(cmd->GetParamName(1)), u"m_nCmd");
    EXPECT_EQ(cmd->GetParamName(2), nullptr);
    EXPECT_EQ(cmd->GetParamType(u"m_nCmd"), EGParamType_Enum);
    EXPECT_EQ(std::u16string(cmd->GetParamDisplayName(u"m_strSndID")), u"Sound ID");
    EXPECT_EQ(std::u16string(cmd->GetParamDisplayName(u"m_nCmd")), u"Command");
    // Four commands; the name at index 2 is PlayMusic and the value at index 3 is 3, matching the
    // numbers written in the records above.
    ASSERT_EQ(cmd->GetEnumCount(u"m_nCmd"), 4);
    EXPECT_EQ(std::u16string(cmd->GetEnumNames(u"m_nCmd")[2]), u"PlayMusic");
    EXPECT_EQ(cmd->GetEnumValues(u"m_nCmd")[3], 3);

    CEditParamValue value;
    value.SetString(u"door");
    // SetParam checks the value type per property: a string is refused for m_nCmd, and below an
    // int is refused for m_strSndID.
    EXPECT_FALSE(cmd->SetParam(u"m_nCmd", value));
    ASSERT_TRUE(cmd->SetParam(u"m_strSndID", value));
    value.SetInt(EGSndCmd_PlayFX);
    ASSERT_TRUE(cmd->SetParam(u"m_nCmd", value));
    EXPECT_FALSE(cmd->SetParam(u"m_strSndID", value));
    CEditParamValue out;
    ASSERT_TRUE(cmd->GetParam(u"m_nCmd", out));
    // The enum property reads back as a plain int.
    EXPECT_EQ(out.m_nType, EGParamType_Int);
    EXPECT_EQ(out.m_nValue, EGSndCmd_PlayFX);
    ASSERT_TRUE(cmd->GetParam(u"m_strSndID", out));
    EXPECT_EQ(std::u16string(out.GetString()), u"door");

    Held<CGSndCmdArray> list(new CGSndCmdArray);
    EXPECT_EQ(list->GetCLSID(), 2307);
    ASSERT_EQ(list->GetParamCount(), 1);
    EXPECT_EQ(std::u16string(list->GetParamDisplayName(u"m_arrCmd")), u"Sound Commands");
    EXPECT_EQ(list->GetArrayElementType(u"m_arrCmd"), EGParamType_Object);
    list->AddArrayElement(u"m_arrCmd");
    list->AddArrayElement(u"m_arrCmd");
    CGSndCmd* pFirst = list->GetAt(0);
    EXPECT_TRUE(list->SwapArrayElements(u"m_arrCmd", 0, 1));
    EXPECT_EQ(list->GetAt(1), pFirst);
    // With two elements, index 2 is out of range and the swap is refused.
    EXPECT_FALSE(list->SwapArrayElements(u"m_arrCmd", 0, 2));
    // Setting or inserting an element is refused even at a valid index.
    EXPECT_FALSE(list->SetArrayElement(u"m_arrCmd", 0, value));
    EXPECT_FALSE(list->InsertArrayElement(u"m_arrCmd", 0));
    CEditParamValue element;
    ASSERT_TRUE(list->GetArrayElement(u"m_arrCmd", 1, element));
    // The element gives back the command object itself, which the swap moved to index 1.
    EXPECT_EQ(element.m_pObject, pFirst);
    EXPECT_TRUE(list->RemoveArrayElement(u"m_arrCmd", 0));
    EXPECT_EQ(list->GetArraySize(u"m_arrCmd"), 1);
    EXPECT_TRUE(list->ClearArray(u"m_arrCmd"));
    EXPECT_EQ(list->GetArraySize(u"m_arrCmd"), 0);
}

} // namespace
