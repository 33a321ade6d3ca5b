#pragma once
// Object records that once took, or could take, the mini-games' readers and play into undefined
// behaviour, kept as seeds of the object-record reader ("repro-<what>"); and records cut short that the
// engine's readers drop ("cut-<what>").

#include "fuzz/seeds/SeedFolder.h"

namespace fuzzseeds
{

bool ReproducerSeeds(SeedFolder& objects);

} // namespace fuzzseeds
