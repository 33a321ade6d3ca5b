#include "fuzz/seeds/ReproducerSeeds.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRect.h"
#include "fuzz/seeds/GameBuilders.h"
#include "fuzz/seeds/RecordBytes.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "render/ExpGeometry.h"
#include "render/ExpMaterial.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;

namespace fuzzseeds
{

namespace
{

bool WriteGame(SeedFolder& seeds, const std::string& name, CGLevelObject* game)
{
    const bool ok = WriteGames(seeds, name.c_str(), {game});
    if (!ok)
        std::fprintf(stderr, "make_fuzz_seeds: %s could not be written\n", name.c_str());
    return ok;
}

void SetInt(CGLevelObject* object, const char16_t* name, int n)
{
    CEditParamValue value;
    value.SetInt(n);
    object->SetParam(name, value);
}

// A jigsaw of one piece, scattered at random over a playing rectangle whose width is the given float
// (not a number, infinite or beyond an int): dealing it turns the room left for the piece into an int.
bool JigsawSeeds(SeedFolder& seeds, CGERenderer* renderer)
{
    const float inf = std::numeric_limits<float>::infinity();
    bool ok = true;
    for (const auto& [what, width] : {std::pair{"nan", std::numeric_limits<float>::quiet_NaN()},
                                      {"inf", inf},
                                      {"minus_inf", -inf},
                                      {"huge", 1e30f}})
    {
        CGLevelObject* jigsaw = GELevel_CreateLevelObject(EGLevObjClass_Puzzle);
        CEditParamValue value;
        value.SetRect(CGRect(0, 0, width, 200));
        jigsaw->SetParam(u"m_rcGame", value);
        value.SetBool(true);
        jigsaw->SetParam(u"m_blRandomPos", value);
        jigsaw->SetParam(u"m_blRotate", value);
        CEditParamValue piece;
        if (jigsaw->AddArrayElement(u"m_arrPuzzle") >= 0 && jigsaw->GetArrayElement(u"m_arrPuzzle", 0, piece))
        {
            CGExpSimpleGeometryR* quad =
                QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"piece").Size(40, 40), renderer);
            value.SetObject(quad);
            piece.m_pObject->SetParam(u"m_pGeometry", value);
            quad->Release();
        }
        ok = WriteGame(seeds, std::string("repro-jigsaw_width_") + what, jigsaw) && ok;
    }
    return ok;
}

// A gear train of two wheels of INT_MAX teeth, both fixed on their axes: dealing it asks whether they
// mesh, which adds their tooth counts.
bool GearSeed(SeedFolder& seeds, CGERenderer* renderer)
{
    CGLevelObject* gears = MakeGearTrain(renderer, INT_MAX, INT_MAX);
    CEditParamValue wheel;
    if (gears->GetArrayElement(u"m_arrWheels", 1, wheel) && wheel.m_pObject)
    {
        CEditParamValue value;
        value.SetBool(false);
        wheel.m_pObject->SetParam(u"m_blDrag", value);
    }
    return WriteGame(seeds, "repro-gear_teeth_int_max", gears);
}

// A clock whose true minute is the int's end, its hour not yet right: when the hour comes right (a skip,
// a drag), the true minute plus or minus the tolerance leaves the int.
bool ClockSeeds(SeedFolder& seeds)
{
    bool ok = true;
    for (const auto& [what, nMinute] : {std::pair{"max", INT_MAX}, {"min", INT_MIN}})
    {
        CGLevelObject* clock = GELevel_CreateLevelObject(EGLevObjClass_GameClock);
        CEditParamValue value;
        value.SetRect(CGRect(-100, -100, 100, 100));
        clock->SetParam(u"m_rcActiveRect", value);
        SetInt(clock, u"m_nTrueHour", 1);
        SetInt(clock, u"m_nCurHour", 2);
        SetInt(clock, u"m_nTrueMinEpsilon", 2);
        SetInt(clock, u"m_nTrueMin", nMinute);
        ok = WriteGame(seeds, std::string("repro-clock_true_minute_") + what, clock) && ok;
    }
    return ok;
}

// A maze whose token stands at the int's lowest row and column (its start, dealt): a step from there
// leaves the int before the grid is asked.
bool MazeTokenSeed(SeedFolder& seeds)
{
    CGLevelObject* maze = GELevel_CreateLevelObject(EGLevObjClass_GameLabyrinth);
    maze->SetPos(200, 200, 0);
    SetInt(maze, u"m_nRows", 3);
    SetInt(maze, u"m_nCols", 3);
    SetInt(maze, u"m_nStartRow", INT_MIN);
    SetInt(maze, u"m_nStartCol", INT_MIN);
    maze->Reset();
    return WriteGame(seeds, "repro-maze_token_int_min", maze);
}

// Two tiles of the extended triplets, one slide from solved, saved 0.1 s into that last slide.
bool TripletsMidSlideSeed(SeedFolder& seeds, CGERenderer* renderer)
{
    auto* triplets =
        static_cast<CGGameTripletsExtLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_GameTripletsExt));
    triplets->SetPos(100, 100, 0);
    CEditParamValue value;
    value.SetRect(CGRect(0, 0, 240, 80));
    triplets->SetParam(u"m_rcGame", value);
    const int starts[] = {0, 2};
    for (int k = 0; k < 2; ++k)
    {
        triplets->AddArrayElement(u"m_arrTiles");
        CGTripletsElement* tile = triplets->Tiles().GetAt(k);
        CGExpSimpleGeometryR* quad = QuadGeometry::MakeDrawable(QuadGeometry::Desc().Size(40, 40), renderer);
        value.SetObject(quad);
        tile->SetParam(u"m_pGeometry", value);
        tile->SetParam(u"m_pOverGeometry", value);
        quad->Release();
        tile->m_nTrueIndex = k;
        tile->m_nStartIndex = starts[k];
    }
    triplets->Reset();
    triplets->Move(1);
    triplets->OnTimeUpdate(1, 0.1f);
    return WriteGame(seeds, "repro-triplets_ext_mid_slide", triplets);
}

// Boards with a side above 64: a 1 x 65 catalogue, 3 x 65 sliding boards and maze, 4 x 66 block
// games; the board's size set last, as an editor sets it.
bool OversizedBoardSeeds(SeedFolder& seeds)
{
    struct SBoard
    {
        const char* name;
        int nClass;
        std::initializer_list<std::pair<const char16_t*, int>> sizes;
    };
    const SBoard boards[] = {
        {"catalogue_1x65",
         EGLevObjClass_Catalog,
         {{u"m_nShowRows", 1}, {u"m_nShowCols", 3}, {u"m_nRealRows", 1}, {u"m_nRealCols", 65}}},
        {"fifteen_3x65",
         EGLevObjClass_Game15,
         {{u"m_nEmptyRow", 2}, {u"m_nEmptyCol", 64}, {u"m_nRows", 3}, {u"m_nCols", 65}}},
        {"simple_fifteen_3x65", EGLevObjClass_GameSimple15, {{u"m_nRows", 3}, {u"m_nCols", 65}}},
        {"maze_3x65",
         EGLevObjClass_GameLabyrinth,
         {{u"m_nFinishRow", 2}, {u"m_nFinishCol", 64}, {u"m_nRows", 3}, {u"m_nCols", 65}}},
        {"rotate_rect_4x66", EGLevObjClass_GameRotateRect, {{u"m_nRows", 4}, {u"m_nCols", 66}}},
        {"simple_rotate_rect_4x66", EGLevObjClass_GameSimpleRotateRect, {{u"m_nRows", 4}, {u"m_nCols", 66}}},
    };
    bool ok = true;
    for (const SBoard& board : boards)
    {
        CGLevelObject* game = GELevel_CreateLevelObject(board.nClass);
        game->SetPos(100, 100, 0);
        CEditParamValue value;
        value.SetRect(CGRect(0, 0, 200, 200));
        game->SetParam(u"m_rcGame", value);
        value.SetFloat(40.0f);
        for (const char16_t* size :
             {u"m_fTileWidth", u"m_fTileHeight", u"m_fRealTileWidth", u"m_fRealTileHeight"})
            game->SetParam(size, value);
        for (const auto& [param, n] : board.sizes)
            SetInt(game, param, n);
        ok = WriteGame(seeds, std::string("repro-") + board.name, game) && ok;
    }
    return ok;
}

// Says that a seed is left out because its record is not laid out as it was written; true.
bool LeftOut(const char* name)
{
    std::fprintf(stderr, "make_fuzz_seeds: %s left out: its record is not laid out as expected\n", name);
    return true;
}

// A cleaning game whose material is a plain one, not a mask, cut short before its completion word: read
// whole, such a game is done at once.
bool CutCleaningSeed(SeedFolder& seeds)
{
    constexpr const char* NAME = "cut-cleaning_plain_material_before_completion";
    CGLevelObject* cleaning = GELevel_CreateLevelObject(EGLevObjClass_GameCleaning);
    cleaning->SetPos(200, 200, 0);
    std::string record = seeds.Written([&](CGFile& f) { return cleaning->SaveBinary(f); });
    cleaning->Release();
    auto* plain = new CGSimpleExpMaterial();
    const std::string material = seeds.Written([&](CGFile& f) { return plain->Write(f); });
    plain->Release();
    // Made without a renderer, the game has no material: its record ends with the material's absence,
    // the cursor's hot point and empty file name, and the completion word.
    const std::size_t nAt = WordBeforeEnd(record, 5, 0);
    if (nAt == std::string::npos || material.empty())
        return LeftOut(NAME);
    record.replace(nAt, WORD_BYTES, Word(1) + material);
    record.resize(record.size() - WORD_BYTES);
    return seeds.Bytes(NAME, record);
}

// A dice match of two bouts cut short right after its win count, the count one above the bouts won: read
// whole, such a match is refused.
bool CutDiceSeed(SeedFolder& seeds)
{
    constexpr const char* NAME = "cut-dice_after_win_count";
    auto* dice = static_cast<CGGameDiceLevelObject*>(MakeDiceMatch(2));
    std::string record = seeds.Written([&](CGFile& f) { return dice->SaveBinary(f); });
    // The win count is followed by the dice and their places.
    std::string after;
    for (int i = 0; i < EGDie_Count; ++i)
        after += Word(static_cast<std::uint32_t>(dice->GetDie(i)));
    for (int i = 0; i < EGDie_Count; ++i)
    {
        const CGVector3& place = dice->GetDiePlace(i);
        after += FloatWord(place.x) + FloatWord(place.y) + FloatWord(place.z);
    }
    const int nWins = dice->GetPlayerWins();
    dice->Release();
    const std::size_t nAt = WordBefore(record, nWins, after);
    if (nAt == std::string::npos)
        return LeftOut(NAME);
    record.replace(nAt, WORD_BYTES, Word(static_cast<std::uint32_t>(nWins + 1)));
    record.resize(nAt + WORD_BYTES);
    return seeds.Bytes(NAME, record);
}

} // namespace

bool ReproducerSeeds(SeedFolder& objects)
{
    auto* renderer = new CGERenderer();
    bool ok = JigsawSeeds(objects, renderer);
    ok = GearSeed(objects, renderer) && ok;
    ok = ClockSeeds(objects) && ok;
    ok = MazeTokenSeed(objects) && ok;
    ok = TripletsMidSlideSeed(objects, renderer) && ok;
    ok = OversizedBoardSeeds(objects) && ok;
    ok = CutCleaningSeed(objects) && ok;
    ok = CutDiceSeed(objects) && ok;
    renderer->Release();
    return ok;
}

} // namespace fuzzseeds
