// The I-spy draw of an I-spy letter: groups of items drawn as candidates, one counting entry per group
// in the inventory's I-spy container, the total given to the number object, the previous list taken
// down at every draw, and the events that draw nothing.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LevelLogicFixture.h"
#include "level/ISpyEvent.h"
#include "level/SetLetter.h"
#include "objects/ContainerLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

class ISpyDrawTest : public LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        Held<CGLevelFrame> templates(m_vm->GetTemplatesFrame());
        auto* pTemplate = new CGTextStringLevelObject();
        pTemplate->SetName(u"str_list");
        templates->AddObject(pTemplate);
        pTemplate->Release();

        m_number = new CGNumberLevelObject();
        m_number->SetName(u"found_count");
        m_root->AddObject(m_number);
        m_number->Release();

        m_letter = new CGISpyLetter();
        m_letter->m_strName.Assign(u"spy");
        for (const char16_t* psz : {u"A_1", u"A_2", u"B_1", u"C"})
            m_letter->AddItem(psz);
        m_predicate = AddPredicate(m_scene, u"find", {}, {});
        m_predicate->AddLeftLetter(m_letter);
        WinSrand(7);
    }

    // An I-spy event for the container "ispy" with the text-string template "str_list" and the number
    // object "found_count", with one reference for the caller.
    static CGISpyEvent* Event(int nCount, const char16_t* pszTemplate = u"str_list",
                              const char16_t* pszContainer = u"ispy")
    {
        auto* pSpy = new CGISpyEvent();
        pSpy->m_nSubSetElementsCount = nCount;
        pSpy->m_strTemplateStringName.Assign(pszTemplate);
        pSpy->m_strISpyContainerID.Assign(pszContainer);
        pSpy->m_strNumberObjectID.Assign(u"found_count");
        return pSpy;
    }
    std::vector<std::string> Candidates() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_letter->GetCandidateCount(); ++i)
            names.push_back(Text(m_letter->GetCandidate(i)->GetText()));
        return names;
    }
    // The container of that name in the root frame, or null.
    CGContainerLevelObject* Container(const char16_t* pszName = u"ispy")
    {
        Held<CGLevelObject> object(m_root->FindObject(pszName));
        return object && object->GetObjectClass() == EGLevObjClass_Container
                   ? static_cast<CGContainerLevelObject*>(object.get())
                   : nullptr;
    }
    // The container's entries as "name count", in order.
    std::vector<std::string> Entries(const char16_t* pszContainer = u"ispy")
    {
        std::vector<std::string> entries;
        CGContainerLevelObject* pContainer = Container(pszContainer);
        for (int i = 0; pContainer && i < pContainer->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(pContainer->GetObject(i));
            const int nCount = object->GetObjectClass() == EGLevObjClass_TextString
                                   ? static_cast<CGTextStringLevelObject*>(object.get())->m_nCounter
                                   : -1;
            entries.push_back(Text(object->GetName()) + " " + std::to_string(nCount));
        }
        return entries;
    }
    int Containers() const
    {
        int nCount = 0;
        for (int i = 0; i < m_root->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(m_root->GetObject(i));
            nCount += object->GetObjectClass() == EGLevObjClass_Container;
        }
        return nCount;
    }

    CGNumberLevelObject* m_number = nullptr;
    CGISpyLetter* m_letter = nullptr;
    CGPredicate* m_predicate = nullptr;
};

} // namespace

// {A_1, A_2, B_1, C} asked for 5 groups: A and B are drawn (C belongs to no group), the total is 3.
TEST_F(ISpyDrawTest, AllGroupsDrawnWhenMoreAreAskedFor)
{
    Held<CGISpyEvent> spy(Event(5));
    m_predicate->OnISpyEvent(m_vm, spy.get());
    EXPECT_EQ(Candidates(), (std::vector<std::string>{"A_1", "A_2", "B_1"}));
    const std::vector<std::string> entries = Entries();
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{"A_i 2", "B_i 1"}));
    EXPECT_EQ(Containers(), 1) << "the container is made under its name";
    EXPECT_EQ(m_number->m_nTrueValue, 3);
}

// Every draw takes the previous list down first: one group drawn leaves one entry, and its candidates
// are the drawn group's items; the container made by the first draw serves the next ones.
TEST_F(ISpyDrawTest, EachDrawReplacesThePreviousList)
{
    Held<CGISpyEvent> all(Event(5));
    Held<CGISpyEvent> one(Event(1));
    m_predicate->OnISpyEvent(m_vm, all.get());
    std::set<std::string> drawn;
    for (int draw = 0; draw < 20; ++draw)
    {
        m_predicate->OnISpyEvent(m_vm, one.get());
        const std::vector<std::string> entries = Entries();
        ASSERT_EQ(entries.size(), 1u) << draw;
        drawn.insert(entries[0]);
        if (entries[0] == "A_i 2")
            EXPECT_EQ(Candidates(), (std::vector<std::string>{"A_1", "A_2"}));
        else
            EXPECT_EQ(Candidates(), std::vector<std::string>{"B_1"});
        EXPECT_EQ(m_number->m_nTrueValue, entries[0] == "A_i 2" ? 2 : 1);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A_i 2", "B_i 1"})) << "both groups come up in 20 draws";
    EXPECT_EQ(Containers(), 1);
}

// An event without a template name, or with a template that does not exist, takes the previous list
// down and draws nothing; so does a count of 0. Objects named like the candidates leave the container
// too. An event without a container name finds no list to take down: only the candidates go.
TEST_F(ISpyDrawTest, EventsThatDrawNothingStillEmptyTheList)
{
    const struct
    {
        const char* what;
        int count;
        const char16_t* templateName;
        const char16_t* container;
        size_t entriesLeft;
    } cases[] = {
        {"no template name", 5, u"", u"ispy", 0},
        {"missing template", 5, u"str_missing", u"ispy", 0},
        {"count 0", 0, u"str_list", u"ispy", 0},
        // Last: what it leaves in the container stays there.
        {"no container name", 5, u"str_list", u"", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Held<CGISpyEvent> all(Event(5));
        m_predicate->OnISpyEvent(m_vm, all.get());
        Held<CGLevelObject> item(new CGTextStringLevelObject());
        item->SetName(u"A_1");
        Container()->AddObject(item.get());
        ASSERT_EQ(Entries().size(), 3u);

        Held<CGISpyEvent> spy(Event(c.count, c.templateName, c.container));
        m_predicate->OnISpyEvent(m_vm, spy.get());
        EXPECT_TRUE(Candidates().empty());
        EXPECT_EQ(Entries().size(), c.entriesLeft);
        EXPECT_EQ(m_number->m_nTrueValue, c.count == 0 ? 0 : 3) << "only a draw sets the total";
        EXPECT_EQ(Containers(), 1);
    }
}

// A root-frame object of the container's name that is not a container is left alone; other kinds of
// events change nothing.
TEST_F(ISpyDrawTest, OnlyContainersAndISpyEventsServe)
{
    AddRecorder(m_root, u"ispy");
    Held<CGISpyEvent> spy(Event(5));
    EXPECT_TRUE(m_letter->OnISpyEvent(m_vm, spy.get()));
    EXPECT_TRUE(Candidates().empty());
    EXPECT_EQ(Containers(), 0);

    m_letter->AddCandidate(u"A_1");
    Held<CGEvent> other(NewEvent(EGEventID_Cmd, u"cmd", EGEventFrameAddr_ToCurrent, EGEventHandler_ToSystem));
    EXPECT_TRUE(m_letter->OnISpyEvent(m_vm, other.get()));
    EXPECT_FALSE(m_letter->OnISpyEvent(nullptr, spy.get()));
    EXPECT_EQ(Candidates(), std::vector<std::string>{"A_1"});
}
