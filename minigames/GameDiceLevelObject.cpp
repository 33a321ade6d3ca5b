/*
 * Runs a dice duel mini-game. A "start" command string reaches OnEvent, which calls Start. Start
 * sets the step timer and state 1, then calls Throw, which rolls the four dice, decides the bout,
 * sets the frame's logic variables, appends the result and places the numbers in the two areas.
 * OnTimeUpdate counts the timer down and then switches to state 2, in which Render also draws the
 * computer's numbers and the last bout's marks. m_results, m_nUserWins, m_nGameState and the dice
 * are the play state that Throw fills, Render reads and the record saves.
 */
#include "minigames/GameDiceLevelObject.h"

#include <algorithm>
#include <cmath>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectLogic.h"
#include "platform/WinText.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS = EGLevObjFlag_WantTU | EGLevObjFlag_UILogicDrag | EGLevObjFlag_UILogicClick |
                        EGLevObjFlag_DragPair | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
constexpr LPCWSTR WHO = u"CGGameDiceLevelObject";
inline constexpr WCHAR START_COMMAND[] = u"start";
// The numbers are drawn centred on their places, both ways.
constexpr DWORD NUMBER_TEXT_PARAMS = 3;
// Areas taller than this are placed as if they were this tall (the random height stays an int).
constexpr float MAX_AREA_HEIGHT = 1.0e6f;

// Each value is the position of its entry in s_Entries, whose entry 0 opens the group, so the
// first field is 1; IndexOf results are compared against these.
enum EParam
{
    EParam_Pos = 1,
    EParam_Font,
    EParam_FinalVar,
    EParam_UserWinVar,
    EParam_CompWinVar,
    EParam_Texture,
    EParam_Delay,
    EParam_UserRect,
    EParam_CompRect,
    EParam_Check0,
    // Ten mark slots: with EParam_Check0 at 10 and MAX_BOUTS 5, EParam_Check9 is 10 + 10 - 1 = 19,
    // the index of m_arrCheckRects_9.
    EParam_Check9 = EParam_Check0 + 2 * CGGameDiceLevelObject::MAX_BOUTS - 1,
};

const SEditParamEntry s_Entries[] = {
    {u"GameDice Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strFinalVarName", EGParamType_String, u"Final var name"},
    {u"m_strUserWinVarName", EGParamType_String, u"User win var name"},
    {u"m_strCompWinVarName", EGParamType_String, u"Comp win var name"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture filename"},
    {u"m_fDelayAfterFirstStep", EGParamType_Float, u"Delay after first step"},
    {u"m_rcUser", EGParamType_Rect, u"User rect"},
    {u"m_rcComp", EGParamType_Rect, u"Comp rect"},
    {u"m_arrCheckRects_0", EGParamType_Rect, u"UserCheckRect_0"},
    {u"m_arrCheckRects_1", EGParamType_Rect, u"UserCheckRect_1"},
    {u"m_arrCheckRects_2", EGParamType_Rect, u"UserCheckRect_2"},
    {u"m_arrCheckRects_3", EGParamType_Rect, u"UserCheckRect_3"},
    {u"m_arrCheckRects_4", EGParamType_Rect, u"UserCheckRect_4"},
    {u"m_arrCheckRects_5", EGParamType_Rect, u"CompCheckRect_0"},
    {u"m_arrCheckRects_6", EGParamType_Rect, u"CompCheckRect_1"},
    {u"m_arrCheckRects_7", EGParamType_Rect, u"CompCheckRect_2"},
    {u"m_arrCheckRects_8", EGParamType_Rect, u"CompCheckRect_3"},
    {u"m_arrCheckRects_9", EGParamType_Rect, u"CompCheckRect_4"},
    {u"__GameDice Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Returns a value from 1 to nSides; nSides must be at least 1, since the modulo divides by it.
int Die(int nSides)
{
    return WinRand() % nSides + 1;
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameDiceLevelObject, CGMiniGameLevelObject, s_Table);

// Pairs the mark image's name with m_pTexture for the base's texture loading; OnTexturesLoaded
// then takes the texture's UV scale.
CGGameDiceLevelObject::CGGameDiceLevelObject()
    : CGMiniGameLevelObject(EGLevObjClass_GameDice, WHO, u"game_dice_", CGVector3(100.0f, 100.0f, 100.0f),
                            FLAGS, FLAGS)
{
    AddTexture(m_strTexFilename, m_pTexture);
}

CGGameDiceLevelObject::~CGGameDiceLevelObject()
{
    // Named with the class so the call is plainly this class's Clear; inside a destructor no
    // derived override could run in any case.
    CGGameDiceLevelObject::Clear();
}

void CGGameDiceLevelObject::Clear()
{
    ReleaseTextures();
    GERef_Reset(m_pFont);
    ReleaseResourceHolders();
}

void CGGameDiceLevelObject::Reset()
{
    m_nGameState = EGDiceGame_NotStarted;
    m_results.clear();
    m_fStepTimer = 0.0f;
    m_nUserWins = 0;
}

void CGGameDiceLevelObject::OnTexturesLoaded()
{
    // m_vUVExtent is the part of the UV range the image fills, which DrawBoutMarks splits in half;
    // without a texture the previous extent stays.
    if (m_pTexture)
        m_vUVExtent = m_pTexture->GetUVScale();
}

void CGGameDiceLevelObject::LookUpFont()
{
    // Without a frame the font held so far is kept.
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(GetFrame());
    if (!pFrame)
        return;
    // The held reference is dropped before the one for the current name is taken.
    GERef_Reset(m_pFont);
    m_pFont = pFrame->GetFont(m_strFontName.GetText());
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGameDiceLevelObject::PlaceDice(const CGRect& rcArea, int nLineHeight, CGVector3& vFirst,
                                      CGVector3& vSecond)
{
    // The numbers sit a quarter of the width either side of the centre: an area from x 0 to 200
    // puts them at 50 and 150, both with z 0.
    const float cx = (rcArea.left + rcArea.right) * 0.5f;
    const float w = rcArea.right - rcArea.left;
    const float h = std::min(rcArea.bottom - rcArea.top, MAX_AREA_HEIGHT);
    vFirst.Set(cx - w * 0.25f, 0.0f, 0.0f);
    vSecond.Set(cx + w * 0.25f, 0.0f, 0.0f);
    // An area at least one unit taller than a line: each number at a random height inside it.
    // Worked out wide: a font's line height may be any int.
    const long long nSpread =
        h - static_cast<float>(nLineHeight) > 0.0f ? static_cast<long long>(h) - nLineHeight : 0;
    // The float test and the truncated spread can disagree: h 20.5 with a 20-high line passes the
    // test but gives a spread of 0, so the middle placement below is used.
    if (nSpread > 0)
    {
        vFirst.y = rcArea.top + static_cast<float>(nLineHeight / 2 + WinRand() % nSpread);
        vSecond.y = rcArea.top + static_cast<float>(nLineHeight / 2 + WinRand() % nSpread);
        return;
    }
    // An area too short for a line puts the two numbers a quarter of its height above and below
    // its middle: top 0 and bottom 10 give y 2.5 and 7.5.
    const float fMiddle = (rcArea.top + rcArea.bottom) * 0.5f;
    vFirst.y = fMiddle - h * 0.25f;
    vSecond.y = fMiddle + h * 0.25f;
}

void CGGameDiceLevelObject::Throw()
{
    // After the third win the call leaves the dice, their places and the results as they were.
    if (m_nUserWins >= WINS_TO_END)
        return;
    // In 64 bits: a match read as it stands may hold any count of wins.
    const std::int64_t nLosses = std::int64_t{GetBoutCount()} - m_nUserWins;
    int& p1 = m_nDice[EGDie_Player1];
    int& p2 = m_nDice[EGDie_Player2];
    int& c1 = m_nDice[EGDie_Comp1];
    int& c2 = m_nDice[EGDie_Comp2];
    if (nLosses < MAX_LOSSES)
    {
        p1 = Die(6);
        p2 = Die(6);
        c1 = Die(6);
        c2 = Die(6);
        // A tie becomes a player win while each die stays within 1 to 6. With p2 at 6 and c1 at 1,
        // the only possible tie is 1+6 against 1+6, and there c2 drops to 5.
        if (p1 + p2 == c1 + c2)
        {
            if (p2 < 6)
                ++p2;
            else if (c1 > 1)
                --c1;
            else
                --c2;
        }
    }
    else
    {
        // Made for the player: the computer's sum always stays below the player's.
        p1 = Die(5) + 1;
        p2 = Die(6);
        const int nSum = p1 + p2;
        // c1 is at most nSum - 2 and c2 at most nSum - c1 - 1, so the computer's sum is at most
        // nSum - 1. For example, p1 2 and p2 1 give nSum 3, then c1 1 and c2 1, a sum of 2.
        c1 = Die(std::min(nSum, 6) - 2);
        c2 = Die(std::min(nSum - c1, 6) - 1);
    }
    const bool blPlayerWon = p1 + p2 > c1 + c2;
    if (blPlayerWon)
    {
        ++m_nUserWins;
        GEObj_SetFrameVariable(*this, m_strUserWinVarName);
        // On the deciding win both the player-win variable and the final variable are set.
        if (m_nUserWins >= WINS_TO_END)
            GEObj_SetFrameVariable(*this, m_strFinalVarName);
    }
    else
    {
        GEObj_SetFrameVariable(*this, m_strCompWinVarName);
    }
    // One entry per bout, in order, 1 for a player win; DrawBoutMarks picks rectangles from it,
    // and the loss count above comes from its size.
    m_results.push_back(blPlayerWon ? 1 : 0);
    const int nLineHeight = m_pFont ? m_pFont->GetLineHeight() : DEFAULT_LINE_HEIGHT;
    PlaceDice(m_rcUser, nLineHeight, m_vDicePlaces[EGDie_Player1], m_vDicePlaces[EGDie_Player2]);
    PlaceDice(m_rcComp, nLineHeight, m_vDicePlaces[EGDie_Comp1], m_vDicePlaces[EGDie_Comp2]);
}

void CGGameDiceLevelObject::Start()
{
    // The font is looked up only on the first start of a match; later starts reuse it, and a
    // changed name is picked up through OnParamSet.
    if (m_nGameState == EGDiceGame_NotStarted)
        LookUpFont();
    // Each start hides the computer's numbers again until the delay has run.
    m_fStepTimer = m_fDelayAfterFirstStep;
    m_nGameState = EGDiceGame_PlayerThrow;
    Throw();
}

bool CGGameDiceLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    // Events of other kinds go to the base; a command string other than start returns false
    // without reaching it.
    if (pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    if (!static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.Equals(START_COMMAND))
        return false;
    Start();
    pEvent->SetProcessed(true);
    return true;
}

int CGGameDiceLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // The timer advances only in state 1, and only when the base update returned 0.
    if (nDone || m_nGameState != EGDiceGame_PlayerThrow)
        return nDone;
    // The switch comes on the update after the timer reaches zero: a delay of 0.5 with steps of
    // 0.2 leaves 0.3, 0.1 and -0.1, and the fourth update moves to state 2.
    if (m_fStepTimer <= 0.0f)
    {
        m_fStepTimer = 0.0f;
        m_nGameState = EGDiceGame_BothThrows;
    }
    else
    {
        m_fStepTimer -= fDt;
    }
    return nDone;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameDiceLevelObject::GetRect(CGRect* pRect, bool)
{
    if (!pRect)
        return false;
    // The union starts from the player's area and takes in the computer's area and all ten mark
    // rectangles, whatever their size; the second argument is not used.
    CGRect rc = m_rcUser;
    const auto Join = [&rc](const CGRect& r)
    {
        rc.left = std::min(rc.left, r.left);
        rc.top = std::min(rc.top, r.top);
        rc.right = std::max(rc.right, r.right);
        rc.bottom = std::max(rc.bottom, r.bottom);
    };
    Join(m_rcComp);
    for (const CGRect& r : m_arrCheckRects)
        Join(r);
    rc.OffsetVec3(m_vPos);
    *pRect = rc;
    return true;
}

bool CGGameDiceLevelObject::HitTest(float x, float y, float* pDepth)
{
    // The depth is written even when the point misses.
    if (pDepth)
        *pDepth = m_vPos.z;
    CGRect rc;
    return GetRect(&rc, true) && rc.ContainsPoint(x, y);
}

void CGGameDiceLevelObject::DrawBoutMarks(CGERenderer* pRenderer, int nBout, DWORD dwColor)
{
    // Bouts past the fifth have no rectangles, so a record with more bouts draws marks for the
    // first five only.
    if (!m_pTexture || nBout < 0 || nBout >= std::min(GetBoutCount(), MAX_BOUTS))
        return;
    const bool blPlayerWon = m_results[static_cast<std::size_t>(nBout)] != 0;
    // The player's rectangles are 0 to 4 and the computer's 5 to 9: a computer win in bout 2 puts
    // the winner's half on rectangle 7 and the loser's half on rectangle 2.
    const CGRect& rcWinner = m_arrCheckRects[blPlayerWon ? nBout : MAX_BOUTS + nBout];
    const CGRect& rcLoser = m_arrCheckRects[blPlayerWon ? MAX_BOUTS + nBout : nBout];
    const float u = m_vUVExtent.x;
    const float v = m_vUVExtent.y;
    // The winner's mark comes from the image's lower half (v from half to the full extent), the
    // loser's from its upper half, both across the whole used width.
    pRenderer->DrawTexturedQuad(rcWinner, m_pTexture, dwColor, 0.0f, 0.5f * v, u, v);
    pRenderer->DrawTexturedQuad(rcLoser, m_pTexture, dwColor, 0.0f, 0.0f, u, 0.5f * v);
}

void CGGameDiceLevelObject::DrawNumber(CGERenderer* pRenderer, int nDie, DWORD dwColor)
{
    // m_strNumber is a buffer rebuilt from the die's value on each call; m_pFont must be set,
    // which both callers check.
    m_strNumber.Clear();
    m_strNumber.AppendInt(m_nDice[nDie]);
    const CGVector3& vAt = m_vDicePlaces[nDie];
    m_pFont->DrawText(pRenderer, m_strNumber.GetText(), 0, vAt.x, vAt.y, vAt.z, dwColor, NUMBER_TEXT_PARAMS);
}

bool CGGameDiceLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Nothing is drawn before the first start.
    if (m_nGameState == EGDiceGame_NotStarted)
        return true;
    BeginDrawAt(pRenderer, m_vPos);
    const DWORD dwColor = DrawColor();
    // With no bouts this is -1 and no marks are drawn. Earlier bouts always show their marks, but
    // the last one only in state 2, so its outcome appears together with the computer's numbers.
    const int nLastBout = GetBoutCount() - 1;
    for (int i = 0; i < nLastBout; ++i)
        DrawBoutMarks(pRenderer, i, dwColor);
    if (m_pFont)
    {
        DrawNumber(pRenderer, EGDie_Player1, dwColor);
        DrawNumber(pRenderer, EGDie_Player2, dwColor);
    }
    if (m_nGameState == EGDiceGame_BothThrows)
    {
        DrawBoutMarks(pRenderer, nLastBout, dwColor);
        if (m_pFont)
        {
            DrawNumber(pRenderer, EGDie_Comp1, dwColor);
            DrawNumber(pRenderer, EGDie_Comp2, dwColor);
        }
    }
    EndDraw(pRenderer);
    return true;
}

void CGGameDiceLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    CGMiniGameLevelObject::OnRecreateResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
}

void CGGameDiceLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    CGMiniGameLevelObject::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameDiceLevelObject::WriteRecord(CGRecordWriter& out)
{
    // Every field must stay in step with ReadRecord; the results go out as one int each, after
    // their count.
    out.String(m_strFontName)
        .String(m_strFinalVarName)
        .String(m_strUserWinVarName)
        .String(m_strCompWinVarName);
    out.String(m_strTexFilename).Float(m_fDelayAfterFirstStep).Rect(m_rcUser).Rect(m_rcComp);
    for (const CGRect& rc : m_arrCheckRects)
        out.Rect(rc);
    out.Int(GetBoutCount());
    for (std::uint8_t nResult : m_results)
        out.Int(nResult);
    out.Int(m_nGameState).Float(m_fStepTimer).Int(m_nUserWins);
    for (int nDie : m_nDice)
        out.Int(nDie);
    for (const CGVector3& vPlace : m_vDicePlaces)
        out.Vector3(vPlace);
    // The number text is saved even though DrawNumber rebuilds it before each use.
    out.String(m_strNumber);
}

void CGGameDiceLevelObject::ForgetMatch()
{
    // The timer, the dice and their places are left as they were.
    m_results.clear();
    m_nUserWins = 0;
    m_nGameState = EGDiceGame_NotStarted;
}

void CGGameDiceLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                       CGSndManager* pSndManager)
{
    in.String(m_strFontName)
        .String(m_strFinalVarName)
        .String(m_strUserWinVarName)
        .String(m_strCompWinVarName);
    in.String(m_strTexFilename).Float(m_fDelayAfterFirstStep).Rect(m_rcUser).Rect(m_rcComp);
    for (CGRect& rc : m_arrCheckRects)
        in.Rect(rc);
    // A failure in the settings returns before resources are attached or the image is loaded.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    std::int32_t nBouts = 0;
    // An older record, a missing count or a count the shared check rejects leaves the play state
    // held before the read untouched.
    if (nVersion < 2 || !in.Int(nBouts).Ok() || !GEMiniGame_CheckElementCount(in, nBouts, 4, WHO))
        return;
    m_results.clear();
    // Stops at the first failed read; any nonzero value is stored as a player win.
    for (std::int32_t i = 0; i < nBouts && in.Ok(); ++i)
    {
        std::int32_t nResult = 0;
        if (in.Int(nResult).Ok())
            m_results.push_back(nResult != 0 ? 1 : 0);
    }
    // State, timer and wins are taken as read, with no range check; DrawBoutMarks bounds the marks
    // it draws.
    in.Int(m_nGameState).Float(m_fStepTimer).Int(m_nUserWins);
    for (int& nDie : m_nDice)
        in.Int(nDie);
    for (CGVector3& vPlace : m_vDicePlaces)
        in.Vector3(vPlace);
    in.String(m_strNumber);
    // A match read short is not kept half read: its counts would disagree with its bouts. A match read
    // whole is kept as it stands, one that play cannot reach too: the marks drawn are bounded there.
    if (!in.Ok())
        ForgetMatch();
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameDiceLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Font:
        return SEditParamField::String(m_strFontName);
    case EParam_FinalVar:
        return SEditParamField::String(m_strFinalVarName);
    case EParam_UserWinVar:
        return SEditParamField::String(m_strUserWinVarName);
    case EParam_CompWinVar:
        return SEditParamField::String(m_strCompWinVarName);
    case EParam_Texture:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Delay:
        return SEditParamField::Float(m_fDelayAfterFirstStep);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGameDiceLevelObject::FindRect(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    case EParam_UserRect:
        return &m_rcUser;
    case EParam_CompRect:
        return &m_rcComp;
    default:
        // Mark entries map by their offset from EParam_Check0: UserCheckRect_3 is index 13 and
        // m_arrCheckRects[3], and CompCheckRect_0 is index 15 and m_arrCheckRects[5].
        return nParam >= EParam_Check0 && nParam <= EParam_Check9 ? &m_arrCheckRects[nParam - EParam_Check0]
                                                                  : nullptr;
    }
}

bool CGGameDiceLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The mark image's name takes a FileName value and is only stored: the image is loaded with the
    // record and on a new device.
    if (s_Table.IndexOf(pszName) == EParam_Texture)
        return value.m_nType == EGParamType_FileName && CGLevelObject::SetParam(pszName, value);
    return CGMiniGameLevelObject::SetParam(pszName, value);
}

void CGGameDiceLevelObject::OnParamSet(LPCWSTR pszName)
{
    // Only the font name triggers work here, a fresh lookup through the frame.
    if (s_Table.IndexOf(pszName) == EParam_Font)
        LookUpFont();
}

} // namespace GE20
