// The logic VM's hints: the one the player asks for and the automatic one.

#include "level/LogicVM.h"

namespace GE20
{

bool CGLogicVM::DoHint()
{
    return false;
}

int CGLogicVM::DoAutoHint(bool)
{
    return 0;
}

} // namespace GE20
