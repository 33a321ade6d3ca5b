#pragma once
// Reads back the UTF-16LE log files that the engine's logger writes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Utf16.h"

// The log lines of a UTF-16LE log file, as UTF-8, without their CR LF.
inline std::vector<std::string> ReadLogLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(u"\r\n", start)) != std::u16string::npos; start = pos + 2)
        lines.push_back(Utf16ToUtf8(text.substr(start, pos - start)));
    return lines;
}
