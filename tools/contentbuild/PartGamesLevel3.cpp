// The sample game's third mini-game level, gfx/L_games_3.glv2 (GamesLevel3Content.h): five scenes,
// one command-driven game each, driven by buttons that send the games their command strings. Each
// scene has a short rule text, the piece cursor over every button, a hint text the border's hint
// button shows and a skip button. A solved game's automatic rule opens the next scene; the dice's
// trays say whose they are, and the third won bout of the dice announces the winner, then ends the
// level. The lever skips by going to its true state, the rings and the lamps by "skip_btn", the bells
// by command 13; the dice never skip, so their skip button ends the level.

#include <cstdio>
#include <iterator>
#include <string>

#include "ContentBuild.h"
#include "GamesLevel3Content.h"
#include "GamesLevelBuilder.h"
#include "level/LogicEvent.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games3;

constexpr const char* PART = "games level 3";
constexpr float GAME_Z = CGamesBuilder::GAME_Z;
// The games that run on the level's time as well: their turns, melody and delay.
constexpr DWORD TIMED_GAME = CGamesBuilder::TIMED_GAME_FLAGS;

// A button of the look sending its command string to the game.
void CommandButton(CGamesBuilder& g, CGLevelFrame& scene, const SButton& button, const std::string& look,
                   const char16_t* pszGame, float fSize = 64.0f)
{
    g.CommandButton(scene, button.name, look, button.x, button.y, pszGame, button.command, fSize);
}

// A logic event showing (blShow) or hiding the object of that name.
void AddShowEvent(CGamesBuilder& g, CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                  bool blShow)
{
    g.AddObjectEvent(owner, pszList, EGEventID_Logic, pszTarget,
                     [&](CPropertySet& event)
                     { event.Int(blShow ? u"m_nOn" : u"m_nOff", static_cast<int>(EGLevObjFlag_Visible)); });
}

// A rule's logic event showing (blShow) or hiding the object of that name, wherever it is.
CGLogicEvent* ShowEvent(const char16_t* pszTarget, bool blShow)
{
    auto* pEvent = Routed(new CGLogicEvent(), blShow ? u"show" : u"hide", EGEventFrameAddr_ToAllTree,
                          EGEventHandler_ToLOID);
    pEvent->m_strLOID.Assign(pszTarget);
    (blShow ? pEvent->m_nOn : pEvent->m_nOff) = static_cast<int>(EGLevObjFlag_Visible);
    return pEvent;
}

// A picture the logic shows and hides: hidden at first, enabled so that the events reach it.
void HiddenPicture(CGamesBuilder& g, CGLevelFrame* pScene, const char16_t* pszName,
                   const char16_t* pszTexture, float fSize, float x, float y, float z)
{
    CGLevelObject* pPicture = g.m_b.Picture(pScene, pszName, pszTexture, fSize, fSize, x, y, z);
    g.m_b.Check(CPropertySet(*pPicture).Int(u"m_nFlags", static_cast<int>(EGLevObjFlag_Enable)));
}

std::u16string Numbered(const char16_t* pszStem, int i)
{
    return pszStem + Utf8ToUtf16(std::to_string(i));
}

void AddLever(CGamesBuilder& g, CGLevelFrame* pScene)
{
    const SScene& s = SCENES[0];
    // The foot's half-disc is centred on its picture's bottom edge, at the lever's pivot.
    g.m_b.Picture(pScene, u"lever_foot", u"games3_lever_foot.png", 256.0f, 128.0f, LEVER_X, LEVER_Y - 64.0f,
                  GAME_Z + 5.0f);
    CGLevelObject* pLever =
        g.Game(*pScene, EGLevObjClass_Lever, s, LEVER_X, LEVER_Y,
               [](CPropertySet& set, CGLevelObject*) { set.Int(u"m_nTrueStateID", LEVER_TRUE_STATE); });
    for (int i = 0; i < static_cast<int>(std::size(LEVER_ANGLES)); ++i)
    {
        CPropertySet states(*pLever);
        CEditParams* pState = states.AddElement(u"m_arrLeverStates", CGLeverState::CLSID);
        g.m_b.Check(states);
        if (!pState)
            continue;
        CPropertySet set(*pState);
        set.Float(u"m_fAngleZ", LEVER_ANGLES[i] * GE_PARAM_RAD_TO_DEG);
        const char16_t* textures[] = {u"games3_lever.png", u"games3_lever_over.png"};
        const char16_t* looks[] = {u"m_GeometryNorm", u"m_GeometryOver"};
        for (int nLook = 0; nLook < 2; ++nLook)
        {
            const std::u16string id = Numbered(nLook ? u"lever_over_" : u"lever_handle_", i);
            // The handle stands up from the lever's foot, about which its state turns it.
            CGExpSimpleGeometryR* pQuad = QuadGeometry::MakeDrawable(QuadGeometry::Desc(id.c_str())
                                                                         .Texture(textures[nLook])
                                                                         .Size(LEVER_W, LEVER_H)
                                                                         .Offset(0.0f, -LEVER_H / 2.0f, 0.0f)
                                                                         .Filtered(true),
                                                                     g.m_b.Renderer());
            set.Object(looks[nLook], pQuad);
            pQuad->Release();
        }
        g.m_b.Check(set);
    }
    CommandButton(g, *pScene, LEVER_BUTTONS[0], "games_arrow_back", s.game);
    CommandButton(g, *pScene, LEVER_BUTTONS[1], "games_arrow_on", s.game);
    CGLevelObject* pSkip = g.SkipButton(*pScene, s, SKIP_DELAY);
    g.AddCommandString(*pSkip, u"m_arrEvents", s.game, u"set_true_state");
}

void AddRings(CGamesBuilder& g, CGLevelFrame* pScene)
{
    const SScene& s = SCENES[1];
    const float h = EIGHT_BALL / 2.0f;
    g.Game(
        *pScene, EGLevObjClass_GameEight, s, EIGHT_X, EIGHT_Y,
        [&](CPropertySet& set, CGLevelObject*)
        {
            set.FileName(u"m_strTexFilename", u"games3_balls.png")
                .Rect(u"m_rcBall", CGRect(-h, -h, h, h, 0.0f))
                .Float(u"m_fCircleRad", EIGHT_R)
                .Int(u"m_nIntersectID1", EIGHT_A)
                .Int(u"m_nIntersectID2", EIGHT_B)
                .Int(u"m_nBallsCount", EIGHT_N);
        },
        TIMED_GAME);
    for (const SButton& button : EIGHT_BUTTONS)
    {
        const bool blLeft = std::u16string(button.command).ends_with(u"left");
        CommandButton(g, *pScene, button, blLeft ? "games_arrow_back" : "games_arrow_on", s.game);
    }
    CGLevelObject* pSkip = g.SkipButton(*pScene, s, SKIP_DELAY);
    g.AddCommandString(*pSkip, u"m_arrEvents", s.game, GEMINIGAME_SKIP_COMMAND);
}

void AddLamps(CGamesBuilder& g, CGLevelFrame* pScene)
{
    const SScene& s = SCENES[2];
    CGLevelObject* pTrigger =
        g.Game(*pScene, EGLevObjClass_LightsTrigger, s, 0.0f, 0.0f, [](CPropertySet&, CGLevelObject*) {});
    for (int i = 0; i < static_cast<int>(std::size(LAMP_X)); ++i)
    {
        const std::u16string off = Numbered(u"lamp_off_", i), on = Numbered(u"lamp_on_", i);
        g.m_b.Picture(pScene, off.c_str(), u"games3_lamp_off.png", LAMP_SIZE, LAMP_SIZE, LAMP_X[i], LAMP_Y,
                      GAME_Z + 2.0f);
        HiddenPicture(g, pScene, on.c_str(), u"games3_lamp_on.png", LAMP_SIZE, LAMP_X[i], LAMP_Y,
                      GAME_Z + 1.0f);
        CPropertySet lamps(*pTrigger);
        CEditParams* pLamp = lamps.AddElement(u"m_arrLightStates", CGLightStateObject::CLSID);
        g.m_b.Check(lamps);
        if (!pLamp)
            continue;
        g.m_b.Check(CPropertySet(*pLamp).Bool(u"m_blLightOn", false).Bool(u"m_blTrueLightValue", true));
        AddShowEvent(g, *pLamp, u"m_arrONEvents", on.c_str(), true);
        AddShowEvent(g, *pLamp, u"m_arrOFFEvents", on.c_str(), false);
    }
    for (const SLampInput& input : LAMP_INPUTS)
    {
        CPropertySet inputs(*pTrigger);
        CEditParams* pInput = inputs.AddElement(u"m_arrLeverInput", CGLeverInput::CLSID);
        g.m_b.Check(inputs);
        std::u16string text;
        for (int i = 0; i < input.count; ++i)
            text += (i ? u"," : u"") + Utf8ToUtf16(std::to_string(input.lamps[i]));
        if (pInput)
            g.m_b.Check(CPropertySet(*pInput).String(u"m_strLightIndexes", text.c_str()));
    }
    for (int i = 0; i < static_cast<int>(std::size(LAMP_BUTTONS)); ++i)
        CommandButton(g, *pScene, LAMP_BUTTONS[i], "games3_num_" + std::to_string(i + 1), s.game);
    CGLevelObject* pSkip = g.SkipButton(*pScene, s, SKIP_DELAY);
    g.AddCommandString(*pSkip, u"m_arrEvents", s.game, GEMINIGAME_SKIP_COMMAND);
}

void AddBells(CGamesBuilder& g, CGLevelFrame* pScene)
{
    const SScene& s = SCENES[3];
    CGLevelObject* pGame = g.Game(
        *pScene, EGLevObjClass_GameSound, s, 0.0f, 0.0f,
        [](CPropertySet& set, CGLevelObject*)
        {
            set.String(u"m_strSndIndexes", MELODY)
                .Float(u"m_fDelayBeforeReplay", 1.0f)
                .Bool(u"m_blAutoReplay", true)
                .FileName(u"m_strWrongSndFilename", u"Interface\\hint_fail");
        },
        TIMED_GAME);
    for (int i = 0; i < static_cast<int>(std::size(BELL_X)); ++i)
    {
        const std::u16string glow = Numbered(u"bell_glow_", i);
        HiddenPicture(g, pScene, glow.c_str(), u"games3_bell_glow.png", BELL_SIZE * 1.4f, BELL_X[i], BELL_Y,
                      GAME_Z + 1.0f);
        const int nNote = pGame->AddArrayElement(u"m_arrSndStates");
        CEditParamValue value;
        if (nNote < 0 || !pGame->GetArrayElement(u"m_arrSndStates", nNote, value) || !value.m_pObject)
        {
            g.m_b.Require(false);
            continue;
        }
        g.m_b.Check(CPropertySet(*value.m_pObject).FileName(u"m_strSndFilename", NOTE_FILES[i]));
        AddShowEvent(g, *value.m_pObject, u"m_arrStartEvents", glow.c_str(), true);
        AddShowEvent(g, *value.m_pObject, u"m_arrStopEvents", glow.c_str(), false);
        CommandButton(g, *pScene, BELL_BUTTONS[i], "games3_bell_" + std::to_string(i + 1), s.game, BELL_SIZE);
    }
    CommandButton(g, *pScene, REPLAY_BUTTON, "games3_play", s.game);
    CGLevelObject* pSkip = g.SkipButton(*pScene, s, SKIP_DELAY);
    g.AddObjectCommand(*pSkip, u"m_arrEvents", s.game, EGCEC_Skip);
}

// Once the third won bout has shown Zub's numbers, the throw button gives way to the winner's
// announcement; a while later the match is over.
void AddDiceEnd(CGamesBuilder& g, CGLevelFrame* pScene)
{
    g.m_b.Variable(pScene, EGLogicVarKind_Timered, DICE_DECIDED_VAR, DICE_ANNOUNCE_AFTER,
                   DICE_ANNOUNCE_AFTER);
    g.m_b.Variable(pScene, EGLogicVarKind_Timered, DICE_OVER_VAR, DICE_ANNOUNCE_SECONDS,
                   DICE_ANNOUNCE_SECONDS);
    CGLevelObject* pWinner = g.TextBox(*pScene, DICE_WINNER.name, DICE_WINNER.key, DICE_WINNER.x,
                                       DICE_WINNER_Y, DICE_WINNER_W, u"Font_big");
    // Hidden at first, enabled so that the events reach it.
    g.m_b.Check(CPropertySet(*pWinner).Int(u"m_nFlags", static_cast<int>(EGLevObjFlag_Enable)));
    AutoRule(pScene, u"dice match won", {NewLetter(DICE_FINAL_VAR)}, {NewLetter(DICE_DECIDED_VAR)}, {});
    AutoRule(pScene, u"dice winner shown", {NewLetter(DICE_DECIDED_VAR)}, {NewLetter(DICE_OVER_VAR)},
             {ShowEvent(DICE_BUTTON.name, false), ShowEvent(DICE_WINNER.name, true)});
}

void AddDice(CGamesBuilder& g, CGLevelFrame* pScene)
{
    const SScene& s = SCENES[4];
    for (const char16_t* var : {u"dice_won", u"dice_lost", DICE_FINAL_VAR})
        g.m_b.Variable(pScene, EGLogicVarKind_Plain, var);
    for (float x : {DICE_USER_X, DICE_COMP_X})
        g.m_b.Picture(pScene, x == DICE_USER_X ? u"dice_tray_player" : u"dice_tray_zub", u"games3_tray.png",
                      DICE_TRAY_W, DICE_TRAY_H, x + DICE_TRAY_W / 2.0f, DICE_TRAY_Y + DICE_TRAY_H / 2.0f,
                      GAME_Z + 2.0f);
    for (const SDiceText& label : DICE_LABELS)
        g.TextBox(*pScene, label.name, label.key, label.x, DICE_LABEL_Y, DICE_LABEL_W);
    g.Game(
        *pScene, EGLevObjClass_GameDice, s, 0.0f, 0.0f,
        [](CPropertySet& set, CGLevelObject*)
        {
            set.String(u"m_strFontName", u"Font_big")
                .String(u"m_strUserWinVarName", u"dice_won")
                .String(u"m_strCompWinVarName", u"dice_lost")
                .String(u"m_strFinalVarName", DICE_FINAL_VAR)
                .FileName(u"m_strTexFilename", u"games3_dice_marks.png")
                .Float(u"m_fDelayAfterFirstStep", DICE_DELAY)
                .Rect(u"m_rcUser", CGRect(DICE_USER_X, DICE_TRAY_Y, DICE_USER_X + DICE_TRAY_W,
                                          DICE_TRAY_Y + DICE_TRAY_H, 0.0f))
                .Rect(u"m_rcComp", CGRect(DICE_COMP_X, DICE_TRAY_Y, DICE_COMP_X + DICE_TRAY_W,
                                          DICE_TRAY_Y + DICE_TRAY_H, 0.0f));
            for (int i = 0; i < 10; ++i)
            {
                const float x =
                    (i < 5 ? DICE_USER_X : DICE_COMP_X) + DICE_MARK_STEP * static_cast<float>(i % 5);
                const std::u16string name = u"m_arrCheckRects_" + Utf8ToUtf16(std::to_string(i));
                set.Rect(name.c_str(), CGRect(x, DICE_MARK_Y, x + DICE_MARK, DICE_MARK_Y + DICE_MARK, 0.0f));
            }
        },
        TIMED_GAME);
    CommandButton(g, *pScene, DICE_BUTTON, "games3_throw", s.game);
    AddDiceEnd(g, pScene);
    CGLevelObject* pSkip = g.SkipButton(*pScene, s, SKIP_DELAY);
    g.AddSystemCommand(*pSkip, u"m_arrEvents", nullptr);
}

} // namespace

bool BuildGamesLevel3(const CContentFolder& folder)
{
    if (!WriteGamesLevel3Media(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures and sounds\n", PART);
        return false;
    }
    CLevelBuilder builder;
    return SaveGamesLevel(builder, folder, LEVEL_FILE, u"games3", SCENES,
                          [](CGamesBuilder& g, CGLevelFrame* pRoot)
                          {
                              void (*const adders[])(CGamesBuilder&, CGLevelFrame*) = {
                                  AddLever, AddRings, AddLamps, AddBells, AddDice};
                              for (std::size_t i = 0; i < std::size(SCENES); ++i)
                              {
                                  // The dice end the level once the match is over, not on the game's solved
                                  // bits.
                                  const bool blLast = i + 1 == std::size(SCENES);
                                  adders[i](g, g.Scene(pRoot, SCENES, i, blLast ? DICE_OVER_VAR : nullptr));
                              }
                          });
}

} // namespace contentbuild
