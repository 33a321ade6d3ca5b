#include "fuzz/seeds/MiscountedGameSeeds.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/GFile.h"
#include "fuzz/seeds/RecordBytes.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"

using namespace GE20;

namespace fuzzseeds
{

namespace
{

// Where a game's counter lies in its record: the value it holds and the bytes that end just before it
// (the record's own fields written before the counter), or, for a counter near the record's end, how
// many words after it end the record.
struct SCounterPlace
{
    std::int32_t nValue = 0;
    std::string before;
    std::size_t nWordsAfter = 0;
};

std::optional<SCounterPlace> FindCounter(CGLevelObject& game)
{
    const auto fromEnd = [](int nValue, std::size_t nWordsAfter) {
        return SCounterPlace{nValue, "", nWordsAfter};
    };
    const auto after = [](int nValue, std::string before) {
        return SCounterPlace{nValue, std::move(before), 0};
    };
    switch (game.GetObjectClass())
    {
    case EGLevObjClass_Game15:
        return fromEnd(static_cast<CGGame15LevelObject&>(game).GetMisplaced(), 0);
    case EGLevObjClass_GameSimple15:
        // Then the selected cell's slide: its time and offset, and the two sliding cells.
        return fromEnd(static_cast<CGGameSimple15LevelObject&>(game).GetMisplaced(), 5);
    case EGLevObjClass_GameRotateRect:
    case EGLevObjClass_GameSimpleRotateRect:
        // Then the deal's turn count.
        return fromEnd(static_cast<CGGameRotateRectLevelObject&>(game).GetMisplaced(), 1);
    case EGLevObjClass_Catalog:
        return fromEnd(static_cast<CGCatalogLevelObject&>(game).GetRemaining(), 0);
    case EGLevObjClass_GameMemorizer:
        // Then the game state.
        return fromEnd(static_cast<CGGameMemorizerLevelObject&>(game).GetPairsRemaining(), 1);
    case EGLevObjClass_LogicPuzzle:
        return fromEnd(static_cast<CGLogicPuzzleLevelObject&>(game).GetNotPlacedCount(), 0);
    case EGLevObjClass_GamePipe:
    {
        auto& pipe = static_cast<CGGamePipeLevelObject&>(game);
        return after(pipe.GetWrongCount(), StringRecord(pipe.m_strSndFilename));
    }
    case EGLevObjClass_GamePipeExt:
    {
        auto& pipe = static_cast<CGGamePipeExtLevelObject&>(game);
        return after(pipe.GetWrongCount(), StringRecord(pipe.m_strSndFilename));
    }
    case EGLevObjClass_GamePainting:
    {
        auto& painting = static_cast<CGGamePaintingLevelObject&>(game);
        return after(painting.GetWrongElementsCount(), Word(painting.m_dwDefaultColor));
    }
    case EGLevObjClass_GameGraph:
    {
        auto& graph = static_cast<CGGameGraphLevelObject&>(game);
        return after(graph.GetWrongCount(), Word(static_cast<std::uint32_t>(graph.m_nGenerateShift)) +
                                                Word(static_cast<std::uint32_t>(graph.GetEmptyNode())));
    }
    default:
        return std::nullopt;
    }
}

// The offset of the counter's word in the record; npos when it is not where the game writes it. The
// counter follows the game's first fields; the same bytes can come again among its elements.
std::size_t CounterOffset(const std::string& record, const SCounterPlace& place)
{
    return place.before.empty() ? WordBeforeEnd(record, place.nWordsAfter, place.nValue)
                                : WordAfter(record, place.before, place.nValue);
}

} // namespace

bool WriteMiscountedGame(SeedFolder& seeds, const std::string& stem, CGLevelObject& game)
{
    const std::optional<SCounterPlace> place = FindCounter(game);
    if (!place)
        return true;
    std::string record = seeds.Written([&](CGFile& f) { return game.SaveBinary(f); });
    if (record.empty())
        return false;
    const std::size_t nAt = CounterOffset(record, *place);
    if (nAt == std::string::npos)
    {
        std::fprintf(stderr,
                     "make_fuzz_seeds: %s-miscounted left out: its counter is not where it was written\n",
                     stem.c_str());
        return true;
    }
    record.replace(nAt, WORD_BYTES, Word(static_cast<std::uint32_t>(place->nValue) + 1));
    bool ok = seeds.Bytes((stem + "-miscounted_more").c_str(), record);
    if (place->nValue != 0)
    {
        record.replace(nAt, WORD_BYTES, Word(0));
        ok = seeds.Bytes((stem + "-miscounted_none").c_str(), record) && ok;
    }
    return ok;
}

} // namespace fuzzseeds
