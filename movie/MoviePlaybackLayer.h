#pragma once
// CGMoviePlaybackLayer: the base of the two layers that carry an animated drawable of the engine, the
// particle layer and the animation layer. Besides the transform block they take playback commands
// ("cmdCtrlInput": Cmd_Play ... Cmd_Reset, EGMovieCmd), which the particle-animation controller sends;
// the last command received is kept. Drawing is the same for both: nothing while hidden, without the
// drawable or below the drawable alpha; otherwise the drawable, faded by the world alpha, under the
// layer's matrix (in a target rectangle and in viewport space, by that matrix alone, relative to the
// rectangle's centre).

#include "movie/MovieDefs.h"
#include "movie/MovieTransformLayer.h"

namespace GE20
{

class CGMoviePlaybackLayer : public CGMovieTransformLayer
{
public:
    // The command entry of the property list, shown under the kind's own label.
    static constexpr SEditParamEntry CommandEntry(LPCWSTR pszDisplayName)
    {
        return {u"cmdCtrlInput", EGParamType_Enum, pszDisplayName};
    }

    // Nothing (false) without a renderer, while hidden, without the drawable or below the drawable
    // alpha; otherwise the drawable's answer.
    bool Render(CGERenderer* pRenderer) override;
    bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) override;

    int GetCommand() const { return m_nCmdCtrlInput; }

    // The transform block and the command can be driven (the command through SetParam).
    bool IsControllableParam(LPCWSTR pszName) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

protected:
    explicit CGMoviePlaybackLayer(int nKind) : CGMovieTransformLayer(nKind) {}

    virtual bool HasDrawable() const = 0;
    // Draws the drawable at the alpha under the current matrices; its answer.
    virtual bool DrawDrawable(CGERenderer* pRenderer, float fAlpha) = 0;
    // The matrix the layer draws under; the local matrix by default.
    virtual void BuildDrawMatrix(CGMatrix4& mtx) const { BuildLocalMatrix(mtx); }
    // Carries out a command just stored; the answer of the command's SetParam.
    virtual bool ApplyCommand(int nCmd) = 0;

    // The property rows of the transform block and of the command: whether the name is one of them,
    // with the set's answer in blResult (a command is an Int, stored, then carried out).
    bool SetPlaybackParam(LPCWSTR pszName, const CEditParamValue& value, bool& blResult);
    bool GetPlaybackParam(LPCWSTR pszName, CEditParamValue& value);
    void CopyPlaybackTo(CGMoviePlaybackLayer& clone) const;

    // The last command received.
    int m_nCmdCtrlInput = Cmd_Play;

private:
    bool DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect);
};

} // namespace GE20
