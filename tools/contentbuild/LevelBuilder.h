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

    // The I-spy list in the root frame: the container of its lines (which the I-spy draw fills; "Text
    // Items", so the border's list lays them out), and the number of the things drawn. The container
    // stands at the origin: the border's list moves the lines to places in its own area, and a line
    // stands at the container's position plus its own.
    void ISpyList(GE20::CGLevelFrame* pRoot, const char16_t* pszList, const char16_t* pszNumber)
    {
        constexpr float Z = 10.0f;
        constexpr DWORD SHOWN = GE20::EGLevObjFlag_Visible | GE20::EGLevObjFlag_Enable;
        GE20::CGContainerLevelObject* pList = Container(pRoot, pszList, 0.0f, 0.0f, Z);
        Check(CPropertySet(*pList).Int(u"m_nInventoryCategory", GE20::EGLevObjInventoryCategory_TextItems));
        // The count of things left is kept for the level's logic but not shown: a shown object of the
        // root frame would take a cell of the border's inventory, and an inventory with an item keeps
        // the border on the inventory sheet instead of turning to the I-spy list.
        GE20::CGLevelObject* pNumber = GE20::GELevel_CreateLevelObject(GE20::EGLevObjClass_Number);
        Check(CPropertySet(*pNumber)
                  .String(u"m_nOBJID", pszNumber)
                  .Vector(u"m_vPos", 780.0f, 20.0f, Z)
                  .String(u"m_strFontName", u"sans16")
                  .Int(u"m_nAvailableFlags", static_cast<int>(SHOWN | GE20::GELEVOBJ_DEFAULT_AVAILABLE))
                  .Int(u"m_nFlags", static_cast<int>(GE20::EGLevObjFlag_Enable)));
        pRoot->AddObject(pNumber);
        pNumber->Release();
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

    // Writes the level built (when every property was taken) with the level's own writer, then cleans
    // it up and releases it. False (printed) when the level was not built or cannot be written.
    bool Save(GE20::CGLevel* pLevel, const std::filesystem::path& path)
    {
        if (GE20::CGLevelFrame* pRoot = pLevel->GetRootFrame())
        {
            EndFadeOuts(*pRoot);
            pRoot->Release();
        }
        const bool blSaved = m_blOk && pLevel->SaveToFile(Utf8ToUtf16(path.string()).c_str());
        pLevel->CleanUp();
        pLevel->Release();
        if (!blSaved)
            std::fprintf(stderr, "level: cannot build or write %s\n", path.string().c_str());
        return blSaved;
    }

    GE20::CGERenderer* Renderer() const { return m_pRenderer; }
    // Folds in the answer of a part of the level built elsewhere.
    void Require(bool blOk) { m_blOk = blOk && m_blOk; }
    bool Ok() const { return m_blOk; }

    void Check(const CPropertySet& set) { m_blOk = set.Ok() && m_blOk; }

private:
    // Hiding an object that may fade starts its fade-out; one hidden while the level was built is
    // written hidden, not in the middle of that fade, which would show it for a moment when its
    // scene first runs.
    void EndFadeOuts(GE20::CGLevelFrame& frame)
    {
        constexpr DWORD dwFadingOut = GE20::EGLevObjFlag_AlphaFadeOut | GE20::EGLevObjFlag_ScaleFadeOut;
        for (int i = 0; i < frame.GetObjectCount(); ++i)
        {
            GE20::CGLevelObject* pObject = frame.GetObject(i);
            if (pObject && !(pObject->m_nFlags & GE20::EGLevObjFlag_Visible) &&
                (pObject->m_nFlags & dwFadingOut))
                Check(CPropertySet(*pObject).Int(u"m_nFlags",
                                                 static_cast<int>(pObject->m_nFlags & ~dwFadingOut)));
            if (pObject)
                pObject->Release();
        }
        for (int i = 0; i < frame.GetChildCount(); ++i)
            if (GE20::CGLevelFrame* pChild = frame.GetChild(i))
            {
                EndFadeOuts(*pChild);
                pChild->Release();
            }
    }

    GE20::CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

inline GE20::CGSimpleLetter* NewLetter(const char16_t* pszName, bool blNot = false)
{
    auto* pLetter = new GE20::CGSimpleLetter();
    pLetter->m_strName.Assign(pszName);
    pLetter->m_blNot = blNot;
    return pLetter;
}

} // namespace contentbuild
