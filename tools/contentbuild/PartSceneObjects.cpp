// The sample game's scene objects and templates (SceneObjectContent.h), made by the object factory
// and set by property name, as the editor would; the firefly and the sparkles are imported from the
// ".sat" and ".psf2" files the object-assets part wrote.

#include <cstdio>
#include <string>

#include "LevelObjectBuild.h"
#include "PropertySet.h"
#include "SceneObjectContent.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimation.h"
#include "level/AnimationEvent.h"
#include "level/ChanelDataEvent.h"
#include "level/Event.h"
#include "level/GLVCAPI.h"
#include "level/LevelObjectFactory.h"
#include "level/SoundEvent.h"
#include "objects/AnimLevelObject.h"
#include "objects/PSLevelObject.h"
#include "objects/SendMsgToBlackBarLevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "sound/SoundCPI.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

constexpr const char* PART = "scene objects";
// The orchard counter's figures: dark brown, clear on the orchard's light orange sky.
constexpr std::uint32_t COUNTER_INK = 0xFF3A1E0Au;

// Builds objects into a holder and remembers whether every property was taken.
class CObjectBuilder
{
public:
    CObjectBuilder(const CContentFolder& folder, CGERenderer* pRenderer)
        : m_folder(folder), m_pRenderer(pRenderer)
    {
    }

    // A new object of the class, set by the function, put in the holder.
    template <typename Set> CGLevelObject* Add(IGLVCAPI& holder, int nClassID, Set set)
    {
        return AddLevelObject(holder, nClassID, m_blOk, set);
    }

    // The firefly animation imported from its file into an animation object in the holder, playing
    // for that many cycles (-1: for ever).
    CGLevelObject* Firefly(IGLVCAPI& holder, float x, float y, float z, int nLifeCycles)
    {
        const std::u16string path = Utf8ToUtf16((m_folder.Gfx() / "firefly.sat").string());
        CGSpriteAnimation* pAnimation = GESpriteAnim_LoadFromFile(m_pRenderer, path.c_str());
        if (!pAnimation)
            return Fail("gfx/firefly.sat does not load");
        return Add(holder, EGLevObjClass_Anim,
                   [&](CPropertySet& set, CGLevelObject* pObject)
                   {
                       static_cast<CGAnimLevelObject*>(pObject)->SetAnimation(pAnimation);
                       pAnimation->Release();
                       set.Vector(u"m_vPos", x, y, z)
                           .Int(u"m_nMaxLifeCycles", nLifeCycles)
                           .Bool(u"m_blDrawFiltered", true);
                   });
    }

    // The sparkle system imported from its file into a particle object in the holder.
    CGLevelObject* Sparkles(IGLVCAPI& holder, const char16_t* pszName, float x, float y, float z)
    {
        const std::u16string path = Utf8ToUtf16((m_folder.Gfx() / "sparkle.psf2").string());
        CParticleSystem* pSystem = GEParticle_LoadFromFile(path.c_str(), m_pRenderer);
        if (!pSystem)
            return Fail("gfx/sparkle.psf2 does not load");
        CGPSLevelObject* pObject = CGPSLevelObject::CreateForParticleSystem(pSystem);
        pSystem->Release();
        Check(CPropertySet(*pObject).String(u"m_strID", pszName).Vector(u"m_vPos", x, y, z));
        holder.AddObject(pObject);
        pObject->Release();
        return pObject;
    }

    // A picture as a drawable quad of that size; one reference for the caller.
    CGExpSimpleGeometryR* Quad(const char16_t* pszID, const char16_t* pszTexture, float w, float h)
    {
        return QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszID).Texture(pszTexture).Size(w, h).Filtered(true), m_pRenderer);
    }

    // A static object in the holder showing the picture in a square of that side, centred on the
    // holder's point.
    CGLevelObject* Picture(IGLVCAPI& holder, const char16_t* pszID, const char16_t* pszTexture, float fSide)
    {
        CGExpSimpleGeometryR* pQuad = Quad(pszID, pszTexture, fSide, fSide);
        CGLevelObject* pObject =
            Add(holder, EGLevObjClass_Static,
                [&](CPropertySet& set, CGLevelObject*) { set.Object(u"m_pGeometry", pQuad); });
        pQuad->Release();
        return pObject;
    }

    // Appends an event of the kind to the array property, aimed at the object of that name in any
    // frame; the event's setter (checked with the builder's).
    template <typename Set>
    void AddEvent(CEditParams* pOwner, const char16_t* pszArray, int nKind, const char16_t* pszTarget,
                  Set set)
    {
        CPropertySet owner(*pOwner);
        CEditParams* pEvent = owner.AddElement(pszArray, nKind);
        Check(owner);
        if (!pEvent)
            return;
        CPropertySet event(*pEvent);
        event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToAllTree)
            .Int(u"m_nEventHandler", EGEventHandler_ToLOID)
            .String(u"m_strLOID", pszTarget);
        set(event);
        Check(event);
    }
    // A sound event that plays the sound object of that name.
    void AddPlaySound(CEditParams* pOwner, const char16_t* pszArray, const char16_t* pszSound)
    {
        AddEvent(pOwner, pszArray, EGEventID_Sound, pszSound,
                 [](CPropertySet& set) { set.Int(u"m_nCmdID", EGSoundEventCmd_Play); });
    }
    // An animation event that replays the animation of the object a template's variable stands for.
    void AddReplayFor(CEditParams* pOwner, const char16_t* pszArray, const char16_t* pszVariable)
    {
        AddEvent(pOwner, pszArray, EGEventID_Animation, pszVariable,
                 [](CPropertySet& set)
                 { set.Bool(u"m_blLOIDVariable", true).Int(u"m_nCmdID", EGAnimEventCmd_Reset); });
    }

    // Sets properties of something the builder does not make itself.
    template <typename Set> void Configure(CEditParams& params, Set set)
    {
        CPropertySet setter(params);
        set(setter);
        Check(setter);
    }

    bool Ok() const { return m_blOk; }

private:
    void Check(const CPropertySet& setter) { m_blOk = setter.Ok() && m_blOk; }
    CGLevelObject* Fail(const char* pszWhy)
    {
        std::fprintf(stderr, "%s: %s\n", PART, pszWhy);
        m_blOk = false;
        return nullptr;
    }

    const CContentFolder& m_folder;
    CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

void AddSound(CObjectBuilder& b, IGLVCAPI& scene, const char16_t* pszName, const char16_t* pszFile,
              DWORD dwFlags)
{
    b.Add(scene, EGLevObjClass_Snd,
          [&](CPropertySet& set, CGLevelObject*)
          {
              set.String(u"m_strID", pszName)
                  .String(u"m_strFilename", pszFile)
                  .Int(u"m_dwSndType", GESNDCPI_TYPE_FX)
                  .Int(u"m_dwSndFlags", static_cast<int>(dwFlags));
          });
}

// A hint marker: a firefly that glows twice over the hinted object, replaying the hinted object's own
// animation and, once per hint, the hover sound.
void AddHintTemplate(CObjectBuilder& b, IGLVCAPI& templates, const char16_t* pszName, int nMin, int nMax,
                     bool blAuto)
{
    CGLevelObject* pHint = b.Add(templates, EGLevObjClass_Hint,
                                 [&](CPropertySet& set, CGLevelObject*)
                                 {
                                     set.String(u"m_strID", pszName)
                                         .Int(u"m_nMinLettersCount", nMin)
                                         .Int(u"m_nMaxLettersCount", nMax)
                                         .Bool(u"m_blAutoHintObject", blAuto);
                                 });
    b.Firefly(*pHint, 0.0f, 0.0f, -5.0f, 2);
    b.AddReplayFor(pHint, u"m_arrOnActivateEvents", u"var_hint_obj");
    b.AddPlaySound(pHint, u"m_arrOnActivateEventsCommon", u"snd_over");
}

} // namespace

bool AddSceneObjects(const CContentFolder& folder, CGERenderer* pRenderer, IGLVCAPI& scene)
{
    CObjectBuilder b(folder, pRenderer);
    AddSound(b, scene, u"snd_click", u"btn_click.wav", GESNDCPI_STATIC_SOUND | GESNDCPI_PLAY_MULTI);
    AddSound(b, scene, u"snd_over", u"btn_over.wav", GESNDCPI_STATIC_SOUND);
    b.Firefly(scene, 250.0f, 400.0f, 35.0f, -1);
    b.Sparkles(scene, u"ps_pond", 380.0f, 470.0f, 35.0f);
    return b.Ok();
}

bool AddSkipButton(const CContentFolder& folder, CGERenderer* pRenderer, IGLVCAPI& scene, float x, float y)
{
    CObjectBuilder b(folder, pRenderer);
    // Usable after three quarters of 40 s, filling from the bottom.
    CGLevelObject* pSkip = b.Add(scene, EGLevObjClass_SkipButton,
                                 [&](CPropertySet& set, CGLevelObject*)
                                 {
                                     set.String(u"m_nOBJID", u"skipbtn_keypad")
                                         .Vector(u"m_vPos", x, y, 5.0f)
                                         .Rect(u"m_rcButtonRect", CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                                         .Float(u"m_fDelayTime", 40.0f)
                                         .Int(u"m_nFillMode", 3) // "BottomToTop"
                                         .Float(u"m_fMinFillPercent", 0.1f)
                                         .FileName(u"m_strTexFilename", u"skip_btn.png");
                                 });
    b.AddPlaySound(pSkip, u"m_arrEvents", u"snd_click");
    return b.Ok();
}

bool AddObjectTemplates(const CContentFolder& folder, CGERenderer* pRenderer, IGLVCAPI& templates)
{
    CObjectBuilder b(folder, pRenderer);
    AddHintTemplate(b, templates, u"hint_one", 1, 1, false);
    AddHintTemplate(b, templates, u"hint_many", 2, 10000, false);
    AddHintTemplate(b, templates, u"hint_auto", 1, 10000, true);

    CGLevelObject* pAppear =
        b.Add(templates, EGLevObjClass_AppearEffect,
              [](CPropertySet&, CGLevelObject* pObject) { pObject->SetName(u"appear_default"); });
    b.AddReplayFor(pAppear, u"m_arrOnAppearEvents", u"var_appear_obj");
    b.AddPlaySound(pAppear, u"m_arrOnAppearEvents", u"snd_over");
    b.AddPlaySound(pAppear, u"m_arrOnDisappearEvents", u"snd_over");

    // A flight across the scene (some 300 units) in under a second, spinning once: by default after
    // the found object's pulse, or at once, for a find that is counted as soon as it is clicked.
    for (const bool blPulse : {true, false})
    {
        CGLevelObject* pReplace = b.Add(templates, EGLevObjClass_Replace,
                                        [blPulse](CPropertySet& set, CGLevelObject* pObject)
                                        {
                                            pObject->SetName(blPulse ? u"replace_default" : REPLACE_AT_ONCE);
                                            set.Float(u"m_fFlyingSpeed", 400.0f)
                                                .Float(u"m_fAngleSpeed", 6.28f)
                                                .Bool(u"m_blScale", blPulse);
                                        });
        b.AddPlaySound(pReplace, u"m_arrOnDropEvents", u"snd_click");
    }

    // The dialog balloon and the text-hint balloon the logic copies, the I-spy item line and the
    // black bar's sender.
    const auto balon = [](const char16_t* pszName, int nAppendixType, const GE20::CGColor& back)
    {
        return [=](CPropertySet& set, CGLevelObject* pObject)
        {
            pObject->SetName(pszName);
            set.Vector(u"m_vPos", 400.0f, 300.0f, 0.0f)
                .String(u"m_strFontName", u"Font_small")
                .Float(u"m_fTextWidth", 260.0f)
                .Color(u"m_dwFontColor", GE20::CGColor(0.1f, 0.1f, 0.15f, 1.0f))
                .Int(u"m_dwFontTextParams", 3) // "<hcenter>", "<vcenter>"
                .Color(u"m_dwBackColor", back)
                .Color(u"m_dwBorderColor", back)
                .Float(u"m_fBorderMarginH", 12.0f)
                .Float(u"m_fBorderMarginV", 8.0f)
                .Float(u"m_fDelayComplete", 0.5f)
                .FileName(u"m_strTexName", u"balon_tiles.png")
                .Int(u"m_nAppendixType", nAppendixType);
        };
    };
    b.Add(templates, EGLevObjClass_BalonMsg,
          balon(u"blmsg_default", 7, GE20::CGColor(1.0f, 0.96f, 0.84f, 1.0f)));
    b.Add(templates, EGLevObjClass_BalonMsg,
          balon(u"blmsg_DefTextHint", 0, GE20::CGColor(0.86f, 0.93f, 1.0f, 1.0f)));
    b.Add(templates, EGLevObjClass_TextString,
          [](CPropertySet& set, CGLevelObject* pObject)
          {
              pObject->SetName(u"str_ispy_default");
              set.String(u"m_strFontName", u"Font_small")
                  .Float(u"m_fTextWidth", 180.0f)
                  .Color(u"m_dwGreyFontColor", GE20::CGColor(0.5f, 0.5f, 0.5f, 1.0f));
          });
    // Its line goes to the black bar "blackbar" of the in-game window "hud".
    CGLevelObject* pBlackBar =
        b.Add(templates, EGLevObjClass_SendMsgToBlackBar, [](CPropertySet&, CGLevelObject*) {});
    CGChanelDataEvent* pSend = static_cast<CGSendMsgToBlackBarLevelObject*>(pBlackBar)->GetChanelData();
    b.Configure(*pSend->m_pChanelData,
                [](CPropertySet& set)
                {
                    set.Int(u"m_nHdl", EGChanelHdl_ToObject)
                        .Int(u"m_nMethod", EGChanelMethod_Send)
                        .String(u"m_strAddrPath", u"hud\\")
                        .String(u"m_strAddrObj", u"blackbar");
                });
    pSend->Release();
    return b.Ok();
}

bool AddSceneTexts(const CContentFolder& folder, CGERenderer* pRenderer, IGLVCAPI& scene)
{
    CObjectBuilder b(folder, pRenderer);
    CGLevelObject* pMessage = b.Add(scene, EGLevObjClass_TxtMsg,
                                    [](CPropertySet& set, CGLevelObject* pObject)
                                    {
                                        pObject->SetName(u"txtmsg_orchard");
                                        set.Vector(u"m_vPos", 300.0f, 116.0f, 5.0f)
                                            .String(u"m_strFontName", u"Font_small")
                                            .String(u"m_strLocID", u"txt_orchard")
                                            .Float(u"m_fTextWidth", 240.0f)
                                            .Color(u"m_dwFontColor", CGColor(0.15f, 0.1f, 0.05f, 1.0f))
                                            .Int(u"m_dwFontTextParams", 3) // "<hcenter>", "<vcenter>"
                                            .Color(u"m_dwBackColor", CGColor(1.0f, 0.97f, 0.88f, 0.9f))
                                            .Color(u"m_dwBorderColor", CGColor(0.35f, 0.22f, 0.1f, 1.0f))
                                            .Float(u"m_fBorderMarginH", 10.0f)
                                            .Float(u"m_fBorderMarginV", 8.0f)
                                            .Float(u"m_fIconMargin", 6.0f)
                                            .Bool(u"m_blFullScreenRect", false);
                                    });
    b.Picture(*pMessage, u"txtmsg_orchard_icon", u"orchard_apple.png", 48.0f);

    // The apples picked of five ("0/5" at first), in dark ink at the bottom right of an apple in the
    // corner, below the border's bar.
    CGLevelObject* pCounter = b.Add(scene, EGLevObjClass_Counter,
                                    [](CPropertySet& set, CGLevelObject* pObject)
                                    {
                                        pObject->SetName(u"counter_apples");
                                        // Kept visible first: every change shows the value again.
                                        set.Bool(u"m_blInvisibleWhenZero", false)
                                            .Vector(u"m_vPos", ORCHARD_COUNTER_X, ORCHARD_COUNTER_Y, 5.0f)
                                            .Vector(u"m_vCounterPos", 34.0f, 26.0f, 0.0f)
                                            .String(u"m_strFontName", u"Font_big")
                                            .Color(u"m_dwFontColor", CGColor::ConstructFromARGB(COUNTER_INK))
                                            .Int(u"m_nTotal", 5)
                                            .Bool(u"m_blShowTotal", true)
                                            .Bool(u"m_blTotalForwardCounter", true);
                                    });
    b.Picture(*pCounter, u"counter_apples_anchor", u"orchard_apple.png", 64.0f);

    // The apples left to find, counted down by counter events; done at 0. Kept for the logic, not
    // shown: the counter already tells the player how far the picking has come.
    b.Add(scene, EGLevObjClass_Number,
          [](CPropertySet& set, CGLevelObject* pObject)
          {
              pObject->SetName(u"num_apples_left");
              set.Vector(u"m_vPos", ORCHARD_COUNTER_X, ORCHARD_COUNTER_Y + 90.0f, 5.0f)
                  .Int(u"m_nFlags", EGLevObjFlag_Enable)
                  .String(u"m_strFontName", u"Font_big")
                  .Color(u"m_dwFontColor", CGColor(1.0f, 0.9f, 0.3f, 1.0f))
                  .Int(u"m_nMaxValue", 5)
                  .Int(u"m_nValue", 5)
                  .Int(u"m_nTrueValue", 0);
          });
    return b.Ok();
}

} // namespace contentbuild
