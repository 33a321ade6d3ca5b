/*
 * Drives the clock of a chained controller. Each new tick updates the drivers, then advances
 * inside the window and delivers the value. A reset rewinds the clock and evaluates at once.
 */
#include "movie/MovieWindowedController.h"

namespace GE20
{

bool CGMovieWindowedController::Tick(int nStamp, float fDeltaTime)
{
    if (!CGControlable::Tick(nStamp, fDeltaTime))
        return false;
    if (m_fActionTime == 0.0f)
        return true;
    if (AdvanceInWindow(fDeltaTime))
        DeliverValue();
    return true;
}

void CGMovieWindowedController::ResetControl()
{
    CGControlable::ResetControl();
    m_fTime = 0.0f;
    m_fLocalTime = 0.0f;
    // A stamp two below the last one differs from it, so the base tick does not refuse it as a
    // repeat.
    Tick(m_nLastTickStamp - 2, 0.0f);
}

} // namespace GE20
