// The counts of the second set's records, each read as its record types it. A count stored as an int32
// is read by a loop that runs while the index is below it: one below 0 reads nothing and the record
// reads on in step, just as a count of 0 does. A count stored as a uint32 is that many elements whatever
// its value: one that cannot follow in what remains of the record (0xFFFFFFFF among them) is refused
// with a log line.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// A game holding none of what the count counts, and where its record keeps that count: so many bytes
// before the record's end.
struct SStoredCount
{
    const char* what;
    int classID;
    std::size_t nFromEnd;
    // Gives the game what the count's record needs (null for nothing).
    std::function<void(CGLevelObject*)> prepare = nullptr;
};

class SecondSetCountsTest : public MiniGameTest::MiniGameFixture
{
protected:
    // The game's record with the count's word replaced by nStored.
    std::string WithCount(const SStoredCount& c, std::uint32_t nStored, std::string* pOriginal = nullptr)
    {
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        if (c.prepare)
            c.prepare(game.get());
        std::string bytes = Save(game.get());
        if (pOriginal)
            *pOriginal = bytes;
        EXPECT_GE(bytes.size(), c.nFromEnd);
        bytes.replace(bytes.size() - c.nFromEnd, 4, Bytes().Int(static_cast<std::int32_t>(nStored)).s);
        return bytes;
    }
};

TEST_F(SecondSetCountsTest, AnInt32CountBelowZeroReadsNothingAndTheRecordReadsOnInStep)
{
    const SStoredCount counts[] = {
        {"rings", EGLevObjClass_GameRings, 8},
        {"gear wheels", EGLevObjClass_GameGearWheel, 12},
        {"gear axes", EGLevObjClass_GameGearWheel, 8},
        {"pipe pieces", EGLevObjClass_GamePipe, 4},
        {"extended pipe pieces", EGLevObjClass_GamePipeExt, 4},
        {"maze cells", EGLevObjClass_GameLabyrinth, 4},
        {"logic puzzle pieces", EGLevObjClass_LogicPuzzle, 12},
        {"logic puzzle places", EGLevObjClass_LogicPuzzle, 8},
        {"construct parts", EGLevObjClass_GameConstruct, 4},
        {"graph nodes", EGLevObjClass_GameGraph, 4},
        {"a graph node's neighbours", EGLevObjClass_GameGraph, 4,
         [](CGLevelObject* p) { EXPECT_EQ(p->AddArrayElement(u"m_arrNodes"), 1); }},
        {"block picture tiles", EGLevObjClass_GameRotateRect, 12},
        {"simple block picture tiles", EGLevObjClass_GameSimpleRotateRect, 12},
    };
    for (const SStoredCount& c : counts)
        for (const std::int32_t nStored : {-1, INT_MIN})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << nStored);
            std::string original;
            const std::string bytes = WithCount(c, static_cast<std::uint32_t>(nStored), &original);
            bool blLoaded = false;
            HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
            ASSERT_NE(back.get(), nullptr);
            EXPECT_TRUE(blLoaded);
            EXPECT_EQ(Save(back.get()), original) << "read as a count of 0, the fields after it in step";
        }
}

TEST_F(SecondSetCountsTest, AUint32CountThatCannotFollowIsRefused)
{
    const SStoredCount counts[] = {
        {"painting elements", EGLevObjClass_GamePainting, 8},
        {"painting paints", EGLevObjClass_GamePainting, 4},
        {"extended triplets tiles", EGLevObjClass_GameTripletsExt, 4},
    };
    for (const SStoredCount& c : counts)
        for (const std::uint32_t nStored : {0xFFFFFFFFu, 0x80000000u, 1000u})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << nStored);
            bool blLoaded = true;
            HeldObject<CGLevelObject> back(Load(WithCount(c, nStored), &blLoaded));
            EXPECT_FALSE(blLoaded);
            EXPECT_TRUE(LogHas(std::to_string(nStored) + " elements cannot fit in the rest of the file"));
        }
}

} // namespace
