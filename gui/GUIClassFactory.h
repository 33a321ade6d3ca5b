#pragma once
// The control factory of the GUI: class names by GUI class id, new controls by class id, and the
// reader of the child records that containers and balloons hold.
//
// Records carry no lengths: a reader that meets a class id without a class here cannot skip its
// record, so it stops reading the enclosing record (with a log line) instead of reading the bytes
// that follow as the next control. A file that simply ends reads as far as it goes: the fields after
// its end keep their values.

#include <cstdint>

#include "core/GFile.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGSndManager;
class CGUIControl3;

// The bytes of the class id that begins every control record.
constexpr std::int64_t GEGUI_CLASS_ID_BYTES = 4;

// The class name of the id (0-24, as the property "m_nCLSID" reads it), else null.
const WCHAR* GEGUI_GetClassName(int nCLSID);

// A new control of that class (reference count 1, constructor defaults); null for 0, for an id outside
// 1-24 and for a class this program does not have.
CGUIControl3* GEGUI_CreateControl(int nCLSID);

// Reads a control's record (after its class id) as a part of an enclosing record, with the renderer
// and sound manager passed on. False when the control's Load fails or records nest more than
// CGUIControl3::MAX_RECORD_DEPTH deep.
bool GEGUI_LoadControlRecord(CGUIControl3* pControl, CGFile& file, CGERenderer* pRenderer,
                             CGSndManager* pSndManager);

// Reads one child record: its class id, then the new control's record, the control linked to the
// parent before it reads. The child with one reference for the caller; null (with a log line) for a
// class id without a class, and null when the child's record could not be read.
CGUIControl3* GEGUI_LoadChildControl(CGFile& file, CGUIControl3* pParent, CGERenderer* pRenderer,
                                     CGSndManager* pSndManager);

} // namespace GE20
