#pragma once
// Writing the content's files, in folders made as needed, never leaving a half-written file: what the
// engine writes goes through the engine's file class (which writes a temporary file and puts it in
// place only when every write succeeded), what the builder encodes itself through the tools' safe
// whole-file writer.

#include <filesystem>
#include <functional>
#include <string>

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

// Writes the bytes of a file the builder encoded (a picture, a sound) whole; false after printing why.
// Empty bytes stand for an encoding that failed: the format names it in the message.
bool WriteEncodedFile(const std::filesystem::path& path, const std::string& bytes, const char* format);

} // namespace contentbuild
