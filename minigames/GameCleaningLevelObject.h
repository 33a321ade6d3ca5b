#pragma once
// CGGameCleaningLevelObject: the rubbing game. A picture is drawn through a mask material: its top and
// bottom textures are combined by an 8-bit mask texture (0 shows the bottom, 255 the top). The player
// rubs over it with the left button held; each rub stamps the pen image into a mask image in main
// memory and sends the changed area to the mask texture through a system-memory staging texture. When
// the mask's average reaches the complete share (checked on a release and when the pointer leaves) the
// whole mask is filled and the game is solved. Dust clones of a particle template and a rubbing sound,
// each at most once per its delay, go with the rubbing; a cursor image follows the pointer.
//
// A device that cannot run the mask technique (the material's fallback mark) solves the game at its
// first Init. The mask image is not stored: a loaded game is either complete or starts from an empty
// mask. A level load does not re-deal it (no Reset): its loader already set it up.
//
// Record block after the base record: int32 version (7), name, position, float sound delay (v >= 7),
// float dust delay, sound name, pen name (v >= 2), float complete share 0..1 (v >= 3), the dust
// template behind a presence word, the material (an exported-material record) behind a presence word,
// cursor hot point and cursor name (v >= 4), int32 complete (v >= 5).

#include "anim/GPosPSList.h"
#include "core/GRect.h"
#include "minigames/SecondSetGame.h"
#include "render/GImg8.h"

namespace GE20
{

class CGBassSound;
class CGERMaskMaterial;
class CGERMaterial;
class CGERTexture;
class CParticleSystem;

class CGGameCleaningLevelObject : public CGSecondSetGameLevelObject
{
public:
    // A rub without a pen image sets a square of this side to 255, and counts as this much gain.
    static constexpr int PLAIN_RUB_SIDE = 48;
    static constexpr float PLAIN_RUB_GAIN = 0.1f;
    // The least share of the template's particles a dust clone gets.
    static constexpr float MIN_DUST_SHARE = 0.05f;

    CGGameCleaningLevelObject();
    ~CGGameCleaningLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The shares in per cent, the read-only rows and the two objects; the rest through the fields.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Everything released; flags 0x40000006, available 0x58000007; no name, position or cursor.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Rubs while the left button is held (bit 0 of the keys).
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    // Keeps both, then loads its resources and makes the sound.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Back to rubbing with an empty mask; solves at once on a device without the mask technique.
    void Init() override;
    // Fills the mask, sets the share to 1 and raises the solved bits.
    void Skip() override;
    // As Skip, without touching the flags (a record that says complete holds them).
    void SetCompleteState();
    // One rub at a point of the holder's space; false once the share is reached.
    bool Rub(float x, float y);
    // Measures the mask; at the complete share completes the game. True when it did. A mask without
    // pixels, or none, measures no share (not a number) and is never complete.
    bool CheckComplete();
    // Material, mask and pen images, cursor, game rectangle and staging texture, as far as they are
    // missing; nothing without a renderer.
    void LoadResources();

    // The material as a mask material; null without one or for a material of another class.
    CGERMaskMaterial* GetMaskMaterial() const;
    CGERMaterial* GetMaterial() const { return m_pMaterial; }
    CGImg8* GetMaskImage() const { return m_pMask; }
    CGERTexture* GetStagingTexture() const { return m_pStaging; }
    CParticleSystem* GetEffectPS() const { return m_pEffectPS; }
    const CGPosPSList& GetDust() const { return m_dust; }
    bool IsComplete() const { return m_blComplete; }
    float GetGain() const { return m_fGain; }
    float GetSoundCountdown() const { return m_fSndCountdown; }
    bool IsPointerInside() const { return m_blPointerInside; }
    // The mask area marked by the last rub (clipped to the mask texture); empty before any.
    const SGImgRect& GetLastDirtyArea() const { return m_lastDirty; }

    float m_fSndEffectDelay = 0.5f;
    float m_fPSEffectDelay = 0.1f;
    CGString m_strSndFilename;
    CGString m_strPenFilename;
    CGString m_strCursorFilename;
    float m_fCompleteValue = 0.8f;
    float m_fCurValue = 0.0f;
    CGVector3 m_vCursorHotPoint;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void ReleaseAll();
    // Fills the mask image with the value and copies it whole into the staging texture.
    void FillMaskImage(BYTE value);
    // Sends the mask image's area (already clipped to the mask texture) to the material's mask.
    void SendArea(const SGImgRect& area);
    // Fills the mask, share 1, complete.
    void Complete();

    float m_fSndCountdown = 0.0f;
    float m_fPSCountdown = 0.0f;
    CGVector2 m_vUVExtent{0.0f, 0.0f};
    CGERMaterial* m_pMaterial = nullptr;
    CParticleSystem* m_pEffectPS = nullptr;
    CGBassSound* m_pSound = nullptr;
    CGPosPSList m_dust;
    CGERTexture* m_pStaging = nullptr;
    CGImg8* m_pMask = nullptr;
    CGImg8* m_pPen = nullptr;
    bool m_blComplete = false;
    float m_fGain = 0.0f;
    CGERTexture* m_pCursor = nullptr;
    CGRect m_rcCursor;
    CGVector2 m_vCursorUV{0.0f, 0.0f};
    bool m_blPointerInside = false;
    CGVector2 m_vLastPointer{0.0f, 0.0f};
    SGImgRect m_lastDirty{0, 0, 0, 0};
};

} // namespace GE20
