// The dice duel's rule as its scene shows it says how the game decides a round: each side's two dice are
// added, and the higher sum wins (a double 4 loses to 3 + 6).

#include <gtest/gtest.h>

#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/TxtMsgLevelObject.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace ContentTest;
using namespace GE20;
namespace games3 = contentbuild::games3;

namespace
{

class DiceDuelRuleTest : public BuiltLevelTest
{
protected:
    DiceDuelRuleTest() : BuiltLevelTest(nullptr), m_file(Utf16ToUtf8(games3::LEVEL_FILE))
    {
        m_levelFile = m_file.c_str();
    }

    std::string m_file;
};

TEST_F(DiceDuelRuleTest, TheRuleSaysTheSumsCompare)
{
    const contentbuild::SGamesScene& dice = games3::SCENES[4];
    ASSERT_EQ(std::u16string(dice.frame), u"Dice");
    Held<CGLevelFrame> root(m_level->GetRootFrame());
    Held<CGLevelFrame> scene(root->FindFrameByPath(dice.path));
    ASSERT_TRUE(scene);
    Held<CGLevelObject> rule(scene->FindObject((u"txtmsg_" + std::u16string(dice.frame)).c_str()));
    ASSERT_TRUE(rule && rule->GetObjectClass() == EGLevObjClass_TxtMsg);
    CGString text;
    ASSERT_TRUE(static_cast<CGTxtMsgLevelObject*>(rule.get())->GetTextBlock().GetText(text));
    const std::u16string shown = text.GetText();
    EXPECT_NE(shown.find(u"sum"), std::u16string::npos) << Utf16ToUtf8(shown);
    EXPECT_EQ(shown.find(u"pair"), std::u16string::npos) << Utf16ToUtf8(shown);
}

} // namespace
