#include "core/StrLocTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/GBuffer.h"
#include "core/GData.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

constexpr WCHAR kConfigFileName[] = u"config.cfg";
constexpr WCHAR kByteOrderMark = 0xFEFF;
constexpr int kEntryGrowBy = 32;

bool IsBlank(WCHAR c)
{
    return c == u'\n' || c == u'\r' || c == u' ' || c == u'\t';
}

// Copies count units into a terminated buffer of GE_STRLOC_MAX_UNITS units, stopping at a zero unit.
void CopyUnits(WCHAR* pDest, const WCHAR* pSrc, int nCount)
{
    int i = 0;
    for (; i < nCount && pSrc[i]; ++i)
        pDest[i] = pSrc[i];
    pDest[i] = 0;
}

} // namespace

CStrLocTable::CStrLocTable() : m_arrEntries(CompareEntryKey, kEntryGrowBy) {}

CStrLocTable::~CStrLocTable() = default;

int CStrLocTable::CompareEntryKey(const void* pKey, const void* pItem)
{
    const CStrLocEntry* pA = *static_cast<const CStrLocEntry* const*>(pKey);
    const CStrLocEntry* pB = *static_cast<const CStrLocEntry* const*>(pItem);
    return pA->m_strKey.Compare(pB->m_strKey);
}

void CStrLocTable::Clear()
{
    m_arrEntries.DeleteAndFree();
}

bool CStrLocTable::SetString(const WCHAR* pszKey, const WCHAR* pszValue)
{
    if (!pszKey || !pszValue)
        return false;
    CStrLocEntry* pEntry = new CStrLocEntry;
    if (!pEntry->m_strKey.Assign(pszKey))
    {
        delete pEntry;
        return false;
    }
    // One search: the new entry is inserted unless its key is there already.
    const int nIndex = m_arrEntries.InsertSorted(pEntry);
    if (nIndex < 0)
    {
        delete pEntry;
        return false;
    }
    CStrLocEntry* pStored = m_arrEntries.GetAt(nIndex);
    if (pStored != pEntry)
    {
        delete pEntry;
        return pStored->m_strValue.Assign(pszValue);
    }
    if (!pStored->m_strValue.Assign(pszValue))
    {
        m_arrEntries.DeleteAt(nIndex);
        return false;
    }
    return true;
}

CStrLocEntry* CStrLocTable::FindEntry(const CGString& strKey) const
{
    if (m_arrEntries.GetCount() == 0 || !strKey.GetBuffer())
        return nullptr;
    CStrLocEntry probe;
    if (!probe.m_strKey.Assign(strKey))
        return nullptr;
    const CStrLocEntry* pProbe = &probe;
    const int nIndex = m_arrEntries.Find(&pProbe);
    return nIndex < 0 ? nullptr : m_arrEntries.GetAt(nIndex);
}

const WCHAR* CStrLocTable::GetString(const WCHAR* pszKey) const
{
    if (!pszKey || m_arrEntries.GetCount() == 0)
        return nullptr;
    CStrLocEntry probe;
    if (!probe.m_strKey.Assign(pszKey))
        return nullptr;
    const CStrLocEntry* pProbe = &probe;
    const int nIndex = m_arrEntries.Find(&pProbe);
    return nIndex < 0 ? nullptr : m_arrEntries.GetAt(nIndex)->m_strValue.GetText();
}

const WCHAR* CStrLocTable::GetKeyAt(int nIndex) const
{
    const CStrLocEntry* pEntry = m_arrEntries.GetAt(nIndex);
    return pEntry ? pEntry->m_strKey.GetText() : nullptr;
}

const WCHAR* CStrLocTable::GetValueAt(int nIndex) const
{
    const CStrLocEntry* pEntry = m_arrEntries.GetAt(nIndex);
    return pEntry ? pEntry->m_strValue.GetText() : nullptr;
}

int CStrLocTable::GetInt(const WCHAR* pszKey, int nDefault) const
{
    int nValue = nDefault;
    return TryGetInt(pszKey, &nValue) ? nValue : nDefault;
}

bool CStrLocTable::TryGetInt(const WCHAR* pszKey, int* pnValue) const
{
    const WCHAR* pszValue = GetString(pszKey);
    if (!pszValue || !pnValue)
        return false;
    int nValue = 0;
    if (swscanf(pszValue, u"%i", &nValue) != 1)
        return false;
    *pnValue = nValue;
    return true;
}

float CStrLocTable::GetFloat(const WCHAR* pszKey, float fDefault) const
{
    const WCHAR* pszValue = GetString(pszKey);
    if (!pszValue)
        return fDefault;
    float fValue = 0.0f;
    return swscanf(pszValue, u"%f", &fValue) == 1 ? fValue : fDefault;
}

bool CStrLocTable::SetInt(const WCHAR* pszKey, int nValue)
{
    CGString strValue;
    if (!strValue.AppendInt(nValue))
        return false;
    return SetString(pszKey, strValue.GetText());
}

bool CStrLocTable::SetFloat(const WCHAR* pszKey, float fValue)
{
    CGString strValue;
    if (!strValue.AppendFloat(fValue, 32))
        return false;
    return SetString(pszKey, strValue.GetText());
}

bool CStrLocTable::WriteText(CGFile& file) const
{
    if (!file.IsOpen())
        return false;
    // The whole text is gathered first and written in one transfer.
    std::u16string text;
    for (const CStrLocEntry* pEntry : m_arrEntries)
    {
        text.append(pEntry->m_strKey.GetText(), static_cast<std::size_t>(pEntry->m_strKey.GetLength()));
        text.push_back(u'=');
        text.append(pEntry->m_strValue.GetText(), static_cast<std::size_t>(pEntry->m_strValue.GetLength()));
        text.push_back(u'\n');
    }
    const auto dwBytes = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    return text.empty() || file.Write(dwBytes, text.data()) == dwBytes;
}

bool CStrLocTable::ReadText(CGFile& file, bool bDescramble, bool bMerge)
{
    if (!bMerge)
        Clear();
    CGBuffer buffer;
    if (!buffer.LoadFile(file))
        return false;
    if (bDescramble)
        GEData_Scramble(buffer.GetData(), buffer.GetSize());
    // The units are copied out of the byte block so that they are read with their
    // own alignment.
    const int nUnits = buffer.GetSize() / 2;
    std::vector<WCHAR> units(static_cast<std::size_t>(nUnits) + 1, 0);
    std::memcpy(units.data(), buffer.GetData(), static_cast<std::size_t>(nUnits) * sizeof(WCHAR));
    ReadUnits(units.data(), nUnits);
    return true;
}

void CStrLocTable::ReadUnits(const WCHAR* pText, int nUnits)
{
    if (!pText || nUnits <= 0)
        return;
    // The entries read are gathered first and put in key order in one pass at the end: a large table
    // then costs one sort instead of an insertion into the middle of the array per line.
    std::vector<CStrLocEntry*> read;
    WCHAR szKey[GE_STRLOC_MAX_UNITS];
    WCHAR szValue[GE_STRLOC_MAX_UNITS];
    const int n = nUnits;
    // Hand-written tables may start with a byte-order mark; it is not part of the first key.
    int nPos = pText[0] == kByteOrderMark ? 1 : 0;
    while (nPos < n)
    {
        int nEq = nPos;
        while (nEq < n && pText[nEq] != u'=')
            ++nEq;
        if (nEq >= n)
            break;

        int nKey = nPos;
        while (nKey < nEq && IsBlank(pText[nKey]))
            ++nKey;
        // A key of GE_STRLOC_MAX_UNITS units or more counts as empty and the scan moves on one unit at
        // a time until what is left before the "=" is short enough; that key is reached here at once.
        if (nEq - nKey >= GE_STRLOC_MAX_UNITS)
        {
            nKey = nEq - (GE_STRLOC_MAX_UNITS - 1);
            while (nKey < nEq && IsBlank(pText[nKey]))
                ++nKey;
        }
        if (nKey == nEq)
        {
            nPos = nKey + 1;
            continue;
        }

        // The value ends at the next LF or the end of the text, a CR before it excluded. The search
        // goes only as far as an allowed value can reach.
        const int nValue = nEq + 1;
        const int nLimit = n - nValue > GE_STRLOC_MAX_UNITS + 1 ? nValue + GE_STRLOC_MAX_UNITS + 1 : n;
        int nEnd = nValue;
        while (nEnd < nLimit && pText[nEnd] != u'\n')
            ++nEnd;
        const bool bTooLong = nEnd == nLimit && nLimit < n;
        int nValueEnd = nEnd;
        if (nValueEnd > nValue && pText[nValueEnd - 1] == u'\r')
            --nValueEnd;
        const int nValueLength = nValueEnd - nValue;
        if (bTooLong || nValueLength <= 0 || nValueLength >= GE_STRLOC_MAX_UNITS)
        {
            nPos = nEq + 2;
            continue;
        }

        CopyUnits(szKey, pText + nKey, nEq - nKey);
        CopyUnits(szValue, pText + nValue, nValueLength);
        if (szKey[0])
        {
            CStrLocEntry* pEntry = new CStrLocEntry;
            if (pEntry->m_strKey.Assign(szKey) && pEntry->m_strValue.Assign(szValue))
                read.push_back(pEntry);
            else
                delete pEntry;
        }
        if (nEnd >= n)
            break;
        nPos = nEnd + 1;
    }
    AddEntries(read);
}

void CStrLocTable::AddEntries(std::vector<CStrLocEntry*>& entries)
{
    if (entries.empty())
        return;
    auto less = [](const CStrLocEntry* pA, const CStrLocEntry* pB)
    { return pA->m_strKey.Compare(pB->m_strKey) < 0; };
    // In key order, and of equal keys only the one read last.
    std::stable_sort(entries.begin(), entries.end(), less);
    std::vector<CStrLocEntry*> unique;
    unique.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (i + 1 < entries.size() && !less(entries[i], entries[i + 1]))
            delete entries[i];
        else
            unique.push_back(entries[i]);
    }
    entries.clear();

    // Merge with the entries already held: an existing key takes the new value.
    std::vector<CStrLocEntry*> merged;
    merged.reserve(static_cast<std::size_t>(m_arrEntries.GetCount()) + unique.size());
    std::size_t nNew = 0;
    for (CStrLocEntry* pOld : m_arrEntries)
    {
        while (nNew < unique.size() && less(unique[nNew], pOld))
            merged.push_back(unique[nNew++]);
        if (nNew < unique.size() && !less(pOld, unique[nNew]))
        {
            std::swap(pOld->m_strValue, unique[nNew]->m_strValue);
            delete unique[nNew++];
        }
        merged.push_back(pOld);
    }
    while (nNew < unique.size())
        merged.push_back(unique[nNew++]);

    // Refill the array in one allocation; entries that find no room are freed.
    m_arrEntries.ClearNoRelease();
    const int nNeeded = static_cast<int>(merged.size());
    m_arrEntries.Reserve(nNeeded);
    for (CStrLocEntry* pEntry : merged)
    {
        if (!m_arrEntries.Append(pEntry))
            delete pEntry;
    }
}

bool GELoc_LoadTable(const WCHAR* pszBase, const WCHAR* pszExt, CStrLocTable* pTable,
                     const WCHAR* pszScrambledExt, bool bMerge)
{
    if (!pszBase || !pTable)
        return false;
    CGString strName;
    strName.Assign(pszBase);
    if (pszExt)
        strName.Append(pszExt);
    CGFile file(0);
    if (file.Open(strName.GetText(), GENERIC_READ))
        return pTable->ReadText(file, false, bMerge);
    if (!pszScrambledExt)
        return false;
    strName.Assign(pszBase);
    strName.Append(pszScrambledExt);
    if (!file.Open(strName.GetText(), GENERIC_READ))
        return false;
    return pTable->ReadText(file, true, bMerge);
}

bool GELoc_LoadConfig(CStrLocTable* pTable)
{
    if (!pTable)
        return false;
    CGFile file(0);
    if (!file.Open(kConfigFileName, GENERIC_READ))
        return false;
    return pTable->ReadText(file, false, false);
}

bool GELoc_SaveConfig(CStrLocTable* pTable)
{
    if (!pTable)
        return false;
    CGFile file(0);
    if (!file.Create(kConfigFileName))
        return false;
    // The new file replaces the old one only when it was written completely.
    const bool bWritten = pTable->WriteText(file);
    return file.Close() == TRUE && bWritten;
}

} // namespace GE20
