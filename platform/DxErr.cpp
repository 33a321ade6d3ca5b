// The table of result codes with their names and descriptions.

#include "platform/DxErr.h"

#include "platform/D3D9Types.h"

namespace
{

// Pairs a result code with its constant's name and a one-line description. The strings are u""
// literals, so they are UTF-16 and live for the whole program.
struct ErrorText
{
    HRESULT hr;
    const WCHAR* name;
    const WCHAR* description;
};

// Find scans this table in order, so the first row with a given code wins and a repeated code
// would never be reached. A new code needs only a new row here; both lookup functions pick it up.
constexpr ErrorText kErrors[] = {
    {S_OK, u"S_OK", u"The operation completed successfully."},
    {S_FALSE, u"S_FALSE", u"The operation completed and answered false."},
    {E_FAIL, u"E_FAIL", u"The operation failed."},
    {E_OUTOFMEMORY, u"E_OUTOFMEMORY", u"There is not enough memory to complete the operation."},
    {E_INVALIDARG, u"E_INVALIDARG", u"An argument is not valid."},
    {E_NOTIMPL, u"E_NOTIMPL", u"The operation is not implemented."},
    {D3DERR_WRONGTEXTUREFORMAT, u"D3DERR_WRONGTEXTUREFORMAT",
     u"The pixel format of the texture surface is not valid."},
    {D3DERR_DRIVERINTERNALERROR, u"D3DERR_DRIVERINTERNALERROR",
     u"An internal error of the graphics driver; the device cannot be used any more."},
    {D3DERR_NOTFOUND, u"D3DERR_NOTFOUND", u"The requested item was not found."},
    {D3DERR_DEVICELOST, u"D3DERR_DEVICELOST",
     u"The device has been lost and cannot be reset yet; drawing is ignored until it is."},
    {D3DERR_DEVICENOTRESET, u"D3DERR_DEVICENOTRESET", u"The device has been lost and can be reset now."},
    {D3DERR_NOTAVAILABLE, u"D3DERR_NOTAVAILABLE", u"The device does not support the queried technique."},
    {D3DERR_INVALIDCALL, u"D3DERR_INVALIDCALL",
     u"The method call is invalid: a parameter may hold a wrong value."},
    {D3DERR_DEVICEREMOVED, u"D3DERR_DEVICEREMOVED", u"The graphics hardware has been removed."},
    {D3DERR_OUTOFVIDEOMEMORY, u"D3DERR_OUTOFVIDEOMEMORY",
     u"There is not enough display memory to complete the operation."},
    {D3DXERR_INVALIDDATA, u"D3DXERR_INVALIDDATA",
     u"The data is not valid: the file is damaged or of an unknown kind."},
};

// Linear search over the table; answers a pointer into the static table, or nullptr when the code
// has no row.
const ErrorText* Find(HRESULT hr)
{
    for (const ErrorText& e : kErrors)
        if (e.hr == hr)
            return &e;
    return nullptr;
}

} // namespace

const WCHAR* DXGetErrorStringW(HRESULT hr)
{
    const ErrorText* e = Find(hr);
    // Either pointer refers to a string literal, so callers may keep it for as long as they like
    // and must not free it.
    return e ? e->name : u"Unknown";
}

const WCHAR* DXGetErrorDescriptionW(HRESULT hr)
{
    const ErrorText* e = Find(hr);
    return e ? e->description : u"Unknown error.";
}
