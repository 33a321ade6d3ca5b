// The level record: loading a level from its file (or a level save), saving it, the level string
// table and the clean-up that breaks the links between the level, its frames and its VM.

#include <cstdint>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "render/GERenderer.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

// Reads a present frame; false, logged, when it cannot be read.
bool ReadFrame(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGLevel* pLevel,
               CGLevelFrame*& pFrame, const WCHAR* pszWhich)
{
    // The reader's frame comes back with a reference of its own, which ReadRecord drops once the
    // level has taken the frame.
    pFrame = GELevel_ReadLevelFrame(file, pRenderer, pSndManager, pLevel);
    if (pFrame)
        return true;
    // pszWhich names the section in the log, "root" or "templates", so a failed load tells which
    // frame broke.
    GELog_Print(nullptr, u"CGLevel::LoadBinary() error: the %s frame could not be read", pszWhich);
    return false;
}

bool ReadPresence(CGFile& file, bool& blPresent)
{
    std::int32_t nPresent = 0;
    if (!GERecord_ReadInt(file, nPresent))
        return false;
    // Presence is stored as an int32; any non-zero value counts as present, not only 1.
    blPresent = nPresent != 0;
    return true;
}

void LogCutShort()
{
    GELog_Print(nullptr, u"CGLevel::LoadBinary() error: the level record ends too soon");
}

} // namespace

CGLevel* CGLevel::LoadFromFile(const WCHAR* pszPath, CGERenderer* pRenderer, CGUIManager3* pGUIManager,
                               CGSndManager* pSndManager)
{
    CGFile file;
    if (!file.Open(pszPath, GENERIC_READ))
        return nullptr;
    // The new level starts with the one reference that is handed to the caller on success.
    auto* pLevel = new CGLevel();
    if (!pLevel->Load(pRenderer, pGUIManager, file, pSndManager))
    {
        // CleanUp comes before Release because frames read so far hold references on the level;
        // Release alone would leave that cycle standing and the level alive.
        pLevel->CleanUp();
        pLevel->Release();
        return nullptr;
    }
    return pLevel;
}

bool CGLevel::Load(CGERenderer* pRenderer, CGUIManager3* pGUIManager, CGFile& file, CGSndManager* pSndManager)
{
    // Without a renderer or an open file nothing is read and the GUI manager stays unset.
    if (!pRenderer || !file.IsOpen())
        return false;
    SetGUIManager(pGUIManager);
    return LoadBinary(file, pRenderer, pSndManager);
}

bool CGLevel::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // These come first because ReadRecord hands m_pRenderer and m_pSndManager to every frame it
    // reads.
    SetRenderer(pRenderer);
    SetSoundManager(pSndManager);
    if (m_pRenderer)
        m_pRenderer->SetGfxFolder();
    // The table must be loaded before the record, because target strings are translated through
    // TranslateString as they are read.
    LoadLocTable();
    CGString strActivePath;
    bool blActivePresent = false;
    if (!ReadRecord(file, strActivePath, blActivePresent))
        return false;
    // A record without templates (version 1, or presence 0) gets an empty frame, so the sort below
    // and BindLogicVM always find one. Release drops the creator's reference and leaves the
    // level's.
    if (!m_pTemplatesFrame)
    {
        auto* pTemplates = new CGLevelFrame();
        pTemplates->m_strName.Assign(TEMPLATES_FRAME);
        SetTemplatesFrame(pTemplates);
        pTemplates->Release();
    }
    // The result is not checked: without a root frame BindLogicVM returns false and the load still
    // succeeds.
    BindLogicVM();
    // A saved path that names no frame falls back to the root frame; with no root frame either,
    // the active frame is set to null.
    if (!blActivePresent || !SetActiveFrameByPath(strActivePath.GetText()))
        SetActiveFrame(m_pRootFrame);
    if (m_pRootFrame)
        m_pRootFrame->SortObjects(false);
    m_pTemplatesFrame->SortObjects(false);
    return true;
}

bool CGLevel::ReadRecord(CGFile& file, CGString& strActivePath, bool& blActivePresent)
{
    std::int32_t nVersion = 1;
    bool blPresent = false;
    // Each later section is read only from its version, so a version 2 record has templates but no
    // target count and no text hint.
    if (!GERecord_ReadInt(file, nVersion) || !ReadPresence(file, blPresent))
    {
        LogCutShort();
        return false;
    }
    CGLevelFrame* pFrame = nullptr;
    if (blPresent)
    {
        // On failure the frames already set stay on the level, and LoadFromFile's CleanUp releases
        // them.
        if (!ReadFrame(file, m_pRenderer, m_pSndManager, this, pFrame, u"root"))
            return false;
        SetRootFrame(pFrame);
        pFrame->Release();
    }
    if (nVersion >= 2)
    {
        if (!ReadPresence(file, blPresent))
        {
            LogCutShort();
            return false;
        }
        if (blPresent)
        {
            if (!ReadFrame(file, m_pRenderer, m_pSndManager, this, pFrame, u"templates"))
                return false;
            SetTemplatesFrame(pFrame);
            pFrame->Release();
        }
    }
    if (nVersion >= 3)
    {
        std::int32_t nCount = 0;
        if (!GERecord_ReadInt(file, nCount))
        {
            LogCutShort();
            return false;
        }
        // Each target needs at least MIN_RECORD_BYTES, so a count that could not fit in the file
        // is refused before anything is allocated.
        if (!GERecord_CountFits(file, nCount, CGTargetString::MIN_RECORD_BYTES))
        {
            GELog_Print(nullptr, u"CGLevel::LoadBinary() error: %d target strings do not fit in the file",
                        nCount);
            return false;
        }
        for (int i = 0; i < nCount; ++i)
        {
            auto* pTarget = new CGTargetString();
            const bool blLoaded = pTarget->LoadBinary(file);
            // The shown text is the translation of the stored id, so it follows the current string
            // table.
            pTarget->m_strText.Assign(TranslateString(pTarget->m_strID.GetText()));
            // Targets are appended in record order; SaveBinary writes them in array order, so the
            // order survives a save and load.
            m_arrTargets.AppendRef(pTarget);
            pTarget->Release();
            // The target is appended before its load result is checked, so after a failure the
            // partly read entry stays in the list.
            if (!blLoaded)
            {
                LogCutShort();
                return false;
            }
        }
    }
    // The remaining fields go through a reader whose Ok() is checked once, after all of them.
    CGRecordReader in(file);
    std::int32_t nActive = 0;
    in.Int(nActive);
    // With no saved path, strActivePath stays empty and LoadBinary activates the root frame.
    blActivePresent = nActive != 0;
    if (blActivePresent)
        in.String(strActivePath);
    // Records older than version 4 leave m_strTextHint as it was, which is empty on a new level.
    if (nVersion >= 4)
        in.String(m_strTextHint);
    if (!in.Ok())
        LogCutShort();
    return in.Ok();
}

bool CGLevel::SaveBinary(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    if (m_pVM)
    {
        m_pVM->SkipSysHandlers();
        // The object on the cursor belongs to no frame: it goes back to the inventory, as a detach puts
        // it, so that the record holds it.
        if (m_pVM->HasCursorObject())
            m_pVM->DetachCursorObject();
    }
    CGRecordWriter out(file);
    // VERSION is always written, so every section follows and ReadRecord reads them all back.
    out.Int(VERSION).Int(m_pRootFrame ? 1 : 0);
    // Also takes the frame's own save result, so out.Ok() covers it too.
    if (m_pRootFrame)
        out.Also(m_pRootFrame->SaveBinary(file));
    out.Int(m_pTemplatesFrame ? 1 : 0);
    if (m_pTemplatesFrame)
        out.Also(m_pTemplatesFrame->SaveBinary(file));
    out.Int(m_arrTargets.GetCount());
    for (CGTargetString* pTarget : m_arrTargets)
        out.Also(pTarget->SaveBinary(file));
    out.Int(m_pActiveFrame ? 1 : 0);
    if (m_pActiveFrame)
    {
        CGString strPath;
        // The path lists each frame's name from the top down, each followed by a backslash, e.g.
        // "Root\Room\".
        m_pActiveFrame->GetPath(strPath);
        out.String(strPath);
    }
    // The hint is written even when it is empty, as version 4 requires.
    out.String(m_strTextHint);
    return out.Ok();
}

bool CGLevel::SaveToFile(const WCHAR* pszPath)
{
    CGFile file;
    if (!file.Create(pszPath))
        return false;
    const bool blSaved = SaveBinary(file);
    // Close runs even after a failed save, and a failed close fails the save too.
    return file.Close() != 0 && blSaved;
}

void CGLevel::LoadLocTable()
{
    if (m_pRenderer)
        m_pRenderer->SetGfxFolder();
    // The table is made once and reused; later calls load into the same table.
    if (!m_pStrTable)
        m_pStrTable = new CStrLocTable();
    GELoc_LoadTable(u"levels", u".loc", m_pStrTable, u".cloc", false);
}

void CGLevel::CleanUp()
{
    GELog_Print(nullptr, u"\nCGLevel::CleanUp(%s) started \n", m_strLevelName.GetText());
    // The VM goes first: its own CleanUp runs before its reference is dropped, and the frames
    // still exist while it runs.
    if (m_pVM)
        m_pVM->CleanUp();
    GERef_Reset(m_pVM);
    GERef_Reset(m_pActiveFrame);
    // Each frame is cleaned before it is released, because frames hold the level and the VM;
    // Release alone would leave them alive.
    for (CGLevelFrame** ppFrame : {&m_pRootFrame, &m_pTemplatesFrame})
    {
        if (*ppFrame)
            (*ppFrame)->CleanUp();
        GERef_Reset(*ppFrame);
    }
    GERef_Reset(m_pStrTable);
    GERef_Reset(m_pRenderer);
    GERef_Reset(m_pSndManager);
    GERef_Reset(m_pGUIManager);
    GELog_Print(nullptr, u"CGLevel::CleanUp() ended \n");
}

} // namespace GE20
