/*
 * Runs the rubbing game. An 8-bit mask image (m_pMask) is kept in step with the mask texture of a
 * mask material, through a system-memory staging texture. Rubbing stamps the pen, or a plain
 * square, into the mask, sends only the touched area to the device, and on countdowns adds dust
 * particles and plays a sound. Releasing the button or leaving measures the mask's average against
 * the complete share. Complete fills the mask. LoadResources builds or resizes the material, mask,
 * pen, cursor and staging texture, and is called again after every resource change. The property
 * interface shows shares in per cent.
 */
#include "minigames/GameCleaningLevelObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEffects.h"
#include "minigames/MiniGameRecord.h"
#include "platform/D3D9Types.h"
#include "render/ExpMaterial.h"
#include "render/GERMaskMaterial.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// What Clear leaves: no time updates, and no cursor change among the available bits.
constexpr DWORD CLEARED_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// The available bits add logic updates and the alpha fades.
constexpr DWORD CLEARED_AVAILABLE_FLAGS =
    CLEARED_FLAGS | EGLevObjFlag_AutoLogic | EGLevObjFlag_AlphaFadeIn | EGLevObjFlag_AlphaFadeOut;
constexpr LPCWSTR WHO = u"CGGameCleaningLevelObject";
// The class id the effect row names: the general particle system.
constexpr int GENERAL_PARTICLE_CLASS = EGClassFamily_ParticleSystem + 1;
// The share is shown and entered in per cent.
constexpr float PERCENT = 100.0f;

// Each value is the position of its entry in s_Entries, so the two lists must stay in the same
// order.
enum EParam
{
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_CompleteValue,
    EParam_CurValue,
    EParam_CursorHotPoint,
    EParam_CursorFile,
    EParam_Material,
    EParam_PSDelay,
    EParam_SndDelay,
    EParam_Sound,
    EParam_Pen,
    EParam_EffectPS,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameCleaning Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect (Read Only)"},
    {u"m_fCompleteValue", EGParamType_Float, u"Complete %"},
    {u"m_fCurValue", EGParamType_Float, u"Current %"},
    {u"m_vCursorHotPoint", EGParamType_Vector3, u"Cursor HotPoint"},
    {u"m_strCursorFilename", EGParamType_FileName, u"Cursor filename"},
    {u"m_pMaterial", EGParamType_Object, u"Material"},
    {u"m_fPSEffectDelay", EGParamType_Float, u"PS Effect delay"},
    {u"m_fSndEffectDelay", EGParamType_Float, u"Sound Effect delay"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_strPenFilename", EGParamType_FileName, u"Pen image"},
    {u"m_pEffectPS", EGParamType_Object, u"Effect PS"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__GameCleaning Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The rectangle's part inside a map of w x h pixels (an empty rectangle when none).
SGImgRect ClipToMap(const SGImgRect& rc, int nWidth, int nHeight)
{
    // Works in 64 bits so that x plus width cannot overflow. On a map 100 wide, x = -10 and width
    // 30 give left 0, right 20, width 20.
    const std::int64_t left = std::max<std::int64_t>(rc.x, 0);
    const std::int64_t top = std::max<std::int64_t>(rc.y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{rc.x} + rc.nWidth, nWidth);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rc.y} + rc.nHeight, nHeight);
    if (right <= left || bottom <= top)
        return {0, 0, 0, 0};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// A float position in the map truncated toward zero, held inside the int range.
int ToPixel(float f)
{
    // The negated test also sends NaN to the low bound. Inside the range, 3.7 gives 3 and -2.5
    // gives -2.
    if (!(f > -1e9f))
        return -1000000000;
    return f < 1e9f ? static_cast<int>(f) : 1000000000;
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameCleaningLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGameCleaningLevelObject::CGGameCleaningLevelObject()
    : CGSecondSetGameLevelObject(EGLevObjClass_GameCleaning, WHO, CGVector3(100.0f, 100.0f, 100.0f))
{
    AddTexture(m_strCursorFilename, m_pCursor);
    AddSound(m_strSndFilename, m_pSound);
    // Starts the play state. Without a renderer, Init resets the counters and stops after
    // LoadResources.
    Init();
}

CGGameCleaningLevelObject::~CGGameCleaningLevelObject()
{
    // The qualified call runs this class's own Clear.
    CGGameCleaningLevelObject::Clear();
}

void CGGameCleaningLevelObject::ReleaseAll()
{
    m_dust.Clear();
    GERef_Reset(m_pEffectPS);
    GERef_Reset(m_pStaging);
    GERef_Reset(m_pMask);
    GERef_Reset(m_pPen);
    GERef_Reset(m_pMaterial);
}

void CGGameCleaningLevelObject::Clear()
{
    ReleaseAll();
    ClearMiniGame(CLEARED_FLAGS, CLEARED_AVAILABLE_FLAGS);
    m_strCursorFilename.Clear();
    m_vCursorHotPoint.Set(0.0f, 0.0f, 0.0f);
}

CGERMaskMaterial* CGGameCleaningLevelObject::GetMaskMaterial() const
{
    // The class id is checked before the static cast. Any other material answers null, and the
    // game then treats it as having no mask.
    if (!m_pMaterial || m_pMaterial->GetClassID() != EGEM_GERMaskMaterial)
        return nullptr;
    return static_cast<CGERMaskMaterial*>(m_pMaterial);
}

// ---- Resources ----------------------------------------------------------------------------------

void CGGameCleaningLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // Resources are loaded after the base has attached the renderer and sound manager, because
    // LoadResources needs the renderer.
    CGSecondSetGameLevelObject::AttachResources(pRenderer, pSndManager);
    LoadResources();
    CreateSounds();
}

void CGGameCleaningLevelObject::OnTexturesLoaded()
{
    if (!m_pCursor)
        return;
    // The size is halved in integers first, so a 33-pixel cursor gets a rectangle from -16 to 16.
    const float fHalfW = static_cast<float>(m_pCursor->GetImageWidth() / 2);
    const float fHalfH = static_cast<float>(m_pCursor->GetImageHeight() / 2);
    m_rcCursor = CGRect(-fHalfW, -fHalfH, fHalfW, fHalfH, 0.0f);
    m_vCursorUV = m_pCursor->GetUVScale();
}

void CGGameCleaningLevelObject::LoadResources()
{
    CGERenderer* pRenderer = GetRenderer();
    if (!pRenderer)
        return;
    if (!m_pMaterial)
    {
        // The expression is only needed to build the material, so its reference is dropped right
        // after.
        CGExpMaterial* pExp = GEExp_CreateMaterial(EGExpMaterialKind_Mask);
        m_pMaterial = GERender_CreateMaterial(pRenderer, pExp);
        GERef_Reset(pExp);
    }
    if (!m_pMask)
        m_pMask = new CGImg8();
    if (!m_pPen)
    {
        // The folder is set before the load, so that the pen's file name is resolved against it.
        pRenderer->SetGfxFolder();
        m_pPen = pRenderer->LoadImg8FromFile(m_strPenFilename.GetText());
    }
    if (!m_pCursor)
        LoadTextures();
    CGERMaskMaterial* pMaterial = GetMaskMaterial();
    // The bottom texture sets the game rectangle around the position and the mask size. A 200 x
    // 100 texture gives (-100, -50, 100, 50).
    if (CGERTexture* pBottom = pMaterial ? pMaterial->GetBottomTexture() : nullptr)
    {
        m_vUVExtent = pBottom->GetUVScale();
        const int w = static_cast<int>(pBottom->GetImageWidth());
        const int h = static_cast<int>(pBottom->GetImageHeight());
        m_rcGame = CGRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 0.0f);
        // The mask is recreated only when its size differs, so a repeated load keeps the rubbing
        // done so far.
        if (m_pMask->GetWidth() != w || m_pMask->GetHeight() != h)
            m_pMask->Create(w, h);
    }
    CGERTexture* pMaskTexture = pMaterial ? pMaterial->GetMaskTexture() : nullptr;
    SGERTextureDesc desc{};
    if (!pMaskTexture || FAILED(pMaskTexture->GetDesc(&desc)))
        return;
    SGERTextureDesc staging{};
    // A staging texture whose description fails or whose size no longer matches the mask texture
    // is dropped.
    if (m_pStaging && (FAILED(m_pStaging->GetDesc(&staging)) || staging.nWidth != desc.nWidth ||
                       staging.nHeight != desc.nHeight))
        GERef_Reset(m_pStaging);
    // A matching staging texture is kept as it is.
    if (m_pStaging)
        return;
    // The new staging texture is filled from the mask at once, so the first update sends current
    // pixels.
    m_pStaging =
        pRenderer->CreateTexture(desc.nWidth, desc.nHeight, D3DUSAGE_DYNAMIC, D3DFMT_A8, D3DPOOL_SYSTEMMEM);
    if (m_pStaging)
        pRenderer->CopyImg8ToTexture(m_pMask, m_pStaging, nullptr, nullptr);
}

// ---- Game ---------------------------------------------------------------------------------------

void CGGameCleaningLevelObject::Init()
{
    m_fSndCountdown = m_fPSCountdown = 0.0f;
    m_blComplete = false;
    m_fCurValue = 0.0f;
    m_blPointerInside = false;
    m_fGain = 0.0f;
    LoadResources();
    CGERMaskMaterial* pMaterial = GetMaskMaterial();
    // With no material or no renderer, nothing more is reset.
    if (!m_pMaterial || !GetRenderer())
        return;
    // A device that cannot blend through the mask could never show the rubbing: the game is done. A
    // renderer without a device (a level being built or checked) judges no device and leaves it to play.
    if (!pMaterial || (GetRenderer()->GetDevice() && pMaterial->IsFallback()))
    {
        Skip();
        return;
    }
    // The texture and the image are both cleared, so the picture starts fully covered.
    if (CGERTexture* pMaskTexture = pMaterial->GetMaskTexture())
        pMaskTexture->FillWithColor(0);
    FillMaskImage(0);
}

void CGGameCleaningLevelObject::FillMaskImage(BYTE value)
{
    if (!m_pMask)
        return;
    // Only the staging copy is refreshed here; callers fill the mask texture itself separately.
    m_pMask->FillRect(nullptr, value);
    if (m_pStaging && GetRenderer())
        GetRenderer()->CopyImg8ToTexture(m_pMask, m_pStaging, nullptr, nullptr);
}

void CGGameCleaningLevelObject::Complete()
{
    // Without a material or renderer nothing is filled, but the game is still marked full and
    // complete.
    if (m_pMaterial && GetRenderer())
    {
        if (CGERMaskMaterial* pMaterial = GetMaskMaterial(); pMaterial && pMaterial->GetMaskTexture())
            pMaterial->GetMaskTexture()->FillWithColor(0xFFFFFFFFu);
        FillMaskImage(255);
    }
    m_fCurValue = 1.0f;
    m_blComplete = true;
}

void CGGameCleaningLevelObject::Skip()
{
    // Completes the mask and then raises the solved flags.
    Complete();
    RaiseSolvedFlags();
}

void CGGameCleaningLevelObject::SetCompleteState()
{
    // Completes the mask without raising the solved flags; ReadRecord uses it to restore a
    // finished game.
    Complete();
}

void CGGameCleaningLevelObject::SendArea(const SGImgRect& area)
{
    CGERMaskMaterial* pMaterial = GetMaskMaterial();
    CGERTexture* pMaskTexture = pMaterial ? pMaterial->GetMaskTexture() : nullptr;
    // An empty area, such as a clipped one fully outside the map, sends nothing. Rub checks the
    // renderer before calling this.
    if (!pMaskTexture || !m_pStaging || area.nWidth <= 0 || area.nHeight <= 0)
        return;
    m_lastDirty = area;
    // The area is marked dirty and copied into staging before the staging texture updates the mask
    // texture.
    pMaskTexture->AddDirtyRect(area.x, area.y, area.nWidth, area.nHeight);
    GetRenderer()->CopyImg8ToTexture(m_pMask, m_pStaging, &area, &area);
    GetRenderer()->UpdateTexture(m_pStaging, pMaskTexture);
}

bool CGGameCleaningLevelObject::Rub(float x, float y)
{
    // Once the share measured at the last check reaches the complete value, rubbing stops. A NaN
    // share never stops it.
    if (m_fCompleteValue <= m_fCurValue)
        return false;
    const float lx = x - m_vPos.x, ly = y - m_vPos.y;
    // Pixels count from the game rectangle's top-left. With left -100 and position x 50, a pointer
    // at x 60 gives lx 10 and px 110.
    int px = ToPixel(lx - m_rcGame.left);
    int py = ToPixel(ly - m_rcGame.top);
    CGERMaskMaterial* pMaterial = GetMaskMaterial();
    CGERTexture* pMaskTexture = pMaterial ? pMaterial->GetMaskTexture() : nullptr;
    if (GetRenderer() && m_pMask && pMaskTexture)
    {
        SGImgRect area{};
        if (m_pPen)
        {
            // Centres the pen on the pointer.
            px -= m_pPen->GetWidth() / 2;
            py -= m_pPen->GetHeight() / 2;
            // Only a positive gain is added, so gain builds up between particle bursts.
            const float fGain = m_pMask->AddStamp(px, py, m_pPen);
            if (fGain > 0.0f)
                m_fGain += fGain;
            area = {px, py, m_pPen->GetWidth(), m_pPen->GetHeight()};
        }
        else
        {
            // Without a pen, a square PLAIN_RUB_SIDE wide is filled, and the gain is set rather
            // than added.
            area = {px - PLAIN_RUB_SIDE / 2, py - PLAIN_RUB_SIDE / 2, PLAIN_RUB_SIDE, PLAIN_RUB_SIDE};
            m_pMask->FillRect(&area, 255);
            m_fGain = PLAIN_RUB_GAIN;
        }
        // Only the part of the area inside the mask texture is marked and sent: the device refuses a
        // dirty rectangle that reaches past its surface.
        SGERTextureDesc desc{};
        if (SUCCEEDED(pMaskTexture->GetDesc(&desc)))
            SendArea(ClipToMap(area, static_cast<int>(desc.nWidth), static_cast<int>(desc.nHeight)));
    }
    // When the countdown has run out it restarts. Dust is added only if this burst rubbed
    // something, and a gain below 1 scales the newest system's particle count, but never below
    // MIN_DUST_SHARE.
    if (m_fPSCountdown <= 0.0f)
    {
        m_fPSCountdown = m_fPSEffectDelay;
        if (m_fGain > 0.0f && GEMiniGame_AddParticlesAt(m_dust, m_pEffectPS, CGVector3(lx, ly, 0.0f)) &&
            m_fGain < 1.0f)
            if (CParticleSystem* pDust = m_dust.GetPS(m_dust.GetCount() - 1))
            {
                pDust->SetParticlesCount(
                    static_cast<int>(pDust->GetParticleCount() * std::max(m_fGain, MIN_DUST_SHARE)));
                pDust->Release();
            }
        // The gain is reset with every burst, even when no dust was added.
        m_fGain = 0.0f;
    }
    // The sound has its own countdown, independent of the dust.
    if (m_fSndCountdown <= 0.0f)
    {
        m_fSndCountdown = m_fSndEffectDelay;
        GEMiniGame_PlaySound(m_pSound);
    }
    return true;
}

bool CGGameCleaningLevelObject::CheckComplete()
{
    // A game read without a renderer has no mask: it measures as a mask without pixels does (0 / 0, a
    // share no complete value reaches), where its average would be read through nothing.
    m_fCurValue = m_pMask ? m_pMask->GetAverage() : std::numeric_limits<float>::quiet_NaN();
    // The negated test treats a NaN share as not reached.
    if (!(m_fCompleteValue <= m_fCurValue))
        return false;
    m_blComplete = true;
    // Skip fills the mask and raises the solved flags.
    Skip();
    return true;
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGGameCleaningLevelObject::OnMouseMove(float x, float y, DWORD dwKeys)
{
    // Stores the pointer for Render to draw the cursor at.
    m_vLastPointer = CGVector2(x, y);
    m_blPointerInside = true;
    // Rubs only while bit 0 of the keys, the left button in Windows' mouse key flags, is set.
    return (dwKeys & 1) != 0 && Rub(x, y);
}

bool CGGameCleaningLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    m_vLastPointer = CGVector2(x, y);
    m_blPointerInside = true;
    return Rub(x, y);
}

bool CGGameCleaningLevelObject::OnMouseLBtnUp(float x, float y, DWORD)
{
    m_vLastPointer = CGVector2(x, y);
    m_blPointerInside = true;
    // Completion is measured only when the button is released.
    if (!m_blComplete)
        CheckComplete();
    return true;
}

bool CGGameCleaningLevelObject::OnMouseLeave(float x, float y, DWORD)
{
    m_vLastPointer = CGVector2(x, y);
    // Leaving hides the cursor but still measures completion.
    m_blPointerInside = false;
    if (!m_blComplete)
        CheckComplete();
    return true;
}

// ---- Time and drawing ---------------------------------------------------------------------------

int CGGameCleaningLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A nonzero answer from the base is passed on before the game's own timing runs.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    m_dust.UpdateAll(fDt);
    // A countdown is lowered only while positive, so it may end slightly below zero; Rub tests for
    // less than or equal to 0.
    if (m_fSndCountdown > 0.0f)
        m_fSndCountdown -= fDt;
    if (m_fPSCountdown > 0.0f)
        m_fPSCountdown -= fDt;
    return 0;
}

bool CGGameCleaningLevelObject::Render(CGERenderer* pRenderer)
{
    // Answers false without a renderer.
    if (!pRenderer)
        return false;
    const float fAlpha = GetAlpha();
    BeginDrawAt(pRenderer, m_vPos);
    if (m_pMaterial)
        pRenderer->DrawMaterialQuad(m_rcGame, m_pMaterial, DrawColor(), 0.0f, 0.0f, m_vUVExtent.x,
                                    m_vUVExtent.y);
    m_dust.RenderAll(pRenderer);
    if (m_blPointerInside && m_pCursor)
    {
        // The cursor image is placed in the holder's space: its hot point on the pointer.
        CGMatrix4 mtxCursor;
        // The cursor rectangle is centred on its origin, so adding half its size puts the image's
        // top-left at the pointer minus the hot point. A 32 x 32 cursor with hot point (4, 4) at
        // pointer (100, 50) centres at (112, 62).
        mtxCursor.SetTranslation(
            m_vLastPointer.x - m_vCursorHotPoint.x + (m_rcCursor.right - m_rcCursor.left) / 2,
            m_vLastPointer.y - m_vCursorHotPoint.y + (m_rcCursor.bottom - m_rcCursor.top) / 2,
            -m_vCursorHotPoint.z);
        pRenderer->SetWorldMatrix(mtxCursor);
        pRenderer->ApplyTransforms();
        pRenderer->DrawTexturedQuad(m_rcCursor, m_pCursor, GEMath_ScaleAlphaARGB(0xFFFFFFFFu, fAlpha), 0.0f,
                                    0.0f, m_vCursorUV.x, m_vCursorUV.y);
    }
    EndDraw(pRenderer);
    return true;
}

void CGGameCleaningLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pEffectPS)
        m_pEffectPS->CreateResources(nKind);
    m_dust.CreateResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed && !m_pCursor && GetRenderer())
        LoadTextures();
    if (m_pMaterial)
    {
        m_pMaterial->OnCreateResources(nKind);
        CGERMaskMaterial* pMaterial = GetMaskMaterial();
        // After the device recreates its resources, the mask image is copied back into the mask
        // texture and the staging texture, so the rubbing done survives.
        if (GetRenderer() && m_pMask && pMaterial && pMaterial->GetMaskTexture())
        {
            GetRenderer()->CopyImg8ToTexture(m_pMask, pMaterial->GetMaskTexture(), nullptr, nullptr);
            if (m_pStaging)
                GetRenderer()->CopyImg8ToTexture(m_pMask, m_pStaging, nullptr, nullptr);
        }
    }
    // Rebuilds anything still missing, such as the staging texture dropped when resources were
    // freed.
    LoadResources();
}

void CGGameCleaningLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pEffectPS)
        m_pEffectPS->ReleaseResources(nKind);
    m_dust.ReleaseResources(pRenderer, nKind);
    if (m_pMaterial)
        m_pMaterial->OnReleaseResources(nKind);
    CGSecondSetGameLevelObject::OnFreeResources(pRenderer, nKind);
    // The staging texture is dropped after the base frees its resources; the next LoadResources
    // recreates it.
    GERef_Reset(m_pStaging);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameCleaningLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order of the writes must match what ReadRecord reads at the current version.
    out.Float(m_fSndEffectDelay).Float(m_fPSEffectDelay).String(m_strSndFilename).String(m_strPenFilename);
    out.Float(m_fCompleteValue);
    GEMiniGame_WriteParticles(out, m_pEffectPS);
    // A flag goes ahead of the material, so a reader knows whether a material follows.
    out.IntBool(m_pMaterial != nullptr);
    if (m_pMaterial && out.Ok())
        out.Also(m_pMaterial->WriteExp(out.File()));
    out.Vector3(m_vCursorHotPoint).String(m_strCursorFilename).IntBool(m_blComplete);
}

void CGGameCleaningLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                           CGSndManager* pSndManager)
{
    // Fields are read only from the version that added them; older records keep the present
    // values.
    if (nVersion >= 7)
        in.Float(m_fSndEffectDelay);
    in.Float(m_fPSEffectDelay).String(m_strSndFilename);
    if (nVersion >= 2)
        in.String(m_strPenFilename);
    if (nVersion >= 3)
        in.Float(m_fCompleteValue);
    GEMiniGame_ReadParticles(in, pRenderer, m_pEffectPS, true, WHO);
    bool blMaterial = false;
    if (in.IntBool(blMaterial).Ok() && blMaterial)
    {
        // Read without the renderer's help, so that a record read without one stays in step.
        CGExpMaterial* pExp = GEExp_ReadMaterial(in.File());
        if (!pExp)
        {
            GELog_Print(nullptr, u"%s::LoadBinary() error: the material could not be read", WHO);
            // A material that cannot be read fails the whole read.
            in.Fail();
            return;
        }
        GERef_Reset(m_pMaterial);
        // The staging texture goes with the old material, because its size follows the material's
        // mask texture.
        GERef_Reset(m_pStaging);
        m_pMaterial = GERender_CreateMaterial(pRenderer, pExp);
        pExp->Release();
    }
    if (nVersion >= 4)
        in.Vector3(m_vCursorHotPoint).String(m_strCursorFilename);
    bool blComplete = false;
    if (nVersion >= 5)
        in.IntBool(blComplete);
    // A failed read stops before any resources are touched.
    if (!in.Ok())
        return;
    // Cursor and pen are dropped so that AttachResources loads them from the names just read.
    GERef_Reset(m_pCursor);
    GERef_Reset(m_pPen);
    AttachResources(pRenderer, pSndManager);
    // A finished record is restored complete without raising the solved flags; any other record
    // starts afresh.
    if (blComplete)
        SetCompleteState();
    else
        Init();
}

// ---- Property interface -------------------------------------------------------------------------

int CGGameCleaningLevelObject::GetParamClassID(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_EffectPS ? GENERAL_PARTICLE_CLASS
                                                       : CGSecondSetGameLevelObject::GetParamClassID(pszName);
}

SEditParamField CGGameCleaningLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_CursorHotPoint:
        return SEditParamField::Vector3(m_vCursorHotPoint);
    case EParam_CursorFile:
        return SEditParamField::FileName(m_strCursorFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Pen:
        return SEditParamField::FileName(m_strPenFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_PSDelay:
        return SEditParamField::Float(m_fPSEffectDelay);
    case EParam_SndDelay:
        return SEditParamField::Float(m_fSndEffectDelay);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

int CGGameCleaningLevelObject::FindButton(LPCWSTR pszName)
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

void CGGameCleaningLevelObject::OnParamSet(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pen:
        // The pen is dropped first, so LoadResources loads it from the new file name.
        GERef_Reset(m_pPen);
        LoadResources();
        break;
    case EParam_CursorFile:
    case EParam_PSDelay:
    case EParam_SndDelay:
        LoadResources();
        break;
    default:
        break;
    }
}

bool CGGameCleaningLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_CompleteValue:
        if (value.m_nType != EGParamType_Float)
            return false;
        // The editor enters per cent: 75 is stored as 0.75.
        m_fCompleteValue = value.m_fValue / PERCENT;
        LoadResources();
        return true;
    case EParam_EffectPS:
        // Only an object value can change the effect's particles.
        return value.m_nType == EGParamType_Object && GEMiniGame_TakeParticleParam(value, m_pEffectPS);
    case EParam_GameRect:
    case EParam_CurValue:
    // These three are refused, so the editor cannot change them through this call.
    case EParam_Material:
        // Read only (the material is edited through itself).
        return false;
    default:
        return CGSecondSetGameLevelObject::SetParam(pszName, value);
    }
}

bool CGGameCleaningLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_GameRect:
        value.SetRect(m_rcGame);
        return true;
    case EParam_CompleteValue:
        // Shares are shown in per cent: 0.75 is shown as 75.
        value.SetFloat(m_fCompleteValue * PERCENT);
        return true;
    case EParam_CurValue:
        value.SetFloat(m_fCurValue * PERCENT);
        return true;
    case EParam_Material:
        value.SetObject(m_pMaterial);
        return true;
    case EParam_EffectPS:
        value.SetObject(m_pEffectPS);
        return true;
    default:
        return CGSecondSetGameLevelObject::GetParam(pszName, value);
    }
}

} // namespace GE20
