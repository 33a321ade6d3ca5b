// A save whose bytes do not all reach the disk answers false, as on a full disk: the writers of the
// foundation's records, strings, text tables and the configuration file are cut one byte short of their
// whole record.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScopedFileSizeLimit.h"
#include "TempDir.h"
#include "core/Controlable.h"
#include "core/GFile.h"
#include "core/GString.h"
#include "core/KeyTrack.h"
#include "core/ScalarFunction.h"
#include "core/StrLocTable.h"
#include "core/TimeFunction.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

// A controller over floats that is its own target, enough for a binding record.
class CWriteTestControl : public CGControlable
{
public:
    int GetCLSID() override { return 0x4F1; }
    void* GetObjectPtr() override { return this; }
    EGParamType GetParamType(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_fValue") ? EGParamType_Float : EGParamType_None;
    }
    LPCWSTR GetControlID() override { return u"layer"; }
    bool AcceptsParamType(int nType) override { return nType == EGParamType_Float; }
};

struct WriteCase
{
    const char* what;
    // Writes the record into the file named (the configuration writes its own file in the folder).
    std::function<bool(const std::u16string& path)> save;
};

bool SaveThrough(const std::u16string& path, const std::function<bool(CGFile&)>& write)
{
    CGFile file;
    if (!file.Create(path.c_str()))
        return false;
    const bool ok = write(file);
    file.Close();
    return ok;
}

} // namespace

TEST(RecordWriteAnswersTest, ASaveCutShortAnswersFalse)
{
    TempDir dir;
    ScopedCurrentDir cwd(dir.Path());

    CGEllipseTimeFinction ellipse;
    CGSplineVectorFinction spline;
    for (float x : {0.0f, 100.0f, 200.0f})
        spline.AddKey(CGVector3(x, 0.0f, 0.0f));
    CGSplineScalarFinction scalar;
    scalar.AddArrayElement(u"m_arrPoints");
    scalar.AddArrayElement(u"m_arrPoints");
    TGKeyTrack track;
    track.InsertKey(0.0f, CGColor(1, 0, 0, 1));
    track.InsertKey(1.0f, CGColor(0, 0, 1, 1));
    auto* pControl = new CWriteTestControl;
    ASSERT_TRUE(pControl->Bind(pControl, u"m_fValue"));
    CGString text(u"a text record");
    CStrLocTable* pConfig = new CStrLocTable;
    pConfig->SetString(u"SoundFX", u"0.5");
    pConfig->SetString(u"CurUserProfile", u"Ann");

    const WriteCase cases[] = {
        {"ellipse",
         [&](const std::u16string& p) { return SaveThrough(p, [&](CGFile& f) { return ellipse.Save(f); }); }},
        {"spline",
         [&](const std::u16string& p) { return SaveThrough(p, [&](CGFile& f) { return spline.Save(f); }); }},
        {"scalar",
         [&](const std::u16string& p) { return SaveThrough(p, [&](CGFile& f) { return scalar.Save(f); }); }},
        {"key track",
         [&](const std::u16string& p) { return SaveThrough(p, [&](CGFile& f) { return track.Save(f); }); }},
        {"bindings", [&](const std::u16string& p)
         { return SaveThrough(p, [&](CGFile& f) { return pControl->SaveBindings(f); }); }},
        {"string",
         [&](const std::u16string& p) { return SaveThrough(p, [&](CGFile& f) { return text.Write(f); }); }},
        {"text table", [&](const std::u16string& p)
         { return SaveThrough(p, [&](CGFile& f) { return pConfig->WriteText(f); }); }},
        {"configuration", [&](const std::u16string&) { return GELoc_SaveConfig(pConfig); }},
    };
    for (const WriteCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) == "configuration" ? "config.cfg" : "record.bin";
        const std::u16string path = Utf8ToUtf16((dir / name).string());
        ASSERT_TRUE(c.save(path));
        const std::string whole = dir.Read(name);
        ASSERT_GT(whole.size(), 1u);

        bool saved = true;
        {
            ScopedFileSizeLimit limit(whole.size() - 1);
            ASSERT_TRUE(limit.IsSet());
            saved = c.save(path);
        }
        EXPECT_FALSE(saved);
        // The file made whole before stays as it was.
        EXPECT_EQ(dir.Read(name), whole);
    }

    pControl->ClearBindings();
    pControl->Release();
    pConfig->Release();
}
