#pragma once
// CGMovieWindowedController: the base of the controllers built for chaining (alpha time, float
// function, vector composer). Their inputs are properties that other controllers drive through
// SetParam; since a controller ticks its drivers before it computes, each tick sees this frame's
// inputs. They act from the start delay until the tick that carries their clock past the end of the
// action time, delivering their value on each such tick.

#include "movie/MovieParamController.h"

namespace GE20
{

class CGMovieWindowedController : public CGMovieParamController
{
public:
    // Nothing (false) for a repeated stamp; the drivers first; with an action time of exactly 0
    // nothing advances. Otherwise the clock advances and, inside the window, the value is delivered.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The drivers' resets, the clock back to 0, then an evaluation at once (a tick with the stamp two
    // below the last one and dt 0): with a start delay of 0 the value at time 0 is delivered, with a
    // later start nothing.
    void ResetControl() override;

protected:
    CGMovieWindowedController(int nKind, LPCWSTR pszDefaultID) : CGMovieParamController(nKind, pszDefaultID)
    {
    }

    // Computes the value for the current clock and delivers it to every binding.
    virtual void DeliverValue() = 0;
};

} // namespace GE20
