#pragma once
// CGMovieChunk: one scene of a movie: a camera, a tree of layers and a list of controllers that
// animate named properties of the layers, of the camera, of the chunk and of each other over the
// chunk's time line. The chunk keeps the time, advances layers and controllers each update, knows its
// length (when its last controller has finished), steps between time markers, resolves the
// controllers' loaded bindings to objects by path, and draws its layers.
//
// Objects of a chunk are found by path (FindByPath): "GMovieChunk" is the chunk, a top-level layer
// or a controller by its id, the camera by its id ("Viewport"), and a layer inside containers by the
// containers' ids and its own joined by backslashes.
//
// Record: int32 version (2), int32 viewport flag, the viewport record when the flag is not 0, int32
// layer count and the layer records, int32 controller count and the controller records, then from
// version 2 on an int32 marker count and, when it is above 0, that many float32 seconds.

#include "core/GArray.h"
#include "movie/MovieDrivenParams.h"
#include "movie/MovieLayerCAPI.h"
#include "movie/MovieLayerList.h"
#include "movie/MovieTimeMarkers.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CGMovie;
class CGMovieParamController;
class CGMovieViewport;
class CGSndManager;
class CGRect;

class CGMovieChunk : public IGMovieLayerCAPI
{
public:
    static constexpr int VERSION = 2;
    // Updates skipped after loading or rebuilding, so that the first frames' times are not used.
    static constexpr int WARM_UP_UPDATES = 4;
    // The smallest chunk record: version, viewport flag, layer and controller counts.
    static constexpr int MIN_RECORD_BYTES = 16;
    // The control id of every chunk.
    static constexpr const WCHAR* CONTROL_ID = u"GMovieChunk";

    // A new camera with its defaults, no layers, controllers or markers.
    CGMovieChunk();
    // Runs Clear.
    ~CGMovieChunk() override;
    CGMovieChunk(const CGMovieChunk&) = delete;
    CGMovieChunk& operator=(const CGMovieChunk&) = delete;

    // ---- Layer tree: the top-level layers ----
    bool IsContainer() override { return true; }
    IGMovieLayerCAPI* GetParent() override { return nullptr; }
    int GetLayerCount() override { return m_layers.GetCount(); }
    CGMovieLayer* GetLayer(int nIndex) override { return m_layers.Get(nIndex); }
    // The layer takes this chunk and is appended; false for null.
    bool AddLayer(CGMovieLayer* pLayer) override;
    bool RemoveLayerAt(int nIndex) override { return m_layers.ReleaseAt(nIndex); }
    bool RemoveLayer(CGMovieLayer* pLayer) override { return m_layers.ReleaseAt(m_layers.IndexOf(pLayer)); }
    int IndexOfLayer(CGMovieLayer* pLayer) override { return m_layers.IndexOf(pLayer); }
    bool SwapLayers(int nIndex1, int nIndex2) override { return m_layers.Swap(nIndex1, nIndex2); }
    CGMovieLayer* PickLayer(float x, float y, float* pZ) override { return m_layers.Pick(x, y, pZ); }
    // Identity: the chunk's layers are placed in the scene as they are.
    void GetParentTransform(CGMatrix4& mtx) override { mtx.SetIdentity(); }

    // ---- Chunk operations ----
    // Empties the driven-parameter records and the markers, cleans up every controller and every
    // top-level layer, drops every controller binding (so no controller and target keep each other
    // alive), releases the layers, the controllers and the camera (the chunk then has none), forgets
    // the movie; length, warm-up and time 0.
    virtual void Clear();
    // Every top-level layer's resources of the kind made again; warm-up WARM_UP_UPDATES.
    virtual void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    virtual void OnFreeResources(CGERenderer* pRenderer, int nKind);
    // Every top-level layer's geometry made again; warm-up WARM_UP_UPDATES. False without a renderer.
    virtual bool RecreateGeometry(CGERenderer* pRenderer);
    // The owning movie (not counted).
    virtual void SetMovie(CGMovie* pMovie) { m_pMovie = pMovie; }
    virtual CGMovie* GetMovie() { return m_pMovie; }
    virtual float GetTime() { return m_fTime; }
    // Brings every controlled property to its state at time t: each controller, in order, resets its
    // targets when it is the earliest-starting controller seen so far for one of its properties, then
    // is sought to t; then an update of 0.
    virtual void Seek(float fTime);
    // Seeks to the next or previous time marker (CGMovieTimeMarkers::FindNext and FindPrev); false
    // when there is none.
    virtual bool NextTimeMarker();
    virtual bool PrevTimeMarker();
    // Seeks to 0 first, so that the layers hold their start values, then writes the record. False
    // when the file is closed or a write failed.
    virtual bool Save(CGFile& file);
    // Reads a record with the renderer and sound manager given to the layers; warm-up
    // WARM_UP_UPDATES. False (with a log line) when the file is closed or the record is short or
    // corrupt: a count beyond what remains of the file, or a layer or controller record that does not
    // read (a kind no reader knows included, as records carry no length).
    virtual bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGMovie* pMovie);
    // Every top-level layer drawn (Render, or RenderInRect into the rectangle) under a pushed world
    // matrix; false without a renderer.
    virtual bool Render(CGERenderer* pRenderer);
    virtual bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect);
    // 1 while warming up (nothing moves) and while running; 0 once the time has reached the length
    // (nothing moves). A running update advances the layers, then ticks every controller with a new
    // stamp, then adds dt to the time.
    virtual int Update(float fDeltaTime);
    // The largest start delay + action time of the controllers, at least 0; kept as the length.
    virtual float GetLength();
    // Binds each controller's loaded (or earlier) bindings to the objects their target ids name now;
    // bindings whose target is not found are dropped. Then GetLength. True.
    virtual bool ResolveBindings();
    // The object the path names, with a reference added, or null.
    virtual CGControlable* FindByPath(LPCWSTR pszPath);
    // Passed to every top-level layer.
    virtual void SetAlpha(float fAlpha);
    virtual void SetColor(DWORD dwColor);
    // The top-level layer whose control id equals the text, with a reference added, or null.
    virtual CGMovieLayer* FindLayer(LPCWSTR pszID);

    // ---- Camera, controllers, markers ----
    // The camera with a reference added, or null.
    CGMovieViewport* GetViewport() const;
    // Holds the camera (null leaves the chunk without one).
    void SetViewport(CGMovieViewport* pViewport);
    int GetParamControllerCount() const { return m_arrControllers.GetCount(); }
    // With a reference added; null out of range.
    CGMovieParamController* GetParamController(int nIndex) const;
    // Appends the controller (a reference added) to the tick order; false for null.
    bool AppendParamController(CGMovieParamController* pController);
    CGMovieTimeMarkers& GetTimeMarkers() { return m_markers; }
    // Sets the time without moving anything (the movie's restart).
    void SetTime(float fTime) { m_fTime = fTime; }
    int GetWarmUp() const { return m_nWarmUp; }
    int GetDrivenParamCount() const { return m_drivenParams.GetCount(); }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int FindArrayValue(LPCWSTR pszName, const CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    // Sorts the markers.
    void OnParamsChanged() override;

    // ---- Controller interface: "m_pMovieViewport" takes a camera's centre, aspect, width and angle ----
    LPCWSTR GetControlID() override { return CONTROL_ID; }
    bool IsControllableParam(LPCWSTR pszName) override;
    GEParamSetterFunc GetParamSetter(LPCWSTR pszName) override;

private:
    static void SetViewportParam(void* pObject, const void* pValue);
    // The object of a container's sub-tree that the rest of a path names, with a reference added.
    static CGControlable* FindInContainer(CGMovieLayer* pContainer, const WCHAR* pszRest);
    bool LoadLayers(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager);
    bool LoadControllers(CGFile& file);
    bool LoadMarkers(CGFile& file);

    CGMovie* m_pMovie = nullptr;
    CGMovieViewport* m_pViewport = nullptr;
    CGMovieLayerList m_layers;
    TGRefArray<CGMovieParamController> m_arrControllers{8};
    CGMovieDrivenParams m_drivenParams;
    CGMovieTimeMarkers m_markers;
    int m_nTickStamp = 5;
    int m_nWarmUp = 0;
    float m_fLength = 0.0f;
    float m_fTime = 0.0f;
};

} // namespace GE20
