#pragma once
// What the mini-game levels share (GamesLevelContent.h): a builder of their objects (games with the
// piece cursor, rule texts keyed in the level strings, skip buttons, command events) and a scene per
// game with its backdrop, rule text, hint text set on the first visit, and the automatic rule that
// leaves the scene once its game is solved. Objects are made by the factory and set by property name,
// as an editor would.

#include <span>

#include "ContentBuild.h"
#include "GamesLevelContent.h"
#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "level/Level.h"
#include "minigames/MiniGame.h"

namespace contentbuild::games
{

using SScene = SGamesScene;
using games1::PIECE_CURSOR;

constexpr float BACKDROP_Z = 50.0f, GAME_Z = 10.0f, TEXT_Z = 5.0f;
// The games are shown, play, take the mouse and show the piece cursor; their solved bits are
// available, so that the automatic rules see them.
constexpr DWORD GAME_FLAGS = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable |
                             GE20::EGLevObjFlag_WantUI | GE20::EGLevObjFlag_ChangeMouseCursor;
constexpr DWORD GAME_AVAILABLE =
    GAME_FLAGS | GE20::EGLevObjFlag_WantTU | GE20::GELEVOBJ_FADE_FLAGS | GE20::GEMINIGAME_SOLVED_FLAGS;

// Builds a level's objects and remembers whether every property was taken.
class CGamesBuilder
{
public:
    explicit CGamesBuilder(CLevelBuilder& b) : m_b(b) {}

    template <typename Set> GE20::CGLevelObject* Add(GE20::IGLVCAPI& holder, int nClassID, Set set)
    {
        bool blOk = true;
        GE20::CGLevelObject* pObject = AddLevelObject(holder, nClassID, blOk, set);
        m_b.Require(blOk);
        return pObject;
    }

    // A game of the class with its name, position, flags (GAME_FLAGS and the extra ones, such as "WantTU"
    // for a game that runs timers) and the piece cursor, then set by the function.
    template <typename Set>
    GE20::CGLevelObject* Game(GE20::CGLevelFrame& scene, int nClassID, const SScene& s, float x, float y,
                              Set set, DWORD dwExtraFlags = 0)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, GE20::CGLevelObject* pObject)
                   {
                       pObject->SetName(s.game);
                       props.Vector(u"m_vPos", x, y, GAME_Z)
                           .Int(u"m_nAvailableFlags", static_cast<int>(GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(GAME_FLAGS | dwExtraFlags))
                           .String(u"m_strMouseCur", PIECE_CURSOR);
                       set(props, pObject);
                   });
    }

    // The scene's rule, a message box across the top keyed in the level strings.
    void RuleText(GE20::CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey);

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
                          const char16_t* pszCmd);
    // A command for the system: the scene at the path, or with no path the level's end.
    void AddSystemCommand(GE20::CEditParams& owner, const char16_t* pszList, const char16_t* pszPath);
    // A round button at (x, y) with the arrow look ("back" or "on") sending the command string to the
    // object of that name.
    void CommandButton(GE20::CGLevelFrame& scene, const char16_t* pszName, const char* pszLook, float x,
                       float y, const char16_t* pszTarget, const char16_t* pszCmd);
    // The skip button at the bottom right, ready after 10 s.
    GE20::CGLevelObject* SkipButton(GE20::CGLevelFrame& scene, const SScene& s);

    CLevelBuilder& m_b;
};

// The scene of scenes[nScene] under the root: its frame, the backdrop, the rule text keyed
// "txt_" + stem + "_" + frame, the hint "hint_" + stem + "_" + frame set on the first visit, and the rule
// that opens the next scene (the level's end after the last) once the game is solved.
GE20::CGLevelFrame* AddScene(CGamesBuilder& g, GE20::CGLevelFrame* pRoot, std::span<const SScene> scenes,
                             int nScene, const char16_t* pszStem);
// The level's tail: the first scene active, the templates frame with the object templates, the level's
// general hint text.
void FinishLevel(CLevelBuilder& b, const CContentFolder& folder, GE20::CGLevel* pLevel,
                 GE20::CGLevelFrame* pRoot, const char16_t* pszFirstPath, const char16_t* pszHintKey);

} // namespace contentbuild::games
