// The text message without a device: its record and the old records, hits everywhere or in its
// box, the clicks it consumes while counting, and a clone that keeps the source's layout.

#include <string>

#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/TxtMsgLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

class TxtMsgTest : public LevelObjectTest
{
protected:
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }
    int m_nStamp = 0;
};

} // namespace

TEST_F(TxtMsgTest, RecordRoundTripsAndOldRecordsReadWithTheirDefaults)
{
    HeldObject<CGTxtMsgLevelObject> msg(new CGTxtMsgLevelObject);
    EXPECT_EQ(msg->m_nFlags, 0x60000426u);
    EXPECT_EQ(msg->m_nAvailableFlags & 0x600004E6u, 0x600004E6u);
    msg->SetName(u"msg_note");
    msg->m_vPos.Set(300, 200, 4);
    msg->m_strLocID.Assign(u"note_text");
    msg->m_dwBackColor = 0xC0203040;
    msg->m_fBorderMarginV = 9;
    msg->m_blFullScreenRect = false;
    msg->m_fDelayComplete = 1.5f;
    // The test drops its own reference once the icon is added, so from here on the icon's lifetime
    // is tied to the message.
    auto* pIcon = new CGActiveRectLevelObject;
    msg->AddObject(pIcon);
    pIcon->Release();

    // Saving the reloaded message must give the same bytes, so every field set above, and the
    // child icon, survive a save and load.
    const std::string bytes = Save(msg.get());
    bool blLoaded = false;
    HeldObject<CGTxtMsgLevelObject> back(LoadAs<CGTxtMsgLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(back->GetObjectCount(), 1);
    EXPECT_FLOAT_EQ(back->m_fDelayComplete, 1.5f);
    EXPECT_EQ(Save(back.get()), bytes);

    // Only versions 1 and 2 gain "WantDropObjects"; version 1 has no delay. The base record stores
    // flags without it.
    HeldObject<CGLevelObject> base(new CGLevelObject());
    // The old records start with the base record of a plain level object that carries the
    // text-message class id, and the message's versioned part follows it.
    base->m_nCLSID = EGLevObjClass_TxtMsg;
    const std::string head = Save(base.get());
    const struct
    {
        int nVersion;
        bool blWantDrop;
        float fDelay;
    } cases[] = {{-1, false, 0.0f}, {0, false, 0.0f}, {1, true, 0.0f}, {2, true, 2.5f}, {3, false, 2.5f}};
    for (const auto& c : cases)
    {
        Bytes b;
        // This is the fixed body shared by every version, written field by field after the version
        // number.
        b.Raw(head).Int(c.nVersion).Str(u"msg_old").Float(1).Float(2).Float(3).Float(1).Str(u"").Str(u"");
        b.Float(100).Int(-1).Int(0).Int(-1).Int(-1).Float(0).Float(0).Float(0).Byte(1).Int(0);
        // Only versions 2 and later carry the delay, so versions -1, 0 and 1 keep a delay of 0.
        if (c.nVersion >= 2)
            b.Float(2.5f);
        HeldObject<CGTxtMsgLevelObject> old(LoadAs<CGTxtMsgLevelObject>(b.s, &blLoaded));
        // Streaming the version into each failure message shows which row failed.
        ASSERT_TRUE(old) << c.nVersion;
        EXPECT_TRUE(blLoaded) << c.nVersion;
        EXPECT_EQ(old->m_fDelayComplete, c.fDelay) << c.nVersion;
        EXPECT_EQ((old->m_nFlags & EGLevObjFlag_WantDropObjects) != 0, c.blWantDrop) << c.nVersion;
        EXPECT_EQ((old->m_nAvailableFlags & EGLevObjFlag_WantDropObjects) != 0, c.blWantDrop) << c.nVersion;
    }
}

TEST_F(TxtMsgTest, HitEverywhereOrInItsBox)
{
    HeldObject<CGTxtMsgLevelObject> msg(new CGTxtMsgLevelObject);
    msg->m_fBorderMarginH = 10;
    msg->m_fBorderMarginV = 10;
    msg->LayoutText(nullptr); // frame (-60, -10) - (60, 10)
    msg->m_vPos.Set(200, 100, 3);
    float fDepth = 0;
    // With the default full-screen rect, a point far outside the box still hits, and the depth
    // reported is FRONT_DEPTH rather than the position's z.
    EXPECT_TRUE(msg->HitTest(-999, 999, &fDepth));
    EXPECT_EQ(fDepth, CGTxtMsgLevelObject::FRONT_DEPTH);

    msg->m_blFullScreenRect = false;
    // Moved to (200, 100), the box spans x 140..260 and y 90..110, so (260, 110) is its corner,
    // and the depth is now the z of 3.
    EXPECT_TRUE(msg->HitTest(260, 110, &fDepth)) << "edges included";
    EXPECT_EQ(fDepth, 3.0f);
    // x 261 is one past the right edge, and y 89 is one above the top edge.
    EXPECT_FALSE(msg->HitTest(261, 100, &fDepth));
    EXPECT_FALSE(msg->HitTest(200, 89, &fDepth));
}

TEST_F(TxtMsgTest, ConsumesClicksWhileCountingThenCompletes)
{
    HeldObject<CGTxtMsgLevelObject> msg(new CGTxtMsgLevelObject);
    msg->m_nAvailableFlags |= EGLevObjFlag_AutoLogic;
    msg->m_fDelayComplete = 1.5f;
    // Hiding and then showing the message starts the 1.5 s count.
    msg->ChangeFlags(0, EGLevObjFlag_Visible);
    msg->ChangeFlags(EGLevObjFlag_Visible, 0);
    EXPECT_TRUE(msg->IsClickConsumed());
    // After 1.0 of the 1.5 s, it still counts, and none of the bits in 0xC1 are set yet.
    Tick(msg.get(), 1.0f);
    EXPECT_TRUE(msg->IsClickConsumed());
    EXPECT_EQ(msg->m_nFlags & 0xC1u, 0u);
    // The extra 0.5 brings the total to 1.5, so the count ends: clicks pass through and all the
    // bits in 0xC1 are set.
    Tick(msg.get(), 0.5f);
    EXPECT_FALSE(msg->IsClickConsumed());
    EXPECT_EQ(msg->m_nFlags & 0xC1u, 0xC1u);
    EXPECT_FALSE(msg->OnMouseLBtnDown(0, 0, 0)) << "no clicks of its own";
}

TEST_F(TxtMsgTest, CloneKeepsTheSourceLayout)
{
    HeldObject<CGTxtMsgLevelObject> msg(new CGTxtMsgLevelObject);
    msg->SetName(u"msg_a");
    msg->m_fBorderMarginH = 7;
    msg->m_fTextWidth = 150;
    // A text width of 150 plus a margin of 7 on each side gives a frame 164 wide, and the clone
    // must keep that frame.
    msg->LayoutText(nullptr);
    HeldObject<CGTxtMsgLevelObject> clone(static_cast<CGTxtMsgLevelObject*>(msg->Clone()));
    EXPECT_EQ(std::u16string(clone->GetName()), u"msg_a_clone");
    EXPECT_FLOAT_EQ(clone->GetFrameRect().GetWidth(), 164.0f);
    // The clone has no running countdown.
    EXPECT_EQ(clone->GetCountdown(), -1.0f);
}
