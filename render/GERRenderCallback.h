#pragma once
// IGERenderCallback: what the renderer asks of the client (the game implements it).

namespace GE20
{

class CGERenderer;
class CGERInitParams;

class IGERenderCallback
{
public:
    // Before an effect file is loaded: make the compiled-effect folder current (in full screen its
    // "Fullscreen" subfolder).
    virtual void SetEffectFolder(bool blWindowed) = 0;
    // Before any graphics file (texture, cursor table, sprite) is opened: make the graphics folder
    // current.
    virtual void SetGfxFolder() = 0;
    // First step of every resource release: the client releases its device resources of that kind.
    virtual void OnFreeResources(CGERenderer* pRenderer, int nKind) = 0;
    // Last step of every resource creation: the client makes them again.
    virtual void OnRecreateResources(CGERenderer* pRenderer, int nKind) = 0;
    // After the device is made and after every successful reset: the client sets its fixed render
    // states and may set the projection.
    virtual void SetDefaultRenderStates(CGERenderer* pRenderer) = 0;
    // Once while the renderer initialises, after the defaults are filled and the capabilities read.
    virtual void GetInitParams(CGERenderer* pRenderer, CGERInitParams* pParams) = 0;

protected:
    virtual ~IGERenderCallback() = default;
};

} // namespace GE20
