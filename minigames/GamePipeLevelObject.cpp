/*
 * Runs a pipe game with a configurable number of sectors. The pieces are kept in m_pieces as
 * SGPipePiece values, each holding a geometry reference, a step and a step angle. The sector count
 * comes from m_nSectorsCount and is never below 2. Init gives each piece that has a geometry a
 * nonzero step, and a click turns the nearest piece hit one sector, wrapping to step 0, where it
 * counts as right. m_nWrongCount is kept in step with the changes and raises the solved flags at
 * 0. The record writes a step and angle only for pieces that have a geometry, and a read recounts
 * the pieces.
 */
#include "minigames/GamePipeLevelObject.h"

#include <algorithm>

#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "minigames/TurnedGeometry.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

namespace
{

enum EParam
{
    // This starts at 1 because row 0 of s_Entries opens the group; each value must stay the index
    // of its row.
    EParam_Pos = 1,
    EParam_Game,
    EParam_Sectors,
    EParam_Sound,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"Pipe Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_nSectorsCount", EGParamType_Int, u"Sectors Count"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip Game"},
    {u"__Pipe Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGamePipeLevelObject";
// A full turn in radians, shared out among the sectors.
constexpr float TWO_PI = 6.2831855f;
// The smallest piece record: an absent geometry's presence word.
constexpr int MIN_PIECE_BYTES = 4;

} // namespace

GE_PARAM_LIST_IMPL(CGGamePipeLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGamePipeLevelObject::CGGamePipeLevelObject() : CGSecondSetGameLevelObject(EGLevObjClass_GamePipe, WHO)
{
    AddSound(m_strSndFilename, m_pSound);
}

CGGamePipeLevelObject::~CGGamePipeLevelObject()
{
    CGGamePipeLevelObject::Clear();
}

void CGGamePipeLevelObject::ReleasePieces()
{
    // Each piece's geometry reference is dropped before the vector is emptied.
    for (SGPipePiece& piece : m_pieces)
        GERef_Reset(piece.pGeometry);
    m_pieces.clear();
}

void CGGamePipeLevelObject::Clear()
{
    ReleaseSounds();
    ReleaseResourceHolders();
    ReleasePieces();
}

void CGGamePipeLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    CGSecondSetGameLevelObject::AttachResources(nullptr, pSndManager);
    CreateSounds();
}

void CGGamePipeLevelObject::AddPiece(CGExpSimpleGeometryR* pGeometry)
{
    SGPipePiece piece;
    // The piece holds its own reference to the caller's geometry, which ReleasePieces drops.
    GERef_Set(piece.pGeometry, pGeometry);
    m_pieces.push_back(piece);
}

int CGGamePipeLevelObject::GetSectors() const
{
    // Below 2 sectors, Init would take WinRand() % 0. A count of 0 or 1 reads as 2.
    return m_nSectorsCount < 2 ? 2 : m_nSectorsCount;
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGamePipeLevelObject::Init()
{
    const int nSectors = GetSectors();
    m_nWrongCount = 0;
    for (SGPipePiece& piece : m_pieces)
    {
        // Every deal resets the angle from the current sector count, replacing any angle read from
        // a record; 4 sectors give 1.5707964.
        piece.fStepAngle = TWO_PI / static_cast<float>(nSectors);
        // A piece without a geometry cannot be turned: it stays home.
        piece.nStep = piece.pGeometry ? WinRand() % (nSectors - 1) + 1 : 0;
        if (piece.nStep != 0)
            ++m_nWrongCount;
    }
    // A game without pieces to turn takes no clicks: it counts as solved at once.
    if (m_nWrongCount == 0)
        RaiseSolvedFlags();
}

int CGGamePipeLevelObject::CountWrong() const
{
    // Only step 0 is right here; there is no symmetry.
    return static_cast<int>(std::count_if(m_pieces.begin(), m_pieces.end(),
                                          [](const SGPipePiece& piece) { return piece.nStep != 0; }));
}

void CGGamePipeLevelObject::Skip()
{
    for (SGPipePiece& piece : m_pieces)
        piece.nStep = 0;
    GEMiniGame_PlaySound(m_pSound);
    RaiseSolvedFlags();
    m_nWrongCount = 0;
}

int CGGamePipeLevelObject::FindPieceAt(float x, float y) const
{
    // Unlike the extended pipe game, which takes the first piece hit, this picks the nearest piece
    // among the hits.
    return GEMiniGame_PickNearest(GetPieceCount(),
                                  [&](int i, float* pZ)
                                  {
                                      const SGPipePiece& piece = m_pieces[static_cast<std::size_t>(i)];
                                      return GEMiniGame_HitTurned(
                                          piece.pGeometry, static_cast<float>(piece.nStep) * piece.fStepAngle,
                                          x, y, pZ);
                                  });
}

bool CGGamePipeLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_nWrongCount == 0)
        return false;
    const int nPiece = FindPieceAt(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top);
    if (nPiece < 0)
        return false;
    SGPipePiece& piece = Piece(nPiece);
    // Leaving step 0 adds a wrong piece and arriving there takes one away. With 3 sectors: a piece
    // at step 0 goes to step 1 and the count rises by 1; a piece at step 2 goes to step 0 and the
    // count falls by 1.
    if (piece.nStep == 0)
        ++m_nWrongCount;
    // A step past the last, such as 5 with 4 sectors, also goes home. It was counted wrong, so the
    // drop is right.
    if (piece.nStep >= GetSectors() - 1)
    {
        piece.nStep = 0;
        --m_nWrongCount;
    }
    else
        ++piece.nStep;
    GEMiniGame_PlaySound(m_pSound);
    if (m_nWrongCount == 0)
        RaiseSolvedFlags();
    return true;
}

// ---- Drawing and resources ----------------------------------------------------------------------

bool CGGamePipeLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    BeginDrawAt(pRenderer, CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z));
    // The object's alpha is set on each geometry every frame, before it is drawn.
    const float fAlpha = GetAlpha();
    for (SGPipePiece& piece : m_pieces)
    {
        if (!piece.pGeometry)
            continue;
        piece.pGeometry->SetAlpha(fAlpha);
        GEMiniGame_DrawTurned(pRenderer, piece.pGeometry, static_cast<float>(piece.nStep) * piece.fStepAngle);
    }
    EndDraw(pRenderer);
    return true;
}

void CGGamePipeLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (SGPipePiece& piece : m_pieces)
        if (piece.pGeometry)
            piece.pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGamePipeLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (SGPipePiece& piece : m_pieces)
        if (piece.pGeometry)
            piece.pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGamePipeLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here must match ReadRecord: rectangle, sector count, sound name, wrong count,
    // piece count, then the pieces.
    out.Rect(m_rcGame).Int(m_nSectorsCount).String(m_strSndFilename).Int(m_nWrongCount);
    out.Int(GetPieceCount());
    for (const SGPipePiece& piece : m_pieces)
    {
        GEExp_WriteRenderGeometry(out, piece.pGeometry);
        // An absent geometry writes only its presence word, which is why MIN_PIECE_BYTES is 4.
        if (piece.pGeometry)
            out.Int(piece.nStep).Float(piece.fStepAngle);
    }
}

void CGGamePipeLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                       CGSndManager* pSndManager)
{
    // Done first, so the CreateSounds below has the sound manager.
    AttachResources(pRenderer, pSndManager);
    // The stored sector count is kept as read; GetSectors clamps it where it is used. The stored
    // wrong count is replaced at the end.
    in.Rect(m_rcGame).Int(m_nSectorsCount).String(m_strSndFilename).Int(m_nWrongCount);
    std::int32_t nCount = 0;
    if (in.Int(nCount).Ok() && GEMiniGame_CheckElementCount(in, nCount, MIN_PIECE_BYTES, WHO))
    {
        // The pieces read join those the game holds.
        for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
        {
            SGPipePiece piece;
            // A piece with an absent geometry is dropped, matching the writer, which writes
            // nothing more for it.
            GEExp_ReadRenderGeometry(in, pRenderer, piece.pGeometry, WHO);
            // An absent geometry carries nothing more.
            if (!piece.pGeometry)
                continue;
            if (in.Int(piece.nStep).Float(piece.fStepAngle).Ok())
            {
                // A step below 0 is the step it stands for within the turn: counted up by clicks it
                // would reach 0 without the count dropping, and the game could not be won. A step past
                // the turn goes home at its next click, as any last step does.
                if (piece.nStep < 0)
                {
                    const std::int64_t nSectors = GetSectors();
                    // The 64-bit arithmetic keeps the sum in range. With 4 sectors, step -1
                    // becomes (-1 % 4 + 4) % 4 = 3; the stored angle is kept as read.
                    piece.nStep = static_cast<std::int32_t>((piece.nStep % nSectors + nSectors) % nSectors);
                }
                m_pieces.push_back(piece);
            }
            else
                GERef_Reset(piece.pGeometry);
        }
        // The sound is made only on this path, after the pieces.
        CreateSounds();
    }
    // The wrong-piece count is the pieces' own (a piece without a geometry is not kept), however the
    // read ended: a count that disagrees with the steps would leave a game that is never won, or one
    // that takes no clicks. (A level's record may carry any count: a fresh level deals anew.)
    m_nWrongCount = CountWrong();
}

// ---- Property interface -------------------------------------------------------------------------

int CGGamePipeLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    default:
        return EGGameButton_None;
    }
}

CGRect* CGGamePipeLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Game ? &m_rcGame : nullptr;
}

SEditParamField CGGamePipeLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Sectors:
        // The raw count is edited here; a value below 2 is allowed in the editor and clamped by
        // GetSectors.
        return SEditParamField::Int(m_nSectorsCount);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

} // namespace GE20
