// The story book's file: "story.xml" in gfx/, UTF-16LE with a byte-order mark, three chapters of
// Zub's story, and its scrambled twin "story.cxml", which the game reads when the plain file is
// missing. The engine has no writer for the book; the text below is the file as it stands. Page titles
// are keys of the GUI string table ("default"); the texts are shown as they are written here.

#include <string>
#include <string_view>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "core/GData.h"

namespace contentbuild
{

namespace
{

constexpr std::u16string_view kStory =
    u"\xFEFF<STORY img_count=\"3\">\r\n"
    u"<CHAPTER name=\"garden\">\r\n"
    u"  <PAGE title=\"BookTitle_garden\" image=\"0\">\r\n"
    u"    <TEXT ctrl_id=\"stext_text\">Zub wakes up in an old garden. The gate is shut, the fountain is "
    u"dry, and somebody has left the lights on in the tower.</TEXT>\r\n"
    u"  </PAGE>\r\n"
    u"  <PAGE title=\"BookTitle_garden\" image=\"0\">\r\n"
    u"    <TEXT ctrl_id=\"stext_text\">Among the flower beds lie the things the gardener lost: a key, a "
    u"lantern, a letter with half its words gone.</TEXT>\r\n"
    u"  </PAGE>\r\n"
    u"</CHAPTER>\r\n"
    u"<CHAPTER name=\"river\">\r\n"
    u"  <PAGE title=\"BookTitle_river\" image=\"1\">\r\n"
    u"    <TEXT ctrl_id=\"stext_text\">Beyond the gate the river runs fast and green. The ferry waits on "
    u"the far bank, and its bell will not ring by itself.</TEXT>\r\n"
    u"  </PAGE>\r\n"
    u"  <PAGE title=\"BookTitle_river\" image=\"1\">\r\n"
    u"    <TEXT ctrl_id=\"stext_text\">The water has left things on its banks: two shells, a feather "
    u"and a bottle. Find them all, and the ferryman will hear the bell.</TEXT>\r\n"
    u"  </PAGE>\r\n"
    u"</CHAPTER>\r\n"
    u"<CHAPTER name=\"tower\">\r\n"
    u"  <PAGE title=\"BookTitle_tower\" image=\"2\">\r\n"
    u"    <TEXT ctrl_id=\"stext_text\">At the top of the tower the lights are still on. Whoever lit them "
    u"has left a chair, a cup of tea, still warm, and a map of places Zub has never been.</TEXT>\r\n"
    u"  </PAGE>\r\n"
    u"</CHAPTER>\r\n"
    u"</STORY>\r\n";

// The units as little-endian bytes, as the file holds them.
std::string Utf16LeBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace

bool BuildStoryBook(const CContentFolder& folder)
{
    const std::string plain = Utf16LeBytes(kStory);
    std::string scrambled = plain;
    GE20::GEData_Scramble(scrambled.data(), static_cast<int>(scrambled.size()));
    return WriteEncodedFile(folder.Gfx() / "story.xml", plain, "story") &&
           WriteEncodedFile(folder.Gfx() / "story.cxml", scrambled, "scrambled story");
}

} // namespace contentbuild
