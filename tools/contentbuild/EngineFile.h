#pragma once
// Content written with the engine's own writers: the file is made through the engine's file class
// (which writes a temporary file and puts it in place only when every write succeeded), in a folder
// made as needed.

#include <filesystem>
#include <functional>

#include "GamePath.h"

namespace GE20
{
class CGFile;
}

namespace contentbuild
{

// Creates the file, lets the writer fill it and closes it; false after printing why when the file
// cannot be made, the writer answers false, or the file cannot be put in place.
bool WriteEngineFile(const std::filesystem::path& path, const std::function<bool(GE20::CGFile&)>& writer);

} // namespace contentbuild
