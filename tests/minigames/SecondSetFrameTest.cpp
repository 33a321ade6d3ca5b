// The second-set frame: the class table (ids, type ids, factory names, default names, flag words,
// versions) as the factory and every made game show it, and the shared bodies a game gets from it:
// the interface query, the button and help rows, the skip protocol, the rectangle placement variants,
// the hit test of a game with a rectangle of its own, and the record opening.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "minigames/SecondSetGame.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

// One expected row of the second-set class table, checked both against the row the table returns
// and against a game the factory makes for that class id.
struct SExpectedClass
{
    int nClassID;
    int nTypeID;
    // Compared with the factory's class name; the row itself is only checked for the default name.
    const char16_t* pszFactoryName;
    const char16_t* pszDefaultName;
    // The flag word a made game starts with; the skip tests below trace which bits of
    // dwAvailableFlags a skip adds to it.
    DWORD dwFlags;
    DWORD dwAvailableFlags;
    // The int that opens the game's own block in its record, as RecordOpensWithTheRowVersion
    // checks for class 26, whose version is 7.
    int nVersion;
};

// Listed in table index order: entry i must match GEMiniGame_GetSecondSetClass(i), so reordering
// or adding a class means changing both sides, and the static_assert below ties the entry count to
// GEMINIGAME_SECOND_SET_COUNT.
const SExpectedClass s_Expected[] = {
    {25, 0x442, u"Game Ring-puzzle", u"rings_", 0x60000006, 0x600000C7, 2},
    {26, 0x441, u"Game Cleaning", u"game_cleaning_", 0x60000006, 0x7C000007, 7},
    {27, 0x444, u"Game Gear Wheel", u"gearwheel_", 0x60000006, 0x600000C7, 3},
    {28, 0x446, u"Game Sudoku 4x4", u"sudoku4x4_", 0x60000006, 0x7B0000C7, 3},
    {33, 0x40D, u"Logic Puzzle", u"logicpuzzle_", 0x60000006, 0x600000C7, 1},
    {34, 0x40A, u"Game Pipe", u"pipe_", 0x40000006, 0x40000007, 1},
    {40, 0x450, u"Game Construct", u"construct_", 0x60000006, 0x60000007, 3},
    {41, 0x451, u"Game Labyrinth", u"labyrinth_", 0x20000006, 0x3B0000C7, 1},
    {43, 0x40B, u"Game Pipe Extended", u"pipe_ext_", 0x40000006, 0x40000007, 1},
    {44, 0x453, u"Game Triplets Extended", u"triplets_ext_", 0x60000006, 0x60000007, 1},
    {45, 0x43C, u"Game Painting", u"game_painting_", 0x60000006, 0x7C000007, 1},
    {46, 0x410, u"Game DirectTriplets", u"direct_triplets_", 0x40000006, 0x400000C7, 2},
    {47, 0x455, u"Game Scanner", u"game_scanner_", 0x60000006, 0x600000C7, 2},
    {48, 0x454, u"Game RotateRect", u"rotaterect_", 0x60000006, 0x7B0000C7, 1},
    {49, 0x456, u"Game Simple RotateRect", u"simple_rotaterect_", 0x60000006, 0x7B0000C7, 1},
    {52, 0x458, u"Game Graph", u"graph_", 0x60000006, 0x600000C7, 1},
};

// Turns a possibly null name into a comparable string, so a missing name shows as "(null)" in a
// failed EXPECT_EQ instead of building a string from a null pointer.
std::u16string Text(LPCWSTR psz)
{
    return psz ? std::u16string(psz) : std::u16string(u"(null)");
}

TEST(SecondSetClasses, TableFactoryAndMadeGamesAgree)
{
    // Fails the build, not the run, when the number of listed classes and the table's count drift
    // apart.
    static_assert(std::size(s_Expected) == GEMINIGAME_SECOND_SET_COUNT);
    for (int i = 0; i < GEMINIGAME_SECOND_SET_COUNT; ++i)
    {
        const SExpectedClass& e = s_Expected[i];
        SCOPED_TRACE(e.nClassID);
        // Looked up by index first; the next check demands that the lookup by class id returns the
        // very same row pointer, not just a row with equal contents.
        const SGSecondSetClass* pRow = GEMiniGame_GetSecondSetClass(i);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow, GEMiniGame_FindSecondSetClass(e.nClassID));
        EXPECT_EQ(pRow->nClassID, e.nClassID);
        EXPECT_EQ(pRow->nTypeID, e.nTypeID);
        EXPECT_EQ(Text(pRow->pszDefaultName), e.pszDefaultName);
        EXPECT_EQ(pRow->dwFlags, e.dwFlags);
        EXPECT_EQ(pRow->dwAvailableFlags, e.dwAvailableFlags);
        EXPECT_EQ(pRow->nVersion, e.nVersion);
        EXPECT_EQ(Text(GELevel_GetLevelObjectClassName(e.nClassID)), e.pszFactoryName);

        // A game already built comes out of the factory as its row describes it.
        LevelTest::HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(e.nClassID));
        // A row without pfnCreate must make the factory return null and a row with one must make a
        // game; a null game skips only the per-game checks, so its table fields above are still
        // tested.
        EXPECT_EQ(game.get() != nullptr, pRow->pfnCreate != nullptr);
        if (!game)
            continue;
        EXPECT_EQ(game->m_nCLSID, e.nClassID);
        EXPECT_EQ(game->GetCLSID(), e.nTypeID);
        EXPECT_EQ(Text(game->GetName()), e.pszDefaultName);
        EXPECT_EQ(game->m_nFlags, e.dwFlags);
        EXPECT_EQ(game->m_nAvailableFlags, e.dwAvailableFlags);
        // Both the edit-params and the controllable query must answer with the game itself; each
        // non-null answer is released to balance the query.
        for (int nInterface : {EGInterfaceID_EditParams, EGInterfaceID_Controlable})
        {
            CEditParams* pAnswer = game->QueryInterface(nInterface);
            EXPECT_EQ(pAnswer, game.get());
            if (pAnswer)
                pAnswer->Release();
        }
        // The time-function interface is not among those a second-set game answers.
        EXPECT_EQ(game->QueryInterface(EGInterfaceID_TimeFunction), nullptr);
    }
    // Ids of other classes have no row.
    for (int nClassID : {-1, 0, 24, 29, 35, 42, 53})
        EXPECT_EQ(GEMiniGame_FindSecondSetClass(nClassID), nullptr) << nClassID;
    // Indexes outside 0 to GEMINIGAME_SECOND_SET_COUNT - 1 give null at both ends of the range.
    EXPECT_EQ(GEMiniGame_GetSecondSetClass(-1), nullptr);
    EXPECT_EQ(GEMiniGame_GetSecondSetClass(GEMINIGAME_SECOND_SET_COUNT), nullptr);
}

// A game of the frame with nothing of its own but its buttons, a help text and a skip.
const SEditParamEntry s_FrameEntries[] = {
    {u"Frame Game", EGParamType_GroupBegin, nullptr},
    {u"btn_init", EGParamType_Button, u"Init"},
    {u"btn_skip", EGParamType_Button, u"Skip"},
    {u"m_btnReset", EGParamType_Button, u"Reset"},
    {GEMINIGAME_HELP_PARAM, EGParamType_HelpText, u"Minigame Help"},
    {u"__Frame Game", EGParamType_GroupEnd, nullptr},
};
// FrameGame's rows come right after those of a plain CGLevelObject, so the closing row is at the
// base count plus 5, as the record test at the end checks.
const CEditParamTable s_FrameTable(s_FrameEntries);

// A minimal second-set game that counts Init, Skip and reset-row calls so each test can see which
// hook a row or event reached.
class FrameGame : public CGSecondSetGameLevelObject
{
public:
    // The class id picks the table row whose flags and version apply; for GamePipe the game starts
    // at 0x40000006 with 0x40000007 available.
    explicit FrameGame(int nClassID) : CGSecondSetGameLevelObject(nClassID, u"FrameGame") {}

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    void Init() override { ++m_nInits; }
    // Counts the call, then raises the solved bits that the available flags allow; a skip row, a
    // "skip_btn" command string and an EGCEC_Skip command all arrive here in the tests.
    void Skip() override
    {
        ++m_nSkips;
        RaiseSolvedFlags();
    }
    // Only the init and skip rows map to button kinds; m_btnReset gives EGGameButton_None, yet a
    // set of it still reaches OnParamSet and counts a reset.
    int FindButton(LPCWSTR pszName) override
    {
        if (GEParams_NameEquals(pszName, u"btn_init"))
            return EGGameButton_Init;
        return GEParams_NameEquals(pszName, u"btn_skip") ? EGGameButton_Skip : EGGameButton_None;
    }
    // Catches the reset row itself and passes every other name to the base class, which handles
    // the frame's shared rows.
    void OnParamSet(LPCWSTR pszName) override
    {
        if (GEParams_NameEquals(pszName, u"m_btnReset"))
            ++m_nResets;
        else
            CGSecondSetGameLevelObject::OnParamSet(pszName);
    }
    // The constant text HelpRowIsReadOnlyText expects to read back, even after a refused write.
    LPCWSTR GetHelpText() const override { return u"help"; }

    int m_nInits = 0;
    int m_nSkips = 0;
    int m_nResets = 0;
};

GE_PARAM_LIST_IMPL(FrameGame, CGSecondSetGameLevelObject, s_FrameTable);

class SecondSetFrame : public MiniGameTest::MiniGameFixture
{
};

// A button row reads as Bool true whatever value was held before, and a value of any type written
// to it runs its action exactly once.
TEST_F(SecondSetFrame, ButtonRowsReadTrueAndRunWhateverTheValue)
{
    LevelTest::HeldObject<FrameGame> game(new FrameGame(EGLevObjClass_GamePipe));
    CEditParamValue value;
    for (LPCWSTR pszButton : {u"btn_init", u"btn_skip", u"m_btnReset"})
    {
        // Seeded with an int, so the read has to replace both the type and the value.
        value.SetInt(7);
        EXPECT_TRUE(game->GetParam(pszButton, value));
        EXPECT_EQ(value.m_nType, EGParamType_Bool);
        EXPECT_TRUE(value.m_blValue);
    }
    // A string, not a Bool, still triggers the button.
    value.SetString(u"anything");
    EXPECT_TRUE(game->SetParam(u"btn_init", value));
    EXPECT_TRUE(game->SetParam(u"m_btnReset", value));
    EXPECT_EQ(game->m_nInits, 1);
    EXPECT_EQ(game->m_nResets, 1);
    EXPECT_EQ(game->m_nSkips, 0);
    // A skip row solves; with the available flags 0x40000007 only "AutoLogic" rises.
    value.SetFloat(0.5f);
    EXPECT_TRUE(game->SetParam(u"btn_skip", value));
    EXPECT_EQ(game->m_nSkips, 1);
    // GamePipe starts at 0x40000006; the skip adds only the 0x1 bit, since 0x40000007 &
    // ~0x40000006 is 0x1.
    EXPECT_EQ(game->m_nFlags, 0x40000007u);
}

// Reading gives the HelpText type with GetHelpText's string; a write is refused and the next read
// still gives the game's own text.
TEST_F(SecondSetFrame, HelpRowIsReadOnlyText)
{
    LevelTest::HeldObject<FrameGame> game(new FrameGame(EGLevObjClass_GameTripletsExt));
    CEditParamValue value;
    ASSERT_TRUE(game->GetParam(GEMINIGAME_HELP_PARAM, value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    EXPECT_EQ(std::u16string(value.GetString()), u"help");
    value.SetHelpText(u"other");
    EXPECT_FALSE(game->SetParam(GEMINIGAME_HELP_PARAM, value));
    ASSERT_TRUE(game->GetParam(GEMINIGAME_HELP_PARAM, value));
    EXPECT_EQ(std::u16string(value.GetString()), u"help");
}

// Each case overrides the available flags and checks the bits a skip adds: with 0x400000C7 over a
// start of 0x40000006 the new bits are 0xC1.
TEST_F(SecondSetFrame, SkipEventsSolveByTheAvailableFlags)
{
    const struct
    {
        int nClassID;
        DWORD dwAvailable;
        DWORD dwRaised;
    } cases[] = {
        {EGLevObjClass_GamePipe, 0x40000007, 0x1},
        {EGLevObjClass_GamePipe, 0x400000C7, 0xC1},
        {EGLevObjClass_GameDirectTriplets, 0x400000C7, 0xC1},
    };
    for (const auto& c : cases)
    {
        LevelTest::HeldObject<FrameGame> game(new FrameGame(c.nClassID));
        game->m_nAvailableFlags = c.dwAvailable;
        const DWORD dwBefore = game->m_nFlags;
        // A command string other than the skip is still marked processed but leaves the skip
        // counter at 0.
        Held<CGEvent> other(CommandString(u"reset"));
        EXPECT_TRUE(game->OnEvent(other.get()));
        EXPECT_TRUE(other->IsProcessed());
        EXPECT_EQ(game->m_nSkips, 0);
        Held<CGEvent> skip(CommandString(u"skip_btn"));
        EXPECT_TRUE(game->OnEvent(skip.get()));
        EXPECT_TRUE(skip->IsProcessed());
        // Masks out the bits set before the skip, so the row's starting flags don't count as
        // raised.
        EXPECT_EQ(game->m_nFlags & ~dwBefore, c.dwRaised);
        // EGCEC_Skip is a second route to Skip; the counter reaching 2 shows the string and the
        // command each called it once.
        Held<CGEvent> command(Command(EGCEC_Skip));
        EXPECT_TRUE(game->OnEvent(command.get()));
        EXPECT_EQ(game->m_nSkips, 2);
    }
}

// A command string with no text is no skip, though the string compare answers "equal" for a string
// without text: neither one never given text nor one read from a record with an empty string changes
// any of the sixteen games (each is still taken whole); the skip's own text does.
TEST_F(SecondSetFrame, ACommandStringWithoutTextSkipsNoGame)
{
    // A command string event never given text, saved once so each game below can read back a fresh
    // copy.
    Held<CGCmdStringEvent> blank(new CGCmdStringEvent());
    const std::string blankRecord = SaveEvent(blank.get());
    for (const SExpectedClass& e : s_Expected)
    {
        SCOPED_TRACE(e.nClassID);
        LevelTest::HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(e.nClassID));
        ASSERT_TRUE(game);
        // Each game starts from its reset state, and its solved bits are then cleared so the final
        // skip has something to change.
        game->Reset();
        // A skip raises the solved bits again (the scanner's starts its way to the end instead).
        game->m_nFlags &= ~GEMINIGAME_SOLVED_FLAGS;
        // The whole saved record is the yardstick: any field a blank string touched would make it
        // differ.
        const std::string before = Save(game.get());
        Held<CGEvent> never(new CGCmdStringEvent());
        Held<CGEvent> readEmpty(ReadEvent(blankRecord));
        ASSERT_TRUE(readEmpty);
        // The record must read back as a command string event, or the loop would be testing some
        // other kind of event.
        ASSERT_EQ(readEmpty->GetEventID(), EGEventID_CmdString);
        for (CGEvent* pEvent : {never.get(), readEmpty.get()})
        {
            EXPECT_TRUE(game->OnEvent(pEvent));
            EXPECT_TRUE(pEvent->IsProcessed());
            EXPECT_EQ(Save(game.get()), before);
        }
        Held<CGEvent> skip(CommandString(u"skip_btn"));
        EXPECT_TRUE(game->OnEvent(skip.get()));
        EXPECT_NE(Save(game.get()), before) << "the skip's text skips it";
    }
}

// Every file-name row of the sixteen games (and the colouring page's paints) takes a FileName value
// only: a String, or any other type, changes nothing and answers false; a FileName is stored.
TEST_F(SecondSetFrame, FileNameRowsTakeFileNamesOnly)
{
    // For one row, a String and an Int are each refused and the stored name is reread unchanged; a
    // FileName value is then accepted and read back as given, with SetFileName's two trailing
    // arguments passed as null and 0.
    const auto check = [](CEditParams* pParams, LPCWSTR pszRow)
    {
        SCOPED_TRACE(Utf16ToUtf8(pszRow));
        CEditParamValue value;
        ASSERT_TRUE(pParams->GetParam(pszRow, value));
        const std::u16string before = Text(value.GetString());
        value.SetString(u"string.png");
        EXPECT_FALSE(pParams->SetParam(pszRow, value));
        value.SetInt(3);
        EXPECT_FALSE(pParams->SetParam(pszRow, value));
        ASSERT_TRUE(pParams->GetParam(pszRow, value));
        EXPECT_EQ(Text(value.GetString()), before) << "refused values leave the name as it was";
        value.SetFileName(u"file.png", nullptr, 0);
        EXPECT_TRUE(pParams->SetParam(pszRow, value));
        ASSERT_TRUE(pParams->GetParam(pszRow, value));
        EXPECT_EQ(Text(value.GetString()), u"file.png");
    };
    // Collects every row whose reported type is FileName across the full parameter list, base rows
    // included; rows without a name are skipped.
    const auto fileRows = [](CEditParams* pParams)
    {
        std::vector<LPCWSTR> rows;
        for (int i = 0; i < pParams->GetParamCount(); ++i)
            if (LPCWSTR pszName = pParams->GetParamName(i);
                pszName && pParams->GetParamType(pszName) == EGParamType_FileName)
                rows.push_back(pszName);
        return rows;
    };
    int nRows = 0;
    for (const SExpectedClass& e : s_Expected)
    {
        SCOPED_TRACE(e.nClassID);
        LevelTest::HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(e.nClassID));
        ASSERT_TRUE(game);
        for (LPCWSTR pszRow : fileRows(game.get()))
        {
            check(game.get(), pszRow);
            ++nRows;
        }
    }
    // Keeps the loop from passing vacuously if no game reported a FileName row.
    EXPECT_GT(nRows, 0);

    // Paints are array elements with their own params object, so one paint is added before its row
    // can be reached through m_pObject.
    LevelTest::HeldObject<CGLevelObject> painting(GELevel_CreateLevelObject(EGLevObjClass_GamePainting));
    ASSERT_GE(painting->AddArrayElement(u"m_arrPaints"), 0);
    CEditParamValue paint;
    ASSERT_TRUE(painting->GetArrayElement(u"m_arrPaints", 0, paint));
    ASSERT_NE(paint.m_pObject, nullptr);
    const std::vector<LPCWSTR> paintRows = fileRows(paint.m_pObject);
    // Each paint has exactly one file-name row.
    ASSERT_EQ(paintRows.size(), 1u);
    check(paint.m_pObject, paintRows[0]);
}

TEST_F(SecondSetFrame, RectanglePlacementFollowsTheRow)
{
    // The position's z is 5, the rectangle's 2; the holder lies at (1000, 0, 0).
    const struct
    {
        int nClassID;
        // In the cases, the rectangle's z of 2 is added to the position's 5 (giving 7) for some
        // classes and not others; the painting's world x of 10 shows the holder's 1000 is not
        // added for it, while the others give 1010.
        float fHitDepth, fDepth, fWorldX;
    } cases[] = {
        {EGLevObjClass_GameRings, 7, 7, 1010},
        {EGLevObjClass_GamePipe, 5, 7, 1010},
        {EGLevObjClass_GamePipeExt, 5, 5, 1010},
        {EGLevObjClass_GamePainting, 5, 7, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nClassID);
        LevelTest::HeldObject<FrameGame> holder(new FrameGame(EGLevObjClass_GamePipe));
        holder->SetPos(1000, 0, 0);
        LevelTest::HeldObject<FrameGame> game(new FrameGame(c.nClassID));
        game->SetParentObject(holder.get());
        game->SetPos(10, 20, 5);
        game->m_rcGame = CGRect(0, 0, 100, 50, 2);

        float fDepth = 0;
        // The rectangle (0, 0, 100, 50) at position (10, 20) spans x 10 to 110 and y 20 to 70 in
        // the game's own coordinates, so 110.5 lies past the right edge and 9.5 before the left.
        EXPECT_TRUE(game->HitTest(110, 70, &fDepth)); // the far corner belongs to it
        EXPECT_FLOAT_EQ(fDepth, c.fHitDepth);
        EXPECT_FALSE(game->HitTest(110.5f, 70, &fDepth));
        EXPECT_FALSE(game->HitTest(9.5f, 20, &fDepth));
        EXPECT_FLOAT_EQ(game->GetDepth(), c.fDepth);

        CGVector3 vWorld;
        game->GetWorldPos(vWorld);
        EXPECT_FLOAT_EQ(vWorld.x, c.fWorldX);
        CGRect rc;
        // Without world coordinates the rectangle is offset by the position only, giving left 10
        // and bottom 20 + 50 = 70; with them, left takes the case's world x.
        ASSERT_TRUE(game->GetRect(&rc, false));
        EXPECT_FLOAT_EQ(rc.left, 10);
        EXPECT_FLOAT_EQ(rc.bottom, 70);
        ASSERT_TRUE(game->GetRect(&rc, true));
        EXPECT_FLOAT_EQ(rc.left, c.fWorldX);
    }
}

// A game with a rectangle of its own (GetRect) is hit there by the shared hit test: without the
// holder's offset, or with it where the game asks (HitTestOwnRect).
class OwnRectGame : public FrameGame
{
public:
    OwnRectGame() : FrameGame(EGLevObjClass_GameLabyrinth) {}
    // 20 units about the position.
    bool GetRect(CGRect* pRect, bool blWorld) override
    {
        // GetRectAt places the local rectangle about the position; at (100, 100) it spans x and y
        // 90 to 110.
        return GetRectAt(CGRect(-10, -10, 10, 10), pRect, blWorld);
    }
    // Exposes HitTestOwnRect with the world flag on, so the test can reach the variant that adds
    // the holder's offset.
    bool HitTestWorld(float x, float y, float* pDepth) { return HitTestOwnRect(x, y, pDepth, true); }
};

TEST_F(SecondSetFrame, AGameWithARectangleOfItsOwnIsHitThere)
{
    LevelTest::HeldObject<FrameGame> holder(new FrameGame(EGLevObjClass_GamePipe));
    holder->SetPos(1000, 0, 0);
    LevelTest::HeldObject<OwnRectGame> game(new OwnRectGame());
    game->SetParentObject(holder.get());
    game->SetPos(100, 100, 5);
    float fDepth = 0;
    // (109, 91) lies inside 90 to 110 in local terms, and the depth reported is the position's z
    // of 5.
    EXPECT_TRUE(game->HitTest(109, 91, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 5);
    EXPECT_FALSE(game->HitTest(111, 100, &fDepth));
    // x 1100 falls inside only once the holder's 1000 is added, which the plain hit test does not
    // do; HitTestWorld does, so there (100, 100) misses instead.
    EXPECT_FALSE(game->HitTest(1100, 100, &fDepth));
    EXPECT_TRUE(game->HitTestWorld(1100, 100, &fDepth));
    EXPECT_FALSE(game->HitTestWorld(100, 100, &fDepth));
}

TEST_F(SecondSetFrame, RecordOpensWithTheRowVersion)
{
    LevelTest::HeldObject<FrameGame> game(new FrameGame(EGLevObjClass_GameCleaning));
    game->SetPos(1, 2, 3);
    MiniGameTest::Bytes block;
    // The frame's block after the base record: the row version (7 for class 26), the default name,
    // then the position's three floats.
    block.Int(7).Str(u"game_cleaning_").Float(1).Float(2).Float(3);
    const std::string bytes = Save(game.get());
    // A total size equal to the base record plus this block shows nothing else is written.
    ASSERT_EQ(bytes.size(), BaseRecord(EGLevObjClass_GameCleaning).size() + block.s.size());
    EXPECT_EQ(bytes.substr(bytes.size() - block.s.size()), block.s);
    // The table ends with the closing row.
    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(std::u16string(game->GetParamName(nBase + 5)), u"__Frame Game");
    EXPECT_EQ(game->GetParamName(nBase + 6), nullptr);
}

} // namespace
