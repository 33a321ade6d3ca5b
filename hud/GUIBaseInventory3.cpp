/*
 * Holds the part shared by the frame-bound HUD lists: the OnEmpty property entry, its record, and
 * the frame binding with listener registration. It also holds the change rule that subclasses run
 * after each layout pass, passing a checksum of the items they showed. Subclasses read the frame
 * through PeekLevelFrame during layout and then call ApplyItemHash. That call arms OnEmpty on a
 * non-empty change and fires it on a change to zero.
 */
#include "hud/GUIBaseInventory3.h"

#include <string>

#include "core/GData.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "gui/GUIButtonParts.h"
#include "gui/GUIMessageArray.h"
#include "level/LevelFrame.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"CGUIBaseInventory3 properties", EGParamType_GroupBegin, nullptr},
    {u"m_pOnEmptyMsgArray", EGParamType_Object, u"OnEmpty GUIMsg Array"},
    {u"__CGUIBaseInventory3 properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The index of the OnEmpty entry in s_Table; index 0 is the group start.
constexpr int PARAM_ON_EMPTY = 1;

} // namespace

DWORD GEGUI_NameChecksum(const WCHAR* pszName)
{
    if (!pszName)
        return 0;
    // The CRC gets a byte count of units times the WCHAR size, so "ab" with 2-byte units hashes 4
    // bytes; the terminator is not included.
    const auto nUnits = static_cast<int>(std::char_traits<WCHAR>::length(pszName));
    return GEData_Crc32(pszName, nUnits * static_cast<int>(sizeof(WCHAR)));
}

CGUIBaseInventory3::CGUIBaseInventory3()
{
    GEGUI_EnsureMessageArray(m_pOnEmptyMsgArray);
}

CGUIBaseInventory3::~CGUIBaseInventory3()
{
    CGUIBaseInventory3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIBaseInventory3, CGUIControl3, s_Table);

int CGUIBaseInventory3::GetParamClassID(LPCWSTR pszName)
{
    if (s_Table.IndexOf(pszName) == PARAM_ON_EMPTY)
        return m_pOnEmptyMsgArray ? m_pOnEmptyMsgArray->GetCLSID() : 0;
    return CGUIControl3::GetParamClassID(pszName);
}

bool CGUIBaseInventory3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    return pszName && CGUIControl3::SetParam(pszName, value);
}

bool CGUIBaseInventory3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != PARAM_ON_EMPTY)
        return CGUIControl3::GetParam(pszName, value);
    value.SetObject(m_pOnEmptyMsgArray);
    return true;
}

// ---- Control slots ----

void CGUIBaseInventory3::Clear()
{
    GEGUI_ReleaseMessageArray(m_pOnEmptyMsgArray);
    ReleaseLevelFrame();
    // The tool-tip balloon holds this control as its parent: it is let go of, so that the two do not
    // keep each other alive. The rest of the common part stays.
    ReleaseToolTipBalon();
}

bool CGUIBaseInventory3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(BASE_INVENTORY_RECORD_VERSION).Byte(m_blOnEmptyPending);
    GEGUI_WriteMessageArray(out, m_pOnEmptyMsgArray);
    return out.Ok();
}

bool CGUIBaseInventory3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = BASE_INVENTORY_RECORD_VERSION;
    in.Int(nVersion);
    if (nVersion >= 3)
    {
        in.Byte(m_blOnEmptyPending);
        GEGUI_AppendMessageArray(in, m_pOnEmptyMsgArray);
    }
    return in.Ok();
}

void CGUIBaseInventory3::SetLevelFrame(CGLevelFrame* pFrame)
{
    if (pFrame != m_pLevelFrame)
    {
        // The control unregisters from the old frame before the pointer moves, so the old frame
        // never keeps a pointer to this control.
        ReleaseLevelFrame();
        GERef_Set(m_pLevelFrame, pFrame);
    }
    // The frame adds a listener once: a control bound by a copy of a bound one is registered here.
    if (pFrame)
        pFrame->AddCmdListener(this);
}

void CGUIBaseInventory3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // The static_cast below depends on this class-id check; any other source yields only the
    // common part.
    if (pOther->m_nCLSID != EGUIClassID_Inventory)
        return;
    auto* pInventory = static_cast<CGUIBaseInventory3*>(pOther);
    // The copy is bound here but not added as a listener; a later SetLevelFrame with the same
    // frame registers it.
    if (pInventory->m_pLevelFrame != m_pLevelFrame)
    {
        ReleaseLevelFrame();
        GERef_Set(m_pLevelFrame, pInventory->m_pLevelFrame);
    }
    GEGUI_CopyMessageArray(m_pOnEmptyMsgArray, pInventory->m_pOnEmptyMsgArray);
}

CGLevelFrame* CGUIBaseInventory3::GetLevelFrame()
{
    return GERef_Get(m_pLevelFrame);
}

void CGUIBaseInventory3::SendOnEmpty()
{
    // The flag is cleared before posting, so a handler that starts another pass cannot post
    // OnEmpty a second time.
    if (!m_blOnEmptyPending)
        return;
    m_blOnEmptyPending = false;
    GEGUI_PostMessageArray(m_pOnEmptyMsgArray, this);
}

void CGUIBaseInventory3::ApplyItemHash(DWORD dwHash, int nItems, CGUIMessageArray* pOnChange)
{
    // The count is stored before the early return, so it follows every pass, whether the items
    // changed or not.
    m_nShownItems = nItems;
    if (dwHash == m_dwItemHash)
        return;
    // The OnChange list is held for its post: an OnEmpty handler may clear this control, which
    // releases it.
    const TGCallHold<CGUIMessageArray> onChange(pOnChange);
    // Example: if a pass with hash 0x1234 armed the flag and the next pass gives 0, SendOnEmpty
    // posts OnEmpty. A list that was empty from the start has the flag unset and sends nothing.
    if (dwHash != 0)
        m_blOnEmptyPending = true;
    else
        SendOnEmpty();
    m_dwItemHash = dwHash;
    GEGUI_PostMessageArray(onChange.Get(), this);
}

void CGUIBaseInventory3::ReleaseLevelFrame()
{
    // The frame is told before the pointer is reset, while the control is still bound to it.
    if (m_pLevelFrame)
        m_pLevelFrame->RemoveCmdListener(this);
    GERef_Reset(m_pLevelFrame);
}

} // namespace GE20
