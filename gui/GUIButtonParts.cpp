/*
 * Shared helpers of the button family: they manage the caption a control owns as a parented static
 * text, read and write the optional parts of a record behind an int32 presence word, share
 * reference-counted faces and channel data, pick caption colours, run a click and gather bounds.
 * The readers work on one CGRecordReader whose failed state carries across calls, so a caller
 * chains them and checks Ok once at the end. Each reader that replaces a part builds the new one
 * completely before it releases the one held.
 */
#include "gui/GUIButtonParts.h"

#include <cstdint>
#include <new>

#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "level/ChanelData.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

// ---- The owned caption ----

void GEGUI_EnableCaption(CGUIControl3* pOwner, CGUIStaticText3*& pCaption, bool blEnable)
{
    // Disabling always goes through GEGUI_ReleaseCaption, which returns early when no caption is
    // held.
    if (!blEnable)
    {
        GEGUI_ReleaseCaption(pCaption);
        return;
    }
    // An existing caption is kept as it is, so enabling twice does not reset its settings.
    if (pCaption)
        return;
    pCaption = new (std::nothrow) CGUIStaticText3;
    CGUIControl3::SetParent(pCaption, pOwner);
}

void GEGUI_ReleaseCaption(CGUIStaticText3*& pCaption)
{
    // The field is nulled before the old caption is cleared and released, so the field never
    // points at a caption that is being torn down.
    CGUIStaticText3* pOld = pCaption;
    pCaption = nullptr;
    if (!pOld)
        return;
    pOld->Clear();
    pOld->Release();
}

void GEGUI_CopyCaption(CGUIControl3* pOwner, CGUIStaticText3*& pCaption, CGUIStaticText3* pSource)
{
    if (!pSource)
        return;
    // The clone is made first: the source may be the caption held.
    auto* pClone = static_cast<CGUIStaticText3*>(pSource->Clone());
    if (!pClone)
        return;
    // The held caption is released only once the clone exists; when the source is the held
    // caption, the clone is already independent of it.
    GEGUI_ReleaseCaption(pCaption);
    pCaption = pClone;
    CGUIControl3::SetParent(pCaption, pOwner);
}

void GEGUI_WriteCaption(CGRecordWriter& out, CGUIStaticText3* pCaption)
{
    // Written as 0 or 1; the caption's Save writes its class id first, which GEGUI_ReadCaption
    // skips.
    out.IntBool(pCaption != nullptr);
    if (pCaption)
        out.Also(pCaption->Save(out.File()));
}

void GEGUI_ReadCaption(CGRecordReader& in, CGUIControl3* pOwner, CGUIStaticText3*& pCaption,
                       CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    bool blPresent = false;
    // A presence word that cannot be read, or that is 0, returns with the held caption untouched;
    // a read failure is already recorded in the reader.
    if (!in.Presence(blPresent).Ok() || !blPresent)
        return;
    auto* pNew = new (std::nothrow) CGUIStaticText3;
    if (!pNew)
    {
        in.Fail();
        return;
    }
    // The new caption is parented before its record loads, so it loads with its owner in place.
    CGUIControl3::SetParent(pNew, pOwner);
    in.Skip(); // the class id: always the static text's
    // Loading goes through GEGUI_LoadControlRecord, so the caption counts toward the record
    // nesting limit.
    if (!in.Ok() || !GEGUI_LoadControlRecord(pNew, in.File(), pRenderer, pSndManager))
    {
        GELog_Print(nullptr, u"%s error: \"%s\" holds a caption record it cannot read",
                    GEGUI_GetClassName(pOwner->m_nCLSID), pOwner->GetID());
        CGUIStaticText3* pFailed = pNew;
        // A local pointer is passed because GEGUI_ReleaseCaption nulls what it is given; the held
        // caption stays untouched.
        GEGUI_ReleaseCaption(pFailed);
        in.Fail();
        return;
    }
    GEGUI_ReleaseCaption(pCaption);
    pCaption = pNew;
}

// ---- Faces ----

void GEGUI_ReadFace(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pFace,
                    const WCHAR* pszOwner)
{
    CGExpSimpleGeometryR* pRead = nullptr;
    // A null result means the face was absent or could not be read; in both cases the held face
    // stays.
    GEExp_ReadRenderGeometry(in, pRenderer, pRead, pszOwner);
    if (!pRead)
        return;
    // The old reference is dropped only once a replacement exists.
    GERef_Reset(pFace);
    pFace = pRead; // holds the reader's reference
}

void GEGUI_ShareFace(CGExpSimpleGeometryR*& pFace, CGExpSimpleGeometryR* pSource)
{
    if (pSource)
        GERef_Set(pFace, pSource);
}

// ---- Message arrays and the channel datum ----

void GEGUI_WriteMessageArray(CGRecordWriter& out, CGUIMessageArray* pArray)
{
    out.IntBool(pArray != nullptr);
    if (pArray)
        out.Also(pArray->Save(out.File()));
}

void GEGUI_AppendMessageArray(CGRecordReader& in, CGUIMessageArray*& pArray)
{
    bool blPresent = false;
    if (!in.Presence(blPresent).Ok() || !blPresent)
        return;
    // EnsureMessageArray makes the array when the field is null; the loaded messages are added
    // after those the array already holds.
    if (!GEGUI_EnsureMessageArray(pArray) || !pArray->Load(in.File()))
        in.Fail();
}

void GEGUI_WriteChanelData(CGRecordWriter& out, CGChanelData* pData)
{
    // GEChanel_WriteOptional writes the presence word itself, unlike the caption and array
    // writers.
    out.Also(GEChanel_WriteOptional(out.File(), pData));
}

void GEGUI_ReadChanelData(CGRecordReader& in, CGChanelData*& pField)
{
    bool blPresent = false;
    if (!in.Presence(blPresent).Ok() || !blPresent)
        return;
    // With the presence word set, a null datum means the nested record did not load whole.
    CGChanelData* pData = GEChanel_ReadNestedChanelData(in.File());
    if (!pData)
    {
        in.Fail();
        return;
    }
    GERef_Reset(pField);
    pField = pData; // holds the reader's reference
}

// ---- Caption colour and the click ----

DWORD GEGUI_CaptionColorForState(DWORD dwState, DWORD dwNormal, DWORD dwOver, DWORD dwPressed,
                                 DWORD dwDisabled)
{
    // The tests run in priority order: Normal|MouseOver|MousePressed gives dwPressed, and
    // Disabled|MouseOver gives dwOver.
    if (dwState & EGUICtrlStateFlags_MousePressed)
        return dwPressed;
    if (dwState & EGUICtrlStateFlags_MouseOver)
        return dwOver;
    if (dwState & EGUICtrlStateFlags_Disabled)
        return dwDisabled;
    return dwNormal;
}

void GEGUI_RunButtonCommand(CGUIControl3* pButton, const SGUIButtonCommand& command, int nFlags)
{
    // A handler that hears the messages may close the window and clear the button: what is still to
    // be sent is held, and the texts copied, until the click is done.
    const CGUIKeepAlive keepAlive(pButton);
    // The references taken here are given back by the Release calls below, so the array and datum
    // outlive a handler that clears the button.
    CGUIMessageArray* pMessages = GERef_Get(command.pMessages);
    CGChanelData* pData = GERef_Get(command.pChanelData);
    // The ids are copied because the button's own strings may be cleared while its messages are
    // posted.
    const CGString strID(pButton->GetID());
    const CGString strUserCmdID(command.strUserCmdID);
    const CGString strChanelID(command.strChanelID);
    pButton->PostMessage(strID.GetText(), c_nGUIMsg3_Command, command.nSysCmdID,
                         GEGUI_TextOrNull(strUserCmdID), nFlags);
    if (pMessages)
    {
        pMessages->PostAll(pButton);
        pMessages->Release();
    }
    if (!pData)
        return;
    // The manager's reference is given back after the datum is sent; without a manager the datum
    // is only released.
    if (CGUIManager3* pManager = pButton->GetManager())
    {
        pManager->SendChanelDataToLevel(pData, strChanelID.GetText());
        pManager->Release();
    }
    pData->Release();
}

// ---- Bounds ----

void CGUIBoundsUnion::Add(const CGRect& rc)
{
    // Later rectangles widen the first, so the union keeps the first rectangle's z.
    if (m_blAny)
    {
        m_rc.Widen(rc);
        return;
    }
    // The first rectangle is copied whole, z included.
    m_rc = rc;
    m_blAny = true;
}

bool CGUIBoundsUnion::Get(CGRect* pOut) const
{
    // With nothing added, or with no output, false is returned and nothing is written.
    if (!m_blAny || !pOut)
        return false;
    *pOut = m_rc;
    return true;
}

} // namespace GE20
