// Every class the GUI control factory and the level-object factory make, each numeric property set in
// turn through the property interface to values far out of the ordinary (1e7, 1e30, infinity, NaN, -1,
// INT_MIN and INT_MAX), then updated and drawn: the primitives handed to the device and the work the
// loops count stay within a few work budgets a frame. A level object is dealt again first, as a level
// deals its objects when it is loaded, so that its games build their boards from the new value (and
// the dice start a game and throw).
//
// Each class is taken as the sample game sets it up (the first of its class in the game's levels and
// windows, with its textures, boards, pieces and fonts), or made by its factory where the game has none,
// and given what it still needs to draw; at its own values it must draw, so that the sweep sees its
// drawing. After its values a property gets its own value back.
//
// The draws are counted and not rasterised: a quad of a million units costs the software rasteriser
// far more than the engine's loops, and what is under test is how much the engine hands on.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "HudDeviceTest.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIManager3.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIMovie3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDiceLevelObject.h"
#include "objects/ActiveMeshLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;

namespace
{

// What one frame of one object may hand to the device, and count as work: its update and its drawing
// may each run several loops that the work budget bounds.
constexpr std::int64_t kFewBudgets = 4 * CGWorkBudget::UNITS;
// The GUI class ids are 0-24.
constexpr int kGUIClassIDs = 25;

const double kValues[] = {1e7,
                          1e30,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -1,
                          static_cast<double>(INT_MIN),
                          static_cast<double>(INT_MAX)};

// The value as an int: saturated at the ends of the range, NaN as 0.
int AsInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

bool IsIntType(EGParamType type)
{
    return type == EGParamType_Int || type == EGParamType_Enum || type == EGParamType_Flags ||
           type == EGParamType_TexturePixelRect;
}

// Writes v into the record as a value of the type, every number of it v (a rectangle from the origin
// to (v, v), a range from v to v); false for a type that carries no numbers.
bool Fill(EGParamType type, double v, CEditParamValue& value)
{
    const auto f = static_cast<float>(v);
    switch (type)
    {
    case EGParamType_Int:
    case EGParamType_Enum:
    case EGParamType_Flags:
        value.SetInt(AsInt(v));
        value.m_nType = type;
        return true;
    case EGParamType_Float:
        value.SetFloat(f);
        return true;
    case EGParamType_Color:
        value.SetColor(CGColor(f, f, f, f));
        return true;
    case EGParamType_Vector2:
        value.SetVector2(CGVector2(f, f));
        return true;
    case EGParamType_Vector3:
        value.SetVector3(CGVector3(f, f, f));
        return true;
    case EGParamType_Matrix:
    {
        CGMatrix4 m;
        for (auto& row : m.m)
            for (float& x : row)
                x = f;
        value.SetMatrix(m);
        return true;
    }
    case EGParamType_Rect:
        value.SetRect(CGRect(0, 0, f, f));
        return true;
    case EGParamType_TexturePixelRect:
        value.SetTexturePixelRect(AsInt(v), AsInt(v), AsInt(v), AsInt(v));
        return true;
    case EGParamType_FloatRange:
        value.SetFloatRange(f, f);
        return true;
    case EGParamType_ColorTrack:
    {
        TGKeyTrack track;
        track.InsertKey(f, CGColor(f, f, f, f));
        value.SetColorTrack(track);
        return true;
    }
    default:
        return false;
    }
}

std::string Text(LPCWSTR psz)
{
    return psz ? Utf16ToUtf8(psz) : "<null>";
}

// The level-object classes that draw nothing of their own: the base, sounds, markers, logic and the
// games whose pieces are objects of their own.
bool DrawsNothing(int nClass)
{
    switch (nClass)
    {
    case EGLevObjClass_LevelObject:
    case EGLevObjClass_Snd:
    case EGLevObjClass_LightsTrigger:
    case EGLevObjClass_GameSound:
    case EGLevObjClass_Replace:
    case EGLevObjClass_AppearEffect:
    case EGLevObjClass_SendMsgToBlackBar:
    case EGLevObjClass_SequenceTrigger:
        return true;
    default:
        return false;
    }
}

// Calls f for every level object of the holder (a frame or an object that holds objects) and of what
// they hold, depth first.
void ForEachObject(IGLVCAPI* pHolder, const std::function<void(CGLevelObject*)>& f)
{
    for (int i = 0; i < pHolder->GetObjectCount(); ++i)
    {
        Held<CGLevelObject> object(pHolder->GetObject(i));
        if (!object)
            continue;
        f(object.get());
        ForEachObject(object.get(), f);
    }
}

void ForEachFrame(CGLevelFrame* pFrame, const std::function<void(CGLevelFrame*)>& f)
{
    f(pFrame);
    for (int i = 0; i < pFrame->GetChildCount(); ++i)
    {
        Held<CGLevelFrame> child(pFrame->GetChild(i));
        ForEachFrame(child.get(), f);
    }
}

void ForEachControl(CGUIControl3* pControl, const std::function<void(CGUIControl3*)>& f)
{
    f(pControl);
    for (int i = 0; i < pControl->GetChildCount(); ++i)
    {
        Held<CGUIControl3> child(pControl->GetChild(i));
        if (child)
            ForEachControl(child.get(), f);
    }
}

class ExtremeValueSweep : public HudTest::HudDeviceTest
{
protected:
    void SetUp() override
    {
        HudDeviceTest::SetUp();
        // Every effect the build makes: the objects' materials draw with them.
        for (const auto& entry : std::filesystem::directory_iterator(FontTest::BuildDir() / "fx"))
        {
            std::error_code ec;
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), m_dir / entry.path().filename().string(),
                                           std::filesystem::copy_options::skip_existing, ec);
        }
        // The GUI folder is the game's: its string table names the fonts the windows and levels use.
        ASSERT_TRUE(m_manager->Init(nullptr, m_renderer, GfxPath("").c_str()));
        m_manager->SetScreenRect(0, 0, 800, 600);
        m_real = m_renderer->GetDevice();
        m_counting = new FontTest::CountingDevice(m_real);
        m_counting->drawPrimitives = false;
        m_swapRenderer->SwapDevice(m_counting);
    }
    void TearDown() override
    {
        if (m_real)
            m_swapRenderer->SwapDevice(m_real);
        HudDeviceTest::TearDown();
        delete m_counting;
    }

    // The sample game's files of the extension, in name order.
    std::vector<std::filesystem::path> GameFiles(const char* pszExtension) const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_callback.gfxFolder))
            if (entry.path().extension() == pszExtension)
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Runs the frame and checks what it handed on and counted; answers the primitives.
    std::int64_t RunFrame(const std::function<void()>& frame, const std::string& what)
    {
        const std::int64_t nWork = CGWorkMeter::Read();
        m_counting->primitives = 0;
        m_counting->triangleListPrimitives.clear();
        frame();
        EXPECT_LE(m_counting->primitives, kFewBudgets) << what << ": primitives";
        EXPECT_LE(CGWorkMeter::Read() - nWork, kFewBudgets) << what << ": work";
        return m_counting->primitives;
    }

    // One frame at the object's own values (where it must draw, unless its class draws nothing); then
    // every numeric property in turn at each value, a frame after each, and back to its own value.
    void Sweep(const std::string& what, CEditParams* pParams, bool blDraws,
               const std::function<void()>& frame)
    {
        const std::int64_t nOwn = RunFrame(frame, what);
        if (blDraws)
        {
            EXPECT_GT(nOwn, 0) << what << " draws nothing at its own values";
        }
        for (int i = 0; i < pParams->GetParamCount(); ++i)
        {
            const LPCWSTR pszName = pParams->GetParamName(i);
            CEditParamValue own;
            CEditParamValue probe;
            if (!pszName || !pParams->GetParam(pszName, own) || !Fill(own.m_nType, 0, probe))
                continue;
            std::set<int> ints; // 1e30, infinity and INT_MAX are one int
            for (const double v : kValues)
            {
                if (IsIntType(own.m_nType) && !ints.insert(AsInt(v)).second)
                    continue;
                CEditParamValue value;
                Fill(own.m_nType, v, value);
                pParams->SetParam(pszName, value);
                RunFrame(frame, what + " " + Text(pszName) + " = " + std::to_string(v));
            }
            pParams->SetParam(pszName, own);
        }
    }

    // Deals the object as a level deals its objects when it is loaded; the dice, which draw nothing
    // before a game, start one and throw.
    static void Deal(CGLevelObject* pObject)
    {
        pObject->Reset();
        if (pObject->m_nCLSID == EGLevObjClass_GameDice)
        {
            static_cast<CGGameDiceLevelObject*>(pObject)->Start();
            static_cast<CGGameDiceLevelObject*>(pObject)->Throw();
        }
    }

    // What a class needs beyond the game's set-up to draw: outlines shown and a region, a font and a
    // text, an object to show.
    void SetUpToDraw(CGLevelObject* pObject)
    {
        CEditParamValue value;
        switch (pObject->m_nCLSID)
        {
        case EGLevObjClass_ActiveRect:
            value.SetBool(true);
            pObject->SetParam(u"m_blEnableDrawing", value);
            break;
        case EGLevObjClass_ActiveMesh:
        {
            value.SetBool(true);
            pObject->SetParam(u"m_blEnableDrawing", value);
            Held<CGExpSimpleGeometryR> region(
                QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"region").Size(60, 40), m_renderer));
            static_cast<CGActiveMeshLevelObject*>(pObject)->TakeGeometry(region.get());
            break;
        }
        case EGLevObjClass_EditString:
            value.SetString(u"12345");
            pObject->SetParam(u"m_strValue", value);
            break;
        case EGLevObjClass_TextString:
            value.SetString(u"Font_small");
            pObject->SetParam(u"m_strFontName", value);
            value.SetString(u"Sweep text");
            pObject->SetParam(u"m_strLocID", value);
            break;
        case EGLevObjClass_Hint:
        {
            Held<CGLevelObject> shown(GELevel_CreateLevelObject(EGLevObjClass_Static));
            static_cast<CGStaticLevelObject*>(shown.get())->m_pGeometry =
                QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"shown").Size(60, 40), m_renderer);
            pObject->AddObject(shown.get());
            break;
        }
        default:
            break;
        }
    }
    // A movie loaded, a particle system running, a text shown in a screen area.
    static void SetUpToDraw(CGUIControl3* pControl)
    {
        CEditParamValue value;
        switch (pControl->m_nCLSID)
        {
        case EGUIClassID_Movie:
            static_cast<CGUIMovie3*>(pControl)->LoadMovie(u"Step1.mov");
            break;
        case EGUIClassID_PSRect:
            CGUIPSRect3::SpawnParticleSystem(u"sparkle.psf2", static_cast<CGUIPSRect3*>(pControl), 0.5f,
                                             0.5f);
            break;
        case EGUIClassID_BlackBar:
            value.SetString(u"Font_small");
            pControl->SetParam(u"m_strFontName", value);
            value.SetRect(CGRect(0, 0, 800, 600));
            pControl->SetParam(u"m_rcViewport", value);
            value.SetString(u"AboutTitle");
            pControl->SetParam(u"m_strTextID", value);
            pControl->SetText(u"AboutTitle");
            break;
        default:
            break;
        }
    }

    void SweepLevelObject(CGLevelObject* pObject)
    {
        SetUpToDraw(pObject);
        Sweep(Text(GELevel_GetLevelObjectClassName(pObject->m_nCLSID)), pObject,
              !DrawsNothing(pObject->m_nCLSID),
              [&]
              {
                  Deal(pObject);
                  pObject->OnTimeUpdate(++m_nStamp, 0.02f);
                  BeginFrame();
                  pObject->Render(m_renderer);
                  EndFrame();
              });
    }

    void SweepControl(CGUIControl3* pControl)
    {
        SetUpToDraw(pControl);
        Sweep(Text(GEGUI_GetClassName(pControl->m_nCLSID)), pControl, true,
              [&]
              {
                  pControl->Update(0.02f);
                  BeginFrame();
                  pControl->Render(m_renderer);
                  EndFrame();
              });
    }

    // The level objects: the first of each class in the sample game's levels, each level loaded in
    // turn, attached to the GUI manager (its fonts) and dealt as the game deals a level it loads; the
    // classes no level has, made by the factory and put in the root frame of the last.
    void SweepLevelObjects()
    {
        bool swept[GELEVEL_OBJECT_CLASS_COUNT] = {};
        const std::vector<std::filesystem::path> levels = GameFiles(".glv2");
        ASSERT_FALSE(levels.empty());
        for (std::size_t n = 0; n < levels.size(); ++n)
        {
            SCOPED_TRACE(levels[n].filename().string());
            Held<CGLevel> level(CGLevel::LoadFromFile(Utf8ToUtf16(levels[n].string()).c_str(), m_renderer,
                                                      m_manager, nullptr));
            ASSERT_TRUE(level);
            m_manager->SetLevel(level.get());
            WinSrand(42);
            level->ResetObjects();
            Held<CGLevelFrame> root(level->GetRootFrame());
            ForEachFrame(root.get(),
                         [&](CGLevelFrame* pFrame)
                         {
                             ForEachObject(pFrame,
                                           [&](CGLevelObject* pObject)
                                           {
                                               const int nClass = pObject->m_nCLSID;
                                               if (nClass < 0 || nClass >= GELEVEL_OBJECT_CLASS_COUNT ||
                                                   swept[nClass])
                                                   return;
                                               swept[nClass] = true;
                                               SweepLevelObject(pObject);
                                           });
                         });
            if (n + 1 == levels.size())
                for (int nClass = 0; nClass < GELEVEL_OBJECT_CLASS_COUNT; ++nClass)
                {
                    if (swept[nClass])
                        continue;
                    Held<CGLevelObject> object(GELevel_CreateLevelObject(nClass));
                    if (!object)
                        continue;
                    root->AddObject(object.get());
                    object->AttachResources(m_renderer, nullptr);
                    SweepLevelObject(object.get());
                }
            m_manager->SetLevel(nullptr);
            level->CleanUp();
        }
    }

    // The GUI controls: the first of each class in the game's windows, bound to a level as the game
    // binds its HUD; the classes no window has, made by the factory and put in a window of their own.
    // The garden holds inventory items; a target and a text item are added for the two lists.
    void SweepControls()
    {
        Held<CGLevel> level(
            CGLevel::LoadFromFile(GfxPath("L_garden.glv2").c_str(), m_renderer, m_manager, nullptr));
        ASSERT_TRUE(level);
        m_manager->SetLevel(level.get());
        level->ResetObjects();
        Held<CGTargetString> target(new CGTargetString);
        target->m_strID.Assign(u"sweep");
        target->m_strText.Assign(u"Sweep target");
        level->AddTarget(target.get(), false);
        Held<CGLevelFrame> root(level->GetRootFrame());
        {
            Held<CGLevelObject> item(GELevel_CreateLevelObject(EGLevObjClass_TextString));
            root->AddObject(item.get());
            SetUpToDraw(item.get());
        }
        bool sweptControl[kGUIClassIDs] = {};
        const auto sweepTree = [&](CGUIControl3* pTree)
        {
            pTree->SetLevelFrame(root.get());
            ForEachControl(pTree,
                           [&](CGUIControl3* pControl)
                           {
                               const int nClass = pControl->m_nCLSID;
                               if (nClass < 0 || nClass >= kGUIClassIDs || sweptControl[nClass])
                                   return;
                               sweptControl[nClass] = true;
                               SweepControl(pControl);
                           });
        };
        for (const std::filesystem::path& file : GameFiles(".gui3"))
        {
            Held<CGUIWnd3> wnd(m_manager->LoadWnd(Utf8ToUtf16(file.filename().string()).c_str(), 0));
            ASSERT_TRUE(wnd) << file;
            sweepTree(wnd.get());
        }
        CGUIWnd3* pWnd = InsertWnd(u"wnd_sweep");
        for (int nClass = 0; nClass < kGUIClassIDs; ++nClass)
        {
            if (sweptControl[nClass])
                continue;
            Held<CGUIControl3> control(GEGUI_CreateControl(nClass));
            if (!control)
                continue;
            pWnd->AddChild(control.get());
            sweepTree(control.get());
        }
        m_manager->SetLevel(nullptr);
        level->CleanUp();
    }

    IDirect3DDevice9* m_real = nullptr;
    FontTest::CountingDevice* m_counting = nullptr;
    int m_nStamp = 0;
};

TEST_F(ExtremeValueSweep, EveryClassHandsTheDeviceAFewBudgetsAFrameAtMost)
{
    SweepLevelObjects();
    SweepControls();
}

} // namespace
