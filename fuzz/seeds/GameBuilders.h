#pragma once
// Mini-games made for seeds by more than one part of the seed maker, set as an editor sets them.

namespace GE20
{
class CGERenderer;
class CGEvent;
class CGLevelObject;
} // namespace GE20

namespace fuzzseeds
{

// A command-string event carrying the command, with one reference.
GE20::CGEvent* NewCommandString(const char16_t* pszCmd);

// A gear train over (100, 100)-(300, 300) of two wheels with the given tooth counts: a fixed driver
// and a movable gear, each with a geometry; as set, not dealt.
GE20::CGLevelObject* MakeGearTrain(GE20::CGERenderer* renderer, int nDriverTeeth, int nGearTeeth);

// A dice match after the given number of bouts ("start" commands).
GE20::CGLevelObject* MakeDiceMatch(int nBouts);

} // namespace fuzzseeds
