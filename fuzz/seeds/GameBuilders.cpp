/*
 * Builds seed objects set up the way an editor sets them: a command-string event, a two-wheel gear
 * train filled in through named params, and a dice match played by feeding it "start" events.
 * MakeDiceMatch uses NewCommandString for its bouts.
 */
#include "fuzz/seeds/GameBuilders.h"

#include "core/EditParamValue.h"
#include "core/GRect.h"
#include "level/EventFactory.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDiceLevelObject.h"
#include "render/ExpGeometry.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;

namespace fuzzseeds
{

CGEvent* NewCommandString(const char16_t* pszCmd)
{
    CGEvent* pEvent = GELevel_CreateEvent(EGEventID_CmdString);
    CEditParamValue value;
    value.SetString(pszCmd);
    // The command is stored under the m_strCmdID param, and the event is returned with the
    // reference from its creation for the caller to release.
    pEvent->SetParam(u"m_strCmdID", value);
    return pEvent;
}

CGLevelObject* MakeGearTrain(CGERenderer* renderer, int nDriverTeeth, int nGearTeeth)
{
    CEditParamValue value;
    CGLevelObject* gears = GELevel_CreateLevelObject(EGLevObjClass_GameGearWheel);
    gears->SetPos(100, 100, 0);
    value.SetRect(CGRect(0, 0, 200, 200));
    gears->SetParam(u"m_rcGame", value);
    value.SetFloat(4.0f);
    gears->SetParam(u"m_fModule", value);
    const int teeth[] = {nDriverTeeth, nGearTeeth};
    for (int i = 0; i < 2; ++i)
    {
        gears->AddArrayElement(u"m_arrWheels");
        CEditParamValue wheel;
        // A wheel the array does not yield, or one without an object, is skipped and gets no teeth
        // or geometry.
        if (!gears->GetArrayElement(u"m_arrWheels", i, wheel) || !wheel.m_pObject)
            continue;
        value.SetInt(teeth[i]);
        wheel.m_pObject->SetParam(u"m_nTooth", value);
        // Axes sit 60 apart on x (wheel 0 at 0, wheel 1 at 60), and default positions 40 apart on
        // y (100 and 140).
        value.SetVector3(CGVector3(60.0f * static_cast<float>(i), 0, 0));
        wheel.m_pObject->SetParam(u"m_vAxisPos", value);
        value.SetVector3(CGVector3(100, 100.0f + 40.0f * static_cast<float>(i), 0));
        wheel.m_pObject->SetParam(u"m_vDefPos", value);
        // Only wheel 1 can be dragged, so wheel 0 stays the fixed driver.
        value.SetBool(i != 0);
        wheel.m_pObject->SetParam(u"m_blDrag", value);
        CGExpSimpleGeometryR* gear =
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"gear").Size(30, 30), renderer);
        value.SetObject(gear);
        wheel.m_pObject->SetParam(u"m_pGeometry", value);
        value.SetObject(nullptr);
        gear->Release();
    }
    return gears;
}

CGLevelObject* MakeDiceMatch(int nBouts)
{
    auto* dice = new CGGameDiceLevelObject();
    dice->m_rcUser = CGRect(0, 0, 100, 100);
    dice->m_rcComp = CGRect(120, 0, 220, 100);
    for (int i = 0; i < nBouts; ++i)
    {
        CGEvent* start = NewCommandString(u"start");
        dice->OnEvent(start);
        start->Release();
    }
    return dice;
}

} // namespace fuzzseeds
