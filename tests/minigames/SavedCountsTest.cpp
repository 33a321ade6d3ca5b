// The counts of what is left to do that the jigsaw, the logic puzzle and the painting store in their
// play state are read past: the pieces, places and paints read with them give the count, so that a
// damaged count can neither leave a finished game open nor end an open one, and a skipped game reads
// back solved. The painting's stored 0 stands (a page finished by the skip keeps the paints it had):
// only its other counts are checked against the paints.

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
    // The count read back from a stored count, when it is not what is left in play; null for none.
    std::function<int(bool blSkipped, std::int32_t nStored, int nLeftInPlay)> readBack = nullptr;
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
                     { return bytes.find(Bytes().Int(static_cast<std::int32_t>(GREY)).s) + 4; },
                     // A stored 0 stands; the skip applied no paint, so the second element still
                     // counts as wrong after it.
                     [](bool, std::int32_t nStored, int nLeft) { return nStored == 0 ? 0 : nLeft; }});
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
                const int nRead = c.readBack ? c.readBack(blSkipped, nStored, c.nLeftInPlay) : nLeft;
                EXPECT_EQ(c.count(back.get()), nRead);
                EXPECT_EQ(back->IsClickConsumed(), nRead != 0);
            }
}
