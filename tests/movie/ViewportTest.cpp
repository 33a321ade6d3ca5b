// The movie camera: its record (a version-1 record's frame), properties, camera rectangle and matrix,
// and which cameras can be drawn.

#include <cmath>
#include <limits>

#include "MovieTestFixture.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace MovieTest;

class MovieViewportRecordTest : public ExpRecordTest::RecordFileTest
{
};

// A version-1 record of width 800 and aspect 2 has the frame (-400, -200, 400, 200); a version-2 record
// reads back as written; a record cut short does not read.
TEST_F(MovieViewportRecordTest, Records)
{
    using ExpRecordTest::Bytes;
    CGFile v1;
    OpenBytes(v1, Bytes().Int(1).Str(u"Cam").Float(10).Float(20).Float(30).Float(2).Float(800).Float(0.5f).s);
    CGMovieViewport camera;
    ASSERT_TRUE(camera.Load(v1));
    EXPECT_EQ(std::u16string(camera.GetControlID()), u"Cam");
    EXPECT_EQ(camera.m_vCenterPoint, CGVector3(10, 20, 30));
    EXPECT_EQ(camera.m_rcVisibleFrame, CGRect(-400, -200, 400, 200, 0));

    camera.m_rcVisibleFrame = CGRect(1, 2, 3, 4, 5);
    const std::string written = WriteWith([&](CGFile& f) { return camera.Save(f); });
    EXPECT_EQ(written, Bytes()
                           .Int(2)
                           .Str(u"Cam")
                           .Float(10)
                           .Float(20)
                           .Float(30)
                           .Float(2)
                           .Float(800)
                           .Float(0.5f)
                           .Float(1)
                           .Float(2)
                           .Float(3)
                           .Float(4)
                           .Float(5)
                           .s);
    CGFile cut;
    OpenBytes(cut, written.substr(0, written.size() - 1), "cut.bin");
    CGMovieViewport other;
    EXPECT_FALSE(other.Load(cut));
    CGFile closed;
    EXPECT_FALSE(other.Load(closed));
    EXPECT_FALSE(other.Save(closed));
}

// The property table; the angle in degrees; each set takes only its own type.
TEST(MovieViewportTest, Properties)
{
    CGMovieViewport camera;
    MaterialTest::ExpectParamTable(
        camera, {
                    {u"Movie Viewport properties", EGParamType_GroupBegin, u"Movie Viewport properties"},
                    {u"m_strID", EGParamType_String, u"ObjectID"},
                    {u"m_vCenterPoint", EGParamType_Vector3, u"Center Point"},
                    {u"m_fAspectRatio", EGParamType_Float, u"Aspect Ratio"},
                    {u"m_fWidth", EGParamType_Float, u"Width"},
                    {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
                    {u"m_rcVisibleFrame", EGParamType_Rect, u"HELPER: Visible Frame"},
                    {u"__Movie Viewport properties", EGParamType_GroupEnd, u"__Movie Viewport properties"},
                });
    SetFloat(camera, u"m_fAngleZ", 90.0f);
    EXPECT_FLOAT_EQ(camera.m_fAngleZ, 1.5707963f);
    EXPECT_FLOAT_EQ(GetFloat(camera, u"m_fAngleZ"), 90.0f);
    CEditParamValue value;
    value.SetInt(3);
    for (const char16_t* name :
         {u"m_strID", u"m_vCenterPoint", u"m_fAspectRatio", u"m_fWidth", u"m_fAngleZ", u"m_rcVisibleFrame"})
        EXPECT_FALSE(camera.SetParam(name, value)) << Utf16ToUtf8(name);
    value.SetRect(CGRect(1, 2, 3, 4, 5));
    EXPECT_TRUE(camera.SetParam(u"m_rcVisibleFrame", value));
    EXPECT_EQ(camera.m_rcVisibleFrame, CGRect(1, 2, 3, 4, 5));
    EXPECT_EQ(camera.GetParamPtr(u"m_fWidth"), &camera.m_fWidth);
    EXPECT_EQ(camera.GetParamPtr(u"m_vCenterPoint"), &camera.m_vCenterPoint.x);
    EXPECT_EQ(camera.GetParamPtr(u"m_rcVisibleFrame"), nullptr);
    EXPECT_FALSE(camera.AcceptsParamType(EGParamType_Float));
    EXPECT_EQ(camera.GetCLSID(), 512);
}

// The camera rectangle ignores the centre and the angle; the matrix turns, then moves to the centre.
// A camera of no width or aspect, or whose height is not a number other than 0, cannot be drawn; a
// negative width or aspect gives a mirrored rectangle.
TEST(MovieViewportTest, CameraShapes)
{
    CGMovieViewport camera;
    camera.m_vCenterPoint = CGVector3(100, 50, 0);
    camera.m_fAngleZ = 1.5707963f;
    camera.m_fAspectRatio = 2.0f;
    EXPECT_EQ(GEMovie_GetCameraRect(camera), CGRect(-400, -200, 400, 200, 0));
    CGVector3 p(10, 0, 0);
    p.TransformCoord(GEMovie_GetViewportMatrix(camera));
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 60.0f, 1e-4f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float width, aspect;
        bool drawable;
        CGRect rect;
    } cases[] = {
        {800, 1, true, CGRect(-400, -400, 400, 400, 0)},
        {-800, 1, true, CGRect(400, 400, -400, -400, 0)},
        {800, -2, true, CGRect(-400, 200, 400, -200, 0)},
        {0, 1, false, CGRect()},
        {800, 0, false, CGRect()},
        {nan, 1, false, CGRect()},
        {800, nan, false, CGRect()},
        {inf, 1, false, CGRect()},
        {1e38f, 1e-38f, false, CGRect()},
        {1e-38f, 1e38f, false, CGRect()},
    };
    for (const auto& c : cases)
    {
        camera.m_fWidth = c.width;
        camera.m_fAspectRatio = c.aspect;
        EXPECT_EQ(camera.IsDrawable(), c.drawable) << c.width << " " << c.aspect;
        EXPECT_EQ(GEMovie_GetCameraRect(camera), c.rect) << c.width << " " << c.aspect;
    }
    // Without a device there is no viewport to map through.
    CGVector2 out;
    EXPECT_FALSE(GEMovie_GameToDevice(nullptr, CGVector2(1, 1), out));
    Held<CGERenderer> bare(new CGERenderer());
    EXPECT_FALSE(GEMovie_GameToDevice(bare.get(), CGVector2(1, 1), out));
}
