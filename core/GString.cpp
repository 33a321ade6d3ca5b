/*
 * Implements a growable zero-terminated UTF-16 text and an owning list of such texts. Every writer
 * first makes room through Grow, which replaces the storage with a larger zeroed copy. It then
 * checks again that a buffer exists and the text fits before writing, so a failed growth becomes a
 * false result rather than a write. Writers whose source may lie in the string's own storage copy
 * it aside first, because Clear and Grow overwrite or free that storage. Each change of the text
 * clears the cached CRC flag so GetHash recomputes lazily, and Write and Read move the text
 * through CGFile as a count-prefixed record.
 */
#include "core/GString.h"

#include <bit>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "core/GData.h"
#include "core/GFile.h"
#include "platform/WinFile.h"
#include "platform/WinText.h"
#include "platform/WinTime.h"

namespace GE20
{

// Write and Read pass the buffer's bytes straight to the file, so the UTF-16LE record layout holds
// only when units lie little-endian in memory.
static_assert(std::endian::native == std::endian::little, "records are written as the units lie in memory");

namespace
{
int UnitCount(const WCHAR* text)
{
    const std::size_t n = wcslen(text);
    // The count is clamped to MAX_CAPACITY so the cast to int cannot overflow; a longer text then
    // fails the later growth instead of wrapping.
    return n > static_cast<std::size_t>(CGString::MAX_CAPACITY) ? CGString::MAX_CAPACITY
                                                                : static_cast<int>(n);
}

bool IsBlank(WCHAR ch)
{
    return ch == u' ' || ch == u'\t';
}
} // namespace

CGString::CGString(const WCHAR* pszText)
{
    // A null text leaves the string without storage, since Append rejects null before growing.
    Assign(pszText);
}

CGString::CGString(const CGString& other) : m_nGrowBy(other.m_nGrowBy)
{
    // A source without storage makes Append return false, so the copy also stays without storage.
    Append(other.m_pBuffer);
}

CGString& CGString::operator=(const CGString& other)
{
    if (this != &other)
    {
        // This string's storage is kept and reused and only the text is replaced; the grow step
        // stays this string's own.
        Clear();
        Append(other.m_pBuffer);
    }
    return *this;
}

CGString::CGString(CGString&& other) noexcept
    : m_nGrowBy(other.m_nGrowBy), m_nCapacity(other.m_nCapacity), m_nLength(other.m_nLength),
      m_pBuffer(other.m_pBuffer), m_bHashValid(other.m_bHashValid), m_dwHash(other.m_dwHash)
{
    // The source keeps its grow step and hash value but no storage, so its destructor has nothing
    // to free.
    other.m_pBuffer = nullptr;
    other.m_nCapacity = 0;
    other.m_nLength = 0;
    other.m_bHashValid = false;
}

CGString& CGString::operator=(CGString&& other) noexcept
{
    if (this != &other)
    {
        FreeBuffer();
        m_nGrowBy = other.m_nGrowBy;
        m_nCapacity = other.m_nCapacity;
        m_nLength = other.m_nLength;
        m_pBuffer = other.m_pBuffer;
        m_bHashValid = other.m_bHashValid;
        m_dwHash = other.m_dwHash;
        other.m_pBuffer = nullptr;
        other.m_nCapacity = 0;
        other.m_nLength = 0;
        other.m_bHashValid = false;
    }
    return *this;
}

CGString::~CGString()
{
    FreeBuffer();
}

bool CGString::IsInside(const WCHAR* p) const
{
    // std::less gives a total order even for pointers into unrelated arrays, where the built-in <
    // is unspecified, so a foreign pointer answers false.
    const std::less<const WCHAR*> below;
    // The range covers the whole capacity, not only the text, since a growth frees every unit of
    // storage.
    return m_pBuffer && p && !below(p, m_pBuffer) && below(p, m_pBuffer + m_nCapacity);
}

// ---- Storage -----------------------------------------------------------------------------------------

void CGString::FreeBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    m_nLength = 0;
    m_bHashValid = false;
}

bool CGString::Grow(int n)
{
    // Computed in long long so capacity + grow step + n cannot overflow int before the limit
    // check; with capacity 0, step 32 and n 5 the new capacity is 39.
    const long long capacity = static_cast<long long>(m_nCapacity) + m_nGrowBy + n + 2;
    // A negative n, a size that would not enlarge the storage, or anything over MAX_CAPACITY is
    // refused, and the old storage stays.
    if (n < 0 || capacity > MAX_CAPACITY || capacity <= m_nCapacity)
        return false;
    // The () zeroes every unit, which is why SetLength exposes zeros after a growth.
    WCHAR* buffer = new (std::nothrow) WCHAR[static_cast<std::size_t>(capacity)]();
    if (!buffer)
        return false;
    if (m_pBuffer)
        std::memcpy(buffer, m_pBuffer, sizeof(WCHAR) * static_cast<std::size_t>(m_nLength + 1));
    delete[] m_pBuffer;
    m_pBuffer = buffer;
    m_nCapacity = static_cast<int>(capacity);
    return true;
}

bool CGString::Reserve256()
{
    if (m_nCapacity >= 256)
        return false;
    // With step 32 the capacity becomes capacity + 32 + (257 - capacity) + 2 = 291, whatever it
    // was before.
    return Grow(257 - m_nCapacity);
}

CGString* CGString::Clone() const
{
    CGString* copy = new (std::nothrow) CGString;
    if (!copy)
        return nullptr;
    copy->m_nGrowBy = m_nGrowBy;
    // Hash flag and value are carried over; Append clears the flag again whenever it adds any
    // unit, so only a copied empty text keeps them.
    copy->m_bHashValid = m_bHashValid;
    copy->m_dwHash = m_dwHash;
    copy->Append(m_pBuffer);
    return copy;
}

void CGString::RecomputeLength()
{
    if (!m_pBuffer)
        return;
    int n = 0;
    // Stops at capacity - 1 so a buffer filled to its end through GetBuffer still gets a
    // terminator: with capacity 35 and no zero among the first 34 units, the length becomes 34.
    while (n < m_nCapacity - 1 && m_pBuffer[n])
        ++n;
    m_pBuffer[n] = 0;
    m_nLength = n;
    m_bHashValid = false;
}

// ---- Assignment and editing --------------------------------------------------------------------------

void CGString::Clear()
{
    m_nLength = 0;
    // A string without storage stays without, so Clear never allocates.
    if (m_pBuffer)
        m_pBuffer[0] = 0;
    m_bHashValid = false;
}

bool CGString::Assign(const WCHAR* pszText)
{
    if (IsInside(pszText))
    {
        // The source lives in the storage that Clear and Append overwrite.
        const std::u16string copy(pszText);
        Clear();
        return Append(copy.c_str());
    }
    Clear();
    return Append(pszText);
}

WCHAR* CGString::SetAndGetBuffer(const WCHAR* pszText)
{
    Assign(pszText);
    return m_pBuffer;
}

bool CGString::Append(const WCHAR* pszText)
{
    if (!pszText)
        return false;
    const int n = UnitCount(pszText);
    // Room is needed for n units plus the terminator, hence >=. On a string without storage even n
    // = 0 grows, so appending an empty text gives the string storage (capacity 35 with step 32).
    if (m_nLength + n >= m_nCapacity)
    {
        if (IsInside(pszText))
        {
            // Growing frees the storage the source lives in.
            const std::u16string copy(pszText, static_cast<std::size_t>(n));
            return Append(copy.c_str());
        }
        // Grow's result is not needed here: the check below detects a failed growth by the
        // unchanged capacity.
        Grow(n + 1);
    }
    if (!m_pBuffer || m_nLength + n >= m_nCapacity)
        return false;
    std::memmove(m_pBuffer + m_nLength, pszText, sizeof(WCHAR) * static_cast<std::size_t>(n));
    m_nLength += n;
    m_pBuffer[m_nLength] = 0;
    // An empty append leaves the text as it was, so the cached hash stays valid.
    if (n > 0)
        m_bHashValid = false;
    return true;
}

bool CGString::AppendChar(WCHAR ch)
{
    // With step 32, each growth adds 42 units, so a run of single appends reallocates rarely.
    if (m_nLength + 1 >= m_nCapacity)
        Grow(8);
    if (!m_pBuffer || m_nLength + 1 >= m_nCapacity)
        return false;
    m_pBuffer[m_nLength++] = ch;
    m_pBuffer[m_nLength] = 0;
    m_bHashValid = false;
    return true;
}

bool CGString::AppendAnsi(const char* pszText)
{
    if (!pszText)
        return false;
    const std::size_t bytes = std::strlen(pszText);
    // Refused before conversion so n + 1 cannot overflow and the growth below stays within
    // MAX_CAPACITY.
    if (bytes >= static_cast<std::size_t>(MAX_CAPACITY))
        return false;
    const int n = static_cast<int>(bytes);
    if (m_nLength + n >= m_nCapacity)
        Grow(n + 1);
    if (!m_pBuffer || m_nLength + n >= m_nCapacity)
        return false;
    WCHAR* units = new (std::nothrow) WCHAR[static_cast<std::size_t>(n) + 1];
    if (!units)
        return false;
    // Every byte gives at most one unit, so n + 1 units hold the text and its terminator.
    const int converted = MultiByteToWideChar(CP_ACP, 0, pszText, n + 1, units, n + 1);
    if (converted > 0)
    {
        // The converted count includes the terminator because n + 1 bytes were passed, hence
        // converted - 1 units are copied; converting into a separate array leaves the text
        // untouched when conversion fails.
        std::memcpy(m_pBuffer + m_nLength, units, sizeof(WCHAR) * static_cast<std::size_t>(converted - 1));
        m_nLength += converted - 1;
        m_pBuffer[m_nLength] = 0;
        m_bHashValid = false;
    }
    delete[] units;
    return converted > 0;
}

bool CGString::AppendInt(int nValue)
{
    WCHAR digits[16];
    int i = 15;
    digits[i] = 0;
    // Widened to long long so negating the smallest int does not overflow; 16 units hold its 11
    // characters and the terminator.
    long long value = nValue;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    do
    {
        // Digits fill backwards from the terminator: -42 puts '2' at 14, '4' at 13 and '-' at 12,
        // and the appended text starts at index 12.
        digits[--i] = static_cast<WCHAR>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        digits[--i] = u'-';
    return Append(digits + i);
}

bool CGString::AppendFloat(double dValue, int nDigits)
{
    char text[349];
    // _gcvt answers null on failure; otherwise its 8-bit text goes through the same conversion as
    // AppendAnsi.
    if (!_gcvt(dValue, nDigits, text))
        return false;
    return AppendAnsi(text);
}

bool CGString::AppendTimestamp()
{
    SYSTEMTIME time = {};
    GetSystemTime(&time);
    bool ok = AppendChar(u'_');
    const WORD parts[] = {time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                          time.wMinute, time.wSecond, time.wMilliseconds};
    for (WORD part : parts)
        ok = AppendInt(part) && ok;
    return ok;
}

bool CGString::SetLength(int n)
{
    if (n <= 0 || n >= MAX_CAPACITY)
        return false;
    if (n >= m_nCapacity)
        Grow(n - m_nCapacity + 1);
    if (!m_pBuffer || n >= m_nCapacity)
        return false;
    m_nLength = n;
    m_pBuffer[n] = 0;
    m_bHashValid = false;
    return true;
}

bool CGString::Truncate(int n)
{
    if (n < 0)
        n = 0;
    // Only shortening is done; an n at or past the length is refused and leaves the text as it is.
    if (!m_pBuffer || n >= m_nLength)
        return false;
    m_nLength = n;
    m_pBuffer[n] = 0;
    m_bHashValid = false;
    return true;
}

bool CGString::RemoveLast()
{
    if (!m_pBuffer || m_nLength == 0)
        return false;
    m_pBuffer[--m_nLength] = 0;
    m_bHashValid = false;
    return true;
}

bool CGString::AssignRange(const WCHAR* pSrc, int nFirst, int nLast)
{
    if (!pSrc)
        return false;
    const int length = UnitCount(pSrc);
    // With src "abcdef", first 2 and last -1, last becomes 5 and the count 4, giving "cdef".
    if (nLast == -1 || nLast >= length)
        nLast = length - 1;
    // Computed in long long so last - first + 1 cannot overflow for extreme arguments.
    const long long count = static_cast<long long>(nLast) - nFirst + 1;
    if (count <= 0 || nFirst < 0 || nFirst >= length)
        return false;
    const int n = static_cast<int>(count);
    if (n >= m_nCapacity)
        Grow(n + 1); // the source cannot be in this storage: it would have fitted
    if (!m_pBuffer || n >= m_nCapacity)
        return false;
    // memmove: the range may come from this string's own text.
    std::memmove(m_pBuffer, pSrc + nFirst, sizeof(WCHAR) * static_cast<std::size_t>(n));
    m_pBuffer[n] = 0;
    m_nLength = n;
    m_bHashValid = false;
    return true;
}

bool CGString::AssignLeft(const WCHAR* pSrc, int n)
{
    std::u16string copy;
    // Copied aside before Clear, which writes a terminator at index 0 and could cut a source lying
    // in this storage, and before Grow frees it.
    if (IsInside(pSrc))
    {
        copy.assign(pSrc, static_cast<std::size_t>(UnitCount(pSrc)));
        pSrc = copy.c_str();
    }
    Clear();
    if (!pSrc || n <= 0 || n >= MAX_CAPACITY)
        return false;
    if (n >= m_nCapacity)
        Grow(n + 1);
    if (!m_pBuffer || n >= m_nCapacity)
        return false;
    int i = 0;
    // Copies until n units or the source's terminator; the second loop zero-fills the rest through
    // index n, so src "ab" with n 4 gives a, b, 0, 0 and a terminator at 4.
    for (; i < n && pSrc[i]; ++i)
        m_pBuffer[i] = pSrc[i];
    for (; i <= n; ++i)
        m_pBuffer[i] = 0;
    m_nLength = n;
    // Clear already made the hash invalid, so no step here needs to.
    return true;
}

bool CGString::AssignBytes(const void* pSrc, int nBytes)
{
    if (!pSrc || nBytes < 0)
        return false;
    // An odd last byte is dropped: 7 bytes give 3 units.
    const int n = nBytes / 2;
    if (n >= m_nCapacity && IsInside(static_cast<const WCHAR*>(pSrc)))
    {
        // Growing frees the storage the source lives in.
        std::u16string copy(static_cast<std::size_t>(n), u'\0');
        std::memcpy(copy.data(), pSrc, sizeof(WCHAR) * static_cast<std::size_t>(n));
        return AssignBytes(copy.data(), n * 2);
    }
    if (n >= m_nCapacity)
        Grow(n + 1);
    if (!m_pBuffer || n >= m_nCapacity)
        return false;
    std::memmove(m_pBuffer, pSrc, sizeof(WCHAR) * static_cast<std::size_t>(n));
    m_nLength = n;
    m_bHashValid = false;
    return true;
}

void CGString::Trim()
{
    if (!m_pBuffer || m_nLength == 0)
        return;
    int last = m_nLength - 1;
    // Scans back over trailing blanks; last ends on the final non-blank unit.
    while (last >= 0 && IsBlank(m_pBuffer[last]))
        --last;
    if (last < 0)
        return; // only blanks: left as it is
    m_pBuffer[last + 1] = 0;
    int first = 0;
    // This scan cannot run past the text, because the unit at last is not blank.
    while (IsBlank(m_pBuffer[first]))
        ++first;
    if (first > 0)
        std::memmove(m_pBuffer, m_pBuffer + first,
                     sizeof(WCHAR) * static_cast<std::size_t>(last + 2 - first));
    // The length is then taken from the terminator rather than computed from first and last.
    RecomputeLength();
}

// ---- Queries -----------------------------------------------------------------------------------------

WCHAR CGString::GetAt(int i) const
{
    if (!m_pBuffer || i < 0 || i >= m_nLength)
        return 0;
    return m_pBuffer[i];
}

int CGString::FindBackslash() const
{
    if (!m_pBuffer)
        return -1;
    for (int i = 0; i < m_nLength; ++i)
        if (m_pBuffer[i] == u'\\')
            return i;
    return -1;
}

int CGString::ReverseFind(WCHAR ch) const
{
    if (!m_pBuffer)
        return -1;
    for (int i = m_nLength - 1; i >= 0; --i)
        if (m_pBuffer[i] == ch)
            return i;
    return -1;
}

int CGString::Compare(const WCHAR* pszText) const
{
    if (!m_pBuffer || !pszText)
        return 0;
    return wcscmp(m_pBuffer, pszText);
}

bool CGString::Equals(const WCHAR* pszText) const
{
    return pszText && wcscmp(GetText(), pszText) == 0;
}

int CGString::ToInt() const
{
    int value = -1;
    // -1 comes back both when nothing converts and for the text "-1"; swscanf reads a leading
    // number, so "12abc" gives 12.
    if (!m_pBuffer || m_nLength == 0 || swscanf(m_pBuffer, u"%d", &value) < 1)
        return -1;
    return value;
}

float CGString::ToFloat(float fDefault) const
{
    float value = fDefault;
    if (!m_pBuffer || m_nLength == 0 || swscanf(m_pBuffer, u"%f", &value) < 1)
        return fDefault;
    return value;
}

DWORD CGString::GetHash() const
{
    if (!m_bHashValid)
    {
        // The fields are mutable so a const call can fill the cache; the CRC covers two bytes per
        // unit and no terminator.
        m_dwHash = GEData_Crc32(m_pBuffer, m_nLength * 2);
        m_bHashValid = true;
    }
    return m_dwHash;
}

// ---- Records -----------------------------------------------------------------------------------------

bool CGString::Write(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Fixes the length first, so text written straight into the buffer through GetBuffer is
    // recorded up to its terminator.
    RecomputeLength();
    const std::int32_t count = m_nLength;
    bool blWritten = file.Write(sizeof count, &count) == sizeof count;
    if (count > 0)
    {
        const auto dwBytes = static_cast<DWORD>(count) * 2;
        // The write comes first in the && so the units are written even when the count write
        // failed.
        blWritten = file.Write(dwBytes, m_pBuffer) == dwBytes && blWritten;
    }
    return blWritten;
}

bool CGString::WriteChars(CGFile& file) const
{
    if (!file.IsOpen() || !m_pBuffer || m_nLength == 0)
        return false;
    const auto dwBytes = static_cast<DWORD>(m_nLength) * 2;
    return file.Write(dwBytes, m_pBuffer) == dwBytes;
}

bool CGString::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t count = 0;
    // Nothing has changed yet when the count cannot be read, so the old text survives.
    if (file.Read(sizeof count, &count) != sizeof count)
        return false;
    Clear();
    if (count <= 0)
        return true;
    // Checked against the remaining file size before growing, so a corrupt count cannot demand a
    // large allocation.
    if (count > MAX_RECORD_UNITS || static_cast<std::int64_t>(count) * 2 > file.GetRemaining())
        return false;
    // After Clear the length is 0, so this asks for a capacity above count: room for count units
    // and the terminator.
    if (!m_pBuffer || m_nCapacity - m_nLength <= count)
        Grow(count + 1);
    if (!m_pBuffer || m_nCapacity - m_nLength <= count)
        return false;
    const DWORD bytes = static_cast<DWORD>(count) * 2;
    const DWORD moved = file.Read(bytes, m_pBuffer);
    if (moved == 0)
    {
        m_pBuffer[0] = 0;
        return false;
    }
    // A short transfer leaves no stale units behind the ones read.
    std::memset(reinterpret_cast<BYTE*>(m_pBuffer) + (moved & ~1u), 0, bytes - (moved & ~1u));
    // With count 5 and 7 bytes moved, zeroing starts at byte 6 and units 3 and 4 become zero, so
    // RecomputeLength below cuts the length to 3.
    m_nLength = count;
    m_pBuffer[count] = 0;
    RecomputeLength();
    return true;
}

// ---- CGStringArray -----------------------------------------------------------------------------------

void CGStringArray::Clear()
{
    // The list owns its strings, so each one is deleted before ClearNoRelease is called on the
    // list.
    for (CGString* string : *this)
        delete string;
    ClearNoRelease();
}

bool CGStringArray::AppendString(const WCHAR* pszText)
{
    if (!pszText)
        return false;
    CGString* string = new (std::nothrow) CGString(pszText);
    if (!string)
        return false;
    // The constructor cannot report failure, so a missing buffer is how a failed allocation shows;
    // even an empty text gets storage through Append.
    if (string->GetBuffer() && Append(string))
        return true;
    // A string that no list took is deleted here so it does not leak.
    delete string;
    return false;
}

} // namespace GE20
