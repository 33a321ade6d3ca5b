#pragma once
// CGUIMovie3 (class id 14): a movie played inside a rectangle of a window. It loads the movie its
// record names with the GUI manager's renderer and sound manager and starts it, advances it every
// update, draws it into its rectangle with the control's transform and alpha, steps it on request,
// and posts c_nGUIMsg3_MovieCtrlPlayEnd to its window when the movie has ended; with the flag Loop it
// then starts the movie again.
//
// Record (after the common record): int32 version (1); m_strFilename (string); m_rcArea (5 x
// float32); uint32 m_dwMovieFlags.

#include "gui/GUIControl3.h"
#include "hud/SharedShow.h"

namespace GE20
{

class CGMovie;

// The movie flags (m_dwMovieFlags).
enum EGUIMovieFlags : DWORD
{
    EGUIMovieFlags_Loop = 0x1, // restart the movie when it has ended
};

class CGUIMovie3 : public CGUIControl3
{
public:
    static constexpr std::int32_t MOVIE_RECORD_VERSION = 1;

    // The id "movie_" and WantTU; no movie, no flags.
    CGUIMovie3();
    ~CGUIMovie3() override;

    // ---- Property interface: the common entries, then the file name, the rectangle and the flags ----
    int GetCLSID() override { return 0x705; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The file name (a string; nothing is loaded), the rect, the flags (an int or a flag set); false
    // for any other value type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_dwMovieFlags" has the one flag "Loop".
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Lets go of the movie (cleaned up unless a copy of this control still shows it), then the common
    // part.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then LoadMovie with the file name (its result does not change the answer).
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The movie into the area inside the local matrix, at the control's world alpha; false without a
    // renderer.
    bool Render(CGERenderer* pRenderer) override;
    // The common update, then the movie's: its end posts the play-end message (and loops with Loop).
    void Update(float fDt) override;
    // False without a movie; else inside the bounds (edges included), at the control's own z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The area under the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The common part; from a movie control also the settings and its movie itself (shared).
    void CopyFrom(CGUIControl3* pOther) override;

    // Loads the movie (the graphics folder made current) with the GUI manager's renderer and sound
    // manager in place of the one shown (let go of as Clear does), and plays it. False for a null name,
    // without a manager or a renderer, or when the file does not load (the control then holds no movie).
    bool LoadMovie(const WCHAR* pszFileName);
    // The movie's next chunk; on its last chunk the play end (and the loop). False without a movie.
    bool NextChunk();
    // The movie's next time marker, else its next chunk: the movie's answer; false without a movie.
    bool StepNext();
    // The movie (add-ref'd), or null.
    CGMovie* GetMovie();

    CGString m_strFilename;
    CGRect m_rcArea;
    DWORD m_dwMovieFlags = 0;

private:
    // Posts c_nGUIMsg3_MovieCtrlPlayEnd with the control's id; with Loop the movie starts again from
    // its first chunk.
    void OnPlayEnd();
    CGMovie* Movie() const { return m_movie.Get(); }

    // Shown together with the copies of this control: the last of them to let go cleans it up.
    TGSharedShow<CGMovie> m_movie;
};

} // namespace GE20
