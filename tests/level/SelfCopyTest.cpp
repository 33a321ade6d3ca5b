// Events, channel data and letters copied from themselves, with eight entries in every list they hold
// (enough that appending to a list moves its storage): each ends as a copy from an identical other one
// leaves it. An event appends a copy of each object ID and target it held (8 become 16) and copies its
// event lists; a set letter keeps its candidates and an I-spy letter its full set.

#include <memory>

#include "LevelRecordTest.h"
#include "level/EventFactory.h"
#include "level/SetLetter.h"

using namespace GE20;

namespace
{

constexpr int kElements = 8;

class SelfCopyTest : public LevelTest::LevelRecordTest
{
protected:
    // An event of the kind with every property set and eight entries in every list, nested events
    // filled in turn; the same for the same kind.
    static CGEvent* FilledEvent(int nEventID)
    {
        CGEvent* pEvent = GELevel_CreateEvent(nEventID);
        if (pEvent)
            LevelTest::FillProperties(pEvent, nEventID + 3, 2, kElements);
        return pEvent;
    }

    static CGChanelData* FilledChanel(int nKind)
    {
        CGChanelData* pData = GEChanel_CreateChanelData(nKind);
        if (pData)
            LevelTest::FillProperties(pData, nKind, 2, kElements);
        return pData;
    }

    static std::unique_ptr<CGLetter> FilledLetter(int nKind)
    {
        auto* pSet = static_cast<CGSetLetter*>(GELevel_CreateLetter(nKind));
        pSet->m_strName.Assign(u"key");
        for (int i = 0; i < kElements; ++i)
        {
            const std::u16string name = u"key" + Utf8ToUtf16(std::to_string(i));
            pSet->AddCandidate(name.c_str());
            if (nKind == EGLetterKind_ISpy)
                static_cast<CGISpyLetter*>(pSet)->AddItem((u"item" + name).c_str());
        }
        return std::unique_ptr<CGLetter>(pSet);
    }

    std::string SaveLetter(CGLetter* pLetter)
    {
        return WriteWith([&](CGFile& f) { return pLetter->SaveBinary(f); });
    }
};

TEST_F(SelfCopyTest, AnEventCopiedFromItselfEndsAsACopyFromItsTwin)
{
    for (int nEventID = 0; nEventID < GELevel_GetEventTypeCount(); ++nEventID)
    {
        SCOPED_TRACE(Utf16ToUtf8(GELevel_GetEventTypeName(nEventID)));
        Held<CGEvent> event(FilledEvent(nEventID));
        Held<CGEvent> copy(FilledEvent(nEventID));
        Held<CGEvent> twin(FilledEvent(nEventID));
        ASSERT_EQ(event->GetArraySize(u"m_arrStrLOIDS"), kElements);
        EXPECT_EQ(LevelTest::ShortLists(event.get(), 1, kElements), "");
        event->CopyFrom(event.get());
        copy->CopyFrom(twin.get());
        EXPECT_EQ(event->GetArraySize(u"m_arrStrLOIDS"), 2 * kElements);
        if (nEventID == EGEventID_TargetList)
        {
            EXPECT_EQ(event->GetArraySize(u"m_arrTargets"), 2 * kElements);
        }
        EXPECT_TRUE(SaveEvent(event.get()) == SaveEvent(copy.get()));
    }
}

// The channel data: the events datum appends its events again (held, as from another datum), the
// messages datum keeps its messages.
TEST_F(SelfCopyTest, AChannelDatumCopiedFromItselfEndsAsACopyFromItsTwin)
{
    for (int nKind = EGChanelKind_LVMEvents; nKind <= EGChanelKind_GUIMessage; ++nKind)
    {
        SCOPED_TRACE(nKind);
        Held<CGChanelData> data(FilledChanel(nKind));
        Held<CGChanelData> copy(FilledChanel(nKind));
        Held<CGChanelData> twin(FilledChanel(nKind));
        EXPECT_EQ(LevelTest::ShortLists(data.get(), 1, kElements), "");
        EXPECT_TRUE(data->CopyFrom(data.get()));
        EXPECT_TRUE(copy->CopyFrom(twin.get()));
        EXPECT_TRUE(SaveChanel(data.get()) == SaveChanel(copy.get()));
    }
}

TEST_F(SelfCopyTest, ALetterCopiedFromItselfKeepsItsNames)
{
    for (int nKind : {EGLetterKind_Set, EGLetterKind_ISpy})
    {
        SCOPED_TRACE(nKind);
        std::unique_ptr<CGLetter> letter = FilledLetter(nKind);
        std::unique_ptr<CGLetter> copy = FilledLetter(nKind);
        std::unique_ptr<CGLetter> twin = FilledLetter(nKind);
        letter->CopyFrom(letter.get());
        copy->CopyFrom(twin.get());
        const auto* pSet = static_cast<const CGSetLetter*>(letter.get());
        EXPECT_EQ(pSet->GetCandidateCount(), kElements);
        if (nKind == EGLetterKind_ISpy)
        {
            EXPECT_EQ(static_cast<const CGISpyLetter*>(pSet)->GetItemCount(), kElements);
        }
        EXPECT_TRUE(SaveLetter(letter.get()) == SaveLetter(copy.get()));
    }
}

} // namespace
