#pragma once
// What the button family shares (push button, fill button, check box, range control): the caption each
// of them owns (a static text parented to its owner), the optional parts of their records (caption,
// message arrays, channel datum; each an int32 presence word, non-zero when the part follows), the
// caption colour by state, the click command, the union of bounds and the enumeration of the
// "m_nSysCmdID" property.
//
// The readers release only what they replace: a caption or channel datum present in the record
// replaces the one held, and one absent from it leaves the held one as it is; the messages of a
// message array are appended to those the control holds. A part that cannot be read fails the reader:
// records carry no lengths, so nothing after it can be placed.

#include "core/EditParams.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGChanelData;
class CGERenderer;
class CGExpSimpleGeometryR;
class CGRecordReader;
class CGRecordWriter;
class CGSndManager;
class CGUIControl3;
class CGUIStaticText3;

// ---- The owned caption ----

// True: a new caption parented to the owner when there is none (a held one stays); false: the held
// caption is released (GEGUI_ReleaseCaption).
void GEGUI_EnableCaption(CGUIControl3* pOwner, CGUIStaticText3*& pCaption, bool blEnable);
// Clears the caption, which breaks its link to the owner, and releases it; the field becomes null.
void GEGUI_ReleaseCaption(CGUIStaticText3*& pCaption);
// A clone of the source caption parented to the owner replaces the held one (the source may be the held
// one itself); a null source leaves the held caption.
void GEGUI_CopyCaption(CGUIControl3* pOwner, CGUIStaticText3*& pCaption, CGUIStaticText3* pSource);
// The presence word, then the caption's whole control record (class id first).
void GEGUI_WriteCaption(CGRecordWriter& out, CGUIStaticText3* pCaption);
// The presence word; a present caption is a new static text parented to the owner that reads its
// record after the class id (read and not looked at) with the renderer and the sound manager passed
// on, and then replaces the held one; an absent one leaves the held caption. A caption record that
// cannot be read fails the reader with a log line naming the owner, the held caption kept.
void GEGUI_ReadCaption(CGRecordReader& in, CGUIControl3* pOwner, CGUIStaticText3*& pCaption,
                       CGERenderer* pRenderer, CGSndManager* pSndManager);

// ---- Faces ----

// The presence word and, when it is not 0, the geometry's exported record made drawable with the
// renderer, which then replaces the held face; an absent face leaves the held one
// (GEExp_ReadRenderGeometry reads and fails the reader as it does for any record).
void GEGUI_ReadFace(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pFace,
                    const WCHAR* pszOwner);
// A copy shares the source's face, held with a reference in place of the held one; a source without
// a face leaves the held one.
void GEGUI_ShareFace(CGExpSimpleGeometryR*& pFace, CGExpSimpleGeometryR* pSource);

// ---- Message arrays and the channel datum ----

// Releasing and copying an array field: GEGUI_ReleaseMessageArray and GEGUI_CopyMessageArray
// (gui/GUIMessageArray.h).
// The presence word, then the array's record.
void GEGUI_WriteMessageArray(CGRecordWriter& out, CGUIMessageArray* pArray);
// The presence word; the messages of a present array are appended to the held one (made when
// missing), and an absent one leaves the held array as it is. An array record that cannot be read
// fails the reader.
void GEGUI_AppendMessageArray(CGRecordReader& in, CGUIMessageArray*& pArray);
// The presence word and the datum's whole record (GEChanel_WriteOptional). A present datum replaces
// the held one, an absent one leaves it; a datum that does not load whole
// (GEChanel_ReadNestedChanelData) fails the reader, the held datum kept.
void GEGUI_WriteChanelData(CGRecordWriter& out, CGChanelData* pData);
void GEGUI_ReadChanelData(CGRecordReader& in, CGChanelData*& pField);

// ---- Caption colour and the click ----

// The caption colour of a state: MousePressed gives the pressed colour, else MouseOver the over
// colour, else Disabled the disabled colour, else the normal one.
DWORD GEGUI_CaptionColorForState(DWORD dwState, DWORD dwNormal, DWORD dwOver, DWORD dwPressed,
                                 DWORD dwDisabled);

// What a button sends when it is clicked.
struct SGUIButtonCommand
{
    int nSysCmdID;
    const CGString& strUserCmdID;
    // Posted through the button after the Command message; may be null.
    CGUIMessageArray* pMessages;
    // Handed to the level with the channel id; may be null.
    CGChanelData* pChanelData;
    const CGString& strChanelID;
};

// The click: the Command message posted through the button with its own id, the command's system
// command and user command and the flags; every message of the array posted through the button in
// order; then the channel datum handed with the channel id to the level through the button's
// manager (nothing without a manager).
void GEGUI_RunButtonCommand(CGUIControl3* pButton, const SGUIButtonCommand& command, int nFlags);

// ---- Bounds ----

// The union of rectangles (smallest left and top, largest right and bottom), whose z is the first
// rectangle's.
class CGUIBoundsUnion
{
public:
    void Add(const CGRect& rc);
    // False, the output untouched, when nothing was added.
    bool Get(CGRect* pOut) const;

private:
    CGRect m_rc;
    bool m_blAny = false;
};

// ---- The "m_nSysCmdID" property ----

// The enumeration operations of a class whose property "m_nSysCmdID" takes the system commands
// (EGUISysCmd3): 17 values, value type int, their names and values. Other names go to CBase.
template <class CBase> class TGUISysCmdParams : public CBase
{
public:
    int GetEnumCount(LPCWSTR pszName) override
    {
        return IsSysCmd(pszName) ? GEGUI_SYSCMD_COUNT : CBase::GetEnumCount(pszName);
    }
    int GetEnumValueType(LPCWSTR pszName) override
    {
        return IsSysCmd(pszName) ? EGParamType_Int : CBase::GetEnumValueType(pszName);
    }
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override
    {
        return IsSysCmd(pszName) ? GEGUI_GetSysCmdNames() : CBase::GetEnumNames(pszName);
    }
    const int* GetEnumValues(LPCWSTR pszName) override
    {
        return IsSysCmd(pszName) ? GEGUI_GetSysCmdValues() : CBase::GetEnumValues(pszName);
    }

private:
    static bool IsSysCmd(LPCWSTR pszName) { return GEParams_NameEquals(pszName, u"m_nSysCmdID"); }
};

} // namespace GE20
