#pragma once
// What the OpenGL device offers beyond the original device interface: the hooks through which
// effects draw with their own GLSL programs, and a few calls for tests.
//
// Reach them through IDirect3DDevice9::GetGLHooks() (null for a device that is not ours).
//
// How an effect draws
// -------------------
// Inside a pass the effect binds its own linked GLSL program with SetProgramOverride(program); until
// SetProgramOverride(0) every DrawPrimitive uses that program instead of the fixed-function one. The
// device still does everything else for such a draw, exactly as for fixed-function drawing:
//   * vertex attributes: every FVF and vertex declaration is fed at the fixed locations below;
//   * textures: the texture set with SetTexture(stage, ...) is bound to texture unit `stage`
//     (GL_TEXTURE0 + stage, stages 0-7), with the sampler states of that stage (filters, addressing).
//     A stage without a texture reads as opaque white. A8 textures read as (0, 0, 0, a), X8R8G8B8 ones
//     with alpha 1. The effect sets its sampler uniforms to the stage numbers itself;
//   * render states: blending, depth test and write, cull and fill mode, clip-plane enable and the
//     viewport come from SetRenderState / SetViewport. An effect applies its pass states through the
//     device's public SetRenderState / SetSamplerState / SetTextureStageState and saves and restores
//     them with the Get* calls;
//   * the uniforms of the block below (ge_PixelOffset, ge_ClipPlane, ge_FixedWorldViewProj), set by
//     the device at every draw when the program has them. ge_FixedWorldViewProj is the product of the
//     device's world, view and projection transforms (SetTransform): a vertex shader that transforms
//     by it stands in for the fixed-function vertex stage, for effects whose original drew with a
//     pixel shader alone.
// The effect sets its own uniforms (glUseProgram + glUniform*) after SetProgramOverride (which draws
// what the device still holds back), and binds the program that was bound before again when it is
// done. Effects change no other OpenGL state (no texture, buffer, vertex-array or capability
// bindings): the device caches that state, the bound program included.
//
// Matrices: a D3DMATRIX uploaded as it is in memory, with glUniformMatrix4fv(..., GL_FALSE, &m._11),
// gives a GLSL mat4 M for which M * vec4(v, 1.0) equals the row-vector product v x m of the original
// interface. So `ge_FinishPosition(g_mtrxWVP * vec4(position, 1.0))` is the usual vertex shader.
//
// Every override vertex shader puts GLDevice_VertexShaderPrelude() right after its #version line
// ("#version 330 core"); it declares the attribute locations, the device's uniforms and
// ge_FinishPosition, which turns a clip-space position of the original conventions (y up, z in 0..w,
// pixel centres at integers) into gl_Position for the device's frame and writes the user clip
// distance.

#include <cstdint>

#include "platform/D3D9.h"

// Vertex attribute locations the device feeds, for every FVF and declaration.
constexpr unsigned GE_ATTRIB_POSITION = 0;  // vec3 (XYZ) or vec4 (XYZRHW / POSITIONT)
constexpr unsigned GE_ATTRIB_COLOR = 1;     // vec4 r, g, b, a in 0..1 from the packed D3DCOLOR
constexpr unsigned GE_ATTRIB_TEXCOORD0 = 2; // vec2
constexpr unsigned GE_ATTRIB_TEXCOORD1 = 3; // vec2
constexpr unsigned GE_ATTRIB_NORMAL = 4;    // vec3

// The GLSL the device prepends to its own vertex shader and that every override vertex shader
// includes after its #version line:
//
//   #define GE_ATTRIB_POSITION 0 ... (the five locations above)
//   uniform vec2 ge_PixelOffset; // (1 / viewport width, 1 / viewport height), set by the device
//   uniform vec4 ge_ClipPlane;   // user clip plane 0 in clip space, set by the device
//   uniform mat4 ge_FixedWorldViewProj; // world x view x projection transforms, set by the device
//   vec4 ge_FinishPosition(vec4 clipPosition);
const char* GLDevice_VertexShaderPrelude();

struct IGLDeviceHooks
{
    // Makes the device's OpenGL context current on the calling thread (it is current after the
    // device is created; call this before making GL objects when several devices exist).
    virtual void MakeContextCurrent() = 0;

    // The program DrawPrimitive uses from now on; 0 returns to the fixed-function program. Reset
    // returns it to 0 as well.
    virtual void SetProgramOverride(unsigned glProgram) = 0;
    virtual unsigned GetProgramOverride() = 0;

    // The space the user clip plane of SetClipPlane is given in, as the matrix that takes a point of
    // that space to clip space. The renderer keeps the plane in its game space and passes its
    // projection here, so that the plane cuts the same place whatever world matrix draws and whether
    // the fixed-function program or an effect draws. Null (the default, and after Reset) keeps the
    // original rules: the fixed-function program applies the plane in world space (after
    // D3DTS_WORLD), an override program in clip space.
    virtual void SetClipPlaneSpace(const D3DMATRIX* planeSpaceToClip) = 0;

    // Reset answers D3DERR_INVALIDCALL while anything holds default-pool state: default-pool textures
    // and vertex buffers, back-buffer surfaces, and objects registered here (an effect from its
    // creation and OnResetDevice to its OnLostDevice). `what` names the holder in Reset's log line;
    // null ends the registration.
    virtual void SetResetBlocker(const void* holder, const char* what) = 0;

    // Test hook: the device behaves as if it had been lost (Present answers D3DERR_DEVICELOST,
    // TestCooperativeLevel answers D3DERR_DEVICELOST once, then D3DERR_DEVICENOTRESET until Reset).
    virtual void SimulateDeviceLoss() = 0;

    // Reads a rectangle of the current back buffer (what has been drawn since the last Present), as
    // packed 0xAARRGGBB values, rows top-down. False outside the back buffer.
    virtual bool ReadBackBufferPixels(int x, int y, int width, int height, D3DCOLOR* pixels) = 0;

    // The GL texture name of a texture of this device (0 for none): for tests and tools only; effects
    // bind textures through SetTexture.
    virtual unsigned GetGLTextureName(IDirect3DBaseTexture9* texture) = 0;

protected:
    virtual ~IGLDeviceHooks() = default;
};
