/*
 * Keeps the children in a reference-holding array and links each one to this container's frame and
 * to the container as its parent object. Events, flag changes, time updates and resource calls are
 * passed to the children, mostly through shared helpers. Render pushes the container's own matrix,
 * so the children draw in its space, while hit tests, depth and bounds undo only the container's
 * position. SaveBinary writes the base record, then this block, then each child's whole record.
 * LoadBinary reads them back in the same order and stops at the first child it cannot read.
 */
#include "objects/ContainerLevelObject.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGroup.h"
#include "objects/ObjectMatrix.h"
#include "objects/OwnedChild.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Each value matches its entry's position in s_Entries, with the group-begin entry at 0, so adding
// or moving a row means changing this list the same way.
enum EParam
{
    EParam_ID = 1,
    EParam_Pos,
    EParam_Scale,
    EParam_AngleZ,
    EParam_RemoveIfDeadChilds,
};

const SEditParamEntry s_Entries[] = {
    {u"Container Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_strID", EGParamType_String, u"ObjectID"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_blRemoveIfDeadChilds", EGParamType_Bool, u"Remove If Dead Childs"},
    {u"__Container Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The smallest bytes a child record can take: its class id and its base version.
constexpr int MIN_CHILD_RECORD_BYTES = 8;

} // namespace

GE_PARAM_LIST_IMPL(CGContainerLevelObject, CGLevelObject, s_Table);

CGContainerLevelObject::CGContainerLevelObject()
{
    // The container is visible and gets time updates by default, and both flags are in the
    // available set, so they can also be switched off.
    m_nCLSID = EGLevObjClass_Container;
    m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    m_nAvailableFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
}

CGContainerLevelObject::~CGContainerLevelObject()
{
    // The qualified call runs this class's Clear, which lets go of the children before the base
    // part goes.
    CGContainerLevelObject::Clear();
}

void CGContainerLevelObject::Clear()
{
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    // One holding objects of its own that nothing else holds is cleared first, which lets go of its own;
    // one held elsewhere stays whole.
    for (CGLevelObject* pChild : m_arrChildren)
        GELevel_LetGoOfChild(*pChild);
    // Drops the array's reference to each child; a child that is held elsewhere stays alive.
    m_arrChildren.ReleaseAll();
    CGLevelObject::Clear();
}

void CGContainerLevelObject::Adopt(CGLevelObject* pChild)
{
    pChild->SetFrame(m_pFrame);
    pChild->SetParentObject(this);
}

bool CGContainerLevelObject::AddObject(CGLevelObject* pObject)
{
    // A null object adds nothing and returns false.
    if (!pObject)
        return false;
    Adopt(pObject);
    // AppendRef adds a reference of its own, so the caller still releases the one it holds, as
    // LoadBinary does.
    return m_arrChildren.AppendRef(pObject);
}

bool CGContainerLevelObject::RemoveObjectAt(int nIndex)
{
    CGLevelObject* pChild = m_arrChildren.GetAt(nIndex);
    if (!pChild)
        return false;
    // Both links are cleared before the release, which may drop the last reference to the child.
    pChild->SetParentObject(nullptr);
    pChild->SetFrame(nullptr);
    return m_arrChildren.ReleaseAt(nIndex);
}

bool CGContainerLevelObject::RemoveObject(CGLevelObject* pObject)
{
    // IndexOfObject gives -1 for an object this container does not hold.
    return RemoveObjectAt(IndexOfObject(pObject));
}

int CGContainerLevelObject::IndexOfObject(CGLevelObject* pObject)
{
    // Because of the null test, a null pointer never matches, even though a null child cannot be
    // in the list.
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
        if (pObject && m_arrChildren.GetAt(i) == pObject)
            return i;
    return -1;
}

bool CGContainerLevelObject::SetFrame(IGLVCAPI* pFrame)
{
    // The base is set first and every child gets the same frame; only the base's result is
    // returned.
    const bool blSet = CGLevelObject::SetFrame(pFrame);
    GEObjects_ForEach(m_arrChildren, [pFrame](CGLevelObject* pChild) { pChild->SetFrame(pFrame); });
    return blSet;
}

void CGContainerLevelObject::GetWorldPos(CGVector3& vOut)
{
    // Adds the container's position to the holder's world position: a holder at (10,20,0) and
    // m_vPos (5,5,1) give (15,25,1).
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

bool CGContainerLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxObject;
    GEMath_BuildObjectWorldMatrix(*this, mtxObject);
    GEMath_AppendHolderMatrix(*this, mtxObject, mtxOut);
    return true;
}

CGLevelObject* CGContainerLevelObject::FindObjectByPath(LPCWSTR pszPath)
{
    if (CGLevelObject* pSelf = CGLevelObject::FindObjectByPath(pszPath))
        return pSelf;
    return GEObjects_FindByPath(*this, m_arrChildren, m_strID.GetText(), pszPath);
}

CGLevelObject* CGContainerLevelObject::FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded)
{
    // A child matches when all the dwRequired bits are set and no dwExcluded bit is: flags 0b0110
    // with required 0b0010 and excluded 0b1000 match.
    return GEObjects_FindChild(
        m_arrChildren, pszName,
        [=](DWORD dwFlags) { return (dwFlags & dwRequired) == dwRequired && (dwFlags & dwExcluded) == 0; });
}

CGLevelObject* CGContainerLevelObject::FindObjectByMask(LPCWSTR pszName, DWORD dwMask)
{
    return GEObjects_FindChild(m_arrChildren, pszName,
                               [=](DWORD dwFlags) { return (dwFlags & dwMask) == dwMask; });
}

CGLevelObject* CGContainerLevelObject::FindObject(LPCWSTR pszName)
{
    // Every flag value is accepted, so only the name decides.
    return GEObjects_FindChild(m_arrChildren, pszName, [](DWORD) { return true; });
}

CGLevelObject* CGContainerLevelObject::HitTestObjects(float x, float y, DWORD dwMask)
{
    // The container's position is passed so that the point is tested in the children's local
    // space.
    return GEObjects_HitTestNearest(m_arrChildren, m_vPos, x, y, dwMask);
}

bool CGContainerLevelObject::GetPath(CGString& strOut)
{
    return GEObjects_GetPath(*this, m_strID.GetText(), strOut);
}

void CGContainerLevelObject::SortObjects(bool blAscending)
{
    GELevel_SortObjectsByDepth(m_arrChildren, blAscending);
}

CGLevelObject* CGContainerLevelObject::Clone()
{
    auto* pClone = new CGContainerLevelObject();
    // CopyContainerFrom assigns the ID, so the suffix must come after it: "cont_" becomes
    // "cont__clone".
    pClone->CopyContainerFrom(this);
    pClone->m_strID.Append(u"_clone");
    return pClone;
}

void CGContainerLevelObject::CopyContainerFrom(CGContainerLevelObject* pSource)
{
    if (!pSource)
        return;
    m_strID = pSource->m_strID;
    m_vPos = pSource->m_vPos;
    // By index up to the count of before: copied from itself, the clones appended are not cloned again.
    const int nCount = pSource->m_arrChildren.GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelObject* pCopy = pSource->m_arrChildren.GetAt(i)->Clone();
        // A child whose Clone gives null is skipped, so the copy may hold fewer children than the
        // source.
        if (!pCopy)
            continue;
        Adopt(pCopy);
        // Append, not AppendRef: the clone's new reference is kept as the array's own, so no
        // Release follows.
        m_arrChildren.Append(pCopy);
    }
    m_blRemoveIfDeadChilds = pSource->m_blRemoveIfDeadChilds;
    CopyFrom(pSource);
}

bool CGContainerLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    // The base sees the event first, then each child. Any non-null event returns true, whether or
    // not it was handled.
    CGLevelObject::OnEvent(pEvent);
    GEObjects_ForEach(m_arrChildren, [pEvent](CGLevelObject* pChild) { pChild->OnEvent(pEvent); });
    return true;
}

void CGContainerLevelObject::OnFlagsChanged(DWORD dwSet, DWORD dwCleared)
{
    // The children take the switch before the container's own flags change.
    GEObjects_PassFlagsDown(m_arrChildren, dwSet, dwCleared);
    CGLevelObject::OnFlagsChanged(dwSet, dwCleared);
}

void CGContainerLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    GEObjects_ForEach(m_arrChildren,
                      [=](CGLevelObject* pChild) { pChild->AttachResources(pRenderer, pSndManager); });
}

void CGContainerLevelObject::OnLoaded()
{
    GEObjects_ForEach(m_arrChildren, [](CGLevelObject* pChild) { pChild->OnLoaded(); });
}

void CGContainerLevelObject::Reset()
{
    GEObjects_ForEach(m_arrChildren, [](CGLevelObject* pChild) { pChild->Reset(); });
}

void CGContainerLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    GEObjects_ForEach(m_arrChildren,
                      [=](CGLevelObject* pChild) { pChild->OnRecreateResources(pRenderer, nKind); });
}

void CGContainerLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    GEObjects_ForEach(m_arrChildren,
                      [=](CGLevelObject* pChild) { pChild->OnFreeResources(pRenderer, nKind); });
}

bool CGContainerLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    CGMatrix4 mtxRender;
    // The position and the current scale are built into one matrix; while vibration time remains,
    // a random shake is added to the x and y translation.
    GEMath_BuildObjectRenderMatrix(*this, m_fCurScale, mtxRender);
    if (m_fVibroTime > 0.0f)
    {
        mtxRender.m[3][0] += RandomShake();
        mtxRender.m[3][1] += RandomShake();
    }
    // The push and pop bracket the children's drawing, so their transforms do not leak into later
    // objects.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxRender);
    GEObjects_RenderShown(m_arrChildren, pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

int CGContainerLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A nonzero result from the base ends the update before the children are updated.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    GEObjects_UpdateChildren(m_arrChildren, nStamp, fDt);
    return 0;
}

bool CGContainerLevelObject::IsAlive()
{
    // Without remove-if-dead the container is always alive; with it, a container with no children
    // is dead.
    if (!m_blRemoveIfDeadChilds)
        return true;
    bool blAlive = false;
    GEObjects_ForEach(m_arrChildren,
                      [&blAlive](CGLevelObject* pChild) { blAlive = blAlive || pChild->IsAlive(); });
    return blAlive;
}

float CGContainerLevelObject::GetDepth()
{
    return GEObjects_NearestDepth(m_arrChildren, m_vPos);
}

bool CGContainerLevelObject::HitTest(float x, float y, float* pDepth)
{
    return GEObjects_HitTest(m_arrChildren, m_vPos, x, y, pDepth);
}

bool CGContainerLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GEObjects_UnionRect(m_arrChildren, m_vPos, pRect, blWorld);
}

bool CGContainerLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ).String(m_strID);
    // The flag is written as one byte, then the child count, which the loader needs before it
    // reads the child records.
    out.Byte(m_blRemoveIfDeadChilds).Int(m_arrChildren.GetCount());
    for (CGLevelObject* pChild : m_arrChildren)
        out.Also(pChild->SaveBinary(file));
    return out.Ok();
}

bool CGContainerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // Stays 0 if the read fails; later reads then also fail, which Ok reports.
    std::int32_t nVersion = 0;
    in.Int(nVersion).Vector3(m_vPos);
    // Version 1 records keep the scale and angle the object already has.
    if (nVersion >= 2)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    in.String(m_strID);
    if (nVersion >= 3)
        in.Byte(m_blRemoveIfDeadChilds);
    std::int32_t nCount = 0;
    // Ok here covers every read since the base record, so a short header fails before any child is
    // read.
    if (!in.Int(nCount).Ok())
        return false;
    // For example, a count of 1000 needs room for at least 8000 bytes at MIN_CHILD_RECORD_BYTES
    // each; a larger count is refused before any allocation.
    if (!GERecord_CountFits(file, nCount, MIN_CHILD_RECORD_BYTES))
    {
        GELog_Print(nullptr,
                    u"CGContainerLevelObject::LoadBinary(%s) error: %d children do not fit in the file",
                    m_strID.GetText(), nCount);
        return false;
    }
    for (int i = 0; i < nCount; ++i)
    {
        bool blLoaded = false;
        CGLevelObject* pChild = GELevel_ReadLevelObject(file, pRenderer, pSndManager, &blLoaded);
        if (pChild)
        {
            // A child that was only partly read is still added before the read fails, so Clear or
            // the destructor releases it.
            AddObject(pChild);
            pChild->Release();
        }
        if (!blLoaded)
        {
            GELog_Print(nullptr,
                        u"CGContainerLevelObject::LoadBinary(%s) error: child %d of %d could not be read",
                        m_strID.GetText(), i, nCount);
            return false;
        }
    }
    return true;
}

SEditParamField CGContainerLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ID:
        return SEditParamField::String(m_strID);
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        // Angle, not Float: m_fAngleZ is held in radians.
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_RemoveIfDeadChilds:
        return SEditParamField::Bool(m_blRemoveIfDeadChilds);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

CEditParams* CGContainerLevelObject::QueryInterface(int nInterfaceID)
{
    // Exposes the controllable interface that GetParamPtr serves.
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGContainerLevelObject::GetParamPtr(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Pos ? &m_vPos.x : nullptr;
}

} // namespace GE20
