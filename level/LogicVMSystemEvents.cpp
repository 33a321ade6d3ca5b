// The logic VM's execution of events for the system, its templates and its dialogs.

#include "level/LogicVM.h"

namespace GE20
{

bool CGLogicVM::ExecSystemEvent(CGLevelFrame*, CGEvent*)
{
    return false;
}

bool CGLogicVM::ExecRuleEvent(CGEvent*, CGLevelFrame*)
{
    return false;
}

CGLevelObject* CGLogicVM::FindTemplate(const WCHAR*, int, bool)
{
    return nullptr;
}

bool CGLogicVM::ShowDialog(const WCHAR*, const WCHAR*, float, float, const WCHAR*, bool, bool, const WCHAR*)
{
    return false;
}

} // namespace GE20
