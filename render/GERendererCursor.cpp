// The renderer's mouse cursors: the cursor table "MouseCur", selecting and showing a cursor, the
// mouse position relative to the viewport, and the sprite cursor drawn at the mouse.

#include <new>

#include "anim/SpriteAnimation.h"
#include "core/StrLocTable.h"
#include "platform/WinCursor.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace GE20
{

bool CGERenderer::LoadCursorTable()
{
    auto* pTable = new (std::nothrow) CStrLocTable();
    if (!pTable)
        return false;
    SetGfxFolder();
    GELoc_LoadTable(u"MouseCur", u".loc", pTable, u".cloc", false);
    BuildCursorTable(pTable);
    pTable->Release();
    return true;
}

// The cursor table is cleared first, even for a null table, so the current cursor never points
// into freed entries.
void CGERenderer::BuildCursorTable(CStrLocTable* pTable)
{
    ClearCursorTable();
    if (!pTable)
        return;
    for (int i = 0; i < pTable->GetCount(); ++i)
    {
        const WCHAR* pszID = pTable->GetKeyAt(i);
        const WCHAR* pszFile = pTable->GetValueAt(i);
        // Lines with a missing or empty id or file are skipped and give no entry.
        if (!pszID || !*pszID || !pszFile || !*pszFile)
            continue;
        // The graphics folder is made current again before each file is opened, as the header
        // asks.
        SetGfxFolder();
        HCURSOR hCursor = nullptr;
        CGERMouseCursor* pCursor = nullptr;
        CGSpriteAnimation* pSprite = nullptr;
        // The test is case-sensitive and matches ".png" anywhere in the name: "a.png.cur" takes
        // this branch, while "A.PNG" takes the other one.
        if (wcsstr(pszFile, u".png"))
        {
            pCursor = CGERMouseCursor::CreateFromFile(this, pszFile);
        }
        else
        {
            hCursor = static_cast<HCURSOR>(
                LoadImageW(nullptr, pszFile, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_LOADFROMFILE));
            // The sprite is named after the whole file: "arrow.cur" gives "arrow.cur.sat".
            CGString strSprite(pszFile);
            strSprite.Append(u".sat");
            SetGfxFolder();
            pSprite = GESpriteAnim_LoadFromFile(this, strSprite.GetText());
            if (pSprite)
                pSprite->SetDrawFiltered(true);
        }
        // An entry needs at least one loaded object. AddCursorEntry refuses a duplicate id and its
        // answer is ignored, so the first line of an id wins.
        if (hCursor || pCursor || pSprite)
            AddCursorEntry(CGString(pszID), hCursor, pCursor, pSprite);
        // These drop the references the loads gave; an added entry keeps its own, taken through
        // GERef_Set.
        GERef_Reset(pCursor);
        GERef_Reset(pSprite);
    }
}

bool CGERenderer::AddCursorEntry(const CGString& strID, HCURSOR hCursor, CGERMouseCursor* pCursor,
                                 CGSpriteAnimation* pSprite)
{
    // The duplicate check comes before the allocation, so a duplicate costs nothing.
    if (FindCursor(strID))
        return false;
    auto* pEntry = new (std::nothrow) SGERCursorEntry();
    if (!pEntry)
        return false;
    pEntry->m_strName.Assign(strID);
    pEntry->m_hCursor = hCursor;
    GERef_Set(pEntry->m_pCursor, pCursor);
    GERef_Set(pEntry->m_pSprite, pSprite);
    // A negative index means the insert failed: the entry is deleted and false answered.
    if (m_arrCursors.InsertSorted(pEntry) < 0)
    {
        delete pEntry;
        return false;
    }
    return true;
}

SGERCursorEntry* CGERenderer::FindCursor(const CGString& strID) const
{
    // A temporary entry carries only the name as the search key. Find takes a pointer to an entry
    // pointer, because the sorted array holds pointers.
    SGERCursorEntry key;
    key.m_strName.Assign(strID);
    const SGERCursorEntry* pKey = &key;
    return m_arrCursors.GetAt(m_arrCursors.Find(&pKey));
}

void CGERenderer::ClearCursorTable()
{
    // The current cursor is forgotten before the entries are freed, so it never dangles.
    m_pCurCursor = nullptr;
    m_arrCursors.DeleteAndFree();
}

bool CGERenderer::SelectCursor(const WCHAR* pszID)
{
    // Null hides both the window-system cursor and the device cursor. Unlike ApplyCursor's hidden
    // path, it leaves the system's display counter alone.
    if (!pszID)
    {
        m_pCurCursor = nullptr;
        SetCursor(nullptr);
        if (m_pD3DDevice)
            m_pD3DDevice->ShowCursor(FALSE);
        return true;
    }
    // An unknown id keeps the current cursor and applies nothing.
    SGERCursorEntry* pEntry = FindCursor(CGString(pszID));
    if (!pEntry)
        return false;
    m_pCurCursor = pEntry;
    ApplyCursor();
    return true;
}

bool CGERenderer::SelectCursorStr(const CGString& strID)
{
    return SelectCursor(strID.IsEmpty() ? nullptr : strID.GetText());
}

namespace
{
// Whether the window system shows its cursor (its display counter is 0 or more).
bool SystemCursorShowing()
{
    // cbSize has to be set before GetCursorInfo reads the structure.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}
} // namespace

void CGERenderer::ApplyCursor()
{
    if (!m_blCursorVisible)
    {
        SetCursor(nullptr);
        // Lowered only while showing, so that as many calls as there were hide requests are not needed
        // to show it again.
        if (SystemCursorShowing())
            ShowCursor(FALSE);
        if (m_pD3DDevice)
            m_pD3DDevice->ShowCursor(FALSE);
        return;
    }
    SGERCursorEntry* pEntry = m_pCurCursor;
    if (!pEntry)
        return;
    // A hardware cursor wins over a sprite or a window-system cursor, even while custom cursors
    // are off.
    if (pEntry->m_pCursor)
    {
        SetCursor(nullptr);
        pEntry->m_pCursor->Apply(this);
    }
    else if (pEntry->m_pSprite && m_initParams.m_blCustomMouseCursor)
    {
        // The sprite stands alone: no window-system cursor, and no hardware cursor of an entry shown
        // before.
        SetCursor(nullptr);
        if (m_pD3DDevice)
            m_pD3DDevice->ShowCursor(FALSE);
    }
    else if (pEntry->m_hCursor)
    {
        // The device cursor is switched off and the handle set only when it differs from the shown
        // one, so repeated calls do not flicker.
        if (GetCursor() != pEntry->m_hCursor)
        {
            if (m_pD3DDevice)
                m_pD3DDevice->ShowCursor(FALSE);
            SetCursor(pEntry->m_hCursor);
        }
        // This is the mirror of the hidden path: the counter is raised only while the cursor is
        // not showing, so it stays near zero.
        if (!SystemCursorShowing())
            ShowCursor(TRUE);
    }
}

void CGERenderer::EnableCustomCursor(bool blOn)
{
    // The option is stored in the initialisation parameters, the same flag IsCustomCursorEnabled
    // reads.
    m_initParams.m_blCustomMouseCursor = blOn;
    ApplyCursor();
}

void CGERenderer::OnMouseMove(int x, int y)
{
    // Moving cancels OnMouseLeave, so the sprite cursor is drawn again.
    m_blNoSpriteCursor = false;
    // With the viewport at X 160 and 960 wide, a mouse at x 200 gives 40 pixels and 40/960 ≈ 0.042
    // normalised. Points left of the viewport go negative, and points right of it go past 1.
    m_vMousePos.Set(static_cast<float>(x - static_cast<int>(m_gerViewport.X)),
                    static_cast<float>(y - static_cast<int>(m_gerViewport.Y)));
    m_vMousePosNorm.Set(m_vMousePos.x / m_vViewportSize.x, m_vMousePos.y / m_vViewportSize.y);
    // The device cursor is moved only in full screen and only for a hardware cursor.
    if (!m_initParams.m_blWindowed && m_pCurCursor && m_pCurCursor->m_pCursor && m_pD3DDevice)
        m_pD3DDevice->SetCursorPosition(x, y, 0);
}

void CGERenderer::OnMouseLeave()
{
    m_blNoSpriteCursor = true;
}

CGVector2 CGERenderer::GetCursorSize()
{
    const SGERCursorEntry* pEntry = m_pCurCursor;
    if (!pEntry)
        return CGVector2(0.0f, 0.0f);
    if (pEntry->m_pCursor)
        return CGVector2(static_cast<float>(pEntry->m_pCursor->GetWidth()),
                         static_cast<float>(pEntry->m_pCursor->GetHeight()));
    if (pEntry->m_pSprite && m_initParams.m_blCustomMouseCursor)
    {
        CGRect bounds;
        if (!pEntry->m_pSprite->GetBounds(&bounds))
            return CGVector2(0.0f, 0.0f);
        // The sprite's size is taken from its bounds rectangle, not from a fixed image size.
        return CGVector2(bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    if (!pEntry->m_hCursor)
        return CGVector2(0.0f, 0.0f);
    // The system's current cursor: its colour bitmap, or its mask (twice the height for a monochrome
    // cursor) when it has none.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    ICONINFO icon{};
    BITMAP bitmap{};
    if (!GetCursorInfo(&info) || !GetIconInfo(info.hCursor, &icon))
        return CGVector2(0.0f, 0.0f);
    // A monochrome cursor has no colour bitmap, so the mask is read instead; its height is twice
    // the cursor's and is answered as it is.
    if (!GetObjectW(icon.hbmColor, sizeof bitmap, &bitmap) &&
        !GetObjectW(icon.hbmMask, sizeof bitmap, &bitmap))
        return CGVector2(0.0f, 0.0f);
    return CGVector2(static_cast<float>(bitmap.bmWidth), static_cast<float>(bitmap.bmHeight));
}

CGVector2 CGERenderer::GetMousePosInClient() const
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    return CGVector2(static_cast<float>(point.x), static_cast<float>(point.y));
}

void CGERenderer::DrawSpriteCursor()
{
    const SGERCursorEntry* pEntry = m_pCurCursor;
    if (!pEntry || !pEntry->m_pSprite || !m_initParams.m_blCustomMouseCursor || m_blNoSpriteCursor)
        return;
    const CGVector2 mouse = GetMousePosInClient();
    // Client pixels inside the viewport are scaled to the client size. With the viewport at X 160
    // and 960 wide and a client 1280 wide, a mouse at x 640 gives (640 − 160) × 1280 / 960 = 640.
    const float x = (mouse.x - static_cast<float>(m_gerViewport.X)) * static_cast<float>(m_sClientSize.cx) /
                    m_vViewportSize.x;
    const float y = (mouse.y - static_cast<float>(m_gerViewport.Y)) * static_cast<float>(m_sClientSize.cy) /
                    m_vViewportSize.y;
    CGMatrix4 mtxAt;
    mtxAt.SetTranslation(x, y, 0.0f);
    // The world matrix is replaced, not pushed, and stays set after the cursor is drawn.
    SetWorldMatrix(mtxAt);
    // A scene of its own is needed because PresentFrame calls this after the client's EndScene.
    BeginScene();
    pEntry->m_pSprite->Render(this);
    EndScene();
}

} // namespace GE20
