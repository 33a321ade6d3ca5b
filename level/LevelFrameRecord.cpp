// The frame record: the frame's own fields, its event arrays, objects, variables, predicates and child
// frames.

#include <cstdint>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/EventArray.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LevelRecord.h"
#include "level/LogicVariable.h"

namespace GE20
{

namespace
{

// The fewest bytes of an object record (class id and base version) and of a variable record (kind,
// version, empty name and flags).
constexpr int MIN_OBJECT_RECORD_BYTES = 8;
constexpr int MIN_VARIABLE_RECORD_BYTES = 16;

// This writes an int32 marker, 1 or 0, and after it the array's own record only when an array is
// present. LoadEventArray reads the same layout, so the two must change together.
void SaveEventArray(CGRecordWriter& out, CGEventArray* pEvents)
{
    out.Int(pEvents ? 1 : 0);
    if (pEvents)
        out.Also(pEvents->SaveBinary(out.File()));
}

// A present event array replaces the one held; false when it does not load whole.
bool LoadEventArray(CGFile& file, CGEventArray*& pEvents)
{
    std::int32_t nPresent = 0;
    if (!GERecord_ReadInt(file, nPresent))
        return false;
    if (nPresent == 0)
        return true;
    // The array read is installed even when its load fails, so what was read stays in the frame.
    // The creation reference is released once the array is stored in pEvents.
    auto* pRead = new CGEventArray();
    const bool blLoaded = pRead->LoadBinary(file);
    GERef_Set(pEvents, pRead);
    pRead->Release();
    return blLoaded;
}

// Reads the count of a list and checks that that many records of at least nMinBytes fit in the file.
bool ReadCount(CGFile& file, std::int32_t& nCount, int nMinBytes, const CGString& strFrame,
               const WCHAR* pszWhat)
{
    if (!GERecord_ReadInt(file, nCount))
        return false;
    // The check comes before any record is read. For example, a count of 2,000,000 objects at 8
    // bytes each needs 16 MB, so in a small file the load stops here instead of looping.
    if (GERecord_CountFits(file, nCount, nMinBytes))
        return true;
    GELog_Print(nullptr, u"CGLevelFrame::LoadBinary(%s) error: %d %s do not fit in the file",
                strFrame.GetText(), nCount, pszWhat);
    return false;
}

void LogUnreadable(const CGString& strFrame, const WCHAR* pszWhat, int nIndex, int nCount)
{
    GELog_Print(nullptr, u"CGLevelFrame::LoadBinary(%s) error: %s %d of %d could not be read",
                strFrame.GetText(), pszWhat, nIndex, nCount);
}

} // namespace

// This writes, in the order LoadBinary reads at the newest version: the fields of versions 1 to 5,
// the two event arrays, visibility, then four counted lists of objects, variables, predicates and
// child frames. Each child is written as a full frame record. out.Ok reports the writer's status
// at the end.
bool CGLevelFrame::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strName).Byte(m_blDrawWithParent);
    out.String(m_strOnCloseSetActiveFramePath).Float(m_fCloseTimer);
    out.Dword(m_nFlags).Float(m_fFadeInAlphaSpeed).Float(m_fFadeOutAlphaSpeed);
    out.String(m_strLockedDialogId).Float(m_fLockTimer).String(m_strLockedDialogText);
    SaveEventArray(out, m_pOnAciveEvents);
    SaveEventArray(out, m_pOnCloseEvents);
    out.IntBool(m_blVisible);
    out.Int(m_arrObjects.GetCount());
    for (CGLevelObject* pObject : m_arrObjects)
        out.Also(pObject->SaveBinary(file));
    out.Int(m_arrVariables.GetCount());
    for (CGBasicLogicVariable* pVariable : m_arrVariables)
        out.Also(pVariable->SaveBinary(file));
    out.Int(m_arrPredicates.GetCount());
    for (CGPredicate* pPredicate : m_arrPredicates)
        out.Also(pPredicate->SaveBinary(file));
    out.Int(m_arrChildren.GetCount());
    for (CGLevelFrame* pChild : m_arrChildren)
        out.Also(pChild->SaveBinary(file));
    return out.Ok();
}

bool CGLevelFrame::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGLevel* pLevel)
{
    if (!pRenderer || !file.IsOpen())
        return false;
    CGRecordReader in(file);
    // If the version cannot be read it stays 1, so no optional field is tried, and the in.Ok check
    // below ends the load.
    std::int32_t nVersion = 1;
    in.Int(nVersion).String(m_strName);
    // Each field is read only from the version that added it, and the rest keep their prior
    // values. A version-3 record, for example, goes from the close timer straight to visibility
    // and the lists, skipping flags, fades, the lock and the events.
    if (nVersion >= 2)
        in.Byte(m_blDrawWithParent);
    if (nVersion >= 3)
        in.String(m_strOnCloseSetActiveFramePath).Float(m_fCloseTimer);
    if (nVersion >= 4)
        in.Dword(m_nFlags).Float(m_fFadeInAlphaSpeed).Float(m_fFadeOutAlphaSpeed);
    if (nVersion >= 5)
        in.String(m_strLockedDialogId).Float(m_fLockTimer).String(m_strLockedDialogText);
    if (!in.Ok())
        return false;
    // The event arrays read straight from the file and not through the reader, which is why the
    // header is checked first. An array that fails part-way stays installed.
    if (nVersion >= 6 && (!LoadEventArray(file, m_pOnAciveEvents) || !LoadEventArray(file, m_pOnCloseEvents)))
    {
        GELog_Print(nullptr, u"CGLevelFrame::LoadBinary(%s) error: the frame's events could not be read",
                    m_strName.GetText());
        return false;
    }
    if (!in.IntBool(m_blVisible).Ok())
        return false;
    // The level link is set only after the header has loaded; an earlier failure leaves it
    // untouched.
    SetLevel(pLevel);

    std::int32_t nCount = 0;
    if (!ReadCount(file, nCount, MIN_OBJECT_RECORD_BYTES, m_strName, u"objects"))
        return false;
    for (int i = 0; i < nCount; ++i)
    {
        bool blLoaded = false;
        CGLevelObject* pObject = GELevel_ReadLevelObject(file, pRenderer, pSndManager, &blLoaded);
        // A partly read object returned with blLoaded false is still added and given OnLoaded
        // before the load stops; Release drops the factory's reference after AddObject.
        if (pObject)
        {
            AddObject(pObject);
            pObject->OnLoaded();
            pObject->Release();
        }
        if (!blLoaded)
        {
            LogUnreadable(m_strName, u"object", i, nCount);
            return false;
        }
    }

    if (!ReadCount(file, nCount, MIN_VARIABLE_RECORD_BYTES, m_strName, u"variables"))
        return false;
    for (int i = 0; i < nCount; ++i)
    {
        bool blLoaded = false;
        CGBasicLogicVariable* pVariable = GELevel_ReadLogicVariable(file, &blLoaded);
        if (pVariable)
        {
            AddVariable(pVariable);
            pVariable->Release();
        }
        if (!blLoaded)
        {
            LogUnreadable(m_strName, u"variable", i, nCount);
            return false;
        }
    }

    if (!ReadCount(file, nCount, CGPredicate::MIN_RECORD_BYTES, m_strName, u"predicates"))
        return false;
    for (int i = 0; i < nCount; ++i)
    {
        auto* pPredicate = new CGPredicate();
        // Each predicate is added before it is read, so one that fails stays in the frame when the
        // load stops.
        AddPredicate(pPredicate);
        if (!pPredicate->LoadBinary(file))
        {
            LogUnreadable(m_strName, u"predicate", i, nCount);
            return false;
        }
    }

    // Child frames are checked against this frame's own minimum record size.
    if (!ReadCount(file, nCount, MIN_RECORD_BYTES, m_strName, u"child frames"))
        return false;
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelFrame* pChild = GELevel_ReadLevelFrame(file, pRenderer, pSndManager, pLevel);
        if (!pChild)
        {
            LogUnreadable(m_strName, u"child frame", i, nCount);
            return false;
        }
        AddChild(pChild);
        pChild->Release();
    }
    return true;
}

// The nesting guard lives for the whole call, so the recursive child reads add a level each, and a
// chain deeper than MAX_DEPTH is refused before any frame is allocated.
CGLevelFrame* GELevel_ReadLevelFrame(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                     CGLevel* pLevel)
{
    if (!pRenderer || !file.IsOpen())
        return nullptr;
    const CGLevelRecordNesting nesting;
    if (nesting.IsTooDeep())
    {
        GELog_Print(nullptr, u"GELevel_ReadLevelFrame() error: frames nested deeper than %d levels",
                    CGLevelRecordNesting::MAX_DEPTH);
        return nullptr;
    }
    auto* pFrame = new CGLevelFrame();
    if (!pFrame->LoadBinary(file, pRenderer, pSndManager, pLevel))
    {
        // A frame that fails to load is cleaned up and released, and the caller gets null.
        pFrame->CleanUp();
        pFrame->Release();
        return nullptr;
    }
    return pFrame;
}

} // namespace GE20
