#pragma once
// What the mini-game levels' builders share: the depths of their layers, the flags of a game that
// shows the piece cursor and whose solved bits the automatic rules see, and a builder that adds the
// games and their scenes' furniture: rule texts, events (command strings for objects, commands for the
// system), skip buttons and round buttons with three looks. Objects are made by the factory and set
// by property name, as an editor would.

#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "LevelRules.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGame.h"
#include "platform/Utf16.h"

namespace contentbuild
{

constexpr float GAMES_BACKDROP_Z = 50.0f, GAMES_GAME_Z = 10.0f, GAMES_TEXT_Z = 5.0f;
// The games are shown, play, take the mouse and show the piece cursor; their solved bits are
// available, so that the automatic rules see them.
constexpr DWORD GAMES_GAME_FLAGS = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable |
                                   GE20::EGLevObjFlag_WantUI | GE20::EGLevObjFlag_ChangeMouseCursor;
constexpr DWORD GAMES_GAME_AVAILABLE =
    GAMES_GAME_FLAGS | GE20::EGLevObjFlag_WantTU | GE20::GELEVOBJ_FADE_FLAGS | GE20::GEMINIGAME_SOLVED_FLAGS;

// Builds a level's objects and remembers whether every property was taken.
class CCommandGamesBuilder
{
public:
    CCommandGamesBuilder(CLevelBuilder& b, const char16_t* pszPieceCursor) : m_b(b), m_pszCursor(pszPieceCursor) {}

    template <typename Set> GE20::CGLevelObject* Add(GE20::IGLVCAPI& holder, int nClassID, Set set)
    {
        bool blOk = true;
        GE20::CGLevelObject* pObject = AddLevelObject(holder, nClassID, blOk, set);
        m_b.Require(blOk);
        return pObject;
    }

    // A game of the class with its name, position, flags and the piece cursor, then set by the function.
    template <typename Set>
    GE20::CGLevelObject* Game(GE20::CGLevelFrame& scene, int nClassID, const char16_t* pszName, float x,
                              float y, Set set)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(pszName);
                       props.Vector(u"m_vPos", x, y, GAMES_GAME_Z)
                           .Int(u"m_nAvailableFlags", static_cast<int>(GAMES_GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(GAMES_GAME_FLAGS))
                           .String(u"m_strMouseCur", m_pszCursor);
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
                set.Vector(u"m_vPos", 400.0f, 80.0f, GAMES_TEXT_Z)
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
    // A command for the object of that name, wherever it is.
    void AddObjectCommand(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                          int nCmd)
    {
        AddEvent(owner, pszList, GE20::EGEventID_Cmd,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", GE20::EGEventFrameAddr_ToAllTree)
                         .Int(u"m_nEventHandler", GE20::EGEventHandler_ToLOID)
                         .String(u"m_strLOID", pszTarget)
                         .Int(u"m_nCmdID", nCmd);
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

    // The skip button at the bottom right, ready after the delay.
    GE20::CGLevelObject* SkipButton(GE20::CGLevelFrame& scene, const char16_t* pszName, float fDelay = 10.0f)
    {
        return Add(scene, GE20::EGLevObjClass_SkipButton,
                   [&](CPropertySet& set, GE20::CGLevelObject*)
                   {
                       set.String(u"m_nOBJID", pszName)
                           .Vector(u"m_vPos", 660.0f, 520.0f, GAMES_TEXT_Z)
                           .Rect(u"m_rcButtonRect", GE20::CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                           .Float(u"m_fDelayTime", fDelay)
                           .Int(u"m_nFillMode", 3) // "BottomToTop"
                           .Float(u"m_fMinFillPercent", 0.1f)
                           .FileName(u"m_strTexFilename", u"skip_btn.png");
                   });
    }

    // A push button of three looks, the pictures "<pszLook>_normal.png", "_over.png" and "_pressed.png"
    // (fSize square), at the point, showing the piece cursor; its click events are left to the caller.
    GE20::CGLevelObject* Button(GE20::CGLevelFrame& scene, const char16_t* pszName, const std::string& look,
                                float x, float y, float fSize = 64.0f)
    {
        GE20::CGLevelObject* pButton = Add(
            scene, GE20::EGLevObjClass_Button,
            [&](CPropertySet& set, GE20::CGLevelObject*)
            {
                set.String(u"m_nOBJID", pszName)
                    .Vector(u"m_vPos", x, y, GAMES_TEXT_Z)
                    .String(u"m_strMouseCur", m_pszCursor);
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

    // A scene: its frame under the root, the backdrop, the rule text "txt_<level>_<frame>", the hint
    // text "hint_<level>_<frame>" set on the first visit, and the rule that leaves the scene once the
    // letter of pszSolved holds (a game's solved bits, or a variable): for the scene at pszNextPath,
    // or without one the level's end.
    GE20::CGLevelFrame* Scene(GE20::CGLevelFrame* pRoot, const char16_t* pszFrame, const char16_t* pszLevel,
                              const char16_t* pszSolved, const char16_t* pszNextPath)
    {
        const std::u16string frame(pszFrame);
        const std::u16string level(pszLevel);
        GE20::CGLevelFrame* pScene = m_b.Frame(pszFrame, false, 0, 0.8f);
        pRoot->AddChild(pScene);
        pScene->Release(); // the root holds it
        m_b.Picture(pScene, (frame + u"_backdrop").c_str(), u"games_backdrop.jpg", 800.0f, 600.0f, 400.0f,
                    300.0f, GAMES_BACKDROP_Z);
        RuleText(*pScene, (u"txtmsg_" + frame).c_str(), (u"txt_" + level + u"_" + frame).c_str());

        const std::u16string visited = frame + u"_visited";
        m_b.Variable(pScene, GE20::EGLogicVarKind_Plain, visited.c_str());
        GE20::CGCmdEvent* pHint = SystemCommand(GE20::EGCEC_SetTextHint, u"scene hint");
        pHint->m_strArg1.Assign((u"hint_" + level + u"_" + frame).c_str());
        AutoRule(pScene, (u"enter " + frame).c_str(), {NewLetter(visited.c_str(), true)},
                 {NewLetter(visited.c_str())}, {pHint});
        AutoRule(pScene, (frame + u" solved").c_str(), {NewLetter(pszSolved)}, {},
                 {pszNextPath ? GoTo(pszNextPath) : LevelComplete()});
        return pScene;
    }

    CLevelBuilder& m_b;

private:
    const char16_t* m_pszCursor;
};

} // namespace contentbuild
