// Fuzzes the level-object and logic-variable record readers. The input is read twice from the start:
// once as consecutive object records (every class the factory makes, containers nesting others), once
// as consecutive variable records, each until a record gives nothing or is read short. The records read
// whole are written out, read back (each whole again) and written again (the two writes must be byte for
// byte the same); a record read short is dropped by every reader of the engine, so only its reader's
// safety is asked of it. Then every record read is exercised: look-ups, hit tests, bounds, ticks, flag
// changes, the mouse, the events and command strings scene objects and mini-games act on, resets,
// resource events, clones and its property list.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GFile.h"
#include "fuzz/FuzzParams.h"
#include "fuzz/FuzzScratch.h"
#include "level/AnimationEvent.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/CounterEvent.h"
#include "level/EventFactory.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::OpenForReading;
using fuzz::OpenForWriting;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WalkProperties;
using fuzz::WriteWhole;

namespace
{
ScratchFiles g_files("level_objects");
// A renderer without a device: geometry is made and answers hit tests, nothing is drawn.
CGERenderer* g_pRenderer = nullptr;

// Drops an object read or made here; clearing first frees a container together with its children.
void Drop(CGLevelObject* pObject)
{
    pObject->Clear();
    pObject->Release();
}
void Drop(CGBasicLogicVariable* pVariable)
{
    pVariable->Release();
}

CGLevelObject* ReadObject(CGFile& file, bool& blLoaded)
{
    return GELevel_ReadLevelObject(file, g_pRenderer, nullptr, &blLoaded);
}

CGBasicLogicVariable* ReadVariable(CGFile& file, bool& blLoaded)
{
    return GELevel_ReadLogicVariable(file, &blLoaded);
}

// Writes every object with its writer into one file; false when the file could not be made.
template <class T> bool WriteAll(const std::string& path, const std::vector<T*>& objects)
{
    CGFile out;
    if (!OpenForWriting(out, path))
        return false;
    bool ok = true;
    for (T* pObject : objects)
        ok = pObject->SaveBinary(out) && ok;
    return out.Close() != 0 && ok;
}

// Records read one after another: every one read, and how many of them, from the first, were read whole
// (all of them, or all but the last, which was read short and ended the reading).
template <class T> struct SRecordsRead
{
    std::vector<T*> all;
    std::size_t nWhole = 0;
};

// The records read whole, written out and read back, must each read whole again and write the same
// bytes again.
template <class T, class TRead> void CheckRewrite(const SRecordsRead<T>& records, TRead read)
{
    const std::vector<T*> objects(records.all.begin(),
                                  records.all.begin() + static_cast<std::ptrdiff_t>(records.nWhole));
    if (objects.empty() || !WriteAll(g_files.output, objects))
        return;
    std::vector<T*> back;
    {
        // Some records draw random numbers as they load (a fish layer launches its school): the same
        // draws as the first read give the same state.
        WinSrand(1);
        CGFile in;
        Check(OpenForReading(in, g_files.output));
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            bool blLoaded = false;
            T* pBack = read(in, blLoaded);
            Check(pBack != nullptr);
            back.push_back(pBack);
            Check(blLoaded);
        }
    }
    const bool written = WriteAll(g_files.again, back);
    for (T* pBack : back)
        Drop(pBack);
    if (!written)
        return;
    const std::string first = ReadWhole(g_files.output);
    const std::string again = ReadWhole(g_files.again);
    if (first != again)
    {
        // Where the two writes part and the classes written, so that the faulty writer is found at once.
        std::size_t nAt = 0;
        while (nAt < first.size() && nAt < again.size() && first[nAt] == again[nAt])
            ++nAt;
        std::fprintf(stderr, "written again, the records part at byte %zu (%zu and %zu bytes); classes:", nAt,
                     first.size(), again.size());
        for (T* pObject : objects)
            std::fprintf(stderr, " %d", static_cast<int>(pObject->m_nCLSID));
        std::fprintf(stderr, "\n");
    }
    Check(first == again);
}

// Reads records until one gives nothing or is read short, at most MAX_RECORDS of them. A record carries
// no length, so nothing after one read short could be read in step: the engine's readers stop there too.
template <class T, class TRead> SRecordsRead<T> ReadAll(const std::string& path, TRead read)
{
    constexpr std::size_t MAX_RECORDS = 256;
    SRecordsRead<T> records;
    CGFile file;
    if (!OpenForReading(file, path))
        return records;
    while (records.all.size() < MAX_RECORDS)
    {
        bool blLoaded = false;
        T* pObject = read(file, blLoaded);
        if (!pObject)
            break;
        records.all.push_back(pObject);
        if (!blLoaded)
            break;
        ++records.nWhole;
    }
    return records;
}

// Every command of the events that sprite-animation, particle, sound and button objects act on, and
// the counter events of the counting text objects and the command events that logic objects take.
void SendObjectEvents(CGLevelObject* pObject)
{
    for (int nCmd = 0; nCmd <= EGAnimEventCmd_EnableParticleBorn; ++nCmd)
        for (int nKind : {EGEventID_Sound, EGEventID_Animation})
        {
            CGEvent* pEvent = GELevel_CreateEvent(nKind);
            CEditParamValue value;
            value.SetInt(nCmd);
            pEvent->SetParam(u"m_nCmdID", value);
            pObject->OnEvent(pEvent);
            pEvent->Release();
        }
    // Counter events at both ends of the int range: counts read from records must not overflow.
    for (int nValue : {INT_MAX, INT_MIN, 1})
    {
        auto* pCount = new CGCounterEvent();
        pCount->m_nValue = nValue;
        pObject->OnEvent(pCount);
        pCount->Release();
    }
    // Command words: a skip, feeding and chasing fish, a key of a code or sequence, the clearing of a
    // code line, scrolling a catalogue's window both ways (an empty word scrolls as "left"), laying a
    // one-way exchange game's start again, moving a maze's token all four ways; turning rings, a lever's
    // steps, a melody's replay and the dice's throw.
    for (LPCWSTR pszCmd : {u"skip_btn", u"feed", u"go_away", u"1", u"cmd_clean", u"left", u"right", u"reset",
                           u"", u"circle2_left", u"circle1_right", u"prev_state_with_events",
                           u"set_true_state", u"replay", u"start", u"0", u"up", u"down"})
    {
        auto* pCmd = new CGCmdStringEvent();
        pCmd->m_strCmdID.Assign(pszCmd);
        pObject->OnEvent(pCmd);
        pCmd->Release();
    }
    auto* pSkip = new CGCmdEvent();
    pSkip->m_nCmdID = EGCEC_Skip;
    pObject->OnEvent(pSkip);
    pSkip->Release();
}

void ExerciseObject(CGLevelObject* pObject)
{
    Check(static_cast<unsigned>(pObject->GetObjectClass()) < GELEVEL_OBJECT_CLASS_COUNT);
    WalkProperties(pObject, 0);
    if (CGLevelObject* pFound = pObject->FindObjectByPath(pObject->GetName()))
        pFound->Release();
    CGString path;
    pObject->GetPath(path);
    pObject->GetDepth();
    float fDepth = 0.0f;
    pObject->HitTest(100.0f, 100.0f, &fDepth);
    if (CGLevelObject* pHit = pObject->HitTestObjects(100.0f, 100.0f, 0))
        pHit->Release();
    CGRect rc;
    pObject->GetRect(&rc, false);
    pObject->GetRect(&rc, true);
    pObject->SortObjects(true);
    pObject->IsAlive();
    pObject->ChangeFlags(0, EGLevObjFlag_Visible);
    pObject->ChangeFlags(EGLevObjFlag_Visible, 0);
    for (int stamp = 1; stamp <= 3; ++stamp)
        pObject->OnTimeUpdate(stamp, 0.25f);
    // Twice over at points across the area of the mini-games' boards, so that a hovered tile is pressed;
    // then dragged with the button held (hands and pieces follow) and pressed with the right button
    // (pieces turn).
    for (float fAt : {100.0f, 130.0f, 160.0f, 230.0f})
    {
        pObject->OnMouseMove(fAt, fAt, 0);
        pObject->OnMouseLBtnDown(fAt, fAt, 1);
        pObject->OnMouseMove(fAt, 100.0f, 0);
        pObject->OnMouseLBtnDown(fAt, 100.0f, 1);
        pObject->OnMouseMove(fAt + 20.0f, 100.0f, 1);
        pObject->OnMouseRBtnDown(fAt, fAt, 2);
    }
    pObject->OnMouseLBtnUp(100.0f, 100.0f, 0);
    pObject->OnMouseLeave(100.0f, 100.0f, 0);
    SendObjectEvents(pObject);
    pObject->Reset();
    CGStringArray variables;
    pObject->ListOutputVariables(variables);
    CGVector3 vPos;
    pObject->GetPos(vPos);
    pObject->SetPos(vPos.x, vPos.y, vPos.z);
    pObject->OnFreeResources(g_pRenderer, 17);
    pObject->OnRecreateResources(g_pRenderer, 16);
    pObject->SetDragState(EGLevObjViewMode_Inventory);
    pObject->Render(g_pRenderer);
    if (CGLevelObject* pClone = pObject->Clone())
        Drop(pClone);
}

void ExerciseVariable(CGBasicLogicVariable* pVariable)
{
    Check(pVariable->m_nCLSID == EGLogicVarKind_Plain || pVariable->m_nCLSID == EGLogicVarKind_Timered);
    WalkProperties(pVariable, 0);
    pVariable->OnTimeUpdate(1, 0.5f);
    pVariable->Xor(true);
    pVariable->Toggle();
    pVariable->GetValue();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pRenderer = new CGERenderer();
    g_files.StartLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;
    WinSrand(1);
    const SRecordsRead<CGLevelObject> objects = ReadAll<CGLevelObject>(g_files.input, ReadObject);
    CheckRewrite(objects, ReadObject);
    for (CGLevelObject* p : objects.all)
    {
        ExerciseObject(p);
        Drop(p);
    }

    const SRecordsRead<CGBasicLogicVariable> variables =
        ReadAll<CGBasicLogicVariable>(g_files.input, ReadVariable);
    CheckRewrite(variables, ReadVariable);
    for (CGBasicLogicVariable* p : variables.all)
    {
        ExerciseVariable(p);
        Drop(p);
    }
    return 0;
}
