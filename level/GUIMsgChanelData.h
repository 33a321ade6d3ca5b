#pragma once
// CGGUIMsgChanelData (kind 4, "GUI Message"): a list of GUI messages, which the GUI manager routes one
// by one when the data comes to "To System".
//
// Block: int32 version (1); int32 presence (1 when the message array follows, else 0; any non-zero
// word reads as present); the message array's record. A present array is read into the held one,
// which is made first when there is none.

#include "gui/GUIMessageArray.h"
#include "level/ChanelData.h"

namespace GE20
{

class CGGUIMsgChanelData : public CGChanelData
{
public:
    // Holds an empty message array.
    CGGUIMsgChanelData();
    ~CGGUIMsgChanelData() override;

    // "GUIMsg properties": m_parrGUIMsg ("GUI Message Array", an object; it cannot be set).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // From GUI Message data: this datum's messages become copies of the source's (an array is made
    // when this datum holds none); a source without an array leaves this datum without one.
    bool CopyFrom(CGChanelData* pSource) override;
    // Also empties and releases the message array, which is then no longer held.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    // False also when a present message array does not load.
    bool LoadBinary(CGFile& file) override;

    // Owned, or null after Clear.
    CGUIMessageArray* m_parrGUIMsg;
};

} // namespace GE20
