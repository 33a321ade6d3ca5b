/*
 * Holds the three components of a vector as separate float properties, so that each can be driven
 * under its own name, and hands the whole vector on through DeliverVector when asked to deliver.
 * FindComponent maps a property name to the stored component through the entry table. SetParam,
 * GetParam and IsControllableParam all go through it, and SetParam and GetParam fall back to the
 * windowed controller for other names. The kind block saves and loads the version and the three
 * floats in that order.
 */
#include "movie/MovieVectorComposerController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// Indices into s_Entries, in the same order: FindComponent compares IndexOf's answer with them, so
// the enum and the table must change together.
enum EEntry
{
    EEntry_Group,
    EEntry_X,
    EEntry_Y,
    EEntry_Z,
};

const SEditParamEntry s_Entries[] = {
    {u"Vector Composer Controller", EGParamType_GroupBegin, nullptr},
    {u"m_vValue.x", EGParamType_Float, u"v.x"},
    {u"m_vValue.y", EGParamType_Float, u"v.y"},
    {u"m_vValue.z", EGParamType_Float, u"v.z"},
    {u"__Vector Composer Controller", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

CGMovieVectorComposerController::CGMovieVectorComposerController()
    : CGMovieWindowedController(EGMovieCtrlKind_VectorComposer, u"VectorComposer_ctrl_")
{
}

int CGMovieVectorComposerController::GetCLSID()
{
    return EGMovieCLSID_VectorComposerController;
}

float* CGMovieVectorComposerController::FindComponent(LPCWSTR pszName)
{
    // Any index other than the three components, the group rows included, yields null.
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_X:
        return &m_vValue.x;
    case EEntry_Y:
        return &m_vValue.y;
    case EEntry_Z:
        return &m_vValue.z;
    default:
        return nullptr;
    }
}

void CGMovieVectorComposerController::CleanUp()
{
    m_vValue = CGVector3();
}

bool CGMovieVectorComposerController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Vector3;
}

bool CGMovieVectorComposerController::IsControllableParam(LPCWSTR pszName)
{
    return FindComponent(pszName) != nullptr;
}

void CGMovieVectorComposerController::DeliverValue()
{
    DeliverVector(m_vValue);
}

bool CGMovieVectorComposerController::SaveKindBlock(CGFile& file)
{
    // Each write runs even after an earlier one failed, since the call comes before the && ok; ok
    // only gathers the outcome.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = GERecord_WriteFloat(file, m_vValue.x) && ok;
    ok = GERecord_WriteFloat(file, m_vValue.y) && ok;
    return GERecord_WriteFloat(file, m_vValue.z) && ok;
}

bool CGMovieVectorComposerController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // The version is read but not compared; the first failed read stops the chain, leaving the
    // components read so far changed and the rest as they were.
    return GERecord_ReadInt(file, nVersion) && GERecord_ReadFloat(file, m_vValue.x) &&
           GERecord_ReadFloat(file, m_vValue.y) && GERecord_ReadFloat(file, m_vValue.z);
}

GE_PARAM_LIST_IMPL(CGMovieVectorComposerController, CGMovieWindowedController, s_Table);

bool CGMovieVectorComposerController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // A component name sets that float, and GEMovieParam_SetFloat gives the answer for the value's
    // type; any other name goes to the base class.
    float* pComponent = FindComponent(pszName);
    return pComponent ? GEMovieParam_SetFloat(value, *pComponent)
                      : CGMovieWindowedController::SetParam(pszName, value);
}

bool CGMovieVectorComposerController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const float* pComponent = FindComponent(pszName);
    if (!pComponent)
        return CGMovieWindowedController::GetParam(pszName, value);
    value.SetFloat(*pComponent);
    return true;
}

} // namespace GE20
