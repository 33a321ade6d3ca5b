/*
 * Base of movie layers: holds the layer's ID, viewport-space flag and static position, plus
 * counted references to a parent layer and to the owning chunk. The parent comes from the parent
 * layer when one is set, else from the chunk. World position and control ID are built by recursing
 * up the parent layers. Movie services (strings, fonts, renderer, sound) are reached through the
 * chunk's movie and give a fallback without one. Save writes the class ID, version, the base
 * fields and then the kind block; Load starts at the version and reads fields according to it.
 */
#include "movie/MovieLayer.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/MovieLayerFactory.h"

namespace GE20
{

namespace
{

// Indices into s_Entries, in the same order.
enum EEntry
{
    EEntry_Group,
    EEntry_ClassID,
    EEntry_ID,
    EEntry_ViewportSpace,
    EEntry_StaticPos,
};

const SEditParamEntry s_Entries[] = {
    {u"Common MovieLayer properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"ClassID"},
    {u"m_strID", EGParamType_String, u"ObjectID"},
    {u"m_blViewportSpace", EGParamType_Bool, u"Draw in Viewport space"},
    {u"m_vStaticPos", EGParamType_Vector3, u"Static Pos"},
    {u"__Common MovieLayer properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

CGMovieLayer::CGMovieLayer(int nKind) : m_nClassID(nKind) {}

CGMovieLayer::~CGMovieLayer()
{
    ReleaseOwners();
}

void CGMovieLayer::ReleaseOwners()
{
    // Both owner references are dropped, leaving the layer without a parent or chunk.
    GERef_Reset(m_pParentLayer);
    GERef_Reset(m_pChunk);
}

IGMovieLayerCAPI* CGMovieLayer::GetParent()
{
    if (m_pParentLayer)
        return GERef_Get(m_pParentLayer);
    return GERef_Get(m_pChunk);
}

void CGMovieLayer::GetParentTransform(CGMatrix4& mtx)
{
    IGMovieLayerCAPI* pParent = GetParent();
    if (!pParent)
    {
        mtx.SetIdentity();
        return;
    }
    // The reference handed back by GetParent is released once the matrix is filled.
    pParent->GetParentTransform(mtx);
    pParent->Release();
}

void CGMovieLayer::GetDrawnTransform(CGMatrix4& mtx)
{
    CGMovieLayer* pParent = GetParentLayer();
    if (!pParent)
    {
        mtx.SetIdentity();
        return;
    }
    pParent->GetDrawnTransform(mtx);
    pParent->Release();
}

// Goes from the last controller down, because unbinding can remove controllers from the list.
void CGMovieLayer::CleanUp()
{
    // Each controller that drives the layer lets go of it; a controller whose bindings are already
    // gone leaves a link behind, which ClearBindings drops.
    for (int i = GetControllerCount() - 1; i >= 0; --i)
    {
        CGString strName;
        if (CGControlable* pController = GetController(i, strName))
        {
            pController->UnbindAll(this);
            pController->Release();
        }
        // Pulls the index back to the new count when unbinding shrank the list. After the
        // decrement it then points at the last controller left.
        if (i > GetControllerCount())
            i = GetControllerCount();
    }
    ClearBindings();
    ReleaseOwners();
}

bool CGMovieLayer::SetChunk(CGMovieChunk* pChunk)
{
    GERef_Set(m_pChunk, pChunk);
    return pChunk != nullptr;
}

CGMovieChunk* CGMovieLayer::GetChunk()
{
    return GERef_Get(m_pChunk);
}

bool CGMovieLayer::SetParentLayer(CGMovieLayer* pLayer)
{
    GERef_Set(m_pParentLayer, pLayer);
    return pLayer != nullptr;
}

CGMovieLayer* CGMovieLayer::GetParentLayer()
{
    return GERef_Get(m_pParentLayer);
}

CGVector3 CGMovieLayer::GetWorldPos()
{
    // Static positions add up along the parent chain: parent (1,0,0) and own (0,2,0) give (1,2,0).
    CGVector3 v = m_pParentLayer ? m_pParentLayer->GetWorldPos() : CGVector3();
    return v + m_vStaticPos;
}

bool CGMovieLayer::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Each write runs even after an earlier one failed; the kind block is always attempted.
    bool ok = GERecord_WriteInt(file, m_nClassID);
    ok = GERecord_WriteInt(file, VERSION) && ok;
    ok = m_strID.Write(file) && ok;
    ok = GERecord_WriteInt(file, m_blViewportSpace ? 1 : 0) && ok;
    ok = GERecord_WriteFloat(file, m_vStaticPos.x) && ok;
    ok = GERecord_WriteFloat(file, m_vStaticPos.y) && ok;
    ok = GERecord_WriteFloat(file, m_vStaticPos.z) && ok;
    return SaveKindBlock(file) && ok;
}

bool CGMovieLayer::Load(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    std::int32_t nVersion = 0;
    if (!file.IsOpen() || !GERecord_ReadInt(file, nVersion) || !m_strID.Read(file))
        return false;
    // Fields newer than the file's version keep their current values. A version 2 record reads the
    // viewport flag but not the static position.
    if (nVersion >= 2)
    {
        std::int32_t nViewportSpace = 0;
        if (!GERecord_ReadInt(file, nViewportSpace))
            return false;
        m_blViewportSpace = nViewportSpace != 0;
    }
    if (nVersion >= 3 &&
        !(GERecord_ReadFloat(file, m_vStaticPos.x) && GERecord_ReadFloat(file, m_vStaticPos.y) &&
          GERecord_ReadFloat(file, m_vStaticPos.z)))
        return false;
    return LoadKindBlock(file, pChunk, pRenderer, pSndManager);
}

void CGMovieLayer::SetID(LPCWSTR pszID)
{
    m_strID.Assign(pszID);
}

void CGMovieLayer::CopyBaseTo(CGMovieLayer& clone)
{
    clone.m_blViewportSpace = m_blViewportSpace;
    clone.m_strID.Assign(m_strID);
    // Example: an ID of "door" gives the clone "door_clone".
    clone.m_strID.Append(u"_clone");
    // The clone takes references to the same parent layer and chunk.
    clone.SetParentLayer(m_pParentLayer);
    clone.SetChunk(m_pChunk);
    clone.m_vStaticPos = m_vStaticPos;
}

CGMovie* CGMovieLayer::GetMovie()
{
    // Without a chunk there is no movie, so the lookups below fall back to the ID itself or to
    // null.
    return m_pChunk ? m_pChunk->GetMovie() : nullptr;
}

LPCWSTR CGMovieLayer::TranslateString(LPCWSTR pszID)
{
    CGMovie* pMovie = GetMovie();
    return pMovie ? pMovie->TranslateString(pszID) : pszID;
}

CGImgFontR* CGMovieLayer::GetFont(LPCWSTR pszName)
{
    CGMovie* pMovie = GetMovie();
    return pMovie ? pMovie->GetFont(pszName) : nullptr;
}

CGERenderer* CGMovieLayer::GetRenderer()
{
    CGMovie* pMovie = GetMovie();
    return pMovie ? pMovie->GetRenderer() : nullptr;
}

CGSndManager* CGMovieLayer::GetSoundManager()
{
    CGMovie* pMovie = GetMovie();
    return pMovie ? pMovie->GetSoundManager() : nullptr;
}

LPCWSTR CGMovieLayer::GetControlID()
{
    // The string is rebuilt on each call, so the returned text changes when this is called again.
    m_strControlID.Clear();
    if (m_pParentLayer)
    {
        // The path runs from the root layer down: parent "A" and ID "b" give "A\b".
        m_strControlID.Append(m_pParentLayer->GetControlID());
        m_strControlID.AppendChar(u'\\');
    }
    m_strControlID.Append(m_strID);
    return m_strControlID.GetText();
}

GE_PARAM_LIST_IMPL(CGMovieLayer, IGMovieLayerCAPI, s_Table);

bool CGMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ClassID:
        // The class ID comes from the layer's kind and cannot be set.
        return false;
    case EEntry_ID:
        if (value.m_nType != EGParamType_String)
            return false;
        SetID(value.GetString());
        return true;
    case EEntry_ViewportSpace:
        return GEMovieParam_SetBool(value, m_blViewportSpace);
    case EEntry_StaticPos:
        return GEMovieParam_SetVector3(value, m_vStaticPos);
    default:
        return IGMovieLayerCAPI::SetParam(pszName, value);
    }
}

bool CGMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ClassID:
        // The class ID is shown by its kind name rather than its number.
        value.SetString(GEMovie_GetLayerKindName(m_nClassID));
        return true;
    case EEntry_ID:
        value.SetString(m_strID.GetText());
        return true;
    case EEntry_ViewportSpace:
        value.SetBool(m_blViewportSpace);
        return true;
    case EEntry_StaticPos:
        value.SetVector3(m_vStaticPos);
        return true;
    default:
        return IGMovieLayerCAPI::GetParam(pszName, value);
    }
}

CEditParams* CGMovieLayer::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

} // namespace GE20
