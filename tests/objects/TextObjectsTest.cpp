// The text string, number and counter objects without a device: their lines and values, counter
// events, the flags they switch, and their records old and new.

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "level/CounterEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/CounterLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "objects/TxtMsgLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Checks the text string, number and counter objects with no device behind them: the lines and
// values they compose, how counter events change those values and their visibility flags, and how
// their records save and load. Count and Head are the two helpers the tests share. Count sends one
// counter event and reports whether the object processed it. Head saves a bare base object under a
// class id, so that older records can be built by hand from it. Text turns the engine's strings
// into u16strings so they can be compared with literals.
class TextObjectsTest : public LevelObjectTest
{
protected:
    // Sends a counter event; answers whether it was processed.
    static bool Count(CGLevelObject* p, int nValue)
    {
        // A fresh event for each send, so the processed mark read afterwards reflects only this
        // object's handling of this value.
        Held<CGCounterEvent> event(new CGCounterEvent());
        event->m_nValue = nValue;
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    // The base record of a class, for hand-made old records.
    std::string Head(int nClassID)
    {
        // The bytes saved from a base object under the given class id stand for the part that
        // comes before each class's own fields; the record tests append those fields by hand after
        // it.
        HeldObject<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = nClassID;
        return Save(base.get());
    }
};

std::u16string Text(const CGString& str)
{
    return str.GetText();
}

} // namespace

TEST_F(TextObjectsTest, TextStringShowsItsCountAndFadesAtZero)
{
    HeldObject<CGTextStringLevelObject> str(new CGTextStringLevelObject);
    struct Case
    {
        int nCounter;
        bool blForce;
        const char16_t* line;
    };
    // Worked cases: a count of 3 shows "Key 3"; a count of 1 shows the bare word unless forced;
    // forcing shows even -2; a count of 0 shows the bare word.
    for (const Case& c : {Case{3, false, u"Key 3"}, Case{1, false, u"Key"}, Case{1, true, u"Key 1"},
                          Case{-2, true, u"Key -2"}, Case{0, false, u"Key"}})
    {
        str->m_nCounter = c.nCounter;
        str->m_blForceShowNumber = c.blForce;
        EXPECT_EQ(Text(str->ComposeLine(u"Key")), c.line) << c.nCounter;
    }

    str->m_blForceShowNumber = false;
    str->m_nCounter = 3;
    // 3 plus -1 gives 2, still visible; 2 plus -2 then gives 0, which clears the visible flag.
    EXPECT_TRUE(Count(str.get(), -1));
    EXPECT_EQ(str->m_nCounter, 2);
    EXPECT_TRUE(str->m_nFlags & EGLevObjFlag_Visible);
    EXPECT_TRUE(Count(str.get(), -2));
    EXPECT_EQ(str->m_nCounter, 0);
    EXPECT_FALSE(str->m_nFlags & EGLevObjFlag_Visible) << "faded out at 0";

    str->m_dwFontColor = 0xFF112233;
    str->m_dwGreyFontColor = 0xFF808080;
    EXPECT_EQ(str->GetDrawColor(), 0xFF112233u);
    // Only the found mark changes here, and it switches the draw colour from the font colour to
    // the grey one.
    str->m_nUserExecFlags |= CGTextStringLevelObject::FOUND_MARK;
    EXPECT_EQ(str->GetDrawColor(), 0xFF808080u) << "grey when found";
}

// A wrap width below the floor is laid out at the floor; a width that is no number is not below it and
// stays as stored.
TEST_F(TextObjectsTest, TextStringWidthBelowTheFloorBecomesTheFloor)
{
    HeldObject<CGTextStringLevelObject> str(new CGTextStringLevelObject);
    // Both a positive width under 100 and a negative one are stored back as 100, and the laid-out
    // rectangle is 100 wide.
    for (float fWidth : {40.0f, -5.0f})
    {
        str->m_fTextWidth = fWidth;
        str->LayoutLine(u"Key");
        EXPECT_FLOAT_EQ(str->m_fTextWidth, 100.0f) << fWidth;
        CGRect rc;
        ASSERT_TRUE(str->GetRect(&rc, false));
        EXPECT_FLOAT_EQ(rc.GetWidth(), 100.0f) << fWidth;
    }
    // NaN fails every comparison, so the floor test never raises it and the stored value stays
    // NaN.
    str->m_fTextWidth = std::numeric_limits<float>::quiet_NaN();
    str->LayoutLine(u"Key");
    EXPECT_TRUE(std::isnan(str->m_fTextWidth));
}

TEST_F(TextObjectsTest, TextStringRecordsOldAndNew)
{
    HeldObject<CGTextStringLevelObject> str(new CGTextStringLevelObject);
    str->SetName(u"ispy_key");
    str->m_vPos.Set(10, 20, 1);
    str->m_nCounter = 4;
    str->m_blForceShowNumber = true;
    str->m_dwGreyFontColor = 0xFF7F7F7F;
    const std::string bytes = Save(str.get());
    bool blLoaded = false;
    HeldObject<CGTextStringLevelObject> back(LoadAs<CGTextStringLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"ispy_key");
    // Saving the loaded copy gives the same bytes back, so every saved field survives the round
    // trip.
    EXPECT_EQ(Save(back.get()), bytes);

    Bytes b;
    // An older record written field by field after the base record. It ends before the force flag
    // and the grey colour, so those load as the defaults checked below: no forcing and white.
    b.Raw(Head(EGLevObjClass_TextString)).Int(1).Float(0).Float(0).Float(0).Float(1).Str(u"f").Str(u"old");
    b.Float(100).Int(-1).Int(0);
    HeldObject<CGTextStringLevelObject> old(LoadAs<CGTextStringLevelObject>(b.s, &blLoaded));
    ASSERT_TRUE(old);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(old->m_nCounter, 1);
    EXPECT_FALSE(old->m_blForceShowNumber);
    EXPECT_EQ(old->m_dwGreyFontColor, 0xFFFFFFFFu);
}

TEST_F(TextObjectsTest, NumberKeepsItsBoundsAndComparesOncePerEvent)
{
    HeldObject<CGNumberLevelObject> num(new CGNumberLevelObject);
    num->m_nTrueValue = 3;
    num->m_nValue = 2;
    // The value 2 plus 1 reaches the target of 3, which sets all three bits of 0xC1.
    EXPECT_TRUE(Count(num.get(), 1));
    EXPECT_EQ(num->m_nValue, 3);
    EXPECT_EQ(num->m_nFlags & 0xC1u, 0xC1u) << "the target reached";
    EXPECT_EQ(Text(num->GetShownText()), u"3");
    // The next event moves the value away from the target and the bits clear, so the comparison is
    // made again on each event.
    Count(num.get(), 1);
    EXPECT_EQ(num->m_nFlags & 0xC1u, 0u);

    // A value set through the table shows but does not compare.
    CEditParamValue value;
    value.SetInt(3);
    // Setting the value through the parameter table updates the shown text but leaves the compared
    // bits clear.
    ASSERT_TRUE(num->SetParam(u"m_nValue", value));
    EXPECT_EQ(Text(num->GetShownText()), u"3");
    EXPECT_EQ(num->m_nFlags & 0xC1u, 0u);

    struct Case
    {
        int nMin, nMax, nStart, nStep, nResult;
    };
    // Worked clamps: 9 plus 1 stays at the maximum 9; 0 minus 1 stays at the minimum 0. With a
    // minimum of 5 above a maximum of 2, both 0 plus 4 and 9 minus 9 end at 2.
    for (const Case& c :
         {Case{0, 9, 9, 1, 9}, Case{0, 9, 0, -1, 0}, Case{5, 2, 0, 4, 2}, Case{5, 2, 9, -9, 2}})
    {
        num->m_nMinValue = c.nMin;
        num->m_nMaxValue = c.nMax;
        num->m_nValue = c.nStart;
        Count(num.get(), c.nStep);
        EXPECT_EQ(num->m_nValue, c.nResult) << c.nMin << ".." << c.nMax << " " << c.nStart << "+" << c.nStep;
    }
}

TEST_F(TextObjectsTest, NumberRecordKeepsTheComparedState)
{
    HeldObject<CGNumberLevelObject> num(new CGNumberLevelObject);
    num->SetName(u"number_lock");
    num->m_nTrueValue = 5;
    num->m_nValue = 5;
    // Saved before any comparison; the loaded copy must re-save to the same bytes and must still
    // not be compared.
    const std::string bytes = Save(num.get()); // not compared yet
    bool blLoaded = false;
    HeldObject<CGNumberLevelObject> back(LoadAs<CGNumberLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), bytes);
    EXPECT_FALSE(back->IsCompared()) << "outside a frame nothing is laid out";
    // Setting the value lays it out, and that layout is what makes the comparison: 5 equals the
    // target of 5, so all the 0xC1 bits are set.
    back->SetValue(back->m_nValue);
    EXPECT_TRUE(back->IsCompared());
    EXPECT_EQ(back->m_nFlags & 0xC1u, 0xC1u) << "a compared byte of 0 compares when laid out";
}

TEST_F(TextObjectsTest, CounterBuildsItsTextAndHidesAtZero)
{
    HeldObject<CGCounterLevelObject> counter(new CGCounterLevelObject);
    counter->m_nTotal = 10;
    struct Case
    {
        bool blShowTotal;
        bool blForward;
        const char16_t* text;
    };
    // With a total of 10 and a value of 3, counting backwards shows what is left, 10 - 3 = 7, as
    // "7/10". Counting forwards shows "3/10", and without the total it shows just "3".
    for (const Case& c : {Case{true, false, u"7/10"}, Case{true, true, u"3/10"}, Case{false, false, u"3"}})
    {
        counter->m_blShowTotal = c.blShowTotal;
        counter->m_blTotalForwardCounter = c.blForward;
        counter->SetValue(3);
        EXPECT_EQ(Text(counter->GetText()), c.text);
    }
    counter->m_strPrefix.Assign(u"x");
    counter->m_strSuffix.Assign(u"!");
    counter->SetValue(2);
    EXPECT_EQ(Text(counter->GetText()), u"x2!");

    counter->SetValue(1);
    // 1 minus 1 reaches 0, which hides the counter.
    EXPECT_TRUE(Count(counter.get(), -1));
    EXPECT_FALSE(counter->m_nFlags & EGLevObjFlag_Visible) << "hidden at 0";
    // Counting back up to 2 rebuilds the text, but the visible flag stays cleared.
    Count(counter.get(), 2);
    EXPECT_EQ(Text(counter->GetText()), u"x2!");
    EXPECT_FALSE(counter->m_nFlags & EGLevObjFlag_Visible) << "not shown again";
}

// An anchor and its counter reference each other: clearing the counter takes a whole chain of anchored
// counters apart, so that each one goes with its last holder. An anchor holding nothing of its own (as
// a text message's icon) is only released, on a clear and on reading another record, its state and
// links kept: it may be held elsewhere.
TEST_F(TextObjectsTest, ClearingACounterTakesItsChainOfAnchorsApartAndLetsGoOfAPlainAnchor)
{
    // Held outside the scope, so its holder count and parent link can be checked after top and
    // middle are dropped at the closing brace.
    Held<CGCounterLevelObject> innermost(new CGCounterLevelObject);
    {
        HeldObject<CGCounterLevelObject> top(new CGCounterLevelObject);
        Held<CGCounterLevelObject> middle(new CGCounterLevelObject);
        middle->AddObject(innermost.get());
        top->AddObject(middle.get());
        EXPECT_EQ(innermost->GetParentObject(), middle.get());
    }
    ASSERT_NE(innermost->GetParentObject(), nullptr);
    EXPECT_EQ(innermost->GetParentObject()->GetObjectCount(), 0) << "the middle counter was taken apart";
    // A count of 1 means only the holder in this test still keeps innermost.
    EXPECT_EQ(innermost->GetRefCount(), 1) << "the middle counter let go of it";

    HeldObject<CGCounterLevelObject> bare(new CGCounterLevelObject);
    const std::string bareRecord = Save(bare.get());
    // The class id is read first because LoadBinary is called with the file already past it, just
    // as the level loader would leave it.
    const auto readBare = [&](CGLevelObject* p)
    {
        CGFile file;
        OpenBytes(file, bareRecord);
        std::int32_t nClassID = 0;
        ASSERT_TRUE(GERecord_ReadInt(file, nClassID));
        EXPECT_TRUE(p->LoadBinary(file, m_renderer, nullptr));
    };
    const auto clear = [](CGLevelObject* p) { p->Clear(); };
    const struct
    {
        const char* what;
        bool blTextMessage;
        std::function<void(CGLevelObject*)> drop;
    } cases[] = {
        {"counter cleared", false, clear},
        {"counter reading a record without anchor", false, readBare},
        {"text message cleared", true, clear},
    };
    // Each case drops a holder of a named counter with value 5. The counter must leave the
    // holder's objects and keep one reference, its parent link, its name and its value.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Held<CGCounterLevelObject> apple(new CGCounterLevelObject);
        apple->SetName(u"apple");
        apple->m_blInvisibleWhenZero = false;
        apple->SetValue(5);
        HeldObject<CGLevelObject> holder(c.blTextMessage
                                             ? static_cast<CGLevelObject*>(new CGTxtMsgLevelObject)
                                             : new CGCounterLevelObject);
        ASSERT_TRUE(holder->AddObject(apple.get()));
        ASSERT_EQ(apple->GetParentObject(), holder.get());
        c.drop(holder.get());
        EXPECT_EQ(holder->GetObjectCount(), 0);
        EXPECT_EQ(apple->GetParentObject(), holder.get());
        EXPECT_EQ(apple->GetRefCount(), 1);
        EXPECT_EQ(std::u16string(apple->GetName()), u"apple");
        EXPECT_EQ(apple->GetValue(), 5);
    }
}

// Counts and totals come from records and events from level files: sums beyond the int range stop at
// its ends instead of overflowing.
TEST_F(TextObjectsTest, CountsStopAtTheEndsOfTheIntRange)
{
    HeldObject<CGCounterLevelObject> counter(new CGCounterLevelObject);
    counter->m_blInvisibleWhenZero = false;
    // INT_MAX - 1 plus 5 would overflow, so the sum stops at INT_MAX.
    counter->SetValue(INT_MAX - 1);
    Count(counter.get(), 5);
    EXPECT_EQ(counter->GetValue(), INT_MAX);
    counter->m_blShowTotal = true;
    // With a total of INT_MIN, what is left after a value of 1 (INT_MIN - 1) would go past the
    // range, so it stops at INT_MIN on both sides of the slash.
    counter->m_nTotal = INT_MIN;
    counter->SetValue(1);
    EXPECT_EQ(Text(counter->GetText()), u"-2147483648/-2147483648") << "what is left stops at INT_MIN";

    HeldObject<CGNumberLevelObject> num(new CGNumberLevelObject);
    num->m_nMinValue = INT_MIN;
    num->m_nMaxValue = INT_MAX;
    // INT_MIN + 1 minus 5 stops at INT_MIN, the minimum set here.
    num->m_nValue = INT_MIN + 1;
    Count(num.get(), -5);
    EXPECT_EQ(num->m_nValue, INT_MIN);

    HeldObject<CGTextStringLevelObject> str(new CGTextStringLevelObject);
    str->m_nCounter = INT_MAX;
    // INT_MAX plus INT_MAX stays at INT_MAX instead of wrapping to a negative count.
    Count(str.get(), INT_MAX);
    EXPECT_EQ(str->m_nCounter, INT_MAX);
}

TEST_F(TextObjectsTest, CounterRecordsOldAndNew)
{
    HeldObject<CGCounterLevelObject> counter(new CGCounterLevelObject);
    counter->SetName(u"counter_keys");
    counter->m_strPrefix.Assign(u"x");
    counter->m_nTotal = 1234;
    counter->m_blShowTotal = true;
    counter->m_nValue = 3;
    // The anchor must come back from the record with its parent link pointing to the loaded
    // counter.
    auto* pAnchor = new CGCounterLevelObject; // any object serves as anchor
    counter->AddObject(pAnchor);
    pAnchor->Release();
    const std::string bytes = Save(counter.get());
    bool blLoaded = false;
    HeldObject<CGCounterLevelObject> back(LoadAs<CGCounterLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    ASSERT_TRUE(back->GetAnchor());
    EXPECT_EQ(back->GetAnchor()->GetParentObject(), back.get());
    EXPECT_EQ(back->m_nTotal, 1234);
    EXPECT_EQ(Save(back.get()), bytes);

    // Versions 3 and 4 differ only in the single byte that version 4 adds at the end. Both must
    // load, with the 200 written below read back as the total.
    for (int nVersion : {3, 4})
    {
        Bytes b;
        b.Raw(Head(EGLevObjClass_Counter))
            .Int(nVersion)
            .Str(u"counter_old")
            .Float(0)
            .Float(0)
            .Float(0)
            .Int(0);
        b.Str(u"").Str(u"").Str(u"").Float(0).Float(0).Float(0).Int(9).Int(-1).Int(3).Int(2);
        b.Byte(1).Byte(200).Str(u"/").Byte(1);
        if (nVersion >= 4)
            b.Byte(0);
        HeldObject<CGCounterLevelObject> old(LoadAs<CGCounterLevelObject>(b.s, &blLoaded));
        ASSERT_TRUE(old) << nVersion;
        EXPECT_TRUE(blLoaded) << nVersion;
        EXPECT_EQ(old->m_nTotal, 200) << nVersion;
    }
}
