/*
 * Stores letters whose names are kept in sorted, duplicate-free sets of heap-allocated CGString
 * copies. A set letter binds to one of its candidate names found in a frame or one of its parents,
 * and the I-spy letter adds a second set of items. Both sets are ordered by CompareNames, and in
 * this file every insertion goes through InsertName, which copies the text and drops duplicates.
 * Each class saves its parent's block before its own, an int32 1 then its names, and loads in the
 * same order.
 */
#include "level/SetLetter.h"

#include <cstdint>

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIMessage.h"
#include "level/LevelFrame.h"

namespace GE20
{

namespace
{

// The order of the sorted name sets, over pointers to string pointers.
int CompareNames(const void* pKey, const void* pItem)
{
    // The array holds CGString pointers and passes pointers to its elements, so each argument is
    // dereferenced twice; Matches builds its key the same way.
    const CGString* pA = *static_cast<const CGString* const*>(pKey);
    const CGString* pB = *static_cast<const CGString* const*>(pItem);
    return pA->Compare(*pB);
}

// Inserts a copy of the name unless an equal one is stored; false for null.
bool InsertName(CGSortedStringArray& arrNames, const WCHAR* pszName)
{
    if (!pszName)
        return false;
    auto* pName = new CGString(pszName);
    const int nIndex = arrNames.InsertSorted(pName);
    // If the element at the returned index is not the new copy, an equal name was already stored,
    // so the copy is discarded.
    if (nIndex < 0 || arrNames.GetAt(nIndex) != pName)
        delete pName;
    // True for a new name and for a duplicate alike; false only when the insertion gave a negative
    // index.
    return nIndex >= 0;
}

void CopyNames(CGSortedStringArray& dst, const CGSortedStringArray& src)
{
    // Emptied first, a set copied from itself would lose every name: it stays as it is.
    if (&dst == &src)
        return;
    dst.DeleteAndFree();
    for (const CGString* pName : src)
        InsertName(dst, pName->GetText());
}

// An int32 count, then the names.
bool SaveNames(CGRecordWriter& out, CGSortedStringArray& arrNames)
{
    out.Int(arrNames.GetCount());
    for (CGString* pName : arrNames)
        out.String(*pName);
    return out.Ok();
}

// The count is bounded by what remains of the file (a string record takes four bytes at least).
bool LoadNames(CGRecordReader& in, CGSortedStringArray& arrNames)
{
    std::int32_t nCount = 0;
    if (!in.Int(nCount).Ok())
        return false;
    // With four bytes per string at the least, for example a count of 100 needs 400 remaining
    // bytes; a larger count fails the reader before anything is allocated.
    if (!GERecord_CountFits(in.File(), nCount, 4))
    {
        in.Fail();
        return false;
    }
    for (int i = 0; i < nCount; ++i)
    {
        CGString strName;
        if (!in.String(strName).Ok())
            return false;
        // Names are added to whatever the set already holds, and duplicates in the file collapse
        // into one entry.
        InsertName(arrNames, strName.GetText());
    }
    return true;
}

} // namespace

// ---- CGSetLetter ----

CGSetLetter::CGSetLetter(int nKind) : CGLetter(nKind), m_arrCandidates(CompareNames) {}

CGLetter* CGSetLetter::Clone()
{
    auto* pClone = new CGSetLetter();
    pClone->CopyFrom(this);
    return pClone;
}

bool CGSetLetter::SaveBinary(CGFile& file)
{
    // The base result is kept but the own block is still written, so the file layout stays whole
    // even when the base write fails.
    const bool blBase = CGLetter::SaveBinary(file);
    CGRecordWriter out(file);
    out.Int(1).String(m_strName);
    return SaveNames(out, m_arrCandidates) && blBase;
}

bool CGSetLetter::LoadBinary(CGFile& file)
{
    if (!CGLetter::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    // The leading int32 that SaveBinary writes as 1 is passed over unchecked.
    in.Skip().String(m_strName);
    return in.Ok() && LoadNames(in, m_arrCandidates);
}

bool CGSetLetter::Resolve(CGLevelFrame* pFrame, DWORD dwMask, bool blStrict)
{
    // Every candidate is tried in one frame before moving to its parent, so a frame nearer to
    // pFrame wins. For example, with candidates {"a", "b"}, "b" present in pFrame and "a" only in
    // the parent, the letter binds "b".
    for (CGLevelFrame* p = pFrame; p; p = p->GetParentFrame())
        for (const CGString* pName : m_arrCandidates)
            if (BindInFrame(p, GEGUI_TextOrNull(*pName), dwMask, blStrict))
                return true;
    return false;
}

LPCWSTR CGSetLetter::GetName()
{
    return GEGUI_TextOrNull(m_strName);
}

bool CGSetLetter::Matches(LPCWSTR pszName)
{
    const CGString strName(pszName);
    const CGString* pKey = &strName;
    // An exact match in the sorted set, using the same pointer-to-pointer key that CompareNames
    // expects.
    return m_arrCandidates.Find(&pKey) >= 0;
}

void CGSetLetter::AppendList(CGString& strOut, const CGSortedStringArray& arrNames)
{
    // Separates names with a comma and a space, for example {"a", "b", "c"} gives "a, b, c"; an
    // empty set appends nothing.
    for (int i = 0; i < arrNames.GetCount(); ++i)
    {
        if (i > 0)
            strOut.Append(u", ");
        strOut.Append(*arrNames.GetAt(i));
    }
}

void CGSetLetter::AppendHead(CGString& strOut)
{
    AppendNot(strOut);
    strOut.Append(u"<");
    strOut.Append(m_strName);
    // With name "x" and candidates {"a", "b"}, this appends "<x> one of { a, b" after the negation
    // prefix, and callers close the brace.
    strOut.Append(u"> one of { ");
    AppendList(strOut, m_arrCandidates);
}

void CGSetLetter::ToText(CGString& strOut)
{
    AppendHead(strOut);
    strOut.Append(u" }");
}

void CGSetLetter::CopyFrom(CGLetter* pSource)
{
    CGLetter::CopyFrom(pSource);
    // An I-spy source is accepted too, since it derives from this class; its items are not copied
    // here.
    if (!pSource || (pSource->GetKind() != EGLetterKind_Set && pSource->GetKind() != EGLetterKind_ISpy))
        return;
    auto* pSet = static_cast<CGSetLetter*>(pSource);
    m_strName = pSet->m_strName;
    CopyNames(m_arrCandidates, pSet->m_arrCandidates);
}

bool CGSetLetter::AddCandidate(LPCWSTR pszName)
{
    return InsertName(m_arrCandidates, pszName);
}

void CGSetLetter::ClearCandidates()
{
    m_arrCandidates.DeleteAndFree();
}

// ---- CGISpyLetter ----

CGISpyLetter::CGISpyLetter() : CGSetLetter(EGLetterKind_ISpy), m_arrItems(CompareNames) {}

CGLetter* CGISpyLetter::Clone()
{
    auto* pClone = new CGISpyLetter();
    pClone->CopyFrom(this);
    return pClone;
}

bool CGISpyLetter::SaveBinary(CGFile& file)
{
    // The set letter's whole block comes first, then an int32 1 and the items.
    const bool blSet = CGSetLetter::SaveBinary(file);
    CGRecordWriter out(file);
    out.Int(1);
    return SaveNames(out, m_arrItems) && blSet;
}

bool CGISpyLetter::LoadBinary(CGFile& file)
{
    if (!CGSetLetter::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    return in.Skip().Ok() && LoadNames(in, m_arrItems);
}

void CGISpyLetter::ToText(CGString& strOut)
{
    AppendHead(strOut);
    strOut.Append(u" }; full set is [ ");
    AppendList(strOut, m_arrItems);
    strOut.Append(u" ]");
}

void CGISpyLetter::CopyFrom(CGLetter* pSource)
{
    CGSetLetter::CopyFrom(pSource);
    // Items come only from an I-spy source; a plain set source leaves the current items unchanged.
    if (pSource && pSource->GetKind() == EGLetterKind_ISpy)
        CopyNames(m_arrItems, static_cast<CGISpyLetter*>(pSource)->m_arrItems);
}

bool CGISpyLetter::AddItem(LPCWSTR pszName)
{
    return InsertName(m_arrItems, pszName);
}

} // namespace GE20
