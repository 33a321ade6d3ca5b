#pragma once
// The movie layer factory and the layer reader that the chunk and the container layer use for every
// layer record.

#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CGMovieChunk;
class CGMovieLayer;
class CGSndManager;

// Containers nested deeper than this make a record unreadable.
constexpr int GEMOVIE_MAX_LAYER_DEPTH = 32;

// A new layer of the kind (EGMovieLayerKind) with its defaults, one reference for the caller; null for
// a kind no class here makes.
CGMovieLayer* GEMovie_CreateLayer(int nKind);
// Reads the int32 kind, makes the layer and lets it read the rest of its record. The layer with one
// reference for the caller; null (with a log line) when the file is closed or short, the kind is one
// no class here makes (a record carries no length, so reading cannot go on past it), the record does
// not read whole, or containers nest deeper than GEMOVIE_MAX_LAYER_DEPTH.
CGMovieLayer* GEMovie_ReadLayer(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                                CGSndManager* pSndManager);
// "Simple Movie Layer" and so on; null for other kinds.
LPCWSTR GEMovie_GetLayerKindName(int nKind);

} // namespace GE20
