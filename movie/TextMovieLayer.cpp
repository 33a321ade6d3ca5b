/*
 * The text layer keeps string ids, a font name, a text area, a colour and text flags. Activate
 * turns these into a font reference and a wrapped text block. Render and RenderInRect share
 * DrawPlaced, which places the layer through the transform helpers, turns depth testing off and
 * draws the block in the area. Changing the font, area or flags through the property interface, or
 * pressing the apply button, lays the text out again through Activate. Loading reads the transform
 * block and the text fields, reads the viewport byte only for version-2 blocks, and then replaces
 * the ids.
 */
#include "movie/TextMovieLayer.h"

#include <new>

#include "core/EditParamSetters.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// The entries start at 6 because the group-begin entry and the transform entries come first in
// s_Entries; the static_assert below fails if the transform table changes size.
enum EEntry
{
    EEntry_StrIDList = 6,
    EEntry_FontName,
    EEntry_TextArea,
    EEntry_FontColor,
    EEntry_TextParams,
    EEntry_DrawRect,
    EEntry_ApplyLocTable,
};

// The table is joined at compile time in this order: the group begin, CGMovieTransformLayer's
// transform entries, then the text entries.
constexpr auto s_Entries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({{u"Text Movie Layer", EGParamType_GroupBegin, nullptr}}),
    CGMovieTransformLayer::TRANSFORM_ENTRIES,
    std::to_array<SEditParamEntry>({
        {u"m_arrStrIDList", EGParamType_StringArray, u"StrID List"},
        {u"m_strFontName", EGParamType_String, u"Font name"},
        {u"m_rcTextArea", EGParamType_Rect, u"Text area rect"},
        {u"m_dwFontColor", EGParamType_Color, u"Font color"},
        {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
        {u"m_blDrawRect", EGParamType_Bool, u"Draw rect"},
        {u"m_blApplyLocTable", EGParamType_Button, u"Apply loc table"},
        {u"__Text Movie Layer", EGParamType_GroupEnd, nullptr},
    }));
const CEditParamTable s_Table(s_Entries);
static_assert(EEntry_StrIDList == 1 + CGMovieTransformLayer::TRANSFORM_ENTRIES.size());

constexpr int TEXT_FLAG_COUNT = 14;
// Parallel to s_TextFlagValues: the name at index i labels the flag at index i, and both arrays
// hold TEXT_FLAG_COUNT (14) items.
const LPCWSTR s_TextFlagNames[TEXT_FLAG_COUNT] = {
    u"<left>",        u"<top>",          u"<hcenter>",         u"<vcenter>",       u"<right>",
    u"<bottom>",      u"<top_baseline>", u"<bottom_baseline>", u"<draw_filtered>", u"<draw_z_enable>",
    u"<draw_shadow>", u"<draw_bright>",  u"<draw_stroke_4>",   u"<draw_stroke_8>",
};
const DWORD s_TextFlagValues[TEXT_FLAG_COUNT] = {
    EGFontTextParam_Left,         EGFontTextParam_Top,
    EGFontTextParam_HCenter,      EGFontTextParam_VCenter,
    EGFontTextParam_Right,        EGFontTextParam_Bottom,
    EGFontTextParam_TopBaseline,  EGFontTextParam_BottomBaseline,
    EGFontTextParam_DrawFiltered, EGFontTextParam_DrawZEnable,
    EGFontTextParam_DrawShadow,   EGFontTextParam_DrawBright,
    EGFontTextParam_DrawStroke4,  EGFontTextParam_DrawStroke8,
};

// The block sits centred in the text area; the flags place each line.
constexpr DWORD BLOCK_PLACEMENT = EGTextBlockFlag_HCenter | EGTextBlockFlag_VCenter;
// The outline colour is opaque black and is passed to every text draw; the area frame is opaque
// white.
constexpr D3DCOLOR OUTLINE_COLOR = 0xFF000000u;
constexpr D3DCOLOR AREA_FRAME_COLOR = 0xFFFFFFFFu;
// The smallest stored id: an empty string.
constexpr int MIN_ID_BYTES = 4;

bool IsTextParams(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_TextParams;
}

} // namespace

// Viewport space is on from construction, the same state CleanUp restores.
CGTextMovieLayer::CGTextMovieLayer() : CGMovieTransformLayer(EGMovieLayerKind_Text)
{
    m_blViewportSpace = true;
}

CGTextMovieLayer::~CGTextMovieLayer()
{
    GERef_Reset(m_pFont);
}

int CGTextMovieLayer::GetCLSID()
{
    return EGMovieCLSID_TextLayer;
}

// The old font is released first. The pointer GetFont returns is kept as the layer's own reference
// and is released by the next reload, by CleanUp or by the destructor.
void CGTextMovieLayer::ReloadFont()
{
    GERef_Reset(m_pFont);
    m_pFont = GetFont(m_strFontName.GetText());
}

// The block is reset first so that repeated activation does not append the texts twice. The wrap
// width is the area width: left 100 and right 500 wrap at 400.
void CGTextMovieLayer::Activate()
{
    ReloadFont();
    m_TextBlock.Reset();
    m_TextBlock.SetWrapWidth(m_rcTextArea.right - m_rcTextArea.left);
    for (const CGString* pID : m_arrStrIDList)
        m_TextBlock.AppendText(m_pFont, TranslateString(pID->GetText()));
}

void CGTextMovieLayer::CleanUp()
{
    ResetTransform();
    m_fExternalAlpha = 1.0f;
    m_arrStrIDList.Clear();
    m_TextBlock.Reset();
    GERef_Reset(m_pFont);
    m_blDrawRect = false;
    m_blViewportSpace = true;
    CGMovieTransformLayer::CleanUp();
}

CGTextMovieLayer* CGTextMovieLayer::Clone()
{
    auto* pClone = new (std::nothrow) CGTextMovieLayer();
    if (!pClone)
        return nullptr;
    CopyBaseTo(*pClone);
    CopyTransformTo(*pClone);
    GERef_Set(pClone->m_pFont, m_pFont);
    pClone->m_strFontName.Assign(m_strFontName);
    pClone->m_rcTextArea = m_rcTextArea;
    pClone->m_dwFontColor = m_dwFontColor;
    pClone->m_dwFontTextParams = m_dwFontTextParams;
    pClone->m_blDrawRect = m_blDrawRect;
    return pClone;
}

// Example: a parent world alpha of 0.5, an alpha of 0.8 and an external alpha of 0.5 give 0.2. The
// parent reference from GetParentLayer is released after use.
float CGTextMovieLayer::GetWorldAlpha()
{
    CGMovieLayer* pParent = GetParentLayer();
    if (!pParent)
        return m_fAlpha;
    const float fAlpha = pParent->GetWorldAlpha() * m_fAlpha * m_fExternalAlpha;
    pParent->Release();
    return fAlpha;
}

// The frame and the text are drawn between BeginPlacement and EndPlacement, which take the same
// rectangle, or null for plain Render.
bool CGTextMovieLayer::DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect)
{
    if (!pRenderer)
        return false;
    const float fAlpha = GetWorldAlpha();
    if (fAlpha < GEMOVIE_MIN_ALPHA)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    BeginPlacement(pRenderer, mtxLocal, pRect, m_blViewportSpace);
    // The placement's matrices are pushed to the renderer before anything is drawn.
    pRenderer->ApplyTransforms();
    // Depth testing is turned off so the text is never hidden by earlier geometry; without a
    // device the step is skipped and drawing goes on.
    if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    // The frame is drawn before the text, so the text lies over it.
    if (m_blDrawRect)
        pRenderer->DrawRectFrame(m_rcTextArea, AREA_FRAME_COLOR);
    // The colour's alpha is scaled by the world alpha; the block is centred in the area, while
    // m_dwFontTextParams aligns each line.
    m_TextBlock.Draw(pRenderer, m_rcTextArea, m_dwFontTextParams,
                     GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha), OUTLINE_COLOR, BLOCK_PLACEMENT, m_pFont);
    EndPlacement(pRenderer, pRect);
    return true;
}

bool CGTextMovieLayer::Render(CGERenderer* pRenderer)
{
    return DrawPlaced(pRenderer, nullptr);
}

bool CGTextMovieLayer::RenderInRect(CGERenderer* pRenderer, const CGRect& rect)
{
    return DrawPlaced(pRenderer, &rect);
}

bool CGTextMovieLayer::HitTest(float x, float y, float* pZ)
{
    return HitTestDrawnRect(m_rcTextArea, x, y, pZ);
}

// The area is returned as stored, not put through the layer's transform.
bool CGTextMovieLayer::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcTextArea;
    return true;
}

// Version 3 is written with no viewport byte; on load only a version-2 block reads one, so after
// loading any other version m_blViewportSpace keeps its current value.
bool CGTextMovieLayer::SaveKindBlock(CGFile& file)
{
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = SaveTransform(file) && ok;
    ok = GERecord_WriteValue(file, m_rcTextArea) && ok;
    ok = m_strFontName.Write(file) && ok;
    ok = GERecord_WriteDword(file, m_dwFontColor) && ok;
    ok = GERecord_WriteDword(file, m_dwFontTextParams) && ok;
    ok = GERecord_WriteBool(file, m_blDrawRect) && ok;
    ok = GERecord_WriteInt(file, m_arrStrIDList.GetCount()) && ok;
    for (CGString* pID : m_arrStrIDList)
        ok = pID->Write(file) && ok;
    return ok;
}

bool CGTextMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk*, CGERenderer*, CGSndManager*)
{
    std::int32_t nVersion = 0;
    if (!GERecord_ReadInt(file, nVersion) || !LoadTransform(file) ||
        !GERecord_ReadValue(file, m_rcTextArea) || !m_strFontName.Read(file) ||
        !GERecord_ReadDword(file, m_dwFontColor) || !GERecord_ReadDword(file, m_dwFontTextParams) ||
        !GERecord_ReadBool(file, m_blDrawRect) ||
        (nVersion == VIEWPORT_BYTE_VERSION && !GERecord_ReadBool(file, m_blViewportSpace)))
        return false;
    std::int32_t nCount = 0;
    // The count is checked with GERecord_CountFits against MIN_ID_BYTES before the current list is
    // cleared, so a rejected count leaves the old ids in place.
    if (!GERecord_ReadInt(file, nCount) || !GERecord_CountFits(file, nCount, MIN_ID_BYTES))
        return false;
    m_arrStrIDList.Clear();
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGString strID;
        // A failed read leaves the ids appended so far.
        if (!strID.Read(file) || !m_arrStrIDList.AppendString(strID.GetText()))
            return false;
    }
    return true;
}

// ---- Property interface -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGTextMovieLayer, CGMovieTransformLayer, s_Table);

// Transform properties are handled first; SetTransformParam's return value says whether it took
// the name, and blResult carries the outcome.
bool CGTextMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    bool blResult = false;
    if (SetTransformParam(pszName, value, blResult))
        return blResult;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StrIDList:
        // The id list cannot be set as a property; GetParam exposes the array itself.
        return false;
    case EEntry_FontName:
        if (!GEMovieParam_SetString(value, m_strFontName))
            return false;
        break;
    case EEntry_TextArea:
        if (value.m_nType != EGParamType_Rect)
            return false;
        m_rcTextArea = value.GetRect();
        break;
    case EEntry_FontColor:
        // The colour and the outline switch return at once because neither changes the layout.
        return GEParam_SetColor(value, m_dwFontColor);
    case EEntry_TextParams:
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        break;
    case EEntry_DrawRect:
        return GEMovieParam_SetBool(value, m_blDrawRect);
    case EEntry_ApplyLocTable:
        // The apply button only breaks out, so Activate translates the ids and wraps them again.
        break;
    default:
        return CGMovieTransformLayer::SetParam(pszName, value);
    }
    // The font, the area, the flags and the button lay the text out again.
    Activate();
    return true;
}

bool CGTextMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GetTransformParam(pszName, value))
        return true;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StrIDList:
        value.SetStringArray(&m_arrStrIDList);
        return true;
    case EEntry_FontName:
        value.SetString(m_strFontName.GetText());
        return true;
    case EEntry_TextArea:
        value.SetRect(m_rcTextArea);
        return true;
    case EEntry_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EEntry_TextParams:
        value.SetInt(static_cast<int>(m_dwFontTextParams));
        return true;
    case EEntry_DrawRect:
        value.SetBool(m_blDrawRect);
        return true;
    case EEntry_ApplyLocTable:
        value.SetBool(true);
        return true;
    default:
        return CGMovieTransformLayer::GetParam(pszName, value);
    }
}

// The 14-entry text flag table answers only for "Text anchors"; every other name goes to the
// transform base.
int CGTextMovieLayer::GetFlagCount(LPCWSTR pszName)
{
    return IsTextParams(pszName) ? TEXT_FLAG_COUNT : CGMovieTransformLayer::GetFlagCount(pszName);
}

const LPCWSTR* CGTextMovieLayer::GetFlagNames(LPCWSTR pszName)
{
    return IsTextParams(pszName) ? s_TextFlagNames : CGMovieTransformLayer::GetFlagNames(pszName);
}

const DWORD* CGTextMovieLayer::GetFlagValues(LPCWSTR pszName)
{
    return IsTextParams(pszName) ? s_TextFlagValues : CGMovieTransformLayer::GetFlagValues(pszName);
}

} // namespace GE20
