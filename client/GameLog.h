#pragma once
// The game log "Zub_log.txt" in the user folder: emptied at start with the five folders as its first
// lines (executable, effects, graphics, sound, user), the user folder the logger's work folder; the
// audio and graphics layers' own lines go into it as well.

class CMainLogic;

inline constexpr const char16_t* GAME_LOG_FILE = u"Zub_log.txt";

void StartGameLog(const CMainLogic& logic);
// The layers' lines back to standard error; the logger forgets its file and folder.
void StopGameLog();
