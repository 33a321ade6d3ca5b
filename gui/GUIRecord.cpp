/*
 * Reads and writes the float fields of vectors and rectangles with one GERecord float call per
 * field. Two helpers do the work, taking the fields as arrays of pointers.
 */
#include "gui/GUIRecord.h"

#include "core/GRecord.h"

namespace GE20
{

namespace
{

template <int N> bool WriteFloats(CGFile& file, const float* const (&fields)[N])
{
    bool blWritten = true;
    for (const float* pField : fields)
        blWritten = GERecord_WriteFloat(file, *pField) && blWritten;
    return blWritten;
}

template <int N> bool ReadFloats(CGFile& file, float* const (&fields)[N])
{
    for (float* pField : fields)
    {
        // Reading stops at the first field that fails.
        if (!GERecord_ReadFloat(file, *pField))
            return false;
    }
    return true;
}

} // namespace

bool GEGUI_WriteVector3(CGFile& file, const CGVector3& v)
{
    return WriteFloats(file, {&v.x, &v.y, &v.z});
}

bool GEGUI_ReadVector3(CGFile& file, CGVector3& v)
{
    return ReadFloats(file, {&v.x, &v.y, &v.z});
}

bool GEGUI_WriteRect(CGFile& file, const CGRect& rc)
{
    return WriteFloats(file, {&rc.left, &rc.top, &rc.right, &rc.bottom, &rc.z});
}

bool GEGUI_ReadRect(CGFile& file, CGRect& rc)
{
    return ReadFloats(file, {&rc.left, &rc.top, &rc.right, &rc.bottom, &rc.z});
}

} // namespace GE20
