#pragma once
// Test doubles of the level's interfaces: a user handler and a frame listener that record what they
// are told, and a level object that records the events it receives and answers hit tests over a
// square around its position.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/CmdListener.h"
#include "level/Event.h"
#include "level/LevelObject.h"
#include "level/Predicate.h"
#include "level/UserHandler.h"
#include "platform/Utf16.h"

namespace LevelTest
{

inline std::string Text(const WCHAR* psz)
{
    return psz ? Utf16ToUtf8(psz) : std::string("(null)");
}

class RecordingUserHandler : public GE20::IUserHandler
{
public:
    // The name of each event handed over, in order.
    std::vector<std::string> events;
    std::vector<std::string> predicates;
    std::vector<int> clicks;
    // Where each click was.
    std::vector<std::pair<float, float>> clickPositions;
    // Marks the events it gets processed.
    bool markProcessed = false;

    void OnLevelEvent(GE20::CGEvent* pEvent) override
    {
        events.push_back(Text(pEvent->m_strEventName.GetText()));
        if (markProcessed)
            pEvent->SetProcessed(true);
    }
    void OnSceneClick(int nResult, float x, float y, DWORD) override
    {
        clicks.push_back(nResult);
        clickPositions.emplace_back(x, y);
    }
    void OnPredicateExecuted(GE20::CGPredicate* pPredicate) override
    {
        predicates.push_back(Text(pPredicate->m_strName.GetText()));
    }
};

// Answers where a flying item will land (code 1) as an inventory control would: the cell and the
// index it is given.
class RecordingListener : public GE20::IGCmdListener
{
public:
    std::vector<int> codes;
    std::vector<void*> data;
    GE20::CGRect landingCell;
    int landingIndex = 0;
    // The position type of the last landing query.
    int queriedPosType = -1;

    void OnCmd(int nCode, void* pData) override
    {
        codes.push_back(nCode);
        data.push_back(pData);
        if (nCode != GE20::EGFrameCmd_WhereWillItemLand)
            return;
        auto* pLanding = static_cast<GE20::SGItemLanding*>(pData);
        queriedPosType = pLanding->m_nPosType;
        pLanding->m_rcCell = landingCell;
        pLanding->m_nIndex = landingIndex;
    }
};

// A level object of its own name that records the events it receives: the event's name and the
// object ID the event carries while it is delivered. With consume it marks them processed. Hit tests
// answer a square of half-size halfSize (10) around the position, at the position's depth.
class RecordingObject : public GE20::CGLevelObject
{
public:
    explicit RecordingObject(const char16_t* pszName,
                             DWORD dwFlags = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable)
        : m_strName(pszName)
    {
        // Every logic bit, no fades: flags change at once.
        m_nAvailableFlags = ~(GE20::GELEVOBJ_FADE_FLAGS | GE20::EGLevObjFlag_Detached);
        m_nFlags = dwFlags;
    }

    LPCWSTR GetName() override { return m_strName.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strName.Assign(pszName); }
    bool OnEvent(GE20::CGEvent* pEvent) override
    {
        received.push_back(Text(pEvent->m_strEventName.GetText()));
        receivedIDs.push_back(pEvent->GetEventID());
        if (pDeliveries)
            pDeliveries->push_back(Text(GetName()));
        receivedLOIDs.push_back(Text(pEvent->m_strLOID.GetText()));
        if (consume)
            pEvent->SetProcessed(true);
        return consume;
    }
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(GE20::CGVector3& vOut) override { vOut = m_vPos; }
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override
    {
        if (x < m_vPos.x - halfSize || x > m_vPos.x + halfSize || y < m_vPos.y - halfSize ||
            y > m_vPos.y + halfSize)
            return false;
        if (pDepth)
            *pDepth = m_vPos.z;
        return true;
    }
    bool Render(GE20::CGERenderer*) override
    {
        ++renders;
        if (pRenders)
            pRenders->push_back(Text(GetName()));
        return true;
    }
    int OnTimeUpdate(int nStamp, float fDt) override
    {
        if (GE20::CGLevelObject::OnTimeUpdate(nStamp, fDt))
            return 1;
        ++ticks;
        return 0;
    }
    bool IsAlive() override { return alive; }
    // The mouse: each call is recorded ("down", "up", "leave", "rdown", "rup") with its key flags;
    // presses are consumed when asked; a drop is recorded by the dragged object's name and answered
    // with dropAnswer.
    bool OnMouseLBtnDown(float, float, DWORD dwKeys) override { return Mouse("down", dwKeys); }
    bool OnMouseLBtnUp(float, float, DWORD dwKeys) override { return Mouse("up", dwKeys); }
    bool OnMouseRBtnDown(float, float, DWORD dwKeys) override { return Mouse("rdown", dwKeys); }
    bool OnMouseRBtnUp(float, float, DWORD dwKeys) override { return Mouse("rup", dwKeys); }
    bool OnMouseLeave(float, float, DWORD dwKeys) override { return Mouse("leave", dwKeys); }
    bool IsClickConsumed() override { return consumeClick; }
    int OnDropObject(GE20::CGLevelObject* pDragged, float, float, DWORD) override
    {
        drops.push_back(Text(pDragged->GetName()));
        return dropAnswer;
    }
    // The hit square as its rectangle.
    bool GetRect(GE20::CGRect* pRect, bool) override
    {
        *pRect = GE20::CGRect(m_vPos.x - halfSize, m_vPos.y - halfSize, m_vPos.x + halfSize,
                              m_vPos.y + halfSize, m_vPos.z);
        return true;
    }
    void SetScale(float x, float, float) override { scale = x; }
    void SetAngleZ(float fAngle) override { angle = fAngle; }
    GE20::CGLevelObject* Clone() override
    {
        GE20::CGString strName(GetName());
        strName.Append(u"_clone");
        auto* pClone = new RecordingObject(strName.GetText(), m_nFlags);
        pClone->CopyFrom(this);
        pClone->m_vPos = m_vPos;
        pClone->halfSize = halfSize;
        return pClone;
    }

    std::vector<std::string> received;
    std::vector<std::string> receivedLOIDs;
    std::vector<int> receivedIDs;
    // When set, every object's name is added here as it receives an event.
    std::vector<std::string>* pDeliveries = nullptr;
    // The same as it is drawn.
    std::vector<std::string>* pRenders = nullptr;
    bool consume = false;
    bool alive = true;
    int renders = 0;
    int ticks = 0;
    std::vector<std::string> mouse;
    std::vector<DWORD> mouseKeys;
    std::vector<std::string> drops;
    bool consumeClick = false;
    int dropAnswer = 0;
    float halfSize = 10.0f;
    float scale = 1.0f;
    float angle = 0.0f;

private:
    bool Mouse(const char* pszWhat, DWORD dwKeys)
    {
        mouse.push_back(pszWhat);
        mouseKeys.push_back(dwKeys);
        return true;
    }

    GE20::CGString m_strName;
    GE20::CGVector3 m_vPos;
};

// A recording object that runs its hook on every event it receives, after recording it.
class HookedObject : public RecordingObject
{
public:
    using RecordingObject::RecordingObject;
    bool OnEvent(GE20::CGEvent* pEvent) override
    {
        const bool blAnswer = RecordingObject::OnEvent(pEvent);
        if (hook)
            hook();
        return blAnswer;
    }
    std::function<void()> hook;
};

} // namespace LevelTest
