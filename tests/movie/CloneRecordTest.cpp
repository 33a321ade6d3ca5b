// Movie layers and particle systems have no copy into an object that exists: their copy is the clone.
// Every layer kind the factory makes and every particle system kind, with every property set and
// eight entries in every list (a container holds eight layers), cloned: the clone writes the record of
// its original, but for the "_clone" that every layer's id gains.

#include <gtest/gtest.h>

#include <string>

#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "level/LevelRecordTest.h"
#include "movie/ContainerMovieLayer.h"
#include "movie/MovieLayerFactory.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

constexpr int kElements = 8;

// Gives the layer and the layers it holds the ids their clones have.
void AppendCloneSuffix(CGMovieLayer* pLayer)
{
    pLayer->SetID((std::u16string(pLayer->GetID().GetText()) + u"_clone").c_str());
    for (int i = 0; i < pLayer->GetLayerCount(); ++i)
    {
        Held<CGMovieLayer> child(pLayer->GetLayer(i));
        AppendCloneSuffix(child.get());
    }
}

class CloneRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    std::string SaveLayer(CGMovieLayer* pLayer)
    {
        return WriteWith([&](CGFile& f) { return pLayer->Save(f); });
    }
    std::string SaveSystem(CParticleSystem* pSystem)
    {
        return WriteWith([&](CGFile& f) { return GEParticle_SaveToStream(pSystem, f); });
    }
};

TEST_F(CloneRecordTest, ALayerClonedWritesTheRecordOfItsOriginal)
{
    for (int nKind = 0; nKind < EGMovieLayerKind_Count; ++nKind)
    {
        SCOPED_TRACE(Utf16ToUtf8(GEMovie_GetLayerKindName(nKind)));
        Held<CGMovieLayer> layer(GEMovie_CreateLayer(nKind));
        ASSERT_TRUE(layer);
        layer->SetID(u"layer");
        LevelTest::FillProperties(layer.get(), nKind, 2, kElements);
        for (int i = 0; i < kElements && layer->IsContainer(); ++i)
        {
            Held<CGMovieLayer> child(GEMovie_CreateLayer(i % EGMovieLayerKind_Container));
            child->SetID((u"child" + Utf8ToUtf16(std::to_string(i))).c_str());
            LevelTest::FillProperties(child.get(), i, 1, kElements);
            layer->AddLayer(child.get());
        }
        EXPECT_EQ(LevelTest::ShortLists(layer.get(), 1, kElements), "");
        Held<CGMovieLayer> clone(layer->Clone());
        ASSERT_TRUE(clone);
        AppendCloneSuffix(layer.get());
        EXPECT_TRUE(SaveLayer(clone.get()) == SaveLayer(layer.get()));
        clone->CleanUp();
        layer->CleanUp();
    }
}

TEST_F(CloneRecordTest, AParticleSystemClonedWritesTheRecordOfItsOriginal)
{
    for (int nClassID = 0; nClassID < GEPARTICLE_CLASS_COUNT; ++nClassID)
    {
        SCOPED_TRACE(Utf16ToUtf8(GEParticle_GetClassName(nClassID)));
        Held<CParticleSystem> system(GEParticle_CreateByClassID(nClassID, nullptr));
        ASSERT_TRUE(system);
        LevelTest::FillProperties(system.get(), nClassID, 2, kElements);
        EXPECT_EQ(LevelTest::ShortLists(system.get(), 1, kElements), "");
        Held<CParticleSystem> clone(system->Clone());
        ASSERT_TRUE(clone);
        EXPECT_TRUE(SaveSystem(clone.get()) == SaveSystem(system.get()));
    }
}

} // namespace
