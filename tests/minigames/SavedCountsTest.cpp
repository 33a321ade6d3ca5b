// The counts of what is left to do that the jigsaw, the logic puzzle and the painting store in their
// play state are read past: the pieces, places and paints read with them give the count, so that a
// damaged count can neither leave a finished game open nor end an open one, and a skipped game reads
// back solved.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PieceGamesFixture.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The default colour of the painting, which its record writes right before the count.
constexpr DWORD GREY = 0xFF808080u;

// A game in the middle of play (one thing of several done), its count, and where its record keeps it.
struct SCountCase
{
    const char* name;
    int nLeftInPlay;
    std::function<CGLevelObject*()> make;
    std::function<int(CGLevelObject*)> count;
    std::function<std::size_t(const std::string&)> countAt;
};

class SavedCountsTest : public MiniGameTest::PieceGamesFixture
{
protected:
    std::vector<SCountCase> Cases();
};

std::size_t LastWord(const std::string& bytes)
{
    return bytes.size() - 4;
}

std::vector<SCountCase> SavedCountsTest::Cases()
{
    std::vector<SCountCase> cases;
    // Three jigsaw pieces, the first dropped home.
    cases.push_back({"jigsaw", 2,
                     [this]()
                     {
                         CGPuzzleLevelObject* p = NewJigsaw(3, 1);
                         EXPECT_TRUE(p->OnMouseLBtnDown(50, 50, 1));
                         p->OnMouseLBtnUp(50, 50, 0);
                         return p;
                     },
                     [](CGLevelObject* p) { return static_cast<CGPuzzleLevelObject*>(p)->GetRemaining(); },
                     LastWord});
    // Two logic-puzzle pieces, the first carried to its own place.
    cases.push_back({"logic puzzle", 1,
                     [this]()
                     {
                         CGLogicPuzzleLevelObject* p = NewLogicPuzzle();
                         Click(p, 50, 200);
                         Click(p, 50, 50);
                         return p;
                     },
                     [](CGLevelObject* p)
                     { return static_cast<CGLogicPuzzleLevelObject*>(p)->GetNotPlacedCount(); },
                     LastWord});
    // Two painting elements, the first coloured with its true paint.
    cases.push_back({"painting", 1,
                     [this]()
                     {
                         CGGamePaintingLevelObject* p = NewPainting(GREY);
                         Click(p, 50, 50);
                         return p;
                     },
                     [](CGLevelObject* p)
                     { return static_cast<CGGamePaintingLevelObject*>(p)->GetWrongElementsCount(); },
                     [](const std::string& bytes)
                     { return bytes.find(Bytes().Int(static_cast<std::int32_t>(GREY)).s) + 4; }});
    return cases;
}

} // namespace

TEST_F(SavedCountsTest, ACountFollowsWhatTheRecordHolds)
{
    for (const SCountCase& c : Cases())
        for (const bool blSkipped : {false, true})
            for (const std::int32_t nStored : {0, -1, 1, 9})
            {
                SCOPED_TRACE(testing::Message()
                             << c.name << (blSkipped ? ", skipped" : ", in play") << ", stored " << nStored);
                HeldObject<CGLevelObject> game(c.make());
                if (blSkipped)
                    static_cast<CGMiniGameLevelObject*>(game.get())->Skip();
                const int nLeft = blSkipped ? 0 : c.nLeftInPlay;
                ASSERT_EQ(c.count(game.get()), nLeft);
                std::string bytes = Save(game.get());
                const std::size_t nAt = c.countAt(bytes);
                ASSERT_LE(nAt + 4, bytes.size());
                bytes.replace(nAt, 4, Bytes().Int(nStored).s);
                HeldObject<CGLevelObject> back(Load(bytes));
                ASSERT_NE(back.get(), nullptr);
                EXPECT_EQ(c.count(back.get()), nLeft);
                EXPECT_EQ(back->IsClickConsumed(), nLeft != 0);
            }
}
