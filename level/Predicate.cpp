/*
 * Stores, reloads and binds a predicate's two letter lists and its event list. Saving writes the
 * version, name and flags, then each side as a count with its letter records, then the events.
 * Loading mirrors this, gives older records the Enabled flag, and stops at the first part that
 * fails, since records carry no length. Binding resolves the left-hand letters against a frame
 * with a logic mask; any failure unbinds both sides, so a success leaves every left-hand letter
 * bound.
 */
#include "level/Predicate.h"

#include <cstdint>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelObject.h"

namespace GE20
{

namespace
{

bool SaveLetters(CGFile& file, const CGLetterArray& arrLetters)
{
    // Writing continues past a failure: the letter's SaveBinary is called before blOk is tested,
    // so every letter is still written and any failure is remembered.
    bool blOk = GERecord_WriteInt(file, arrLetters.GetCount());
    for (CGLetter* pLetter : arrLetters)
        blOk = pLetter->SaveBinary(file) && blOk;
    return blOk;
}

// Appends the letters of one side; false, logged, when the count does not fit in the file or a
// letter does not load whole (the letter read is kept, the rest is not read).
bool LoadLetters(CGFile& file, CGLetterArray& arrLetters, const CGString& strName, const WCHAR* pszSide)
{
    std::int32_t nCount = 0;
    if (!GERecord_ReadInt(file, nCount))
        return false;
    // Each letter takes at least MIN_RECORD_BYTES, so a corrupt count larger than the rest of the
    // file can allow is rejected before the loop starts.
    if (!GERecord_CountFits(file, nCount, CGLetter::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGPredicate::LoadBinary(%s) error: %d %s letters do not fit in the file",
                    strName.GetText(), nCount, pszSide);
        return false;
    }
    for (int i = 0; i < nCount; ++i)
    {
        bool blLoaded = false;
        CGLetter* pLetter = GELevel_ReadLetter(file, &blLoaded);
        // A partly read letter is kept in the list, so it is owned and freed with the others even
        // though loading stops.
        if (pLetter)
            arrLetters.Append(pLetter);
        if (!blLoaded)
        {
            GELog_Print(nullptr, u"CGPredicate::LoadBinary(%s) error: %s letter %d of %d could not be read",
                        strName.GetText(), pszSide, i, nCount);
            return false;
        }
    }
    return true;
}

} // namespace

bool CGPredicate::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strName).Int(m_nFlags);
    // Also folds each part's result into the writer's state, so one failed part makes Ok false
    // while the remaining parts are still written.
    out.Also(SaveLetters(file, m_arrLeft));
    out.Also(SaveLetters(file, m_arrRight));
    out.Also(GEEventList_Save(file, m_arrEvents));
    return out.Ok();
}

bool CGPredicate::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    in.Int(nVersion).String(m_strName);
    // Version 1 has no flags word and keeps the current flags; version 2 reads them. Both then
    // gain Enabled, so a version-2 record saved as disabled loads enabled. Version 3 keeps its
    // flags as stored.
    if (nVersion >= 2)
        in.Int(m_nFlags);
    if (nVersion <= 2)
        m_nFlags |= EGPredicateFlag_Enabled;
    // The head is checked first: if it was cut short, the letter counts would otherwise be read
    // from the wrong place.
    if (!in.Ok() || !LoadLetters(file, m_arrLeft, m_strName, u"left-hand") ||
        !LoadLetters(file, m_arrRight, m_strName, u"right-hand"))
        return false;
    if (!GEEventList_Load(file, m_arrEvents))
    {
        GELog_Print(nullptr, u"CGPredicate::LoadBinary(%s) error: the events could not be read",
                    m_strName.GetText());
        return false;
    }
    return true;
}

void CGPredicate::UnbindAll()
{
    for (CGLetter* pLetter : m_arrLeft)
        pLetter->Unbind();
    for (CGLetter* pLetter : m_arrRight)
        pLetter->Unbind();
}

CGLetter* CGPredicate::FindLeftLetterMatching(LPCWSTR pszName)
{
    if (!pszName)
        return nullptr;
    for (CGLetter* pLetter : m_arrLeft)
        if (pLetter->Matches(pszName))
            return pLetter;
    return nullptr;
}

namespace
{
CGLetter* FindByName(const CGLetterArray& arrLetters, LPCWSTR pszName)
{
    for (CGLetter* pLetter : arrLetters)
        if (GEParams_NameEquals(pLetter->GetName(), pszName))
            return pLetter;
    return nullptr;
}
} // namespace

CGLetter* CGPredicate::FindLeftLetterByName(LPCWSTR pszName)
{
    return FindByName(m_arrLeft, pszName);
}

CGLetter* CGPredicate::FindRightLetterByName(LPCWSTR pszName)
{
    return FindByName(m_arrRight, pszName);
}

int CGPredicate::CountHintObjects()
{
    int nCount = 0;
    for (CGLetter* pLetter : m_arrLeft)
        if (pLetter->m_blHint && pLetter->IsObjectBound())
            ++nCount;
    return nCount;
}

void CGPredicate::ChangeFlags(int nClear, int nSet)
{
    // Set is applied before clear, so a bit named in both ends cleared: from 0, nSet 3 and nClear
    // 1 give 2.
    m_nFlags = (m_nFlags | nSet) & ~nClear;
}

void CGPredicate::SetEnabled(bool blEnabled)
{
    // Enabling sets the Enabled bit and disabling clears it; the Hint bit and any others are
    // untouched.
    ChangeFlags(blEnabled ? 0 : EGPredicateFlag_Enabled, blEnabled ? EGPredicateFlag_Enabled : 0);
}

void CGPredicate::SetHintable(bool blHintable)
{
    ChangeFlags(blHintable ? 0 : EGPredicateFlag_Hint, blHintable ? EGPredicateFlag_Hint : 0);
}

void CGPredicate::OnISpyEvent(CGLogicVM* pVM, CGEvent* pEvent)
{
    for (CGLetter* pLetter : m_arrLeft)
        pLetter->OnISpyEvent(pVM, pEvent);
    for (CGLetter* pLetter : m_arrRight)
        pLetter->OnISpyEvent(pVM, pEvent);
}

bool CGPredicate::TryBindRest(CGLevelFrame* pFrame, DWORD dwMask)
{
    if (!IsEnabled())
        return false;
    for (CGLetter* pLetter : m_arrLeft)
    {
        // Letters already bound keep their binding. The others are resolved with the mask, and the
        // first one that fails undoes the whole side.
        if (!pLetter->IsBound() && !pLetter->Resolve(pFrame, dwMask, true))
        {
            UnbindAll();
            return false;
        }
    }
    return true;
}

bool CGPredicate::TryBindForAuto(CGLevelFrame* pFrame)
{
    // Starts from no bindings, so nothing from an earlier attempt decides the result.
    UnbindAll();
    return TryBindRest(pFrame, EGLetterMask_Auto);
}

bool CGPredicate::TryBindForHint(CGLevelFrame* pFrame)
{
    if (!IsHintable())
        return false;
    // Each mask starts from an unbound predicate; the first mask that binds every left-hand letter
    // wins, so HintAll is preferred over Click and Drag.
    for (DWORD dwMask : {EGLetterMask_HintAll, EGLetterMask_HintClick, EGLetterMask_HintDrag})
    {
        UnbindAll();
        if (TryBindRest(pFrame, dwMask))
            return true;
    }
    return false;
}

} // namespace GE20
