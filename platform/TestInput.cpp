/*
 * Plays a script of mouse, keyboard, text and window events into the first window of
 * WinWindow_List. The script comes from the file named by GE_TEST_INPUT, read on first use, or
 * from TestInput_SetScript. Each line holds a time in milliseconds, a verb and its arguments, and
 * is parsed into ScriptEvent values that are then sorted by time. TestInput_Pump hands every event
 * now due to WinMessages_TranslateEvent as a made-up SDL event. It times events by the simulated
 * clock when that is on, and otherwise by GetTickCount since the script was loaded.
 */
#include "platform/TestInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/TestClock.h"
#include "platform/WinTime.h"
#include "platform/WinWindowSDL.h"

namespace
{

enum class EKind
{
    Move,
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    KeyDown,
    KeyUp,
    Text,
    Window, // a window event (SDL_WINDOWEVENT_*)
};

// One event to deliver; only the fields that its kind uses are read.
struct ScriptEvent
{
    // Due time in milliseconds of script time.
    long long ms = 0;
    EKind kind = EKind::Move;
    int x = 0;
    int y = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mod = KMOD_NONE;
    Uint8 windowEvent = SDL_WINDOWEVENT_NONE;
    std::string text;
};

struct Script
{
    std::vector<ScriptEvent> events;
    // Index of the first event not yet delivered; events before it stay in the vector.
    std::size_t next = 0;
    DWORD startTick = 0; // the real clock's reading when the script was given
};

// A key with optional "Alt+", "Ctrl+" and "Shift+" prefixes; false when SDL knows no such key.
bool ParseKey(std::string name, ScriptEvent& event)
{
    struct Prefix
    {
        const char* text;
        Uint16 mod;
    };
    static const Prefix prefixes[] = {{"Alt+", KMOD_LALT}, {"Ctrl+", KMOD_LCTRL}, {"Shift+", KMOD_LSHIFT}};
    // Repeats until no prefix matches, so prefixes may come in any order or repeat; e.g.
    // "Ctrl+Shift+Return" sets left Ctrl and left Shift and looks up "Return".
    for (bool found = true; found;)
    {
        found = false;
        for (const Prefix& prefix : prefixes)
        {
            const std::size_t length = std::strlen(prefix.text);
            // The name must be longer than the prefix, so a bare "Alt+" is looked up whole.
            if (name.size() > length && name.compare(0, length, prefix.text) == 0)
            {
                event.mod = static_cast<Uint16>(event.mod | prefix.mod);
                name.erase(0, length);
                found = true;
            }
        }
    }
    // Names are SDL's key names.
    event.key = SDL_GetKeyFromName(name.c_str());
    return event.key != SDLK_UNKNOWN;
}

// Appends the events of one line; false when the line cannot be read.
bool ParseLine(const std::string& line, std::vector<ScriptEvent>& out)
{
    std::istringstream in(line);
    ScriptEvent event;
    std::string verb;
    // Each line starts with a non-negative time and a verb.
    if (!(in >> event.ms >> verb) || event.ms < 0)
        return false;
    // Reads x and y into event; false when either is missing.
    auto point = [&](EKind kind)
    {
        event.kind = kind;
        return static_cast<bool>(in >> event.x >> event.y);
    };
    // Pushes one window event per kind, all at the line's time and in the given order; e.g.
    // minimize gives MINIMIZED, then FOCUS_LOST.
    auto window = [&](std::initializer_list<Uint8> kinds)
    {
        event.kind = EKind::Window;
        for (Uint8 kind : kinds)
        {
            event.windowEvent = kind;
            out.push_back(event);
        }
        return true;
    };
    if (verb == "move")
        return point(EKind::Move) && (out.push_back(event), true);
    if (verb == "down")
        return point(EKind::LeftDown) && (out.push_back(event), true);
    if (verb == "up")
        return point(EKind::LeftUp) && (out.push_back(event), true);
    if (verb == "rdown")
        return point(EKind::RightDown) && (out.push_back(event), true);
    if (verb == "rup")
        return point(EKind::RightUp) && (out.push_back(event), true);
    // A click is a left press and a left release at the same point and time.
    if (verb == "click")
    {
        if (!point(EKind::LeftDown))
            return false;
        out.push_back(event);
        event.kind = EKind::LeftUp;
        out.push_back(event);
        return true;
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup")
    {
        std::string name;
        if (!(in >> name) || !ParseKey(name, event))
            return false;
        // key gives a press, then a release; keydown and keyup give one each.
        if (verb != "keyup")
        {
            event.kind = EKind::KeyDown;
            out.push_back(event);
        }
        if (verb != "keydown")
        {
            event.kind = EKind::KeyUp;
            out.push_back(event);
        }
        return true;
    }
    if (verb == "text")
    {
        event.kind = EKind::Text;
        // Takes the rest of the line after leading spaces. An empty text fails the line, and with
        // it the whole script, even though its event was already pushed.
        std::getline(in >> std::ws, event.text);
        out.push_back(event);
        return !event.text.empty();
    }
    if (verb == "close")
        return window({SDL_WINDOWEVENT_CLOSE});
    if (verb == "minimize")
        return window({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST});
    if (verb == "restore")
        return window({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED});
    if (verb == "focus")
        return window({SDL_WINDOWEVENT_FOCUS_GAINED});
    if (verb == "blur")
        return window({SDL_WINDOWEVENT_FOCUS_LOST});
    return false;
}

bool Parse(std::string_view text, std::vector<ScriptEvent>& out)
{
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line))
    {
        // Skips blank lines and lines whose first non-blank character is #.
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // The first bad line ends parsing, and Load then throws away everything read so far.
        if (!ParseLine(line, out))
        {
            SDL_LogError(SDL_LOG_CATEGORY_INPUT, "Scripted input: cannot read \"%s\"", line.c_str());
            return false;
        }
    }
    // Events of equal times keep the order of the script.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
    return true;
}

// Replaces the script's events; false (and no events) when the text cannot be read.
bool Load(Script& script, std::string_view text)
{
    std::vector<ScriptEvent> events;
    const bool ok = Parse(text, events);
    // A script that fails leaves no events, and the old ones are gone too.
    script.events = ok ? std::move(events) : std::vector<ScriptEvent>();
    script.next = 0;
    // Real-clock times count from here, even for a failed script.
    script.startTick = GetTickCount();
    return ok;
}

Script& State()
{
    static Script script;
    // Read once, on the first call. A file that cannot be opened leaves no script, while an empty
    // file loads an empty one.
    static const bool loaded = []
    {
        const char* path = std::getenv("GE_TEST_INPUT");
        if (path && path[0])
        {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in && text.empty())
                SDL_LogError(SDL_LOG_CATEGORY_INPUT, "Scripted input: cannot open %s", path);
            else
                Load(script, text);
        }
        return true;
    }();
    (void)loaded;
    return script;
}

void Deliver(const ScriptEvent& event, HWND hwnd)
{
    // Zeroed, so every field not set below is 0.
    SDL_Event sdl{};
    switch (event.kind)
    {
    case EKind::Move:
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.windowID = hwnd->sdlWindowId;
        sdl.motion.x = event.x;
        sdl.motion.y = event.y;
        break;
    case EKind::LeftDown:
    case EKind::LeftUp:
    case EKind::RightDown:
    case EKind::RightUp:
    {
        const bool down = event.kind == EKind::LeftDown || event.kind == EKind::RightDown;
        const bool left = event.kind == EKind::LeftDown || event.kind == EKind::LeftUp;
        sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.windowID = hwnd->sdlWindowId;
        sdl.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Each press or release counts as a single click.
        sdl.button.clicks = 1;
        sdl.button.x = event.x;
        sdl.button.y = event.y;
        break;
    }
    case EKind::KeyDown:
    case EKind::KeyUp:
        sdl.type = event.kind == EKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.key.windowID = hwnd->sdlWindowId;
        sdl.key.state = event.kind == EKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        sdl.key.keysym.sym = event.key;
        // The scancode is derived from the key, so handlers that read either one see the same key.
        sdl.key.keysym.scancode = SDL_GetScancodeFromKey(event.key);
        sdl.key.keysym.mod = event.mod;
        break;
    case EKind::Text:
    {
        // In pieces that fit the event, never splitting a UTF-8 sequence.
        const std::string& text = event.text;
        for (std::size_t pos = 0; pos < text.size();)
        {
            // A piece holds at most SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 bytes, which leaves room for
            // the zero that ends the string in the zeroed piece. end moves back over UTF-8
            // continuation bytes (10xxxxxx) so that the next piece starts on a lead byte. It never
            // moves back to pos + 1 or below, so each piece holds at least one byte.
            std::size_t end = std::min(text.size(), pos + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
            while (end < text.size() && end > pos + 1 &&
                   (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            SDL_Event piece{};
            piece.type = SDL_TEXTINPUT;
            piece.text.windowID = hwnd->sdlWindowId;
            std::memcpy(piece.text.text, text.data() + pos, end - pos);
            WinMessages_TranslateEvent(piece);
            pos = end;
        }
        // Each piece was already delivered, so the call below has nothing left to send.
        return;
    }
    case EKind::Window:
        sdl.type = SDL_WINDOWEVENT;
        sdl.window.windowID = hwnd->sdlWindowId;
        sdl.window.event = event.windowEvent;
        break;
    }
    // Goes straight to WinMessages_TranslateEvent rather than through SDL's event queue.
    WinMessages_TranslateEvent(sdl);
}

} // namespace

bool TestInput_SetScript(std::string_view script)
{
    // Replaces any script, including one read from GE_TEST_INPUT, and restarts its real-clock
    // time.
    return Load(State(), script);
}

void TestInput_Clear()
{
    Script& state = State();
    // Leaves startTick as it was.
    state.events.clear();
    state.next = 0;
}

int TestInput_Pending()
{
    const Script& state = State();
    // next never passes events.size(), so the count is never negative.
    return static_cast<int>(state.events.size() - state.next);
}

void TestInput_Pump()
{
    Script& state = State();
    // Events wait while no window exists. Their times keep running, so they all come at once when
    // a window appears.
    if (state.next >= state.events.size() || WinWindow_List().empty())
        return;
    // With the simulated clock, script times count from when the clock was turned on, not from
    // when the script was loaded. The unsigned DWORD subtraction keeps the real-clock difference
    // right across a wrap.
    const long long now =
        TestClock_IsOn() ? TestClock_ElapsedMs() : static_cast<long long>(GetTickCount() - state.startTick);
    // Delivers every due event in one call. The window list is checked each time because an event
    // such as close may remove the window.
    while (state.next < state.events.size() && state.events[state.next].ms <= now &&
           !WinWindow_List().empty())
    {
        // Taken before it is delivered: a window procedure that the event reaches may look for
        // messages again.
        const ScriptEvent event = state.events[state.next++];
        // next was advanced first, so a nested pump during delivery starts from the following
        // event. Every event goes to the first window in the list.
        Deliver(event, WinWindow_List().front());
    }
}
