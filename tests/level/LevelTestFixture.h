#pragma once
// What the level and scene-object tests share: a renderer without a device (its matrices work, its
// draws fail, geometry made with it answers hit tests), a log in the test's temporary folder, object
// and variable records written to and read back from files, and a holder that breaks an object's
// links before it drops it.

#include <gtest/gtest.h>

#include <string>

#include "Held.h"
#include "LevelRecordTest.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace LevelTest
{

// A level object held as Held holds it, and cleared before it is released: a container and its
// children reference each other.
template <class T> class HeldObject : public Held<T>
{
public:
    using Held<T>::Held;
    ~HeldObject()
    {
        if (this->get())
            this->get()->Clear();
    }
};

// A new object of the class, cast to it.
template <class T> T* Create(int nClassID)
{
    return static_cast<T*>(GE20::GELevel_CreateLevelObject(nClassID));
}

// Object and variable records written to files and read back, with the renderer without a device.
class LevelObjectTest : public LevelRecordTest
{
protected:
    void TearDown() override
    {
        m_renderer->Release();
        LevelRecordTest::TearDown();
    }

    // The object's record as written by SaveBinary.
    std::string Save(GE20::CGLevelObject* pObject)
    {
        return WriteWith([pObject](GE20::CGFile& file) { return pObject->SaveBinary(file); });
    }
    std::string Save(GE20::CGBasicLogicVariable* pVariable)
    {
        return WriteWith([pVariable](GE20::CGFile& file) { return pVariable->SaveBinary(file); });
    }

    // An object read from the bytes by the factory's reader, with the renderer; whether it loaded
    // whole goes to pblLoaded.
    GE20::CGLevelObject* Load(const std::string& bytes, bool* pblLoaded = nullptr)
    {
        GE20::CGFile file;
        OpenBytes(file, bytes);
        return GE20::GELevel_ReadLevelObject(file, m_renderer, nullptr, pblLoaded);
    }
    template <class T> T* LoadAs(const std::string& bytes, bool* pblLoaded = nullptr)
    {
        return static_cast<T*>(Load(bytes, pblLoaded));
    }
    GE20::CGBasicLogicVariable* LoadVariable(const std::string& bytes, bool* pblLoaded = nullptr)
    {
        GE20::CGFile file;
        OpenBytes(file, bytes);
        return GE20::GELevel_ReadLogicVariable(file, pblLoaded);
    }

    // A quad made with the device-free renderer.
    GE20::CGExpSimpleGeometryR* Quad(const QuadGeometry::Desc& desc)
    {
        return QuadGeometry::MakeDrawable(desc, m_renderer);
    }

    GE20::CGERenderer* m_renderer = new GE20::CGERenderer();
};

} // namespace LevelTest
