#pragma once
// Test doubles of the level's interfaces: a user handler and a frame listener that record what they
// are told, and a level object that records the events it receives and answers hit tests over a
// square around its position.

#include <string>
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
    // Marks the events it gets processed.
    bool markProcessed = false;

    void OnLevelEvent(GE20::CGEvent* pEvent) override
    {
        events.push_back(Text(pEvent->m_strEventName.GetText()));
        if (markProcessed)
            pEvent->SetProcessed(true);
    }
    void OnSceneClick(int nResult, float, float, DWORD) override { clicks.push_back(nResult); }
    void OnPredicateExecuted(GE20::CGPredicate* pPredicate) override
    {
        predicates.push_back(Text(pPredicate->m_strName.GetText()));
    }
};

class RecordingListener : public GE20::IGCmdListener
{
public:
    std::vector<int> codes;
    std::vector<void*> data;

    void OnCmd(int nCode, void* pData) override
    {
        codes.push_back(nCode);
        data.push_back(pData);
    }
};

// A level object of its own name that records the events it receives: the event's name and the
// object ID the event carries while it is delivered. With consume it marks them processed. Hit tests
// answer a square of half-size 10 around the position, at the position's depth.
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
        if (x < m_vPos.x - 10 || x > m_vPos.x + 10 || y < m_vPos.y - 10 || y > m_vPos.y + 10)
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

private:
    GE20::CGString m_strName;
    GE20::CGVector3 m_vPos;
};

} // namespace LevelTest
