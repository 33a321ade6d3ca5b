#include "gui/GUIContainerDataBlock.h"

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
// How deeply the container blocks being read are nested now.
int s_nDepth = 0;
} // namespace

bool CGUIContainerDataBlock::Save(CGFile& file)
{
    if (!CGUIControlDataBlock::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(m_arrChildren.GetCount());
    for (CGUIControlDataBlock* pChild : m_arrChildren)
        out.Also(pChild->Save(file));
    return out.Ok();
}

bool CGUIContainerDataBlock::Load(CGFile& file)
{
    if (!CGUIControlDataBlock::Load(file))
        return false;
    std::int32_t nCount = 0;
    GERecord_ReadInt(file, nCount);
    if (!GERecord_CountFits(file, nCount, MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGUIContainerDataBlock::Load() error: %d child blocks do not fit in the file",
                    nCount);
        return false;
    }
    if (s_nDepth >= MAX_DEPTH)
    {
        GELog_Print(nullptr, u"CGUIContainerDataBlock::Load() error: blocks nested more than %d deep",
                    MAX_DEPTH);
        return false;
    }
    ++s_nDepth;
    // A child block that cannot be read whole leaves the bytes after it out of step: the reading stops
    // there, with the blocks read so far (that child's part included).
    bool blLoaded = true;
    for (std::int32_t i = 0; i < nCount && blLoaded; ++i)
    {
        CGUIControlDataBlock* pChild = GEGUI_ReadDataBlock(file, &blLoaded);
        if (pChild && !m_arrChildren.Append(pChild))
        {
            delete pChild;
            blLoaded = false;
        }
    }
    --s_nDepth;
    return blLoaded;
}

} // namespace GE20
