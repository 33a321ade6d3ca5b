#pragma once
// The vector and rectangle fields of the GUI records: three or five float32 values in member order
// (x, y, z; left, top, right, bottom, z). A short read leaves the fields it did not reach as they were.

#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

class CGFile;

bool GEGUI_WriteVector3(CGFile& file, const CGVector3& v);
bool GEGUI_ReadVector3(CGFile& file, CGVector3& v);
bool GEGUI_WriteRect(CGFile& file, const CGRect& rc);
bool GEGUI_ReadRect(CGFile& file, CGRect& rc);

} // namespace GE20
