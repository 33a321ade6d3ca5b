#pragma once
// What the sample game reads from start-up to the main menu, as the content builder makes it: file
// and table names, picture sizes, sound lengths and the intro's time line. The builder's start-up
// parts make their files from these facts, and the content tests check the built files against them.
// File names are written as the game names them, with "\" between folders.

#include <array>
#include <cstdint>

namespace contentbuild::startup
{

// ---- Pictures ----

// The two logos beside the executable, full-screen pictures; the colour of the flat area around
// each picture's centre.
struct SLogo
{
    const char* file;
    int width;
    int height;
    std::uint32_t centreColor;
};
inline constexpr std::array<SLogo, 2> LOGOS = {{
    {"logo_1.jpg", 800, 600, 0xFFE8B04Cu},
    {"logo_2.jpg", 800, 600, 0xFF3E7A4Au},
}};

// The cursor table "MouseCur": cursor id and PNG file in the graphics folder (hot spot at the top
// left), and the window class's own cursor, also a PNG picture, under the name the window class
// loads it by. Beside the two the engine selects by itself, the cursors the levels' active objects
// name: "use" over what a click acts on (a door, a gate), "take" over what a click picks up, and
// "game_piece", the one the mini-games show over what can be moved.
struct SCursor
{
    const char16_t* id;
    const char16_t* file;
    int size;
};
inline constexpr std::array<SCursor, 5> CURSORS = {{
    {u"default", u"cursors\\default.png", 32},
    {u"drag_object", u"cursors\\drag_object.png", 32},
    {u"use", u"cursors\\use.png", 32},
    {u"take", u"cursors\\take.png", 32},
    {u"game_piece", u"cursors\\game_piece.png", 32},
}};
inline constexpr const char16_t* USE_CURSOR = u"use";
inline constexpr const char16_t* TAKE_CURSOR = u"take";
inline constexpr const char16_t* CLASS_CURSOR_FILE = u"cursor_ZUB.ani";

// The image fonts the GUI string table names (baked by the build into gfx\fonts).
inline constexpr const char16_t* FONT_SMALL = u"fonts\\sans12.fnt";
inline constexpr const char16_t* FONT_BIG = u"fonts\\sansbold24.fnt";
// What the player types, in a field of the name prompt's size.
inline constexpr const char16_t* FONT_ENTRY = u"fonts\\sans20.fnt";

// ---- Sounds ----

// A sound file in the sound folder and its length in seconds.
struct SSoundFile
{
    const char16_t* name; // the name the game asks the sound manager for
    const char16_t* file; // the file that name stands for (the same for music)
    float seconds;
};

// The three music tracks the game creates by file name, looping streams.
inline constexpr std::array<SSoundFile, 3> MUSIC = {{
    {u"Interface\\main_menu.ogg", u"Interface\\main_menu.ogg", 16.0f},
    {u"Interface\\Map.ogg", u"Interface\\Map.ogg", 12.0f},
    {u"Music\\Tolsen.ogg", u"Music\\Tolsen.ogg", 16.0f},
}};

// The five interface sounds, by the names the sound table "sounds" maps to their files.
inline constexpr std::array<SSoundFile, 5> UI_SOUNDS = {{
    {u"Interface\\cursor_appear", u"Interface\\cursor_appear.ogg", 0.25f},
    {u"Interface\\cursor_destroy", u"Interface\\cursor_destroy.ogg", 0.5f},
    {u"Interface\\skip_ok", u"Interface\\skip_ok.ogg", 0.6f},
    {u"Interface\\hint_fail", u"Interface\\hint_fail.ogg", 0.45f},
    {u"Interface\\page", u"Interface\\page.ogg", 0.35f},
}};

// The intro's own music: a quiet ambience that loops under the main-menu theme the game starts with
// the intro.
inline constexpr SSoundFile INTRO_MUSIC = {u"Music\\intro.ogg", u"Music\\intro.ogg", 16.0f};

// The movies' sound effects: birdsong held by the intro's dawn chunk as an "AutoPlay" sound (it plays
// as soon as the movie is loaded), and a chime a sound controller rings when sparkles appear, in the
// intro's last chunk and in the step movie.
inline constexpr SSoundFile MOVIE_BIRDS = {u"Movie\\birds.ogg", u"Movie\\birds.ogg", 4.0f};
inline constexpr SSoundFile MOVIE_CHIME = {u"Movie\\sparkle_chime.ogg", u"Movie\\sparkle_chime.ogg", 1.5f};

// ---- The intro ----

inline constexpr const char16_t* INTRO_FILE = u"Intro.mov";

// A chunk's length (the end of its last controller) and its time markers, ascending, from 0.
struct SIntroChunk
{
    float length;
    std::array<float, 3> markers;
    int markerCount;
};
inline constexpr std::array<SIntroChunk, 3> INTRO_CHUNKS = {{
    {8.0f, {0.0f, 3.0f, 6.0f}, 3},
    {8.5f, {0.0f, 4.5f, 0.0f}, 2},
    {8.0f, {0.0f, 3.5f, 5.0f}, 3},
}};

// Each chunk's subtitle: its line's id in the movie table "movies.loc", shown in white in a band along
// the bottom of the screen (screen rows, top and bottom, of the 800 x 600 game space), fading in over
// SUBTITLE_FADE_SECONDS from SUBTITLE_DELAY of its chunk.
inline constexpr std::array<const char16_t*, 3> INTRO_SUBTITLE_IDS = {u"Intro_Dawn", u"Intro_Valley",
                                                                      u"Intro_Zub"};
// The subtitles' font by its key in the GUI string table, through which the movie takes it.
inline constexpr const char16_t* SUBTITLE_FONT = u"Font_big";
inline constexpr std::uint32_t SUBTITLE_COLOR = 0xFFFFFFFFu;
inline constexpr int SUBTITLE_TOP = 530;
inline constexpr int SUBTITLE_BOTTOM = 590;
inline constexpr float SUBTITLE_DELAY = 0.5f;
inline constexpr float SUBTITLE_FADE_SECONDS = 1.0f;

// Chunk 1: the sun rises along a straight line from below the hills over the whole chunk.
inline constexpr float SUN_START_Y = 250.0f;
inline constexpr float SUN_END_Y = -60.0f;
inline constexpr float SUN_SIZE = 160.0f;
inline constexpr std::uint32_t SUN_CORE_COLOR = 0xFFFFE08Au;

// Chunk 2: the camera pans from x -400 to 400 over these seconds from the chunk's start, easing in
// and out (a cubic curve), and stays there for the rest of the chunk.
inline constexpr float CAMERA_PAN_SECONDS = 8.0f;

// Chunk 3: the clearing fades in from black over its first second; the flat colour of its sky
// above the trees.
inline constexpr float CLEARING_FADE_SECONDS = 1.0f;
inline constexpr std::uint32_t CLEARING_SKY_COLOR = 0xFF9CCBE8u;
// Golden sparkles, born over a band of the sky (centre and half sizes in game units from the screen's
// centre), drift down from the time the title comes in.
inline constexpr float SPARKLES_X = -220.0f;
inline constexpr float SPARKLES_Y = -200.0f;
inline constexpr float SPARKLES_HALF_WIDTH = 150.0f;
inline constexpr float SPARKLES_HALF_HEIGHT = 40.0f;
inline constexpr float SPARKLES_START = 3.5f;

// ---- The step movie ----

// A movie the step script plays between levels: one chunk in which the camera closes in on Zub along a
// cubic curve (from the whole clearing to a width of STEP_CAMERA_END_WIDTH centred at
// STEP_CAMERA_END over STEP_CAMERA_SECONDS, then held), sparkles around him start at
// STEP_SPARKLES_START with a firefly flying beside him, and a subtitle says what happened.
inline constexpr const char16_t* STEP_MOVIE_FILE = u"Step1.mov";
inline constexpr SIntroChunk STEP_MOVIE_CHUNK = {6.0f, {0.0f, 3.0f, 0.0f}, 2};
inline constexpr const char16_t* STEP_SUBTITLE_ID = u"Step1_Found";
inline constexpr float STEP_ZUB_X = -150.0f;
inline constexpr float STEP_ZUB_Y = 120.0f;
inline constexpr float STEP_CAMERA_SECONDS = 4.0f;
inline constexpr float STEP_CAMERA_END_X = -150.0f;
inline constexpr float STEP_CAMERA_END_Y = 60.0f;
inline constexpr float STEP_CAMERA_END_WIDTH = 480.0f;
inline constexpr float STEP_SPARKLES_START = 1.0f;
inline constexpr float STEP_FIREFLY_X = -60.0f;
inline constexpr float STEP_FIREFLY_Y = 30.0f;

// ---- The anti-click effect ----

inline constexpr std::array<const char16_t*, 3> ANTI_CLICK_FILES = {
    u"antiClick_hole.psf2",
    u"antiClick_glass.psf2",
    u"antiClick_cursor.psf2",
};

} // namespace contentbuild::startup
