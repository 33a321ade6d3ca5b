#pragma once
// CGMovieSndController: a sound switch. It sends the play command (2) on the first tick past its
// start delay and the stop command (4) on the first tick at or past the end of its window, each once
// until its next reset; a reset sends the stop command. The numbers are the "Play" and "Stop" values
// of the sound layer's play property, whose setter starts and stops the layer's sound.
//
// Kind block: int32 version (1).

#include "movie/MovieParamController.h"

namespace GE20
{

class CGMovieSndController : public CGMovieParamController
{
public:
    static constexpr int BLOCK_VERSION = 1;
    static constexpr int CMD_PLAY = 2;
    static constexpr int CMD_STOP = 4;

    CGMovieSndController();

    // Nothing (false) for a repeated stamp or an action time of exactly 0. Otherwise the clock
    // advances (the local time stays), then play is sent once the time is past the start delay and
    // stop once it reaches the end of the window; both may go in one tick, play first. Commands go
    // through a setter, else through SetParam as an integer.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The drivers' resets, both commands armed again, and stop sent.
    void ResetControl() override;
    bool AcceptsParamType(int nType) override;

    bool IsStarted() const { return m_blStarted; }
    bool IsStopped() const { return m_blStopped; }

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }

protected:
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;

private:
    void SendCommand(int nCommand);

    bool m_blStarted = false;
    bool m_blStopped = false;
};

} // namespace GE20
