// The records and the property interfaces of the map, level and movie controls: each written, read
// back through the GUI factory and written again byte for byte, with its own part laid out as the
// ".gui3" files have it.

#include <gtest/gtest.h>

#include "Held.h"
#include "MapSample.h"
#include "core/EditParamValue.h"
#include "gui/GUIControlRecordTest.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMovie3.h"

using namespace GE20;
using namespace GUITest;
using ExpRecordTest::Bytes;

namespace
{

using HudRecordTest = ControlRecordTest;

Bytes RectBytes(const CGRect& rc)
{
    Bytes b;
    b.Float(rc.left).Float(rc.top).Float(rc.right).Float(rc.bottom).Float(rc.z);
    return b;
}

TEST_F(HudRecordTest, FactoryMakesTheHudControls)
{
    for (const int id : {EGUIClassID_Level, EGUIClassID_Movie, EGUIClassID_Map})
    {
        Tree<CGUIControl3> control(GEGUI_CreateControl(id));
        ASSERT_NE(control.get(), nullptr) << id;
        EXPECT_EQ(control->m_nCLSID, id);
    }
}

TEST_F(HudRecordTest, MapRoundTripsWithItsContainers)
{
    Tree<CGUIMap3> map(MapSample::Make());
    map->m_fLocationZoom = 2.0f;
    map->m_fSpeedZoom2 = 0.75f;
    map->m_fSpeedZoom3 = 0.25f;
    std::string bytes;
    const Tree<CGUIControl3> loaded = RoundTrip(map.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    auto* copy = static_cast<CGUIMap3*>(loaded.get());

    // The map part after the common record: version, both rectangles, the three floats, then the
    // back container present with its whole record.
    Bytes settings;
    settings.Int(1)
        .Raw(RectBytes(MapSample::kViewport).s)
        .Raw(RectBytes(MapSample::kDrawRect).s)
        .Float(2.0f)
        .Float(0.75f)
        .Float(0.25f)
        .Int(1)
        .Int(EGUIClassID_Container);
    EXPECT_NE(bytes.find(settings.s), std::string::npos);

    // Read back, the map shows the whole map with every overlay hidden.
    EXPECT_EQ(copy->GetCurLocation(), -1);
    EXPECT_EQ(copy->GetCurZoom(), 1.0f);
    ASSERT_EQ(copy->GetLocationsContainer()->GetChildCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(MapSample::Location(copy, i)->IsVisible()) << i;
    Held<CGUIControl3> parent(copy->GetBackContainer()->GetParent());
    EXPECT_EQ(parent.get(), copy);
}

// A map without containers writes two absent flags; reading such a record keeps the new map's own
// empty containers.
TEST_F(HudRecordTest, MapWithoutContainersRoundTrips)
{
    Tree<CGUIMap3> map(new CGUIMap3);
    map->Clear();
    const std::string bytes = Saved(map.get());
    EXPECT_EQ(bytes.substr(bytes.size() - 8), Bytes().Int(0).Int(0).s);
    const Tree<CGUIControl3> loaded = Read(bytes);
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_NE(static_cast<CGUIMap3*>(loaded.get())->GetBackContainer(), nullptr);
}

// A container record that cannot be read fails the map's record.
TEST_F(HudRecordTest, MapWithAnUnreadableContainerFails)
{
    Tree<CGUIMap3> map(new CGUIMap3);
    map->Clear();
    std::string bytes = Saved(map.get());
    bytes.replace(bytes.size() - 8, 8, Bytes().Int(1).Int(999).s);
    const Tree<CGUIControl3> loaded = Read(bytes);
    EXPECT_EQ(loaded.get(), nullptr);
}

TEST_F(HudRecordTest, LevelControlRoundTrips)
{
    Tree<CGUILevel3> level(new CGUILevel3);
    level->SetID(u"level_trophies");
    level->m_blNeedMouseInput = true;
    level->m_rcArea = CGRect(10, 20, 300, 200, 0.5f);
    level->m_strFileName.Assign(u"L_trophies.glv2");
    level->m_fForcedTime = 1.5f;
    std::string bytes;
    const Tree<CGUIControl3> loaded = RoundTrip(level.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    Bytes own;
    own.Int(1).Float(1.5f).Byte(1).Raw(RectBytes(level->m_rcArea).s).Str(u"L_trophies.glv2");
    EXPECT_EQ(bytes.substr(bytes.size() - own.s.size()), own.s);
    // Without a GUI manager no level loads.
    EXPECT_EQ(static_cast<CGUILevel3*>(loaded.get())->GetLevel(), nullptr);
}

TEST_F(HudRecordTest, MovieControlRoundTrips)
{
    Tree<CGUIMovie3> movie(new CGUIMovie3);
    EXPECT_EQ(movie->m_dwMovieFlags, 0u);
    movie->m_strFilename.Assign(u"Intro.mov");
    movie->m_rcArea = CGRect(0, 0, 400, 300);
    movie->m_dwMovieFlags = EGUIMovieFlags_Loop;
    std::string bytes;
    const Tree<CGUIControl3> loaded = RoundTrip(movie.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    Bytes own;
    own.Int(1).Str(u"Intro.mov").Raw(RectBytes(movie->m_rcArea).s).Int(1);
    EXPECT_EQ(bytes.substr(bytes.size() - own.s.size()), own.s);
    EXPECT_EQ(static_cast<CGUIMovie3*>(loaded.get())->GetMovie(), nullptr);
}

TEST_F(HudRecordTest, MapProperties)
{
    Tree<CGUIMap3> map(new CGUIMap3);
    EXPECT_EQ(map->GetParamCount(), Tree<CGUIMovie3>(new CGUIMovie3)->GetParamCount() + 4);
    EXPECT_EQ(std::u16string(map->GetParamDisplayName(u"m_arrLocations")), u"Locations");
    EXPECT_EQ(std::u16string(map->GetParamDisplayName(u"m_fSpeedZoom3")), u"Speed of Zoom 3-points");

    CEditParamValue value;
    value.SetRect(CGRect(0, 0, 1000, 400));
    EXPECT_TRUE(map->SetParam(u"m_rcInitViewport", value));
    EXPECT_EQ(map->GetCurCenter().x, 500.0f); // the camera recentred
    EXPECT_EQ(map->GetCurCenter().y, 200.0f);
    value.SetFloat(3.0f);
    EXPECT_FALSE(map->SetParam(u"m_rcMapDrawRect", value));
    EXPECT_TRUE(map->SetParam(u"m_fLocationZoom", value));
    EXPECT_EQ(map->m_fLocationZoom, 3.0f);
    value.SetObject(nullptr);
    EXPECT_FALSE(map->SetParam(u"m_pContainerBack", value));
    ASSERT_TRUE(map->GetParam(u"m_pContainerLocations", value));
    const Held<CEditParams> object(value.GetObject());
    EXPECT_EQ(object.get(), map->GetLocationsContainer());
}

TEST_F(HudRecordTest, LevelAndMovieProperties)
{
    Tree<CGUILevel3> level(new CGUILevel3);
    CEditParamValue value;
    value.SetString(u"other.glv2");
    EXPECT_FALSE(level->SetParam(u"m_strFileName", value)); // a file name only
    value.SetFileName(u"other.glv2", nullptr, 0);
    EXPECT_TRUE(level->SetParam(u"m_strFileName", value));
    EXPECT_EQ(std::u16string(level->m_strFileName.GetText()), u"other.glv2");
    // The button reloads (nothing here, without a manager) and answers false; it reads as true.
    EXPECT_FALSE(level->SetParam(u"m_btnReloadLevel", value));
    ASSERT_TRUE(level->GetParam(u"m_btnReloadLevel", value));
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    EXPECT_TRUE(value.m_blValue);

    Tree<CGUIMovie3> movie(new CGUIMovie3);
    value.SetInt(1);
    EXPECT_TRUE(movie->SetParam(u"m_dwMovieFlags", value));
    EXPECT_EQ(movie->m_dwMovieFlags, EGUIMovieFlags_Loop);
    value.SetFloat(1.0f);
    EXPECT_FALSE(movie->SetParam(u"m_dwMovieFlags", value));
    EXPECT_FALSE(movie->SetParam(u"m_strFilename", value));
    ASSERT_EQ(movie->GetFlagCount(u"m_dwMovieFlags"), 1);
    EXPECT_EQ(std::u16string(movie->GetFlagNames(u"m_dwMovieFlags")[0]), u"Loop");
    EXPECT_EQ(movie->GetFlagValues(u"m_dwMovieFlags")[0], 1u);
}

} // namespace
