#pragma once
// A temporary game folder laid out as the game expects it, with the start-up data the client reads,
// either the sample game the build made or, for tests that need pictures and times of their own,
// made through the engine's writers: the two logos beside the executable (PNG bytes under their ".jpg"
// names: the decoder goes by the signature), "Intro.mov" in gfx/ (three chunks of one colour each),
// the GUI strings "default" (the window title), the anti-click particle files, the build's effects in
// fx/, and a user folder under XDG_DATA_HOME inside the game folder.

#include <cstdint>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace ClientTest
{

// The colours of the generated pictures (0xAARRGGBB). A logo is its colour with a white square of
// LOGO_MARK_SIZE in its centre.
constexpr std::uint32_t LOGO1_COLOUR = 0xFFC03020;
constexpr std::uint32_t LOGO2_COLOUR = 0xFF2060C0;
constexpr std::uint32_t LOGO_MARK_COLOUR = 0xFFFFFFFF;
constexpr int LOGO_WIDTH = 640;
constexpr int LOGO_HEIGHT = 480;
constexpr int LOGO_MARK_SIZE = 160;
constexpr std::uint32_t CHUNK_COLOURS[3] = {0xFF208040, 0xFF806020, 0xFF602080};
// Each intro chunk lasts this long and has time markers at its start and half way.
constexpr float CHUNK_SECONDS = 1.5f;
constexpr float CHUNK_MARKER = 0.75f;
// The anti-click particles: holes and glass live HOLE_SECONDS, the cursor CURSOR_SECONDS; all are
// white squares of PARTICLE_SIZE units.
constexpr float HOLE_SECONDS = 1.0f;
constexpr float CURSOR_SECONDS = 0.5f;
constexpr float PARTICLE_SIZE = 12.0f;

// The maker's folder the client uses (string resource 104).
inline constexpr const char* MAKER_FOLDER = "GE20";

class GameFolder
{
public:
    // The folders: the game (the executable's folder), gfx/, snd/, fx/ (the build's effects copied)
    // and the user folder's parent, the application data (XDG_DATA_HOME).
    GameFolder();

    const std::filesystem::path& Root() const { return m_dir.Path(); }
    std::filesystem::path Gfx() const { return Root() / "gfx"; }
    std::filesystem::path Snd() const { return Root() / "snd"; }
    std::filesystem::path Fx() const { return Root() / "fx"; }
    std::filesystem::path AppData() const { return Root() / "appdata"; }
    // Where the client keeps configuration, log, profiles and screenshots.
    std::filesystem::path UserFolder() const { return AppData() / MAKER_FOLDER / "Zub"; }

    // The logos and the intro (each may be left out), and the anti-click particle files.
    void WriteStartupData(bool withLogos = true, bool withIntro = true);
    // The sample game the build made instead: its gfx/ and snd/ and the pictures beside the game
    // (".jpg"), copied. False when something could not be copied.
    bool CopyBuiltGame();
    // "config.cfg" in the user folder, from "key=value" lines.
    void WriteConfig(const std::string& lines);
    // A value of the configuration the client wrote; empty when missing.
    std::string ConfigValue(const std::string& key) const;

private:
    TempDir m_dir;
};

// A logo picture as PNG bytes.
std::string LogoPng(std::uint32_t colour);

} // namespace ClientTest
