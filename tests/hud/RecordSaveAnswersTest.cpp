// Every kind of record answers false when its save cannot write all of it, as on a full disk: each
// GUI control and data block, the GUI messages, every event, channel-data, letter and variable kind,
// a whole level, every scene object and mini-game, and the movies with every layer and controller.
// Each is saved with room for none of its bytes, half of them and all but the last one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Held.h"
#include "ScopedFileSizeLimit.h"
#include "TempDir.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIContainerDataBlock.h"
#include "gui/GUIControl3.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUITestSupport.h"
#include "level/ChanelData.h"
#include "level/Letter.h"
#include "level/LevelSample.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieCtrlFactory.h"
#include "movie/MovieLayer.h"
#include "movie/MovieLayerFactory.h"
#include "movie/MovieParamController.h"
#include "movie/MovieViewport.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"

using namespace GE20;
using GUITest::Tree;

namespace
{

class RecordSaveAnswersTest : public ::testing::Test
{
protected:
    // The renderer comes from the member initialiser when the fixture is built and is released
    // here; only the level sample uses it.
    void TearDown() override { m_renderer->Release(); }

    // Saves the record whole, then into files that cannot take all of it: the whole save answers true,
    // every cut one false.
    void ExpectCutSavesAnswerFalse(const std::string& what, const std::function<bool(CGFile&)>& save)
    {
        // The trace carries the kind's name, so a failure reports which record did not answer
        // false.
        SCOPED_TRACE(what);
        // The whole save must succeed because its size sets the cut points: a record of 10 bytes
        // is tried with room for 0, 5 and 9 bytes.
        ASSERT_TRUE(SaveInto("whole.bin", save));
        const std::size_t whole = m_dir.Read("whole.bin").size();
        // With a record of 0 bytes, whole - 1 would wrap to the largest size_t; with 1 byte, every
        // room would be 0.
        ASSERT_GT(whole, 1u);
        for (const std::size_t room : {std::size_t{0}, whole / 2, whole - 1})
        {
            SCOPED_TRACE(room);
            bool saved = true;
            {
                // The limit lives only in this block, so it is lifted before the check and before
                // the next kind's whole save, which needs full room.
                ScopedFileSizeLimit limit(room);
                // Without a working limit, the cut save would write everything and fail the test
                // for the wrong reason, so the test stops here.
                ASSERT_TRUE(limit.IsSet());
                saved = SaveInto("cut.bin", save);
            }
            EXPECT_FALSE(saved);
        }
    }

    // Creating the file under the temporary directory can fail too, and that answers false like a
    // failed save; the file is closed whatever the save answered.
    bool SaveInto(const char* name, const std::function<bool(CGFile&)>& save)
    {
        CGFile file;
        // CGFile::Create takes a UTF-16 path, so the UTF-8 path string is converted.
        if (!file.Create(Utf8ToUtf16((m_dir / name).string()).c_str()))
            return false;
        const bool saved = save(file);
        file.Close();
        return saved;
    }

    TempDir m_dir;
    CGERenderer* m_renderer = new CGERenderer();
};

} // namespace

TEST_F(RecordSaveAnswersTest, EveryKindAnswersFalseWhenItsRecordDoesNotAllGoOut)
{
    // CLSIDs 1 to 24 are tried, and any the factory does not make (null) are skipped.
    for (int nCLSID = 1; nCLSID <= 24; ++nCLSID)
    {
        const Tree<CGUIControl3> control(GEGUI_CreateControl(nCLSID));
        if (control.get())
            ExpectCutSavesAnswerFalse(Utf16ToUtf8(GEGUI_GetClassName(nCLSID)),
                                      [&](CGFile& f) { return control->Save(f); });
    }
    // Data-block types 0 to 7 are tried; a type the factory returns null for is skipped.
    for (int nType = 0; nType <= 7; ++nType)
    {
        std::unique_ptr<CGUIControlDataBlock> block(GEGUI_CreateDataBlock(nType));
        if (block)
            ExpectCutSavesAnswerFalse("data block " + std::to_string(nType),
                                      [&](CGFile& f) { return block->Save(f); });
    }
    {
        // The holder carries one child block, so the child's bytes are part of its record and a
        // cut can fall inside them.
        CGUIContainerDataBlock holder;
        holder.m_arrChildren.Append(GEGUI_CreateDataBlock(EGUIDataBlock_Control));
        ExpectCutSavesAnswerFalse("data block holding a block", [&](CGFile& f) { return holder.Save(f); });
    }
    {
        // Two messages put more than one entry in the array record.
        Held<CGUIMessageArray> messages(new CGUIMessageArray);
        CGUIMessage3 message;
        message.m_strCtrlID.Assign(u"wnd_main\\btn_ok\\");
        messages->AppendMessage(message);
        messages->AppendMessage(message);
        ExpectCutSavesAnswerFalse("message array", [&](CGFile& f) { return messages->Save(f); });
    }

    // The event ids run up to the factory's own type count, and no null check is made, so every id
    // must create an event.
    for (int nEventID = 0; nEventID < GELevel_GetEventTypeCount(); ++nEventID)
    {
        Held<CGEvent> event(GELevel_CreateEvent(nEventID));
        ExpectCutSavesAnswerFalse(Utf16ToUtf8(GELevel_GetEventTypeName(nEventID)),
                                  [&](CGFile& f) { return event->SaveBinary(f); });
    }
    for (int nKind = 1; nKind <= 4; ++nKind)
    {
        Held<CGChanelData> data(GEChanel_CreateChanelData(nKind));
        ExpectCutSavesAnswerFalse("channel data " + std::to_string(nKind),
                                  [&](CGFile& f) { return data->SaveBinary(f); });
    }
    for (int nKind = 1; nKind <= 3; ++nKind)
    {
        std::unique_ptr<CGLetter> letter(GELevel_CreateLetter(nKind));
        ExpectCutSavesAnswerFalse("letter " + std::to_string(nKind),
                                  [&](CGFile& f) { return letter->SaveBinary(f); });
    }
    for (int nKind : {EGLogicVarKind_Plain, EGLogicVarKind_Timered})
    {
        Held<CGBasicLogicVariable> variable(GELevel_CreateLogicVariable(nKind));
        ExpectCutSavesAnswerFalse("variable " + std::to_string(nKind),
                                  [&](CGFile& f) { return variable->SaveBinary(f); });
    }
    {
        // Frames, objects, variables, a predicate with letters and events, targets: the level file.
        CGLevel* pLevel = LevelSample::Build(m_renderer);
        ExpectCutSavesAnswerFalse("level", [&](CGFile& f) { return pLevel->SaveBinary(f); });
        pLevel->CleanUp();
        pLevel->Release();
    }
    // Object classes the factory returns null for are skipped.
    for (int nClassID = 0; nClassID < GELEVEL_OBJECT_CLASS_COUNT; ++nClassID)
    {
        Held<CGLevelObject> object(GELevel_CreateLevelObject(nClassID));
        if (object)
            ExpectCutSavesAnswerFalse(Utf16ToUtf8(GELevel_GetLevelObjectClassName(nClassID)),
                                      [&](CGFile& f) { return object->SaveBinary(f); });
    }

    for (int nKind = 0; nKind < EGMovieLayerKind_Count; ++nKind)
    {
        Held<CGMovieLayer> layer(GEMovie_CreateLayer(nKind));
        ExpectCutSavesAnswerFalse(Utf16ToUtf8(GEMovie_GetLayerKindName(nKind)),
                                  [&](CGFile& f) { return layer->Save(f); });
    }
    for (int nKind = 0; nKind < EGMovieCtrlKind_Count; ++nKind)
    {
        Held<CGMovieParamController> controller(GEMovieCtrl_CreateByClassID(nKind));
        ExpectCutSavesAnswerFalse(Utf16ToUtf8(GEMovieCtrl_GetClassName(nKind)),
                                  [&](CGFile& f) { return controller->Save(f); });
    }
    {
        // The movie is built as one chunk holding a camera viewport and a simple layer, so the
        // movie's record nests the chunk, viewport and layer records.
        Held<CGMovie> movie(new CGMovie);
        Held<CGMovieChunk> chunk(new CGMovieChunk);
        Held<CGMovieViewport> camera(new CGMovieViewport);
        chunk->SetViewport(camera.get());
        Held<CGMovieLayer> layer(GEMovie_CreateLayer(EGMovieLayerKind_Simple));
        chunk->AddLayer(layer.get());
        movie->AppendChunk(chunk.get());
        ExpectCutSavesAnswerFalse("movie", [&](CGFile& f) { return movie->Save(f); });
        // CleanUp runs before the Held pointers let go of the movie and its parts.
        movie->CleanUp();
    }
}
