#pragma once
// CGMovieLayer: the base of everything a movie chunk shows or plays: an id, the owning chunk and
// parent layer, a static offset and the viewport-space flag, the operations every layer answers
// (placement, alpha, drawing, update, record) and the leaf side of the layer-tree interface.
//
// A layer's control id, under which controllers find it, is its id for a top-level layer and its
// parent's control id, a backslash and its id for a layer inside a container.
//
// Record: int32 kind (EGMovieLayerKind), int32 version (3), string id, int32 viewport-space flag
// (version 2 on), static position as 3 x float32 (version 3 on), then the kind's own block. Records
// carry no length.
//
// A layer holds its chunk and its parent layer, which hold it: CleanUp breaks these links and makes
// the controllers that drive the layer let go of it.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "movie/MovieLayerCAPI.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CGImgFontR;
class CGMovie;
class CGMovieChunk;
class CGSndManager;

// The factory kinds of the layers (the first field of every layer record).
enum EGMovieLayerKind : int
{
    EGMovieLayerKind_Simple = 0,
    EGMovieLayerKind_Text = 1,
    EGMovieLayerKind_Sound = 2,
    EGMovieLayerKind_PS = 3,
    EGMovieLayerKind_Anim = 4,
    EGMovieLayerKind_Parallax = 5,
    EGMovieLayerKind_Container = 6,
    EGMovieLayerKind_Count = 7,
};

class CGMovieLayer : public IGMovieLayerCAPI
{
public:
    static constexpr int VERSION = 3;
    // The smallest layer record: kind, version and an empty id.
    static constexpr int MIN_RECORD_BYTES = 12;

    // Releases the parent layer and the chunk. (A controller bound to the layer holds a reference on
    // it, so a layer that dies is driven by nothing.)
    ~CGMovieLayer() override;
    CGMovieLayer(const CGMovieLayer&) = delete;
    CGMovieLayer& operator=(const CGMovieLayer&) = delete;

    // ---- Layer tree: a leaf answers as an empty node ----
    bool IsContainer() override { return false; }
    IGMovieLayerCAPI* GetParent() override;
    int GetLayerCount() override { return 0; }
    CGMovieLayer* GetLayer(int) override { return nullptr; }
    bool AddLayer(CGMovieLayer*) override { return false; }
    bool RemoveLayerAt(int) override { return false; }
    bool RemoveLayer(CGMovieLayer*) override { return false; }
    int IndexOfLayer(CGMovieLayer*) override { return -1; }
    bool SwapLayers(int, int) override { return false; }
    CGMovieLayer* PickLayer(float, float, float*) override { return nullptr; }
    // The parent's transform; identity at the top.
    void GetParentTransform(CGMatrix4& mtx) override;
    // The transform the movie draws the layer's children under: the parent layer's; identity at the
    // top. Hit tests place layers by it.
    virtual void GetDrawnTransform(CGMatrix4& mtx);

    // ---- The layer's own operations ----
    // Makes every controller that drives the layer drop its bindings to it, then releases the parent
    // layer and the chunk. Kinds reset their own fields first.
    virtual void CleanUp();
    // A new layer of the same kind: the base fields copied, "_clone" appended to the id, the parent
    // and chunk references shared, then the kind's fields.
    CGMovieLayer* Clone() override = 0;
    // Holds the chunk (a reference added, the old one released); null clears and answers false.
    virtual bool SetChunk(CGMovieChunk* pChunk);
    // The chunk with a reference added, or null.
    virtual CGMovieChunk* GetChunk();
    // Holds the containing layer as SetChunk holds the chunk.
    virtual bool SetParentLayer(CGMovieLayer* pLayer);
    virtual CGMovieLayer* GetParentLayer();
    virtual void SetPos(float x, float y, float z) {}
    // The parent layer's world position (zero at the top) plus the static position.
    virtual CGVector3 GetWorldPos();
    virtual void SetAngleZ(float fRadians) {}
    virtual float GetAngleZ() { return 0.0f; }
    virtual float GetWorldAlpha() { return 1.0f; }
    // Called on every top-level layer when its chunk becomes current.
    virtual void Activate() {}
    virtual void SetAlpha(float fAlpha) {}
    virtual void SetColor(DWORD dwColor) {}
    // Draws under the current matrices; true and nothing drawn in the base.
    virtual bool Render(CGERenderer* pRenderer) { return true; }
    // Draws into the movie's target rectangle (game units); the base calls Render.
    virtual bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) { return Render(pRenderer); }
    virtual void Update(float fDeltaTime) {}
    // The base record, then the kind's block. False when the file is closed or a write failed.
    virtual bool Save(CGFile& file);
    // Reads the record from its version on (the kind was read by the layer reader), then the kind's
    // block; the chunk, renderer and sound manager serve kinds that make resources while loading.
    // False when the file is closed or the record is short or corrupt.
    virtual bool Load(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer, CGSndManager* pSndManager);
    virtual void SetID(LPCWSTR pszID);
    // The depth of the layer at the point, in the chunk's space; false in the base.
    virtual bool HitTest(float x, float y, float* pZ) { return false; }
    // The layer's bounding rectangle in the chunk's space; false in the base.
    virtual bool GetBounds(CGRect* pRect) { return false; }
    virtual bool RecreateGeometry(CGERenderer* pRenderer) { return true; }
    virtual void CreateResources(CGERenderer* pRenderer, int nKind) {}
    virtual void ReleaseResources(CGERenderer* pRenderer, int nKind) {}

    // ---- The movie, reached through the chunk ----
    // The chunk's movie (not counted), or null.
    CGMovie* GetMovie();
    // The movie's translation of the id; the id itself without a chunk or movie.
    LPCWSTR TranslateString(LPCWSTR pszID);
    // Each with a reference added, or null without a chunk or movie.
    CGImgFontR* GetFont(LPCWSTR pszName);
    CGERenderer* GetRenderer();
    CGSndManager* GetSoundManager();

    int GetKind() const { return m_nClassID; }
    const CGString& GetID() const { return m_strID; }
    bool IsViewportSpace() const { return m_blViewportSpace; }

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // ---- Controller interface: a layer is driven, it drives nothing ----
    // Built on every call.
    LPCWSTR GetControlID() override;

    CGVector3 m_vStaticPos;
    // Draws in screen space instead of through the camera ("Draw in Viewport space").
    bool m_blViewportSpace = false;

protected:
    explicit CGMovieLayer(int nKind);

    virtual bool SaveKindBlock(CGFile& file) = 0;
    virtual bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                               CGSndManager* pSndManager) = 0;
    // Copies the base fields into the clone, appending "_clone" to its id.
    void CopyBaseTo(CGMovieLayer& clone);

    int m_nClassID;
    CGString m_strID;

private:
    void ReleaseOwners();

    CGMovieChunk* m_pChunk = nullptr;
    CGMovieLayer* m_pParentLayer = nullptr;
    CGString m_strControlID;
};

} // namespace GE20
