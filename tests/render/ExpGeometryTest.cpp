#include "render/ExpGeometry.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ExpRecordBytes.h"

using namespace GE20;
using ExpRecordTest::Bytes;

namespace
{

SGExpFace MakeFace(float x, float y, float z0, float z1, float z2)
{
    SGExpFace face;
    face.v[0].Set(x, y, z0, 0xFF102030u, 0.0f, 0.0f);
    face.v[1].Set(x + 10.0f, y, z1, 0x80FFFFFFu, 1.0f, 0.0f);
    face.v[2].Set(x, y + 10.0f, z2, 0x00000000u, 0.0f, 1.0f);
    return face;
}

CGMatrix4 Translation(float x, float y, float z)
{
    CGMatrix4 m;
    m.SetTranslation(x, y, z);
    return m;
}

class ExpGeometryRecord : public ExpRecordTest::RecordFileTest
{
protected:
    CGExpSimpleGeometry* ReadBack(const std::string& bytes, long long* pRemaining = nullptr)
    {
        CGFile file;
        OpenBytes(file, bytes, "back.bin");
        CGExpGeometry* p = GEExp_ReadGeometry(file);
        if (pRemaining)
            *pRemaining = Remaining(file);
        if (!p)
            return nullptr;
        EXPECT_EQ(p->GetClassID(), 1);
        return static_cast<CGExpSimpleGeometry*>(p);
    }
};

} // namespace

// A written geometry has the documented layout, and reads back with every field equal, for each
// material kind and without a material.
TEST_F(ExpGeometryRecord, WriteAndReadBack)
{
    for (int kind = 0; kind <= 5; ++kind)
    {
        SCOPED_TRACE(kind);
        CGExpSimpleGeometry geometry;
        geometry.SetID(u"door_open");
        CGMatrix4 world;
        world.SetScaleRotationTranslation(CGVector3(2, 3, 1), CGVector3(0, 0, 0.5f),
                                          CGVector3(10, 20, 0.25f));
        geometry.m_mtrxWorld = world;
        geometry.m_dwColor = 0x80FF4020u;
        geometry.m_fAlpha = 0.5f;
        TVFG* pVFG = new TVFG();
        pVFG->AppendFace(MakeFace(0, 0, 0.5f, 0.25f, 0.75f));
        pVFG->AppendFace(MakeFace(5, 5, 0.1f, 0.2f, 0.3f));
        CGExpMaterial* pMaterial = GEExp_CreateMaterial(kind);
        if (auto* pSimple = GEExp_MaterialCast<CGSimpleExpMaterial>(pMaterial))
            pSimple->m_strTexDiffuse.Assign(u"door.png");
        pVFG->SetMaterial(pMaterial);
        if (pMaterial)
            pMaterial->Release();
        EXPECT_TRUE(geometry.SetVFG(pVFG));
        pVFG->Release();

        const std::string bytes = WriteWith([&](CGFile& f) { return geometry.Write(f); });

        // Class id, base version, ID, version 2, matrix, mesh flag.
        Bytes head;
        head.Int(1).Int(1).Str(u"door_open").Int(2);
        head.s.append(reinterpret_cast<const char*>(&world), 64);
        head.Int(1).Int(pMaterial ? 1 : 0);
        ASSERT_GE(bytes.size(), head.s.size());
        EXPECT_EQ(bytes.substr(0, head.s.size()), head.s);
        // Faces, colour and alpha close the record.
        Bytes tail;
        tail.Int(2);
        tail.s.append(reinterpret_cast<const char*>(pVFG->GetFaces()), 2 * 72);
        tail.Int(static_cast<std::int32_t>(0x80FF4020u)).Float(0.5f);
        EXPECT_EQ(bytes.substr(bytes.size() - tail.s.size()), tail.s);

        long long remaining = -1;
        CGExpSimpleGeometry* pRead = ReadBack(bytes, &remaining);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(remaining, 0);
        EXPECT_EQ(std::u16string(pRead->GetID()), u"door_open");
        EXPECT_EQ(pRead->m_mtrxWorld, world);
        EXPECT_EQ(pRead->m_dwColor, 0x80FF4020u);
        EXPECT_EQ(pRead->m_fAlpha, 0.5f);
        TVFG* pReadVFG = pRead->GetVFG();
        ASSERT_NE(pReadVFG, nullptr);
        ASSERT_EQ(pReadVFG->GetFaceCount(), 2);
        EXPECT_EQ(std::memcmp(pReadVFG->GetFaces(), pVFG->GetFaces(), 2 * 72), 0);
        CGExpMaterial* pReadMaterial = pReadVFG->GetMaterial();
        if (kind == 0)
        {
            EXPECT_EQ(pReadMaterial, nullptr);
        }
        else
        {
            ASSERT_NE(pReadMaterial, nullptr);
            EXPECT_EQ(pReadMaterial->GetKind(), kind);
        }
        if (auto* pSimple = GEExp_MaterialCast<CGSimpleExpMaterial>(pReadMaterial))
        {
            EXPECT_EQ(std::u16string(pSimple->m_strTexDiffuse.GetText()), u"door.png");
        }
        pReadVFG->Release();
        pRead->Release();
    }
}

// Version 1 ends after the mesh: colour and alpha keep their construction values. Any non-zero mesh
// flag means a mesh.
TEST_F(ExpGeometryRecord, VersionOneAndMeshFlags)
{
    Bytes b;
    b.Int(1).Int(1).Str(u"old").Int(1);
    const CGMatrix4 world = Translation(1, 2, 3);
    b.s.append(reinterpret_cast<const char*>(&world), 64);
    b.Int(7).Int(0).Int(1).Face(0.5f, 0.5f, 0.5f);
    b.Int(0x11223344); // not part of a version-1 record
    long long remaining = -1;
    CGExpSimpleGeometry* p = ReadBack(b.s, &remaining);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(remaining, 4);
    EXPECT_EQ(p->m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(p->m_fAlpha, 1.0f);
    EXPECT_EQ(p->m_mtrxWorld, world);
    ASSERT_NE(p->PeekVFG(), nullptr);
    EXPECT_EQ(p->PeekVFG()->GetFaceCount(), 1);
    EXPECT_EQ(p->PeekVFG()->GetMaterial(), nullptr);
    p->Release();
}

// Class ids other than 1 give null after consuming only the id; a closed file gives null.
TEST_F(ExpGeometryRecord, OtherClassIdsAreNotRead)
{
    for (int id : {0, 2, -1})
    {
        SCOPED_TRACE(id);
        long long remaining = -1;
        EXPECT_EQ(ReadBack(Bytes().Int(id).Int(1).Str(u"x").s, &remaining), nullptr);
        EXPECT_EQ(remaining, 4 + 6);
    }
    CGFile closed;
    EXPECT_EQ(GEExp_ReadGeometry(closed), nullptr);
    CGExpSimpleGeometry geometry;
    EXPECT_FALSE(geometry.Write(closed));
    EXPECT_FALSE(geometry.Read(closed));
    TVFG vfg;
    EXPECT_FALSE(vfg.Write(closed));
    EXPECT_FALSE(vfg.Read(closed));
}

// Mesh records: counts of zero or below read no face; an unknown material kind leaves the mesh
// without a material and the stream after the kind; a record cut short (a face count beyond the end
// of the file) answers false with the whole faces before the cut, consumed to the end of the file,
// and without room made for the count.
TEST_F(ExpGeometryRecord, MeshRecordCases)
{
    const struct
    {
        const char* name;
        std::string bytes;
        bool ok;
        int faces;
        bool material;
    } cases[] = {
        {"zero faces", Bytes().Int(0).Int(0).s, true, 0, false},
        {"negative count", Bytes().Int(0).Int(-5).s, true, 0, false},
        {"unknown material kind", Bytes().Int(1).Int(9).Int(1).Face(1, 2, 3).s, true, 1, false},
        {"simple material", Bytes().Int(1).Int(1).Int(1).Str(u"").Str(u"").Int(1).Face(1, 2, 3).s, true, 1,
         true},
        {"count beyond the file", Bytes().Int(0).Int(0x7FFFFFFF).Face(1, 2, 3).s, false, 1, false},
        {"count one above the file", Bytes().Int(0).Int(3).Face(1, 2, 3).Face(1, 2, 3).s, false, 2, false},
        {"missing count", Bytes().Int(0).s, false, 0, false},
        {"truncated faces", Bytes().Int(0).Int(2).Face(1, 2, 3).Face(4, 5, 6).s.substr(0, 8 + 72 + 40), false,
         1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGFile file;
        OpenBytes(file, c.bytes);
        TVFG vfg;
        EXPECT_EQ(vfg.Read(file), c.ok);
        EXPECT_EQ(vfg.GetFaceCount(), c.faces);
        EXPECT_EQ(vfg.GetMaterial() != nullptr, c.material);
        EXPECT_EQ(Remaining(file), 0);
        EXPECT_LT(vfg.m_arrayFaces.GetCapacity(), 64);
        EXPECT_EQ(GEExp_MeshMinZ(&vfg, nullptr), c.faces ? 1.0f : 1e38f);
    }

    // A count that fits is read with one growth to the count plus the grow step.
    CGFile file;
    Bytes many;
    many.Int(0).Int(20);
    for (int i = 0; i < 20; ++i)
        many.Face(1, 2, 3);
    OpenBytes(file, many.s, "many.bin");
    TVFG vfg;
    EXPECT_TRUE(vfg.Read(file));
    EXPECT_EQ(vfg.GetFaceCount(), 20);
    EXPECT_EQ(vfg.m_arrayFaces.GetCapacity(), 28);
}

// A geometry whose mesh record is short still answers the object with what was read.
TEST_F(ExpGeometryRecord, ShortMeshStillGivesTheGeometry)
{
    Bytes b;
    b.Int(1).Int(1).Str(u"cut").Int(2);
    const CGMatrix4 world = Translation(4, 5, 6);
    b.s.append(reinterpret_cast<const char*>(&world), 64);
    b.Int(1).Int(0).Int(2).Face(0.5f, 0.5f, 0.5f);
    CGExpSimpleGeometry* p = ReadBack(b.s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_mtrxWorld, world);
    ASSERT_NE(p->PeekVFG(), nullptr);
    EXPECT_EQ(p->PeekVFG()->GetFaceCount(), 1);
    EXPECT_EQ(p->m_dwColor, 0xFFFFFFFFu);
    p->Release();

    // A corrupt ID record ends the read with the geometry empty.
    CGExpSimpleGeometry* pBadID = ReadBack(Bytes().Int(1).Int(1).Int(1000).s);
    ASSERT_NE(pBadID, nullptr);
    EXPECT_EQ(std::u16string(pBadID->GetID()), u"");
    EXPECT_EQ(pBadID->PeekVFG(), nullptr);
    pBadID->Release();
}

TEST(ExpGeometry, MinimumZ)
{
    CGExpSimpleGeometry geometry;
    EXPECT_EQ(geometry.GetMinZ(), 1e38f);
    EXPECT_EQ(geometry.GetMinZ(Translation(0, 0, -5)), 1e38f);
    std::uint32_t bits = 0;
    const float noMinZ = GEEXP_NO_MIN_Z;
    std::memcpy(&bits, &noMinZ, 4);
    EXPECT_EQ(bits, 0x7E967699u);

    TVFG* pVFG = new TVFG();
    geometry.SetVFG(pVFG);
    pVFG->Release();
    EXPECT_EQ(geometry.GetMinZ(), 1e38f); // a mesh without faces

    pVFG->AppendFace(MakeFace(0, 0, 0.5f, 0.25f, 0.75f));
    pVFG->AppendFace(MakeFace(0, 0, 0.3f, 0.9f, 0.4f));
    EXPECT_EQ(geometry.GetMinZ(), 0.25f);
    // The world matrix applies first, then the given matrix.
    geometry.m_mtrxWorld.SetScaling(1, 1, 2);
    EXPECT_FLOAT_EQ(geometry.GetMinZ(), 0.25f); // the form without a matrix uses the stored z
    EXPECT_FLOAT_EQ(geometry.GetMinZ(Translation(0, 0, -1)), 0.5f - 1.0f);
}

TEST(ExpGeometry, IdsMeshesAndClear)
{
    CGExpSimpleGeometry geometry;
    EXPECT_EQ(geometry.GetClassID(), 1);
    EXPECT_EQ(geometry.m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(geometry.m_fAlpha, 1.0f);
    EXPECT_TRUE(geometry.SetIDAnsi("caf\xC3\xA9"));
    EXPECT_EQ(std::u16string(geometry.GetID()), u"caf\u00E9");
    EXPECT_TRUE(geometry.SetID(u"wide"));
    EXPECT_EQ(std::u16string(geometry.GetID()), u"wide");

    TVFG* pVFG = new TVFG();
    EXPECT_TRUE(geometry.SetVFG(pVFG));
    EXPECT_EQ(pVFG->GetRefCount(), 2);
    TVFG* pGot = geometry.GetVFG();
    EXPECT_EQ(pGot, pVFG);
    EXPECT_EQ(pVFG->GetRefCount(), 3);
    pGot->Release();

    geometry.m_mtrxWorld.SetScaling(2, 2, 2);
    geometry.m_dwColor = 0x12345678u;
    geometry.ClearID();
    EXPECT_EQ(pVFG->GetRefCount(), 1);
    EXPECT_EQ(geometry.PeekVFG(), nullptr);
    CGMatrix4 identity;
    identity.SetIdentity();
    EXPECT_EQ(geometry.m_mtrxWorld, identity);
    EXPECT_EQ(std::u16string(geometry.GetID()), u"");
    EXPECT_EQ(geometry.m_dwColor, 0x12345678u);

    EXPECT_TRUE(geometry.SetVFG(pVFG));
    EXPECT_FALSE(geometry.SetVFG(nullptr));
    EXPECT_EQ(geometry.PeekVFG(), nullptr);
    pVFG->Release();

    EXPECT_EQ(std::u16string(GEExp_GetGeometryClassName(0)), u"GExpGeometry");
    EXPECT_EQ(std::u16string(GEExp_GetGeometryClassName(1)), u"GExpSimpleGeometry");
    EXPECT_EQ(GEExp_GetGeometryClassName(2), nullptr);
}
