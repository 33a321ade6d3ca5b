#include "gui/GUITabControlDataBlock.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
constexpr std::int32_t RECORD_VERSION = 1;
} // namespace

bool CGUITabControlDataBlock::Save(CGFile& file)
{
    if (!CGUIContainerDataBlock::Save(file))
        return false;
    CGRecordWriter out(file);
    return out.Int(RECORD_VERSION).String(m_strActiveSheetName).Ok();
}

bool CGUITabControlDataBlock::Load(CGFile& file)
{
    if (!CGUIContainerDataBlock::Load(file))
        return false;
    std::int32_t nVersion = RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    m_strActiveSheetName.Read(file);
    return true;
}

} // namespace GE20
