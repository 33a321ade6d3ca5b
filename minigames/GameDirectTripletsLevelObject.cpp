/*
 * Runs a puzzle on the board held in m_board. Move, given a cell index, sends a piece of the first
 * kind toward higher cells and one of the second kind toward lower cells, trying one step and then
 * two. It plays the move sound or the wrong-action sound, and raises the solved flags once the
 * board reports the exchanged layout. Skip lays that layout directly, and a "reset" command string
 * calls Init before the event passes on to the base. Render draws the cells only when the atlas is
 * present. The record stores the game rectangle, tile sizes, speed, image, board and sound names.
 */
#include "minigames/GameDirectTripletsLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The flag words Clear returns to.
constexpr DWORD CLEARED_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;

// The command string that lays the start layout again.
constexpr WCHAR RESET_COMMAND[] = u"reset";

enum EParam
{
    EParam_Pos = 1,
    EParam_Game,
    EParam_TileWidth,
    EParam_TileHeight,
    EParam_TileMargin,
    EParam_Texture,
    EParam_TexType,
    EParam_Speed,
    EParam_Sound,
    EParam_WrongSound,
    EParam_Skip,
    EParam_Reset,
};

const SEditParamEntry s_Entries[] = {
    {u"GameDirectTriplets Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_fTileWidth", EGParamType_Float, u"Tile Width"},
    {u"m_fTileHeight", EGParamType_Float, u"Tile Height"},
    {u"m_fTileMargin", EGParamType_Float, u"Tile Margin"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture"},
    {u"m_nTexType", EGParamType_Enum, u"Tex Type"},
    {u"m_fSpeed", EGParamType_Float, u"Tile Speed"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_strWrongActionSndFilename", EGParamType_FileName, u"Wrong Action Snd Filename"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"m_btnReset", EGParamType_Button, u"Reset"},
    {u"__GameDirectTriplets Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGameDirectTripletsLevelObject";

bool IsResetCommand(CGEvent* pEvent)
{
    return pEvent && pEvent->GetEventID() == EGEventID_CmdString &&
           static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.Equals(RESET_COMMAND);
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameDirectTripletsLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGameDirectTripletsLevelObject::CGGameDirectTripletsLevelObject()
    : TGSevenCellGame(EGLevObjClass_GameDirectTriplets, WHO, CGVector3(100.0f, 100.0f, 100.0f))
{
    // Pairs both sound names with their sound pointers, which CreateSounds fills in ReadRecord
    // once the names are read.
    AddSound(m_strSndFilename, m_pSound);
    AddSound(m_strWrongActionSndFilename, m_pWrongActionSound);
}

CGGameDirectTripletsLevelObject::~CGGameDirectTripletsLevelObject()
{
    CGGameDirectTripletsLevelObject::Clear();
}

void CGGameDirectTripletsLevelObject::Clear()
{
    // Both flag arguments get the same word, and then the cells are dropped.
    ClearMiniGame(CLEARED_FLAGS, CLEARED_FLAGS);
    ClearCells();
}

// ---- Play ---------------------------------------------------------------------------------------

CGRect CGGameDirectTripletsLevelObject::CellRect(int nCell) const
{
    // The game rectangle's width, less the gaps, is shared among CELL_COUNT slots. With 7 cells,
    // width 700 and margin 10, w is 640 / 7, about 91.4, so cell 0 is centred near 45.7 and cell 6
    // near 654.3.
    const int nGaps = CGSevenCellBoard::CELL_COUNT - 1;
    const float w = (m_rcGame.GetWidth() - nGaps * m_fTileMargin) / CGSevenCellBoard::CELL_COUNT;
    const float cx = nCell * (w + m_fTileMargin) + w / 2.0f;
    // Coordinates are relative to the game rectangle's own corner, since neither left nor top is
    // added. Each tile keeps m_fTileWidth by m_fTileHeight whatever the slot width.
    const float cy = m_rcGame.GetHeight() / 2.0f;
    return CGRect(cx - m_fTileWidth / 2.0f, cy - m_fTileHeight / 2.0f, cx + m_fTileWidth / 2.0f,
                  cy + m_fTileHeight / 2.0f);
}

void CGGameDirectTripletsLevelObject::Move(int nCell)
{
    bool blMoved = false;
    if (CGSevenCellBoard::IsCell(nCell))
    {
        const int nKind = m_board.Cell(nCell).nKind;
        // First-kind pieces move to higher cells and second-kind pieces to lower ones; any other
        // kind gets direction 0 and makes no move.
        const int nDir = nKind == EGSevenCellKind_First ? 1 : nKind == EGSevenCellKind_Second ? -1 : 0;
        // The nearer cell is tried first: a first-kind piece at cell 2 tries 3, then 4, and stops
        // at the first move MovePiece accepts.
        for (int nStep = 1; nStep <= 2 && nDir != 0 && !blMoved; ++nStep)
            blMoved = m_board.MovePiece(nCell, nCell + nDir * nStep);
    }
    // An invalid cell, a kind that cannot move or a refused move each play the wrong-action sound.
    GEMiniGame_PlaySound(blMoved ? m_pSound : m_pWrongActionSound);
    // Checked after every call, refused moves included.
    if (m_board.IsExchanged())
        RaiseSolvedFlags();
}

void CGGameDirectTripletsLevelObject::Skip()
{
    m_board.SetExchangedLayout();
    RaiseSolvedFlags();
}

bool CGGameDirectTripletsLevelObject::OnEvent(CGEvent* pEvent)
{
    // Init runs, and the same event still goes on to the base.
    if (IsResetCommand(pEvent))
        Init();
    return CGSecondSetGameLevelObject::OnEvent(pEvent);
}

// ---- Drawing ------------------------------------------------------------------------------------

bool CGGameDirectTripletsLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Without its atlas the game draws nothing (the renderer would draw untextured squares).
    if (HasAtlas())
        DrawCells(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameDirectTripletsLevelObject::WriteRecord(CGRecordWriter& out)
{
    out.Rect(m_rcGame).Float(m_fTileWidth).Float(m_fTileHeight).Float(m_fTileMargin).Float(m_fSpeed);
    // Field order must match ReadRecord; the sound names come last because a record of version
    // below 2 is read without them.
    out.String(m_strTexFilename).Int(m_nTexType);
    m_board.Write(out);
    out.String(m_strSndFilename).String(m_strWrongActionSndFilename);
}

void CGGameDirectTripletsLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion,
                                                 CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    in.Rect(m_rcGame).Float(m_fTileWidth).Float(m_fTileHeight).Float(m_fTileMargin).Float(m_fSpeed);
    // If the sizes or the image fields fail, the method returns before resources or the board are
    // touched.
    if (!in.String(m_strTexFilename).Int(m_nTexType).Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    m_board.Read(in);
    // An older record names no sounds: the game stays silent.
    if (nVersion >= 2 && in.String(m_strSndFilename).String(m_strWrongActionSndFilename).Ok())
        CreateSounds();
}

// ---- Property interface -------------------------------------------------------------------------

int CGGameDirectTripletsLevelObject::FindButton(LPCWSTR pszName)
{
    // Maps the Skip and Reset entries to the shared game button codes; any other name gives
    // EGGameButton_None.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Skip:
        return EGGameButton_Skip;
    case EParam_Reset:
        return EGGameButton_Init;
    default:
        return EGGameButton_None;
    }
}

CGRect* CGGameDirectTripletsLevelObject::FindRect(LPCWSTR pszName)
{
    // Only the game rectangle is offered as a rectangle here; any other name gives null.
    return s_Table.IndexOf(pszName) == EParam_Game ? &m_rcGame : nullptr;
}

SEditParamField CGGameDirectTripletsLevelObject::FindField(LPCWSTR pszName)
{
    // The position and unmatched names fall through to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TileWidth:
        return SEditParamField::Float(m_fTileWidth);
    case EParam_TileHeight:
        return SEditParamField::Float(m_fTileHeight);
    case EParam_TileMargin:
        return SEditParamField::Float(m_fTileMargin);
    case EParam_Texture:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_TexType:
        return SEditParamField::Enum(m_nTexType, GESevenCell_TexTypeEnum());
    case EParam_Speed:
        return SEditParamField::Float(m_fSpeed);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_WrongSound:
        return SEditParamField::FileName(m_strWrongActionSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

} // namespace GE20
