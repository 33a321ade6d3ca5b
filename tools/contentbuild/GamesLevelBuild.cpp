/*
 * Builds the parts every mini-game level's scenes share: the rule text, command events, arrow
 * buttons, the skip button, each scene frame with its hint and its solved rule, and the level's
 * start. AddScene links each scene to the next one in the span by path, so the span must list the
 * scenes in play order. FinishLevel runs after all scenes are under the root: it makes the first
 * path's scene active and attaches the object templates frame.
 */
#include "GamesLevelBuild.h"

#include <string>

#include "LevelRules.h"
#include "SceneObjectContent.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "level/LevelFrame.h"
#include "platform/Utf16.h"

namespace contentbuild::games
{

using namespace GE20;

void CGamesBuilder::RuleText(CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey)
{
    Add(scene, EGLevObjClass_TxtMsg,
        [&](CPropertySet& set, CGLevelObject* pObject)
        {
            pObject->SetName(pszName);
            set.Vector(u"m_vPos", 400.0f, 80.0f, TEXT_Z)
                .String(u"m_strFontName", u"Font_small")
                .String(u"m_strLocID", pszKey)
                .Float(u"m_fTextWidth", 520.0f)
                .Color(u"m_dwFontColor", CGColor(0.15f, 0.1f, 0.05f, 1.0f))
                .Int(u"m_dwFontTextParams", 3) // "<hcenter>", "<vcenter>"
                .Color(u"m_dwBackColor", CGColor(1.0f, 0.97f, 0.88f, 0.9f))
                .Color(u"m_dwBorderColor", CGColor(0.35f, 0.22f, 0.1f, 1.0f))
                .Float(u"m_fBorderMarginH", 12.0f)
                .Float(u"m_fBorderMarginV", 8.0f)
                .Bool(u"m_blFullScreenRect", false);
        });
}

void CGamesBuilder::AddCommandString(CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                                     const char16_t* pszCmd)
{
    AddEvent(owner, pszList, EGEventID_CmdString,
             [&](CPropertySet& event)
             {
                 // The event is sent to the whole frame tree and handled by the object whose ID is
                 // pszTarget, so the target may sit in any scene.
                 event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToAllTree)
                     .Int(u"m_nEventHandler", EGEventHandler_ToLOID)
                     .String(u"m_strLOID", pszTarget)
                     .String(u"m_strCmdID", pszCmd);
             });
}
void CGamesBuilder::AddSystemCommand(CEditParams& owner, const char16_t* pszList, const char16_t* pszPath)
{
    AddEvent(owner, pszList, EGEventID_Cmd,
             [&](CPropertySet& event)
             {
                 event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToSystem)
                     .Int(u"m_nEventHandler", EGEventHandler_ToSystem)
                     .Int(u"m_nCmdID", pszPath ? EGCEC_SetActiveFrame : EGCEC_LevelComplete);
                 if (pszPath)
                     event.String(u"m_strFrameID", pszPath);
             });
}

void CGamesBuilder::CommandButton(CGLevelFrame& scene, const char16_t* pszName, const char* pszLook, float x,
                                  float y, const char16_t* pszTarget, const char16_t* pszCmd)
{
    CGLevelObject* pButton = Add(
        scene, EGLevObjClass_Button,
        [&](CPropertySet& set, CGLevelObject*)
        {
            set.String(u"m_nOBJID", pszName)
                .Vector(u"m_vPos", x, y, TEXT_Z)
                .String(u"m_strMouseCur", PIECE_CURSOR);
            const char16_t* properties[] = {u"m_GeometryNormal", u"m_GeometryOver", u"m_GeometryClick"};
            const char* faces[] = {"normal", "over", "pressed"};
            // Each face gets its own quad: ID "<name>_<face>" and texture
            // "games_arrow_<look>_<face>.png". For example, look "up" gives
            // games_arrow_up_over.png as the hover face.
            for (int nFace = 0; nFace < 3; ++nFace)
            {
                const std::u16string id = std::u16string(pszName) + u"_" + Utf8ToUtf16(faces[nFace]);
                const std::u16string file =
                    Utf8ToUtf16(std::string("games_arrow_") + pszLook + "_" + faces[nFace] + ".png");
                CGExpSimpleGeometryR* pFace = QuadGeometry::MakeDrawable(
                    QuadGeometry::Desc(id.c_str()).Texture(file.c_str()).Size(64.0f, 64.0f).Filtered(true),
                    m_b.Renderer());
                set.Object(properties[nFace], pFace);
                pFace->Release();
            }
        });
    // The flags are set after Add, by looking up pszName in this scene. Unlike a game, the button
    // also catches the input.
    SetFlags(m_b, &scene, pszName,
             EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_WantUI | EGLevObjFlag_CatchUI |
                 EGLevObjFlag_WantTU | EGLevObjFlag_ChangeMouseCursor);
    // A click sends pszCmd to the object named pszTarget, for example "up" to a maze game.
    AddCommandString(*pButton, u"m_arrOnClickEvents", pszTarget, pszCmd);
}

CGLevelObject* CGamesBuilder::SkipButton(CGLevelFrame& scene, const SScene& s)
{
    return Add(scene, EGLevObjClass_SkipButton,
               [&](CPropertySet& set, CGLevelObject*)
               {
                   set.String(u"m_nOBJID", s.skipButton)
                       .Vector(u"m_vPos", 660.0f, 520.0f, TEXT_Z)
                       .Rect(u"m_rcButtonRect", CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                       .Float(u"m_fDelayTime", 10.0f)
                       .Int(u"m_nFillMode", 3) // "BottomToTop"
                       .Float(u"m_fMinFillPercent", 0.1f)
                       .FileName(u"m_strTexFilename", u"skip_btn.png");
               });
}

CGLevelFrame* AddScene(CGamesBuilder& g, CGLevelFrame* pRoot, std::span<const SScene> scenes, int nScene,
                       const char16_t* pszStem)
{
    // nScene must lie in 0 to scenes.size() - 1; the span is indexed without a check.
    const SScene& s = scenes[static_cast<std::size_t>(nScene)];
    // With six scenes, nScene 5 is the last and its solved rule ends the level. nScene 0 to 4 move
    // on to the path of scene nScene + 1.
    const bool blLast = nScene + 1 == static_cast<int>(scenes.size());
    CGLevelFrame* pScene = g.m_b.Frame(s.frame, false, 0, 0.8f);
    pRoot->AddChild(pScene);
    pScene->Release(); // the root holds it
    g.m_b.Picture(pScene, (std::u16string(s.frame) + u"_backdrop").c_str(), u"games_backdrop.jpg", 800.0f,
                  600.0f, 400.0f, 300.0f, BACKDROP_Z);
    const std::u16string key = u"txt_" + std::u16string(pszStem) + u"_" + std::u16string(s.frame);
    g.RuleText(*pScene, (u"txtmsg_" + std::u16string(s.frame)).c_str(), key.c_str());

    // The enter rule's condition tests this variable with the extra true argument, and its action
    // sets it, so the scene's hint "hint_<stem>_<frame>" is sent on the first visit.
    const std::u16string visited = std::u16string(s.frame) + u"_visited";
    g.m_b.Variable(pScene, EGLogicVarKind_Plain, visited.c_str());
    CGCmdEvent* pHint = SystemCommand(EGCEC_SetTextHint, u"scene hint");
    pHint->m_strArg1.Assign((u"hint_" + std::u16string(pszStem) + u"_" + std::u16string(s.frame)).c_str());
    AutoRule(pScene, (u"enter " + std::u16string(s.frame)).c_str(), {NewLetter(visited.c_str(), true)},
             {NewLetter(visited.c_str())}, {pHint});

    // The game's name is the rule's condition letter, so the game's solved bits fire the move to
    // the next scene.
    AutoRule(pScene, (std::u16string(s.frame) + u" solved").c_str(), {NewLetter(s.game)}, {},
             {blLast ? LevelComplete() : GoTo(scenes[static_cast<std::size_t>(nScene) + 1].path)});
    return pScene;
}

void FinishLevel(CLevelBuilder& b, const CContentFolder& folder, CGLevel* pLevel, CGLevelFrame* pRoot,
                 const char16_t* pszFirstPath, const char16_t* pszHintKey)
{
    // The frame found by path is released once it is active. A path that names no frame fails the
    // level through Require.
    if (CGLevelFrame* pFirst = pRoot->FindFrameByPath(pszFirstPath))
    {
        pLevel->SetActiveFrame(pFirst);
        pFirst->Release();
    }
    else
        b.Require(false);
    // A failure in AddObjectTemplates fails the level, yet the frame is still attached, and then
    // released, like the scenes.
    CGLevelFrame* pTemplates = b.Frame(CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
    b.Require(AddObjectTemplates(folder, b.Renderer(), *pTemplates));
    pLevel->SetTemplatesFrame(pTemplates);
    // pszHintKey is the level-wide hint, apart from the per-scene hints the enter rules send.
    pLevel->SetTextHint(pszHintKey);
    pTemplates->Release();
}

} // namespace contentbuild::games
