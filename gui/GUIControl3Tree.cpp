// CGUIControl3: the child operations (a control without children answers them all as failures),
// path lookup and the operations on a child by id.

#include "gui/GUIControl3.h"

namespace GE20
{

namespace
{

// Whether the first n units of the text are exactly the id (n units long).
bool IDEquals(const CGString& strID, const WCHAR* pszText, int n)
{
    // Checking the length first means a longer id never matches the front of the text. The text
    // must have at least n units. For example, n = 4 compares the id against "Main", the front of
    // "Main\\Panel".
    if (strID.GetLength() != n)
        return false;
    const WCHAR* pszID = strID.GetText();
    for (int i = 0; i < n; ++i)
        if (pszID[i] != pszText[i])
            return false;
    return true;
}

// The index of the first backslash, or -1 when there is none.
int FindBackslash(const WCHAR* pszText)
{
    for (int i = 0; pszText[i]; ++i)
        if (pszText[i] == u'\\')
            return i;
    return -1;
}

int Length(const WCHAR* pszText)
{
    int n = 0;
    while (pszText[n])
        ++n;
    return n;
}

} // namespace

// A control of this class has no children, so each child operation fails with false, 0, -1 or
// null.
bool CGUIControl3::IsContainer()
{
    return false;
}

int CGUIControl3::GetChildCount()
{
    return 0;
}

CGUIControl3* CGUIControl3::GetChild(int)
{
    return nullptr;
}

bool CGUIControl3::AddChild(CGUIControl3*)
{
    return false;
}

bool CGUIControl3::InsertChild(int, CGUIControl3*)
{
    return false;
}

bool CGUIControl3::RemoveChildAt(int)
{
    return false;
}

bool CGUIControl3::RemoveChild(CGUIControl3*)
{
    return false;
}

bool CGUIControl3::SwapChildren(int, int)
{
    return false;
}

int CGUIControl3::IndexOfChild(CGUIControl3*)
{
    return -1;
}

CGUIControl3* CGUIControl3::FindChild(const WCHAR*)
{
    return nullptr;
}

CGUIControl3* CGUIControl3::ChildAtPoint(float, float)
{
    return nullptr;
}

// The path is a series of ids split by backslashes, and the first id must be this control's, as in
// "Root\\Panel" or the "Root\\Panel\\" that GetPath makes. Any control found is returned with a
// reference added, which the caller must release.
CGUIControl3* CGUIControl3::FindByPath(const WCHAR* pszPath, const WCHAR* pszChildID)
{
    // Without a path, the child id is matched against this control's own id.
    if (!pszPath)
    {
        if (!pszChildID || !IDEquals(m_strID, pszChildID, Length(pszChildID)))
            return nullptr;
        AddRef();
        return this;
    }
    const int nSlash = FindBackslash(pszPath);
    if (nSlash < 0)
    {
        if (!IDEquals(m_strID, pszPath, Length(pszPath)))
            return nullptr;
    }
    else
    {
        if (!IDEquals(m_strID, pszPath, nSlash))
            return nullptr;
        const WCHAR* pszRest = pszPath + nSlash + 1;
        // An empty rest, left by a trailing backslash, ends the path at this control.
        if (*pszRest)
        {
            const int nCount = GetChildCount();
            for (int i = 0; i < nCount; ++i)
            {
                // The reference from GetChild is released at once; a control that is found holds
                // its own reference from the recursive call.
                CGUIControl3* pChild = GetChild(i);
                if (!pChild)
                    continue;
                CGUIControl3* pFound = pChild->FindByPath(pszRest, pszChildID);
                pChild->Release();
                if (pFound)
                    return pFound;
            }
            return nullptr;
        }
    }
    // The path ends at this control.
    if (pszChildID)
        return IsContainer() ? FindChild(pszChildID) : nullptr;
    AddRef();
    return this;
}

void CGUIControl3::GetPath(CGString& strOut)
{
    // Builds the path from the root down: the root clears the string, and each level appends its
    // id and a backslash. A child Panel of Root gives "Root\\Panel\\". The reference from
    // GetParent is released after use.
    if (CGUIControl3* pParent = GetParent())
    {
        pParent->GetPath(strOut);
        pParent->Release();
    }
    else
    {
        strOut.Clear();
    }
    strOut.Append(m_strID);
    strOut.AppendChar(u'\\');
}

bool CGUIControl3::SetChildText(const WCHAR* pszID, const WCHAR* pszText)
{
    // Each of these methods passes WithChild the id, a value of the lambda's return type, and a
    // lambda that runs on the child.
    return WithChild(pszID, false, [&](CGUIControl3* pChild) { return pChild->SetText(pszText); });
}

const WCHAR* CGUIControl3::GetChildText(const WCHAR* pszID)
{
    // The text stays valid after the release: this control still holds the child.
    return WithChild(pszID, static_cast<const WCHAR*>(nullptr),
                     [](CGUIControl3* pChild) { return pChild->GetText(); });
}

DWORD CGUIControl3::ModifyChildGUIFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear)
{
    return WithChild(pszID, DWORD{0},
                     [&](CGUIControl3* pChild) { return pChild->ModifyGUICtrlFlags(dwSet, dwClear); });
}

DWORD CGUIControl3::ModifyChildStateFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear)
{
    return WithChild(pszID, DWORD{0},
                     [&](CGUIControl3* pChild) { return pChild->ModifyCtrlStateFlags(dwSet, dwClear); });
}

DWORD CGUIControl3::ModifyChildMsgEventFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear)
{
    return WithChild(pszID, DWORD{0},
                     [&](CGUIControl3* pChild) { return pChild->ModifyMsgEventFlags(dwSet, dwClear); });
}

bool CGUIControl3::ShowChild(const WCHAR* pszID, bool blShow)
{
    // The lambda sets or clears only the child's Visible bit and then answers true.
    return WithChild(pszID, false,
                     [&](CGUIControl3* pChild)
                     {
                         if (blShow)
                             pChild->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
                         else
                             pChild->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
                         return true;
                     });
}

bool CGUIControl3::IsChildVisible(const WCHAR* pszID)
{
    return WithChild(pszID, false, [](CGUIControl3* pChild) { return pChild->IsVisible(); });
}

} // namespace GE20
