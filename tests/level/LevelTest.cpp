// The level: its record through files (every record kind, old versions, bad input), a save that
// fails, the target list, the look-ups and the tick with and without the UI logic.

#include <gtest/gtest.h>

#include "LevelLogicFixture.h"
#include "LevelSample.h"
#include "ScopedFileSizeLimit.h"
#include "core/StrLocTable.h"
#include "level/LevelRecord.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// A level released after its clean-up, which breaks the links between it and its frames.
struct HeldLevel
{
    explicit HeldLevel(CGLevel* p) : level(p) {}
    ~HeldLevel()
    {
        if (level)
        {
            level->CleanUp();
            level->Release();
        }
    }
    CGLevel* operator->() const { return level; }
    CGLevel* level;
};

class LevelFileTest : public LevelObjectTest
{
protected:
    std::u16string Path(const char* name) const { return PathOf(name); }
    CGLevel* Load(const char* name)
    {
        return CGLevel::LoadFromFile(Path(name).c_str(), m_renderer, nullptr, nullptr);
    }
    CGLevel* LoadBytes(const std::string& bytes)
    {
        EXPECT_TRUE(m_dir.Write("bytes.glv2", bytes));
        return Load("bytes.glv2");
    }
    std::string SaveAs(CGLevel* pLevel, const char* name)
    {
        EXPECT_TRUE(pLevel->SaveToFile(Path(name).c_str()));
        return m_dir.Read(name);
    }
};

// A version-1 frame record with the given objects part (count and records) and nothing else.
Bytes FrameV1(const char16_t* pszName, const std::string& objects = Bytes().Int(0).s)
{
    Bytes b;
    b.Int(1).Str(pszName).Int(1).Raw(objects).Int(0).Int(0).Int(0);
    return b;
}

} // namespace

TEST_F(LevelFileTest, EveryRecordKindSurvivesSaveLoadAndSaveAgain)
{
    HeldLevel built(LevelSample::Build(m_renderer));
    const std::string bytes = SaveAs(built.level, "first.glv2");
    HeldLevel loaded(Load("first.glv2"));
    ASSERT_TRUE(loaded.level);
    EXPECT_EQ(SaveAs(loaded.level, "second.glv2"), bytes);

    Held<CGLevelFrame> active(loaded->GetActiveFrame());
    ASSERT_TRUE(active);
    EXPECT_EQ(Text(active->GetName()), "Scene");
    EXPECT_EQ(loaded->GetTargetCount(), 2);
    EXPECT_EQ(Text(loaded->GetTextHint()), "Look under the table.");
    Held<CGLogicVM> vm(loaded->GetLogicVM());
    EXPECT_TRUE(vm);
}

TEST_F(LevelFileTest, OldRecordsLoadWithTheirDefaults)
{
    // Level version 1: the root frame and the active-frame path only.
    HeldLevel v1(LoadBytes(Bytes().Int(1).Int(1).Raw(FrameV1(u"Root").s).Int(0).s));
    ASSERT_TRUE(v1.level);
    Held<CGLevelFrame> templates(v1->GetTemplatesFrame());
    ASSERT_TRUE(templates);
    EXPECT_EQ(Text(templates->GetName()), "Templates");
    EXPECT_EQ(templates->GetObjectCount(), 0);
    EXPECT_EQ(v1->GetTargetCount(), 0);
    EXPECT_EQ(Text(v1->GetTextHint()), "");
    Held<CGLevelFrame> root(v1->GetRootFrame());
    Held<CGLevelFrame> active(v1->GetActiveFrame());
    EXPECT_EQ(active.get(), root.get());
    // A version-1 frame keeps the defaults of the later fields.
    EXPECT_FALSE(root->m_blDrawWithParent);
    EXPECT_FLOAT_EQ(root->m_fFadeInAlphaSpeed, 0.8f);
    EXPECT_FLOAT_EQ(root->m_fFadeOutAlphaSpeed, 2.5f);
    EXPECT_EQ(root->m_nFlags, 0u);
    EXPECT_FLOAT_EQ(root->GetCloseTimer(), -1.0f);
    EXPECT_EQ(root->m_pOnAciveEvents, nullptr);

    // A saved path that no longer exists leaves the root frame active.
    HeldLevel gone(LoadBytes(
        Bytes().Int(4).Int(1).Raw(FrameV1(u"Root").s).Int(0).Int(0).Int(1).Str(u"Root\\Gone\\").Str(u"").s));
    ASSERT_TRUE(gone.level);
    Held<CGLevelFrame> goneRoot(gone->GetRootFrame());
    Held<CGLevelFrame> goneActive(gone->GetActiveFrame());
    EXPECT_EQ(goneActive.get(), goneRoot.get());
}

TEST_F(LevelFileTest, ARecordThatDoesNotLoadWholeGivesNoLevel)
{
    HeldLevel built(LevelSample::Build(m_renderer));
    const std::string good = SaveAs(built.level, "good.glv2");
    const struct
    {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2), "error"},
        {"cut before the text hint ends", good.substr(0, good.size() - 1), "the level record ends too soon"},
        {"object count beyond the file",
         Bytes().Int(4).Int(1).Raw(FrameV1(u"Root", Bytes().Int(1000000).s).s).s,
         "1000000 objects do not fit in the file"},
        {"object class without reader",
         Bytes().Int(4).Int(1).Raw(FrameV1(u"Root", Bytes().Int(1).Int(35).Int(23).s).s).s,
         "object 0 of 1 could not be read"},
        {"target count beyond the file", Bytes().Int(4).Int(0).Int(0).Int(99999).s,
         "99999 target strings do not fit in the file"},
        {"empty file", "", "the level record ends too soon"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldLevel level(LoadBytes(c.bytes));
        EXPECT_EQ(level.level, nullptr);
        EXPECT_TRUE(LogHas(c.logged));
    }
    EXPECT_EQ(CGLevel::LoadFromFile(Path("missing.glv2").c_str(), m_renderer, nullptr, nullptr), nullptr);
}

// A count below 0 holds no record: the frame's lists and the level's targets read as empty and the
// reading goes on in step.
TEST_F(LevelFileTest, NegativeCountsReadAsEmptyLists)
{
    Bytes root;
    root.Int(1).Str(u"Root").Int(1).Int(-1).Int(-2).Int(-3).Int(-4);
    HeldLevel level(
        LoadBytes(Bytes().Int(4).Int(1).Raw(root.s).Int(0).Int(-1).Int(1).Str(u"Root\\").Str(u"h").s));
    ASSERT_TRUE(level.level);
    Held<CGLevelFrame> pRoot(level->GetRootFrame());
    EXPECT_EQ(pRoot->GetObjectCount(), 0);
    EXPECT_EQ(pRoot->GetVariableCount(), 0);
    EXPECT_EQ(pRoot->GetPredicateCount(), 0);
    EXPECT_EQ(pRoot->GetChildCount(), 0);
    EXPECT_EQ(level->GetTargetCount(), 0);
    EXPECT_EQ(Text(level->GetTextHint()), "h");
}

// A level whose root frame holds a chain of nDepth frames, each the only child of the one before.
std::string LevelOfNestedFrames(int nDepth)
{
    std::string frames;
    for (int i = 0; i < nDepth; ++i)
        frames = Bytes().Int(1).Str(u"f").Int(1).Int(0).Int(0).Int(0).Int(i > 0 ? 1 : 0).Raw(frames).s;
    return Bytes().Int(4).Int(1).Raw(frames).Int(0).Int(0).Int(0).Str(u"").s;
}

// Records carry no length and frames read their children recursively: a chain of frames nested deeper
// than the reader's bound is refused rather than read until the stack runs out.
TEST_F(LevelFileTest, FramesNestOnlyAsDeepAsTheBoundOfNestedRecords)
{
    HeldLevel deepest(LoadBytes(LevelOfNestedFrames(CGLevelRecordNesting::MAX_DEPTH)));
    ASSERT_TRUE(deepest.level);
    Held<CGLevelFrame> root(deepest->GetRootFrame());
    EXPECT_EQ(root->GetChildCount(), 1);

    HeldLevel tooDeep(LoadBytes(LevelOfNestedFrames(CGLevelRecordNesting::MAX_DEPTH + 1)));
    EXPECT_EQ(tooDeep.level, nullptr);
    EXPECT_TRUE(LogHas("frames nested deeper than 32 levels"));
}

TEST_F(LevelFileTest, AFailedSaveKeepsThePreviousFile)
{
    HeldLevel level(LevelSample::Build(m_renderer));
    const std::string before = SaveAs(level.level, "save.glv2");
    ASSERT_GT(before.size(), 256u);
    // Files may not grow past 128 bytes for the duration of the save: the write fails part way.
    bool blSaved = true;
    {
        ScopedFileSizeLimit limit(128);
        ASSERT_TRUE(limit.IsSet());
        blSaved = level->SaveToFile(Path("save.glv2").c_str());
    }
    EXPECT_FALSE(blSaved);
    EXPECT_EQ(m_dir.Read("save.glv2"), before);
}

TEST_F(LevelFileTest, TargetsAgeAsTheyAreAddedAndRemoved)
{
    CGLevel level;
    CGTargetString* targets[3];
    for (CGTargetString*& p : targets)
        p = new CGTargetString();
    level.AddTarget(targets[0], false);
    level.AddTarget(targets[1], true);
    EXPECT_EQ(targets[0]->m_nAge, 1);
    // A new entry on a list of two: first, age 0, the others one older.
    level.AddTarget(targets[2], true);
    EXPECT_EQ(level.IndexOfTarget(targets[2]), 0);
    EXPECT_EQ(targets[2]->GetState(), EGTargetState_Added);
    EXPECT_EQ(targets[2]->m_nAge, 0);
    EXPECT_EQ(targets[1]->m_nAge, 1);
    EXPECT_EQ(targets[0]->m_nAge, 2);
    // The front entry has not aged: a removal leaves the ages.
    EXPECT_TRUE(level.RemoveTargetAt(2));
    EXPECT_EQ(targets[1]->m_nAge, 1);
    EXPECT_FALSE(level.RemoveTargetAt(2));
    targets[2]->m_nAge = 1;
    EXPECT_TRUE(level.RemoveTarget(targets[1]));
    EXPECT_EQ(targets[2]->m_nAge, 2);
    targets[2]->m_strID.Assign(u"txt_cup");
    Held<CGTargetString> found(level.FindTargetByID(u"txt_cup"));
    EXPECT_EQ(found.get(), targets[2]);
    for (CGTargetString* p : targets)
        p->Release();
}

TEST_F(LevelFileTest, LookupsFallBackToTheKey)
{
    CStrLocTable table;
    table.SetString(u"greeting", u"Hello");
    table.SetString(u"count", u"12");
    CGFile file;
    ASSERT_TRUE(file.Create(Path("levels.loc").c_str()));
    ASSERT_TRUE(table.WriteText(file));
    file.Close();

    CGLevel level;
    level.LoadLocTable();
    EXPECT_EQ(Text(level.TranslateString(u"greeting")), "Hello");
    EXPECT_EQ(Text(level.TranslateString(u"nowhere")), "nowhere");
    EXPECT_EQ(level.GetString(u"nowhere"), nullptr);
    EXPECT_EQ(level.GetInt(u"count"), 12);
    EXPECT_EQ(level.GetInt(u"nowhere"), 0);
    level.SetTextHint(u"greeting");
    EXPECT_EQ(Text(level.GetTextHint()), "Hello");
    level.CleanUp();
}

namespace
{
using LevelTickTest = LevelLogicTest;
} // namespace

TEST_F(LevelTickTest, WithoutUILogicFramesAnimateButTheLogicWaits)
{
    RecordingObject* pClock = AddRecorder(m_scene, u"clock", EGLevObjFlag_Visible | EGLevObjFlag_WantTU);
    RecordingObject* pItem = AddRecorder(m_root, u"item", EGLevObjFlag_Visible | EGLevObjFlag_WantTU);
    AddPredicate(m_scene, u"always", {}, {});
    m_level->SetUILogic(false);
    m_level->Update(0.1f);
    m_level->Update(0.1f);
    EXPECT_EQ(pClock->ticks, 2);
    EXPECT_EQ(pItem->ticks, 2);
    EXPECT_TRUE(m_handler.predicates.empty());
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 0.0f);
    EXPECT_FALSE(m_level->OnMouseLBtnDown(10.0f, 10.0f, 0));
    EXPECT_FALSE(m_level->DoHint());

    m_level->SetUILogic(true);
    m_level->Update(0.1f);
    EXPECT_EQ(m_handler.predicates, std::vector<std::string>{"always"});
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 0.1f);
}

TEST_F(LevelTickTest, TheActiveFramesParentTicksWhenDrawnWithItAndEveryFrameOnce)
{
    m_scene->m_blDrawWithParent = true;
    m_root->m_nFlags = EGLevFrameFlag_AlphaFadeIn;
    m_root->StartFadeIn(1.0f);
    m_level->Update(0.25f);
    // The root is both the scene's parent and the root frame: one tick.
    EXPECT_FLOAT_EQ(m_root->GetCurAlpha(), 0.25f);
    EXPECT_EQ(m_level->GetTickCount(), 1);
}
