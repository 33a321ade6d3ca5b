/*
 * Pairs the names of the logic flags with their bit values for the property interface, and
 * converts the flag words of old records.
 */
#include "level/LogicFlags.h"

namespace GE20
{

namespace
{
const LPCWSTR s_Names[] = {u"Enable",
                           u"ScaleFadeIn",
                           u"ScaleFadeOut",
                           u"AlphaFadeIn",
                           u"AlphaFadeOut",
                           u"Visible",
                           u"MultiAction",
                           u"AutoLogic",
                           u"UILogicClick",
                           u"UILogicDrag",
                           u"Click",
                           u"DragAndDrop",
                           u"DragPair",
                           u"WantUI",
                           u"CatchUI",
                           u"WantTU",
                           u"ChangeMouseCursor",
                           u"AdvModeIgnoreChangeMC",
                           u"WantDropObjects",
                           u"OnClick_ShowModalDialog",
                           u"OnDrop_DontShowModalDialog"};
// Matches s_Names by position (Enable 0x4, ScaleFadeIn 0x1000000, ...); the bits are not in
// ascending order, so the two arrays must change together.
const DWORD s_Values[] = {0x4,   0x1000000,  0x2000000, 0x8000000, 0x10000000, 0x2,      0x100,
                          0x1,   0x40,       0x80,      0x20,      0x8,        0x10,     0x40000000,
                          0x200, 0x20000000, 0x4000000, 0x100000,  0x400,      0x400000, 0x200000};
const SEditParamFlags s_Table = GEParams_MakeFlags(s_Names, s_Values);
} // namespace

const SEditParamFlags& GELevel_GetLogicFlagTable()
{
    return s_Table;
}

DWORD GELevel_ConvertOldLogicFlags(DWORD dwFlags)
{
    // With bit 31 set, bits 31, 6 and 7 are cleared and then bits 6 and 7 (0x40 UILogicClick, 0x80
    // UILogicDrag) are set; e.g. 0x80000044 becomes 0xC4. A word without bit 31 comes back
    // unchanged.
    return (dwFlags & 0x80000000u) ? (dwFlags & 0x7FFFFF3Fu) | 0xC0u : dwFlags;
}

} // namespace GE20
