// The kind blocks of the text, particle and animation layers across their versions: the text block's
// viewport byte in version 2 only, the particle block's emitter byte from version 2 and a presence word
// of any non-zero value, the animation block's draw-filtered byte from version 2.

#include "MovieTestFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "movie/MovieLayerFactory.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"

using namespace GE20;
using namespace MovieTest;
using ExpRecordTest::Bytes;

namespace
{

class MovieLayerKindRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    // The layer read from the bytes (null when it does not read), with nothing left behind it.
    CGMovieLayer* Read(const std::string& bytes)
    {
        CGFile file;
        OpenBytes(file, bytes);
        CGMovieLayer* layer = GEMovie_ReadLayer(file, m_chunk.chunk, m_renderer.get(), nullptr);
        if (layer)
        {
            EXPECT_EQ(Remaining(file), 0);
        }
        return layer;
    }

    ChunkHolder m_chunk;
    Held<CGERenderer> m_renderer{new CGERenderer()};
};

} // namespace

// A text block of versions 1 to 3 over a base block that leaves viewport space off: only version 2
// carries the extra byte (here on); both ids read in order.
TEST_F(MovieLayerKindRecordTest, TextBlockVersions)
{
    for (int version : {1, 2, 3})
    {
        SCOPED_TRACE(version);
        Bytes b = Transform(LayerHead(Bytes(), EGMovieLayerKind_Text, u"t").Int(version))
                      .Float(-100)
                      .Float(-20)
                      .Float(100)
                      .Float(20)
                      .Float(0.5f)
                      .Str(u"Font_subtitle")
                      .Int(static_cast<std::int32_t>(0xFF80FF80u))
                      .Int(0x401)
                      .Byte(1);
        if (version == 2)
            b.Byte(1);
        Held<CGMovieLayer> layer(Read(b.Int(2).Str(u"first").Str(u"second").s));
        ASSERT_TRUE(layer);
        auto* text = static_cast<CGTextMovieLayer*>(layer.get());
        EXPECT_EQ(text->IsViewportSpace(), version == 2);
        EXPECT_EQ(text->m_rcTextArea, CGRect(-100, -20, 100, 20, 0.5f));
        EXPECT_EQ(std::u16string(text->m_strFontName.GetText()), u"Font_subtitle");
        EXPECT_EQ(text->m_dwFontColor, 0xFF80FF80u);
        EXPECT_EQ(text->m_dwFontTextParams, 0x401u);
        EXPECT_TRUE(text->m_blDrawRect);
        ASSERT_EQ(text->GetStringIDs().GetCount(), 2);
        EXPECT_EQ(std::u16string(text->GetStringIDs().GetAt(1)->GetText()), u"second");
        EXPECT_EQ(text->GetTextBlock().GetLineCount(), 0) << "laid out only when activated";
    }
}

// A particle block: version 1 has no emitter byte; a presence word of any non-zero value reads the
// system that follows (reset, not held), 0 reads none; written back it is a version-2 block with a
// presence of 1.
TEST_F(MovieLayerKindRecordTest, ParticleBlock)
{
    CParticleSystem* source = GEParticle_CreateByClassID(EGParticleClass_Ext, m_renderer.get());
    source->SetBornCounts(3, 9);
    const std::string system =
        WriteWith([&](CGFile& f) { return GEParticle_SaveToStream(source, f); }, "ps.bin");
    source->Release();
    const struct
    {
        int version;
        int presence;
        bool moves;
    } cases[] = {{1, 7, false}, {2, -1, true}, {2, 0, true}, {1, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", presence " << c.presence);
        Bytes b = Transform(LayerHead(Bytes(), EGMovieLayerKind_PS, u"p").Int(c.version));
        if (c.version >= 2)
            b.Byte(c.moves ? 1 : 0);
        b.Int(c.presence);
        if (c.presence)
            b.Raw(system);
        Held<CGMovieLayer> layer(Read(b.s));
        ASSERT_TRUE(layer);
        auto* ps = static_cast<CGPSMovieLayer*>(layer.get());
        EXPECT_EQ(ps->m_blMoveEmitterPos, c.moves);
        ASSERT_EQ(ps->PeekParticleSystem() != nullptr, c.presence != 0);
        EXPECT_FALSE(ps->IsPaused());
        if (!c.presence)
            continue;
        EXPECT_EQ(ps->PeekParticleSystem()->GetClassID(), EGParticleClass_Ext);
        EXPECT_EQ(ps->PeekParticleSystem()->GetMaxBornCount(), 9);
        Bytes expected =
            Transform(LayerHead(Bytes(), EGMovieLayerKind_PS, u"p").Int(2)).Byte(c.moves ? 1 : 0).Int(1);
        EXPECT_EQ(WriteWith([&](CGFile& f) { return layer->Save(f); }), expected.Raw(system).s);
    }
}

// An animation block: version 1 has no draw-filtered byte and leaves the layer unfiltered; version 2
// reads it after the embedded block.
TEST_F(MovieLayerKindRecordTest, AnimationBlock)
{
    CGSpriteAnimation* source = AnimTest::MakeTimeline({0.5f, 0.5f}, GESPRITEANIM_LOOP);
    const std::string block = WriteWith([&](CGFile& f) { return source->Save(f); }, "anim.bin");
    source->Release();
    for (int version : {1, 2})
    {
        SCOPED_TRACE(version);
        Bytes b = Transform(LayerHead(Bytes(), EGMovieLayerKind_Anim, u"a").Int(version)).Int(3).Raw(block);
        if (version == 2)
            b.Byte(1);
        Held<CGMovieLayer> layer(Read(b.s));
        ASSERT_TRUE(layer);
        auto* anim = static_cast<CGAnimMovieLayer*>(layer.get());
        ASSERT_NE(anim->PeekAnimation(), nullptr);
        EXPECT_EQ(anim->PeekAnimation()->GetFrameCount(), 2);
        EXPECT_EQ(anim->IsDrawFiltered(), version == 2);
    }
    Held<CGMovieLayer> none(
        Read(Transform(LayerHead(Bytes(), EGMovieLayerKind_Anim, u"n").Int(2)).Int(0).Byte(0).s));
    ASSERT_TRUE(none);
    EXPECT_EQ(static_cast<CGAnimMovieLayer*>(none.get())->PeekAnimation(), nullptr);
}
