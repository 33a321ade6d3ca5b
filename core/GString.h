#pragma once
// CGString: the engine's one text type, a growable zero-terminated string of UTF-16 units with a
// cached CRC-32 of its text. CGStringArray: a list of owned strings.
//
// Storage grows only where a write would not fit, by old capacity + grow step (32) + n + 2 units for
// a growth by n; it is never shrunk while the string lives (Clear and Truncate keep it) and is freed
// by FreeBuffer and the destructor. A new string has no storage. Every change of the text makes the
// cached hash invalid.
//
// Record in files: int32 count of UTF-16 units (little-endian), then that many UTF-16LE units, no
// terminator.

#include "core/GArray.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

class CGString
{
public:
    // The most units a record may carry; a longer count is a corrupt record.
    static constexpr int MAX_RECORD_UNITS = 1 << 20;
    // The most units storage may grow to.
    static constexpr int MAX_CAPACITY = 1 << 26;

    CGString() = default;
    // A string holding a copy of the text (empty for null).
    explicit CGString(const WCHAR* pszText);
    // Copies hold the same text in storage of their own.
    CGString(const CGString& other);
    CGString& operator=(const CGString& other);
    CGString(CGString&& other) noexcept;
    CGString& operator=(CGString&& other) noexcept;
    ~CGString();

    // ---- Storage ----
    // Frees the storage: capacity 0, length 0, no buffer, hash invalid (grow step and hash value kept).
    void FreeBuffer();
    // New storage of capacity + grow step + n + 2 zeroed units holding the text. False when the
    // allocation fails or the capacity would pass MAX_CAPACITY; nothing changes then.
    bool Grow(int n);
    // Only below 256 units of capacity: grows to grow step + 259 units so that callers can write up to
    // 256 units straight into the buffer. True when it grew.
    bool Reserve256();
    // A new heap string with the same grow step, hash flag and hash value, then the text appended.
    CGString* Clone() const;

    // ---- Access ----
    // The storage, null while there is none. Callers that write into it fix the length afterwards
    // (SetLength or RecomputeLength).
    WCHAR* GetBuffer() { return m_pBuffer; }
    const WCHAR* GetBuffer() const { return m_pBuffer; }
    // The text, never null (an empty text while there is no storage).
    const WCHAR* GetText() const { return m_pBuffer ? m_pBuffer : u""; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGrowBy() const { return m_nGrowBy; }
    bool IsEmpty() const { return m_nLength == 0; }
    bool IsHashValid() const { return m_bHashValid; }
    // Length = units before the first zero unit; hash invalid. Nothing without storage.
    void RecomputeLength();

    // ---- Assignment and editing ----
    // Length 0, terminator at 0 when storage exists, hash invalid; storage kept.
    void Clear();
    // Clear, then Append. A null text leaves the string empty (false).
    bool Assign(const WCHAR* pszText);
    bool Assign(const CGString& other) { return Assign(other.m_pBuffer); }
    // As Assign; answers the buffer (null while there is no storage).
    WCHAR* SetAndGetBuffer(const WCHAR* pszText);
    // Copies a zero-terminated text behind the current one. False for null or when storage fails.
    bool Append(const WCHAR* pszText);
    bool Append(const CGString& other) { return Append(other.m_pBuffer); }
    // One unit and the terminator. False when storage fails.
    bool AppendChar(WCHAR ch);
    // An 8-bit text converted as MultiByteToWideChar with CP_ACP does (UTF-8, else Latin-1).
    bool AppendAnsi(const char* pszText);
    // The signed decimal text of the value.
    bool AppendInt(int nValue);
    // The value with nDigits significant digits as _gcvt writes it (a whole number keeps its point: 3.).
    bool AppendFloat(double dValue, int nDigits);
    // "_" then the UTC year, month, day, hour, minute, second and milliseconds, each as AppendInt
    // writes it, without separators or leading zeros (7 March 2010 09:05:02.045 gives _20103795245).
    bool AppendTimestamp();
    // Length n, terminator at n; units between the old and new end keep what the storage held (zeros
    // after a growth). False for n <= 0 or when storage fails.
    bool SetLength(int n);
    // Cuts the text to n units (negative n counts as 0). False when n is not below the length or there
    // is no storage.
    bool Truncate(int n);
    // Drops the last unit; false when empty.
    bool RemoveLast();
    // Text = src[first..last] inclusive; last -1 means the last unit of src, and a last beyond the end
    // of src stops at its end. False, the string unchanged, for a null src, first outside src or an
    // empty range.
    bool AssignRange(const WCHAR* pSrc, int nFirst, int nLast);
    // Clear, then the first n units of src; zeros stand for the units missing when src is shorter (the
    // length is n all the same). False, the string left empty, for a null src or n <= 0.
    bool AssignLeft(const WCHAR* pSrc, int n);
    // n bytes (rounded down to even) copied as raw UTF-16 units; length n / 2; no terminator added, the
    // block carries its own (NUL-separated lists). False for a null src, a negative n or failed storage.
    bool AssignBytes(const void* pSrc, int nBytes);
    // Removes spaces and tabs at both ends. A text made only of spaces and tabs is left unchanged.
    void Trim();

    // ---- Queries ----
    // The unit at i; 0 when i is out of range or there is no storage.
    WCHAR GetAt(int i) const;
    // Index of the first backslash, -1 when none.
    int FindBackslash() const;
    // Index of the last occurrence of the unit, -1 when none.
    int ReverseFind(WCHAR ch) const;
    // Unit by unit as unsigned 16-bit values: -1, 0 or +1 (a shorter text compares lower); 0 when
    // either side is null or this string has no storage.
    int Compare(const WCHAR* pszText) const;
    int Compare(const CGString& other) const { return Compare(other.m_pBuffer); }
    // Whether the string holds exactly this text, unit for unit. Unlike Compare, a string never given
    // text holds only the empty text: it is no name or command other than "".
    bool Equals(const WCHAR* pszText) const;
    // The text read with "%d"; -1 when nothing converts (an empty string included).
    int ToInt() const;
    // The text read with "%f"; fDefault when nothing converts.
    float ToFloat(float fDefault) const;
    // CRC-32 of the 2 x length bytes of the text, recomputed when the text changed.
    DWORD GetHash() const;

    // ---- Records ----
    // Count and units; the length is first recomputed from the terminator. False when the file is
    // closed or a write did not move all of its bytes.
    bool Write(CGFile& file);
    // The units only; false when the file is closed, the string empty or not every unit went out.
    bool WriteChars(CGFile& file) const;
    // Reads a record. False, the text kept, when the file is closed or the count cannot be read. The
    // string is then emptied; a count of 0 or less is an empty text (true). A count beyond what remains
    // of the file or above MAX_RECORD_UNITS is a corrupt record: false, nothing more read, the string
    // empty. The text ends at the first zero unit.
    bool Read(CGFile& file);

private:
    // Whether p points into this string's storage.
    bool IsInside(const WCHAR* p) const;

    int m_nGrowBy = 32;
    int m_nCapacity = 0;
    int m_nLength = 0;
    WCHAR* m_pBuffer = nullptr;
    mutable bool m_bHashValid = false;
    mutable DWORD m_dwHash = 0;
};

// Owned strings: the destructor deletes every string and frees the pointer storage.
class CGStringArray : public TGOwnArray<CGString>
{
public:
    CGStringArray() = default;
    // Deletes every string; the count becomes 0, the pointer storage is kept.
    void Clear();
    // Appends a new string holding a copy of the text; false for a null text or when storage fails.
    bool AppendString(const WCHAR* pszText);
};

} // namespace GE20
