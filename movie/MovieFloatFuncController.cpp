/*
 * Computes A x Fn(B x x) for the selected function and delivers it as a float through the windowed
 * base class. SetParam, GetParam and the kind block read and write the four inputs by the row
 * index of s_Table. EEntry must therefore list the table's rows in order. The enumeration calls
 * answer with their own names and values only for the function-id property.
 */
#include "movie/MovieFloatFuncController.h"

#include <cmath>

#include "core/GFile.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// These are the row indexes of s_Entries, group rows included, as IndexOf returns them.
enum EEntry
{
    EEntry_Group,
    EEntry_FuncID,
    EEntry_A,
    EEntry_B,
    EEntry_X,
};

const SEditParamEntry s_Entries[] = {
    {u"Func Controller A*Fn(B*x)", EGParamType_GroupBegin, nullptr},
    {u"m_nFuncID", EGParamType_Enum, u"Function type"},
    {u"m_fA", EGParamType_Float, u"A"},
    {u"m_fB", EGParamType_Float, u"B"},
    {u"m_fX", EGParamType_Float, u"x"},
    {u"__Func Controller A*Fn(B*x)", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

const LPCWSTR s_FuncNames[EGMovieFunc_Count] = {u"A*Sin(B*x)", u"A*Cos(B*x)", u"A*Tan(B*x)", u"A*B*x",
                                                u"A/(B*x)",    u"A + B*x",    u"A - B*x",    u"A*Sqrt(B*x)"};
// The values match the EGMovieFunc ids in the order of s_FuncNames.
const int s_FuncValues[EGMovieFunc_Count] = {0, 1, 2, 3, 4, 5, 6, 7};

bool IsFuncID(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_FuncID;
}

} // namespace

CGMovieFloatFuncController::CGMovieFloatFuncController()
    : CGMovieWindowedController(EGMovieCtrlKind_FloatFunc, u"FloatFunc_ctrl_")
{
}

int CGMovieFloatFuncController::GetCLSID()
{
    return EGMovieCLSID_FloatFuncController;
}

float CGMovieFloatFuncController::Evaluate() const
{
    // With A = 2, B = 0.5 and x = 3, v is 1.5: Mul gives 3, Add gives 3.5 and Sub gives 0.5.
    const float v = m_fB * m_fX;
    switch (m_nFuncID)
    {
    case EGMovieFunc_Sin:
        return m_fA * GEMath_Sin(v);
    case EGMovieFunc_Cos:
        return m_fA * GEMath_Cos(v);
    case EGMovieFunc_Tan:
        return m_fA * std::tan(v);
    case EGMovieFunc_Mul:
        return m_fA * v;
    case EGMovieFunc_Div:
        // A v between -GEMath_Epsilon and GEMath_Epsilon yields DIVISION_GUARD_VALUE instead of
        // dividing by a value that near zero.
        return (v >= GEMath_Epsilon || v <= -GEMath_Epsilon) ? m_fA / v : DIVISION_GUARD_VALUE;
    case EGMovieFunc_Add:
        return m_fA + v;
    case EGMovieFunc_Sub:
        return m_fA - v;
    case EGMovieFunc_Sqrt:
        // A negative v delivers 0 rather than taking its square root.
        return v >= 0.0f ? m_fA * GEMath_Sqrt(v) : 0.0f;
    default:
        // An id outside the eight functions, as SetParam or a file may store, gives A unchanged.
        return m_fA;
    }
}

void CGMovieFloatFuncController::CleanUp()
{
    m_nFuncID = EGMovieFunc_Sin;
    m_fA = 1.0f;
    m_fB = 1.0f;
    m_fX = 1.0f;
}

bool CGMovieFloatFuncController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Float;
}

bool CGMovieFloatFuncController::IsControllableParam(LPCWSTR pszName)
{
    const int nIndex = s_Table.IndexOf(pszName);
    // The function id is left out, so only the three numeric inputs can be driven.
    return nIndex == EEntry_A || nIndex == EEntry_B || nIndex == EEntry_X;
}

void CGMovieFloatFuncController::DeliverValue()
{
    DeliverFloat(Evaluate());
}

bool CGMovieFloatFuncController::SaveKindBlock(CGFile& file)
{
    // Every write runs even after an earlier one fails, since the write comes first in each &&;
    // the result is false if any write failed.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = GERecord_WriteInt(file, m_nFuncID) && ok;
    ok = GERecord_WriteFloat(file, m_fA) && ok;
    ok = GERecord_WriteFloat(file, m_fB) && ok;
    return GERecord_WriteFloat(file, m_fX) && ok;
}

bool CGMovieFloatFuncController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // The id starts as the current one, so a record that ends before it leaves the id as it was.
    // A, B and x are read straight into the members, so a record that ends part way keeps the ones
    // already read.
    std::int32_t nFuncID = m_nFuncID;
    const bool ok = GERecord_ReadInt(file, nVersion) && GERecord_ReadInt(file, nFuncID) &&
                    GERecord_ReadFloat(file, m_fA) && GERecord_ReadFloat(file, m_fB) &&
                    GERecord_ReadFloat(file, m_fX);
    m_nFuncID = nFuncID;
    return ok;
}

GE_PARAM_LIST_IMPL(CGMovieFloatFuncController, CGMovieWindowedController, s_Table);

bool CGMovieFloatFuncController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FuncID:
        return GEMovieParam_SetInt(value, m_nFuncID);
    case EEntry_A:
        return GEMovieParam_SetFloat(value, m_fA);
    case EEntry_B:
        return GEMovieParam_SetFloat(value, m_fB);
    case EEntry_X:
        return GEMovieParam_SetFloat(value, m_fX);
    default:
        return CGMovieWindowedController::SetParam(pszName, value);
    }
}

bool CGMovieFloatFuncController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FuncID:
        value.SetInt(m_nFuncID);
        return true;
    case EEntry_A:
        value.SetFloat(m_fA);
        return true;
    case EEntry_B:
        value.SetFloat(m_fB);
        return true;
    case EEntry_X:
        value.SetFloat(m_fX);
        return true;
    default:
        return CGMovieWindowedController::GetParam(pszName, value);
    }
}

int CGMovieFloatFuncController::GetEnumCount(LPCWSTR pszName)
{
    // Only the function-id property gets the eight-entry list, and every other name goes to the
    // base class.
    return IsFuncID(pszName) ? EGMovieFunc_Count : CGMovieWindowedController::GetEnumCount(pszName);
}

int CGMovieFloatFuncController::GetEnumValueType(LPCWSTR pszName)
{
    return IsFuncID(pszName) ? EGParamType_Int : CGMovieWindowedController::GetEnumValueType(pszName);
}

const LPCWSTR* CGMovieFloatFuncController::GetEnumNames(LPCWSTR pszName)
{
    return IsFuncID(pszName) ? s_FuncNames : CGMovieWindowedController::GetEnumNames(pszName);
}

const int* CGMovieFloatFuncController::GetEnumValues(LPCWSTR pszName)
{
    return IsFuncID(pszName) ? s_FuncValues : CGMovieWindowedController::GetEnumValues(pszName);
}

} // namespace GE20
