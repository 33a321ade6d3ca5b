// Fuzzes the readers of event records. The first input byte picks the form: one event record, an
// event array, or an event list with presence words; the rest is the record. Whatever loads has its
// properties walked and is written back in the same form; that record must read again whole and write
// the same bytes, and so must the clones of the events read.

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "fuzz/FuzzParams.h"
#include "fuzz/FuzzScratch.h"
#include "level/EventArray.h"
#include "level/EventFactory.h"
#include "level/EventList.h"

using namespace GE20;
using fuzz::Check;
using fuzz::OpenForReading;
using fuzz::OpenForWriting;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

enum EForm
{
    Form_Event,
    Form_Array,
    Form_PresenceList
};

// Reads the input in its form into the list (a single event as a list of one). Answers whether the
// input read whole.
bool Read(EForm nForm, CGFile& file, CGEventList& list)
{
    switch (nForm)
    {
    case Form_Event:
    {
        // The event as the top-level reader makes it, and whether its record loaded whole.
        std::int32_t nEventID = -1;
        if (!GERecord_ReadKind(file, nEventID))
            return false;
        CGEvent* pEvent = GELevel_CreateEvent(nEventID);
        if (!pEvent)
            return false;
        const bool blLoaded = pEvent->LoadBinary(file);
        list.Append(pEvent);
        return blLoaded;
    }
    case Form_Array:
    {
        auto* pArray = new CGEventArray;
        const bool blLoaded = pArray->LoadBinary(file);
        list.AppendAllRef(pArray->m_arrEvents);
        pArray->Release();
        return blLoaded;
    }
    case Form_PresenceList:
        return GEEventList_LoadWithPresence(file, list);
    }
    return false;
}

std::string Write(EForm nForm, const std::string& path, const CGEventList& list)
{
    CGFile out;
    Check(OpenForWriting(out, path));
    switch (nForm)
    {
    case Form_Event:
        Check(list.GetAt(0)->SaveBinary(out));
        break;
    case Form_Array:
    {
        auto* pArray = new CGEventArray;
        pArray->m_arrEvents.AppendAllRef(list);
        Check(pArray->SaveBinary(out));
        pArray->Release();
        break;
    }
    case Form_PresenceList:
        Check(GEEventList_SaveWithPresence(out, list));
        break;
    }
    out.Close();
    return ReadWhole(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("events");
    [[maybe_unused]] static const bool blLogging = (scratch.StartLog(), true);
    if (size < 1 || !WriteWhole(scratch.input, data + 1, size - 1))
        return 0;
    const auto nForm = static_cast<EForm>(data[0] % 3);
    CGFile in;
    if (!OpenForReading(in, scratch.input))
        return 0;
    CGEventList list;
    Read(nForm, in, list);
    if (list.GetCount() == 0)
        return 0;
    for (CGEvent* pEvent : list)
        fuzz::WalkProperties(pEvent, 0);

    const std::string written = Write(nForm, scratch.output, list);
    CGFile back;
    Check(OpenForReading(back, scratch.output));
    CGEventList again;
    Check(Read(nForm, back, again));
    Check(again.GetCount() == list.GetCount());
    Check(Write(nForm, scratch.again, again) == written);

    CGEventList clones;
    GEEventList_AssignClones(clones, list);
    Check(Write(nForm, scratch.again, clones) == written);
    return 0;
}
