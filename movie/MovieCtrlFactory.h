#pragma once
// The movie controller factory and the controller reader that the chunk uses for every controller
// record.

#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;
class CGMovieParamController;

// A new controller of the kind (EGMovieCtrlKind) with its initial values, one reference for the
// caller; null for a kind no class here makes.
CGMovieParamController* GEMovieCtrl_CreateByClassID(int nKind);
// Reads the int32 kind, makes the controller and lets it read the rest of its record. The controller
// with one reference for the caller; null (with a log line) when the file is closed or short, the
// kind is one no class here makes (a record carries no length, so reading cannot go on past it), or
// the record does not read whole.
CGMovieParamController* GEMovieCtrl_LoadFromStream(CGFile& file);
// "FLOAT Lerp(a, b) controller" and so on; null outside the kinds.
LPCWSTR GEMovieCtrl_GetClassName(int nKind);

} // namespace GE20
