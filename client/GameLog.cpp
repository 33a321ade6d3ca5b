#include "client/GameLog.h"

#include <string>

#include "client/MainLogic.h"
#include "core/GLog.h"
#include "platform/AudioLog.h"
#include "platform/D3D9Log.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

// A line of the audio or graphics layer, without its line end (the log adds its own).
void LogLayerLine(const char* pszLine)
{
    std::u16string line = Utf8ToUtf16(pszLine);
    while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r'))
        line.pop_back();
    GELog_Print(nullptr, u"%s", line.c_str());
}

} // namespace

void StartGameLog(const CMainLogic& logic)
{
    const CGString& userFolder = logic.GetUserFolder();
    CGString strLogPath(userFolder);
    strLogPath.Append(GAME_LOG_FILE);
    GELog_SetWorkFolder(userFolder.GetLength() > 0 ? userFolder.GetText() : nullptr);
    GELog_Reset(strLogPath.GetText(), true);
    AudioLog_SetSink(LogLayerLine);
    D3D9Log_SetSink(LogLayerLine);
    // Each folder as text ("%s"): a folder name holding "%" is not a format.
    for (const CGString* folder : {&logic.GetExeFolder(), &logic.GetFxFolder(), &logic.GetGfxFolder(),
                                   &logic.GetSndFolder(), &userFolder})
        GELog_Print(nullptr, u"%s", folder->GetText());
}

void StopGameLog()
{
    AudioLog_SetSink(nullptr);
    D3D9Log_SetSink(nullptr);
    GELog_Shutdown();
}
