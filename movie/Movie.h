#pragma once
// CGMovie: a scripted 2-D cut-scene: chunks (scenes) played one after another, one music track across
// them and a string table for their texts. The owner drives it once per frame: Update, then Render
// into a target rectangle of the game space. It takes fonts and strings from its resource context
// when it has one, its renderer for drawing and its sound manager for the music and the sounds of its
// layers.
//
// ".mov" file (little-endian, no magic number, no trailing data): int32 version (1), the music file
// name (string), uint32 sound flags, int32 sound type, int32 chunk count, then the chunk records.
//
// Update answers 1 while running or warming up, 4 when not playing (or without a current chunk), 2
// without a renderer when it had to move on, and 0 once the last chunk has ended.

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "platform/WinTypes.h"
#include "sound/SoundCPI.h"

namespace GE20
{

class CGBassSound;
class CGERenderer;
class CGFile;
class CGImgFontR;
class CGMovieChunk;
class CGMovieViewport;
class CGResContext;
class CGSndManager;
class CGUIManager3;
class CStrLocTable;

// Results of CGMovie::Update and of the chunk steps.
enum EGMovieResult : int
{
    EGMovieResult_Ended = 0,   // no further chunk: the movie has ended
    EGMovieResult_Running = 1, // running, warming up, or moved on to another chunk
    EGMovieResult_NoRenderer = 2,
    EGMovieResult_AtFirst = 3, // no chunk before the first
    EGMovieResult_NotPlaying = 4,
};

class CGMovie : public CEditParams
{
public:
    static constexpr int VERSION = 1;
    // Updates skipped after a chunk change or recreated resources.
    static constexpr int WARM_UP_UPDATES = 2;
    // The smallest ".mov" header: version, empty music name, flags, type and chunk count.
    static constexpr int MIN_FILE_BYTES = 20;

    CGMovie();
    // Runs CleanUp.
    ~CGMovie() override;
    CGMovie(const CGMovie&) = delete;
    CGMovie& operator=(const CGMovie&) = delete;

    // No current chunk, warm-up 0, the music stopped at once and released, sound type 2 and flags 0,
    // every chunk cleared and released; then the string table, the renderer, the sound manager, the
    // resource context and the GUI manager released. The music file name stays.
    virtual void CleanUp();
    // The music's creation flags for the sound manager (CGSoundCPI::GetBassFlags).
    virtual DWORD GetBassFlags(DWORD dwSndFlags);
    // Owner references: each held with a reference (null clears) and answered.
    virtual CGResContext* SetResContext(CGResContext* pContext);
    virtual CGUIManager3* SetGUIManager(CGUIManager3* pManager);
    virtual CGERenderer* SetRenderer(CGERenderer* pRenderer);
    virtual CGSndManager* SetSoundManager(CGSndManager* pManager);
    // Each with a reference added, or null.
    virtual CGResContext* GetResContext();
    virtual CGUIManager3* GetGUIManager();
    virtual CGERenderer* GetRenderer();
    virtual CGSndManager* GetSoundManager();
    // The next time marker of the current chunk, else the next chunk: false when neither exists.
    virtual bool Next();
    // The previous time marker of the current chunk, else the previous chunk; true.
    virtual bool Back();
    // The font from the resource context when one is set, else from the GUI manager; with a reference
    // added, or null.
    virtual CGImgFontR* GetFont(LPCWSTR pszName);
    // Makes the string table when there is none, then loads name + ".loc" (else name + ".cloc",
    // descrambled) from the current folder into it. A missing file leaves the table as it was; false
    // only when the table cannot be made.
    virtual bool LoadLocTable(LPCWSTR pszName, bool blMerge);
    // The string table's value; else the resource context's translation; else the GUI manager's
    // string; else the id itself.
    virtual LPCWSTR TranslateString(LPCWSTR pszID);
    // Passed to the current chunk only; recreating also restarts the warm-up.
    virtual void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    virtual void OnFreeResources(CGERenderer* pRenderer, int nKind);
    // Writes the ".mov" layout. False when the file is closed or a write failed.
    virtual bool Save(CGFile& file);
    // Holds the GUI manager, then loads: the renderer and sound manager held, the graphics folder made
    // current, the string table loaded, the music made, the chunks read and appended, chunk 0 made
    // current, warm-up WARM_UP_UPDATES. False (with a log line, no chunk appended) when the file is
    // closed, short or corrupt.
    virtual bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGUIManager3* pManager,
                      LPCWSTR pszTableName);
    // Load with a resource context held instead of a GUI manager.
    virtual bool LoadWithResContext(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                    CGResContext* pContext, LPCWSTR pszTableName);
    // The whole scene of the current chunk without the camera, with the camera's rectangle and
    // visible frame outlined when it has a camera. False without a renderer or a current chunk.
    virtual bool RenderBackground(CGERenderer* pRenderer);
    // The current chunk seen through its camera and stretched into the rectangle (game units): the
    // device viewport is set to the rectangle's pixels for the draw. Without a camera the background
    // view is drawn instead. False without a renderer or a current chunk, and when nothing can be
    // shown (a camera of no width or aspect, an empty rectangle).
    virtual bool Render(CGERenderer* pRenderer, const CGRect& rect);
    // Advances by dt seconds (see the results above); the music fades out in the last chunk once its
    // remaining time reaches the music's fade-out lead.
    virtual int Update(float fDeltaTime);
    virtual void Play();
    // Back to chunk 0, not playing, the music stopped.
    virtual void Stop();
    // Not playing, the music stopped; the chunk and its time stay.
    virtual void Pause();
    virtual int StepNextChunk() { return NextChunk(); }
    virtual int StepPrevChunk() { return PrevChunk(); }
    // 2 without a renderer; 0 without a current chunk or on the last one; else the next chunk, 1.
    virtual int NextChunk();
    // 2 without a renderer; 3 on the first chunk; 1 when the previous chunk was made current, else 2.
    virtual int PrevChunk();
    // The chunk's geometry rebuilt, its bindings resolved, its time 0 and an update of 0. False out of
    // range.
    virtual bool RestartChunk(int nIndex);
    // Leaves the current chunk (its device resources freed) and starts the chunk: restarted, its
    // top-level layers activated, sought to 0; warm-up WARM_UP_UPDATES. False out of range.
    virtual bool GoToChunk(int nIndex);
    virtual int GetCurrentChunkIndex() { return m_nCurrentChunk; }
    // Passed to every chunk.
    virtual void SetAlpha(float fAlpha);
    virtual void SetColor(DWORD dwColor);
    virtual CGMovie* GetMovie() { return this; }

    // ---- Chunks and state ----
    int GetChunkCount() const { return m_arrChunks.GetCount(); }
    // With a reference added; null out of range.
    CGMovieChunk* GetChunk(int nIndex) const;
    // Appends the chunk (a reference added) and tells it its movie; false for null.
    bool AppendChunk(CGMovieChunk* pChunk);
    // The music with a reference added, or null.
    CGBassSound* GetMusic() const;
    bool IsPlaying() const { return m_blPlaying; }
    bool IsFadeArmed() const { return m_blFadeArmed; }
    int GetWarmUp() const { return m_nWarmUp; }
    // The string table with a reference added, or null.
    CStrLocTable* GetLocTable() const;
    const CGString& GetMusicFileName() const { return m_music.m_strFilename; }
    DWORD GetSndFlags() const { return m_music.m_dwSndFlags; }
    int GetSndType() const { return m_music.m_dwSndType; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;
    CEditParams* QueryInterface(int nInterfaceID) override;

private:
    bool LoadMovie(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, LPCWSTR pszTableName);
    // The current chunk without a reference added, or null.
    CGMovieChunk* PeekCurrentChunk() const { return m_arrChunks.GetAt(m_nCurrentChunk); }
    // Stops the old music at once and releases it; with a sound manager and a file name, makes the new
    // one.
    void CreateMusic();
    void StartMusic();
    void StopMusic();
    // The end-of-movie fade-out of the music, checked in every advancing update.
    void CheckMusicFade();
    bool DrawThroughCamera(CGERenderer* pRenderer, CGMovieChunk* pChunk, const CGMovieViewport& viewport,
                           const CGRect& rect);

    TGRefArray<CGMovieChunk> m_arrChunks{8};
    CStrLocTable* m_pLocTable = nullptr;
    CGResContext* m_pResContext = nullptr;
    CGUIManager3* m_pGUIManager = nullptr;
    CGERenderer* m_pRenderer = nullptr;
    CGSndManager* m_pSndManager = nullptr;
    // The music: its file name, flags, type and sound.
    CGSoundCPI m_music;
    bool m_blPlaying = false;
    bool m_blFadeArmed = false;
    int m_nWarmUp = 0;
    int m_nCurrentChunk = -1;
};

// Opens the file (relative to the current folder) and loads a movie from it with the string table
// "movies". The new movie with one reference for the caller; null when the file cannot be opened or
// does not load.
CGMovie* GEMovie_LoadFromFile(LPCWSTR pszName, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGUIManager3* pManager);

} // namespace GE20
