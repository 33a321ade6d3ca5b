/*
 * Builds a GUI window tree in memory from the engine's own control classes and writes it out with
 * the window's own Save. Each helper creates a control and hands it to Attach under its id. It
 * then sets the control's properties through a CPropertySet and folds the set's result into m_blOk
 * with Check, and Save writes nothing once any step has failed. Quads for pictures and faces come
 * from Quad through the layout's renderer; each carries one reference, which the caller releases
 * after setting it on a property. The window and renderer live as long as the layout.
 */
#include "WindowLayout.h"

#include <cstdio>

#include "ContentFile.h"
#include "anim/SpriteAnimation.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStatic3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

using namespace GE20;

CWindowLayout::CWindowLayout(const char16_t* pszFile, const char16_t* pszWndID)
    : m_strFile(pszFile), m_pWnd(new CGUIWnd3), m_pRenderer(new CGERenderer)
{
    // With no id given, the file name doubles as the window's id.
    m_pWnd->SetID(pszWndID ? pszWndID : pszFile);
}

CWindowLayout::~CWindowLayout()
{
    // Clearing breaks the children's links to their parents before the tree is released.
    m_pWnd->Clear();
    m_pWnd->Release();
    // The renderer goes last, after the window tree that holds the quads made through it.
    m_pRenderer->Release();
}

// The creator's reference is dropped whether or not AddChild succeeds. A failure is printed and
// clears m_blOk, so the layout goes on but Save later refuses.
void CWindowLayout::Attach(CGUIControl3* pControl, const char16_t* pszID, CGUIControl3* pParent)
{
    pControl->SetID(pszID);
    if (!(pParent ? pParent : m_pWnd)->AddChild(pControl))
    {
        std::fprintf(stderr, "contentbuild: %s: the control %s could not be added\n",
                     Utf16ToUtf8(m_pWnd->GetID()).c_str(), Utf16ToUtf8(pszID).c_str());
        m_blOk = false;
    }
    pControl->Release();
}

// The texture name serves as both the description's name and its texture, drawn filtered at w x h.
CGExpSimpleGeometryR* CWindowLayout::Quad(const std::u16string& texture, float w, float h)
{
    return QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(texture.c_str()).Texture(texture.c_str()).Size(w, h).Filtered(true), m_pRenderer);
}

// Each quad's file is the stem plus the suffix, e.g. "gui_button" + "_over.png"; the set's success
// is left for the caller to Check.
void CWindowLayout::Faces(CPropertySet& set, const std::u16string& stem, float w, float h,
                          std::initializer_list<SFace> faces)
{
    for (const SFace& face : faces)
    {
        CGExpSimpleGeometryR* quad = Quad(stem + face.suffix, w, h);
        set.Object(face.property, quad);
        quad->Release();
    }
}

CGUIControl3* CWindowLayout::Picture(const char16_t* pszID, const std::u16string& texture, float w, float h,
                                     float x, float y, CGUIControl3* pParent)
{
    auto* picture = Add(new CGUIStatic3, pszID, pParent);
    CGExpSimpleGeometryR* quad = Quad(texture, w, h);
    Check(CPropertySet(*picture).Object(u"m_pGeometry", quad).Vector(u"m_vPos", x, y));
    quad->Release();
    return picture;
}

// Each picture's quad goes both into the animation's geometry list and into a layer of its frame.
// A frame without a picture gets no layer and shows nothing for its delay.
CGUIAnim3* CWindowLayout::Animation(const char16_t* pszID, const std::vector<SAnimFrame>& frames, float w,
                                    float h, float x, float y, bool blLoop, CGUIControl3* pParent)
{
    auto* control = Add(new CGUIAnim3, pszID, pParent);
    auto* animation = new CGSpriteAnimation();
    animation->SetID(pszID);
    // Looping is set both on the animation's flags and on the control's m_blPlayLooping.
    animation->m_dwFlags = blLoop ? static_cast<DWORD>(GESPRITEANIM_LOOP) : 0u;
    for (const SAnimFrame& source : frames)
    {
        auto* frame = new CGSpriteAnimFrame();
        frame->m_fDelay = source.delay;
        if (source.picture)
        {
            CGExpSimpleGeometryR* quad = Quad(source.picture, w, h);
            animation->AddGeometry(quad);
            auto* layer = new CGSpriteAnimFrameLayer();
            layer->SetGeometry(quad);
            frame->m_arrLayers.Append(layer);
            quad->Release();
        }
        animation->AddFrame(frame);
        frame->Release();
    }
    Check(CPropertySet(*control)
              .Object(u"m_pAnim", animation)
              .Bool(u"m_blPlayLooping", blLoop)
              .Vector(u"m_vPos", x, y));
    // Both frames and the animation drop their creator's reference once they are handed on.
    animation->Release();
    return control;
}

CGUIControl3* CWindowLayout::Fill(const char16_t* pszID, const CGRect& area, DWORD dwColor,
                                  CGUIControl3* pParent)
{
    auto* rect = Add(new CGUIRect3, pszID, pParent);
    // m_blFillRect makes the rectangle solid rather than an outline.
    Check(CPropertySet(*rect)
              .Rect(u"m_rcArea", area)
              .Color(u"m_dwColor", CGColor::ConstructFromARGB(dwColor))
              .Bool(u"m_blFillRect", true));
    return rect;
}

CGUIStaticText3* CWindowLayout::Caption(CGUIStaticText3* pCaption, const char16_t* pszKey, const CGRect& area,
                                        DWORD dwColor, DWORD dwAnchors)
{
    // A caption always gets "Font_big"; a null key becomes an empty text id, and the anchors are
    // stored as an int.
    Check(CPropertySet(*pCaption)
              .Rect(u"m_rcTextArea", area)
              .String(u"m_strFontName", u"Font_big")
              .String(u"m_strTextID", pszKey ? pszKey : u"")
              .Color(u"m_dwFontColor", CGColor::ConstructFromARGB(dwColor))
              .Int(u"m_dwFontTextParams", static_cast<int>(dwAnchors)));
    return pCaption;
}

CGUIStaticText3* CWindowLayout::Text(const char16_t* pszID, const char16_t* pszFont, const CGRect& area,
                                     const char16_t* pszTextKey, DWORD dwColor, DWORD dwAnchors,
                                     CGUIControl3* pParent)
{
    auto* text = Add(new CGUIStaticText3, pszID, pParent);
    Caption(text, pszTextKey, area, dwColor, dwAnchors);
    // Must come after Caption, which sets "Font_big"; in the other order every text would end up
    // in the big font.
    Check(CPropertySet(*text).String(u"m_strFontName", pszFont));
    return text;
}

CGUIButton3* CWindowLayout::Button(const char16_t* pszID, const std::u16string& stem, float w, float h,
                                   float x, float y, const char16_t* pszCaptionKey, CGUIControl3* pParent)
{
    auto* button = Add(new CGUIButton3, pszID, pParent);
    // The face rectangle is the quad's size centred on the position: 160 x 44 gives (-80, -22, 80,
    // 22). It serves as both the clickable area and the caption area.
    const CGRect face(-w / 2, -h / 2, w / 2, h / 2);
    CPropertySet set(*button);
    set.Vector(u"m_vPos", x, y).Bool(u"m_blActiveAreaEnable", true).Rect(u"m_rcActiveArea", face);
    Faces(set, stem, w, h,
          {{u"m_pNormalGeometry", u"_normal.png"},
           {u"m_pOverGeometry", u"_over.png"},
           {u"m_pPressGeometry", u"_pressed.png"},
           {u"m_pDisableGeometry", u"_disabled.png"}});
    if (pszCaptionKey)
    {
        // The caption colours for the normal, mouse-over, pressed and disabled states are set only
        // when there is a caption.
        set.Bool(u"blStaticText_enable", true)
            .Color(u"m_dwTextColorN", CGColor::ConstructFromARGB(TEXT_LIGHT))
            .Color(u"m_dwTextColorMO", CGColor::ConstructFromARGB(0xFFFFFFFFu))
            .Color(u"m_dwTextColorMC", CGColor::ConstructFromARGB(0xFFE0D0B0u))
            .Color(u"m_dwTextColorDis", CGColor::ConstructFromARGB(0xFFA09888u));
        // With no caption control, the colours stay set but no text is given.
        if (CGUIStaticText3* caption = button->GetCaption())
            Caption(caption, pszCaptionKey, face, TEXT_LIGHT, TEXT_CENTRED);
    }
    Check(set);
    return button;
}

CGUICheckBox3* CWindowLayout::CheckBox(const char16_t* pszID, const std::u16string& stem, float s, float x,
                                       float y, const char16_t* pszCaptionKey)
{
    // Check boxes and sliders always go straight into the window, never under a parent.
    auto* box = Add(new CGUICheckBox3, pszID);
    CPropertySet set(*box);
    set.Vector(u"m_vPos", x, y).Rect(u"m_rcActiveArea", CGRect(-s / 2, -s / 2, s / 2, s / 2));
    Faces(set, stem, s, s,
          {{u"m_pNormalGeometry", u"_normal.png"},
           {u"m_pOverGeometry", u"_over.png"},
           {u"m_pCheckGeometry", u"_check.png"}});
    set.Bool(u"blStaticText_enable", true);
    Check(set);
    if (CGUIStaticText3* caption = box->GetCaption())
        Caption(caption, pszCaptionKey, CGRect(s / 2 + 12, -s / 2, s / 2 + 300, s / 2), TEXT_DARK, 0x2);
    return box;
}

CGUIRangeCtrl3* CWindowLayout::Slider(const char16_t* pszID, const std::u16string& stem, float w, float h,
                                      float x, float y, const char16_t* pszCaptionKey)
{
    auto* slider = Add(new CGUIRangeCtrl3, pszID);
    CPropertySet set(*slider);
    // The knob travels the track less half a knob at each end, so it never leaves the track.
    set.Vector(u"m_vPos", x, y).Rect(u"m_rcSliderArea", CGRect(-w / 2 + h / 2, -h / 2, w / 2 - h / 2, h / 2));
    CGExpSimpleGeometryR* track = Quad(stem + u"_track.png", w, h);
    CGExpSimpleGeometryR* knob = Quad(stem + u"_knob.png", h, h);
    // The track serves as both the normal and the mouse-over picture, so the slider does not
    // change on hover.
    set.Object(u"m_pNormalGeometry", track)
        .Object(u"m_pOverGeometry", track)
        .Object(u"m_pSliderGeometry", knob);
    track->Release();
    knob->Release();
    set.Bool(u"blStaticText_enable", true);
    Check(set);
    if (CGUIStaticText3* caption = slider->GetCaption())
        Caption(caption, pszCaptionKey, CGRect(-w / 2 - 220, -h / 2, -w / 2 - 16, h / 2), TEXT_DARK,
                0x4 | 0x2);
    return slider;
}

void CWindowLayout::Hide(CGUIControl3* pControl)
{
    // Only the visible flag is cleared; the control stays in the tree and is saved with the rest.
    pControl->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
}

// Refuses, after printing why, when any earlier step failed; otherwise writes under the content
// folder's Gfx path with the file name in UTF-8 and returns the writer's result.
bool CWindowLayout::Save(const CContentFolder& folder)
{
    const std::string name = Utf16ToUtf8(m_strFile);
    if (!m_blOk)
    {
        std::fprintf(stderr, "contentbuild: %s: the window could not be laid out\n", name.c_str());
        return false;
    }
    return WriteEngineFile(folder.Gfx() / name, [this](CGFile& file) { return m_pWnd->Save(file); });
}

} // namespace contentbuild
