#pragma once
// The logic test level with what the scene-input, system-event and flight tests share: recording
// objects placed in a frame, presses as the client hears them, the level's string table, templates
// put into the templates frame and the text the last dialog sent to the black bar.

#include <initializer_list>
#include <string>
#include <utility>

#include "LevelLogicFixture.h"
#include "core/StrLocTable.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdStringChanelData.h"
#include "objects/SendMsgToBlackBarLevelObject.h"

namespace LevelTest
{

constexpr DWORD SHOWN = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable;

class SceneLogicTest : public LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_vm->SetVerboseLog(true);
    }

    // A recording object at (x, y, z), whose initial position lies 500 units to the right.
    RecordingObject* Put(GE20::CGLevelFrame* pFrame, const char16_t* pszName, DWORD dwFlags, float x, float y,
                         float z = 0)
    {
        RecordingObject* pObject = AddRecorder(pFrame, pszName, dwFlags);
        pObject->SetPos(x, y, z);
        pObject->m_vInitialPos.Set(x + 500, y, z);
        return pObject;
    }
    // A left press in the scene after a move there; its result bits as the client heard them.
    int Press(float x, float y)
    {
        m_vm->OnMouseMove(x, y, 0);
        m_vm->OnMouseLBtnDown(x, y, 0);
        return m_handler.clicks.back();
    }
    std::string CursorName()
    {
        GE20::CGLevelObject* pObject = m_vm->GetCursorObject();
        const std::string name = pObject ? Text(pObject->GetName()) : "";
        if (pObject)
            pObject->Release();
        return name;
    }
    // The level's strings, as the level reads them at its load.
    void SetLevelStrings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> strings)
    {
        GE20::CStrLocTable table;
        for (const auto& [pszKey, pszText] : strings)
            table.SetString(pszKey, pszText);
        GE20::CGFile file;
        ASSERT_TRUE(file.Create(PathOf("levels.loc").c_str()));
        ASSERT_TRUE(table.WriteText(file));
        file.Close();
        m_level->LoadLocTable();
    }
    // An object put into the templates frame, which holds it.
    template <class T> T* AddTemplate(T* pTemplate, const char16_t* pszName)
    {
        pTemplate->SetName(pszName);
        GE20::CGLevelFrame* pTemplates = m_vm->GetTemplatesFrame();
        pTemplates->AddObject(pTemplate);
        pTemplates->Release();
        pTemplate->Release();
        return pTemplate;
    }
    // The black-bar template "SendToBlackBar_default": dialogs go there when there is no balloon.
    GE20::CGSendMsgToBlackBarLevelObject* AddBlackBar()
    {
        return m_blackBar = AddTemplate(new GE20::CGSendMsgToBlackBarLevelObject(),
                                        GE20::CGSendMsgToBlackBarLevelObject::DEFAULT_NAME);
    }
    // The text the last dialog wrote for the black bar.
    std::string BlackBarText()
    {
        GE20::CGChanelDataEvent* pEvent = m_blackBar->GetChanelData();
        const std::string text =
            Text(static_cast<GE20::CGCmdStringChanelData*>(pEvent->m_pChanelData)->m_strCmd.GetText());
        pEvent->Release();
        return text;
    }
    void EmptyFrames()
    {
        m_vm->DetachCursorObject();
        for (GE20::CGLevelFrame* pFrame : {m_root, m_scene})
        {
            while (pFrame->GetObjectCount() > 0)
                pFrame->RemoveObjectAt(0);
            for (int i = 0; i < pFrame->GetPredicateCount(); ++i)
                pFrame->GetPredicate(i)->SetEnabled(false);
        }
    }

    GE20::CGSendMsgToBlackBarLevelObject* m_blackBar = nullptr;
};

} // namespace LevelTest
