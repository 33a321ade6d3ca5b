/*
 * Builds the game folder that the client tests start from: it creates the directories, copies the
 * built fx files, writes the startup files (logos, intro movie, GUI strings and the three
 * anti-click particle files) and writes or reads the user's config. Each writer builds its object
 * in memory, using a renderer without a device, and saves it with CGFile, so no drawing happens
 * here. The GameFolder constructor makes the directories that WriteStartupData and CopyBuiltGame
 * write into. WriteConfig and ConfigValue both go through the same config.cfg under UserFolder().
 */
#include "ClientData.h"

#include <gtest/gtest.h>

#include "BuildDir.h"
#include "Held.h"
#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "movie/MovieTestFixture.h"
#include "platform/Utf16.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/RenderTestFixture.h"
#include "tools/common/ImageEncode.h"

using namespace GE20;

namespace ClientTest
{

namespace
{

// CGFile takes wide paths, so the path goes through its UTF-8 string to UTF-16.
std::u16string Wide(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.string());
}

void WriteIntro(const std::filesystem::path& file)
{
    // Records only: a renderer without a device is enough to build them.
    Held<CGERenderer> renderer(new CGERenderer());
    Held<CGMovie> movie(new CGMovie());
    // One chunk per entry of CHUNK_COLOURS, each showing a single full-screen picture of that
    // colour.
    for (std::uint32_t colour : CHUNK_COLOURS)
    {
        CGMovieChunk* chunk = MovieTest::AddChunk(*movie.get());
        Held<CGMovieViewport> camera(chunk->GetViewport());
        camera->m_vCenterPoint = CGVector3(400, 300, 0);
        camera->m_fAspectRatio = 4.0f / 3.0f;
        camera->m_fWidth = 800.0f;
        // A view centred at (400, 300), 800 wide at 4:3, spanning -400..400 by -300..300, so the
        // 800 x 600 picture fills it exactly.
        camera->m_rcVisibleFrame = CGRect(-400, -300, 400, 300, 0);
        // Markers are stop points: a step from the start needs the one at 0.
        chunk->GetTimeMarkers().Add(0.0f);
        chunk->GetTimeMarkers().Add(CHUNK_MARKER);
        auto* picture = MovieTest::AddTo(
            *chunk, MovieTest::QuadLayer(renderer.get(), u"picture", 0, 0, 800, 600, colour));
        // The chunk lasts as long as its one controller, which holds the picture opaque.
        auto* hold =
            MovieTest::AddTo(*chunk, MovieTest::FloatCtrl(u"hold", 0.0f, CHUNK_SECONDS, 1.0f, 1.0f), 0);
        EXPECT_TRUE(hold->Bind(picture, u"m_fAlpha"));
    }
    // If Create fails, ASSERT_TRUE returns from this void function and no movie file is written.
    CGFile out;
    ASSERT_TRUE(out.Create(Wide(file).c_str()));
    EXPECT_TRUE(movie->Save(out));
    EXPECT_EQ(out.Close(), TRUE);
}

// One white square of PARTICLE_SIZE that stays where it is born and lives the given time, once.
void WriteParticles(CGERenderer* renderer, const std::filesystem::path& file, float seconds)
{
    Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_General, renderer));
    auto& e = static_cast<CGeneralParticleSystem*>(system.get())->GetParams();
    e.m_nParticlesCount = 1;
    e.m_nMaxLifeCycles = 1;
    // A zero-size birth area puts the particle at the emitter's origin, and with every velocity,
    // acceleration and force zeroed it stays there.
    e.m_rcBornArea = CGRect(0, 0, 0, 0);
    e.m_vInitVelocity = e.m_vInitVelocityDisp = e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce =
        CGVector3();
    e.m_fInitAngelVelocity = 0.0f;
    // Minimum and maximum are equal, so the lifetime is exactly the given seconds and the size
    // never changes from half of PARTICLE_SIZE.
    e.m_fLifeTime = {seconds, seconds};
    e.m_fStartSize = e.m_fMaxSize = {PARTICLE_SIZE / 2, PARTICLE_SIZE / 2};
    e.m_fInitSizeVelocity = e.m_fInitSizeVelocityDisp = e.m_fInitSizeAccel = e.m_fInitSizeAccelDisp = 0.0f;
    auto* exp = new CGParticleExpMaterial();
    exp->m_anStates[EGParticleState_ZEnable] = 0;
    CGERMaterial* material = GERender_CreateMaterial(renderer, exp);
    // The material takes what it needs from exp, so the function drops its own reference here, and
    // drops the material's once the system has it.
    exp->Release();
    static_cast<CGeneralParticleSystem*>(system.get())->SetMaterial(material);
    material->Release();
    CGFile out;
    ASSERT_TRUE(out.Create(Wide(file).c_str()));
    EXPECT_TRUE(GEParticle_SaveToStream(system.get(), out));
    EXPECT_EQ(out.Close(), TRUE);
}

// The GUI string table: the window title.
void WriteGuiStrings(const std::filesystem::path& file)
{
    Held<CStrLocTable> table(new CStrLocTable());
    table->SetString(u"AppWndTitle", u"Zub");
    CGFile out;
    ASSERT_TRUE(out.Create(Wide(file).c_str()));
    EXPECT_TRUE(table->WriteText(out));
    EXPECT_EQ(out.Close(), TRUE);
}

} // namespace

GameFolder::GameFolder()
{
    for (const std::filesystem::path& folder : {Gfx(), Snd(), Fx(), AppData()})
        std::filesystem::create_directories(folder);
    std::filesystem::copy(BuildDir() / "fx", Fx(), std::filesystem::copy_options::recursive);
}

void GameFolder::WriteStartupData(bool withLogos, bool withIntro)
{
    if (withLogos)
    {
        m_dir.Write("logo_1.jpg", LogoPng(LOGO1_COLOUR));
        m_dir.Write("logo_2.jpg", LogoPng(LOGO2_COLOUR));
    }
    if (withIntro)
        WriteIntro(Gfx() / "Intro.mov");
    WriteGuiStrings(Gfx() / "default.loc");
    // One device-less renderer serves all three particle files.
    Held<CGERenderer> renderer(new CGERenderer());
    // The hole and glass effects live HOLE_SECONDS and the cursor lives CURSOR_SECONDS.
    WriteParticles(renderer.get(), Gfx() / "antiClick_hole.psf2", HOLE_SECONDS);
    WriteParticles(renderer.get(), Gfx() / "antiClick_glass.psf2", HOLE_SECONDS);
    WriteParticles(renderer.get(), Gfx() / "antiClick_cursor.psf2", CURSOR_SECONDS);
}

bool GameFolder::CopyBuiltGame()
{
    const auto options =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    // The error_code overloads do not throw; any failure makes the result false, but copying goes
    // on for the rest.
    bool copied = true;
    std::error_code ec;
    for (const std::filesystem::path& folder : {Gfx(), Snd()})
    {
        // Copies the build folder's directory that has the same final name as the target folder,
        // replacing files already there.
        std::filesystem::copy(BuildDir() / folder.filename(), folder, options, ec);
        copied = copied && !ec;
    }
    // Top-level .jpg files of the build folder go to the game's root. copy_file runs before the
    // "&& copied" check, so it is still tried after an earlier failure.
    for (const auto& entry : std::filesystem::directory_iterator(BuildDir()))
        if (entry.is_regular_file() && entry.path().extension() == ".jpg")
            copied = std::filesystem::copy_file(entry.path(), Root() / entry.path().filename(),
                                                std::filesystem::copy_options::overwrite_existing, ec) &&
                     copied;
    return copied;
}

void GameFolder::WriteConfig(const std::string& lines)
{
    std::filesystem::create_directories(UserFolder());
    // m_dir is given the path relative to Root(), not the absolute one.
    m_dir.WriteUtf16((UserFolder() / "config.cfg").lexically_relative(Root()).string(), Utf8ToUtf16(lines));
}

std::string GameFolder::ConfigValue(const std::string& key) const
{
    Held<CStrLocTable> table(new CStrLocTable());
    CGFile file;
    // A missing config file, unreadable text or an absent key all give an empty string.
    if (!file.Open(Wide(UserFolder() / "config.cfg").c_str(), GENERIC_READ) ||
        !table->ReadText(file, false, false))
        return {};
    const WCHAR* value = table->GetString(Utf8ToUtf16(key).c_str());
    return value ? Utf16ToUtf8(value) : std::string();
}

std::string LogoPng(std::uint32_t colour)
{
    // Integer division floors an odd margin: with a width of 101 and a mark of 20, left is 40,
    // leaving 41 pixels on the right.
    const int left = (LOGO_WIDTH - LOGO_MARK_SIZE) / 2;
    const int top = (LOGO_HEIGHT - LOGO_MARK_SIZE) / 2;
    const RenderTest::Picture picture = RenderTest::MakePicture(
        LOGO_WIDTH, LOGO_HEIGHT,
        [&](int x, int y)
        {
            // The ranges are half-open, so the mark is exactly LOGO_MARK_SIZE pixels on each side.
            const bool mark = x >= left && x < left + LOGO_MARK_SIZE && y >= top && y < top + LOGO_MARK_SIZE;
            return mark ? LOGO_MARK_COLOUR : colour;
        });
    return RenderTest::EncodePng(picture);
}

} // namespace ClientTest
