// The sample game's river and bonus levels played to their end as the game plays them, on a fixed tick
// with a fixed random seed: the river draws its I-spy list and shows its two targets, each thing found
// flies to its line, the bell is deaf until everything is found and then ends the level; in the bonus
// level a click lights each lantern and the third ends it. Frames go to river_*.png and about_*.png
// (see WriteScreenshot) and are checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LevelPlay.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "objects/TxtMsgLevelObject.h"
#include "platform/WinText.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace ContentTest;
using namespace GE20;
namespace river = contentbuild::river;
namespace about = contentbuild::about;

namespace
{

// A level of the built game played with a recording user handler.
class SampleLevelPlay : public BuiltLevelTest
{
protected:
    explicit SampleLevelPlay(const char* levelFile) : BuiltLevelTest(levelFile) {}

    void SetUp() override
    {
        BuiltLevelTest::SetUp();
        m_level->SetUserHandler(&m_handler);
        m_play.m_pLevel = m_level;
        WinSrand(31);
    }

    int Count(const std::vector<std::string>& names, const char* name) const
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    int Completions() const { return Count(m_handler.events, "level complete"); }
    bool Ran(const char* predicate) const { return Count(m_handler.predicates, predicate) > 0; }

    // The level's targets, newest first, by their string IDs.
    std::vector<std::u16string> Targets()
    {
        std::vector<std::u16string> ids;
        for (int i = 0; i < m_level->GetTargetCount(); ++i)
        {
            Held<CGTargetString> target(m_level->GetTarget(i));
            ids.emplace_back(target->m_strID.GetText());
        }
        return ids;
    }

    LevelTest::RecordingUserHandler m_handler;
    LevelTest::CLevelPlay m_play;
};

class RiverLevelPlayTest : public SampleLevelPlay
{
protected:
    RiverLevelPlayTest() : SampleLevelPlay("L_river.glv2") {}

    // The I-spy list's lines by name: the text they show and their counts.
    std::map<std::u16string, std::pair<std::u16string, int>> ListLines()
    {
        std::map<std::u16string, std::pair<std::u16string, int>> lines;
        Held<CGLevelFrame> root(m_level->GetRootFrame());
        Held<CGLevelObject> list(root->FindObject(river::ISPY_LIST));
        for (int i = 0; list && i < list->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> line(list->GetObject(i));
            if (line->GetObjectClass() != EGLevObjClass_TextString)
                continue;
            auto* text = static_cast<CGTextStringLevelObject*>(line.get());
            const CGTextBlock& block = text->GetTextBlock();
            lines[line->GetName()] = {block.GetLineCount() ? block.GetLine(0) : u"", text->m_nCounter};
        }
        return lines;
    }
    int ThingsToFind()
    {
        Held<CGLevelFrame> root(m_level->GetRootFrame());
        Held<CGLevelObject> number(root->FindObject(river::ISPY_NUMBER));
        return number ? static_cast<CGNumberLevelObject*>(number.get())->m_nTrueValue : -1;
    }
};

TEST_F(RiverLevelPlayTest, TheThingsFoundOpenTheBellWhichEndsTheLevel)
{
    m_play.RunTo(1.5f);
    Shot("river_start");
    const std::map<std::u16string, std::pair<std::u16string, int>> drawn = {
        {u"shell_i", {u"Shell 2", 2}}, {u"feather_i", {u"Feather", 1}}, {u"bottle_i", {u"Bottle", 1}}};
    EXPECT_EQ(ListLines(), drawn);
    EXPECT_EQ(ThingsToFind(), 4);
    ASSERT_EQ(Targets(), (std::vector<std::u16string>{river::TARGET_ITEMS, river::TARGET_BELL}));
    {
        Held<CGTargetString> first(m_level->GetTarget(0));
        EXPECT_EQ(std::u16string(first->m_strText.GetText()), u"Find what the river left on its banks.");
    }
    EXPECT_TRUE(
        Near(Rgb(static_cast<int>(river::BELL_X), static_cast<int>(river::BELL_Y) - 19), 0xD8A830, 40))
        << "the bell, " << std::hex
        << Rgb(static_cast<int>(river::BELL_X), static_cast<int>(river::BELL_Y) - 19);
    std::vector<std::uint32_t> before;
    for (const river::SItem& item : river::ITEMS)
        before.push_back(Rgb(static_cast<int>(item.x), static_cast<int>(item.y) + 4));

    // The hint the border's full button asks for marks a thing to find.
    EXPECT_TRUE(m_level->DoHint());

    // The bell does nothing while things are left to find.
    m_play.Click(river::BELL_X, river::BELL_Y);
    m_play.RunFor(0.5f);
    EXPECT_FALSE(Ran("ring bell"));
    m_play.Click(400, 100);
    m_play.RunFor(0.5f);

    for (const river::SItem& item : river::ITEMS)
    {
        m_play.Click(item.x, item.y);
        m_play.RunFor(0.3f);
    }
    Shot("river_items_flying");
    m_play.RunFor(4.5f);
    Shot("river_items_found");
    for (const auto& [name, line] : ListLines())
        EXPECT_LE(line.second, 0) << Utf16ToUtf8(name) << " counted down";
    EXPECT_EQ(Targets(), std::vector<std::u16string>{river::TARGET_BELL});
    for (std::size_t i = 0; i < std::size(river::ITEMS); ++i)
    {
        const river::SItem& item = river::ITEMS[i];
        EXPECT_FALSE(Near(Rgb(static_cast<int>(item.x), static_cast<int>(item.y) + 4), before[i], 24))
            << Utf16ToUtf8(item.name) << " left its place";
    }
    EXPECT_EQ(Completions(), 0);

    m_play.Click(river::BELL_X, river::BELL_Y);
    EXPECT_TRUE(Ran("ring bell"));
    EXPECT_TRUE(Targets().empty());
    m_play.RunFor(0.5f);
    EXPECT_EQ(Completions(), 0) << "the bell rings a while first";
    m_play.RunFor(1.5f);
    EXPECT_EQ(Completions(), 1);
    m_play.RunFor(2.0f);
    EXPECT_EQ(Completions(), 1) << "once";
}

class AboutLevelPlayTest : public SampleLevelPlay
{
protected:
    AboutLevelPlayTest() : SampleLevelPlay("L_about.glv2") {}

    std::uint32_t Flame(int i) const
    {
        return Rgb(static_cast<int>(about::LANTERN_X[i]), static_cast<int>(about::LANTERN_Y) + 2);
    }
};

// The night says what to do: its rule at the top, in a box clear of the moon, and its target, which
// goes once the lanterns burn. The three lanterns lit, a closing line says so; the level ends when it
// is closed.
TEST_F(AboutLevelPlayTest, EachClickLightsALanternAndTheClosingLineEndsTheLevel)
{
    m_play.RunTo(1.5f);
    Shot("about_dark");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Near(Flame(i), about::FLAME_COLOUR, 60)) << i << ": " << std::hex << Flame(i);
    ASSERT_EQ(Targets(), std::vector<std::u16string>{about::TARGET});
    {
        Held<CGTargetString> target(m_level->GetTarget(0));
        EXPECT_EQ(std::u16string(target->m_strText.GetText()), u"Light the three lanterns.");
    }
    {
        Held<CGLevelFrame> night(m_level->GetActiveFrame());
        Held<CGLevelObject> rule(night->FindObject(u"txtmsg_Night"));
        ASSERT_TRUE(rule && rule->GetObjectClass() == EGLevObjClass_TxtMsg);
        CGString text;
        ASSERT_TRUE(static_cast<CGTxtMsgLevelObject*>(rule.get())->GetTextBlock().GetText(text));
        EXPECT_EQ(std::u16string(text.GetText()), u"Click each of the three dark lanterns to light it.\n");
        CGRect rcBox;
        ASSERT_TRUE(rule->GetRect(&rcBox, true));
        // Its cream box drawn over the night, right of the moon.
        const int boxX = static_cast<int>(rcBox.left) + 4, boxY = static_cast<int>(rcBox.top) + 4;
        const std::uint32_t box = Rgb(boxX, boxY);
        EXPECT_GT(((box >> 16) & 0xFF) + ((box >> 8) & 0xFF) + (box & 0xFF), 3u * 200u) << std::hex << box;
        EXPECT_GT(rcBox.left, about::MOON_RIGHT);
    }

    for (int i = 0; i < 3; ++i)
    {
        m_play.Click(about::LANTERN_X[i], about::LANTERN_Y);
        m_play.RunFor(0.5f);
        m_play.Click(about::LANTERN_X[i], about::LANTERN_Y); // a lit lantern takes no second click
        m_play.RunFor(0.1f);
    }
    Shot("about_lit");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(Flame(i), about::FLAME_COLOUR, 40)) << i << ": " << std::hex << Flame(i);
    EXPECT_TRUE(Targets().empty()) << "the lanterns' target done";
    EXPECT_EQ(Completions(), 0);
    m_play.RunFor(2.0f);
    Shot("about_closing_line");
    EXPECT_EQ(Completions(), 0) << "the closing line waits for its click";
    m_play.Click(400, 100);
    m_play.RunFor(1.0f);
    EXPECT_EQ(Completions(), 1);
}

} // namespace
