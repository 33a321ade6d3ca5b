/*
 * Bisection behind TGArray's Search, Find and InsertSorted, answering both a hit and the insertion
 * index that keeps the order. The argument checks come first, so the loop always runs with a
 * non-null base and a positive count.
 */
#include "core/GArray.h"

namespace GE20
{

int GEUtil_BinarySearch(const void* key, const void* base, int count, int elementSize,
                        GEUtil_CompareFunc compare, int* outIndex)
{
    if (!key || !compare || !outIndex)
    {
        if (outIndex)
            *outIndex = -1;
        return EGUtilSearch_BadArgs;
    }
    if (!base)
    {
        *outIndex = count == 0 ? 0 : -1;
        return count == 0 ? EGUtilSearch_NotFound : EGUtilSearch_BadArgs;
    }
    if (count < 0 || elementSize < 1)
    {
        *outIndex = -1;
        return EGUtilSearch_BadArgs;
    }
    const auto element = [&](int i)
    { return static_cast<const unsigned char*>(base) + static_cast<long>(i) * elementSize; };
    int start = 0; // first element of the range still searched
    int n = count;
    *outIndex = 0;
    if (n == 0)
        return EGUtilSearch_NotFound;
    for (;;)
    {
        // A one-element range is settled directly: a greater key inserts after it.
        if (n == 1)
        {
            const int c = compare(key, element(start));
            *outIndex = c > 0 ? start + 1 : start;
            return c == 0 ? EGUtilSearch_Found : EGUtilSearch_NotFound;
        }
        const int half = n / 2;
        const int c = compare(key, element(start + half));
        if (c < 0)
        {
            n = half;
        }
        else if (c > 0)
        {
            // For example, elements 10, 20, 30, 40 and key 25 probe 30 (n becomes 2), then 20 with
            // n 2 and half 1, ending NotFound at index 2.
            if (n == half + 1)
            {
                // The probe was the range's last element: the key goes behind it.
                *outIndex = start + n;
                return EGUtilSearch_NotFound;
            }
            start += half + 1;
            n -= half + 1;
        }
        else
        {
            *outIndex = start + half;
            return EGUtilSearch_Found;
        }
    }
}

} // namespace GE20
