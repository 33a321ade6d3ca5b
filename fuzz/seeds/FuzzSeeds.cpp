// Writes the first corpus of the fuzz targets: small valid inputs made by the engine's own writers
// (and, for images and sounds, by the libraries' encoders, as the tests make them), so that fuzzing
// starts past the headers. Usage: make_fuzz_seeds <folder>; each target gets <folder>/<target>/.
//
// The effect files and the image font are seeded by scripts/fuzz.sh from the project's data and its
// font baker. The records of the level, GUI, animation and movie readers are seeded with an object of
// every kind their factories make, as constructed. Given the built game's graphics folder as well
// (make_fuzz_seeds <folder> <gfx>), the level reader and the data-block reader are also seeded with the
// sample game's levels, as built and as saved after a few seconds of play, and with the blocks the HUD
// controls save over them; the six puzzle levels are saved a few moves into each scene's game, whose
// records seed the object-record reader (PuzzleLevelSeeds.h). The profile reader is seeded with profiles
// as the game writes them. Records that once took the readers down are kept as seeds too: a window with
// tool-tip balloons on HUD controls and an inventory of values beyond an int, frames of a nanosecond, a
// story naming two billion pictures, and the mini-game records of ReproducerSeeds.h.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimation.h"
#include "client/UserProfile.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRect.h"
#include "core/KeyTrack.h"
#include "core/ScalarFunction.h"
#include "core/StrLocTable.h"
#include "core/TimeFunction.h"
#include "fuzz/LevelRoundTrip.h"
#include "fuzz/seeds/GameBuilders.h"
#include "fuzz/seeds/PuzzleLevelSeeds.h"
#include "fuzz/seeds/ReproducerSeeds.h"
#include "fuzz/seeds/SeedFolder.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIContainer3.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIRect3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUIMap3.h"
#include "hud/GUITargetList3.h"
#include "level/ChanelData.h"
#include "level/CmdStringEvent.h"
#include "level/EventFactory.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameRingsLevelObject.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/GameSudoku4x4LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"
#include "movie/Movie.h"
#include "platform/ImageCodec.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpMaterial.h"
#include "render/GERenderer.h"
#include "sound/SndCmd.h"
#include "sound/SoundCPI.h"
#include "sound/SoundPalette.h"
#include "tests/platform/BassTestSounds.h"
#include "tests/render/PictureFiles.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;
namespace fs = std::filesystem;
using namespace fuzzseeds;

namespace
{

bool CurveSeeds(SeedFolder seeds)
{
    auto* spline = static_cast<CGSplineVectorFinction*>(GETimeFunction_Create(EGTimeFunction_Spline));
    for (int i = 0; i < 5; ++i)
        spline->AddKey(CGVector3(40.0f * i, static_cast<float>(i * i * 10), 0.0f));
    spline->SetSplineType(EGSplineType_BezierQuadratic);
    spline->CreateParamObject(u"m_pInstantSpeed", 0);
    spline->GetInstantSpeed()->AddArrayElement(u"m_arrPoints");
    spline->GetInstantSpeed()->AddArrayElement(u"m_arrPoints");
    auto* ellipse = static_cast<CGEllipseTimeFinction*>(GETimeFunction_Create(EGTimeFunction_Ellipse));
    ellipse->m_fA = 3.0f;
    auto* scalar = static_cast<CGSplineScalarFinction*>(GEScalarFunction_Create(EGScalarFunction_Spline));
    for (int i = 0; i < 3; ++i)
        scalar->AddArrayElement(u"m_arrPoints");
    scalar->SetKey(1, CGVector2(0.5f, 2.0f));
    const bool ok =
        seeds.Records("spline", std::string(1, '\0'), [&](CGFile& f) { return spline->Save(f); }) &&
        seeds.Records("ellipse", std::string(1, '\0'), [&](CGFile& f) { return ellipse->Save(f); }) &&
        seeds.Records("scalar", std::string(1, '\1'), [&](CGFile& f) { return scalar->Save(f); });
    spline->Release();
    ellipse->Release();
    scalar->Release();
    return ok;
}

bool KeyTrackSeeds(SeedFolder seeds)
{
    TGKeyTrack track;
    track.InsertKey(0.0f, CGColor(1, 0, 0, 1));
    track.InsertKey(0.5f, CGColor(0, 1, 0, 0.5f));
    track.InsertKey(1.0f, CGColor(0, 0, 1, 0));
    return seeds.Records("tracks", "", [&](CGFile& f) { return track.Save(f) && track.Save(f); });
}

bool GeometrySeeds(SeedFolder seeds)
{
    auto* material = new CGSimpleExpMaterial();
    material->m_strTexDiffuse.Assign(u"quads.png");
    material->m_blDrawFiltered = true;
    TVFG* mesh = new TVFG();
    for (int i = 0; i < 2; ++i)
    {
        SGExpFace face;
        face.v[0].Set(0, 0, 0.5f, 0xFFFFFFFF, 0, 0);
        face.v[1].Set(64, static_cast<float>(i * 64), 0.5f, 0xFF808080, 1, 0);
        face.v[2].Set(0, 64, 0.5f, 0xFF000000, 0, 1);
        mesh->AppendFace(face);
    }
    mesh->SetMaterial(material);
    auto* geometry = new CGExpSimpleGeometry();
    geometry->SetID(u"mesh");
    geometry->SetVFG(mesh);
    const bool ok = seeds.Records("geometry", "", [&](CGFile& f) { return geometry->Write(f); }) &&
                    seeds.Records("material", "", [&](CGFile& f) { return material->Write(f); });
    geometry->Release();
    mesh->Release();
    material->Release();
    return ok;
}

bool ImageSeeds(SeedFolder seeds)
{
    const RenderTest::Picture picture = RenderTest::MakePicture(
        8, 8,
        [](int x, int y) { return 0x80000000u | static_cast<std::uint32_t>(x * 0x200000 + y * 0x2000); });
    std::vector<std::uint8_t> bgra;
    for (std::uint32_t argb : picture.argb)
        for (int shift : {0, 8, 16, 24})
            bgra.push_back(static_cast<std::uint8_t>(argb >> shift));
    const std::vector<std::uint8_t> bmp = EncodeBmp(8, 8, bgra.data(), 32);
    return seeds.Bytes("small.png", RenderTest::EncodePng(picture)) &&
           seeds.Bytes("small.jpg", RenderTest::EncodeJpeg(picture, 80)) &&
           seeds.Bytes("small.bmp", std::string(bmp.begin(), bmp.end()));
}

bool SoundSeeds(SeedFolder seeds)
{
    return WriteToneFile(seeds.Path("tone.wav").string(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 200) &&
           WriteToneFile(seeds.Path("tone.ogg").string(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 2205) &&
           WriteToneFile(seeds.Path("tone.mp3").string(), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1,
                         2205);
}

bool StringSeeds(SeedFolder seeds)
{
    CGString plain(u"Level_01");
    CGString formatted(u"%d of %s: 1.5e3 \x0442\x0435\x043A\x0441\x0442");
    CGString empty;
    return seeds.Records("strings", "",
                         [&](CGFile& f) { return plain.Write(f) && formatted.Write(f) && empty.Write(f); });
}

bool TableSeeds(SeedFolder seeds)
{
    auto* table = new CStrLocTable;
    table->SetString(u"AppWndTitle", u"Zub");
    table->SetInt(u"CustomMouseCursor", 0);
    table->SetFloat(u"SoundFX", 0.5f);
    table->SetString(u"msgQuitLevel", u"Quit the level?");
    const bool ok = seeds.Records("table", "", [&](CGFile& f) { return table->WriteText(f); });
    table->Release();
    return ok;
}

// A story file of two chapters as the book window reads it: UTF-16LE with a byte-order mark.
bool StorySeeds(SeedFolder seeds)
{
    const std::u16string story =
        u"\xFEFF<STORY img_count=\"2\">\r\n"
        u"<CHAPTER><PAGE title=\"BookTitle1\" image=\"0\">\r\n"
        u"<TEXT ctrl_id=\"stext_text\">Zub wakes up.\r\nThe sun is > the moon.</TEXT></PAGE>\r\n"
        u"<PAGE image=1><TEXT ctrl_id=\"stext_text\">Page two</TEXT></PAGE></CHAPTER>\r\n"
        u"<CHAPTER><PAGE title=\"BookTitle2\"></PAGE></CHAPTER>\r\n"
        u"</STORY>";
    // The same story naming more pictures than any window has.
    const std::u16string count = u"img_count=\"2\"";
    std::u16string greedy = story;
    greedy.replace(greedy.find(count), count.size(), u"img_count=\"2000000000\"");
    return seeds.Bytes("story", Utf16LE(story)) && seeds.Bytes("story_many_pictures", Utf16LE(greedy));
}

bool SoundRecordSeeds(SeedFolder seeds)
{
    // A palette of two descriptions, made as the editor makes one: new entries, then their fields.
    auto* palette = new CGSoundPalette;
    struct Entry
    {
        const char16_t* id;
        const char16_t* file;
        int flags;
    };
    const Entry entries[] = {{u"music", u"theme.ogg",
                              GESNDCPI_PLAY_LOOPING | GESNDCPI_ON_PLAY_FADE_IN | GESNDCPI_ON_STOP_FADE_OUT},
                             {u"click", u"click.wav", GESNDCPI_STATIC_SOUND}};
    for (const Entry& entry : entries)
    {
        palette->AddArrayElement(u"m_arraySounds");
        CEditParamValue value;
        palette->GetArrayElement(u"m_arraySounds", palette->GetCount() - 1, value);
        CEditParams* cpi = value.m_pObject;
        value.SetString(entry.id);
        cpi->SetParam(u"m_strID", value);
        value.SetString(entry.file);
        cpi->SetParam(u"m_strFilename", value);
        value.SetInt(entry.flags);
        cpi->SetParam(u"m_dwSndFlags", value);
    }
    auto* commands = new CGSndCmdArray;
    for (int cmd : {EGSndCmd_PlayMusic, EGSndCmd_PlayFX, EGSndCmd_Stop})
    {
        commands->AddArrayElement(u"m_arrCmd");
        CGSndCmd* command = commands->GetAt(commands->GetCount() - 1);
        command->m_nCmd = cmd;
        command->m_strSndID.Assign(cmd == EGSndCmd_PlayFX ? u"click" : u"music");
    }
    const bool ok =
        seeds.Records("description", std::string(1, '\0'),
                      [&](CGFile& f) { return palette->m_arraySounds.GetAt(0)->Save(f); }) &&
        seeds.Records("palette", std::string(1, '\1'), [&](CGFile& f) { return palette->Save(f); }) &&
        seeds.Records("command", std::string(1, '\2'),
                      [&](CGFile& f) { return commands->GetAt(0)->Save(f); }) &&
        seeds.Records("commands", std::string(1, '\3'), [&](CGFile& f) { return commands->Save(f); });
    palette->Release();
    commands->Release();
    return ok;
}

// One seed per kind a factory makes: the record its writer writes, after the prefix.
template <class T, class TMake, class TWrite>
bool KindSeeds(SeedFolder& seeds, const char* stem, const std::string& prefix, int kinds, TMake make,
               TWrite write)
{
    bool ok = true;
    for (int kind = 0; kind < kinds; ++kind)
    {
        T* object = make(kind);
        if (!object)
            continue;
        const std::string name = stem + std::to_string(kind);
        ok = seeds.Records(name.c_str(), prefix, [&](CGFile& f) { return write(object, f); }) && ok;
        object->Release();
    }
    return ok;
}

// Objects that hold others: a path on an ellipse moving an active rect, and a fish layer of two.
bool HolderSeeds(SeedFolder& seeds)
{
    CGLevelObject* path = GELevel_CreateLevelObject(EGLevObjClass_Path);
    path->CreateParamObject(u"m_pFunc", EGTimeFunction_Ellipse);
    CGLevelObject* layer = GELevel_CreateLevelObject(EGLevObjClass_FishLayer);
    for (CGLevelObject* holder : {path, layer, layer})
    {
        CGLevelObject* child = GELevel_CreateLevelObject(EGLevObjClass_ActiveRect);
        holder->AddObject(child);
        child->Release();
    }
    const bool ok = seeds.Records("path", "", [&](CGFile& f) { return path->SaveBinary(f); }) &&
                    seeds.Records("fish_layer", "", [&](CGFile& f) { return layer->SaveBinary(f); });
    for (CGLevelObject* holder : {path, layer})
    {
        holder->Clear();
        holder->Release();
    }
    return ok;
}

// The mini-games in the middle of play, their boards over (100, 100)-(300, 300): a dealt sliding-tile
// board, a swapped pair still sliding, a moved piece, a catalogue with a right cell found and a wrong one.
bool MiniGameSeeds(SeedFolder& seeds)
{
    CEditParamValue value;
    std::vector<CGLevelObject*> games;
    for (int nClassID : {EGLevObjClass_Game15, EGLevObjClass_GameSimple15, EGLevObjClass_GameTriplets,
                         EGLevObjClass_Catalog})
    {
        CGLevelObject* game = GELevel_CreateLevelObject(nClassID);
        game->SetPos(100, 100, 0);
        value.SetRect(CGRect(0, 0, 200, 200));
        game->SetParam(u"m_rcGame", value);
        game->SetParam(u"m_rcTile[0]", value);
        for (const char16_t* size : {u"m_nRows", u"m_nCols", u"m_nEmptyRow", u"m_nEmptyCol", u"m_nRealRows",
                                     u"m_nRealCols", u"m_nShowRows", u"m_nShowCols"})
        {
            value.SetInt(size[3] == 'E' ? 2 : 3);
            game->SetParam(size, value);
        }
        value.SetFloat(66.0f);
        game->SetParam(u"m_fRealTileWidth", value);
        game->SetParam(u"m_fRealTileHeight", value);
        if (game->AddArrayElement(u"m_arrRightTiles") >= 0)
        {
            CEditParamValue button;
            button.m_nType = EGParamType_Button;
            game->SetParam(u"m_btnReset", button);
        }
        for (float at : {230.0f, 130.0f, 130.0f})
        {
            game->OnMouseMove(at, at, 0);
            game->OnMouseLBtnDown(at, at, 1);
        }
        game->OnTimeUpdate(1, 0.1f);
        games.push_back(game);
    }
    return WriteGames(seeds, "minigames", games);
}

// The geometry mini-games in the middle of play, their quads over (100, 100)-(300, 300): a clock with
// both hands, a jigsaw of two pieces (one turned) with its effect, a memorizer with one tile open and
// a similarity game with one tile selected.
bool GeometryMiniGameSeeds(SeedFolder& seeds)
{
    auto* renderer = new CGERenderer();
    auto quad = [&](const char16_t* id, float x, float y)
    { return QuadGeometry::MakeDrawable(QuadGeometry::Desc(id).Size(40, 40).Offset(x, y, 0), renderer); };
    std::vector<CGLevelObject*> games;
    CEditParamValue value;
    for (int nClassID : {EGLevObjClass_GameClock, EGLevObjClass_Puzzle, EGLevObjClass_GameMemorizer,
                         EGLevObjClass_GameSimilarity})
    {
        CGLevelObject* game = GELevel_CreateLevelObject(nClassID);
        game->SetPos(100, 100, 0);
        value.SetRect(CGRect(-100, -100, 200, 200));
        game->SetParam(u"m_rcActiveRect", value);
        game->SetParam(u"m_rcGame", value);
        value.SetBool(true);
        game->SetParam(u"m_blRotate", value);
        for (const char16_t* param : {u"m_pGeomArrowHour", u"m_pGeomArrowMin"})
        {
            CGExpSimpleGeometryR* hand = quad(u"hand", 20, 0);
            value.SetObject(hand);
            game->SetParam(param, value);
            hand->Release();
        }
        CParticleSystem* effect = GEParticle_CreateByClassID(EGParticleClass_General, renderer);
        value.SetObject(effect);
        for (const char16_t* param : {u"m_pPSEffect", u"m_pPSOpenPair", u"m_pPSTileDisappear"})
            game->SetParam(param, value);
        effect->Release();
        for (const char16_t* id : {u"cup_1", u"cup_2", u"key_a"})
            for (const char16_t* array : {u"m_arrPuzzle", u"m_arrTiles"})
            {
                const int index = game->AddArrayElement(array);
                CEditParamValue element;
                if (index < 0 || !game->GetArrayElement(array, index, element))
                    continue;
                CGExpSimpleGeometryR* face = quad(id, 30.0f + 50.0f * index, 30);
                value.SetObject(face);
                for (const char16_t* param : {u"m_pGeometry", u"m_pGeom", u"m_pNormGeometry"})
                    element.m_pObject->SetParam(param, value);
                face->Release();
            }
        game->Reset();
        for (float at : {130.0f, 180.0f})
        {
            game->OnMouseMove(at, 130.0f, 0);
            game->OnMouseLBtnDown(at, 130.0f, 1);
            game->OnMouseMove(at + 30.0f, 170.0f, 1);
            game->OnMouseRBtnDown(at, 130.0f, 2);
        }
        game->OnTimeUpdate(1, 0.1f);
        games.push_back(game);
    }
    const bool ok = WriteGames(seeds, "geometry_minigames", games);
    renderer->Release();
    return ok;
}

// The second set's pipe, triplets and sudoku games in the middle of play, with pieces and tiles that
// carry geometries (the pieces' and tiles' own records), one piece without a geometry, the sudoku's
// dialog open and a sliding tile.
bool SecondSetGameSeeds(SeedFolder& seeds)
{
    auto* renderer = new CGERenderer();
    const auto square = [&](float x)
    { return QuadGeometry::MakeDrawable(QuadGeometry::Desc().Size(40, 40).Offset(x, 50, 0), renderer); };
    CEditParamValue value;
    auto* pipe = static_cast<CGGamePipeLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_GamePipe));
    auto* pipeExt =
        static_cast<CGGamePipeExtLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_GamePipeExt));
    auto* tripletsExt =
        static_cast<CGGameTripletsExtLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_GameTripletsExt));
    for (int i = 0; i < 3; ++i)
    {
        CGExpSimpleGeometryR* geometry = square(50.0f + 50.0f * static_cast<float>(i));
        pipe->AddPiece(geometry);
        pipeExt->AddArrayElement(u"m_arrPuzzle");
        value.SetObject(i == 2 ? nullptr : geometry);
        pipeExt->Pieces().GetAt(i)->SetParam(u"m_pGeometry", value);
        tripletsExt->AddArrayElement(u"m_arrTiles");
        CGTripletsElement* tile = tripletsExt->Tiles().GetAt(i);
        tile->SetParam(u"m_pGeometry", value);
        tile->SetParam(u"m_pOverGeometry", value);
        tile->m_nStartIndex = i + 1;
        tile->m_nTrueIndex = i;
        geometry->Release();
    }
    CGLevelObject* direct = GELevel_CreateLevelObject(EGLevObjClass_GameDirectTriplets);
    auto* sudoku =
        static_cast<CGGameSudoku4x4LevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_GameSudoku4x4));
    for (int b = 0; b < 4; ++b)
        sudoku->m_arrRects[b] =
            CGRect(100.0f + 80.0f * static_cast<float>(b % 2), 100.0f + 80.0f * static_cast<float>(b / 2),
                   180.0f + 80.0f * static_cast<float>(b % 2), 180.0f + 80.0f * static_cast<float>(b / 2));
    sudoku->Dialog().m_arrDialogRects[0] = CGRect(-20, -20, 20, 20);
    sudoku->m_pPSEffect = GEParticle_CreateByClassID(0, renderer);
    std::vector<CGLevelObject*> games = {pipe, pipeExt, tripletsExt, direct, sudoku};
    for (CGLevelObject* game : games)
    {
        game->SetPos(100, 100, 0);
        value.SetRect(CGRect(0, 0, 200, 100));
        game->SetParam(u"m_rcGame", value);
        value.SetFloat(40);
        game->SetParam(u"m_fTileWidth", value);
        game->SetParam(u"m_fTileHeight", value);
        game->Reset();
        for (float at : {150.0f, 200.0f, 120.0f})
        {
            game->OnMouseMove(at, at, 0);
            game->OnMouseLBtnDown(at, at, 1);
        }
        game->OnTimeUpdate(1, 0.1f);
    }
    const bool ok = WriteGames(seeds, "second_set_games", games);
    renderer->Release();
    return ok;
}

// Objects that hold one nested object in their own record: the text boxes with an icon, the counter
// on an anchor.
bool NestedObjectSeeds(SeedFolder& seeds)
{
    bool ok = true;
    for (int kind : {EGLevObjClass_TxtMsg, EGLevObjClass_BalonMsg, EGLevObjClass_Counter})
    {
        CGLevelObject* holder = GELevel_CreateLevelObject(kind);
        CGLevelObject* nested = GELevel_CreateLevelObject(EGLevObjClass_Static);
        holder->AddObject(nested);
        nested->Release();
        const std::string name = "nested" + std::to_string(kind);
        ok = seeds.Records(name.c_str(), "", [&](CGFile& f) { return holder->SaveBinary(f); }) && ok;
        holder->Clear();
        holder->Release();
    }
    return ok;
}

// The command-driven games in the middle of play, with their element records: a lever of two states
// with events, rings mid-turn, a lights trigger with inputs and lamps, a melody in its replay pause and
// a dice match of two bouts.
bool CommandGameSeeds(SeedFolder& seeds)
{
    auto* lever = new CGLeverLevelObject();
    lever->m_nTrueStateID = 1;
    for (int i = 0; i < 2; ++i)
        lever->AddState(CGVector3(10.0f * i, 0, 0))->m_arrEvents.Append(NewCommandString(u"1"));
    lever->m_arrDefaultEvents.Append(NewCommandString(u"start"));
    lever->OnMouseLBtnDown(0, 0, 1);

    auto* eight = new CGGameEightLevelObject();
    eight->m_vPos.Set(150, 150, 0);
    eight->m_fCircleRad = 40;
    eight->m_rcBall = CGRect(-8, -8, 8, 8);
    eight->InitGame();
    CGEvent* turn = NewCommandString(u"circle2_left");
    eight->OnEvent(turn);
    turn->Release();
    eight->OnTimeUpdate(1, 0.1f);

    auto* lights = new CGLightsTriggerLevelObject();
    lights->AddInput({0, 1});
    lights->AddInput({1, 2, 2});
    for (int i = 0; i < 3; ++i)
    {
        CGLightStateObject* lamp = lights->AddLamp(i == 1, i != 1);
        lamp->m_arrONEvents.Append(NewCommandString(u"on"));
        lamp->m_arrOFFEvents.Append(NewCommandString(u"off"));
    }

    auto* sound = new CGGameSoundLevelObject();
    for (const char16_t* note : {u"a.wav", u"b.wav"})
        sound->AddNote(note)->m_arrStartEvents.Append(NewCommandString(u"0"));
    sound->SetMelodyText(u"1,0,1");
    sound->m_fDelayBeforeReplay = 0.5f;
    sound->m_arrOnErrorEvents.Append(NewCommandString(u"replay"));
    CGEvent* wrong = NewCommandString(u"0");
    sound->OnEvent(wrong);
    wrong->Release();

    CGLevelObject* dice = MakeDiceMatch(2);

    const std::vector<CGLevelObject*> games = {lever, eight, lights, sound, dice};
    return WriteGames(seeds, "command_games", games);
}

// The turning games in the middle of play about (200, 200): a maze whose token moved, both
// block-turning games dealt and turned once, a scrambled ring of six nodes, two rings and a gear train.
bool TurningGameSeeds(SeedFolder& seeds)
{
    CEditParamValue value;
    const auto setInt = [&](CGLevelObject* game, const char16_t* name, int n)
    {
        value.SetInt(n);
        game->SetParam(name, value);
    };
    std::vector<CGLevelObject*> games;
    CGLevelObject* maze = GELevel_CreateLevelObject(EGLevObjClass_GameLabyrinth);
    maze->SetPos(200, 200, 0);
    value.SetFloat(66.0f);
    for (const char16_t* size : {u"m_fTileWidth", u"m_fTileHeight", u"m_fFishkaWidth", u"m_fFishkaHeight"})
        maze->SetParam(size, value);
    setInt(maze, u"m_nRows", 3);
    setInt(maze, u"m_nCols", 3);
    setInt(maze, u"m_nFinishRow", 2);
    setInt(maze, u"m_nFinishCol", 2);
    value.SetBool(true);
    maze->SetParam(u"m_blEditingMode", value);
    for (float at : {150.0f, 200.0f, 250.0f})
        maze->OnMouseLBtnDown(at, 150.0f, 1);
    value.SetBool(false);
    maze->SetParam(u"m_blEditingMode", value);
    maze->Reset();
    auto* right = new CGCmdStringEvent();
    right->m_strCmdID.Assign(u"right");
    maze->OnEvent(right);
    right->Release();
    games.push_back(maze);
    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        CGLevelObject* blocks = GELevel_CreateLevelObject(nClassID);
        blocks->SetPos(100, 100, 0);
        value.SetRect(CGRect(0, 0, 200, 200));
        blocks->SetParam(u"m_rcGame", value);
        setInt(blocks, u"m_nRows", 4);
        blocks->OnMouseMove(160, 160, 0);
        blocks->OnMouseLBtnDown(160, 160, 1);
        games.push_back(blocks);
    }
    CGLevelObject* graph = GELevel_CreateLevelObject(EGLevObjClass_GameGraph);
    graph->SetPos(200, 200, 0);
    for (int i = 0; i < 6; ++i)
    {
        graph->AddArrayElement(u"m_arrNodes");
        CEditParamValue node;
        if (!graph->GetArrayElement(u"m_arrNodes", i, node) || !node.m_pObject)
            continue;
        value.SetInt(i == 5 ? -1 : i);
        node.m_pObject->SetParam(u"m_nTrueID", value);
        for (int nNeighbour : {(i + 1) % 6, (i + 5) % 6})
        {
            node.m_pObject->AddArrayElement(u"m_arrNeighbours");
            value.SetInt(nNeighbour);
            node.m_pObject->SetArrayElement(u"m_arrNeighbours",
                                            node.m_pObject->GetArraySize(u"m_arrNeighbours") - 1, value);
        }
    }
    graph->Reset();
    graph->OnMouseLBtnDown(250, 200, 1);
    games.push_back(graph);
    // Two rings turned by a click, and a gear train with a fixed driver and a movable gear carried off.
    auto* renderer = new CGERenderer();
    const auto quad = [&](const char16_t* id, float size)
    { return QuadGeometry::MakeDrawable(QuadGeometry::Desc(id).Size(size, size), renderer); };
    CGLevelObject* rings = GELevel_CreateLevelObject(EGLevObjClass_GameRings);
    rings->SetPos(200, 200, 0);
    for (float size : {200.0f, 100.0f})
    {
        CGExpSimpleGeometryR* ring = quad(u"ring", size);
        static_cast<CGGameRingsLevelObject*>(rings)->AddRing(ring, ring, 0.5f);
        ring->Release();
    }
    rings->Reset();
    rings->OnMouseMove(230, 230, 0);
    rings->OnMouseLBtnDown(230, 230, 1);
    rings->OnMouseLBtnUp(230, 230, 0);
    games.push_back(rings);
    CGLevelObject* gears = MakeGearTrain(renderer, 10, 20);
    gears->Reset();
    gears->OnMouseLBtnDown(200, 240, 1);
    gears->OnMouseMove(220, 150, 0);
    games.push_back(gears);
    renderer->Release();
    return WriteGames(seeds, "turning_games", games);
}

// The rubbing, colouring, scanner, placement and assembly games in the middle of play over (100, 100)-
// (300, 300): a page of two elements and two paints with one element coloured and an effect template, a
// search with two targets, one of them found, and an event sent on each find, two pieces and two parts
// picked up and put down.
bool SearchAndPaintSeeds(SeedFolder& seeds)
{
    auto* renderer = new CGERenderer();
    CEditParamValue value;
    std::vector<CGLevelObject*> games;
    CGLevelObject* cleaning = GELevel_CreateLevelObject(EGLevObjClass_GameCleaning);
    cleaning->SetPos(200, 200, 0);
    games.push_back(cleaning);

    CGLevelObject* painting = GELevel_CreateLevelObject(EGLevObjClass_GamePainting);
    painting->SetPos(100, 100, 0);
    value.SetRect(CGRect(0, 0, 200, 200));
    painting->SetParam(u"m_rcGame", value);
    CParticleSystem* effect = GEParticle_CreateByClassID(1, renderer);
    value.SetObject(effect);
    effect->Release();
    painting->SetParam(u"m_pPSEffect", value);
    for (int i = 0; i < 2; ++i)
    {
        const float x = 30.0f + 100.0f * static_cast<float>(i);
        CGExpSimpleGeometryR* shape =
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"elem").Size(40, 40).Offset(x, 30, 0), renderer);
        CGExpSimpleGeometryR* look =
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"paint").Size(40, 40).Offset(x, 130, 0), renderer);
        for (const auto& [array, property, geometry] : {std::tuple{u"m_arrElements", u"m_pGeometry", shape},
                                                        {u"m_arrPaints", u"m_pPaintNormalGeometry", look}})
        {
            const int index = painting->AddArrayElement(array);
            CEditParamValue element;
            if (index < 0 || !painting->GetArrayElement(array, index, element) || !element.m_pObject)
                continue;
            value.SetObject(geometry);
            element.m_pObject->SetParam(property, value);
            value.SetInt(i);
            element.m_pObject->SetParam(u"m_nPaintIndex", value);
        }
        shape->Release();
        look->Release();
    }
    painting->Reset();
    for (float at : {230.0f, 130.0f})
    {
        painting->OnMouseMove(at, at, 0);
        painting->OnMouseLBtnDown(at, at, 1);
    }
    games.push_back(painting);

    CGLevelObject* scanner = GELevel_CreateLevelObject(EGLevObjClass_GameScanner);
    scanner->SetPos(200, 200, 0);
    value.SetRect(CGRect(-100, -100, 100, 100));
    scanner->SetParam(u"m_rcActiveRect", value);
    for (float x : {-30.0f, 30.0f})
    {
        CGLevelObject* target = GELevel_CreateLevelObject(EGLevObjClass_ActiveRect);
        target->SetPos(x, 0, 0);
        scanner->AddObject(target);
        target->Release();
    }
    if (scanner->GetParam(u"m_pOnFoundEvents", value) && value.m_pObject)
        value.m_pObject->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Logic);
    scanner->Reset();
    scanner->OnMouseLBtnDown(170, 200, 1);
    games.push_back(scanner);

    // A placement puzzle with one piece carried onto the other's place, an assembly with one part built.
    CGLevelObject* puzzle = GELevel_CreateLevelObject(EGLevObjClass_LogicPuzzle);
    CGLevelObject* construct = GELevel_CreateLevelObject(EGLevObjClass_GameConstruct);
    for (CGLevelObject* game : {puzzle, construct})
    {
        game->SetPos(100, 100, 0);
        value.SetRect(CGRect(0, 0, 200, 200));
        game->SetParam(u"m_rcGame", value);
        const char16_t* array = u"m_arrPuzzle";
        for (int i = 0; i < 2; ++i)
        {
            const float x = 30.0f + 100.0f * static_cast<float>(i);
            const int index = game->AddArrayElement(array);
            CEditParamValue element;
            if (index < 0 || !game->GetArrayElement(array, index, element) || !element.m_pObject)
                continue;
            const char16_t* slots[] = {u"m_pGeometry",       u"m_pSourceGeometry", u"m_pCollisSourceGeometry",
                                       u"m_pCursorGeometry", u"m_pSlotGeometry",   u"m_pDestGeometry"};
            for (const char16_t* slot : slots)
            {
                const float y = slot == slots[4] || slot == slots[5] ? 130.0f : 30.0f;
                CGExpSimpleGeometryR* quad = QuadGeometry::MakeDrawable(
                    QuadGeometry::Desc(u"piece").Size(40, 40).Offset(x, slot == slots[3] ? 0.0f : y, 0),
                    renderer);
                value.SetObject(quad);
                element.m_pObject->SetParam(slot, value);
                quad->Release();
            }
            value.SetVector3(CGVector3(40, 100, 0));
            element.m_pObject->SetParam(u"m_vDefaultPos", value);
        }
        game->Reset();
        for (const auto& [x, y] :
             {std::pair{170.0f, 230.0f}, {230.0f, 130.0f}, {130.0f, 130.0f}, {130.0f, 230.0f}})
        {
            game->OnMouseMove(x, y, 0);
            game->OnMouseLBtnDown(x, y, 1);
        }
        games.push_back(game);
    }

    const bool ok = WriteGames(seeds, "search_and_paint", games);
    renderer->Release();
    return ok;
}

bool LevelSeeds(const fs::path& root)
{
    SeedFolder objects(root, "fuzz_level_object_records");
    SeedFolder events(root, "fuzz_event_records");
    SeedFolder data(root, "fuzz_chanel_data_records");
    return HolderSeeds(objects) &&
           KindSeeds<CGLevelObject>(
               objects, "object", "", GELEVEL_OBJECT_CLASS_COUNT,
               [](int k) { return GELevel_CreateLevelObject(k); },
               [](CGLevelObject* o, CGFile& f) { return o->SaveBinary(f); }) &&
           NestedObjectSeeds(objects) && MiniGameSeeds(objects) && GeometryMiniGameSeeds(objects) &&
           SecondSetGameSeeds(objects) && CommandGameSeeds(objects) && TurningGameSeeds(objects) &&
           SearchAndPaintSeeds(objects) && ReproducerSeeds(objects) &&
           KindSeeds<CGEvent>(
               events, "event", std::string(1, '\0'), GELevel_GetEventTypeCount(),
               [](int k) { return GELevel_CreateEvent(k); },
               [](CGEvent* e, CGFile& f) { return e->SaveBinary(f); }) &&
           KindSeeds<CGChanelData>(
               data, "datum", "", 5, [](int k) { return GEChanel_CreateChanelData(k); },
               [](CGChanelData* d, CGFile& f) { return d->SaveBinary(f); });
}

// Two locations of a 800 x 600 map drawn into (100, 50)-(500, 350), each a container with its marker
// rectangle "rc".
void AddMapLocations(CGUIMap3* map)
{
    map->m_rcInitViewport = CGRect(0, 0, 800, 600);
    map->m_rcMapDrawRect = CGRect(100, 50, 500, 350);
    for (float left : {100.0f, 500.0f})
    {
        auto* location = new CGUIContainer3();
        auto* marker = new CGUIRect3();
        marker->SetID(u"rc");
        marker->m_rcArea = CGRect(left, 100, left + 100, 200);
        location->AddChild(marker);
        marker->Release();
        map->GetLocationsContainer()->AddChild(location);
        location->Release();
    }
}

// An inventory and an I-spy list with tool-tip balloons, and an inventory whose cell size plus gap,
// margins and area are beyond an int or not numbers.
void AddToolTipHudControls(CGUIWnd3* window)
{
    auto* inventory = new CGUIInventory3();
    auto* ispy = new CGUIISpyList3();
    auto* unbounded = new CGUIInventory3();
    for (CGUIControl3* control : std::initializer_list<CGUIControl3*>{inventory, ispy})
        control->EnableSysToolTip(true);
    unbounded->m_nItemW = unbounded->m_nItemH = 0x7FFFFFFF;
    unbounded->m_nMarginW = unbounded->m_nMarginH = -0x7FFFFFFF;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    unbounded->m_rcArea = CGRect(0, 0, notANumber, 1e30f);
    for (CGUIControl3* control : std::initializer_list<CGUIControl3*>{inventory, ispy, unbounded})
    {
        window->AddChild(control);
        control->Release();
    }
}

bool AnimationAndMovieSeeds(const fs::path& root)
{
    SeedFolder particles(root, "fuzz_particle_file");
    SeedFolder sprites(root, "fuzz_sprite_animation");
    SeedFolder windows(root, "fuzz_gui3_window");
    SeedFolder movies(root, "fuzz_movie_file");
    auto* sprite = new CGSpriteAnimation();
    // A window holding a control of every kind the GUI's factory makes; the map with two locations.
    auto* window = new CGUIWnd3();
    for (int kind = 0; kind < GEGUI_CLASS_COUNT; ++kind)
    {
        if (CGUIControl3* control = GEGUI_CreateControl(kind))
        {
            control->m_strID.Assign(Utf8ToUtf16("control" + std::to_string(kind)).c_str());
            if (kind == EGUIClassID_Map)
                AddMapLocations(static_cast<CGUIMap3*>(control));
            window->AddChild(control);
            control->Release();
        }
    }
    // The window again with an inventory and an I-spy list holding tool-tip balloons (each holds its
    // control as parent), and an inventory whose record values overflow an int or are not numbers.
    auto* hudWindow = new CGUIWnd3();
    AddToolTipHudControls(hudWindow);
    // Frames of a nanosecond: one update would wrap the loop millions of times if passed one by one.
    auto* nanoseconds = new CGSpriteAnimation();
    nanoseconds->m_dwFlags = GESPRITEANIM_LOOP;
    for (int i = 0; i < 4; ++i)
    {
        auto* frame = new CGSpriteAnimFrame();
        frame->m_fDelay = 1e-9f;
        nanoseconds->AddFrame(frame);
        frame->Release();
    }
    auto* movie = new CGMovie();
    const bool ok =
        KindSeeds<CParticleSystem>(
            particles, "system", "", GEPARTICLE_CLASS_COUNT,
            [](int k) { return GEParticle_CreateByClassID(k, nullptr); },
            [](CParticleSystem* p, CGFile& f) { return GEParticle_SaveToStream(p, f); }) &&
        sprites.Records("sprite", "", [&](CGFile& f) { return sprite->Save(f); }) &&
        sprites.Records("sprite_nanosecond_frames", "", [&](CGFile& f) { return nanoseconds->Save(f); }) &&
        windows.Records("window", "", [&](CGFile& f) { return window->Save(f); }) &&
        windows.Records("window_hud_tooltips", "", [&](CGFile& f) { return hudWindow->Save(f); }) &&
        movies.Records("movie", "", [&](CGFile& f) { return movie->Save(f); });
    sprite->Release();
    nanoseconds->Release();
    for (CGUIWnd3* held : {window, hudWindow})
    {
        held->Clear();
        held->Release();
    }
    movie->Release();
    return ok;
}

// A data block of every type the factory makes, as the controls fill them.
bool DataBlockSeeds(SeedFolder&& blocks)
{
    for (int nType = 0; nType <= EGUIDataBlock_TabControl; ++nType)
    {
        std::unique_ptr<CGUIControlDataBlock> block(GEGUI_CreateDataBlock(nType));
        if (!block)
            continue;
        block->m_strCtrlID.Assign(u"control");
        block->m_nGUICtrlFlags = 0x13;
        const std::string name = "block" + std::to_string(nType);
        if (!blocks.Records(name.c_str(), "", [&](CGFile& f) { return block->Save(f); }))
            return false;
    }
    return true;
}

// The HUD controls' blocks over the level: bound to its root frame as the border window binds them,
// updated once, each block made and saved.
bool HudBlockSeeds(SeedFolder& blocks, CGLevel& level, const std::string& stem)
{
    CGLevelFrame* root = level.GetRootFrame();
    if (!root)
        return false;
    bool ok = true;
    for (CGUIControl3* control :
         std::initializer_list<CGUIControl3*>{new CGUIInventory3, new CGUIISpyList3, new CGUITargetList3})
    {
        control->SetLevelFrame(root);
        control->Update(0.1f);
        std::unique_ptr<CGUIControlDataBlock> block(control->CreateDataBlock());
        const std::string name = stem + "_block" + std::to_string(block ? block->m_nBlockType : -1);
        ok = ok && block && control->SaveDataBlock(block.get()) &&
             blocks.Records(name.c_str(), "", [&](CGFile& f) { return block->Save(f); });
        control->Clear();
        control->Release();
    }
    root->Release();
    return ok;
}

bool SampleGameSeeds(const fs::path& root, const fs::path& gfx)
{
    SeedFolder levels(root, "fuzz_level_file");
    SeedFolder blocks(root, "fuzz_gui_data_block");
    // A renderer without a device, as the level reader's target uses.
    auto* renderer = new CGERenderer();
    bool ok = true;
    for (const char* file : {"L_garden.glv2", "L_river.glv2", "L_about.glv2"})
    {
        const std::string stem = fs::path(file).stem().string(), save = stem + "_save";
        CGLevel* level = fs::copy_file(gfx / file, levels.Path(file), fs::copy_options::overwrite_existing)
                             ? fuzz::LoadLevel((gfx / file).string(), renderer)
                             : nullptr;
        if (!level)
        {
            ok = false;
            break;
        }
        // A few seconds in, the welcomes have run: I-spy lists drawn, targets shown, timers armed.
        for (int tick = 0; tick < 100; ++tick)
            level->Update(0.02f);
        const bool blocksWritten = HudBlockSeeds(blocks, *level, stem);
        const bool saved = fuzz::SaveLevel(level, levels.Path(save.c_str()).string());
        fuzz::DropLevel(level);
        ok = saved && blocksWritten && ok;
        KeepLevelSeedIfStable(levels.Path(file), renderer);
        KeepLevelSeedIfStable(levels.Path(save.c_str()), renderer);
    }
    renderer->Release();
    return ok;
}

// Profiles as the game writes them, made in a scratch user folder: a new player's, and one who has
// saved two levels (one without a GUI save) and the bonus level and read part of the story.
bool ProfileSeeds(SeedFolder seeds)
{
    const fs::path user = seeds.Path("user_folder");
    const fs::path current = fs::current_path();
    fs::create_directories(user);
    CUserProfile::SetUserFolder(Utf8ToUtf16(user.string() + "/").c_str());
    std::unique_ptr<CUserProfile> fresh(CUserProfile::Create(u"Zub"));
    std::unique_ptr<CUserProfile> player(CUserProfile::Create(u"Player"));
    bool ok = fresh && player;
    if (ok)
    {
        player->m_nStep = 7;
        player->m_nMapLocation = 2;
        player->m_dwVisitedLocations = 0x7;
        player->m_fTotalTime = 321.5f;
        player->m_bookMark = CGBookMark{3, 1, 2};
        player->m_blBonusUnlocked = true;
        const auto save = [](CGFile& f) { return f.Write(4, "save") == 4; };
        const auto noGuiSave = [](CGFile&) { return false; };
        ok = player->StoreLevelSave(u"L_garden.glv2", false, save, save) &&
             player->StoreLevelSave(u"L_river.glv2", false, save, noGuiSave) &&
             player->StoreLevelSave(u"L_about.glv2", true, save, save);
    }
    fs::current_path(current);
    CUserProfile::SetUserFolder(u"");
    CUserProfile::FreeList();
    for (const auto& [profile, name] :
         {std::pair{fresh.get(), "new_player.user"}, std::pair{player.get(), "player.user"}})
        ok = ok && fs::copy_file(user / Utf16ToUtf8(profile->m_strFileName.GetText()), seeds.Path(name));
    fs::remove_all(user);
    return ok;
}

// The target folders an earlier run wrote under the root go, so that the folder holds this run's seeds
// and nothing else (a seed no longer made would otherwise stay, and a profile could not be copied over
// its old copy). Nothing else under the root is touched.
void RemoveEarlierSeeds(const fs::path& root)
{
    std::error_code error;
    std::vector<fs::path> earlier;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
        if (entry.is_directory() && entry.path().filename().string().starts_with("fuzz_"))
            earlier.push_back(entry.path());
    for (const fs::path& folder : earlier)
        fs::remove_all(folder, error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder> [<built game's gfx folder>]\n");
        return 2;
    }
    // Absolute, since writing profiles makes their user folder current for a while.
    const fs::path root = fs::absolute(argv[1]);
    RemoveEarlierSeeds(root);
    // What the engine logs while the seeds are made (each level's clean-up among it) goes to
    // make_fuzz_seeds.log beside the seed folder, not to "log.txt" in the current folder.
    const fs::path log = root.parent_path() / "make_fuzz_seeds.log";
    GELog_Reset(Utf8ToUtf16(log.string()).c_str(), true);
    const bool ok =
        CurveSeeds({root, "fuzz_curve_records"}) && KeyTrackSeeds({root, "fuzz_edit_param_value"}) &&
        GeometrySeeds({root, "fuzz_geometry_records"}) && ImageSeeds({root, "fuzz_image_decode"}) &&
        SoundSeeds({root, "fuzz_sound_file"}) && StringSeeds({root, "fuzz_string_record"}) &&
        TableSeeds({root, "fuzz_strloc_table"}) && SoundRecordSeeds({root, "fuzz_sound_records"}) &&
        StorySeeds({root, "fuzz_story_file"}) && LevelSeeds(root) && AnimationAndMovieSeeds(root) &&
        DataBlockSeeds({root, "fuzz_gui_data_block"}) && ProfileSeeds({root, "fuzz_user_profile"}) &&
        (argc < 3 || (SampleGameSeeds(root, argv[2]) && PuzzleLevelSeeds(root, argv[2])));
    if (!ok)
        std::fprintf(stderr, "make_fuzz_seeds: a seed could not be written under %s\n",
                     root.string().c_str());
    GELog_Shutdown();
    return ok ? 0 : 1;
}
