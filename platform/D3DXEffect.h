#pragma once
// Effects: an effect file (platform/D3DXEffectFile.h) loaded onto a device. Parameters are reached by
// handles, techniques are chosen by handle, and drawing runs the current technique's passes:
//
//   effect->Begin(&passes, 0);            saves every device state the technique's passes set
//   for each pass i: effect->BeginPass(i); draw; effect->EndPass();
//   effect->End();                        restores those states
//
// A pass with shaders draws with its own GLSL program through the device's program override; a pass
// without them sets its states and lets the device's fixed-function pipeline draw. On a device without
// OpenGL hooks (a test double) effects still load and apply their states, but techniques with shaders
// are not valid there.

#include "platform/D3D9.h"

// Handle of a parameter or technique. It points at the zero-terminated name inside the effect, so
// wherever a handle is taken, the name itself may be given instead.
using D3DXHANDLE = const char*;

// A block of bytes made by a D3DX call: here, the zero-terminated text of compile messages.
struct ID3DXBuffer : IUnknown
{
    virtual LPVOID GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0; // bytes, the terminator included
};
using LPD3DXBUFFER = ID3DXBuffer*;

// A macro defined for the shaders of an effect (#define Name Definition); arrays end with a null Name.
struct D3DXMACRO
{
    LPCSTR Name;
    LPCSTR Definition;
};

// Include handlers and effect pools are not supported: the effect format has no includes and every
// effect keeps its own parameters. Declared for the signature; pass null.
struct ID3DXInclude;
struct ID3DXEffectPool;
using LPD3DXINCLUDE = ID3DXInclude*;
using LPD3DXEFFECTPOOL = ID3DXEffectPool*;

struct ID3DXEffect : IUnknown
{
    // The device the effect was made on, with a reference added.
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;

    // Parameters. parent must be null (parameters have no members); null when the name is unknown.
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) = 0;
    // Setters answer D3DERR_INVALIDCALL for an unknown or null handle (and change nothing) or for a
    // parameter of another type; SetFloat and SetInt also convert between float and int parameters.
    virtual HRESULT SetFloat(D3DXHANDLE parameter, FLOAT value) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE parameter, FLOAT* value) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, INT value) = 0;
    virtual HRESULT GetInt(D3DXHANDLE parameter, INT* value) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector) = 0;
    virtual HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* vector) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) = 0;
    virtual HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* matrix) = 0;
    // The effect holds a reference on the texture it is given (null clears it).
    virtual HRESULT SetTexture(D3DXHANDLE parameter, LPDIRECT3DBASETEXTURE9 texture) = 0;
    // The texture with a reference added, or null.
    virtual HRESULT GetTexture(D3DXHANDLE parameter, LPDIRECT3DBASETEXTURE9* texture) = 0;

    // Techniques, in file order. The first one is current after loading.
    virtual D3DXHANDLE GetTechnique(UINT index) = 0;
    virtual D3DXHANDLE GetTechniqueByName(LPCSTR name) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    // D3D_OK when the technique can draw on this device.
    virtual HRESULT ValidateTechnique(D3DXHANDLE technique) = 0;
    // The first valid technique after the given one (null: from the first); *next is null when there
    // is none.
    virtual HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) = 0;

    // Drawing. flags must be 0 (states saved by Begin and restored by End). Begin answers the pass
    // count of the current technique; passes are 0 to count - 1, one at a time.
    virtual HRESULT Begin(UINT* passes, DWORD flags) = 0;
    virtual HRESULT BeginPass(UINT pass) = 0;
    // Inside a pass: applies parameter changes made since BeginPass.
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;

    // Device loss: OnLostDevice before the device is reset (an unfinished Begin is abandoned without
    // restoring), OnResetDevice after it. From its creation, and from OnResetDevice, to OnLostDevice (or
    // its release) an effect keeps the device's Reset from succeeding.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};
using LPD3DXEFFECT = ID3DXEffect*;

// Reads the effect file of that name (through the platform path resolver, so relative to the current
// folder and without regard to case) and makes an effect with one reference. Compile messages (file
// errors, shader compiler output) go to *compilationErrors when asked for, also on success when there
// are warnings; the caller releases the buffer. defines are added to every shader; include and pool
// must be null; flags are ignored. Answers D3D_OK, D3DERR_INVALIDCALL (null device, name or result),
// D3DERR_NOTFOUND (no such file), D3DXERR_INVALIDDATA (a file that does not read or compile) or
// E_OUTOFMEMORY.
HRESULT D3DXCreateEffectFromFileW(LPDIRECT3DDEVICE9 device, LPCWSTR srcFile, const D3DXMACRO* defines,
                                  LPD3DXINCLUDE include, DWORD flags, LPD3DXEFFECTPOOL pool,
                                  LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors);
