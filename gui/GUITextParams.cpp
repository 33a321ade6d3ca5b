#include "gui/GUITextParams.h"

#include "core/EditParams.h"

namespace GE20
{

namespace
{

const WCHAR* const s_Names[GEGUI_TEXT_PARAM_FLAG_COUNT] = {
    u"<left>",        u"<top>",          u"<hcenter>",         u"<vcenter>",       u"<right>",
    u"<bottom>",      u"<top_baseline>", u"<bottom_baseline>", u"<draw_filtered>", u"<draw_z_enable>",
    u"<draw_shadow>", u"<draw_bright>",  u"<draw_stroke_4>",   u"<draw_stroke_8>",
};
const DWORD s_Values[GEGUI_TEXT_PARAM_FLAG_COUNT] = {
    0x0, 0x0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800,
};

} // namespace

bool GEGUI_IsTextParamsName(const WCHAR* pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwFontTextParams");
}

const WCHAR* const* GEGUI_GetTextParamFlagNames()
{
    return s_Names;
}

const DWORD* GEGUI_GetTextParamFlagValues()
{
    return s_Values;
}

} // namespace GE20
