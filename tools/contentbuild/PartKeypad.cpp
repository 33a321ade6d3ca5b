// The keypad close-up (KeypadContent.h). Every digit key sends its digit as a command string to the
// code line and to the sequence trigger, and plays the click sound; the clean key empties the line.
// The trigger waits for the code's digits in order: each right digit plays the hover sound, a wrong
// one empties the code line (the trigger starts over with it), the whole code plays the click sound.
// Objects are made by the factory and set by property name, as an editor would.

#include <cstdio>
#include <iterator>
#include <string>

#include "Canvas.h"
#include "CanvasText.h"
#include "KeypadContent.h"
#include "PropertySet.h"
#include "level/Event.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/SoundEvent.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

constexpr const char* PART = "keypad";
constexpr const char16_t* CODE_LINE = u"edit_string_keypad";
constexpr const char16_t* TRIGGER = u"sequence_trigger_keypad";

// ---- Pictures ----

constexpr std::uint32_t CLEAR = 0x00000000u;

// The keys: the nine digits, then the clean key; their faces are named after them.
constexpr const char* KEYS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C"};
constexpr int KEY_COUNT = static_cast<int>(std::size(KEYS));
// The states a key shows: normal, under the mouse, pressed.
constexpr const char* FACES[] = {"normal", "over", "pressed"};

std::string FaceFile(int nKey, int nFace)
{
    return std::string("keypad_") + (nKey < 9 ? KEYS[nKey] : "clean") + "_" + FACES[nFace] + ".png";
}

// A steel plate with a dark display window at the top, 256 x 512.
CCanvas Panel()
{
    CCanvas c(256, 512);
    c.VerticalGradient(0xFF8C949Cu, 0xFF5E666Eu);
    c.Noise(41u, 2, 0xFFB8C0C8u, 0.2f);
    c.FrameRect(0, 0, 256, 512, 10, 0xFF3A4048u);
    c.FillRect(28, 40, 200, 64, 0xFF0E1A12u);
    c.FrameRect(28, 40, 200, 64, 3, 0xFF252B30u);
    for (const auto& [x, y] : {std::pair{22.0f, 22.0f}, {234.0f, 22.0f}, {22.0f, 490.0f}, {234.0f, 490.0f}})
        c.FillCircle(x, y, 5.0f, 0xFF2E343Au);
    return c;
}

// A round key of 64 x 64 with its label; pressed keys are darker and their label sits lower.
CCanvas KeyFace(const CTextFace& label, const char* pszLabel, int nFace)
{
    const std::uint32_t bodies[] = {0xFFD8DCE0u, 0xFFF4F6F8u, 0xFFA8AEB4u};
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 29.0f, 0xFF30363Cu);
    c.FillCircle(32.0f, 32.0f, 26.0f, bodies[nFace]);
    const int nTop = 32 - label.Ascent() / 2 - 4 + (nFace == 2 ? 2 : 0);
    label.DrawCentred(c, pszLabel, 32, nTop, 0xFF1E2830u);
    return c;
}

// ---- Objects ----

// Builds the close-up and remembers whether every property was taken.
class CKeypadBuilder
{
public:
    explicit CKeypadBuilder(CGERenderer* pRenderer) : m_pRenderer(pRenderer) {}

    // A new object of the class in the frame, set by the function.
    template <typename Set> CGLevelObject* Add(CGLevelFrame& frame, int nClassID, Set set)
    {
        CGLevelObject* pObject = GELevel_CreateLevelObject(nClassID);
        CPropertySet setter(*pObject);
        set(setter);
        Check(setter);
        frame.AddObject(pObject);
        pObject->Release();
        return pObject;
    }

    // A textured quad of that size; one reference for the caller.
    CGExpSimpleGeometryR* Quad(const char16_t* pszID, const std::string& texture, float w, float h)
    {
        const std::u16string file = Utf8ToUtf16(texture);
        return QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszID).Texture(file.c_str()).Size(w, h).Filtered(true), m_pRenderer);
    }

    // Appends an event of the kind to the list property of the owner, aimed at the object of that name
    // in any frame, then set by the function.
    template <typename Set>
    void AddEvent(CEditParams& owner, const char16_t* pszList, int nKind, const char16_t* pszTarget, Set set)
    {
        CPropertySet list(owner);
        CEditParams* pEvent = list.AddElement(pszList, nKind);
        Check(list);
        if (!pEvent)
            return;
        CPropertySet event(*pEvent);
        event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToAllTree)
            .Int(u"m_nEventHandler", EGEventHandler_ToLOID)
            .String(u"m_strLOID", pszTarget);
        set(event);
        Check(event);
    }
    void AddCommand(CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                    const char16_t* pszCmd)
    {
        AddEvent(owner, pszList, EGEventID_CmdString, pszTarget,
                 [&](CPropertySet& event) { event.String(u"m_strCmdID", pszCmd); });
    }
    void AddPlaySound(CEditParams& owner, const char16_t* pszList, const char16_t* pszSound)
    {
        AddEvent(owner, pszList, EGEventID_Sound, pszSound,
                 [](CPropertySet& event) { event.Int(u"m_nCmdID", EGSoundEventCmd_Play); });
    }

    // The event array an object offers as an Object property, without a reference of its own.
    CEditParams* EventArray(CGLevelObject& owner, const char16_t* pszName)
    {
        CEditParamValue value;
        if (!owner.GetParam(pszName, value) || !value.m_pObject)
        {
            std::fprintf(stderr, "%s: no event array %s\n", PART, Utf16ToUtf8(pszName).c_str());
            m_blOk = false;
            return nullptr;
        }
        return value.m_pObject; // the owner keeps it alive
    }

    bool Ok() const { return m_blOk; }

private:
    void Check(const CPropertySet& setter) { m_blOk = setter.Ok() && m_blOk; }

    CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

void AddKey(CKeypadBuilder& b, CGLevelFrame& keypad, int nKey, float x, float y)
{
    const bool blClean = nKey == 9;
    const std::u16string digit = Utf8ToUtf16(KEYS[nKey]);
    const std::u16string name = u"btn_key_" + (blClean ? std::u16string(u"clean") : digit);
    CGLevelObject* pKey =
        b.Add(keypad, EGLevObjClass_Button,
              [&](CPropertySet& set)
              {
                  set.String(u"m_nOBJID", name.c_str()).Vector(u"m_vPos", x, y, -30.0f);
                  const char16_t* properties[] = {u"m_GeometryNormal", u"m_GeometryOver", u"m_GeometryClick"};
                  for (int nFace = 0; nFace < 3; ++nFace)
                  {
                      const std::u16string id = name + u"_" + Utf8ToUtf16(FACES[nFace]);
                      CGExpSimpleGeometryR* pFace = b.Quad(id.c_str(), FaceFile(nKey, nFace), 64.0f, 64.0f);
                      set.Object(properties[nFace], pFace);
                      pFace->Release();
                  }
              });
    if (blClean)
        b.AddCommand(*pKey, u"m_arrOnClickEvents", CODE_LINE, u"cmd_clean");
    else
    {
        b.AddCommand(*pKey, u"m_arrOnClickEvents", CODE_LINE, digit.c_str());
        b.AddCommand(*pKey, u"m_arrOnClickEvents", TRIGGER, digit.c_str());
    }
    b.AddPlaySound(*pKey, u"m_arrOnClickEvents", u"snd_click");
}

} // namespace

bool BuildKeypadPictures(const CContentFolder& folder)
{
    if (!Panel().WritePng(folder.Gfx() / "keypad_panel.png"))
        return false;
    CTextFace label;
    if (!label.Load("DejaVuSans-Bold.ttf", 30, "123456789C"))
        return false;
    for (int nKey = 0; nKey < KEY_COUNT; ++nKey)
        for (int nFace = 0; nFace < 3; ++nFace)
            if (!KeyFace(label, KEYS[nKey], nFace).WritePng(folder.Gfx() / FaceFile(nKey, nFace)))
                return false;
    return true;
}

bool AddKeypadScene(CGERenderer* pRenderer, CGLevelFrame& parent)
{
    CKeypadBuilder b(pRenderer);
    auto* pKeypad = new CGLevelFrame();
    CPropertySet frame(*pKeypad);
    frame.String(u"m_strName", u"Keypad")
        .Bool(u"m_blDrawWithParent", true)
        .Int(u"m_nFlags", EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_AlphaFadeOut)
        .Float(u"m_fFadeInAlphaSpeed", 1.0f)
        .String(u"m_strOnCloseSetActiveFramePath", u"Root\\Garden\\");
    parent.AddChild(pKeypad);
    CGLevelFrame& keypad = *pKeypad;
    pKeypad->Release(); // the parent holds it

    b.Add(keypad, EGLevObjClass_Static,
          [&](CPropertySet& set)
          {
              CGExpSimpleGeometryR* pPanel = b.Quad(u"keypad_panel", "keypad_panel.png", 256.0f, 512.0f);
              set.Object(u"m_pGeometry", pPanel).Vector(u"m_vPos", 400.0f, 300.0f + KEYPAD_DROP, -10.0f);
              pPanel->Release();
          });
    // The display window of the panel is 200 x 64 at (300..500, 84..148), lowered by the drop.
    b.Add(keypad, EGLevObjClass_EditString,
          [](CPropertySet& set)
          {
              set.String(u"m_nOBJID", CODE_LINE)
                  .Vector(u"m_vPos", 400.0f, 116.0f + KEYPAD_DROP, -40.0f)
                  .String(u"m_strFontName", u"fonts\\sansbold24.fnt")
                  .Color(u"m_dwFontColor", CGColor(0.45f, 1.0f, 0.55f, 1.0f))
                  .String(u"m_strTrueValue", KEYPAD_CODE)
                  .Int(u"m_nMaxStrLen", 4);
          });
    for (int nKey = 0; nKey < 9; ++nKey)
        AddKey(b, keypad, nKey, 324.0f + 76.0f * static_cast<float>(nKey % 3),
               210.0f + KEYPAD_DROP + 76.0f * static_cast<float>(nKey / 3));
    AddKey(b, keypad, 9, 400.0f, 438.0f + KEYPAD_DROP);

    std::u16string sequence;
    for (const char16_t* p = KEYPAD_CODE; *p; ++p)
    {
        if (!sequence.empty())
            sequence += u'-';
        sequence += *p;
    }
    // Enabled, so that the logic hands it the keys' events; invisible as every trigger is.
    CGLevelObject* pTrigger = b.Add(keypad, EGLevObjClass_SequenceTrigger,
                                    [&](CPropertySet& set)
                                    {
                                        set.String(u"m_nOBJID", TRIGGER)
                                            .Int(u"m_nFlags", EGLevObjFlag_Enable)
                                            .String(u"m_arrSequence", sequence.c_str());
                                    });
    if (CEditParams* pCorrect = b.EventArray(*pTrigger, u"m_pOnCorrectEvents"))
        b.AddPlaySound(*pCorrect, u"m_arrEvents", u"snd_over");
    if (CEditParams* pIncorrect = b.EventArray(*pTrigger, u"m_pOnIncorrectEvents"))
        b.AddCommand(*pIncorrect, u"m_arrEvents", CODE_LINE, u"cmd_clean");
    if (CEditParams* pComplete = b.EventArray(*pTrigger, u"m_pOnCompleteEvents"))
        b.AddPlaySound(*pComplete, u"m_arrEvents", u"snd_click");
    if (!b.Ok() || !frame.Ok())
    {
        std::fprintf(stderr, "%s: a property was refused\n", PART);
        return false;
    }
    return true;
}

} // namespace contentbuild
