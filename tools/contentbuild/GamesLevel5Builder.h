#pragma once
// What the mini-game levels share when they are built: objects made by the factory and set by property
// name (a failed property fails the level), a game placed with the piece cursor and its solved bits
// available, the scene's rule text across the top, events appended to an object's event list (command
// strings for a named object, system commands) and the skip button at the bottom right.

#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "LevelRules.h"
#include "PropertySet.h"
#include "platform/Utf16.h"
#include "tools/common/QuadGeometry.h"
#include <string>

#include "core/GColor.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "level/LevelObjectFlags.h"
#include "minigames/MiniGame.h"

namespace contentbuild
{

class CGamesLevelBuilder
{
public:
    static constexpr float BACKDROP_Z = 50.0f, GAME_Z = 10.0f, TEXT_Z = 5.0f;
    // The games are shown, play, take the mouse and show the piece cursor; their solved bits are
    // available, so that the automatic rules see them.
    static constexpr DWORD GAME_FLAGS = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable |
                                        GE20::EGLevObjFlag_WantUI | GE20::EGLevObjFlag_ChangeMouseCursor;
    static constexpr DWORD GAME_AVAILABLE =
        GAME_FLAGS | GE20::EGLevObjFlag_WantTU | GE20::GELEVOBJ_FADE_FLAGS | GE20::GEMINIGAME_SOLVED_FLAGS;

    CGamesLevelBuilder(CLevelBuilder& b, const char16_t* pszCursor) : m_b(b), m_pszCursor(pszCursor) {}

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
                              float y, Set set, DWORD dwFlags = GAME_FLAGS)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(pszName);
                       props.Vector(u"m_vPos", x, y, GAME_Z)
                           .Int(u"m_nAvailableFlags", static_cast<int>(GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(dwFlags))
                           .String(u"m_strMouseCur", m_pszCursor);
                       set(props, pObject);
                   });
    }

    // The scene's rule, a message box across the top (below the border's bar) keyed in the level strings.
    void RuleText(GE20::CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey)
    {
        Add(scene, GE20::EGLevObjClass_TxtMsg,
            [&](CPropertySet& set, GE20::CGLevelObject* pObject)
            {
                pObject->SetName(pszName);
                set.Vector(u"m_vPos", 400.0f, 100.0f, TEXT_Z)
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
    GE20::CGLevelObject* SkipButton(GE20::CGLevelFrame& scene, const char16_t* pszName)
    {
        return Add(scene, GE20::EGLevObjClass_SkipButton,
                   [&](CPropertySet& set, GE20::CGLevelObject*)
                   {
                       set.String(u"m_nOBJID", pszName)
                           .Vector(u"m_vPos", 660.0f, 520.0f, TEXT_Z)
                           .Rect(u"m_rcButtonRect", GE20::CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                           .Float(u"m_fDelayTime", 10.0f)
                           .Int(u"m_nFillMode", 3) // "BottomToTop"
                           .Float(u"m_fMinFillPercent", 0.1f)
                           .FileName(u"m_strTexFilename", u"skip_btn.png");
                   });
    }

    // A round button of three faces ("<prefix>_normal.png", "_over.png", "_pressed.png", 64 units
    // square) at (x, y) that sends the command string to the named object when clicked.
    GE20::CGLevelObject* ArrowButton(GE20::CGLevelFrame& scene, const char16_t* pszName,
                                     const char* pszFacePrefix, float x, float y, const char16_t* pszTarget,
                                     const char16_t* pszCmd)
    {
        GE20::CGLevelObject* pButton = Add(
            scene, GE20::EGLevObjClass_Button,
            [&](CPropertySet& set, GE20::CGLevelObject*)
            {
                set.String(u"m_nOBJID", pszName)
                    .Vector(u"m_vPos", x, y, TEXT_Z)
                    .String(u"m_strMouseCur", m_pszCursor);
                const char16_t* properties[] = {u"m_GeometryNormal", u"m_GeometryOver", u"m_GeometryClick"};
                const char* faces[] = {"normal", "over", "pressed"};
                for (int nFace = 0; nFace < 3; ++nFace)
                {
                    const std::u16string id = std::u16string(pszName) + u"_" + Utf8ToUtf16(faces[nFace]);
                    const std::u16string file =
                        Utf8ToUtf16(std::string(pszFacePrefix) + "_" + faces[nFace] + ".png");
                    GE20::CGExpSimpleGeometryR* pFace =
                        QuadGeometry::MakeDrawable(QuadGeometry::Desc(id.c_str())
                                                       .Texture(file.c_str())
                                                       .Size(64.0f, 64.0f)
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
        AddCommandString(*pButton, u"m_arrOnClickEvents", pszTarget, pszCmd);
        return pButton;
    }

    // A scene: its frame under the root, the shared backdrop, the rule text keyed "txt_<stem>_<frame>",
    // the hint text "hint_<stem>_<frame>" set on the first visit, and the rule that leaves the scene for
    // the next (or ends the level, with no next path) once its game is solved.
    GE20::CGLevelFrame* Scene(GE20::CGLevelFrame* pRoot, const char16_t* pszFrame, const char16_t* pszGame,
                              const char16_t* pszKeyStem, const char16_t* pszNextPath)
    {
        using namespace GE20;
        const std::u16string frame(pszFrame);
        CGLevelFrame* pScene = m_b.Frame(pszFrame, false, 0, 0.8f);
        pRoot->AddChild(pScene);
        pScene->Release(); // the root holds it
        m_b.Picture(pScene, (frame + u"_backdrop").c_str(), u"games_backdrop.jpg", 800.0f, 600.0f, 400.0f,
                    300.0f, BACKDROP_Z);
        const std::u16string key = u"txt_" + std::u16string(pszKeyStem) + u"_" + frame;
        RuleText(*pScene, (u"txtmsg_" + frame).c_str(), key.c_str());

        const std::u16string visited = frame + u"_visited";
        m_b.Variable(pScene, EGLogicVarKind_Plain, visited.c_str());
        CGCmdEvent* pHint = SystemCommand(EGCEC_SetTextHint, u"scene hint");
        pHint->m_strArg1.Assign((u"hint_" + std::u16string(pszKeyStem) + u"_" + frame).c_str());
        AutoRule(pScene, (u"enter " + frame).c_str(), {NewLetter(visited.c_str(), true)},
                 {NewLetter(visited.c_str())}, {pHint});
        AutoRule(pScene, (frame + u" solved").c_str(), {NewLetter(pszGame)}, {},
                 {pszNextPath ? GoTo(pszNextPath) : LevelComplete()});
        return pScene;
    }

    CLevelBuilder& m_b;

private:
    const char16_t* m_pszCursor;
};

} // namespace contentbuild
