#pragma once
// Building a level in code as an editor would: frames, pictures, areas the logic reacts to,
// containers, variables and letters, each set by property name through the engine's property
// interface. The builder remembers whether every property was taken.

#include <cstdio>
#include <filesystem>

#include "PropertySet.h"
#include "level/Letter.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "objects/ContainerLevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

// The level being built: frames, and whether every property was taken.
class CLevelBuilder
{
public:
    CLevelBuilder() : m_pRenderer(new GE20::CGERenderer()) {}
    ~CLevelBuilder() { m_pRenderer->Release(); }
    CLevelBuilder(const CLevelBuilder&) = delete;
    CLevelBuilder& operator=(const CLevelBuilder&) = delete;

    // A frame set up by its properties; one reference for the caller.
    GE20::CGLevelFrame* Frame(const char16_t* pszName, bool blDrawWithParent, DWORD dwFlags, float fFadeIn)
    {
        auto* pFrame = new GE20::CGLevelFrame();
        Check(CPropertySet(*pFrame)
                  .String(u"m_strName", pszName)
                  .Bool(u"m_blDrawWithParent", blDrawWithParent)
                  .Int(u"m_nFlags", static_cast<int>(dwFlags))
                  .Float(u"m_fFadeInAlphaSpeed", fFadeIn));
        return pFrame;
    }

    // A static object showing a picture of that size, centred at the point, in the holder.
    // With logic flags it takes part in the logic (they are made available too). The object, held by
    // its holder.
    GE20::CGLevelObject* Picture(GE20::IGLVCAPI* pHolder, const char16_t* pszName, const char16_t* pszTexture,
                                 float w, float h, float x, float y, float z, DWORD dwFlags = 0)
    {
        GE20::CGLevelObject* pObject = GE20::GELevel_CreateLevelObject(GE20::EGLevObjClass_Static);
        GE20::CGExpSimpleGeometryR* pQuad = QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszName).Texture(pszTexture).Size(w, h).Filtered(true), m_pRenderer);
        Check(CPropertySet(*pObject)
                  .Object(u"m_pGeometry", pQuad)
                  .Vector(u"m_vPos", x, y, z)
                  .Vector(u"m_vInitialPos", x, y, z));
        if (dwFlags)
            Check(CPropertySet(*pObject)
                      .Int(u"m_nAvailableFlags", static_cast<int>(dwFlags | GE20::GELEVOBJ_DEFAULT_AVAILABLE))
                      .Int(u"m_nFlags", static_cast<int>(dwFlags)));
        pQuad->Release();
        pHolder->AddObject(pObject);
        pObject->Release();
        return pObject;
    }

    // An active rect that is not drawn: a place the logic reacts to.
    GE20::CGLevelObject* Area(GE20::CGLevelFrame* pFrame, const char16_t* pszName, const GE20::CGRect& rc,
                              float x, float y, DWORD dwFlags)
    {
        GE20::CGLevelObject* pObject = GE20::GELevel_CreateLevelObject(GE20::EGLevObjClass_ActiveRect);
        Check(CPropertySet(*pObject)
                  .String(u"m_nOBJID", pszName)
                  .Vector(u"m_vPos", x, y, 0.0f)
                  .Rect(u"m_rcActiveRect", rc)
                  .Bool(u"m_blEnableDrawing", false)
                  .Int(u"m_nAvailableFlags", static_cast<int>(dwFlags | GE20::GELEVOBJ_DEFAULT_AVAILABLE))
                  .Int(u"m_nFlags", static_cast<int>(dwFlags)));
        pFrame->AddObject(pObject);
        pObject->Release();
        return pObject;
    }

    GE20::CGContainerLevelObject* Container(GE20::CGLevelFrame* pFrame, const char16_t* pszName, float x,
                                            float y, float z)
    {
        GE20::CGLevelObject* pObject = GE20::GELevel_CreateLevelObject(GE20::EGLevObjClass_Container);
        Check(CPropertySet(*pObject).String(u"m_strID", pszName).Vector(u"m_vPos", x, y, z));
        pFrame->AddObject(pObject);
        pObject->Release();
        return static_cast<GE20::CGContainerLevelObject*>(pObject);
    }

    void Variable(GE20::CGLevelFrame* pFrame, int nKind, const char16_t* pszName, float fDelayMin = 0.0f,
                  float fDelayMax = 0.0f)
    {
        GE20::CGBasicLogicVariable* pVariable = GE20::GELevel_CreateLogicVariable(nKind);
        CPropertySet set(*pVariable);
        set.String(u"m_strName", pszName);
        if (nKind == GE20::EGLogicVarKind_Timered)
            set.Float(u"m_fDelayMin", fDelayMin).Float(u"m_fDelayMax", fDelayMax);
        Check(set);
        pFrame->AddVariable(pVariable);
        pVariable->Release();
    }

    GE20::CGERenderer* Renderer() const { return m_pRenderer; }
    // Folds in the answer of a part of the level built elsewhere.
    void Require(bool blOk) { m_blOk = blOk && m_blOk; }
    bool Ok() const { return m_blOk; }

    void Check(const CPropertySet& set) { m_blOk = set.Ok() && m_blOk; }

private:
    GE20::CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

// Writes the level built with the builder as the file (when every property was taken), then cleans it
// up and releases it; false after printing why, under the part's name.
inline bool SaveBuiltLevel(const CLevelBuilder& b, GE20::CGLevel* pLevel, const std::filesystem::path& path,
                           const char* pszPart)
{
    const bool blSaved = b.Ok() && pLevel->SaveToFile(Utf8ToUtf16(path.string()).c_str());
    pLevel->CleanUp();
    pLevel->Release();
    if (!blSaved)
        std::fprintf(stderr, "%s: cannot write %s\n", pszPart, path.string().c_str());
    return blSaved;
}

inline GE20::CGSimpleLetter* NewLetter(const char16_t* pszName, bool blNot = false)
{
    auto* pLetter = new GE20::CGSimpleLetter();
    pLetter->m_strName.Assign(pszName);
    pLetter->m_blNot = blNot;
    return pLetter;
}

} // namespace contentbuild
