#include "level/LevelObject.h"

namespace GE20
{

bool CGLevelObject::OnEvent(CGEvent*)
{
    return false;
}

} // namespace GE20
