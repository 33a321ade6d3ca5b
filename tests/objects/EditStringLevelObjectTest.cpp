// The edit string object without a device: typing by command strings, the comparison with the code
// that raises and lowers the solved bits, the length limit, its records old and new, its property list
// and its clone.

#include <string>

#include "core/EditParamValue.h"
#include "level/CmdStringEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/EditStringLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::Create;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

constexpr DWORD SOLVED = 0xC1;

class EditStringTest : public LevelObjectTest
{
protected:
    // Sends the command string; answers whether it was processed.
    static bool Type(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszCmd);
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    static std::u16string Text(const CGEditStringLevelObject* edit) { return edit->m_strValue.GetText(); }
    static DWORD Solved(const CGLevelObject* p) { return p->m_nFlags & SOLVED; }
    // The base record of an edit string, for records written by hand.
    std::string Head()
    {
        HeldObject<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = EGLevObjClass_EditString;
        return Save(base.get());
    }
};

} // namespace

TEST_F(EditStringTest, AFourCharacterCodeIsSolvedByItsFourthKeyAndUnsolvedByAFifth)
{
    for (int nMaxLen : {-1, 0, 4})
    {
        SCOPED_TRACE(nMaxLen);
        HeldObject<CGEditStringLevelObject> edit(Create<CGEditStringLevelObject>(EGLevObjClass_EditString));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->m_nFlags, 0x6u);
        EXPECT_EQ(edit->m_nAvailableFlags, 0x180000C7u);
        edit->m_strTrueValue.Assign(u"4711");
        edit->m_nMaxStrLen = nMaxLen;
        for (const char16_t* key : {u"4", u"7", u"1"})
        {
            EXPECT_TRUE(Type(edit.get(), key));
            EXPECT_EQ(Solved(edit.get()), 0u) << Text(edit.get()).size() << " keys";
        }
        Type(edit.get(), u"1");
        EXPECT_EQ(Solved(edit.get()), SOLVED);
        Type(edit.get(), u"9");
        if (nMaxLen == 4)
        {
            EXPECT_EQ(Text(edit.get()), u"4711") << "the fifth key is cut off";
            EXPECT_EQ(Solved(edit.get()), SOLVED);
        }
        else
        {
            EXPECT_EQ(Text(edit.get()), u"47119");
            EXPECT_EQ(Solved(edit.get()), 0u);
        }
    }
}

TEST_F(EditStringTest, CleanEmptiesAndLongerCommandsAreAppendedWhole)
{
    HeldObject<CGEditStringLevelObject> edit(new CGEditStringLevelObject);
    edit->m_strTrueValue.Assign(u"ABCD");
    Type(edit.get(), u"AB");
    Type(edit.get(), u"CD");
    EXPECT_EQ(Text(edit.get()), u"ABCD");
    EXPECT_EQ(Solved(edit.get()), SOLVED);
    EXPECT_TRUE(Type(edit.get(), u"cmd_clean"));
    EXPECT_EQ(Text(edit.get()), u"");
    EXPECT_EQ(Solved(edit.get()), 0u);
    Type(edit.get(), u"");
    EXPECT_EQ(Solved(edit.get()), 0u) << "an empty text never matches";

    // A command string never given text is no "cmd_clean": it appends nothing and leaves the line.
    Type(edit.get(), u"AB");
    Held<CGCmdStringEvent> bare(new CGCmdStringEvent());
    ASSERT_EQ(bare->m_strCmdID.GetBuffer(), nullptr);
    edit->OnEvent(bare.get());
    EXPECT_TRUE(bare->IsProcessed());
    EXPECT_EQ(Text(edit.get()), u"AB");
}

// A code that was never given any text has no storage and compares equal to every text: whatever is
// typed solves it, an empty line does not. A code given the empty text matches no typed text.
TEST_F(EditStringTest, ACodeWithoutTextAcceptsEveryTypedText)
{
    HeldObject<CGEditStringLevelObject> edit(new CGEditStringLevelObject);
    ASSERT_EQ(edit->m_strTrueValue.GetBuffer(), nullptr);
    const struct
    {
        const char16_t* key;
        DWORD solved;
    } keys[] = {{u"1", SOLVED}, {u"2", SOLVED}, {u"cmd_clean", 0u}, {u"x", SOLVED}};
    for (const auto& k : keys)
    {
        Type(edit.get(), k.key);
        EXPECT_EQ(Solved(edit.get()), k.solved) << Text(edit.get()).size();
    }
    edit->m_strTrueValue.Assign(u"");
    Type(edit.get(), u"3");
    EXPECT_EQ(Solved(edit.get()), 0u);
}

// The code, the limit and the text set through the table compare again at once.
TEST_F(EditStringTest, PropertyListComparesAgainAfterEachChange)
{
    HeldObject<CGEditStringLevelObject> edit(new CGEditStringLevelObject);
    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(edit->GetParamCount(), nBase + 11);
    EXPECT_EQ(std::u16string(edit->GetParamName(nBase)), u"String Level Object");
    EXPECT_EQ(edit->GetParamType(u"str_object_help"), EGParamType_HelpText);
    EXPECT_EQ(LevelTest::ParamText(edit.get(), u"m_dwFontTextParams"), "3");
    EXPECT_NE(LevelTest::ParamText(edit.get(), u"str_object_help").find("cmd_clean"), std::string::npos);

    CEditParamValue value;
    value.SetString(u"12345");
    ASSERT_TRUE(edit->SetParam(u"m_strValue", value));
    value.SetString(u"123");
    ASSERT_TRUE(edit->SetParam(u"m_strTrueValue", value));
    EXPECT_EQ(Solved(edit.get()), 0u);
    value.SetInt(3);
    ASSERT_TRUE(edit->SetParam(u"m_nMaxStrLen", value));
    EXPECT_EQ(Text(edit.get()), u"123");
    EXPECT_EQ(Solved(edit.get()), SOLVED) << "cut to the code";
    value.SetInt(4);
    EXPECT_FALSE(edit->SetParam(u"m_strValue", value)) << "a value of another type";
    EXPECT_EQ(Text(edit.get()), u"123");

    value.SetColorARGB(0x80112233);
    ASSERT_TRUE(edit->SetParam(u"m_dwFontColor", value));
    EXPECT_EQ(edit->m_dwFontColor, 0x80112233u);
    value.SetString(u"help");
    EXPECT_FALSE(edit->SetParam(u"str_object_help", value));
    EXPECT_NE(edit->GetParamPtr(u"m_fAlpha"), nullptr);
    EXPECT_EQ(edit->GetParamPtr(u"m_strValue"), nullptr);
}

TEST_F(EditStringTest, RecordKeepsTheTypedTextTheCodeAndTheFlags)
{
    HeldObject<CGEditStringLevelObject> edit(new CGEditStringLevelObject);
    edit->SetName(u"edit_string_door");
    edit->m_vPos.Set(400, 300, 2);
    edit->m_strFontName.Assign(u"sans16");
    edit->m_strTrueValue.Assign(u"314");
    edit->m_nMaxStrLen = 6;
    edit->m_dwFontColor = 0xFF102030;
    for (const char16_t* key : {u"3", u"1", u"4"})
        Type(edit.get(), key);
    ASSERT_EQ(Solved(edit.get()), SOLVED);
    const std::string bytes = Save(edit.get());
    bool blLoaded = false;
    HeldObject<CGEditStringLevelObject> back(LoadAs<CGEditStringLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(Text(back.get()), u"314");
    EXPECT_EQ(Solved(back.get()), SOLVED);
    EXPECT_EQ(back->m_nMaxStrLen, 6);
    EXPECT_EQ(Save(back.get()), bytes);

    // Version 1 has no length limit: a long text stays whole.
    Bytes b;
    b.Raw(Head()).Int(1).Float(10).Float(20).Float(0).Float(1).Str(u"sans16").Str(u"edit_string_old");
    b.Str(u"1234567").Str(u"1234567").Int(-1).Int(3);
    HeldObject<CGEditStringLevelObject> old(LoadAs<CGEditStringLevelObject>(b.s, &blLoaded));
    ASSERT_TRUE(old);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(old->m_nMaxStrLen, -1);
    EXPECT_EQ(Text(old.get()), u"1234567");
    Type(old.get(), u"8");
    EXPECT_EQ(Text(old.get()), u"12345678");

    // A record cut inside its block loads what it holds and says so.
    HeldObject<CGEditStringLevelObject> cut(
        LoadAs<CGEditStringLevelObject>(bytes.substr(0, bytes.size() - 6), &blLoaded));
    ASSERT_TRUE(cut);
    EXPECT_FALSE(blLoaded);
}

TEST_F(EditStringTest, ACloneCopiesTheTextAndCodeButNotThePosition)
{
    HeldObject<CGEditStringLevelObject> edit(new CGEditStringLevelObject);
    edit->m_vPos.Set(5, 6, 7);
    edit->m_strTrueValue.Assign(u"42");
    edit->m_nMaxStrLen = 2;
    Type(edit.get(), u"42");
    HeldObject<CGEditStringLevelObject> clone(static_cast<CGEditStringLevelObject*>(edit->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"edit_string__clone");
    EXPECT_EQ(Text(clone.get()), u"42");
    EXPECT_EQ(std::u16string(clone->m_strTrueValue.GetText()), u"42");
    EXPECT_EQ(clone->m_nMaxStrLen, 2);
    EXPECT_EQ(clone->m_vPos.x, 0.0f);
    EXPECT_EQ(Solved(clone.get()), SOLVED) << "the base flags are copied";
}
