#pragma once
// CStrLocTable: the engine's dictionary of text keys and text values, kept sorted by key, read from
// and written to a UTF-16LE text of lines "key=value". It carries the localised texts, the game's
// key tables, the name tables and the user settings file "config.cfg".
//
// Text format: UTF-16LE units; one entry per line: key, "=", value, line end (written as LF, read as
// LF or CR LF). Keys and values are shorter than 1024 units; a key cannot contain "=", a value may
// (the first "=" of a line separates them). LF, CR, space and tab before a key are skipped; every
// other unit belongs to the key or the value. A line without "=" lends its text to the front of
// the next key. A byte-order mark at the very start of a hand-written file is skipped.

#include <vector>

#include "core/GArray.h"
#include "core/GFile.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

// Units a key or a value must stay below.
constexpr int GE_STRLOC_MAX_UNITS = 1024;

class CStrLocEntry
{
public:
    CGString m_strKey;
    CGString m_strValue;
};

class CStrLocTable : public CRefCounter
{
public:
    CStrLocTable();
    ~CStrLocTable() override;
    CStrLocTable(const CStrLocTable&) = delete;
    CStrLocTable& operator=(const CStrLocTable&) = delete;

    // Destroys every entry; the table is empty.
    void Clear();
    int GetCount() const { return m_arrEntries.GetCount(); }

    // An existing key gets the new value, otherwise a new entry is inserted in key order. False when
    // either text is null (or memory ran out).
    bool SetString(const WCHAR* pszKey, const WCHAR* pszValue);
    // The value, or null when the key is null or missing.
    const WCHAR* GetString(const WCHAR* pszKey) const;
    // The entry with the key, or null.
    CStrLocEntry* FindEntry(const CGString& strKey) const;
    // Key / value of the index-th entry in key order; null when out of range.
    const WCHAR* GetKeyAt(int nIndex) const;
    const WCHAR* GetValueAt(int nIndex) const;

    // The value read with "%i" (decimal, 0x hexadecimal, leading 0 octal); the default when the key is
    // null or missing, the value empty or nothing converts.
    int GetInt(const WCHAR* pszKey, int nDefault) const;
    // True and the number stored when "%i" converts; false otherwise (pnValue untouched).
    bool TryGetInt(const WCHAR* pszKey, int* pnValue) const;
    // The value read with "%f"; the default otherwise.
    float GetFloat(const WCHAR* pszKey, float fDefault) const;
    // Store numbers as text: signed decimal, and 32 significant digits with a trailing point for
    // whole numbers (1.).
    bool SetInt(const WCHAR* pszKey, int nValue);
    bool SetFloat(const WCHAR* pszKey, float fValue);

    // Every entry in key order as key "=" value LF, bare UTF-16LE units, no byte-order mark. False
    // when the file is closed or the text did not all go out.
    bool WriteText(CGFile& file) const;
    // Reads a whole text (descrambled first with bDescramble). Without bMerge the table is emptied
    // first, even when the load then fails. True when the file was loaded.
    bool ReadText(CGFile& file, bool bDescramble, bool bMerge);
    // The same scan over text already in memory: nUnits UTF-16 units.
    void ReadUnits(const WCHAR* pText, int nUnits);

    // Key order: CGString::Compare of the keys; both arguments point at CStrLocEntry pointers.
    static int CompareEntryKey(const void* pKey, const void* pItem);

private:
    // Puts entries read from a text into the table (ownership passes; the vector is emptied).
    void AddEntries(std::vector<CStrLocEntry*>& entries);

    TGSortedOwnArray<CStrLocEntry> m_arrEntries;
};

// Reads pszBase + pszExt or, when that cannot be opened, pszBase + pszScrambledExt (descrambled); the
// plain file wins when both exist. False for a null base or table, or when neither file opens;
// otherwise the ReadText result of the file opened.
bool GELoc_LoadTable(const WCHAR* pszBase, const WCHAR* pszExt, CStrLocTable* pTable,
                     const WCHAR* pszScrambledExt, bool bMerge);
// Reads "config.cfg" from the current folder; false when it cannot be opened (the table is then left
// as it was).
bool GELoc_LoadConfig(CStrLocTable* pTable);
// Writes the table to "config.cfg" in the current folder; false when it cannot be created or put in
// place (the previous file then stays).
bool GELoc_SaveConfig(CStrLocTable* pTable);

} // namespace GE20
