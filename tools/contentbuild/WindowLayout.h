#pragma once
// A game window laid out in code and saved as its ".gui3" file with the engine's own writer, as the
// editor would: pictures, texts, buttons, check boxes and sliders placed in the 800 x 600 screen. A
// picture is a textured quad centred on its control's position; texts name a font of the GUI string
// table ("Font_small", "Font_big") and a key of it, so the game localises them when it loads the
// window. A button's faces are four pictures named after a stem: "<stem>_normal.png", "_over.png",
// "_pressed.png" and "_disabled.png" (WindowPictures.h draws the common ones). Pictures are drawn at
// power-of-two sizes (CCanvas::AtTextureSize): a quad shows the whole padded surface.
//
//     CWindowLayout wnd(u"wnd_msgbox.gui3");
//     wnd.Picture(u"back", u"gui_panel.png", 520, 320, 400, 300);
//     wnd.Text(u"stext_msgbox", u"Font_big", CGRect(180, 200, 620, 330));
//     wnd.Button(u"btn_ok", u"gui_button", 160, 44, 400, 400, u"GuiOk");
//     return wnd.Save(folder);

#include <initializer_list>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "PropertySet.h"
#include "core/GRect.h"
#include "platform/WinTypes.h"

namespace GE20
{
class CGERenderer;
class CGExpSimpleGeometryR;
class CGUIAnim3;
class CGUIButton3;
class CGUICheckBox3;
class CGUIControl3;
class CGUIRangeCtrl3;
class CGUIStaticText3;
class CGUIWnd3;
} // namespace GE20

namespace contentbuild
{

// The texts' anchors and colours the windows share.
inline constexpr DWORD TEXT_CENTRED = 0x1 | 0x2; // centred both ways in the text area
inline constexpr DWORD TEXT_DARK = 0xFF2A1E12u;  // ink on the parchment panels
inline constexpr DWORD TEXT_LIGHT = 0xFFFFF4DCu; // captions on the wooden buttons
inline constexpr DWORD TEXT_SHADOW = 0xFF000000u;

class CWindowLayout
{
public:
    // An empty window whose id is its file name (e.g. "wnd_about.gui3"), or the id given.
    explicit CWindowLayout(const char16_t* pszFile, const char16_t* pszWndID = nullptr);
    ~CWindowLayout();
    CWindowLayout(const CWindowLayout&) = delete;
    CWindowLayout& operator=(const CWindowLayout&) = delete;

    GE20::CGUIWnd3* Wnd() const { return m_pWnd; }

    // Adds the control (its creator's reference passes to the parent; the window when none) under the
    // id; answers it.
    template <class T> T* Add(T* pControl, const char16_t* pszID, GE20::CGUIControl3* pParent = nullptr)
    {
        Attach(pControl, pszID, pParent);
        return pControl;
    }

    // A quad of the picture file, w x h, centred at (x, y), with one reference for the caller.
    GE20::CGExpSimpleGeometryR* Quad(const std::u16string& texture, float w, float h);

    // A static showing the picture file, w x h, centred at (x, y).
    GE20::CGUIControl3* Picture(const char16_t* pszID, const std::u16string& texture, float w, float h,
                                float x, float y, GE20::CGUIControl3* pParent = nullptr);
    // A frame of an animation control: the picture shown for the delay (seconds); no picture: nothing
    // shown.
    struct SAnimFrame
    {
        const char16_t* picture;
        float delay;
    };
    // An animation control of the frames (pictures w x h), centred at (x, y), looping or played once
    // (then it stays on its last frame).
    GE20::CGUIAnim3* Animation(const char16_t* pszID, const std::vector<SAnimFrame>& frames, float w, float h,
                               float x, float y, bool blLoop, GE20::CGUIControl3* pParent = nullptr);
    // A filled rectangle of the colour.
    GE20::CGUIControl3* Fill(const char16_t* pszID, const GE20::CGRect& area, DWORD dwColor,
                             GE20::CGUIControl3* pParent = nullptr);
    // A static text in the area with the font key and the key of its text (none: filled by the game),
    // centred, in the colour.
    GE20::CGUIStaticText3* Text(const char16_t* pszID, const char16_t* pszFont, const GE20::CGRect& area,
                                const char16_t* pszTextKey = u"", DWORD dwColor = TEXT_DARK,
                                DWORD dwAnchors = TEXT_CENTRED, GE20::CGUIControl3* pParent = nullptr);
    // A push button of the faces of the stem, w x h, centred at (x, y), clicked in its whole face, with
    // the caption key (none: no caption) in the font "Font_big" (as every caption of these controls).
    GE20::CGUIButton3* Button(const char16_t* pszID, const std::u16string& stem, float w, float h, float x,
                              float y, const char16_t* pszCaptionKey = nullptr,
                              GE20::CGUIControl3* pParent = nullptr);
    // A check box of the faces "<stem>_normal.png", "_over.png" and "_check.png" (s x s), centred at (x,
    // y), with its caption key to its right.
    GE20::CGUICheckBox3* CheckBox(const char16_t* pszID, const std::u16string& stem, float s, float x,
                                  float y, const char16_t* pszCaptionKey);
    // A slider whose track "<stem>_track.png" (w x h) is centred at (x, y) and whose knob
    // "<stem>_knob.png" (h x h) slides along it, with its caption key to its left.
    GE20::CGUIRangeCtrl3* Slider(const char16_t* pszID, const std::u16string& stem, float w, float h, float x,
                                 float y, const char16_t* pszCaptionKey);

    // Folds in whether a control took the properties set on it outside these helpers.
    void Check(const CPropertySet& set) { m_blOk = set.Ok() && m_blOk; }

    // Hides the control in the file (the game shows it when it needs it).
    static void Hide(GE20::CGUIControl3* pControl);

    // Writes the window as gfx/<its file name>; false (after printing why) when a part of it could not be
    // made or the file could not be written.
    bool Save(const CContentFolder& folder);

private:
    // A geometry property of a control and the end of its picture's file name after the stem.
    struct SFace
    {
        const char16_t* property;
        const char16_t* suffix;
    };
    // Sets each face property to a quad (w x h) of the stem's picture with the face's suffix.
    void Faces(CPropertySet& set, const std::u16string& stem, float w, float h,
               std::initializer_list<SFace> faces);
    void Attach(GE20::CGUIControl3* pControl, const char16_t* pszID, GE20::CGUIControl3* pParent);
    GE20::CGUIStaticText3* Caption(GE20::CGUIStaticText3* pCaption, const char16_t* pszKey,
                                   const GE20::CGRect& area, DWORD dwColor, DWORD dwAnchors);

    std::u16string m_strFile;
    GE20::CGUIWnd3* m_pWnd;
    GE20::CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

} // namespace contentbuild
