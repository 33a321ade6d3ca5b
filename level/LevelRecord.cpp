/*
 * Helpers shared by the level record readers: a boolean stored as a whole int32 word, a vector
 * read as three floats, and a per-thread nesting counter that each CGLevelRecordNesting raises for
 * its lifetime.
 */
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{
// Per thread, so readers on different threads count their nesting apart.
thread_local int t_nNestingDepth = 0;
} // namespace

bool GELevelRecord_ReadWideBool(CGFile& file, bool& value)
{
    std::int32_t nWord = 0;
    // On a failed read the caller's value is left untouched.
    if (!GERecord_ReadInt(file, nWord))
        return false;
    value = nWord != 0;
    return true;
}

bool GELevelRecord_ReadVector3(CGFile& file, CGVector3& v)
{
    // The && chain stops at the first float that fails, so the components after it keep their old
    // values.
    return GERecord_ReadFloat(file, v.x) && GERecord_ReadFloat(file, v.y) && GERecord_ReadFloat(file, v.z);
}

// Stores the depth after the increment, so the outermost record gets 1; the destructor lowers the
// counter even for a level that IsTooDeep refused.
CGLevelRecordNesting::CGLevelRecordNesting() : m_nDepth(++t_nNestingDepth) {}

CGLevelRecordNesting::~CGLevelRecordNesting()
{
    --t_nNestingDepth;
}

} // namespace GE20
