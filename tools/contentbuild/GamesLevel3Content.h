#pragma once
// The sample game's third mini-game level, gfx/L_games_3.glv2: a scene per command-driven game, played
// in turn: the signal lever, the two rings of balls, the three lamps, the bells' melody and the dice
// duel. Buttons send the games their command strings; each solved game opens the next scene and the
// won duel ends the level. Where the play finds the games, their buttons and what they show.

#include "GamesLevelContent.h"

namespace contentbuild
{
class CContentFolder;
// Draws the level's pictures into the graphics folder and writes its bells' notes into the sound
// folder; false (printed) when one cannot be written.
bool WriteGamesLevel3Media(const CContentFolder& folder);
} // namespace contentbuild

namespace contentbuild::games3
{

constexpr const char16_t* LEVEL_FILE = u"L_games_3.glv2";
constexpr const char16_t* LEVEL_TITLE = u"Toy Box";

// The scenes, in the order they are played, the game in each and its skip button.
using SScene = SGamesScene;
constexpr SScene SCENES[] = {
    {u"Lever", u"Root\\Lever", u"lever_signal", u"skipbtn_lever"},
    {u"Eight", u"Root\\Eight", u"game8_rings", u"skipbtn_eight"},
    {u"Lights", u"Root\\Lights", u"lights_lamps", u"skipbtn_lights"},
    {u"Bells", u"Root\\Bells", u"game_snd_bells", u"skipbtn_bells"},
    {u"Dice", u"Root\\Dice", u"game_dice_duel", u"skipbtn_dice"},
};

// The skip buttons are ready this long after a scene opens.
constexpr float SKIP_DELAY = 3.0f;

// A button: its name, where it stands and the command string it sends its game.
struct SButton
{
    const char16_t* name;
    float x, y;
    const char16_t* command;
};

// The lever turns about its foot at (LEVER_X, LEVER_Y): three positions, the true one the last; the
// arrows step it back and on.
constexpr float LEVER_X = 400.0f, LEVER_Y = 400.0f;
constexpr float LEVER_ANGLES[] = {-0.7853982f, 0.0f, 0.7853982f};
constexpr int LEVER_TRUE_STATE = 2;
// The handle: a quad of this size standing up from the foot.
constexpr float LEVER_W = 36.0f, LEVER_H = 160.0f;
constexpr SButton LEVER_BUTTONS[] = {
    {u"btn_lever_back", 250.0f, 440.0f, u"prev_state_with_events"},
    {u"btn_lever_on", 550.0f, 440.0f, u"next_state_with_events"},
};

// The rings: ten places of radius EIGHT_R about the game's position, sharing places 0 and 1.
constexpr float EIGHT_X = 300.0f, EIGHT_Y = 300.0f, EIGHT_R = 80.0f, EIGHT_BALL = 30.0f;
constexpr int EIGHT_N = 10, EIGHT_A = 0, EIGHT_B = 1;
constexpr SButton EIGHT_BUTTONS[] = {
    {u"btn_ring1_left", 220.0f, 435.0f, u"circle1_left"},
    {u"btn_ring1_right", 300.0f, 435.0f, u"circle1_right"},
    {u"btn_ring2_left", 420.0f, 435.0f, u"circle2_left"},
    {u"btn_ring2_right", 500.0f, 435.0f, u"circle2_right"},
};

// The lamps: dark at first, all to be lit; lamp i shows "lamp_on_<i>" over "lamp_off_<i>" while lit.
// Button i sends input i, which flips the lamps listed for it.
constexpr float LAMP_X[] = {250.0f, 400.0f, 550.0f};
constexpr float LAMP_Y = 250.0f, LAMP_SIZE = 96.0f;
constexpr SButton LAMP_BUTTONS[] = {
    {u"btn_lamps_1", 250.0f, 420.0f, u"0"},
    {u"btn_lamps_2", 400.0f, 420.0f, u"1"},
    {u"btn_lamps_3", 550.0f, 420.0f, u"2"},
};
struct SLampInput
{
    int lamps[2];
    int count;
};
constexpr SLampInput LAMP_INPUTS[] = {{{0, 1}, 2}, {{1, 2}, 2}, {{1, 0}, 1}};

// The bells: button i rings note i; the play button plays the melody; a ringing bell glows.
constexpr float BELL_X[] = {250.0f, 400.0f, 550.0f};
constexpr float BELL_Y = 300.0f, BELL_SIZE = 96.0f;
constexpr SButton BELL_BUTTONS[] = {
    {u"btn_bell_1", 250.0f, 300.0f, u"0"},
    {u"btn_bell_2", 400.0f, 300.0f, u"1"},
    {u"btn_bell_3", 550.0f, 300.0f, u"2"},
};
constexpr SButton REPLAY_BUTTON = {u"btn_bells_play", 400.0f, 440.0f, u"replay"};
constexpr const char16_t* MELODY = u"2,0,1,2";
constexpr const char16_t* NOTE_FILES[] = {u"Games\\bell_0.ogg", u"Games\\bell_1.ogg", u"Games\\bell_2.ogg"};
constexpr float NOTE_SECONDS = 0.45f;

// The dice: the player's throws on the left tray, the computer's on the right, each tray labelled
// above it, the marks of the bouts in a row under each; "start" throws.
constexpr float DICE_USER_X = 150.0f, DICE_COMP_X = 450.0f, DICE_TRAY_Y = 220.0f;
constexpr float DICE_TRAY_W = 200.0f, DICE_TRAY_H = 150.0f;
constexpr float DICE_MARK_Y = 380.0f, DICE_MARK = 32.0f, DICE_MARK_STEP = 40.0f;
constexpr SButton DICE_BUTTON = {u"btn_dice_throw", 400.0f, 435.0f, u"start"};
constexpr const char16_t* DICE_FINAL_VAR = u"dice_final";
constexpr float DICE_DELAY = 0.6f;
// The trays' labels, centred above them: the level-string key and the object of each.
constexpr float DICE_LABEL_Y = 198.0f, DICE_LABEL_W = 120.0f;
struct SDiceText
{
    const char16_t* name;
    const char16_t* key;
    float x;
};
constexpr SDiceText DICE_LABELS[] = {
    {u"txtmsg_dice_player", u"txt_games3_Dice_player", DICE_USER_X + DICE_TRAY_W / 2.0f},
    {u"txtmsg_dice_zub", u"txt_games3_Dice_zub", DICE_COMP_X + DICE_TRAY_W / 2.0f},
};
// The third won bout decides the match: once Zub's last numbers show, the throw button gives way to the
// winner's announcement, which stands a while before the level ends. It is one line in the big font,
// centred between the rows of marks it speaks of and the floor, so that it covers neither.
constexpr const char16_t* DICE_DECIDED_VAR = u"dice_decided";
constexpr const char16_t* DICE_OVER_VAR = u"dice_over";
constexpr float DICE_ANNOUNCE_AFTER = DICE_DELAY + 0.2f, DICE_ANNOUNCE_SECONDS = 3.0f;
constexpr SDiceText DICE_WINNER = {u"txtmsg_dice_winner", u"txt_games3_Dice_won", 400.0f};
constexpr float DICE_WINNER_Y = (DICE_MARK_Y + DICE_MARK + GAMES_FLOOR_Y) / 2.0f, DICE_WINNER_W = 640.0f;

// The cursor every game and button shows: the first level's.
using games1::PIECE_CURSOR;

} // namespace contentbuild::games3
