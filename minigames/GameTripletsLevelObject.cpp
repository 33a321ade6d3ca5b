/*
 * Implements the designer-placed seven-cell exchange game: its construction flags, clearing,
 * moves, hit rectangle, drawing, record and property lookup. The cell board and textures come from
 * the seven-cell base; this code wires them to the seven designer rectangles. Reading a record
 * fills the fields first, then attaches the renderer and loads textures, and only then reads the
 * board state.
 */
#include "minigames/GameTripletsLevelObject.h"

#include <algorithm>

#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// Flags the game may carry: the starting set plus the solved bits raised by Move.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;

// Values are row indices in s_Entries (0 is the group start), so the order must match the table;
// Tile0..Tile6 are rows 2 to 8.
enum EParam
{
    EParam_Pos = 1,
    EParam_Tile0,
    EParam_Tile6 = EParam_Tile0 + CGSevenCellBoard::CELL_COUNT - 1,
    EParam_Texture,
    EParam_TexType,
    EParam_Speed,
    EParam_Reset,
};

const SEditParamEntry s_Entries[] = {
    {u"GameTriplets Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcTile[0]", EGParamType_Rect, u"Game Rect [0]"},
    {u"m_rcTile[1]", EGParamType_Rect, u"Game Rect [1]"},
    {u"m_rcTile[2]", EGParamType_Rect, u"Game Rect [2]"},
    {u"m_rcTile[3]", EGParamType_Rect, u"Game Rect [3]"},
    {u"m_rcTile[4]", EGParamType_Rect, u"Game Rect [4]"},
    {u"m_rcTile[5]", EGParamType_Rect, u"Game Rect [5]"},
    {u"m_rcTile[6]", EGParamType_Rect, u"Game Rect [6]"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture"},
    {u"m_nTexType", EGParamType_Enum, u"Tex Type"},
    {u"m_fSpeed", EGParamType_Float, u"Tile Speed"},
    {u"m_btnReset", EGParamType_Button, u"Reset"},
    {u"__GameTriplets Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGameTripletsLevelObject";

} // namespace

GE_PARAM_LIST_IMPL(CGGameTripletsLevelObject, CGMiniGameLevelObject, s_Table);

// Starts with FLAGS set and FLAGS plus the solved bits allowed.
CGGameTripletsLevelObject::CGGameTripletsLevelObject()
    : TGSevenCellGame(EGLevObjClass_GameTriplets, WHO, u"triplets_", CGVector3(100.0f, 100.0f, 100.0f), FLAGS,
                      AVAILABLE_FLAGS)
{
}

CGGameTripletsLevelObject::~CGGameTripletsLevelObject()
{
    // Called by qualified name, so this class's Clear runs even during destruction.
    CGGameTripletsLevelObject::Clear();
}

void CGGameTripletsLevelObject::Clear()
{
    ClearMiniGame(FLAGS, FLAGS);
    ClearCells();
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGameTripletsLevelObject::Move(int nCell)
{
    // Every empty cell within reach, in order, takes what the clicked cell holds, with both offsets
    // set to 0: the first one the piece, any later one (the clicked cell itself, now or before empty)
    // the empty kind it leaves.
    if (CGSevenCellBoard::IsCell(nCell))
    {
        // Clamped to the board, e.g. cell 1 scans 0..3 and cell 6 scans 4..6.
        const int nFirst = std::max(0, nCell - MOVE_REACH);
        const int nLast = std::min(CGSevenCellBoard::CELL_COUNT - 1, nCell + MOVE_REACH);
        for (int j = nFirst; j <= nLast; ++j)
            m_board.MovePiece(nCell, j);
    }
    // Checked after every call, even for an off-board cell, so an exchanged board raises the bits
    // again.
    if (m_board.IsExchanged())
        RaiseSolvedFlags();
}

bool CGGameTripletsLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    // Seeding with cell 0 gives the union cell 0's z; cell 0 is visited again below without
    // effect.
    CGRect rcUnion = m_rcTile[0];
    for (const CGRect& rc : m_rcTile)
    {
        rcUnion.left = std::min(rcUnion.left, rc.left);
        rcUnion.top = std::min(rcUnion.top, rc.top);
        rcUnion.right = std::max(rcUnion.right, rc.right);
        rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
    }
    return GetRectAt(rcUnion, pRect, blWorld);
}

bool CGGameTripletsLevelObject::Render(CGERenderer* pRenderer)
{
    if (pRenderer)
        DrawCells(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameTripletsLevelObject::WriteRecord(CGRecordWriter& out)
{
    // Field order must mirror ReadRecord; the texture type is always written though version 1
    // records lack it.
    out.Float(m_fSpeed);
    for (const CGRect& rc : m_rcTile)
        out.Rect(rc);
    out.String(m_strTexFilename).Int(m_nTexType);
    m_board.Write(out);
}

void CGGameTripletsLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                           CGSndManager* pSndManager)
{
    in.Float(m_fSpeed);
    for (CGRect& rc : m_rcTile)
        in.Rect(rc);
    in.String(m_strTexFilename);
    // Older records keep whatever texture type the object already had.
    if (nVersion >= 2)
        in.Int(m_nTexType);
    // On a failed read, resources and the board are left untouched.
    if (!in.Ok())
        return;
    // The renderer is attached before textures load; the board state is read last, after the
    // texture name and type.
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    m_board.Read(in);
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameTripletsLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Texture:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_TexType:
        return SEditParamField::Enum(m_nTexType, GESevenCell_TexTypeEnum());
    case EParam_Speed:
        return SEditParamField::Float(m_fSpeed);
    default:
        // Any other name, position included, goes to the base.
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGameTripletsLevelObject::FindRect(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // Maps rows 2..8 onto cells 0..6, e.g. "m_rcTile[3]" is row 5 and gives m_rcTile[3]; any other
    // name gives nullptr.
    return nParam >= EParam_Tile0 && nParam <= EParam_Tile6 ? &m_rcTile[nParam - EParam_Tile0] : nullptr;
}

void CGGameTripletsLevelObject::OnParamSet(LPCWSTR pszName)
{
    // Pressing the Reset button lays the start layout again; other parameter changes need no
    // follow-up.
    if (s_Table.IndexOf(pszName) == EParam_Reset)
        InitLayout();
}

} // namespace GE20
