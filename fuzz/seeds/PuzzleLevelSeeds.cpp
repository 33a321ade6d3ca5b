#include "fuzz/seeds/PuzzleLevelSeeds.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/GFile.h"
#include "fuzz/LevelRoundTrip.h"
#include "fuzz/seeds/MiscountedGameSeeds.h"
#include "fuzz/seeds/SeedFolder.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "platform/Utf16.h"
#include "platform/WinMessages.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"
#include "tools/contentbuild/GamesLevel2Content.h"
#include "tools/contentbuild/GamesLevel3Content.h"
#include "tools/contentbuild/GamesLevel4Content.h"
#include "tools/contentbuild/GamesLevel5Content.h"
#include "tools/contentbuild/GamesLevel6Content.h"
#include "tools/contentbuild/GamesLevelContent.h"

namespace fs = std::filesystem;
namespace cb = contentbuild;
using namespace GE20;

namespace fuzzseeds
{

namespace
{

struct SPuzzleLevel
{
    const char16_t* file;
    std::span<const cb::SGamesScene> scenes;
};

const SPuzzleLevel LEVELS[] = {
    {cb::games1::LEVEL_FILE, cb::games1::SCENES}, {cb::games2::LEVEL_FILE, cb::games2::SCENES},
    {cb::games3::LEVEL_FILE, cb::games3::SCENES}, {cb::games4::LEVEL_FILE, cb::games4::SCENES},
    {cb::games5::LEVEL_FILE, cb::games5::SCENES}, {cb::games6::LEVEL_FILE, cb::games6::SCENES},
};

// The game's tick, as the game drives a level.
constexpr float TICK = 0.02f;

void RunFor(CGLevel& level, float fSeconds)
{
    for (float fRun = 0.0f; fRun < fSeconds; fRun += TICK)
        level.Update(TICK);
}

// How many moves a player has made in each scene's game when the level is saved.
constexpr int MOVES = 3;

// Where a player tries the scene: points of the 800 x 600 game space, 100 apart, but the skip button's.
std::vector<std::pair<float, float>> TriedPoints()
{
    std::vector<std::pair<float, float>> points;
    for (float y = 50.0f; y < 600.0f; y += 100.0f)
        for (float x = 50.0f; x < 800.0f; x += 100.0f)
            if (std::fabs(x - cb::SKIP_X) > cb::SKIP_W / 2.0f ||
                std::fabs(y - cb::SKIP_Y) > cb::SKIP_H / 2.0f)
                points.emplace_back(x, y);
    return points;
}

void Click(CGLevel& level, float x, float y)
{
    level.OnMouseMove(x, y, 0);
    level.OnMouseLBtnDown(x, y, MK_LBUTTON);
    level.OnMouseLBtnUp(x, y, 0);
}

// Pressed at the point and carried a little down and to the right, in steps.
void Drag(CGLevel& level, float x, float y)
{
    level.OnMouseMove(x, y, 0);
    level.OnMouseLBtnDown(x, y, MK_LBUTTON);
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f})
        level.OnMouseMove(x + 70.0f * f, y + 50.0f * f, MK_LBUTTON);
    level.OnMouseLBtnUp(x + 70.0f, y + 50.0f, 0);
}

// A few moves into the scene's game, as a player finds them: with the scene shown, a click on the
// points of the scene in turn, and a drag from a point where a click changed nothing, until the game's
// record has changed MOVES times (moves a game keeps no trace of, a rub of the cleaning game or a
// sweep of the scanner's, are tried on every point). The last move is left mid-way (a tile still
// sliding, a pair still open).
void PlayAFewMoves(CGLevel& level, const cb::SGamesScene& scene, CGLevelObject& game, SeedFolder& scratch)
{
    level.SetActiveFrameByPath(scene.path);
    RunFor(level, 1.0f);
    const auto record = [&] { return scratch.Written([&](CGFile& f) { return game.SaveBinary(f); }); };
    std::string last = record();
    int nMoves = 0;
    const auto moved = [&]
    {
        RunFor(level, 0.1f);
        std::string now = record();
        if (now == last)
            return false;
        last = std::move(now);
        return ++nMoves >= MOVES;
    };
    for (const auto& [x, y] : TriedPoints())
    {
        Click(level, x, y);
        if (moved())
            return;
        Drag(level, x, y);
        if (moved())
            return;
    }
}

// The scene's game, with a reference; null when the level has no such scene or game.
CGLevelObject* SceneGame(CGLevel& level, const cb::SGamesScene& scene)
{
    CGLevelFrame* pRoot = level.GetRootFrame();
    CGLevelFrame* pScene = pRoot ? pRoot->FindFrameByPath(scene.path) : nullptr;
    CGLevelObject* pGame = pScene ? pScene->FindObject(scene.game) : nullptr;
    if (pScene)
        pScene->Release();
    if (pRoot)
        pRoot->Release();
    return pGame;
}

// Plays a few moves into every scene's game of the loaded level, then writes the save and the games'
// records.
bool PlayedLevelSeeds(CGLevel& level, const SPuzzleLevel& puzzle, SeedFolder& levels, SeedFolder& objects)
{
    const std::string stem = fs::path(Utf16ToUtf8(puzzle.file)).stem().string();
    // A fresh level deals its games, as the game does after loading one.
    WinSrand(42);
    level.ResetObjects();
    bool ok = true;
    for (const cb::SGamesScene& scene : puzzle.scenes)
    {
        CGLevelObject* pGame = SceneGame(level, scene);
        if (!pGame)
        {
            std::fprintf(stderr, "make_fuzz_seeds: %s has no game %s\n", stem.c_str(),
                         Utf16ToUtf8(scene.game).c_str());
            ok = false;
            continue;
        }
        PlayAFewMoves(level, scene, *pGame, objects);
        pGame->Release();
    }
    // Saved with the first scene shown again, so that loading the save starts there.
    level.SetActiveFrameByPath(puzzle.scenes.front().path);
    const std::string save = stem + "_save";
    ok = fuzz::SaveLevel(&level, levels.Path(save.c_str()).string()) && ok;
    for (const cb::SGamesScene& scene : puzzle.scenes)
    {
        CGLevelObject* pGame = SceneGame(level, scene);
        if (!pGame)
            continue;
        const std::string name = stem + "-" + Utf16ToUtf8(scene.game);
        ok = WriteGameRecords(objects, name.c_str(), {pGame}) && WriteMiscountedGame(objects, name, *pGame) &&
             ok;
        pGame->Release();
    }
    return ok;
}

} // namespace

bool PuzzleLevelSeeds(const fs::path& root, const fs::path& gfx)
{
    SeedFolder levels(root, "fuzz_level_file");
    SeedFolder objects(root, "fuzz_level_object_records");
    // A renderer without a device, as the level reader's target uses.
    auto* renderer = new CGERenderer();
    bool ok = true;
    for (const SPuzzleLevel& puzzle : LEVELS)
    {
        const std::string file = Utf16ToUtf8(puzzle.file);
        CGLevel* level =
            fs::copy_file(gfx / file, levels.Path(file.c_str()), fs::copy_options::overwrite_existing)
                ? fuzz::LoadLevel((gfx / file).string(), renderer)
                : nullptr;
        if (!level)
        {
            std::fprintf(stderr, "make_fuzz_seeds: %s could not be loaded\n", file.c_str());
            ok = false;
            continue;
        }
        ok = PlayedLevelSeeds(*level, puzzle, levels, objects) && ok;
        fuzz::DropLevel(level);
        const std::string save = fs::path(file).stem().string() + "_save";
        KeepLevelSeedIfStable(levels.Path(file.c_str()), renderer);
        KeepLevelSeedIfStable(levels.Path(save.c_str()), renderer);
    }
    renderer->Release();
    return ok;
}

} // namespace fuzzseeds
