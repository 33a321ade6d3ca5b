#pragma once
// A level with a record of every kind the level file holds, built in code for the record tests, the
// level-file fuzz target's seed and the load benchmark: a root frame "Root" with a static quad, a
// container holding an active rect, an active rect, both kinds of variable and a predicate of simple,
// NOT, set and I-spy letters with events; a scene "Scene" with every frame field set (draw with parent,
// fades, lock, on-close path and timer, both event arrays) and a child "Closeup"; a templates frame;
// two target strings and a text hint; "Root\Scene\" active.

#include "level/CmdEvent.h"
#include "level/EventArray.h"
#include "level/EventFactory.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVarEvent.h"
#include "level/LogicVariable.h"
#include "level/SetLetter.h"
#include "level/TimeredLogicVariable.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "tools/common/QuadGeometry.h"

namespace LevelSample
{

inline GE20::CGLevelFrame* Frame(const char16_t* pszName)
{
    auto* pFrame = new GE20::CGLevelFrame();
    pFrame->m_strName.Assign(pszName);
    return pFrame;
}

// Adds the object to the frame, which holds it.
template <class T> T* Put(GE20::CGLevelFrame* pFrame, T* pObject)
{
    pFrame->AddObject(pObject);
    pObject->Release();
    return pObject;
}

inline GE20::CGActiveRectLevelObject* Rect(const char16_t* pszName, float x, float y, float z)
{
    auto* pRect = static_cast<GE20::CGActiveRectLevelObject*>(
        GE20::GELevel_CreateLevelObject(GE20::EGLevObjClass_ActiveRect));
    pRect->SetName(pszName);
    pRect->m_vPos.Set(x, y, z);
    pRect->m_nFlags = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable | GE20::EGLevObjFlag_AutoLogic;
    return pRect;
}

inline GE20::CGEvent* Event(int nEventID, const char16_t* pszName)
{
    GE20::CGEvent* pEvent = GE20::GELevel_CreateEvent(nEventID);
    pEvent->m_strEventName.Assign(pszName);
    pEvent->m_strLOID.Assign(u"key");
    return pEvent;
}

inline void AddPredicate(GE20::CGLevelFrame* pFrame)
{
    using namespace GE20;
    auto* pPredicate = new CGPredicate();
    pPredicate->m_strName.Assign(u"open door");
    pPredicate->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Hint | EGPredicateFlag_Once;
    auto* pKey = new CGSimpleLetter();
    pKey->m_strName.Assign(u"key");
    pKey->m_blHint = true;
    pPredicate->AddLeftLetter(pKey);
    auto* pLocked = new CGSimpleLetter();
    pLocked->m_strName.Assign(u"locked");
    pLocked->m_blNot = true;
    pPredicate->AddLeftLetter(pLocked);
    auto* pFruit = new CGSetLetter();
    pFruit->m_strName.Assign(u"fruit");
    pFruit->AddCandidate(u"pear");
    pFruit->AddCandidate(u"apple");
    pPredicate->AddLeftLetter(pFruit);
    auto* pSpy = new CGISpyLetter();
    pSpy->m_strName.Assign(u"spy");
    pSpy->AddCandidate(u"cup_1");
    pSpy->AddItem(u"cup_1");
    pSpy->AddItem(u"cup_2");
    pSpy->AddItem(u"bell");
    pPredicate->AddLeftLetter(pSpy);
    auto* pOpen = new CGSimpleLetter();
    pOpen->m_strName.Assign(u"door_open");
    pPredicate->AddRightLetter(pOpen);
    pPredicate->m_arrEvents.Append(Event(EGEventID_LogicVar, u"set open"));
    pPredicate->m_arrEvents.Append(Event(EGEventID_Cmd, u"done"));
    pFrame->AddPredicate(pPredicate);
}

inline void AddVariables(GE20::CGLevelFrame* pFrame)
{
    using namespace GE20;
    auto* pPlain = new CGLogicVariable();
    pPlain->m_strName.Assign(u"locked");
    pPlain->m_blValue = false;
    pFrame->AddVariable(pPlain);
    pPlain->Release();
    auto* pTimed = new CGTimeredLogicVariable();
    pTimed->m_strName.Assign(u"later");
    pTimed->m_fDelayMin = 2.0f;
    pTimed->m_fDelayMax = 3.0f;
    pFrame->AddVariable(pTimed);
    pTimed->Release();
}

inline GE20::CGLevelFrame* Scene(GE20::CGERenderer* pRenderer)
{
    using namespace GE20;
    CGLevelFrame* pScene = Frame(u"Scene");
    pScene->m_blDrawWithParent = true;
    pScene->m_nFlags = EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_AlphaFadeOut | EGLevFrameFlag_Locked;
    pScene->m_fFadeInAlphaSpeed = 2.0f;
    pScene->m_fFadeOutAlphaSpeed = 4.0f;
    pScene->m_strLockedDialogId.Assign(u"blmsg_lock");
    pScene->m_strLockedDialogText.Assign(u"txt_locked");
    pScene->m_strOnCloseSetActiveFramePath.Assign(u"Root\\");
    pScene->m_pOnAciveEvents = new CGEventArray();
    pScene->m_pOnAciveEvents->m_arrEvents.Append(Event(EGEventID_Logic, u"on active"));
    pScene->m_pOnCloseEvents = new CGEventArray();
    pScene->m_pOnCloseEvents->m_arrEvents.Append(Event(EGEventID_Sound, u"on close"));
    auto* pClose = new CGCmdEvent(EGCEC_CloseFrame);
    pClose->m_fFloatArg = 30.0f;
    pScene->OnEvent(pClose);
    pClose->Release();
    pScene->ShowLock();
    Put(pScene, Rect(u"door", 400.0f, 300.0f, 5.0f));
    CGLevelFrame* pCloseup = Frame(u"Closeup");
    pScene->AddChild(pCloseup);
    pCloseup->Release();
    return pScene;
}

// The level, with one reference for the caller (CleanUp it before the release).
inline GE20::CGLevel* Build(GE20::CGERenderer* pRenderer)
{
    using namespace GE20;
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = Frame(u"Root");
    pLevel->SetRootFrame(pRoot);

    auto* pStatic = static_cast<CGStaticLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_Static));
    pStatic->m_pGeometry =
        QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"backdrop").Size(800.0f, 600.0f), pRenderer);
    pStatic->m_vPos.Set(400.0f, 300.0f, 30.0f);
    Put(pRoot, pStatic);
    auto* pBox = static_cast<CGContainerLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_Container));
    pBox->SetName(u"box");
    pBox->m_vPos.Set(0.0f, 0.0f, 20.0f);
    CGActiveRectLevelObject* pInside = Rect(u"inside", 10.0f, 10.0f, 0.0f);
    pBox->AddObject(pInside);
    pInside->Release();
    Put(pRoot, pBox);
    Put(pRoot, Rect(u"key", 100.0f, 100.0f, 10.0f));
    AddVariables(pRoot);
    AddPredicate(pRoot);

    CGLevelFrame* pScene = Scene(pRenderer);
    pRoot->AddChild(pScene);

    CGLevelFrame* pTemplates = Frame(u"Templates");
    Put(pTemplates, Rect(u"template_rect", 0.0f, 0.0f, 0.0f));
    pLevel->SetTemplatesFrame(pTemplates);
    pTemplates->Release();

    for (const char16_t* pszID : {u"txt_cup", u"txt_bell"})
    {
        auto* pTarget = new CGTargetString();
        pTarget->m_strID.Assign(pszID);
        pLevel->AddTarget(pTarget, true);
        pTarget->Release();
    }
    pLevel->SetTextHint(u"Look under the table.");
    pLevel->SetActiveFrame(pScene);
    pScene->Release();
    pRoot->Release();
    return pLevel;
}

} // namespace LevelSample
