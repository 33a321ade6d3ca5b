// contentbuild <game folder>: runs every content part into the folder; exits 1 when one fails.
#include <cstdio>
#include <system_error>

#include "ContentBuild.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: contentbuild <game folder>\n");
        return 2;
    }
    const contentbuild::CContentFolder folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder.Gfx(), ec);
    std::filesystem::create_directories(folder.Snd(), ec);
    for (const contentbuild::SContentPart& part : contentbuild::ContentParts())
    {
        if (!part.build(folder))
        {
            std::fprintf(stderr, "contentbuild: %s failed\n", part.name);
            return 1;
        }
    }
    return 0;
}
