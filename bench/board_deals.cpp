// The deals of the mini-game kit's boards against the work budget that bounds them. The reference is
// one budget of the sliding tiles' deal steps on a 4 x 4 board (CGWorkBudget::UNITS steps, the work the
// budget was sized by). Every other benchmark times a game's Init (its Reset) on a board of half a
// budget, one budget and just past one budget of cells, or the colouring page's skip and the
// memorizer's reset on 60,000 elements and paints or tiles, and reports "budgets": its time over the
// reference's, each iteration taking its turn beside one run of the reference so that a busy machine
// slows both alike (the median of the iterations). Each iteration makes a fresh game and times its
// first turn, the one a level load meets: it lays the board in new memory, where a later Init of the
// same game lays it over the board it has. Times are the thread's CPU time, which other processes on a
// shared machine change less than the wall clock. A deal whose loops all count against the budget stays
// within a few budgets; work a loop does not count shows as many.
//
// Games without a grid of cells are sized by what their deal walks a unit each: the graph by its
// nodes, game eight by the places of its two rings (half as many balls as places).

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

#include "../tests/TempDir.h"
#include "CpuClock.h"
#include "Interleaved.h"
#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "platform/Utf16.h"
#include "render/ExpGeometryR.h"

namespace
{

using namespace GE20;

constexpr std::int64_t kBudget = CGWorkBudget::UNITS;
constexpr int kLargeSet = 60000;

// The game's log goes to a folder of its own for the benchmark's run.
struct QuietLog
{
    QuietLog()
    {
        GELog_SetWorkFolder(Utf8ToUtf16(dir.Str()).c_str());
        GELog_Reset(u"bench.log", true);
    }
    ~QuietLog() { GELog_Shutdown(); }
    TempDir dir;
};

template <class F> double Seconds(F f)
{
    const double start = Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    f();
    return Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
}

template <class T> T* Create(int nClassID)
{
    return static_cast<T*>(GELevel_CreateLevelObject(nClassID));
}

// The game on a reference: let go of when the iteration that made it ends.
template <class T> struct Game
{
    explicit Game(T* p) : ptr(p) {}
    ~Game() { ptr->Release(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    T* operator->() const { return ptr; }
    T* ptr;
};

// The reference: 4 x 4 sliding tiles whose pass asks more steps than the budget holds, so that a deal
// is one budget of steps.
struct Reference
{
    Reference() : game(Create<CGGame15LevelObject>(EGLevObjClass_Game15))
    {
        game->m_nRows = game->m_nCols = 4;
        game->m_nReplacingCount = INT_MAX;
    }
    double Run() const
    {
        return Seconds([this] { game->Reset(); });
    }
    Game<CGGame15LevelObject> game;
};

void BM_OneBudgetOfSlidingSteps(benchmark::State& state)
{
    QuietLog log;
    Reference reference;
    for (auto _ : state)
        state.SetIterationTime(reference.Run());
    state.SetItemsProcessed(state.iterations() * kBudget);
}
BENCHMARK(BM_OneBudgetOfSlidingSteps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Every iteration makes a fresh game and sets it up (untimed), times the game's first turn, then one
// reference deal; "budgets" is the median of their ratios.
template <class T>
void RunFirstTurnsAgainstReference(
    benchmark::State& state, int nClassID, const std::function<void(T&)>& setUp,
    const std::function<void(T&)>& turn = [](T& game) { game.Reset(); })
{
    // A board's cells are a block of many megabytes. The allocator would keep a block freed by the
    // iteration before and hand it out again with its pages already in memory, which a level load does
    // not find: a fixed threshold (the allocator's default) maps every such block fresh.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Reference reference;
    std::vector<double> ratios;
    for (auto _ : state)
    {
        Game<T> game(Create<T>(nClassID));
        setUp(*game.ptr);
        const double seconds = Seconds([&] { turn(*game.ptr); });
        state.SetIterationTime(seconds);
        ratios.push_back(seconds / reference.Run());
    }
    state.counters["budgets"] = Bench::Median(ratios);
}

// Rows x columns of half a budget, one budget and just past one budget of cells.
struct SSides
{
    int rows, cols;
};
constexpr SSides kHalf{2000, 2500}, kOne{2500, 4000}, kPast{2500, 4001};

// The games whose board is m_nRows x m_nCols cells: the sliding tiles, the picture swap and both kinds
// of block turning (the checkerboard's blocks and the simple one's).
template <class T> void BM_BoardInit(benchmark::State& state, int nClassID, SSides sides)
{
    QuietLog log;
    RunFirstTurnsAgainstReference<T>(state, nClassID,
                                     [&](T& game)
                                     {
                                         game.m_nRows = sides.rows;
                                         game.m_nCols = sides.cols;
                                     });
}
const auto BM_SlidingTilesInit = BM_BoardInit<CGGame15LevelObject>;
const auto BM_PictureSwapInit = BM_BoardInit<CGGameSimple15LevelObject>;
const auto BM_BlockTurningInit = BM_BoardInit<CGGameRotateRectLevelObject>;

// One right cell to find, in the grid's left-top corner.
void BM_CatalogueInit(benchmark::State& state, SSides sides)
{
    QuietLog log;
    RunFirstTurnsAgainstReference<CGCatalogLevelObject>(state, EGLevObjClass_Catalog,
                                                        [&](CGCatalogLevelObject& game)
                                                        {
                                                            game.m_nRealRows = sides.rows;
                                                            game.m_nRealCols = sides.cols;
                                                            game.AddArrayElement(u"m_arrRightTiles");
                                                        });
}

// The maze lays its grid when its sides are set: the turn is the columns set through the property, then
// Init.
void BM_MazeInit(benchmark::State& state, SSides sides)
{
    QuietLog log;
    CEditParamValue cols;
    cols.SetInt(sides.cols);
    RunFirstTurnsAgainstReference<CGGameLabyrinthLevelObject>(
        state, EGLevObjClass_GameLabyrinth,
        [&](CGGameLabyrinthLevelObject& game) { game.m_nRows = sides.rows; },
        [&](CGGameLabyrinthLevelObject& game)
        {
            game.SetParam(u"m_nCols", cols);
            game.Reset();
        });
}

// A ring of nodes, each joined to the next and the one before, the last one to stay empty.
void BM_GraphInit(benchmark::State& state, std::int64_t nNodes)
{
    QuietLog log;
    const int n = static_cast<int>(nNodes);
    RunFirstTurnsAgainstReference<CGGameGraphLevelObject>(
        state, EGLevObjClass_GameGraph,
        [n](CGGameGraphLevelObject& game)
        {
            game.m_arrNodes.Reserve(n);
            for (int i = 0; i < n; ++i)
            {
                auto* pNode = new CGGraphNode();
                pNode->m_nTrueID = pNode->m_nCurID = i == n - 1 ? -1 : i;
                pNode->m_arrNeighbours = {(i + 1) % n, (i + n - 1) % n};
                game.m_arrNodes.AppendRef(pNode);
                pNode->Release();
            }
        });
}

// Rings of nPlaces / 2 balls each.
void BM_GameEightInit(benchmark::State& state, std::int64_t nPlaces)
{
    QuietLog log;
    RunFirstTurnsAgainstReference<CGGameEightLevelObject>(
        state, EGLevObjClass_GameEight,
        [nPlaces](CGGameEightLevelObject& game) { game.m_nBallsCount = static_cast<int>(nPlaces / 2); });
}

// Element i's true paint is paint index i; the paints are listed from the last index down, so that
// each element's paint lies anywhere in the list.
void BM_PaintingSkip(benchmark::State& state)
{
    QuietLog log;
    RunFirstTurnsAgainstReference<CGGamePaintingLevelObject>(
        state, EGLevObjClass_GamePainting,
        [](CGGamePaintingLevelObject& game)
        {
            game.m_arrElements.Reserve(kLargeSet);
            game.m_arrPaints.Reserve(kLargeSet);
            for (int i = 0; i < kLargeSet; ++i)
            {
                game.AddElement(nullptr, i);
                game.AddPaint(kLargeSet - 1 - i, 0xFF000000u | static_cast<DWORD>(i));
            }
        },
        [](CGGamePaintingLevelObject& game) { game.Skip(); });
}

// Faces of distinct stems: no two tiles pair.
void BM_MemorizerReset(benchmark::State& state)
{
    QuietLog log;
    RunFirstTurnsAgainstReference<CGGameMemorizerLevelObject>(
        state, EGLevObjClass_GameMemorizer,
        [](CGGameMemorizerLevelObject& game)
        {
            game.m_arrTiles.Reserve(kLargeSet);
            for (int i = 0; i < kLargeSet; ++i)
            {
                auto* pFace = new CGExpSimpleGeometryR();
                pFace->SetID(Utf8ToUtf16("face" + std::to_string(i) + "_a").c_str());
                game.AddTile(pFace);
                pFace->Release();
            }
        });
}

void Timed(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

BENCHMARK_CAPTURE(BM_SlidingTilesInit, Half, EGLevObjClass_Game15, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_SlidingTilesInit, One, EGLevObjClass_Game15, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_SlidingTilesInit, Past, EGLevObjClass_Game15, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_PictureSwapInit, Half, EGLevObjClass_GameSimple15, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_PictureSwapInit, One, EGLevObjClass_GameSimple15, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_PictureSwapInit, Past, EGLevObjClass_GameSimple15, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, CheckerboardHalf, EGLevObjClass_GameRotateRect, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, CheckerboardOne, EGLevObjClass_GameRotateRect, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, CheckerboardPast, EGLevObjClass_GameRotateRect, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, SimpleHalf, EGLevObjClass_GameSimpleRotateRect, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, SimpleOne, EGLevObjClass_GameSimpleRotateRect, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_BlockTurningInit, SimplePast, EGLevObjClass_GameSimpleRotateRect, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_CatalogueInit, Half, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_CatalogueInit, One, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_CatalogueInit, Past, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_MazeInit, Half, kHalf)->Apply(Timed);
BENCHMARK_CAPTURE(BM_MazeInit, One, kOne)->Apply(Timed);
BENCHMARK_CAPTURE(BM_MazeInit, Past, kPast)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GraphInit, Half, kBudget / 2)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GraphInit, One, kBudget)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GraphInit, Past, kBudget + 1)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GameEightInit, Half, kBudget / 2)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GameEightInit, One, kBudget)->Apply(Timed);
BENCHMARK_CAPTURE(BM_GameEightInit, Past, kBudget + 2)->Apply(Timed);
BENCHMARK(BM_PaintingSkip)->Apply(Timed);
BENCHMARK(BM_MemorizerReset)->Apply(Timed);

} // namespace
