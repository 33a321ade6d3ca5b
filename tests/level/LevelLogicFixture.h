#pragma once
// A small level built in code for the logic tests: a root frame "Root" with one scene "Scene", an
// empty "Templates" frame, the logic VM bound with "Scene" active and a recording user handler, and
// helpers that put recording objects, variables and predicates of simple letters into frames.

#include <initializer_list>
#include <string>

#include "LevelDoubles.h"
#include "LevelTestFixture.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"
#include "level/Predicate.h"

namespace LevelTest
{

// A frame of that name with one reference for the caller.
inline GE20::CGLevelFrame* NewFrame(const char16_t* pszName)
{
    auto* pFrame = new GE20::CGLevelFrame();
    pFrame->m_strName.Assign(pszName);
    return pFrame;
}

// Simple letters, "!name" for a NOT letter.
inline GE20::CGSimpleLetter* NewLetter(std::u16string_view name)
{
    auto* pLetter = new GE20::CGSimpleLetter();
    pLetter->m_blNot = !name.empty() && name[0] == u'!';
    if (pLetter->m_blNot)
        name.remove_prefix(1);
    pLetter->m_strName.Assign(std::u16string(name).c_str());
    return pLetter;
}

class LevelLogicTest : public LevelObjectTest
{
protected:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        m_root = NewFrame(u"Root");
        m_scene = NewFrame(u"Scene");
        m_root->AddChild(m_scene);
        m_level->SetRootFrame(m_root);
        Held<GE20::CGLevelFrame> templates(NewFrame(u"Templates"));
        m_level->SetTemplatesFrame(templates.get());
        ASSERT_TRUE(m_level->BindLogicVM());
        m_level->SetActiveFrame(m_scene);
        m_level->SetUserHandler(&m_handler);
        m_vm = m_level->GetLogicVM();
    }
    void TearDown() override
    {
        if (m_vm)
            m_vm->Release();
        m_level->CleanUp();
        m_level->Release();
        for (GE20::CGLevelFrame* pFrame : {m_scene, m_root})
            if (pFrame)
                pFrame->Release();
        LevelObjectTest::TearDown();
    }

    // Objects, variables and predicates put into a frame, which holds them.
    RecordingObject* AddRecorder(GE20::CGLevelFrame* pFrame, const char16_t* pszName,
                                 DWORD dwFlags = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable)
    {
        auto* pObject = new RecordingObject(pszName, dwFlags);
        pFrame->AddObject(pObject);
        pObject->Release();
        return pObject;
    }
    GE20::CGLogicVariable* AddVariable(GE20::CGLevelFrame* pFrame, const char16_t* pszName, bool blValue)
    {
        auto* pVariable = new GE20::CGLogicVariable();
        pVariable->m_strName.Assign(pszName);
        pVariable->m_blValue = blValue;
        pFrame->AddVariable(pVariable);
        pVariable->Release();
        return pVariable;
    }
    GE20::CGPredicate* AddPredicate(GE20::CGLevelFrame* pFrame, const char16_t* pszName,
                                    std::initializer_list<std::u16string_view> left,
                                    std::initializer_list<std::u16string_view> right,
                                    int nFlags = GE20::EGPredicateFlag_Enabled)
    {
        auto* pPredicate = new GE20::CGPredicate();
        pPredicate->m_strName.Assign(pszName);
        pPredicate->m_nFlags = nFlags;
        for (std::u16string_view name : left)
            pPredicate->AddLeftLetter(NewLetter(name));
        for (std::u16string_view name : right)
            pPredicate->AddRightLetter(NewLetter(name));
        pFrame->AddPredicate(pPredicate);
        return pPredicate;
    }
    // A new event of the kind named and routed so, appended to the predicate's events.
    template <class TEvent = GE20::CGEvent>
    TEvent* AddEvent(GE20::CGPredicate* pPredicate, int nEventID, const char16_t* pszName, int nFrameAddr,
                     int nHandler, const char16_t* pszLOID = u"")
    {
        GE20::CGEvent* pEvent = NewEvent(nEventID, pszName, nFrameAddr, nHandler, pszLOID);
        pPredicate->m_arrEvents.Append(pEvent);
        return static_cast<TEvent*>(pEvent);
    }
    static GE20::CGEvent* NewEvent(int nEventID, const char16_t* pszName, int nFrameAddr, int nHandler,
                                   const char16_t* pszLOID = u"")
    {
        GE20::CGEvent* pEvent = GE20::GELevel_CreateEvent(nEventID);
        pEvent->m_strEventName.Assign(pszName);
        pEvent->m_nFrameAddr = nFrameAddr;
        pEvent->m_nEventHandler = nHandler;
        pEvent->m_strLOID.Assign(pszLOID);
        return pEvent;
    }
    // The lines of "LogicVM.log".
    std::vector<std::string> VMLog() const { return ReadLogLines(m_dir / "LogicVM.log"); }
    bool VMLogHas(const std::string& text) const
    {
        for (const std::string& line : VMLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    GE20::CGLevel* m_level = new GE20::CGLevel();
    GE20::CGLevelFrame* m_root = nullptr;
    GE20::CGLevelFrame* m_scene = nullptr;
    GE20::CGLogicVM* m_vm = nullptr;
    RecordingUserHandler m_handler;
};

} // namespace LevelTest
