// The frame's object list, child frames, links, listeners and the look-ups through which the logic VM
// and the objects find what they need.

#include "level/LevelFrame.h"

#include <algorithm>
#include <vector>

#include "core/GLog.h"
#include "core/WorkBudget.h"
#include "level/CmdListener.h"
#include "level/EventArray.h"
#include "level/Level.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"
#include "objects/BalonMsgLevelObject.h"

namespace GE20
{

CGLevelFrame::CGLevelFrame() = default;

CGLevelFrame::~CGLevelFrame()
{
    // The destructor runs the same CleanUp, so the links are broken even for a frame that was
    // never cleaned explicitly.
    CleanUp();
}

CGLevelFrame* GELevel_AsLevelFrame(IGLVCAPI* pFrame)
{
    // Only an object whose CLSID matches is cast; null and objects of other classes give null.
    return pFrame && pFrame->GetCLSID() == CGLevelFrame::CLSID ? static_cast<CGLevelFrame*>(pFrame) : nullptr;
}

// ---- Objects ----

bool CGLevelFrame::AddObject(CGLevelObject* pObject)
{
    if (!pObject)
        return false;
    pObject->SetFrame(this);
    if (!m_arrObjects.AppendRef(pObject))
        return false;
    // Listeners hear ObjectsChanged only while m_blNotify is set.
    if (m_blNotify)
        NotifyListeners(EGFrameCmd_ObjectsChanged, nullptr);
    return true;
}

bool CGLevelFrame::SetObject(int nIndex, CGLevelObject* pObject)
{
    // The object is inserted, not replaced; nIndex may equal the count to append, e.g. with 3
    // objects index 3 appends and index 4 fails.
    if (!pObject || nIndex < 0 || nIndex > m_arrObjects.GetCount())
        return false;
    pObject->SetFrame(this);
    if (!m_arrObjects.InsertAtRef(nIndex, pObject))
        return false;
    if (m_blNotify)
        NotifyListeners(EGFrameCmd_ObjectsChanged, nullptr);
    return true;
}

bool CGLevelFrame::RemoveObjectAt(int nIndex)
{
    CGLevelObject* pObject = m_arrObjects.GetAt(nIndex);
    // GetAt is the only check on nIndex here; when it yields no object, the result is false.
    if (!pObject)
        return false;
    // The frame link is cleared before ReleaseAt drops the list's reference, which may be the last
    // one.
    pObject->SetFrame(nullptr);
    m_arrObjects.ReleaseAt(nIndex);
    if (m_blNotify)
        NotifyListeners(EGFrameCmd_ObjectsChanged, nullptr);
    return true;
}

bool CGLevelFrame::RemoveObject(CGLevelObject* pObject)
{
    const int nIndex = IndexOfObject(pObject);
    // Only the first occurrence of the object is removed.
    return nIndex >= 0 && RemoveObjectAt(nIndex);
}

int CGLevelFrame::IndexOfObject(CGLevelObject* pObject)
{
    if (!pObject)
        return -1;
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
        if (m_arrObjects.GetAt(i) == pObject)
            return i;
    return -1;
}

bool CGLevelFrame::GetWorldMatrix(CGMatrix4& mtxOut)
{
    // A frame places its objects with no transform of its own: always identity, always true.
    mtxOut.SetIdentity();
    return true;
}

template <class TTest> CGLevelObject* CGLevelFrame::FindObjectIf(LPCWSTR pszName, TTest test)
{
    if (!pszName)
        return nullptr;
    // Every look-up adds the length of the list it scans to the work meter.
    CGWorkMeter::Count(m_arrObjects.GetCount());
    for (CGLevelObject* pObject : m_arrObjects)
        if (GEParams_NameEquals(pObject->GetName(), pszName) && test(pObject->m_nFlags))
            return GERef_Get(pObject);
    return nullptr;
}

CGLevelObject* CGLevelFrame::FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded)
{
    // Every required bit must be set and every excluded bit clear; e.g. flags 0x6 with required
    // 0x2 and excluded 0x8 match, but not with excluded 0x4.
    return FindObjectIf(pszName, [=](DWORD dwFlags)
                        { return (dwFlags & dwRequired) == dwRequired && (dwFlags & dwExcluded) == 0; });
}

CGLevelObject* CGLevelFrame::FindObjectByMask(LPCWSTR pszName, DWORD dwMask)
{
    return FindObjectIf(pszName, [=](DWORD dwFlags) { return (dwFlags & dwMask) == dwMask; });
}

CGLevelObject* CGLevelFrame::FindObject(LPCWSTR pszName)
{
    return FindObjectIf(pszName, [](DWORD) { return true; });
}

CGLevelObject* CGLevelFrame::FindObjectByPath(LPCWSTR pszPath)
{
    CGWorkMeter::Count(m_arrObjects.GetCount());
    // Objects are searched in list order, each through its own path look-up, and the first hit
    // wins.
    for (CGLevelObject* pObject : m_arrObjects)
        if (CGLevelObject* pFound = pObject->FindObjectByPath(pszPath))
            return pFound;
    return nullptr;
}

CGLevelObject* CGLevelFrame::HitTestObjects(float x, float y, DWORD dwMask)
{
    CGLevelObject* pHit = nullptr;
    float fNearest = 0.0f;
    for (CGLevelObject* pObject : m_arrObjects)
    {
        float fDepth = 0.0f;
        // Objects lacking any bit of dwMask are skipped; a mask of 0 accepts every object.
        if ((pObject->m_nFlags & dwMask) != dwMask || !pObject->HitTest(x, y, &fDepth))
            continue;
        // The smaller depth wins, and with strict < a tie keeps the earlier object; e.g. depths
        // 0.5, 0.2, 0.2 pick the second.
        if (!pHit || fDepth < fNearest)
        {
            pHit = pObject;
            fNearest = fDepth;
        }
    }
    return GERef_Get(pHit);
}

int CGLevelFrame::CollectObjectsAtPoint(CGLevelObjectArray& arrList, float x, float y, DWORD dwMask)
{
    // Matches are appended after whatever arrList already holds, and the sort below orders those
    // earlier entries too.
    for (CGLevelObject* pObject : m_arrObjects)
        if ((pObject->m_nFlags & dwMask) == dwMask && pObject->HitTest(x, y, nullptr))
            arrList.AppendRef(pObject);
    // A merge sort stays within bounds although "equal within a tolerance" is not transitive.
    std::vector<CGLevelObject*> sorted(arrList.begin(), arrList.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](CGLevelObject* a, CGLevelObject* b)
                     { return GELevel_CompareObjectsByDepth(a, b) < 0; });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        arrList.SetAt(static_cast<int>(i), sorted[i]);
    // The result is the whole list's count, not only the new matches.
    return arrList.GetCount();
}

void CGLevelFrame::SortObjects(bool blAscending)
{
    // The sort reaches every level of the tree: this frame's list, the objects inside containers,
    // then each child frame.
    GELevel_SortObjectsByDepth(m_arrObjects, blAscending);
    for (CGLevelObject* pObject : m_arrObjects)
        if (pObject->IsContainer())
            pObject->SortObjects(blAscending);
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->SortObjects(blAscending);
}

float CGLevelFrame::GetAlpha()
{
    // The current alpha applies only while a fade runs; otherwise the frame is fully opaque.
    return m_nFadeState != EGLevFrameFade_None ? m_fCurAlpha : 1.0f;
}

// ---- Frames ----

IGLVCAPI* CGLevelFrame::GetParent()
{
    return GERef_Get(m_pParent);
}

bool CGLevelFrame::GetPath(CGString& strOut)
{
    // The parent writes its part first, so names run from the top down; strOut is not cleared, so
    // the caller passes an empty string.
    if (m_pParent)
        m_pParent->GetPath(strOut);
    strOut.Append(m_strName);
    strOut.AppendChar(u'\\');
    return true;
}

CGLevelFrame* CGLevelFrame::FindFrameByPath(LPCWSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const CGString strPath(pszPath);
    const int nSlash = strPath.FindBackslash();
    // Without a backslash, the whole path must be this frame's name, e.g. "Room".
    if (nSlash < 0)
        return m_strName.Equals(pszPath) ? GERef_Get(this) : nullptr;
    CGString strHead;
    strHead.AssignLeft(pszPath, nSlash);
    // The part before the backslash must name this frame; only then is the rest tried below.
    if (!m_strName.Equals(strHead.GetText()))
        return nullptr;
    const WCHAR* pszRest = pszPath + nSlash + 1;
    // An empty rest, as left by the trailing backslash GetPath writes, means this frame itself.
    if (*pszRest == 0)
        return GERef_Get(this);
    // Children are tried in order, each searching its own subtree, and the first hit wins.
    for (CGLevelFrame* pChild : m_arrChildren)
        if (CGLevelFrame* pFound = pChild->FindFrameByPath(pszRest))
            return pFound;
    return nullptr;
}

bool CGLevelFrame::AddChild(CGLevelFrame* pFrame)
{
    if (!pFrame || !m_arrChildren.AppendRef(pFrame))
        return false;
    // The child gets its parent and level here but not the VM; it takes the VM only at the next
    // SetLogicVM on an ancestor.
    pFrame->SetParentFrame(this);
    pFrame->SetLevel(m_pLevel);
    return true;
}

bool CGLevelFrame::RemoveChildAt(int nIndex)
{
    return m_arrChildren.ReleaseAt(nIndex);
}

bool CGLevelFrame::RemoveChild(CGLevelFrame* pFrame)
{
    const int nIndex = IndexOfChild(pFrame);
    return nIndex >= 0 && RemoveChildAt(nIndex);
}

int CGLevelFrame::IndexOfChild(CGLevelFrame* pFrame)
{
    if (!pFrame)
        return -1;
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
        if (m_arrChildren.GetAt(i) == pFrame)
            return i;
    return -1;
}

// ---- Links ----

void CGLevelFrame::SetLevel(CGLevel* pLevel)
{
    // The level is passed down the whole subtree.
    GERef_Set(m_pLevel, pLevel);
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->SetLevel(pLevel);
}

CGLevel* CGLevelFrame::GetLevel()
{
    return GERef_Get(m_pLevel);
}

void CGLevelFrame::SetParentFrame(CGLevelFrame* pFrame)
{
    GERef_Set(m_pParent, pFrame);
}

void CGLevelFrame::SetLogicVM(CGLogicVM* pVM)
{
    GERef_Set(m_pVM, pVM);
    // The VM is passed down the whole subtree.
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->SetLogicVM(pVM);
}

CGLogicVM* CGLevelFrame::GetLogicVM()
{
    return GERef_Get(m_pVM);
}

bool CGLevelFrame::HasCursorObject()
{
    // Without a VM there is no object on the cursor, so the result is false.
    return m_pVM && m_pVM->HasCursorObject();
}

bool CGLevelFrame::IsUILogicOn()
{
    // Without a level the UI logic counts as off.
    return m_pLevel && m_pLevel->IsUILogicOn();
}

// ---- Listeners ----

void CGLevelFrame::AddCmdListener(IGCmdListener* pListener)
{
    if (!pListener)
        return;
    // A listener that is already registered is not added twice, so it hears each notice only once.
    for (IGCmdListener* p : m_arrListeners)
        if (p == pListener)
            return;
    m_arrListeners.Append(pListener);
}

void CGLevelFrame::RemoveCmdListener(IGCmdListener* pListener)
{
    // Only the first match is removed; an unknown listener is ignored.
    for (int i = 0; i < m_arrListeners.GetCount(); ++i)
        if (m_arrListeners.GetAt(i) == pListener)
        {
            m_arrListeners.RemoveAt(i);
            return;
        }
}

void CGLevelFrame::NotifyListeners(int nCode, void* pData)
{
    // The listeners as they stand when the notice starts: a listener may remove itself (or another)
    // while it is told, and the others still hear this notice. One removed before its turn is not
    // called (it may be gone); one added meanwhile hears the next notice.
    TGArray<IGCmdListener*> arrTold;
    arrTold.AppendAll(m_arrListeners);
    for (IGCmdListener* pListener : arrTold)
        if (std::find(m_arrListeners.begin(), m_arrListeners.end(), pListener) != m_arrListeners.end())
            pListener->OnCmd(nCode, pData);
}

// ---- Through the level ----

LPCWSTR CGLevelFrame::GetLocString(LPCWSTR pszID)
{
    // Without a level the id itself comes back; with one, the level looks in its own table, then
    // the GUI manager's, then returns the id.
    return m_pLevel ? m_pLevel->TranslateString(pszID) : pszID;
}

CGImgFontR* CGLevelFrame::GetFont(LPCWSTR pszName)
{
    return m_pLevel ? m_pLevel->GetFont(pszName) : nullptr;
}

void CGLevelFrame::SelectMouseCursor(LPCWSTR pszName)
{
    if (m_pLevel)
        m_pLevel->SelectMouseCursor(pszName);
}

void CGLevelFrame::SelectMouseCursorStr(const CGString& strName)
{
    if (m_pLevel)
        m_pLevel->SelectMouseCursorStr(strName);
}

void CGLevelFrame::SetTextHint(LPCWSTR pszID)
{
    if (m_pLevel)
        m_pLevel->SetTextHint(pszID);
}

LPCWSTR CGLevelFrame::GetTextHint()
{
    // Without a level there is no hint, and the result is null.
    return m_pLevel ? m_pLevel->GetTextHint() : nullptr;
}

CGERenderer* CGLevelFrame::GetRenderer()
{
    return m_pLevel ? m_pLevel->GetRenderer() : nullptr;
}

// ---- Objects, variables and predicates ----

void CGLevelFrame::ResetObjects()
{
    // Every object in this frame is reset, then every object in each child frame, down the whole
    // tree.
    for (CGLevelObject* pObject : m_arrObjects)
        pObject->Reset();
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->ResetObjects();
}

void CGLevelFrame::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGLevelObject* pObject : m_arrObjects)
        pObject->OnRecreateResources(pRenderer, nKind);
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->OnRecreateResources(pRenderer, nKind);
}

void CGLevelFrame::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGLevelObject* pObject : m_arrObjects)
        pObject->OnFreeResources(pRenderer, nKind);
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->OnFreeResources(pRenderer, nKind);
}

int CGLevelFrame::CountShownObjectsInCategory(int nCategory)
{
    int nCount = 0;
    for (CGLevelObject* pObject : m_arrObjects)
    {
        // Only objects that are shown or still fading and in the asked category count.
        if (!pObject->IsShownOrFading() || pObject->m_nInventoryCategory != nCategory)
            continue;
        // In the default category text strings are left out; e.g. two items and one text string
        // count 2.
        if (nCategory == EGLevObjInventoryCategory_Default &&
            pObject->GetObjectClass() == EGLevObjClass_TextString)
            continue;
        ++nCount;
    }
    return nCount;
}

int CGLevelFrame::CloseAllModalBalloons()
{
    int nClosed = 0;
    // Only balloons in this frame's own list are closed, not those in child frames; the count is
    // of Close calls that returned true.
    for (CGLevelObject* pObject : m_arrObjects)
        if (pObject->GetObjectClass() == EGLevObjClass_BalonMsg &&
            static_cast<CGBalonMsgLevelObject*>(pObject)->Close())
            ++nClosed;
    return nClosed;
}

template <class TTest> CGBasicLogicVariable* CGLevelFrame::FindVariableIf(LPCWSTR pszName, TTest test)
{
    if (!pszName)
        return nullptr;
    CGWorkMeter::Count(m_arrVariables.GetCount());
    for (CGBasicLogicVariable* pVariable : m_arrVariables)
        if (pVariable->m_strName.Equals(pszName) && test(pVariable))
            return GERef_Get(pVariable);
    return nullptr;
}

CGBasicLogicVariable* CGLevelFrame::FindLogicVariable(LPCWSTR pszName)
{
    return FindVariableIf(pszName, [](CGBasicLogicVariable*) { return true; });
}

CGBasicLogicVariable* CGLevelFrame::FindTrueVariable(LPCWSTR pszName)
{
    // A false variable of the same name earlier in the list is passed over, and a later true one
    // is returned.
    return FindVariableIf(pszName, [](CGBasicLogicVariable* p) { return p->GetValue(); });
}

CGBasicLogicVariable* CGLevelFrame::FindFalseVariable(LPCWSTR pszName)
{
    return FindVariableIf(pszName, [](CGBasicLogicVariable* p) { return !p->GetValue(); });
}

CGPredicate* CGLevelFrame::FindPredicate(LPCWSTR pszName)
{
    if (!pszName)
        return nullptr;
    // A predicate without a name stands for any name.
    for (CGPredicate* pPredicate : m_arrPredicates)
        if (pPredicate->m_strName.Compare(pszName) == 0)
            return pPredicate;
    return nullptr;
}

// ---- The walk up the tree ----

SGFrameChainWalk::~SGFrameChainWalk()
{
    // A walk ended early releases the frame it still holds.
    GERef_Reset(m_pCurrent);
}

void GELevel_FrameChainBegin(SGFrameChainWalk& walk, CGLevelFrame* pFrame)
{
    // The walk takes its own reference on the start frame.
    GERef_Set(walk.m_pCurrent, pFrame);
}

CGLevelFrame* GELevel_FrameChainNext(SGFrameChainWalk& walk)
{
    CGLevelFrame* pFrame = walk.m_pCurrent;
    if (!pFrame)
        return nullptr;
    // The walk moves on to the parent, holding a new reference; after the top frame it holds null
    // and the next call returns null.
    walk.m_pCurrent = GERef_Get(pFrame->GetParentFrame());
    // The walk's reference on the frame becomes the caller's.
    return pFrame;
}

} // namespace GE20
