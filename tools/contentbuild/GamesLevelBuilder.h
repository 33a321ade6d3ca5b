#pragma once
// What the mini-game levels share when they are built: the games made by the factory with their name,
// position, flags and piece cursor; a rule text per scene; event lists (command strings for an object,
// scene changes and the level's end); skip buttons; and the scene frame itself with its backdrop, rule
// text, hint text set on the first visit, and the rule that leaves the scene once its game is solved.
// Objects are made by the factory and set by property name, as an editor would.

#include <string>

#include "GamesLevelContent.h"
#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "LevelRules.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "minigames/MiniGame.h"

namespace contentbuild
{

// Builds a mini-game level's objects and remembers whether every property was taken.
class CGamesBuilder
{
public:
    static constexpr float BACKDROP_Z = 50.0f, GAME_Z = 10.0f, TEXT_Z = 5.0f;
    // The games are shown, play, take the mouse and show the piece cursor; their solved bits are
    // available, so that the automatic rules see them.
    static constexpr DWORD GAME_FLAGS = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable |
                                        GE20::EGLevObjFlag_WantUI | GE20::EGLevObjFlag_ChangeMouseCursor;
    static constexpr DWORD GAME_AVAILABLE =
        GAME_FLAGS | GE20::EGLevObjFlag_WantTU | GE20::GELEVOBJ_FADE_FLAGS | GE20::GEMINIGAME_SOLVED_FLAGS;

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

    // A game of the class with its name, position, flags and the piece cursor, then set by the function.
    template <typename Set>
    GE20::CGLevelObject* Game(GE20::CGLevelFrame& scene, int nClassID, const SGamesScene& s, float x, float y,
                              Set set, DWORD dwFlags = GAME_FLAGS)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(s.game);
                       props.Vector(u"m_vPos", x, y, GAME_Z)
                           .Int(u"m_nAvailableFlags", static_cast<int>(GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(dwFlags))
                           .String(u"m_strMouseCur", m_pszPieceCursor);
                       set(props, pObject);
                   });
    }

    // The scene's rule, a message box across the top keyed in the level strings.
    void RuleText(GE20::CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey)
    {
        Add(scene, GE20::EGLevObjClass_TxtMsg,
            [&](CPropertySet& set, GE20::CGLevelObject* pObject)
            {
                pObject->SetName(pszName);
                set.Vector(u"m_vPos", 400.0f, 80.0f, TEXT_Z)
                    .String(u"m_strFontName", u"Font_small")
                    .String(u"m_strLocID", pszKey)
                    .Float(u"m_fTextWidth", 520.0f)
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
    // A command string for the object of that name, wherever it is.
    void AddCommandString(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                          const char16_t* pszCmd)
    {
        AddEvent(owner, pszList, GE20::EGEventID_CmdString,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", GE20::EGEventFrameAddr_ToAllTree)
                         .Int(u"m_nEventHandler", GE20::EGEventHandler_ToLOID)
                         .String(u"m_strLOID", pszTarget)
                         .String(u"m_strCmdID", pszCmd);
                 });
    }
    // A command for the system: the scene at the path, or with no path the level's end.
    void AddSystemCommand(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszPath)
    {
        AddEvent(owner, pszList, GE20::EGEventID_Cmd,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", GE20::EGEventFrameAddr_ToSystem)
                         .Int(u"m_nEventHandler", GE20::EGEventHandler_ToSystem)
                         .Int(u"m_nCmdID", pszPath ? GE20::EGCEC_SetActiveFrame : GE20::EGCEC_LevelComplete);
                     if (pszPath)
                         event.String(u"m_strFrameID", pszPath);
                 });
    }

    // The skip button at the bottom right, ready after 10 s.
    GE20::CGLevelObject* SkipButton(GE20::CGLevelFrame& scene, const SGamesScene& s)
    {
        return Add(scene, GE20::EGLevObjClass_SkipButton,
                   [&](CPropertySet& set, GE20::CGLevelObject*)
                   {
                       set.String(u"m_nOBJID", s.skipButton)
                           .Vector(u"m_vPos", 660.0f, 520.0f, TEXT_Z)
                           .Rect(u"m_rcButtonRect", GE20::CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                           .Float(u"m_fDelayTime", 10.0f)
                           .Int(u"m_nFillMode", 3) // "BottomToTop"
                           .Float(u"m_fMinFillPercent", 0.1f)
                           .FileName(u"m_strTexFilename", u"skip_btn.png");
                   });
    }

    // A scene: its frame under the root, the backdrop, the rule text, the hint text set on the first
    // visit, and the rule that leaves the scene once its game is solved: for the next scene's path, or
    // with none the level's end. One reference stays with the root.
    GE20::CGLevelFrame* Scene(GE20::CGLevelFrame* pRoot, const SGamesScene& s, const char16_t* pszNextPath)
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

        AutoRule(pScene, (std::u16string(s.frame) + u" solved").c_str(), {NewLetter(s.game)}, {},
                 {pszNextPath ? GoTo(pszNextPath) : LevelComplete()});
        return pScene;
    }

    // The level-string keys of a scene's rule and hint.
    std::u16string RuleKey(const SGamesScene& s) const { return u"txt_" + m_strKeyPrefix + u"_" + s.frame; }
    std::u16string HintKey(const SGamesScene& s) const { return u"hint_" + m_strKeyPrefix + u"_" + s.frame; }

    CLevelBuilder& m_b;

private:
    const char16_t* m_pszPieceCursor;
    std::u16string m_strKeyPrefix;
};

} // namespace contentbuild
