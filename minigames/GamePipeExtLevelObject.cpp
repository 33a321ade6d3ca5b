/*
 * Runs the quarter-turn pipe puzzle, whose pieces sit in m_arrPuzzle, each with a step from 0 to 3
 * and a symmetry flag. Init deals random steps until some piece is wrong, a click turns the first
 * piece hit one quarter, and the solved flags rise when m_nWrongCount reaches 0. That count is the
 * state everything shares: Init, Skip, the click and ReadRecord set or adjust it, and
 * IsClickConsumed reads it. ReadRecord keeps the sound manager before it reads the pieces and
 * recounts them once the read ends. The property tables map editor names to the symmetry field,
 * the geometry, the rectangle, the sound name, the buttons and the piece array.
 */
#include "minigames/GamePipeExtLevelObject.h"

#include <algorithm>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "minigames/TurnedGeometry.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

namespace
{

// ---- The piece's properties ----

enum EPieceParam
{
    // Each value is the index of its row in s_PieceEntries, so the two lists must keep the same
    // order.
    EPieceParam_Symmetry = 0,
    EPieceParam_Geometry,
};

// Each row gives the field name, its editor type and the name the editor shows.
const SEditParamEntry s_PieceEntries[] = {
    {u"m_blSymmetry", EGParamType_Bool, u"Symmetry"},
    {u"m_pGeometry", EGParamType_Object, u"Geometry"},
};
const CEditParamTable s_PieceTable(s_PieceEntries);

// ---- The game's properties ----

enum EParam
{
    // This starts at 1 because row 0 of s_Entries opens the group; each value must stay the index
    // of its row there.
    EParam_Pos = 1,
    EParam_Game,
    EParam_Puzzle,
    EParam_Sound,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"PipeExt Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_arrPuzzle", EGParamType_Array, u"Puzzle Array"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip Game"},
    {u"__PipeExt Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGamePipeExtLevelObject";
// The steps in one full turn; a fifth click brings a piece back to step 0.
constexpr std::int32_t QUARTERS = 4;
// The smallest piece record: an absent geometry's presence word, the step and the symmetry byte.
constexpr int MIN_PIECE_BYTES = 4 + 4 + 1;

} // namespace

// ---- CGPipeElement ------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPipeElement, TGEditParamFields<CEditParams>, s_PieceTable);

CGPipeElement::~CGPipeElement()
{
    GERef_Reset(m_pGeometry);
}

SEditParamField CGPipeElement::FindField(LPCWSTR pszName)
{
    // Only the symmetry flag is a plain field here; the geometry goes through SetParam and
    // GetParam, and any other name gets an empty field.
    return s_PieceTable.IndexOf(pszName) == EPieceParam_Symmetry ? SEditParamField::Bool(m_blSymmetry)
                                                                 : SEditParamField{};
}

bool CGPipeElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only a drawable geometry is taken; any other value, an empty one too, leaves the piece's own.
    if (s_PieceTable.IndexOf(pszName) == EPieceParam_Geometry)
        return value.m_nType == EGParamType_Object && value.m_pObject &&
               GEExp_TakeGeometryParam(value, m_pGeometry);
    return TGEditParamFields<CEditParams>::SetParam(pszName, value);
}

bool CGPipeElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_PieceTable.IndexOf(pszName) != EPieceParam_Geometry)
        return TGEditParamFields<CEditParams>::GetParam(pszName, value);
    // This hands out the piece's geometry as it stands, null when it has none.
    value.SetObject(m_pGeometry);
    return true;
}

// ---- CGGamePipeExtLevelObject -------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGamePipeExtLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGamePipeExtLevelObject::CGGamePipeExtLevelObject() : TGElementArrayParams(EGLevObjClass_GamePipeExt, WHO)
{
    // Pairs the sound name with m_pSound in the base before any CreateSounds call.
    AddSound(m_strSndFilename, m_pSound);
}

CGGamePipeExtLevelObject::~CGGamePipeExtLevelObject()
{
    // The call is qualified, so this class's Clear runs; from a destructor no derived override
    // could run anyway.
    CGGamePipeExtLevelObject::Clear();
}

void CGGamePipeExtLevelObject::Clear()
{
    ReleaseSounds();
    ReleaseResourceHolders();
    m_arrPuzzle.ReleaseAll();
}

void CGGamePipeExtLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    // The renderer is not kept, only the sound manager; CreateSounds comes after it, so the turn
    // sound is made with the manager just attached.
    TGElementArrayParams::AttachResources(nullptr, pSndManager);
    CreateSounds();
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGamePipeExtLevelObject::Init()
{
    // A deal that leaves every piece right would take no clicks: it is dealt again, and a game that
    // cannot be dealt otherwise (no pieces) counts as solved at once.
    m_nWrongCount = GEMiniGame_DealUntilUnsolved(
        [this]
        {
            // WinRand() % 4 gives steps 0 to 3; step 0 is right for any piece, and step 2 is right
            // for a symmetric one too.
            for (CGPipeElement* pPiece : m_arrPuzzle)
                pPiece->m_nStep = WinRand() % QUARTERS;
            // The lambda returns the wrong count; a deal that returns 0 is dealt again.
            return CountWrong();
        });
    if (m_nWrongCount == 0)
        RaiseSolvedFlags();
}

int CGGamePipeExtLevelObject::CountWrong() const
{
    int nWrong = 0;
    for (const CGPipeElement* pPiece : m_arrPuzzle)
        if (!pPiece->IsRight())
            ++nWrong;
    return nWrong;
}

void CGGamePipeExtLevelObject::Skip()
{
    // Step 0 is right for every piece, symmetric or not, so the count can be set to 0 without
    // checking.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        m_arrPuzzle.GetAt(i)->m_nStep = 0;
    GEMiniGame_PlaySound(m_pSound);
    RaiseSolvedFlags();
    m_nWrongCount = 0;
}

int CGGamePipeExtLevelObject::FindPieceAt(float x, float y) const
{
    return GEMiniGame_PickFirst(m_arrPuzzle.GetCount(),
                                [&](int i, float* pZ)
                                {
                                    const CGPipeElement* pPiece = m_arrPuzzle.GetAt(i);
                                    // The hit test uses the same angle that Render draws with, so
                                    // a click lands on the piece as it is shown; step 3 gives
                                    // 4.712389 radians.
                                    return GEMiniGame_HitTurned(
                                        pPiece->m_pGeometry,
                                        static_cast<float>(pPiece->m_nStep) * QUARTER_TURN, x, y, pZ);
                                });
}

bool CGGamePipeExtLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A solved game turns nothing and returns false, matching IsClickConsumed.
    if (m_nWrongCount == 0)
        return false;
    CGPipeElement* pPiece =
        m_arrPuzzle.GetAt(FindPieceAt(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top));
    if (!pPiece)
        return false;
    // The count follows the change of state. A plain piece at step 0 goes to step 1, which adds 1.
    // A symmetric piece at step 1 goes to step 2 and becomes right, which subtracts 1. A piece
    // whose state does not change leaves the count as it was.
    if (pPiece->IsRight())
        ++m_nWrongCount;
    // Any step of 3 or more goes home. A stored step of 7 becomes 0 on its next click.
    pPiece->m_nStep = pPiece->m_nStep >= QUARTERS - 1 ? 0 : pPiece->m_nStep + 1;
    if (pPiece->IsRight())
        --m_nWrongCount;
    GEMiniGame_PlaySound(m_pSound);
    if (m_nWrongCount == 0)
        RaiseSolvedFlags();
    return true;
}

// ---- Drawing and resources ----------------------------------------------------------------------

bool CGGamePipeExtLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // This uses the same origin as the click conversion in OnMouseLBtnDown.
    BeginDrawAt(pRenderer, CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z));
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        const CGPipeElement* pPiece = m_arrPuzzle.GetAt(i);
        GEMiniGame_DrawTurned(pRenderer, pPiece->m_pGeometry,
                              static_cast<float>(pPiece->m_nStep) * QUARTER_TURN);
    }
    EndDraw(pRenderer);
    return true;
}

void CGGamePipeExtLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Pieces without a geometry have nothing to recreate and are skipped.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrPuzzle.GetAt(i)->m_pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGamePipeExtLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrPuzzle.GetAt(i)->m_pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGamePipeExtLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here must match ReadRecord: rectangle, sound name, wrong count, piece count, then
    // the pieces.
    out.Rect(m_rcGame).String(m_strSndFilename).Int(m_nWrongCount).Int(m_arrPuzzle.GetCount());
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        const CGPipeElement* pPiece = m_arrPuzzle.GetAt(i);
        GEExp_WriteRenderGeometry(out, pPiece->m_pGeometry);
        // The step and the symmetry byte are written even after an absent geometry; the 9 bytes of
        // MIN_PIECE_BYTES count them.
        out.Int(pPiece->m_nStep).Byte(pPiece->m_blSymmetry);
    }
}

void CGGamePipeExtLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                          CGSndManager* pSndManager)
{
    // Done first, so the CreateSounds below has the sound manager.
    AttachResources(pRenderer, pSndManager);
    // The stored wrong count is read only to keep the stream in step; it is replaced at the end.
    in.Rect(m_rcGame).String(m_strSndFilename).Int(m_nWrongCount);
    std::int32_t nCount = 0;
    // When the count cannot be read or fails the check against the 9-byte smallest piece, no piece
    // is read and no sound is made.
    if (in.Int(nCount).Ok() && GEMiniGame_CheckElementCount(in, nCount, MIN_PIECE_BYTES, WHO))
    {
        // The pieces read join those the game holds.
        for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
        {
            // A piece joins the array only when its step and symmetry byte read. The Release then
            // drops the reference from new, so a piece that is not appended goes away.
            auto* pPiece = new CGPipeElement();
            GEExp_ReadRenderGeometry(in, pRenderer, pPiece->m_pGeometry, WHO);
            if (in.Int(pPiece->m_nStep).Byte(pPiece->m_blSymmetry).Ok())
                m_arrPuzzle.AppendRef(pPiece);
            pPiece->Release();
        }
        // The turn sound is made only on this path, after the pieces.
        CreateSounds();
    }
    // The count of pieces not right is the pieces' own, however the read ended: a count that disagrees
    // with the steps would leave a game that is never won, or one that takes no clicks. (A level's
    // record may carry any count: a fresh level deals anew.)
    m_nWrongCount = CountWrong();
}

// ---- Property interface -------------------------------------------------------------------------

TGElementArray<CGPipeElement>* CGGamePipeExtLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Only "m_arrPuzzle" names an element array.
    return s_Table.IndexOf(pszName) == EParam_Puzzle ? &m_arrPuzzle : nullptr;
}

int CGGamePipeExtLevelObject::FindButton(LPCWSTR pszName)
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

CGRect* CGGamePipeExtLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Game ? &m_rcGame : nullptr;
}

SEditParamField CGGamePipeExtLevelObject::FindField(LPCWSTR pszName)
{
    // The sound name is edited as a file name under the mini-game sound filter; other names go to
    // the base.
    if (s_Table.IndexOf(pszName) == EParam_Sound)
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    return TGElementArrayParams::FindField(pszName);
}

} // namespace GE20
