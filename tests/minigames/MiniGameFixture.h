#pragma once
// What the mini-game tests share: games made by the factory, records written and read back with the
// device-less renderer, a game's record with its play state replaced (the state a test wants to start
// from, read by the game's own reader), and the events of the skip protocol.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/LevelTestFixture.h"
#include "minigames/MiniGame.h"

namespace MiniGameTest
{

using ExpRecordTest::Bytes;
using LevelTest::HeldObject;

// The bytes of the play state each game writes when it has no board yet (cells count 0): the fifteen's
// count, gap and misplaced count; the simple fifteen's count, selected cell, misplaced count, slide time
// and offset and sliding cells; the catalogue's count and remaining count.
constexpr std::size_t GAME15_EMPTY_STATE = 12;
constexpr std::size_t SIMPLE15_EMPTY_STATE = 32;
constexpr std::size_t CATALOG_EMPTY_STATE = 8;

class MiniGameFixture : public LevelTest::LevelObjectTest
{
protected:
    template <class T> T* Make(int nClassID) { return LevelTest::Create<T>(nClassID); }

    // The game's record with its last nOldTail bytes (the play state it wrote) replaced by the state.
    std::string WithState(GE20::CGLevelObject* pGame, std::size_t nOldTail, const Bytes& state)
    {
        std::string bytes = Save(pGame);
        bytes.resize(bytes.size() - nOldTail);
        return bytes + state.s;
    }
    // The game read back from the bytes; asserts that it loaded whole.
    template <class T> T* Reload(const std::string& bytes)
    {
        bool blLoaded = false;
        T* pGame = LoadAs<T>(bytes, &blLoaded);
        EXPECT_TRUE(blLoaded);
        return pGame;
    }
    // The class id and the base record of a plain object of that class, before a game's own block.
    std::string BaseRecord(int nClassID)
    {
        Held<GE20::CGLevelObject> base(new GE20::CGLevelObject());
        base->m_nCLSID = nClassID;
        return Save(base.get());
    }
    // Saved, read back and saved again: the same bytes. Answers the object read back.
    template <class T> T* RoundTrip(T* pGame)
    {
        const std::string first = Save(pGame);
        T* pBack = Reload<T>(first);
        EXPECT_EQ(Save(pBack), first);
        return pBack;
    }
    // The cells as a state record: count, then the tiles.
    static Bytes Cells(std::initializer_list<int> cells)
    {
        Bytes b;
        b.Int(static_cast<std::int32_t>(cells.size()));
        for (int c : cells)
            b.Int(c);
        return b;
    }

    // A press on the game: the mouse moves there first, as the scene input does.
    static bool Click(GE20::CGLevelObject* pGame, float x, float y)
    {
        pGame->OnMouseMove(x, y, 0);
        return pGame->OnMouseLBtnDown(x, y, 1);
    }

    // The events of the skip protocol and two that look like them.
    static GE20::CGEvent* Command(int nCmd) { return new GE20::CGCmdEvent(nCmd); }
    static GE20::CGEvent* CommandString(const char16_t* pszCmd)
    {
        auto* pEvent = new GE20::CGCmdStringEvent();
        pEvent->m_strCmdID.Assign(pszCmd);
        return pEvent;
    }
};

} // namespace MiniGameTest
