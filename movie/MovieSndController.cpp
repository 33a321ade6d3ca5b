/*
 * Switches bound sound properties on and off as the controller's clock enters and leaves its
 * window, sending each command once until a reset.
 */
#include "movie/MovieSndController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

CGMovieSndController::CGMovieSndController() : CGMovieParamController(EGMovieCtrlKind_Sound, u"Sound_ctrl_")
{
}

int CGMovieSndController::GetCLSID()
{
    return EGMovieCLSID_SndController;
}

void CGMovieSndController::SendCommand(int nCommand)
{
    // Only setters and SetParam receive commands; a direct pointer is never written.
    DeliverInt(nCommand, EGMovieDeliverPath_Setter | EGMovieDeliverPath_SetParam);
}

bool CGMovieSndController::Tick(int nStamp, float fDeltaTime)
{
    if (!CGControlable::Tick(nStamp, fDeltaTime) || m_fActionTime == 0.0f)
        return false;
    m_fTime += fDeltaTime;
    // Play needs the time strictly past the delay: with a delay of 2 s and ticks of 0.5 s, play
    // goes at 2.5 s, not at 2.0 s.
    if (m_fTime > m_fStartDelay && !m_blStarted)
    {
        m_blStarted = true;
        SendCommand(CMD_PLAY);
    }
    if (m_fTime >= m_fStartDelay + m_fActionTime && !m_blStopped)
    {
        m_blStopped = true;
        SendCommand(CMD_STOP);
    }
    return true;
}

void CGMovieSndController::ResetControl()
{
    CGControlable::ResetControl();
    m_blStarted = false;
    m_blStopped = false;
    SendCommand(CMD_STOP);
}

bool CGMovieSndController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Enum;
}

bool CGMovieSndController::SaveKindBlock(CGFile& file)
{
    return GERecord_WriteInt(file, BLOCK_VERSION);
}

bool CGMovieSndController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // The version is read but not checked.
    return GERecord_ReadInt(file, nVersion);
}

} // namespace GE20
