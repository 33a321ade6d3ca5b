// Virtual-key codes from SDL key codes, and the keyboard state kept from the key events.

#include <SDL.h>

#include <cstring>

#include "platform/WinWindow.h"
#include "platform/WinWindowSDL.h"

namespace
{

// One byte per virtual-key code: bit 0x80 is set while the key is down, and bit 0x01 is a toggle
// that flips on each new press.
BYTE g_keys[256] = {};

struct KeyMapping
{
    SDL_Keycode sdl;
    UINT vk;
};

// The pairs are searched in order, and several SDL keys share one code, such as both Shift keys
// giving VK_SHIFT.
constexpr KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    // Punctuation keys of a US layout (VK_OEM_*).
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

} // namespace

// Letters, digits and F1 to F12 are worked out from the SDL code's offset in its range. For
// example, SDLK_c gives 'A' + 2, which is 'C'. Any other key is looked up in kKeys, and a key
// found nowhere gives 0.
UINT WinKeyboard_VirtualKeyFromSDL(int sdlKeycode)
{
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return static_cast<UINT>('A' + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<UINT>('0' + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(sdlKeycode - SDLK_F1);
    // Keypad 1 to 9 form their own range, so keypad 0 is handled separately below.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<UINT>(sdlKeycode - SDLK_KP_1);
    if (sdlKeycode == SDLK_KP_0)
        return VK_NUMPAD0;
    for (const KeyMapping& key : kKeys)
        if (key.sdl == sdlKeycode)
            return key.vk;
    return 0;
}

// A press of an up key whose byte is 0x00 leaves 0x81, and the release leaves 0x01. An auto-repeat
// press while the key is down keeps 0x81, because its toggle bit is not flipped again.
void WinKeyboard_SetKey(UINT virtualKey, bool down)
{
    if (virtualKey >= 256)
        return;
    if (down && !(g_keys[virtualKey] & 0x80))
        g_keys[virtualKey] ^= 0x01; // the toggle bit flips on every new press
    g_keys[virtualKey] = static_cast<BYTE>((g_keys[virtualKey] & 0x01) | (down ? 0x80 : 0));
}

bool WinKeyboard_IsDown(UINT virtualKey)
{
    return virtualKey < 256 && (g_keys[virtualKey] & 0x80) != 0;
}

// Always copies 256 bytes, so the caller's buffer must be at least that long.
BOOL GetKeyboardState(BYTE* keyState)
{
    if (!keyState)
        return FALSE;
    std::memcpy(keyState, g_keys, sizeof(g_keys));
    return TRUE;
}

// The high byte carries the Shift state: 'b' answers 0x42 and 'B' answers 0x142. A character with
// no key answers -1.
SHORT VkKeyScanW(WCHAR ch)
{
    if (ch >= u'a' && ch <= u'z')
        return static_cast<SHORT>(ch - u'a' + 'A');
    if (ch >= u'A' && ch <= u'Z')
        return static_cast<SHORT>(0x100 | ch);
    if (ch >= u'0' && ch <= u'9')
        return static_cast<SHORT>(ch);
    switch (ch)
    {
    case u' ':
        return VK_SPACE;
    case 0x08:
        return VK_BACK;
    case 0x09:
        return VK_TAB;
    case 0x0D:
        return VK_RETURN;
    case 0x1B:
        return VK_ESCAPE;
    default:
        return -1;
    }
}

int ToUnicode(UINT virtKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT flags)
{
    return 0;
}
