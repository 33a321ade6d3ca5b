/*
 * Moves a list of child level objects along one shared time curve and draws them inside its own
 * pulse matrix. Each child is paired by index with an attachment that holds its own curve clock
 * and last point, so m_arrObjects and m_arrAttachments must always grow and shrink together
 * through Attach and Detach. Each time update advances every child's clock, places the child at
 * the curve's x and y, and can turn the child along the curve's direction. When a curve answers a
 * point below z = 0, the attachment's clock is restarted and the path's flags are changed. Events,
 * flags, resources, searches, hit tests and rectangles are handed on to the children. The record
 * holds the curve and then one versioned attachment with its object for each child.
 */
#include "objects/PathLevelObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/TimeFunction.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGroup.h"
#include "objects/ObjectMatrix.h"
#include "objects/OwnedChild.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Values match the indices that s_Table.IndexOf returns: entry 0 of s_Entries is the group opener,
// so the order of the two must stay the same.
enum EParam
{
    EParam_Pos = 1,
    EParam_UseDirection,
    EParam_Func,
};

const SEditParamEntry s_Entries[] = {
    {u"Path Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blUseDirection", EGParamType_Bool, u"Use Direction"},
    {u"m_pFunc", EGParamType_Object, u"Move Function"},
    {u"__Path Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The 52 bytes per attachment are the least that ReadAttachment needs before the object record,
// and they bound the count that is read before the loop starts.
constexpr float TWO_PI = 6.2831855f;
// The smallest bytes an attachment takes: version, three vectors, time, factor and presence.
constexpr int MIN_ATTACHMENT_BYTES = 4 + 3 * 12 + 4 + 4 + 4;

bool IsFunctionParam(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Func;
}

// The turn of an object heading along the unit direction: minus the angle from the x axis, measured
// clockwise on screen (y down) through a full turn. Rounding can push the x of a unit vector past 1
// in size, so it is held within the domain of acos.
float HeadingAngle(const CGVector3& vDirection)
{
    // Example: direction (0, -1) gives acos(0) = π/2; y is negative, so the angle becomes 3π/2 and
    // the result is -3π/2. Direction (0, 1) gives -π/2.
    float fAngle = std::acos(std::clamp(vDirection.x, -1.0f, 1.0f));
    if (vDirection.y < 0.0f)
        fAngle = TWO_PI - fAngle;
    return -fAngle;
}

} // namespace

GE_PARAM_LIST_IMPL(CGPathLevelObject, CGLevelObject, s_Table);

// Puts the attachment at the start of the curve: zero point, second vector and clock, and the
// third vector along +x. fFactor is not touched.
void SGPathAttachment::Restart()
{
    vPoint.Set(0.0f, 0.0f, 0.0f);
    vSecond.Set(0.0f, 0.0f, 0.0f);
    fTime = 0.0f;
    vThird.Set(1.0f, 0.0f, 0.0f);
}

CGPathLevelObject::CGPathLevelObject()
{
    m_nCLSID = EGLevObjClass_Path;
    m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    // Flags are added to those the base already offers rather than replacing them.
    m_nAvailableFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
}

CGPathLevelObject::~CGPathLevelObject()
{
    CGPathLevelObject::Clear();
}

void CGPathLevelObject::Clear()
{
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    // One holding objects of its own that nothing else holds is cleared first, which lets go of its own;
    // one held elsewhere stays whole.
    for (CGLevelObject* pObject : m_arrObjects)
        GELevel_LetGoOfChild(*pObject);
    // Drops this path's references; the attachments, which only this path owns, are deleted with
    // them.
    m_arrObjects.ReleaseAll();
    m_arrAttachments.DeleteAndFree();
    GERef_Reset(m_pFunc);
    CGLevelObject::Clear();
}

void CGPathLevelObject::SetFunction(CGTimeFunction* pFunction)
{
    GERef_Set(m_pFunc, pFunction);
}

// ---- Properties ----

LPCWSTR CGPathLevelObject::GetParamTypeName(LPCWSTR pszName)
{
    return IsFunctionParam(pszName) ? u"CEditParams_TimeFunction" : CGLevelObject::GetParamTypeName(pszName);
}

bool CGPathLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only an object value for "m_pFunc" is handled here; any other name or value type goes to the
    // base.
    if (!IsFunctionParam(pszName) || value.m_nType != EGParamType_Object)
        return CGLevelObject::SetParam(pszName, value);
    CEditParams* pObject = value.GetObject();
    const int nClassID = pObject ? pObject->GetCLSID() : 0;
    // Only the ellipse and spline classes can be set as the curve; setting null clears it.
    const bool blCurve =
        nClassID == GE_CLSID_ELLIPSE_TIME_FUNCTION || nClassID == GE_CLSID_SPLINE_VECTOR_FUNCTION;
    if (blCurve || !pObject)
        SetFunction(static_cast<CGTimeFunction*>(pObject));
    // The object from the value is released in every case, whether it was kept or refused; a
    // refused class returns false and leaves the curve unchanged.
    if (pObject)
        pObject->Release();
    return blCurve || !pObject;
}

bool CGPathLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsFunctionParam(pszName))
        return CGLevelObject::GetParam(pszName, value);
    value.SetObject(m_pFunc);
    return true;
}

int CGPathLevelObject::GetParamClassCount(LPCWSTR pszName)
{
    return IsFunctionParam(pszName) ? GETimeFunction_GetClassCount()
                                    : CGLevelObject::GetParamClassCount(pszName);
}

int CGPathLevelObject::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return IsFunctionParam(pszName) ? GETimeFunction_GetClassIDAt(nIndex)
                                    : CGLevelObject::GetParamClassIDAt(pszName, nIndex);
}

LPCWSTR CGPathLevelObject::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    // The class name is looked up through the class ID at that index, not by the index itself.
    return IsFunctionParam(pszName) ? GETimeFunction_GetClassName(GETimeFunction_GetClassIDAt(nIndex))
                                    : CGLevelObject::GetParamClassNameAt(pszName, nIndex);
}

bool CGPathLevelObject::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (!IsFunctionParam(pszName))
        return CGLevelObject::CreateParamObject(pszName, nKindID);
    // The old curve is released first, so a failed create leaves the path with no curve.
    GERef_Reset(m_pFunc);
    m_pFunc = GETimeFunction_Create(nKindID);
    return m_pFunc != nullptr;
}

SEditParamField CGPathLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_UseDirection:
        return SEditParamField::Bool(m_blUseDirection);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

// ---- The attached objects ----

void CGPathLevelObject::Attach(CGLevelObject* pObject, SGPathAttachment* pAttachment)
{
    // The child takes this path's frame and parent link before it is listed, so later lookups
    // through it reach the path.
    pObject->SetFrame(m_pFrame);
    pObject->SetParentObject(this);
    m_arrObjects.AppendRef(pObject);
    m_arrAttachments.Append(pAttachment);
}

void CGPathLevelObject::Detach(int nIndex)
{
    CGLevelObject* pObject = m_arrObjects.GetAt(nIndex);
    pObject->SetParentObject(nullptr);
    pObject->SetFrame(nullptr);
    m_arrObjects.ReleaseAt(nIndex);
    // The object and its attachment at the same index go together, keeping the two lists paired.
    m_arrAttachments.DeleteAt(nIndex);
}

bool CGPathLevelObject::AddObject(CGLevelObject* pObject)
{
    if (!pObject)
        return false;
    Attach(pObject, new SGPathAttachment());
    return true;
}

bool CGPathLevelObject::RemoveObjectAt(int nIndex)
{
    // The extra reference keeps the object alive through Detach so that it can be cleared, then it
    // is released.
    CGLevelObject* pObject = m_arrObjects.GetItemAddRef(nIndex);
    if (!pObject)
        return false;
    Detach(nIndex);
    pObject->Clear();
    pObject->Release();
    return true;
}

bool CGPathLevelObject::RemoveObject(CGLevelObject* pObject)
{
    const int nIndex = IndexOfObject(pObject);
    if (nIndex < 0)
        return false;
    // Unlike RemoveObjectAt, the object is detached but not cleared.
    Detach(nIndex);
    return true;
}

int CGPathLevelObject::IndexOfObject(CGLevelObject* pObject)
{
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
        if (pObject && m_arrObjects.GetAt(i) == pObject)
            return i;
    return -1;
}

void CGPathLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

// The position is added after the holder's transform, in the holder's world units, as GetWorldPos
// adds it.
bool CGPathLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxTranslation;
    mtxTranslation.SetTranslationVec(m_vPos);
    CGMatrix4 mtxHolder;
    if (CGLevelObject::GetWorldMatrix(mtxHolder))
        mtxHolder.Multiply(mtxTranslation, mtxOut);
    else
        mtxOut = mtxTranslation;
    return true;
}

CGLevelObject* CGPathLevelObject::FindObjectByPath(LPCWSTR pszPath)
{
    // The path itself is checked first; only then is the path searched among the children under
    // this path's name.
    if (CGLevelObject* pSelf = CGLevelObject::FindObjectByPath(pszPath))
        return pSelf;
    return GEObjects_FindByPath(*this, m_arrObjects, m_strID.GetText(), pszPath);
}

CGLevelObject* CGPathLevelObject::FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded)
{
    return GEObjects_FindChild(
        m_arrObjects, pszName,
        [=](DWORD dwFlags) { return (dwFlags & dwRequired) == dwRequired && (dwFlags & dwExcluded) == 0; });
}

CGLevelObject* CGPathLevelObject::FindObjectByMask(LPCWSTR pszName, DWORD dwMask)
{
    return GEObjects_FindChild(m_arrObjects, pszName,
                               [=](DWORD dwFlags) { return (dwFlags & dwMask) == dwMask; });
}

CGLevelObject* CGPathLevelObject::FindObject(LPCWSTR pszName)
{
    return GEObjects_FindChild(m_arrObjects, pszName, [](DWORD) { return true; });
}

CGLevelObject* CGPathLevelObject::HitTestObjects(float x, float y, DWORD dwMask)
{
    return GEObjects_HitTestNearest(m_arrObjects, m_vPos, x, y, dwMask);
}

bool CGPathLevelObject::GetPath(CGString& strOut)
{
    return GEObjects_GetPath(*this, m_strID.GetText(), strOut);
}

bool CGPathLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    // The base's answer is ignored: every child also gets each event, and any non-null event
    // returns true.
    CGLevelObject::OnEvent(pEvent);
    GEObjects_ForEach(m_arrObjects, [pEvent](CGLevelObject* pObject) { pObject->OnEvent(pEvent); });
    return true;
}

void CGPathLevelObject::OnFlagsChanged(DWORD dwSet, DWORD dwCleared)
{
    // Children get the change before the path's own base handling runs.
    GEObjects_PassFlagsDown(m_arrObjects, dwSet, dwCleared);
    CGLevelObject::OnFlagsChanged(dwSet, dwCleared);
}

void CGPathLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // The path keeps no renderer of its own; only the children get the resources.
    GEObjects_ForEach(m_arrObjects,
                      [=](CGLevelObject* pObject) { pObject->AttachResources(pRenderer, pSndManager); });
}

void CGPathLevelObject::OnLoaded()
{
    GEObjects_ForEach(m_arrObjects, [](CGLevelObject* pObject) { pObject->OnLoaded(); });
}

void CGPathLevelObject::Reset()
{
    GEObjects_ForEach(m_arrObjects, [](CGLevelObject* pObject) { pObject->Reset(); });
}

void CGPathLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    GEObjects_ForEach(m_arrObjects,
                      [=](CGLevelObject* pObject) { pObject->OnRecreateResources(pRenderer, nKind); });
}

void CGPathLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    GEObjects_ForEach(m_arrObjects,
                      [=](CGLevelObject* pObject) { pObject->OnFreeResources(pRenderer, nKind); });
}

float CGPathLevelObject::GetDepth()
{
    // Depth and hit tests are taken from the children, offset by the path's position.
    return GEObjects_NearestDepth(m_arrObjects, m_vPos);
}

bool CGPathLevelObject::HitTest(float x, float y, float* pDepth)
{
    return GEObjects_HitTest(m_arrObjects, m_vPos, x, y, pDepth);
}

bool CGPathLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GEObjects_UnionRect(m_arrObjects, m_vPos, pRect, blWorld);
}

// ---- Motion and drawing ----

void CGPathLevelObject::Advance(CGLevelObject& object, SGPathAttachment& attachment, int nStamp, float fDt)
{
    // Without a curve, neither the clock nor the point changes.
    if (m_pFunc)
    {
        attachment.fTime += fDt;
        if (m_blUseDirection)
        {
            CGVector3 vDirection;
            // The object is turned before the point is evaluated, using the direction at the same
            // clock.
            object.SetAngleZ(HeadingAngle(m_pFunc->GetDirection(vDirection, attachment.fTime)));
        }
        m_pFunc->Evaluate(attachment.vPoint, attachment.fTime);
    }
    // What follows may clear this path, which deletes the attachment: its point is kept here.
    const CGVector3 vPoint = attachment.vPoint;
    // A spline past its end answers a point below z = 0: the run is over.
    if (m_pFunc && vPoint.z < 0.0f)
    {
        // The attachment's clock restarts, and the path's flags change by RUN_OVER_FLAGS and
        // EGLevObjFlag_WantTU.
        attachment.fTime = 0.0f;
        ChangeFlags(RUN_OVER_FLAGS, EGLevObjFlag_WantTU);
    }
    // A child is updated only when its flags ask for it or while it shakes.
    if ((object.m_nFlags & GELEVOBJ_UPDATE_FLAGS) || object.m_fVibroTime > 0.0f)
        object.OnTimeUpdate(nStamp, fDt);
    // Without a curve the object stays at its stored point.
    CGVector3 vOwn;
    object.GetPos(vOwn);
    // Only x and y come from the curve; the child keeps its own z, which sets its depth.
    object.SetPos(vPoint.x, vPoint.y, vOwn.z);
}

int CGPathLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    // The whole update is charged to the work budget as one unit per child.
    CGWorkMeter::Count(m_arrObjects.GetCount());
    // Each object is held for its update, which may change the lists or clear this path.
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
    {
        const TGCallHold<CGLevelObject> object(m_arrObjects.GetAt(i));
        // A null attachment skips that child's motion altogether.
        if (SGPathAttachment* pAttachment = m_arrAttachments.GetAt(i))
            Advance(*object.Get(), *pAttachment, nStamp, fDt);
    }
    return 0;
}

bool CGPathLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    CGMatrix4 mtxRender;
    // The pulse matrix places the children at the path's position and scales them by the pulse.
    GEMath_BuildPulseMatrix(m_vPos, m_fCurScale, mtxRender);
    if (m_fVibroTime > 0.0f)
    {
        mtxRender.m[3][0] += RandomShake();
        mtxRender.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxRender);
    // Children are drawn inside the pushed matrix, and it is popped afterwards whatever they draw;
    // Render returns true for any renderer.
    GEObjects_RenderShown(m_arrObjects, pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

// ---- Copies and records ----

CGLevelObject* CGPathLevelObject::Clone()
{
    auto* pClone = new CGPathLevelObject();
    // CopyFrom already copies the name, so the suffix is added after it.
    pClone->CopyFrom(this);
    pClone->m_strID.Append(u"_clone");
    return pClone;
}

void CGPathLevelObject::CopyFrom(CGLevelObject* pSource)
{
    if (!pSource)
        return;
    CGLevelObject::CopyFrom(pSource);
    // From any other class only the base fields are copied.
    if (pSource->m_nCLSID != EGLevObjClass_Path)
        return;
    auto* pPath = static_cast<CGPathLevelObject*>(pSource);
    m_strID = pPath->m_strID;
    m_vPos = pPath->m_vPos;
    // The curve itself is shared, not cloned: the copy takes one more reference to the same
    // function.
    SetFunction(pPath->m_pFunc);
    // By index up to the count of before: copied from itself, the objects attached here are not cloned
    // again.
    const int nCount = pPath->m_arrObjects.GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelObject* pCopy = pPath->m_arrObjects.GetAt(i)->Clone();
        if (!pCopy)
            continue;
        // The copy starts from the source attachment's clock, point and factor.
        auto* pAttachment = new SGPathAttachment(*pPath->m_arrAttachments.GetAt(i));
        // Linked at once, as an object read from a record is: its position, alpha and events go
        // through the path.
        Attach(pCopy, pAttachment);
        // Attach has taken its own reference, so the one that came with the clone is dropped.
        pCopy->Release();
    }
}

bool CGPathLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Field order must match LoadBinary, with the use-direction flag as a single byte and the
    // curve's presence as an int.
    out.Int(VERSION).Vector3(m_vPos).String(m_strID).Byte(m_blUseDirection).Int(m_pFunc ? 1 : 0);
    if (m_pFunc)
        out.Also(m_pFunc->Save(file));
    out.Int(m_arrObjects.GetCount());
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
    {
        const SGPathAttachment& attachment = *m_arrAttachments.GetAt(i);
        out.Int(ATTACHMENT_VERSION).Vector3(attachment.vPoint).Vector3(attachment.vSecond);
        // Each attachment is written with presence 1 and then its object's own record.
        out.Float(attachment.fTime).Float(attachment.fFactor).Vector3(attachment.vThird).Int(1);
        out.Also(m_arrObjects.GetAt(i)->SaveBinary(file));
    }
    return out.Ok();
}

bool CGPathLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    std::int32_t nFuncPresent = 0;
    // The version is read but does not change which fields follow.
    if (!in.Int(nVersion).Vector3(m_vPos).String(m_strID).Byte(m_blUseDirection).Int(nFuncPresent).Ok())
        return false;
    if (nFuncPresent != 0)
    {
        CGTimeFunction* pFunction = GETimeFunction_Load(file);
        if (!pFunction)
        {
            GELog_Print(nullptr, u"CGPathLevelObject::LoadBinary(%s) error: the curve could not be read",
                        m_strID.GetText());
            return false;
        }
        SetFunction(pFunction);
        // SetFunction has taken its own reference, so the one returned by the load is dropped.
        pFunction->Release();
    }
    std::int32_t nCount = 0;
    if (!in.Int(nCount).Ok())
        return false;
    // The count is checked against the file before any attachment is allocated, so a huge or
    // negative count fails here with a log line.
    if (!GERecord_CountFits(file, nCount, MIN_ATTACHMENT_BYTES))
    {
        GELog_Print(nullptr,
                    u"CGPathLevelObject::LoadBinary(%s) error: %d attachments do not fit in the file",
                    m_strID.GetText(), nCount);
        return false;
    }
    for (int i = 0; i < nCount; ++i)
        if (!ReadAttachment(file, pRenderer, pSndManager))
        {
            GELog_Print(nullptr,
                        u"CGPathLevelObject::LoadBinary(%s) error: attachment %d of %d could not be read",
                        m_strID.GetText(), i, nCount);
            return false;
        }
    return true;
}

bool CGPathLevelObject::ReadAttachment(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    std::int32_t nPresent = 0;
    auto* pAttachment = new SGPathAttachment();
    in.Int(nVersion).Vector3(pAttachment->vPoint).Vector3(pAttachment->vSecond).Float(pAttachment->fTime);
    in.Float(pAttachment->fFactor).Vector3(pAttachment->vThird).Int(nPresent);
    // Every clock starts again with the load; the factor is kept.
    pAttachment->Restart();
    if (!in.Ok() || nPresent == 0)
    {
        delete pAttachment;
        // A record with presence 0 is skipped and counts as a success if its fields could be read.
        return in.Ok();
    }
    bool blLoaded = false;
    CGLevelObject* pObject = GELevel_ReadLevelObject(file, pRenderer, pSndManager, &blLoaded);
    if (!pObject)
    {
        delete pAttachment;
        return false;
    }
    // The object is attached even when it reports an incomplete read, and that report becomes the
    // result.
    Attach(pObject, pAttachment);
    pObject->Release();
    return blLoaded;
}

} // namespace GE20
