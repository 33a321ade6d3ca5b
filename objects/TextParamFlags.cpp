/*
 * Builds the text-parameter flag table once, from the GUI's names and values, and returns that
 * instance.
 */
#include "objects/TextParamFlags.h"

#include "gui/GUITextParams.h"

namespace GE20
{

const SEditParamFlags& GELevel_TextParamFlags()
{
    static const SEditParamFlags s_Flags{GEGUI_TEXT_PARAM_FLAG_COUNT, GEGUI_GetTextParamFlagNames(),
                                         GEGUI_GetTextParamFlagValues()};
    return s_Flags;
}

} // namespace GE20
