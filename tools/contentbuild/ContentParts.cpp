// The table of content parts: each part declares its build function here and adds its row, in the
// order the parts run (a later part may read what an earlier one wrote).
#include "ContentBuild.h"

namespace contentbuild
{

bool BuildObjectAssets(const CContentFolder& folder);

const std::vector<SContentPart>& ContentParts()
{
    static const std::vector<SContentPart> parts = {
        {"object assets", BuildObjectAssets},
    };
    return parts;
}

} // namespace contentbuild
