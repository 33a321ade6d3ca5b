#pragma once
// What the event and channel-data tests share: a record-file fixture whose log goes to its temporary
// folder, readers of a property value as text, and a filler that gives every property of an object a
// value that no constructor gives it, through the property interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Held.h"
#include "LogLines.h"
#include "core/EditParams.h"
#include "core/GLog.h"
#include "core/KeyTrack.h"
#include "level/ChanelData.h"
#include "level/Event.h"
#include "level/EventFactory.h"
#include "platform/Utf16.h"
#include "render/ExpRecordBytes.h"

namespace LevelTest
{

using ExpRecordTest::Bytes;

class LevelRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        GE20::GELog_SetWorkFolder(Utf8ToUtf16(m_dir.Str()).c_str());
        GE20::GELog_Reset(u"level.log", true);
    }
    void TearDown() override { GE20::GELog_Shutdown(); }

    std::vector<std::string> LogLines() const { return ReadLogLines(m_dir / "level.log"); }
    bool LogHas(const std::string& text) const
    {
        const std::vector<std::string> lines = LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // The log's folder becomes the current one (GELog_Reset enters it); the one before is back after
    // the test, before the folder is removed.
    ScopedCurrentDir m_keepCurrentDir{m_dir.Path()};

    std::string SaveEvent(GE20::CGEvent* pEvent)
    {
        return WriteWith([&](GE20::CGFile& f) { return pEvent->SaveBinary(f); });
    }
    std::string SaveChanel(GE20::CGChanelData* pData)
    {
        return WriteWith([&](GE20::CGFile& f) { return pData->SaveBinary(f); });
    }
    // The event that GELevel_ReadEvent reads from the bytes (null when it reads none), from a file of
    // its own.
    GE20::CGEvent* ReadEvent(const std::string& bytes)
    {
        GE20::CGFile file;
        OpenBytes(file, bytes, NextFileName());
        return GE20::GELevel_ReadEvent(file);
    }
    GE20::CGChanelData* ReadChanel(const std::string& bytes)
    {
        GE20::CGFile file;
        OpenBytes(file, bytes, NextFileName());
        return GE20::GEChanel_ReadChanelData(file);
    }

private:
    std::string NextFileName() { return "read" + std::to_string(m_nReads++) + ".bin"; }

    int m_nReads = 0;
};

// A property value as text: ints and enumerations as decimals, floats with %g, bools as true/false,
// strings as they stand, vectors as x,y,z; other types as their type code.
inline std::string ValueText(const GE20::CEditParamValue& value)
{
    char buffer[96];
    switch (value.m_nType)
    {
    case GE20::EGParamType_Int:
        return std::to_string(value.m_nValue);
    case GE20::EGParamType_Float:
        std::snprintf(buffer, sizeof buffer, "%g", value.m_fValue);
        return buffer;
    case GE20::EGParamType_Bool:
        return value.m_blValue ? "true" : "false";
    case GE20::EGParamType_String:
    case GE20::EGParamType_FileName:
    case GE20::EGParamType_HelpText:
        return Utf16ToUtf8(value.GetString());
    case GE20::EGParamType_Vector3:
        std::snprintf(buffer, sizeof buffer, "%g,%g,%g", value.m_vVector3.x, value.m_vVector3.y,
                      value.m_vVector3.z);
        return buffer;
    default:
        return "type " + std::to_string(value.m_nType);
    }
}

// The property as text (see ValueText); "-" when GetParam answers false.
inline std::string ParamText(GE20::CEditParams* pObject, const WCHAR* pszName)
{
    GE20::CEditParamValue value;
    return pObject->GetParam(pszName, value) ? ValueText(value) : "-";
}

// Gives every property of the object a value no constructor gives it: strings "<name>#<salt>", ints
// salt + 7, enumerations the last listed value other than the current one, flag sets every flag,
// floats salt + 0.5, bools the opposite, vectors (salt + 1, salt + 2, salt + 3), colour tracks
// nElements keys. String lists get nElements entries (their text where elements can be set). Event
// lists get nElements events of different kinds and object properties a new object of the family,
// each filled in turn while depth lasts. Buttons are left alone.
inline void FillProperties(GE20::CEditParams* pObject, int salt, int depth, int nElements = 2)
{
    using namespace GE20;
    const int nCount = pObject->GetParamCount();
    for (int i = 0; i < nCount; ++i)
    {
        const WCHAR* pszName = pObject->GetParamName(i);
        CEditParamValue value;
        switch (pObject->GetParamType(pszName))
        {
        case EGParamType_String:
        case EGParamType_FileName:
            value.SetString((std::u16string(pszName) + u"#" + Utf8ToUtf16(std::to_string(salt))).c_str());
            pObject->SetParam(pszName, value);
            break;
        case EGParamType_Int:
            value.SetInt(salt + 7);
            pObject->SetParam(pszName, value);
            break;
        case EGParamType_Enum:
        {
            CEditParamValue current;
            pObject->GetParam(pszName, current);
            const int n = pObject->GetEnumCount(pszName);
            const int* pValues = pObject->GetEnumValues(pszName);
            int nPick = pValues[n - 1] != current.m_nValue ? pValues[n - 1] : pValues[n - 2];
            value.SetInt(nPick);
            pObject->SetParam(pszName, value);
            break;
        }
        case EGParamType_Flags:
        {
            DWORD dwAll = 0;
            const DWORD* pValues = pObject->GetFlagValues(pszName);
            for (int f = 0; f < pObject->GetFlagCount(pszName); ++f)
                dwAll |= pValues[f];
            value.SetInt(static_cast<int>(dwAll));
            pObject->SetParam(pszName, value);
            break;
        }
        case EGParamType_Float:
            value.SetFloat(static_cast<float>(salt) + 0.5f);
            pObject->SetParam(pszName, value);
            break;
        case EGParamType_Bool:
        {
            CEditParamValue current;
            pObject->GetParam(pszName, current);
            value.SetBool(!current.m_blValue);
            pObject->SetParam(pszName, value);
            break;
        }
        case EGParamType_Vector3:
            value.SetVector3(CGVector3(salt + 1.0f, salt + 2.0f, salt + 3.0f));
            pObject->SetParam(pszName, value);
            break;
        case EGParamType_ColorTrack:
        {
            TGKeyTrack track;
            for (int e = 0; e < nElements; ++e)
                track.InsertKey(static_cast<float>(e) / static_cast<float>(nElements),
                                CGColor(0.5f, 0.25f, 0.125f, static_cast<float>(e % 2)));
            value.SetColorTrack(track);
            pObject->SetParam(pszName, value);
            break;
        }
        case EGParamType_Array:
            if (pObject->GetArrayElementType(pszName) == EGParamType_String)
            {
                for (int e = 0; e < nElements; ++e)
                {
                    const int nIndex = pObject->AddArrayElement(pszName);
                    value.SetString((u"id" + Utf8ToUtf16(std::to_string(salt * 10 + e))).c_str());
                    pObject->SetArrayElement(pszName, nIndex, value);
                }
            }
            else if (depth > 0)
            {
                const int nClasses = pObject->GetArrayClassCount(pszName);
                for (int e = 0; e < nElements; ++e)
                {
                    if (nClasses > 0)
                        pObject->AddArrayElementOfClass(
                            pszName, pObject->GetArrayClassIDAt(pszName, (salt + 5 * e) % nClasses));
                    else
                        pObject->AddArrayElement(pszName);
                    CEditParamValue element;
                    pObject->GetArrayElement(pszName, pObject->GetArraySize(pszName) - 1, element);
                    Held<CEditParams> held(element.GetObject());
                    if (held)
                        FillProperties(held.get(), salt + 1 + e, depth - 1, nElements);
                }
            }
            break;
        case EGParamType_Object:
        {
            if (depth <= 0)
                break;
            const int nClasses = pObject->GetParamClassCount(pszName);
            if (nClasses > 0)
                pObject->CreateParamObject(pszName, pObject->GetParamClassIDAt(pszName, salt % nClasses));
            CEditParamValue held;
            pObject->GetParam(pszName, held);
            Held<CEditParams> sub(held.GetObject());
            if (sub)
                FillProperties(sub.get(), salt + 1, depth - 1, nElements);
            break;
        }
        default:
            break;
        }
    }
}

// The names of the object's lists and colour tracks (and of those of its object properties, while depth
// lasts) that hold fewer than nElements entries, as "<list> n" lines.
inline std::string ShortLists(GE20::CEditParams* pObject, int depth, int nElements)
{
    using namespace GE20;
    std::string short_lists;
    for (int i = 0; i < pObject->GetParamCount(); ++i)
    {
        const WCHAR* pszName = pObject->GetParamName(i);
        const EGParamType type = pObject->GetParamType(pszName);
        int nSize = nElements;
        if (type == EGParamType_Array)
            nSize = pObject->GetArraySize(pszName);
        CEditParamValue value;
        if (type == EGParamType_ColorTrack && pObject->GetParam(pszName, value))
            nSize = value.m_ColorTrack.GetCount();
        if (nSize < nElements)
            short_lists += Utf16ToUtf8(pszName) + " " + std::to_string(nSize) + "\n";
        if (type != EGParamType_Object || depth <= 0)
            continue;
        CEditParamValue held;
        pObject->GetParam(pszName, held);
        Held<CEditParams> sub(held.GetObject());
        if (sub)
            short_lists += ShortLists(sub.get(), depth - 1, nElements);
    }
    return short_lists;
}

} // namespace LevelTest
