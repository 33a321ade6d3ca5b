// The I-spy draw: an I-spy event makes the letter take down its previous list, draw groups of items at
// random from its full set as its new candidates, and list each group in the inventory's I-spy
// container as a text string "<group key>_i" counting the group's items.

#include <algorithm>
#include <numeric>
#include <vector>

#include "level/ISpyEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/SetLetter.h"
#include "objects/ContainerLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

// The items that share the name before their last "_".
struct SItemGroup
{
    CGString strKey;
    std::vector<int> items;
};

// The name before its last "_"; false for a name without one.
bool GroupKey(const CGString& strName, CGString& strKey)
{
    const int nCut = strName.ReverseFind(u'_');
    if (nCut < 0)
        return false;
    strKey.AssignLeft(strName.GetText(), nCut);
    return true;
}

// The list entry of a group: its key followed by "_i".
CGString EntryName(const CGString& strKey)
{
    CGString strEntry(strKey);
    strEntry.Append(u"_i");
    return strEntry;
}

// The object of that name and class in the frame, with a reference; null for an empty name and when it
// is missing or of another class.
CGLevelObject* FindObjectOfClass(CGLevelFrame& frame, const CGString& strName, int nClassID)
{
    if (strName.IsEmpty())
        return nullptr;
    CGLevelObject* pObject = frame.FindObject(strName.GetText());
    if (pObject && pObject->GetObjectClass() != nClassID)
        GERef_Reset(pObject);
    return pObject;
}

void RemoveNamedObject(CGContainerLevelObject& container, const WCHAR* pszName)
{
    if (CGLevelObject* pObject = container.FindObject(pszName))
    {
        container.RemoveObject(pObject);
        pObject->Release();
    }
}

// The groups in the order of their first items; items without "_" belong to none.
std::vector<SItemGroup> GroupItems(const CGISpyLetter& letter)
{
    std::vector<SItemGroup> groups;
    CGString strKey;
    for (int i = 0; i < letter.GetItemCount(); ++i)
    {
        if (!GroupKey(*letter.GetItem(i), strKey))
            continue;
        auto it =
            std::find_if(groups.begin(), groups.end(),
                         [&](const SItemGroup& group) { return group.strKey.Equals(strKey.GetText()); });
        if (it == groups.end())
            it = groups.insert(groups.end(), SItemGroup{strKey, {}});
        it->items.push_back(i);
    }
    return groups;
}

// The I-spy container of the root frame, made (under its name) when the frame has none; null when an
// object of another class has that name.
CGContainerLevelObject* ProvideContainer(CGLevelFrame& root, const CGString& strID)
{
    if (CGLevelObject* pObject = root.FindObject(strID.GetText()))
    {
        if (pObject->GetObjectClass() == EGLevObjClass_Container)
            return static_cast<CGContainerLevelObject*>(pObject);
        pObject->Release();
        return nullptr;
    }
    auto* pContainer = new CGContainerLevelObject();
    pContainer->SetName(strID.GetText());
    root.AddObject(pContainer);
    return pContainer;
}

} // namespace

bool CGISpyLetter::OnISpyEvent(CGLogicVM* pVM, CGEvent* pEvent)
{
    if (!pVM || !pEvent)
        return false;
    if (pEvent->GetEventID() != EGEventID_ISpy)
        return true;
    const auto& spy = *static_cast<CGISpyEvent*>(pEvent);
    CGLevelFrame* pRoot = pVM->GetRootFrame();
    if (!pRoot)
    {
        ClearCandidates();
        return true;
    }

    // The previous list leaves the container: the objects named like the candidates and the entries
    // of their groups.
    if (CGLevelObject* pOld = FindObjectOfClass(*pRoot, spy.m_strISpyContainerID, EGLevObjClass_Container))
    {
        auto* pContainer = static_cast<CGContainerLevelObject*>(pOld);
        CGString strKey;
        for (const CGString* pCandidate : m_arrCandidates)
        {
            RemoveNamedObject(*pContainer, pCandidate->GetText());
            if (GroupKey(*pCandidate, strKey))
                RemoveNamedObject(*pContainer, EntryName(strKey).GetText());
        }
        pOld->Release();
    }
    ClearCandidates();

    CGContainerLevelObject* pContainer = nullptr;
    CGLevelObject* pTemplate = nullptr;
    if (!spy.m_strISpyContainerID.IsEmpty() && !spy.m_strTemplateStringName.IsEmpty())
        pContainer = ProvideContainer(*pRoot, spy.m_strISpyContainerID);
    if (pContainer)
        pTemplate = pVM->FindTemplate(spy.m_strTemplateStringName.GetText(), EGLevObjClass_TextString, false);
    if (pTemplate)
        DrawList(*pRoot, *pContainer, *pTemplate, spy);
    if (pTemplate)
        pTemplate->Release();
    if (pContainer)
        pContainer->Release();
    pRoot->Release();
    return true;
}

void CGISpyLetter::DrawList(CGLevelFrame& root, CGContainerLevelObject& container,
                            CGLevelObject& stringTemplate, const CGISpyEvent& spy)
{
    const std::vector<SItemGroup> groups = GroupItems(*this);
    // The numbers of the groups not drawn yet.
    std::vector<int> left(groups.size());
    std::iota(left.begin(), left.end(), 0);
    const int nDraws = std::min<int>(spy.m_nSubSetElementsCount, static_cast<int>(groups.size()));

    int nTotal = 0;
    for (int nDraw = 0; nDraw < nDraws; ++nDraw)
    {
        const int nPick = WinRand() % static_cast<int>(left.size());
        const SItemGroup& group = groups[left[nPick]];
        left.erase(left.begin() + nPick);

        for (int nItem : group.items)
            AddCandidate(GetItem(nItem)->GetText());
        const int nItems = static_cast<int>(group.items.size());
        nTotal += nItems;

        if (auto* pEntry = static_cast<CGTextStringLevelObject*>(stringTemplate.Clone()))
        {
            container.AddObject(pEntry);
            pEntry->SetName(EntryName(group.strKey).GetText());
            pEntry->m_nCounter = nItems;
            pEntry->RefreshText();
            pEntry->Release();
        }
    }

    if (CGLevelObject* pNumber = FindObjectOfClass(root, spy.m_strNumberObjectID, EGLevObjClass_Number))
    {
        static_cast<CGNumberLevelObject*>(pNumber)->m_nTrueValue = nTotal;
        pNumber->Release();
    }
}

} // namespace GE20
