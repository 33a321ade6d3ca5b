#pragma once
// What the mini-game levels share when they are built: the games made by the factory with their name,
// position, flags and piece cursor; a rule text per scene; event lists (command strings and commands for
// an object, scene changes and the level's end); skip buttons, which leave their scene at once; round
// buttons of three looks; the scene frame itself with its backdrop, rule text, hint text set on the first
// visit, and the rules that leave the scene a moment after its game is solved; and the level's tail
// (first scene, templates, general hint).
// Objects are made by the factory and set by property name, as an editor would.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ContentBuild.h"
#include "GamesLevelContent.h"
#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "LevelRules.h"
#include "SceneObjectContent.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "level/Level.h"
#include "minigames/MiniGame.h"
#include "platform/Utf16.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

// Builds a mini-game level's objects and remembers whether every property was taken.
class CGamesBuilder
{
public:
    static constexpr float BACKDROP_Z = 50.0f, GAME_Z = 10.0f, TEXT_Z = 5.0f;
    // The games are shown, play, take the mouse and show the piece cursor; their solved bits are
    // available, so that the automatic rules see them. They have no fades: the rule that sees a game
    // solved takes it and gives it back at once (see Scene), which must not hide it, pulse it or fade it
    // in again.
    static constexpr DWORD GAME_FLAGS = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable |
                                        GE20::EGLevObjFlag_WantUI | GE20::EGLevObjFlag_ChangeMouseCursor |
                                        GE20::EGLevObjFlag_WantTU;
    static constexpr DWORD GAME_AVAILABLE = GAME_FLAGS | GE20::GEMINIGAME_SOLVED_FLAGS;

    // pszPieceCursor: the cursor every game shows over its pieces; pszKeyPrefix: the level's part of
    // the rule and hint keys ("games1" gives "txt_games1_<frame>" and "hint_games1_<frame>").
    CGamesBuilder(CLevelBuilder& b, const char16_t* pszPieceCursor, const char16_t* pszKeyPrefix)
        : m_b(b), m_pszPieceCursor(pszPieceCursor), m_strKeyPrefix(pszKeyPrefix)
    {
    }

    template <typename Set> GE20::CGLevelObject* Add(GE20::IGLVCAPI& holder, int nClassID, Set set)
    {
        bool blOk = true;
        GE20::CGLevelObject* pObject = AddLevelObject(holder, nClassID, blOk, set);
        m_b.Require(blOk);
        return pObject;
    }

    // A game of the class with its name, position (where its properties list one: the lights trigger and
    // the sound sequence have none), flags and the piece cursor, then set by the function.
    // Every game takes the frame's time updates, whatever else its flags say: the frame ticks only the
    // objects that ask, and a game's slides, turns, fades and delays run on those ticks.
    template <typename Set>
    GE20::CGLevelObject* Game(GE20::CGLevelFrame& scene, int nClassID, const SGamesScene& s, float x, float y,
                              Set set, DWORD dwFlags = GAME_FLAGS)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(s.game);
                       if (pObject->GetParamType(u"m_vPos") == GE20::EGParamType_Vector3)
                           props.Vector(u"m_vPos", x, y, GAME_Z);
                       props.Int(u"m_nAvailableFlags", static_cast<int>(GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(dwFlags | GE20::EGLevObjFlag_WantTU))
                           .String(u"m_strMouseCur", m_pszPieceCursor);
                       set(props, pObject);
                   });
    }

    // The scene's rule, a message box across the top keyed in the level strings, its centre clear of
    // the border's bar and of the targets tab hanging below it.
    static constexpr float RULE_TEXT_Y = 122.0f;

    void RuleText(GE20::CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey)
    {
        TextBox(scene, pszName, pszKey, 400.0f, RULE_TEXT_Y, 520.0f);
    }
    // A message box of the rule's look keyed in the level strings, centred on (x, y), its text fWidth
    // wide at most, in the font named. The object made.
    GE20::CGLevelObject* TextBox(GE20::CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey,
                                 float x, float y, float fWidth, const char16_t* pszFont = u"Font_small")
    {
        return Add(scene, GE20::EGLevObjClass_TxtMsg,
                   [&](CPropertySet& set, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(pszName);
                       set.Vector(u"m_vPos", x, y, TEXT_Z)
                           .String(u"m_strFontName", pszFont)
                           .String(u"m_strLocID", pszKey)
                           .Float(u"m_fTextWidth", fWidth)
                           .Color(u"m_dwFontColor", GE20::CGColor(0.15f, 0.1f, 0.05f, 1.0f))
                           .Int(u"m_dwFontTextParams", 3) // "<hcenter>", "<vcenter>"
                           .Color(u"m_dwBackColor", GE20::CGColor(1.0f, 0.97f, 0.88f, 0.9f))
                           .Color(u"m_dwBorderColor", GE20::CGColor(0.35f, 0.22f, 0.1f, 1.0f))
                           .Float(u"m_fBorderMarginH", 12.0f)
                           .Float(u"m_fBorderMarginV", 8.0f)
                           .Bool(u"m_blFullScreenRect", false);
                   });
    }

    // Appends an event of the kind to the event list property, set by the function.
    template <typename Set>
    void AddEvent(GE20::CEditParams& owner, const char16_t* pszList, int nKind, Set set)
    {
        CPropertySet list(owner);
        GE20::CEditParams* pEvent = list.AddElement(pszList, nKind);
        m_b.Check(list);
        if (!pEvent)
            return;
        CPropertySet event(*pEvent);
        set(event);
        m_b.Check(event);
    }
    // An event of the kind for the object of that name, wherever it is, then set by the function.
    template <typename Set>
    void AddObjectEvent(GE20::CEditParams& owner, const char16_t* pszList, int nKind,
                        const char16_t* pszTarget, Set set)
    {
        AddEvent(owner, pszList, nKind,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", GE20::EGEventFrameAddr_ToAllTree)
                         .Int(u"m_nEventHandler", GE20::EGEventHandler_ToLOID)
                         .String(u"m_strLOID", pszTarget);
                     set(event);
                 });
    }
    // A command string for the object of that name, wherever it is.
    void AddCommandString(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                          const char16_t* pszCmd)
    {
        AddObjectEvent(owner, pszList, GE20::EGEventID_CmdString, pszTarget,
                       [&](CPropertySet& event) { event.String(u"m_strCmdID", pszCmd); });
    }
    // A command for the object of that name, wherever it is.
    void AddObjectCommand(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                          int nCmd)
    {
        AddObjectEvent(owner, pszList, GE20::EGEventID_Cmd, pszTarget,
                       [&](CPropertySet& event) { event.Int(u"m_nCmdID", nCmd); });
    }
    // A command for the system: the scene at the path, or with no path the level's end.
    void AddSystemCommand(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszPath)
    {
        AddEvent(owner, pszList, GE20::EGEventID_Cmd,
                 [&](CPropertySet& event)
                 {
                     // Named as the automatic rules name their scene changes and the level's end.
                     event.String(u"m_strEventName", pszPath ? u"go" : u"level complete")
                         .Int(u"m_nFrameAddr", GE20::EGEventFrameAddr_ToSystem)
                         .Int(u"m_nEventHandler", GE20::EGEventHandler_ToSystem)
                         .Int(u"m_nCmdID", pszPath ? GE20::EGCEC_SetActiveFrame : GE20::EGCEC_LevelComplete);
                     if (pszPath)
                         event.String(u"m_strFrameID", pszPath);
                 });
    }

    // The skip button at the bottom right, ready after the delay in seconds.
    GE20::CGLevelObject* SkipButton(GE20::CGLevelFrame& scene, const SGamesScene& s,
                                    float fDelay = GAMES_SKIP_DELAY)
    {
        return Add(scene, GE20::EGLevObjClass_SkipButton,
                   [&](CPropertySet& set, GE20::CGLevelObject*)
                   {
                       set.String(u"m_nOBJID", s.skipButton)
                           .Vector(u"m_vPos", SKIP_X - SKIP_W / 2.0f, SKIP_Y - SKIP_H / 2.0f, TEXT_Z)
                           .Rect(u"m_rcButtonRect", GE20::CGRect(0.0f, 0.0f, SKIP_W, SKIP_H, 0.0f))
                           .Float(u"m_fDelayTime", fDelay)
                           .Int(u"m_nFillMode", 3) // "BottomToTop"
                           .Float(u"m_fMinFillPercent", 0.1f)
                           .FileName(u"m_strTexFilename", u"skip_btn.png");
                   });
    }

    // The skip button sending "skip_btn" to the scene's game, then leaving the scene.
    GE20::CGLevelObject* SkippingButton(GE20::CGLevelFrame& scene, const SGamesScene& s,
                                        float fDelay = GAMES_SKIP_DELAY)
    {
        GE20::CGLevelObject* pSkip = SkipButton(scene, s, fDelay);
        AddCommandString(*pSkip, u"m_arrEvents", s.game, GE20::GEMINIGAME_SKIP_COMMAND);
        LeaveOnSkip(*pSkip, s);
        return pSkip;
    }
    // Appends to the skip button's events, after those that skip its game, the way on from its scene
    // (built by Scene): a skipped scene goes on at once, without the pause a won one makes.
    void LeaveOnSkip(GE20::CEditParams& skip, const SGamesScene& s)
    {
        for (const auto& [frame, pszNextPath] : m_nextPaths)
            if (frame == s.frame)
            {
                AddSystemCommand(skip, u"m_arrEvents", pszNextPath);
                return;
            }
        m_b.Require(false);
    }

    // A round push button of three looks, the pictures "<look>_normal.png", "_over.png" and
    // "_pressed.png" (fSize square), at the point, showing the piece cursor; its click events are left
    // to the caller.
    GE20::CGLevelObject* Button(GE20::CGLevelFrame& scene, const char16_t* pszName, const std::string& look,
                                float x, float y, float fSize = 64.0f)
    {
        GE20::CGLevelObject* pButton = Add(
            scene, GE20::EGLevObjClass_Button,
            [&](CPropertySet& set, GE20::CGLevelObject*)
            {
                set.String(u"m_nOBJID", pszName)
                    .Vector(u"m_vPos", x, y, TEXT_Z)
                    .String(u"m_strMouseCur", m_pszPieceCursor);
                const char16_t* properties[] = {u"m_GeometryNormal", u"m_GeometryOver", u"m_GeometryClick"};
                const char* faces[] = {"normal", "over", "pressed"};
                for (int nFace = 0; nFace < 3; ++nFace)
                {
                    const std::u16string id = std::u16string(pszName) + u"_" + Utf8ToUtf16(faces[nFace]);
                    const std::u16string file = Utf8ToUtf16(look + "_" + faces[nFace] + ".png");
                    GE20::CGExpSimpleGeometryR* pFace =
                        QuadGeometry::MakeDrawable(QuadGeometry::Desc(id.c_str())
                                                       .Texture(file.c_str())
                                                       .Size(fSize, fSize)
                                                       .Filtered(true),
                                                   m_b.Renderer());
                    set.Object(properties[nFace], pFace);
                    pFace->Release();
                }
            });
        SetFlags(m_b, &scene, pszName,
                 GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable | GE20::EGLevObjFlag_WantUI |
                     GE20::EGLevObjFlag_CatchUI | GE20::EGLevObjFlag_WantTU |
                     GE20::EGLevObjFlag_ChangeMouseCursor);
        return pButton;
    }
    // A round button of the look sending the command string to the object of that name when clicked.
    GE20::CGLevelObject* CommandButton(GE20::CGLevelFrame& scene, const char16_t* pszName,
                                       const std::string& look, float x, float y, const char16_t* pszTarget,
                                       const char16_t* pszCmd, float fSize = 64.0f)
    {
        GE20::CGLevelObject* pButton = Button(scene, pszName, look, x, y, fSize);
        AddCommandString(*pButton, u"m_arrOnClickEvents", pszTarget, pszCmd);
        return pButton;
    }

    // A scene: its frame under the root, the backdrop, the rule text, the hint text set on the first
    // visit, and the rules that leave the scene GAMES_SOLVED_PAUSE seconds after its game is solved (or,
    // given pszSolved, as soon as that letter holds, the scene keeping its own time): for the next
    // scene's path, or with none the level's end. One reference stays with the root.
    GE20::CGLevelFrame* Scene(GE20::CGLevelFrame* pRoot, const SGamesScene& s, const char16_t* pszNextPath,
                              const char16_t* pszSolved = nullptr)
    {
        GE20::CGLevelFrame* pScene = m_b.Frame(s.frame, false, 0, 0.8f);
        pRoot->AddChild(pScene);
        pScene->Release(); // the root holds it
        m_b.Picture(pScene, (std::u16string(s.frame) + u"_backdrop").c_str(), u"games_backdrop.jpg", 800.0f,
                    600.0f, 400.0f, 300.0f, BACKDROP_Z);
        RuleText(*pScene, (u"txtmsg_" + std::u16string(s.frame)).c_str(), RuleKey(s).c_str());

        const std::u16string visited = std::u16string(s.frame) + u"_visited";
        m_b.Variable(pScene, GE20::EGLogicVarKind_Plain, visited.c_str());
        GE20::CGCmdEvent* pHint = SystemCommand(GE20::EGCEC_SetTextHint, u"scene hint");
        pHint->m_strArg1.Assign(HintKey(s).c_str());
        AutoRule(pScene, (u"enter " + std::u16string(s.frame)).c_str(), {NewLetter(visited.c_str(), true)},
                 {NewLetter(visited.c_str())}, {pHint});

        const std::u16string solved = std::u16string(s.frame) + u" solved";
        GE20::CGEvent* pLeave = pszNextPath ? GoTo(pszNextPath) : LevelComplete();
        if (pszSolved)
            AutoRule(pScene, solved.c_str(), {NewLetter(pszSolved)}, {}, {pLeave});
        else
        {
            // The solved game stays on the screen a moment, whole: the last move and what it finished
            // are seen before the next scene replaces them. The rule takes the game as it sees it solved
            // and gives it back, so that the game stays shown (it runs once).
            const std::u16string shown = SolvedPauseVariable(s);
            m_b.Variable(pScene, GE20::EGLogicVarKind_Timered, shown.c_str(), GAMES_SOLVED_PAUSE,
                         GAMES_SOLVED_PAUSE);
            AutoRule(pScene, solved.c_str(), {NewLetter(s.game)},
                     {NewLetter(s.game), NewLetter(shown.c_str())}, {});
            AutoRule(pScene, (std::u16string(s.frame) + u" shown solved").c_str(), {NewLetter(shown.c_str())},
                     {}, {pLeave});
        }
        m_nextPaths.emplace_back(s.frame, pszNextPath);
        return pScene;
    }
    // The scene of scenes[nScene], left for the next one, the last for the level's end.
    GE20::CGLevelFrame* Scene(GE20::CGLevelFrame* pRoot, std::span<const SGamesScene> scenes,
                              std::size_t nScene, const char16_t* pszSolved = nullptr)
    {
        const bool blLast = nScene + 1 == scenes.size();
        return Scene(pRoot, scenes[nScene], blLast ? nullptr : scenes[nScene + 1].path, pszSolved);
    }

    // The level's tail: the scene at the path active first, the templates frame with the object
    // templates, and the level's general hint text.
    void FinishLevel(const CContentFolder& folder, GE20::CGLevel& level, GE20::CGLevelFrame& root,
                     const char16_t* pszFirstPath, const char16_t* pszHintKey)
    {
        if (GE20::CGLevelFrame* pFirst = root.FindFrameByPath(pszFirstPath))
        {
            level.SetActiveFrame(pFirst);
            pFirst->Release();
        }
        else
            m_b.Require(false);
        GE20::CGLevelFrame* pTemplates = m_b.Frame(GE20::CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
        m_b.Require(AddObjectTemplates(folder, m_b.Renderer(), *pTemplates));
        level.SetTemplatesFrame(pTemplates);
        level.SetTextHint(pszHintKey);
        pTemplates->Release();
    }

    // The level-string keys of a scene's rule and hint.
    std::u16string RuleKey(const SGamesScene& s) const { return u"txt_" + m_strKeyPrefix + u"_" + s.frame; }
    std::u16string HintKey(const SGamesScene& s) const { return u"hint_" + m_strKeyPrefix + u"_" + s.frame; }

    CLevelBuilder& m_b;

private:
    const char16_t* m_pszPieceCursor;
    std::u16string m_strKeyPrefix;
    // Each scene built and where it leads: the next scene's path, or null for the level's end.
    std::vector<std::pair<std::u16string, const char16_t*>> m_nextPaths;
};

// Builds a mini-game level and saves it in the graphics folder under its file name: the root frame,
// the scenes the function adds under it with a builder keyed by pszKeyPrefix, then the level's tail
// with the first scene active and its hint as the level's. False when a property was not taken or the
// file was not written.
template <typename AddScenes>
bool SaveGamesLevel(CLevelBuilder& b, const CContentFolder& folder, const char16_t* pszFile,
                    const char16_t* pszKeyPrefix, std::span<const SGamesScene> scenes, AddScenes add)
{
    CGamesBuilder g(b, games1::PIECE_CURSOR, pszKeyPrefix);
    auto* pLevel = new GE20::CGLevel();
    GE20::CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);
    add(g, pRoot);
    g.FinishLevel(folder, *pLevel, *pRoot, scenes.front().path, g.HintKey(scenes.front()).c_str());
    pRoot->Release();
    return b.Save(pLevel, folder.Gfx() / Utf16ToUtf8(pszFile));
}

} // namespace contentbuild
