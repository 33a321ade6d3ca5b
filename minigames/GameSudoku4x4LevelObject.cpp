/*
 * Implements a 4 x 4 sudoku level object. An editor property table maps row names to members, and
 * the mouse handlers send each event either to the grid or to the open digit dialog. EnterDigit
 * writes the chosen digit, marks conflicts, plays a sound, spawns an effect clone and runs the win
 * test, while Render draws the cells from a tile atlas and the dialog under its own translation.
 * WriteRecord and ReadRecord walk the same field order, and fields added in later versions are
 * read only when nVersion allows. All positions are local to m_vPos: handlers subtract it, and
 * drawing starts with BeginDrawAt at it.
 */
#include "minigames/GameSudoku4x4LevelObject.h"

#include <algorithm>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEffects.h"
#include "minigames/MiniGameRecord.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// Each value is the row of its entry in s_Entries, which is what s_Table.IndexOf returns. The
// explicit values skip the group rows 3, 11, 24 and 41, so inserting or moving a table row means
// renumbering here.
enum EParam
{
    EParam_Pos = 1,
    EParam_Generate,
    EParam_DialogTex = 4,
    EParam_DialogTilesTex,
    EParam_DialogRect,
    EParam_DigitRect0,
    EParam_DigitRect3 = EParam_DigitRect0 + 3,
    EParam_TilesTex = 12,
    EParam_FixedColor,
    EParam_WrongColor,
    EParam_NormalColor,
    EParam_OnClickSnd,
    EParam_WrongSnd,
    EParam_TruthSnd,
    EParam_Effect,
    EParam_Box0,
    EParam_Box3 = EParam_Box0 + 3,
    EParam_Field0 = 25,
    EParam_Field15 = EParam_Field0 + GESUDOKU_CELLS - 1,
    EParam_DrawBoundRects = 42,
    EParam_Init,
};

// Row order fixes the EParam indices. Each GroupBegin row is closed by a GroupEnd row whose name
// is the same with a "__" prefix.
const SEditParamEntry s_Entries[] = {
    {u"Sudoku4x4 Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blGenerateGame", EGParamType_Bool, u"Generate Game"},
    {u"Select Dialog", EGParamType_GroupBegin, nullptr},
    {u"m_strDialogTexFilename", EGParamType_FileName, u"Dialog Tex Filename"},
    {u"m_strDialogTilesTexFilename", EGParamType_FileName, u"Dialog Tiles Tex Filename"},
    {u"m_rcDialog", EGParamType_Rect, u"Dialog Rect"},
    {u"m_arrDialogRects[0]", EGParamType_Rect, u"Rect[0]"},
    {u"m_arrDialogRects[1]", EGParamType_Rect, u"Rect[1]"},
    {u"m_arrDialogRects[2]", EGParamType_Rect, u"Rect[2]"},
    {u"m_arrDialogRects[3]", EGParamType_Rect, u"Rect[3]"},
    {u"__Select Dialog", EGParamType_GroupEnd, nullptr},
    {u"m_strTilesTexFilename", EGParamType_FileName, u"Tiles Tex Filename"},
    {u"m_dwFixedTileColor", EGParamType_Color, u"Fixed Tile Color"},
    {u"m_dwWrongTileColor", EGParamType_Color, u"Wrong Tile Color"},
    {u"m_dwNormalTileColor", EGParamType_Color, u"Normal Tile Color"},
    {u"m_strOnClickSndFilename", EGParamType_FileName, u"On Click Snd Filename"},
    {u"m_strWrongTileSndFilename", EGParamType_FileName, u"Wrong Tile Snd Filename"},
    {u"m_strTruthTileSndFilename", EGParamType_FileName, u"Truth Tile Snd Filename"},
    {u"m_pPSEffect", EGParamType_Object, u"PS Effect"},
    {u"m_arrRects[0]", EGParamType_Rect, u"Rect[0]"},
    {u"m_arrRects[1]", EGParamType_Rect, u"Rect[1]"},
    {u"m_arrRects[2]", EGParamType_Rect, u"Rect[2]"},
    {u"m_arrRects[3]", EGParamType_Rect, u"Rect[3]"},
    {u"Game Matrix", EGParamType_GroupBegin, nullptr},
    {u"m_arrGameFields[0][0]", EGParamType_Int, u"GameField[0][0]"},
    {u"m_arrGameFields[0][1]", EGParamType_Int, u"GameField[0][1]"},
    {u"m_arrGameFields[0][2]", EGParamType_Int, u"GameField[0][2]"},
    {u"m_arrGameFields[0][3]", EGParamType_Int, u"GameField[0][3]"},
    {u"m_arrGameFields[1][0]", EGParamType_Int, u"GameField[1][0]"},
    {u"m_arrGameFields[1][1]", EGParamType_Int, u"GameField[1][1]"},
    {u"m_arrGameFields[1][2]", EGParamType_Int, u"GameField[1][2]"},
    {u"m_arrGameFields[1][3]", EGParamType_Int, u"GameField[1][3]"},
    {u"m_arrGameFields[2][0]", EGParamType_Int, u"GameField[2][0]"},
    {u"m_arrGameFields[2][1]", EGParamType_Int, u"GameField[2][1]"},
    {u"m_arrGameFields[2][2]", EGParamType_Int, u"GameField[2][2]"},
    {u"m_arrGameFields[2][3]", EGParamType_Int, u"GameField[2][3]"},
    {u"m_arrGameFields[3][0]", EGParamType_Int, u"GameField[3][0]"},
    {u"m_arrGameFields[3][1]", EGParamType_Int, u"GameField[3][1]"},
    {u"m_arrGameFields[3][2]", EGParamType_Int, u"GameField[3][2]"},
    {u"m_arrGameFields[3][3]", EGParamType_Int, u"GameField[3][3]"},
    {u"__Game Matrix", EGParamType_GroupEnd, nullptr},
    {u"m_blDrawBoundRects", EGParamType_Bool, u"Draw Bound Rects"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"__Sudoku4x4 Level Object", EGParamType_GroupEnd, nullptr},
};
// IndexOf on this table gives the row number that every property method below switches on.
const CEditParamTable s_Table(s_Entries);

// Passed to the base constructor and to the particle reader in ReadRecord.
constexpr LPCWSTR WHO = u"CGGameSudoku4x4LevelObject";

// Every channel at full, used for the editor's box frames when m_blDrawBoundRects is on.
constexpr DWORD BOUND_RECT_COLOR = 0xFFFFFFFFu;
// The effect template's property class: a general particle system.
constexpr int EFFECT_PARAM_CLASS = 1;

// Maps the three colour rows to their members and returns nullptr for any other row, so SetParam
// and GetParam share one lookup.
DWORD* ColorOf(CGGameSudoku4x4LevelObject& game, int nParam)
{
    switch (nParam)
    {
    case EParam_FixedColor:
        return &game.m_dwFixedTileColor;
    case EParam_WrongColor:
        return &game.m_dwWrongTileColor;
    case EParam_NormalColor:
        return &game.m_dwNormalTileColor;
    default:
        return nullptr;
    }
}

// A sound played at once (no fade-in), when there is one.
void PlayNow(CGBassSound* pSound)
{
    if (pSound)
        pSound->Play(true);
}

// The rectangle's midpoint at z 0; for example left 10, right 30, top 0 and bottom 20 give (20,
// 10, 0).
CGVector3 CentreOf(const CGRect& rc)
{
    return CGVector3((rc.left + rc.right) / 2.0f, (rc.top + rc.bottom) / 2.0f, 0.0f);
}

} // namespace

// Binds this class's parameter list to s_Table, with CGSecondSetGameLevelObject as the base.
GE_PARAM_LIST_IMPL(CGGameSudoku4x4LevelObject, CGSecondSetGameLevelObject, s_Table);

// Pairs each filename member with the pointer it fills, so the LoadTextures and CreateSounds calls
// in ReadRecord know what to load.
CGGameSudoku4x4LevelObject::CGGameSudoku4x4LevelObject()
    : CGSecondSetGameLevelObject(EGLevObjClass_GameSudoku4x4, WHO, CGVector3(100.0f, 100.0f, 100.0f))
{
    AddTexture(m_strTilesTexFilename, m_pTilesTex);
    AddTexture(m_strDialogTexFilename, m_pDialogTex);
    AddTexture(m_strDialogTilesTexFilename, m_pDialogTilesTex);
    AddSound(m_strOnClickSndFilename, m_pOnClickSnd);
    AddSound(m_strWrongTileSndFilename, m_pWrongTileSnd);
    AddSound(m_strTruthTileSndFilename, m_pTruthTileSnd);
}

CGGameSudoku4x4LevelObject::~CGGameSudoku4x4LevelObject()
{
    // Qualified so this class's Clear runs rather than a virtual dispatch from the destructor.
    CGGameSudoku4x4LevelObject::Clear();
}

void CGGameSudoku4x4LevelObject::Clear()
{
    // The live effect clones go first, then the textures, the sounds and the holders; the
    // template's reference is dropped last.
    m_arrActivePS.Clear();
    ReleaseTextures();
    ReleaseSounds();
    ReleaseResourceHolders();
    GERef_Reset(m_pPSEffect);
}

void CGGameSudoku4x4LevelObject::OnTexturesLoaded()
{
    // DrawCells scales its UVs by this; with no texture the old value stays, and DrawCells draws
    // nothing anyway.
    if (m_pTilesTex)
        m_vTilesUV = m_pTilesTex->GetUVScale();
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGameSudoku4x4LevelObject::Init()
{
    // Without generation, the design cells are used as edited.
    if (m_blGenerateGame)
        GESudoku_Shuffle(m_arrGameFields);
    // Builds the player's grid from the design. Clearing m_blDialogShown makes IsDialogOpen false,
    // so the next click goes to the cells.
    GESudoku_FillPlayerGrid(m_arrGameFields, m_arrUserFields);
    m_blDialogShown = false;
}

void CGGameSudoku4x4LevelObject::Skip()
{
    // GESudoku_Digit strips any mark above the digit, so the wrong marks are cleared along with
    // the gaps.
    for (int k = 0; k < GESUDOKU_CELLS; ++k)
        m_arrUserFields[k] = GESudoku_Digit(m_arrGameFields[k]);
    RaiseSolvedFlags();
    m_blSolved = true;
}

int CGGameSudoku4x4LevelObject::CellAtPoint(float x, float y) const
{
    // m_arrRects are in object space, so the point is shifted by the position first.
    return GESudoku_CellAt(m_arrRects, x - m_vPos.x, y - m_vPos.y);
}

bool CGGameSudoku4x4LevelObject::OnMouseLeave(float, float, DWORD)
{
    // While the dialog is open, the hover cell stays lit under it.
    if (!IsDialogOpen())
        m_nHoverField = -1;
    return true;
}

bool CGGameSudoku4x4LevelObject::OnMouseMove(float x, float y, DWORD)
{
    // A solved game reports the event as not handled.
    if (m_blSolved)
        return false;
    if (IsDialogOpen())
    {
        // The dialog's rectangles are local to the object, like the cells.
        m_dialog.Hover(x - m_vPos.x, y - m_vPos.y);
        return true;
    }
    const int nCell = CellAtPoint(x, y);
    // Only free cells light up; a given cell or a point off the grid gives -1.
    m_nHoverField = nCell >= 0 && GESudoku_IsFree(m_arrGameFields[nCell]) ? nCell : -1;
    return true;
}

bool CGGameSudoku4x4LevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_blSolved)
        return false;
    if (IsDialogOpen())
    {
        // Click is true only on a digit. A click beside the digits leaves the dialog open and the
        // selection unchanged.
        if (m_dialog.Click(x - m_vPos.x, y - m_vPos.y))
            EnterDigit();
        return true;
    }
    const int nCell = CellAtPoint(x, y);
    // Clicks off the grid or on given cells are swallowed without any effect.
    if (nCell < 0 || !GESudoku_IsFree(m_arrGameFields[nCell]))
        return true;
    PlayNow(m_pOnClickSnd);
    m_nSelField = nCell;
    m_blDialogShown = true;
    m_dialog.Show();
    // DrawDialog translates to this position, so the dialog is centred on the chosen cell.
    m_dialog.m_vDialogPos = CentreOf(GESudoku_CellRect(m_arrRects, nCell));
    return true;
}

void CGGameSudoku4x4LevelObject::EnterDigit()
{
    // A selected cell is any int a record holds: one off the grid takes no digit.
    if (m_nSelField >= 0 && m_nSelField < GESUDOKU_CELLS)
    {
        // The dialog's digit is stored as is. MarkConflicts may then raise marks on this and other
        // cells, which DrawCells shows in the wrong colour.
        m_arrUserFields[m_nSelField] = m_dialog.m_nDialogDigit;
        PlayNow(GESudoku_MarkConflicts(m_arrUserFields, m_nSelField) ? m_pWrongTileSnd : m_pTruthTileSnd);
        GEMiniGame_AddParticlesAt(m_arrActivePS, m_pPSEffect,
                                  CentreOf(GESudoku_CellRect(m_arrRects, m_nSelField)));
    }
    // The dialog closes even when the selection was off the grid.
    m_dialog.Hide();
    m_blDialogShown = false;
    // The win test runs after every entry; once it passes, input handlers return false and the
    // hover highlight is cleared.
    if (!GESudoku_IsSolved(m_arrUserFields))
        return;
    RaiseSolvedFlags();
    m_blSolved = true;
    m_nHoverField = -1;
}

int CGGameSudoku4x4LevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A nonzero result from the base is returned at once, and the dialog and effects are not
    // advanced that frame.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    m_dialog.Update(fDt);
    m_arrActivePS.UpdateAll(fDt);
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameSudoku4x4LevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    // The union starts from box 0, so it never includes the origin unless a box does.
    if (!pRect)
        return false;
    CGRect rc = m_arrRects[0];
    for (const CGRect& box : m_arrRects)
    {
        rc.left = std::min(rc.left, box.left);
        rc.top = std::min(rc.top, box.top);
        rc.right = std::max(rc.right, box.right);
        rc.bottom = std::max(rc.bottom, box.bottom);
    }
    // The dialog is centred on a cell centre, so it can overhang the grid by half its size on each
    // side. For example, boxes spanning 0..200 with an 80-wide dialog give -40..240.
    const float fHalfW = m_dialog.m_rcDialog.GetWidth() / 2.0f;
    const float fHalfH = m_dialog.m_rcDialog.GetHeight() / 2.0f;
    rc.left -= fHalfW;
    rc.right += fHalfW;
    rc.top -= fHalfH;
    rc.bottom += fHalfH;
    return GetRectAt(rc, pRect, blWorld);
}

bool CGGameSudoku4x4LevelObject::HitTest(float x, float y, float* pDepth)
{
    // Hits are taken against the object's own rectangle, which is the one GetRect builds.
    return HitTestOwnRect(x, y, pDepth, true);
}

// The tile texture is a grid of five columns, one per digit value, and two rows, with the plain
// tile on top and the hover tile below.
void CGGameSudoku4x4LevelObject::DrawCells(CGERenderer* pRenderer, float fAlpha)
{
    if (!m_pTilesTex)
        return;
    const float U = m_vTilesUV.x, V = m_vTilesUV.y;
    for (int k = 0; k < GESUDOKU_CELLS; ++k)
    {
        const std::int32_t v = m_arrUserFields[k];
        // For example, digit 2 with U = 1 samples u from 0.4 to 0.6.
        const float d = static_cast<float>(GESudoku_Digit(v));
        const float vTop = k == m_nHoverField ? V / 2.0f : 0.0f;
        // A mark on the player's value wins over a given design cell, so a conflicting given still
        // shows as wrong.
        const DWORD dwTint = v > GESUDOKU_GIVEN                    ? m_dwWrongTileColor
                             : m_arrGameFields[k] > GESUDOKU_GIVEN ? m_dwFixedTileColor
                                                                   : m_dwNormalTileColor;
        pRenderer->DrawTexturedQuad(GESudoku_CellRect(m_arrRects, k), m_pTilesTex,
                                    GEMath_ScaleAlphaARGB(dwTint, fAlpha), d * U / 5.0f, vTop,
                                    (d + 1.0f) * U / 5.0f, vTop + V / 2.0f);
    }
}

void CGGameSudoku4x4LevelObject::DrawDialog(CGERenderer* pRenderer, float fAlpha)
{
    // The visible flag follows the dialog's own animation, so the dialog can still be drawn while
    // it closes after m_blDialogShown is cleared.
    if (!m_dialog.m_blDialogVisible)
        return;
    const float s = m_dialog.GetScale();
    const DWORD dwColor = GEMath_ScaleAlphaARGB(0xFFFFFFFFu, fAlpha);
    CGMatrix4 mtxAt;
    mtxAt.SetTranslation(m_dialog.m_vDialogPos.x, m_dialog.m_vDialogPos.y, m_dialog.m_vDialogPos.z);
    // The push and pop keep the dialog's translation out of the later draws; ApplyTransforms after
    // each makes the change take effect.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxAt);
    pRenderer->ApplyTransforms();
    if (m_pDialogTex)
    {
        const CGVector2 vUV = m_pDialogTex->GetUVScale();
        // The background and the digits are both scaled by the dialog's animated scale, around the
        // dialog position.
        pRenderer->DrawTexturedQuad(GESudoku_ScaleRect(m_dialog.m_rcDialog, s), m_pDialogTex, dwColor, 0.0f,
                                    0.0f, vUV.x, vUV.y);
    }
    if (m_pDialogTilesTex)
    {
        const CGVector2 vUV = m_pDialogTilesTex->GetUVScale();
        for (int i = 0; i < 4; ++i)
        {
            // The dialog texture has four digit columns; the chosen digit samples the lower half.
            const float vTop = i == m_dialog.m_nDialogDigit ? vUV.y / 2.0f : 0.0f;
            pRenderer->DrawTexturedQuad(GESudoku_ScaleRect(m_dialog.m_arrDialogRects[i], s),
                                        m_pDialogTilesTex, dwColor, static_cast<float>(i) * vUV.x / 4.0f,
                                        vTop, static_cast<float>(i + 1) * vUV.x / 4.0f, vTop + vUV.y / 2.0f);
        }
    }
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
}

bool CGGameSudoku4x4LevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Everything after this is drawn in object space until EndDraw.
    BeginDrawAt(pRenderer, m_vPos);
    const float fAlpha = GetAlpha();
    if (m_blDrawBoundRects)
        for (const CGRect& box : m_arrRects)
            pRenderer->DrawRectFrame(box, BOUND_RECT_COLOR);
    // The cells come first, then the dialog over them, then the effects on top.
    DrawCells(pRenderer, fAlpha);
    DrawDialog(pRenderer, fAlpha);
    m_arrActivePS.RenderAll(pRenderer);
    EndDraw(pRenderer);
    return true;
}

void CGGameSudoku4x4LevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The base runs first, then the template, then its live clones.
    CGSecondSetGameLevelObject::OnRecreateResources(pRenderer, nKind);
    if (m_pPSEffect)
        m_pPSEffect->CreateResources(nKind);
    m_arrActivePS.CreateResources(pRenderer, nKind);
}

void CGGameSudoku4x4LevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // Only the managed kind is handled; any other kind skips the base as well.
    if (nKind != EGERResKind_Managed)
        return;
    CGSecondSetGameLevelObject::OnFreeResources(pRenderer, nKind);
    if (m_pPSEffect)
        m_pPSEffect->ReleaseResources(nKind);
    m_arrActivePS.ReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameSudoku4x4LevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here must match ReadRecord field for field. The version 2 fields follow the design
    // cells, and the version 3 fields come last.
    out.String(m_strDialogTexFilename).Rect(m_dialog.m_rcDialog);
    for (const CGRect& rc : m_dialog.m_arrDialogRects)
        out.Rect(rc);
    out.String(m_strTilesTexFilename);
    out.Int(m_blGenerateGame ? 1 : 0);
    // Colours are written as int32 bit patterns; ReadRecord casts them back unchanged.
    out.Int(static_cast<std::int32_t>(m_dwFixedTileColor))
        .Int(static_cast<std::int32_t>(m_dwWrongTileColor))
        .Int(static_cast<std::int32_t>(m_dwNormalTileColor));
    out.String(m_strOnClickSndFilename).String(m_strWrongTileSndFilename);
    for (const CGRect& rc : m_arrRects)
        out.Rect(rc);
    for (std::int32_t nValue : m_arrGameFields)
        out.Int(nValue);
    out.String(m_strDialogTilesTexFilename);
    GEMiniGame_WriteParticles(out, m_pPSEffect);
    out.String(m_strTruthTileSndFilename);
    for (std::int32_t nValue : m_arrUserFields)
        out.Int(nValue);
    out.Int(m_blDialogShown ? 1 : 0).Int(m_blSolved ? 1 : 0).Int(m_nSelField);
}

void CGGameSudoku4x4LevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                            CGSndManager* pSndManager)
{
    in.String(m_strDialogTexFilename).Rect(m_dialog.m_rcDialog);
    for (CGRect& rc : m_dialog.m_arrDialogRects)
        in.Rect(rc);
    in.String(m_strTilesTexFilename);
    // The flag is the first of four bytes; the other three carry nothing.
    std::int32_t nGenerate = 0;
    in.Int(nGenerate);
    // For example, 0x00000001 reads as true and 0x00000100 as false.
    m_blGenerateGame = (nGenerate & 0xFF) != 0;
    std::int32_t nColors[3] = {};
    in.Int(nColors[0]).Int(nColors[1]).Int(nColors[2]);
    // The cast restores the bit pattern, so a stored -1 becomes 0xFFFFFFFF.
    m_dwFixedTileColor = static_cast<DWORD>(nColors[0]);
    m_dwWrongTileColor = static_cast<DWORD>(nColors[1]);
    m_dwNormalTileColor = static_cast<DWORD>(nColors[2]);
    in.String(m_strOnClickSndFilename).String(m_strWrongTileSndFilename);
    for (CGRect& rc : m_arrRects)
        in.Rect(rc);
    for (std::int32_t& nValue : m_arrGameFields)
        in.Int(nValue);
    // Older records leave the dialog digit texture, the template and the truth sound as they were.
    if (nVersion >= 2)
    {
        in.String(m_strDialogTilesTexFilename);
        GEMiniGame_ReadParticles(in, pRenderer, m_pPSEffect, false, WHO);
        in.String(m_strTruthTileSndFilename);
    }
    // A failed read stops before any resources are attached or loaded.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    CreateSounds();
    // Records before version 3 keep the current player grid, flags and selection.
    if (nVersion < 3)
        return;
    for (std::int32_t& nValue : m_arrUserFields)
        in.Int(nValue);
    std::int32_t nShown = 0, nSolved = 0;
    // The selection is stored unchecked; EnterDigit's range test is what keeps an off-grid value
    // from being used.
    in.Int(nShown).Int(nSolved).Int(m_nSelField);
    m_blDialogShown = nShown != 0;
    m_blSolved = nSolved != 0;
}

// ---- Property interface -------------------------------------------------------------------------

int CGGameSudoku4x4LevelObject::GetParamClassID(LPCWSTR pszName)
{
    // Only the effect row reports a class; every other row gives 0.
    return s_Table.IndexOf(pszName) == EParam_Effect ? EFFECT_PARAM_CLASS : 0;
}

int CGGameSudoku4x4LevelObject::FindButton(LPCWSTR pszName)
{
    // Only the "m_btnInit" row is a button.
    return s_Table.IndexOf(pszName) == EParam_Init ? EGGameButton_Init : EGGameButton_None;
}

CGRect* CGGameSudoku4x4LevelObject::FindRect(LPCWSTR pszName)
{
    // Ranges are offset from their first row; for example, row 9 gives m_arrDialogRects[2] and row
    // 22 gives m_arrRects[2].
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_DialogRect)
        return &m_dialog.m_rcDialog;
    if (nParam >= EParam_DigitRect0 && nParam <= EParam_DigitRect3)
        return &m_dialog.m_arrDialogRects[nParam - EParam_DigitRect0];
    if (nParam >= EParam_Box0 && nParam <= EParam_Box3)
        return &m_arrRects[nParam - EParam_Box0];
    return nullptr;
}

SEditParamField CGGameSudoku4x4LevelObject::FindField(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // Rows 25 onwards map to the design cells in row-major order; for example, row 30 is cell 5,
    // which is row 1, column 1.
    if (nParam >= EParam_Field0 && nParam <= EParam_Field15)
        return SEditParamField::Int(m_arrGameFields[nParam - EParam_Field0]);
    // The colours and the effect are served by SetParam and GetParam, not by field lookup.
    switch (nParam)
    {
    case EParam_Generate:
        return SEditParamField::Bool(m_blGenerateGame);
    case EParam_DialogTex:
        return SEditParamField::FileName(m_strDialogTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_DialogTilesTex:
        return SEditParamField::FileName(m_strDialogTilesTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_TilesTex:
        return SEditParamField::FileName(m_strTilesTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_OnClickSnd:
        return SEditParamField::FileName(m_strOnClickSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_WrongSnd:
        return SEditParamField::FileName(m_strWrongTileSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_TruthSnd:
        return SEditParamField::FileName(m_strTruthTileSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_DrawBoundRects:
        return SEditParamField::Bool(m_blDrawBoundRects);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

bool CGGameSudoku4x4LevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // A colour row takes only a colour value; any other type falls through to the base.
    if (DWORD* pColor = ColorOf(*this, nParam); pColor && value.m_nType == EGParamType_Color)
    {
        *pColor = value.GetColorARGB();
        return true;
    }
    // If the template cannot take the value, the base gets the chance.
    if (nParam == EParam_Effect && GEMiniGame_TakeParticleParam(value, m_pPSEffect))
        return true;
    return CGSecondSetGameLevelObject::SetParam(pszName, value);
}

bool CGGameSudoku4x4LevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // The colour is returned whatever type the caller's value held.
    if (const DWORD* pColor = ColorOf(*this, nParam))
    {
        value.SetColorARGB(*pColor);
        return true;
    }
    if (nParam == EParam_Effect)
    {
        value.SetObject(m_pPSEffect);
        return true;
    }
    return CGSecondSetGameLevelObject::GetParam(pszName, value);
}

} // namespace GE20
