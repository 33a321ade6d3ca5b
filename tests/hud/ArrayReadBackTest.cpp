// Every class the factories make (GUI controls, level objects, movie layers and controllers, particle
// systems), given two elements in each array property and in each array of the objects it holds (an
// empty object property that can make its object is given one first), saved and read back into
// itself: the read answers true, ends at the record's end, and each array is appended to or replaced
// as the table below says. An array the table does not list, or a row no class answers, fails too.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Held.h"
#include "TempDir.h"
#include "anim/ParticleFactory.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIControl3.h"
#include "gui/GUITestSupport.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "movie/MovieChunk.h"
#include "movie/MovieCtrlFactory.h"
#include "movie/MovieLayer.h"
#include "movie/MovieLayerFactory.h"
#include "movie/MovieParamController.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

// An array property by its path from the object the factory made: the array's own name, after the
// names of the object properties that lead to its holder.
using ArrayPath = std::vector<std::u16string>;

std::string PathText(const ArrayPath& path)
{
    std::string text;
    for (const std::u16string& name : path)
        text += (text.empty() ? "" : "/") + Utf16ToUtf8(name);
    return text;
}

// The object a path's holder names, with one reference for the caller; the root itself for a path of
// one name.
CEditParams* Holder(CEditParams* root, const ArrayPath& path)
{
    root->AddRef();
    CEditParams* holder = root;
    for (std::size_t i = 0; i + 1 < path.size() && holder; ++i)
    {
        CEditParamValue value;
        CEditParams* next = nullptr;
        if (holder->GetParam(path[i].c_str(), value) && value.m_nType == EGParamType_Object)
            next = value.GetObject();
        holder->Release();
        holder = next;
    }
    return holder;
}

// The arrays of the object and those of the objects it holds in object properties.
void CollectArrays(CEditParams* object, ArrayPath prefix, std::vector<ArrayPath>& arrays)
{
    for (int i = 0; i < object->GetParamCount(); ++i)
    {
        const WCHAR* name = object->GetParamName(i);
        if (!name)
            continue;
        ArrayPath path = prefix;
        path.emplace_back(name);
        const int type = object->GetParamType(name);
        if (type == EGParamType_Array)
        {
            arrays.push_back(path);
            continue;
        }
        if (type != EGParamType_Object || !prefix.empty())
            continue;
        CEditParamValue value;
        if (!object->GetParam(name, value) || value.m_nType != EGParamType_Object)
            continue;
        // An empty property that can make its object is given one of the first class it lists.
        if (!value.m_pObject && object->GetParamClassCount(name) > 0 &&
            object->CreateParamObject(name, object->GetParamClassIDAt(name, 0)))
            object->GetParam(name, value);
        Held<CEditParams> held(value.GetObject());
        if (held)
            CollectArrays(held.get(), path, arrays);
    }
}

int SizeOf(CEditParams* root, const ArrayPath& path)
{
    Held<CEditParams> holder(Holder(root, path));
    return holder ? holder->GetArraySize(path.back().c_str()) : -1;
}

// Appends an element of the array's first creatable class, or a plain one.
bool AddElement(CEditParams* root, const ArrayPath& path)
{
    Held<CEditParams> holder(Holder(root, path));
    if (!holder)
        return false;
    const WCHAR* name = path.back().c_str();
    if (holder->GetArrayClassCount(name) > 0)
        return holder->AddArrayElementOfClass(name, holder->GetArrayClassIDAt(name, 0));
    return holder->AddArrayElement(name) >= 0;
}

enum class EArrayRead
{
    Appended,
    Replaced
};

struct SArrayRead
{
    const char* cls;  // the factory's name of the class
    const char* path; // the array, after the object properties that hold it
    EArrayRead read;
};

constexpr EArrayRead A = EArrayRead::Appended;
constexpr EArrayRead R = EArrayRead::Replaced;

// What reading a record into an object that holds elements does with each array. Message lists, event
// lists, pieces, tiles, notes and keys read are appended to those held; a button's channel datum is
// replaced whole by the one the record holds, so the datum's events are those read.
const SArrayRead kArrayReads[] = {
    {"CGUIButton3", "m_pChanelCmd/m_arrEvents", R},
    {"CGUIButton3", "m_pOnCmdMsgArray/m_arrMessages", A},
    {"CGUIButton3", "m_pOnMouseOverCmdMsgArray/m_arrMessages", A},
    {"CGUICheckBox3", "m_pOnCheckMsgArray/m_arrMessages", A},
    {"CGUICheckBox3", "m_pOnUncheckMsgArray/m_arrMessages", A},
    {"CGUIFillButton3", "m_pChanelCmd/m_arrEvents", R},
    {"CGUIFillButton3", "m_pOnCmdMsgArray/m_arrMessages", A},
    {"CGUIFillButton3", "m_pOnFillCompleteMsgArray/m_arrMessages", A},
    {"CGUIHidePanel3", "m_pOnHideCmdMsgArray/m_arrMessages", A},
    {"CGUIHidePanel3", "m_pOnShowCmdMsgArray/m_arrMessages", A},
    {"CGUIISpyList3", "m_pOnChangeCmdMsgArray/m_arrMessages", A},
    {"CGUIISpyList3", "m_pOnEmptyMsgArray/m_arrMessages", A},
    {"CGUIInventory3", "m_pOnChangeCmdMsgArray/m_arrMessages", A},
    {"CGUIInventory3", "m_pOnEmptyMsgArray/m_arrMessages", A},
    {"CGUIPSRect3", "m_arrPS", A},
    {"CGUITargetList3", "m_pOnChangeCmdMsgArray/m_arrMessages", A},
    {"CGUITargetList3", "m_pOnRecalcLayoutMsgArray/m_arrMessages", A},
    // The balloon container's class name begins with a Cyrillic letter.
    {"\u0421GUIBalonContainer3", "m_pOnCmdMsgArray/m_arrMessages", A},

    {"Appear Effect", "m_arrOnAppearEvents", A},
    {"Appear Effect", "m_arrOnDisappearEvents", A},
    {"Button", "m_arrOnClickEvents", A},
    {"Button", "m_arrOnMouseLeaveEvents", A},
    {"Button", "m_arrOnOverEvents", A},
    {"Game Catalog", "m_arrRightTiles", A},
    {"Game Construct", "m_arrPuzzle", A},
    {"Game Gear Wheel", "m_arrWheels", A},
    {"Game Graph", "m_arrNodes", A},
    {"Game Lights Trigger", "m_arrLeverInput", A},
    {"Game Lights Trigger", "m_arrLightStates", A},
    {"Game Memorizer", "m_arrTiles", A},
    {"Game Painting", "m_arrElements", A},
    {"Game Painting", "m_arrPaints", A},
    {"Game Pipe Extended", "m_arrPuzzle", A},
    {"Game Puzzle", "m_arrPuzzle", A},
    {"Game Scanner", "m_pOnFoundEvents/m_arrEvents", A},
    {"Game Similarity", "m_arrTiles", A},
    {"Game Sound", "m_arrOnErrorEvents", A},
    {"Game Sound", "m_arrOnStartAutoPlayEvents", A},
    {"Game Sound", "m_arrOnStopAutoPlayEvents", A},
    {"Game Sound", "m_arrSndStates", A},
    {"Game Triplets Extended", "m_arrTiles", A},
    {"Hint", "m_arrOnActivateEvents", A},
    {"Hint", "m_arrOnActivateEventsCommon", A},
    {"Lever", "m_arrDefaultEvents", A},
    {"Lever", "m_arrLeverStates", A},
    {"Logic Puzzle", "m_arrPuzzle", A},
    {"Replace", "m_arrOnDropEvents", A},
    {"Replace", "m_arrOnFlyEvents", A},
    {"Replace", "m_arrOnStartEvents", A},
    {"Send Message to BlackBar", "m_pChanelData/m_arrStrLOIDS", A},
    {"Sequence Trigger", "m_pOnCompleteEvents/m_arrEvents", A},
    {"Sequence Trigger", "m_pOnCorrectEvents/m_arrEvents", A},
    {"Sequence Trigger", "m_pOnIncorrectEvents/m_arrEvents", A},
    {"Skip Button", "m_arrEvents", A},

    {"FLOAT spline controller", "m_arrPoints", A},
    {"PS Anim controller", "m_arrPoints", A},
    {"VECTOR spline controller", "m_arrPoints", A},
    {"VIEWPORT controller", "m_arrPoints", A},
};

std::string ReadText(int before, int after)
{
    if (after == 2 * before)
        return "appended";
    if (after == before)
        return "replaced";
    return std::to_string(before) + " elements became " + std::to_string(after);
}

class ArrayReadBackTest : public ::testing::Test
{
protected:
    void TearDown() override { m_renderer->Release(); }

    // Two elements in each array, the object saved with its class id and read back into itself after
    // the class id; what became of each array goes into m_found.
    void ReadBack(const std::string& cls, CEditParams* object, const std::function<bool(CGFile&)>& save,
                  const std::function<bool(CGFile&)>& load)
    {
        SCOPED_TRACE(cls);
        std::vector<ArrayPath> arrays;
        CollectArrays(object, {}, arrays);
        std::vector<int> before;
        for (const ArrayPath& path : arrays)
        {
            EXPECT_TRUE(AddElement(object, path) && AddElement(object, path)) << PathText(path);
            before.push_back(SizeOf(object, path));
        }
        const std::u16string file = Utf8ToUtf16((m_dir / "record.bin").string());
        {
            CGFile out;
            ASSERT_TRUE(out.Create(file.c_str()));
            ASSERT_TRUE(save(out));
        }
        CGFile in;
        ASSERT_TRUE(in.Open(file.c_str(), GENERIC_READ));
        std::int32_t nClassID = 0;
        ASSERT_TRUE(GERecord_ReadInt(in, nClassID));
        EXPECT_TRUE(load(in));
        EXPECT_EQ(in.GetRemaining(), 0) << "read to the record's end";
        for (std::size_t i = 0; i < arrays.size(); ++i)
            m_found[cls + " " + PathText(arrays[i])] = ReadText(before[i], SizeOf(object, arrays[i]));
    }

    TempDir m_dir;
    CGERenderer* m_renderer = new CGERenderer();
    // By class and array path: "appended", "replaced", or the counts before and after.
    std::map<std::string, std::string> m_found;
};

} // namespace

TEST_F(ArrayReadBackTest, EveryClassReadsItsArraysBackAsItsRecordSays)
{
    for (int nCLSID = 1; nCLSID <= 24; ++nCLSID)
    {
        const GUITest::Tree<CGUIControl3> control(GEGUI_CreateControl(nCLSID));
        if (control.get())
            ReadBack(
                Utf16ToUtf8(GEGUI_GetClassName(nCLSID)), control.get(),
                [&](CGFile& f) { return control->Save(f); },
                [&](CGFile& f) { return control->Load(f, m_renderer, nullptr); });
    }
    for (int nClassID = 0; nClassID < GELEVEL_OBJECT_CLASS_COUNT; ++nClassID)
    {
        Held<CGLevelObject> object(GELevel_CreateLevelObject(nClassID));
        if (object)
            ReadBack(
                Utf16ToUtf8(GELevel_GetLevelObjectClassName(nClassID)), object.get(),
                [&](CGFile& f) { return object->SaveBinary(f); },
                [&](CGFile& f) { return object->LoadBinary(f, m_renderer, nullptr); });
    }
    Held<CGMovieChunk> chunk(new CGMovieChunk);
    for (int nKind = 0; nKind < EGMovieLayerKind_Count; ++nKind)
    {
        Held<CGMovieLayer> layer(GEMovie_CreateLayer(nKind));
        ReadBack(
            Utf16ToUtf8(GEMovie_GetLayerKindName(nKind)), layer.get(),
            [&](CGFile& f) { return layer->Save(f); },
            [&](CGFile& f) { return layer->Load(f, chunk.get(), m_renderer, nullptr); });
    }
    for (int nKind = 0; nKind < EGMovieCtrlKind_Count; ++nKind)
    {
        Held<CGMovieParamController> controller(GEMovieCtrl_CreateByClassID(nKind));
        ReadBack(
            Utf16ToUtf8(GEMovieCtrl_GetClassName(nKind)), controller.get(),
            [&](CGFile& f) { return controller->Save(f); }, [&](CGFile& f) { return controller->Load(f); });
    }
    for (int nClassID = 0; nClassID < GEPARTICLE_CLASS_COUNT; ++nClassID)
    {
        Held<CParticleSystem> system(GEParticle_CreateByClassID(nClassID, m_renderer));
        ReadBack(
            Utf16ToUtf8(GEParticle_GetClassName(nClassID)), system.get(),
            [&](CGFile& f) { return system->Save(f); }, [&](CGFile& f) { return system->Load(f); });
    }

    std::map<std::string, std::string> expected;
    for (const SArrayRead& row : kArrayReads)
        expected[std::string(row.cls) + " " + row.path] = row.read == A ? "appended" : "replaced";
    for (const auto& [array, read] : expected)
    {
        const auto found = m_found.find(array);
        if (found == m_found.end())
            ADD_FAILURE() << array << ": no class answers this array";
        else
            EXPECT_EQ(found->second, read) << array;
    }
    for (const auto& [array, read] : m_found)
        EXPECT_TRUE(expected.count(array)) << array << " (" << read << ") is not in the table";
}
