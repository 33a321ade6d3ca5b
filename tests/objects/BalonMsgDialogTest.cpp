// The balloon message as a modal dialog inside a level: closing sets the first on-close variable found
// from its frame upwards, and a frame closes all its modal balloons at once.

#include "level/LevelFrame.h"
#include "level/LevelLogicFixture.h"
#include "objects/BalonMsgLevelObject.h"

using namespace GE20;
using LevelTest::LevelLogicTest;

namespace
{

class BalonDialogTest : public LevelLogicTest
{
protected:
    // A shown balloon in the frame, modal when asked, with the on-close variable.
    CGBalonMsgLevelObject* AddBalon(CGLevelFrame* pFrame, bool blModal, const char16_t* pszVar = u"")
    {
        auto* pBalon = new CGBalonMsgLevelObject;
        pBalon->m_strOnCloseVarName.Assign(pszVar);
        if (blModal)
            pBalon->SetModalDialog();
        pFrame->AddObject(pBalon);
        pBalon->Release();
        return pBalon;
    }
};

} // namespace

TEST_F(BalonDialogTest, CloseSetsTheFirstVariableUpTheFrameChain)
{
    CGLogicVariable* pRootVar = AddVariable(m_root, u"var_read", false);
    CGLogicVariable* pOther = AddVariable(m_root, u"var_other", false);
    CGBalonMsgLevelObject* pBalon = AddBalon(m_scene, true, u"var_read");
    ASSERT_TRUE(pBalon->Close());
    EXPECT_TRUE(pRootVar->m_blValue) << "found in the parent frame";
    EXPECT_FALSE(pOther->m_blValue);

    // A variable of the same name nearer the balloon is the one set.
    CGLogicVariable* pSceneVar = AddVariable(m_scene, u"var_near", false);
    CGLogicVariable* pRootNear = AddVariable(m_root, u"var_near", false);
    CGBalonMsgLevelObject* pNear = AddBalon(m_scene, true, u"var_near");
    ASSERT_TRUE(pNear->Close());
    EXPECT_TRUE(pSceneVar->m_blValue);
    EXPECT_FALSE(pRootNear->m_blValue);

    // No variable of that name, or no name: closed all the same, nothing set.
    EXPECT_TRUE(AddBalon(m_scene, true, u"var_missing")->Close());
    EXPECT_TRUE(AddBalon(m_scene, true)->Close());
}

TEST_F(BalonDialogTest, FrameClosesItsModalBalloons)
{
    CGBalonMsgLevelObject* pFirst = AddBalon(m_scene, true);
    CGBalonMsgLevelObject* pSecond = AddBalon(m_scene, true);
    CGBalonMsgLevelObject* pScene = AddBalon(m_scene, false);
    CGBalonMsgLevelObject* pOtherFrame = AddBalon(m_root, true);
    EXPECT_EQ(m_scene->CloseAllModalBalloons(), 2);
    EXPECT_TRUE(pFirst->IsClosed());
    EXPECT_TRUE(pSecond->IsClosed());
    EXPECT_FALSE(pScene->IsClosed());
    EXPECT_FALSE(pOtherFrame->IsClosed()) << "only the frame's own objects";
    EXPECT_EQ(m_scene->CloseAllModalBalloons(), 0) << "closed ones stay closed";
}
