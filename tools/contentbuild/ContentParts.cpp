// The table of content parts: each part declares its build function here and adds its row, in the
// order the parts run (a later part may read what an earlier one wrote).
#include "ContentBuild.h"

namespace contentbuild
{

bool BuildLevelStrings(const CContentFolder& folder);
bool BuildFirstLevel(const CContentFolder& folder);

const std::vector<SContentPart>& ContentParts()
{
    static const std::vector<SContentPart> parts = {
        {"level strings", BuildLevelStrings},
        {"first level", BuildFirstLevel},
    };
    return parts;
}

} // namespace contentbuild
