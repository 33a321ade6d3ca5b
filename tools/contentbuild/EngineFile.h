#pragma once
// Content written with the engine's own writers: the file is made through the engine's file class
// (which writes a temporary file and puts it in place only when every write succeeded), in a folder
// made as needed.

#include <filesystem>
#include <functional>
#include <string_view>

namespace GE20
{
class CGFile;
}

namespace contentbuild
{

// Creates the file, lets the writer fill it and closes it; false after printing why when the file
// cannot be made, the writer answers false, or the file cannot be put in place.
bool WriteEngineFile(const std::filesystem::path& path, const std::function<bool(GE20::CGFile&)>& writer);

// Where a file the game names relative to one of its folders (with "\" between folders, as in
// "Interface\page.ogg") lies beneath that folder.
std::filesystem::path GameFilePath(const std::filesystem::path& folder, std::u16string_view name);

} // namespace contentbuild
