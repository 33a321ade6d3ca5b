#pragma once
// What the GUI tests share: a handler that records what its control tells it, a rectangular leaf
// control to hit, focus and lay out, and a tree holder that clears what it built.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Held.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "gui/GUIContainer3.h"
#include "gui/GUICtrlHandler3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIWnd3.h"

namespace GUITest
{

// The id of a control, or "<null>".
inline std::u16string Id(GE20::CGUIControl3* control)
{
    return control ? std::u16string(control->GetID()) : u"<null>";
}

// One message as a handler saw it.
struct SeenMessage
{
    std::u16string ctrlID;
    int msgID = 0;
    int sysCmdID = 0;
    std::u16string userCmdID;
    int flags = 0;

    bool operator==(const SeenMessage&) const = default;
};

inline SeenMessage Seen(const GE20::CGUIMessage3& msg)
{
    return {msg.m_strCtrlID.GetText(), msg.m_nMsgID, msg.m_nSysCmdID, msg.m_strUserCmdID.GetText(),
            msg.m_nFlags};
}

inline std::ostream& operator<<(std::ostream& out, const SeenMessage& m)
{
    return out << "{" << std::string(m.ctrlID.begin(), m.ctrlID.end()) << ", " << m.msgID << ", "
               << m.sysCmdID << ", " << std::string(m.userCmdID.begin(), m.userCmdID.end()) << ", " << m.flags
               << "}";
}

// Records every message, update and animation end; answers `answer` to every message.
class RecordingHandler : public GE20::CGUICtrlHandler3
{
public:
    explicit RecordingHandler(int nAnswer = 1) : answer(nAnswer) {}

    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override
    {
        messages.push_back(Seen(*pMsg));
        if (onMessage)
            onMessage(*pMsg);
        return answer;
    }
    int OnUpdate(float fDt) override
    {
        updates.push_back(fDt);
        return 0;
    }
    void OnAnimEnd(int nKind) override { animEnds.push_back(nKind); }

    int answer;
    std::vector<SeenMessage> messages;
    std::vector<float> updates;
    std::vector<int> animEnds;
    // Called inside OnGUIMessage, before the answer.
    std::function<void(const GE20::CGUIMessage3&)> onMessage;
};

// A leaf control that is a rectangle in its local space: hit inside it (edges included) at its own z.
class RectControl : public GE20::CGUIControl3
{
public:
    explicit RectControl(const char16_t* id, GE20::CGRect rc = GE20::CGRect(0, 0, 10, 10), float z = 0.0f)
        : area(rc)
    {
        m_strID.Assign(id);
        m_nGUICtrlFlags |= GE20::EGUICtrlFlags_WantUI;
        m_vPos.z = z;
    }

    int GetCLSID() override { return 0x7FF; }
    CGUIControl3* Clone() override
    {
        auto* copy = new RectControl(u"", area);
        copy->CopyFrom(this);
        return copy;
    }
    void CopyFrom(CGUIControl3* pOther) override
    {
        CGUIControl3::CopyFrom(pOther);
        if (pOther && pOther->GetCLSID() == GetCLSID())
            area = static_cast<RectControl*>(pOther)->area;
    }
    bool GetBounds(GE20::CGRect* pRect) override
    {
        if (!pRect)
            return false;
        GE20::CGMatrix4 m;
        BuildLocalMatrix(m);
        area.GetTransformedBounds(m, *pRect);
        return true;
    }
    bool HitTest(float x, float y, float* pDepth) override
    {
        GE20::CGRect bounds;
        GetBounds(&bounds);
        if (!bounds.ContainsPoint(x, y))
            return false;
        *pDepth = GetZ();
        return true;
    }
    bool CanFocus() override { return focusable; }
    void OnSetFocus() override { events.push_back("SetFocus"); }
    void OnKillFocus() override { events.push_back("KillFocus"); }
    void OnMouseLeave(DWORD dwKeys) override
    {
        events.push_back("Leave");
        CGUIControl3::OnMouseLeave(dwKeys);
    }
    int OnLButtonDown(float x, float y, DWORD dwKeys) override
    {
        points.push_back({x, y});
        return CGUIControl3::OnLButtonDown(x, y, dwKeys);
    }

    GE20::CGRect area;
    bool focusable = false;
    std::vector<std::string> events;
    std::vector<GE20::CGVector2> points; // where presses arrived, in the parent's space
};

// Holds the root of a tree of controls: clears it (breaking the parent links) and releases it.
template <typename T> class Tree
{
public:
    explicit Tree(T* root) : m_root(root) {}
    ~Tree()
    {
        if (m_root)
        {
            m_root->Clear();
            m_root->Release();
        }
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    T* operator->() const { return m_root; }
    T* get() const { return m_root; }

private:
    T* m_root;
};

// Adds a child and drops the creator's reference: the container holds it. Answers the child.
template <typename T> T* Add(GE20::CGUIControl3* parent, T* child)
{
    EXPECT_TRUE(parent->AddChild(child));
    child->Release();
    return child;
}

} // namespace GUITest
