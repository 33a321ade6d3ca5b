// contentbuild <game folder>: runs every content part into the folder; exits 1 when one fails.
#include <cstdio>
#include <system_error>

#include "ContentBuild.h"
#include "core/GLog.h"
#include "platform/Utf16.h"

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
    // What the engine logs while it writes the content goes to contentbuild.log in the game folder.
    GE20::GELog_SetWorkFolder(Utf8ToUtf16(folder.Root().string()).c_str());
    GE20::GELog_Reset(u"contentbuild.log", true);
    int result = 0;
    for (const contentbuild::SContentPart& part : contentbuild::ContentParts())
    {
        if (!part.build(folder))
        {
            std::fprintf(stderr, "contentbuild: %s failed\n", part.name);
            result = 1;
            break;
        }
    }
    GE20::GELog_Shutdown();
    return result;
}
