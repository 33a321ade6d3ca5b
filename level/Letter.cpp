/*
 * Implements the letter base's binding, record and copying, the simple letter, and the factory
 * that makes and reads letters by kind. A letter holds at most one binding, object or variable.
 * BindObject and BindVariable unbind first and take their own reference, so callers release
 * whatever the frame's lookups returned. A simple letter's Resolve walks from the frame up through
 * its parents and stops at the first frame where BindInFrame succeeds. GELevel_ReadLetter reads
 * the kind word, then lets the new letter's LoadBinary read the rest.
 */
#include "level/Letter.h"

#include <cstdint>

#include "core/GRecordStream.h"
#include "gui/GUIMessage.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVariable.h"
#include "level/SetLetter.h"

namespace GE20
{

namespace
{
// The logic bits that a NOT letter asks an object not to have.
constexpr DWORD NOT_LOGIC_BITS =
    EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;
} // namespace

// ---- CGLetter ----

CGLetter::~CGLetter()
{
    // Inside the destructor the call reaches CGLetter's own Unbind in any case; the qualification
    // only makes that explicit.
    CGLetter::Unbind();
}

void CGLetter::Unbind()
{
    GERef_Reset(m_pObject);
    GERef_Reset(m_pVariable);
}

void CGLetter::BindObject(CGLevelObject* pObject)
{
    Unbind();
    GERef_Set(m_pObject, pObject);
}

void CGLetter::BindVariable(CGBasicLogicVariable* pVariable)
{
    Unbind();
    GERef_Set(m_pVariable, pVariable);
}

bool CGLetter::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    // The kind is written first so that GELevel_ReadLetter can choose the class; LoadBinary starts
    // reading at the version.
    out.Int(m_nKind).Int(VERSION).IntBool(m_blFlag).IntBool(m_blNot).IntBool(m_blHint);
    return out.Ok();
}

bool CGLetter::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    // If the version read fails, nVersion stays 1, so neither optional field is read and Ok()
    // reports the failure. A version 2 record reads NOT but leaves m_blHint unchanged.
    std::int32_t nVersion = 1;
    in.Int(nVersion).IntBool(m_blFlag);
    if (nVersion > 1)
        in.IntBool(m_blNot);
    if (nVersion > 2)
        in.IntBool(m_blHint);
    return in.Ok();
}

void CGLetter::CopyFrom(CGLetter* pSource)
{
    if (!pSource)
        return;
    m_blFlag = pSource->m_blFlag;
    m_blNot = pSource->m_blNot;
    m_blHint = pSource->m_blHint;
}

bool CGLetter::BindInFrame(CGLevelFrame* pFrame, LPCWSTR pszName, DWORD dwMask, bool blStrict)
{
    // For a NOT letter, the logic bits in the mask become bits the object must lack, and the
    // remaining mask bits must still be set. For example, a mask of AutoLogic plus some other bit
    // X asks for X set and AutoLogic clear.
    CGLevelObject* pObject =
        m_blNot ? pFrame->FindObjectByFlags(pszName, dwMask & ~NOT_LOGIC_BITS, dwMask & NOT_LOGIC_BITS)
                : pFrame->FindObjectByMask(pszName, dwMask);
    if (pObject)
    {
        BindObject(pObject);
        // BindObject has taken its own reference, so the lookup's reference is dropped here.
        pObject->Release();
        return true;
    }
    CGBasicLogicVariable* pVariable = !blStrict ? pFrame->FindLogicVariable(pszName)
                                      : m_blNot ? pFrame->FindFalseVariable(pszName)
                                                : pFrame->FindTrueVariable(pszName);
    if (!pVariable)
        return false;
    BindVariable(pVariable);
    pVariable->Release();
    return true;
}

void CGLetter::AppendNot(CGString& strOut) const
{
    if (m_blNot)
        strOut.Append(u" NOT ");
}

// ---- CGSimpleLetter ----

CGLetter* CGSimpleLetter::Clone()
{
    auto* pClone = new CGSimpleLetter();
    pClone->CopyFrom(this);
    return pClone;
}

bool CGSimpleLetter::SaveBinary(CGFile& file)
{
    // The block is still written when the base record failed, but the result is false in that
    // case.
    const bool blBase = CGLetter::SaveBinary(file);
    CGRecordWriter out(file);
    // The block version 1 goes before the name; LoadBinary skips it without reading its value.
    out.Int(1).String(m_strName);
    return blBase && out.Ok();
}

bool CGSimpleLetter::LoadBinary(CGFile& file)
{
    if (!CGLetter::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    in.Skip().String(m_strName);
    return in.Ok();
}

bool CGSimpleLetter::Resolve(CGLevelFrame* pFrame, DWORD dwMask, bool blStrict)
{
    for (CGLevelFrame* p = pFrame; p; p = p->GetParentFrame())
        if (BindInFrame(p, GetName(), dwMask, blStrict))
            return true;
    return false;
}

LPCWSTR CGSimpleLetter::GetName()
{
    return GEGUI_TextOrNull(m_strName);
}

bool CGSimpleLetter::Matches(LPCWSTR pszName)
{
    // An empty name makes GetName null, so such a letter matches every name.
    return !GetName() || !pszName || GEParams_NameEquals(GetName(), pszName);
}

void CGSimpleLetter::ToText(CGString& strOut)
{
    AppendNot(strOut);
    strOut.Append(m_strName);
}

void CGSimpleLetter::CopyFrom(CGLetter* pSource)
{
    CGLetter::CopyFrom(pSource);
    // The name is copied only from another simple letter; other kinds supply just the shared
    // flags.
    if (pSource && pSource->GetKind() == EGLetterKind_Simple)
        m_strName = static_cast<CGSimpleLetter*>(pSource)->m_strName;
}

// ---- Factory ----

CGLetter* GELevel_CreateLetter(int nKind)
{
    switch (nKind)
    {
    case EGLetterKind_Simple:
        return new CGSimpleLetter();
    case EGLetterKind_Set:
        return new CGSetLetter();
    case EGLetterKind_ISpy:
        return new CGISpyLetter();
    default:
        return nullptr;
    }
}

CGLetter* GELevel_ReadLetter(CGFile& file, bool* pblLoaded)
{
    if (pblLoaded)
        *pblLoaded = false;
    std::int32_t nKind = 0;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    CGLetter* pLetter = GELevel_CreateLetter(nKind);
    if (!pLetter)
        return nullptr;
    const bool blLoaded = pLetter->LoadBinary(file);
    if (pblLoaded)
        *pblLoaded = blLoaded;
    return pLetter;
}

} // namespace GE20
