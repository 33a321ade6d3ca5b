// The balloon message without a device: its record and old records, the completion countdown, the
// modal dialog's clicks and close, placement near a point, the icon as its only child and the
// property rules.

#include <string>

#include "core/EditParamValue.h"
#include "Held.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Short alias for the completion bit mask, compared as a whole in the countdown tests.
constexpr DWORD COMPLETE = CGBalonMsgLevelObject::COMPLETE_FLAGS;

class BalonMsgTest : public LevelObjectTest
{
protected:
    // A balloon whose completion bits may all be switched (a designer makes "AutoLogic" available).
    static CGBalonMsgLevelObject* Balon()
    {
        auto* p = new CGBalonMsgLevelObject;
        p->m_nAvailableFlags |= EGLevObjFlag_AutoLogic;
        return p;
    }
    // Each update gets a stamp one higher than the last, starting from 1, so every call counts as
    // a new frame; n calls advance n times fDt.
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }
    // Hidden, then shown again: the countdown starts afresh.
    static void Show(CGLevelObject* p)
    {
        // The first argument sets bits and the second clears them. Hiding first makes the
        // following show a real change, which is what restarts the countdown.
        p->ChangeFlags(0, EGLevObjFlag_Visible);
        p->ChangeFlags(EGLevObjFlag_Visible, 0);
    }
    static CGActiveRectLevelObject* Icon()
    {
        auto* pIcon = new CGActiveRectLevelObject;
        pIcon->m_rcActiveRect = CGRect(0, 0, 30, 50, 0);
        return pIcon;
    }

    // The stamp counter used by Tick; it starts at 0 in each test because gtest builds a new
    // fixture per test.
    int m_nStamp = 0;
};

} // namespace

// Every field is set away from its default, so a field lost in save or load shows up as a byte
// difference at the final comparison.
TEST_F(BalonMsgTest, RecordRoundTripsWithItsIcon)
{
    HeldObject<CGBalonMsgLevelObject> balon(new CGBalonMsgLevelObject);
    balon->SetName(u"blmsg_intro");
    balon->m_vPos.Set(120, 80, 5);
    balon->m_fAlpha = 0.75f;
    balon->m_strFontName.Assign(u"main");
    balon->m_strLocID.Assign(u"intro_text");
    balon->m_fTextWidth = 180;
    balon->m_dwFontColor = 0xFF102030;
    balon->m_dwFontTextParams = 0x101;
    balon->m_dwBackColor = 0xC0FFFFF0;
    balon->m_dwBorderColor = 0xFF804020;
    balon->m_fBorderMarginH = 12;
    balon->m_fBorderMarginV = 8;
    balon->m_fIconMargin = 6;
    balon->m_blFullScreenRect = false;
    balon->m_fDelayComplete = 1.5f;
    balon->m_nTileSize = 16;
    balon->m_nAppendixType = EGBalonAppendixType_RightBottom;
    balon->m_fAppendixPos = 0.25f;
    balon->m_strTexName.Assign(u"balon_tiles.png");
    balon->m_blEnableAddCorner = true;
    balon->m_nAddCornerDX = 4;
    balon->m_nAddCornerDY = 6;
    balon->m_blModalDialog = true;
    balon->m_strOnCloseVarName.Assign(u"var_intro_read");
    balon->m_blGenerateVar = true;
    balon->m_blEnableTopCenter = true;
    balon->m_nCenterDX = -3;
    balon->m_nCenterDY = 2;
    balon->m_blModalDialogPosByTemplate = true;
    CGActiveRectLevelObject* pIcon = Icon();
    ASSERT_TRUE(balon->AddObject(pIcon));
    // The test releases its own reference once the icon is added. The loaded copy must then hold
    // exactly one child whose parent is that copy.
    pIcon->Release();

    const std::string bytes = Save(balon.get());
    bool blLoaded = false;
    HeldObject<CGBalonMsgLevelObject> back(LoadAs<CGBalonMsgLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(back->GetObjectClass(), EGLevObjClass_BalonMsg);
    EXPECT_EQ(std::u16string(back->GetName()), u"blmsg_intro");
    EXPECT_EQ(back->GetObjectCount(), 1);
    EXPECT_EQ(back->GetIcon()->GetParentObject(), back.get());
    EXPECT_TRUE(back->m_blModalDialogPosByTemplate);
    // A current record does not gain WantDropObjects; the next test shows that only versions 1 and
    // 2 do.
    EXPECT_FALSE(back->m_nFlags & EGLevObjFlag_WantDropObjects);
    EXPECT_EQ(Save(back.get()), bytes);
}

TEST_F(BalonMsgTest, OldRecordsReadWithTheirDefaults)
{
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_BalonMsg;
    const std::string head = Save(base.get());
    // Writes the balloon block for one version: the fields common to all versions first, then each
    // later field only when the version reaches its threshold.
    const auto record = [&](int nVersion)
    {
        Bytes b;
        b.Raw(head).Int(nVersion).Str(u"old").Float(1).Float(2).Float(3).Float(1).Str(u"").Str(u"");
        b.Float(100).Int(-1).Int(0).Int(-1).Int(-1).Float(0).Float(0).Float(0).Byte(1).Int(0);
        b.Float(0).Int(32).Int(0).Float(0.5f).Str(u"");
        if (nVersion >= 2)
            b.Int(7).Int(1).Int(2); // any non-zero word turns the extra corners on
        if (nVersion >= 4)
            b.Byte(1);
        if (nVersion >= 5)
            b.Str(u"var_x");
        if (nVersion >= 6)
            b.Byte(0);
        if (nVersion >= 7)
            b.Byte(1).Byte(0).Int(0).Int(0);
        return b.s;
    };
    // Expected results per version; the modal flag comes from the byte written at version 4 and
    // later, which is 1 here, so versions 4 and 7 read back modal.
    struct Case
    {
        int nVersion;
        bool blWantDrop;
        bool blAddCorner;
        bool blModal;
    };
    // Only versions 1 and 2 gain "WantDropObjects"; a version of 0 reads no later field and gains nothing.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false},
                          Case{2, true, true, false}, Case{4, false, true, true}, Case{7, false, true, true}})
    {
        bool blLoaded = false;
        HeldObject<CGBalonMsgLevelObject> old(LoadAs<CGBalonMsgLevelObject>(record(c.nVersion), &blLoaded));
        ASSERT_TRUE(old) << c.nVersion;
        EXPECT_TRUE(blLoaded) << c.nVersion;
        const DWORD dwDrop = EGLevObjFlag_WantDropObjects;
        // The flag must be present or absent in both the current and the available flags together.
        EXPECT_EQ((old->m_nFlags & dwDrop) != 0, c.blWantDrop) << c.nVersion;
        EXPECT_EQ((old->m_nAvailableFlags & dwDrop) != 0, c.blWantDrop) << c.nVersion;
        EXPECT_EQ(old->m_blEnableAddCorner, c.blAddCorner) << c.nVersion;
        EXPECT_EQ(old->m_blModalDialog, c.blModal) << c.nVersion;
        // Position by template stays false in every case, version 7 included.
        EXPECT_FALSE(old->m_blModalDialogPosByTemplate) << c.nVersion;
    }

    // A record cut inside the block does not load whole.
    const std::string full = record(7);
    // The flag starts true, so the check below shows that the load itself reported failure.
    // Dropping the last five bytes cuts into the version-7 fields.
    bool blLoaded = true;
    HeldObject<CGBalonMsgLevelObject> cut(
        LoadAs<CGBalonMsgLevelObject>(full.substr(0, full.size() - 5), &blLoaded));
    EXPECT_FALSE(blLoaded);
}

TEST_F(BalonMsgTest, CountdownCompletesTheBalloonAfterItsDelay)
{
    HeldObject<CGBalonMsgLevelObject> balon(Balon());
    // The bits are set beforehand so the test can show that Show clears them.
    balon->m_nFlags |= COMPLETE;
    balon->m_fDelayComplete = 2.0f;
    Show(balon.get());
    EXPECT_EQ(balon->m_nFlags & COMPLETE, 0u) << "cleared when shown";
    EXPECT_TRUE(balon->IsClickConsumed()) << "clicks are taken while counting";
    Tick(balon.get(), 1.0f);
    EXPECT_EQ(balon->m_nFlags & COMPLETE, 0u);
    // With a delay of 2.0, the first 1.0 tick leaves 1.0 to go and the second completes the
    // balloon. The countdown then reads -1.
    Tick(balon.get(), 1.0f);
    EXPECT_EQ(balon->m_nFlags & COMPLETE, COMPLETE);
    EXPECT_EQ(balon->GetCountdown(), -1.0f);

    // Shown again, it counts afresh.
    Show(balon.get());
    EXPECT_EQ(balon->m_nFlags & COMPLETE, 0u);
    // 1.5 plus 0.5 makes the full 2.0 again, so the countdown restarted from the whole delay
    // rather than continuing from where it stopped.
    Tick(balon.get(), 1.5f);
    EXPECT_EQ(balon->m_nFlags & COMPLETE, 0u);
    Tick(balon.get(), 0.5f);
    EXPECT_EQ(balon->m_nFlags & COMPLETE, COMPLETE);

    // No delay completes in the call that shows it; a modal balloon never completes by itself.
    HeldObject<CGBalonMsgLevelObject> instant(Balon());
    Show(instant.get());
    EXPECT_EQ(instant->m_nFlags & COMPLETE, COMPLETE);
    HeldObject<CGBalonMsgLevelObject> modal(Balon());
    modal->SetModalDialog();
    Show(modal.get());
    // Five seconds is far past any delay, yet a modal balloon still does not complete.
    Tick(modal.get(), 5.0f);
    EXPECT_EQ(modal->m_nFlags & COMPLETE, 0u);
}

TEST_F(BalonMsgTest, ModalBalloonClosesOnTheFirstClickAfterItsCountdown)
{
    HeldObject<CGBalonMsgLevelObject> balon(new CGBalonMsgLevelObject);
    balon->m_fDelayComplete = 1.0f;
    balon->SetModalDialog();
    EXPECT_EQ(balon->m_nFlags & 0x60000000u, 0x60000000u);
    Show(balon.get());

    float fDepth = 0;
    // A point far outside any layout still hits, and it reports the front depth constant.
    EXPECT_TRUE(balon->HitTest(-5000, 7000, &fDepth)) << "hit everywhere";
    EXPECT_EQ(fDepth, CGBalonMsgLevelObject::FRONT_DEPTH);
    EXPECT_TRUE(balon->IsClickConsumed());
    // The press is reported as handled even though nothing closes while the countdown runs.
    EXPECT_TRUE(balon->OnMouseLBtnDown(0, 0, 0));
    EXPECT_FALSE(balon->IsClosed()) << "a click while counting does nothing";

    // One tick of 1.0 uses up the 1.0 delay, so the next click closes the balloon.
    Tick(balon.get(), 1.0f);
    EXPECT_TRUE(balon->IsClickConsumed()) << "the closing click is taken";
    balon->OnMouseLBtnDown(0, 0, 0);
    EXPECT_TRUE(balon->IsClosed());
    EXPECT_EQ(balon->m_nFlags & EGLevObjFlag_Visible, 0u);
    EXPECT_FALSE(balon->IsClickConsumed()) << "later clicks pass";
    // Close returns false when the balloon is already hidden. It stays alive until a later update;
    // the 5.0 tick ends that.
    EXPECT_FALSE(balon->Close()) << "already hidden";
    EXPECT_TRUE(balon->IsAlive()) << "still fading out";
    Tick(balon.get(), 5.0f);
    EXPECT_FALSE(balon->IsAlive());

    HeldObject<CGBalonMsgLevelObject> scene(new CGBalonMsgLevelObject);
    // A balloon that is not modal refuses Close and stays alive.
    EXPECT_FALSE(scene->Close()) << "only a modal balloon closes";
    EXPECT_TRUE(scene->IsAlive());
}

// A renderer whose client area has the size, without a device.
class SizedRenderer : public CGERenderer
{
public:
    // Sets the client size directly, the only renderer state PlaceNear reads in this test.
    SizedRenderer(LONG cx, LONG cy) { m_sClientSize = SIZE{cx, cy}; }
};

// The quadrants meet at half the client size, in whole units: 512 x 384 for 1025 x 769.
TEST_F(BalonMsgTest, PlaceNearSplitsTheScreenAtHalfTheClientSize)
{
    HeldObject<CGBalonMsgLevelObject> balon(new CGBalonMsgLevelObject);
    balon->m_fBorderMarginH = 10;
    balon->m_fBorderMarginV = 10;
    balon->LayoutText(nullptr); // frame 120 x 20: W 60, H 10
    balon->PlaceNear(100, 100);
    // Without a renderer the appendix type stays None.
    EXPECT_EQ(balon->m_nAppendixType, EGBalonAppendixType_None) << "nothing without a renderer";

    Held<CGERenderer> renderer(new SizedRenderer(1025, 769));
    balon->AttachResources(renderer.get(), nullptr);
    struct Case
    {
        float x, y;
        int nType;
        float fNewX, fNewY;
    };
    // The offsets mirror by quadrant: +84/+46 to the top left of the split, -84 for the right side
    // (512 gives 428), and -46 for the bottom (384 gives 338; 700,500 gives 616,454). A point at
    // 511.5,383.5 is still below the 512 x 384 split.
    for (const Case& c : {Case{100, 100, EGBalonAppendixType_TopLeft, 184, 146},
                          Case{511.5f, 383.5f, EGBalonAppendixType_TopLeft, 595.5f, 429.5f},
                          Case{512, 100, EGBalonAppendixType_TopRight, 428, 146},
                          Case{100, 384, EGBalonAppendixType_BottomLeft, 184, 338},
                          Case{700, 500, EGBalonAppendixType_BottomRight, 616, 454}})
    {
        balon->PlaceNear(c.x, c.y);
        EXPECT_EQ(balon->m_nAppendixType, c.nType) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(balon->m_vPos.x, c.fNewX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(balon->m_vPos.y, c.fNewY) << c.x << "," << c.y;
    }
}

TEST_F(BalonMsgTest, IconIsTheOnlyChild)
{
    HeldObject<CGBalonMsgLevelObject> balon(new CGBalonMsgLevelObject);
    // A null child is refused.
    EXPECT_FALSE(balon->AddObject(nullptr));
    CGActiveRectLevelObject* pIcon = Icon();
    ASSERT_TRUE(balon->AddObject(pIcon));
    EXPECT_EQ(balon->IndexOfObject(pIcon), 0);
    HeldObject<CGActiveRectLevelObject> other(Icon());
    // Removing an object that is not the child fails and leaves the icon in place; index 1 is out
    // of range for the single slot.
    EXPECT_FALSE(balon->RemoveObject(other.get()));
    EXPECT_EQ(balon->GetIcon(), pIcon);
    EXPECT_FALSE(balon->RemoveObjectAt(1));
    // Removing the icon clears its parent link, and the test's own reference is then released.
    EXPECT_TRUE(balon->RemoveObject(pIcon));
    EXPECT_EQ(balon->GetObjectCount(), 0);
    EXPECT_EQ(pIcon->GetParentObject(), nullptr);
    pIcon->Release();
}

TEST_F(BalonMsgTest, PropertiesClampAndCheckTheirTypes)
{
    HeldObject<CGBalonMsgLevelObject> balon(new CGBalonMsgLevelObject);
    CEditParamValue value;
    // The appendix position is clamped into 0..1: 1.7 is stored as 1, -0.2 as 0, and 0.3 is kept.
    for (const auto& [fIn, fStored] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.3f, 0.3f}})
    {
        value.SetFloat(fIn);
        ASSERT_TRUE(balon->SetParam(u"m_fAppendixPos", value));
        EXPECT_FLOAT_EQ(balon->m_fAppendixPos, fStored);
    }
    value.SetColorARGB(0x80112233);
    EXPECT_TRUE(balon->SetParam(u"m_dwBorderColor", value));
    EXPECT_EQ(balon->m_dwBorderColor, 0x80112233u);
    value.SetInt(5);
    // A colour entry refuses an int value, while the font text flags, a set of 14 flags, accept
    // the same int 5.
    EXPECT_FALSE(balon->SetParam(u"m_dwBackColor", value)) << "a colour needs a colour value";
    EXPECT_TRUE(balon->SetParam(u"m_dwFontTextParams", value));
    EXPECT_EQ(balon->m_dwFontTextParams, 5u);
    EXPECT_EQ(balon->GetFlagCount(u"m_dwFontTextParams"), 14);
    EXPECT_EQ(balon->GetEnumCount(u"m_nTileSize"), 4);
    EXPECT_EQ(balon->GetEnumCount(u"m_nAppendixType"), 9);
    HeldObject<CGLevelObject> base(new CGLevelObject());
    EXPECT_EQ(balon->GetParamCount(), base->GetParamCount() + 31);
    // Set by hand, a modal balloon takes "WantUI" and nothing else; false only stores.
    balon->m_nAvailableFlags &= ~static_cast<DWORD>(EGLevObjFlag_WantUI | EGLevObjFlag_WantTU);
    balon->m_nFlags &= balon->m_nAvailableFlags;
    value.SetBool(true);
    EXPECT_TRUE(balon->SetParam(u"m_blModalDialog", value));
    EXPECT_TRUE(balon->m_blModalDialog);
    EXPECT_EQ(balon->m_nFlags & EGLevObjFlag_WantUI, static_cast<DWORD>(EGLevObjFlag_WantUI));
    EXPECT_EQ(balon->m_nAvailableFlags & EGLevObjFlag_WantUI, static_cast<DWORD>(EGLevObjFlag_WantUI));
    EXPECT_EQ(balon->m_nFlags & EGLevObjFlag_WantTU, 0u);
    EXPECT_EQ(balon->m_nAvailableFlags & EGLevObjFlag_WantTU, 0u);
    value.SetBool(false);
    // Turning modal off only stores false; WantUI remains set.
    EXPECT_TRUE(balon->SetParam(u"m_blModalDialog", value));
    EXPECT_FALSE(balon->m_blModalDialog);
    EXPECT_EQ(balon->m_nFlags & EGLevObjFlag_WantUI, static_cast<DWORD>(EGLevObjFlag_WantUI));
    EXPECT_NE(balon->GetParamPtr(u"m_fAlpha"), nullptr);
}
