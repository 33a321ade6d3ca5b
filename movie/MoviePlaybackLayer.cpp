/*
 * Gives the particle and animation layers one drawing path and one command property: draws go
 * through DrawPlaced between BeginPlacement and EndPlacement, and property calls answer the
 * command name here and pass every other name to the transform layer.
 */
#include "movie/MoviePlaybackLayer.h"

#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

bool IsCommand(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"cmdCtrlInput");
}

} // namespace

bool CGMoviePlaybackLayer::DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect)
{
    if (!pRenderer || m_nVisible == 0 || !HasDrawable())
        return false;
    const float fAlpha = GetWorldAlpha();
    // Hidden layers and a world alpha below GEMOVIE_MIN_ALPHA draw nothing and answer false.
    if (fAlpha < GEMOVIE_MIN_ALPHA)
        return false;
    CGMatrix4 mtx;
    BuildDrawMatrix(mtx);
    // Viewport space applies only when a rectangle is given; EndPlacement gets the same rectangle
    // so it pops exactly what BeginPlacement pushed.
    BeginPlacement(pRenderer, mtx, pRect, pRect && m_blViewportSpace);
    const bool ok = DrawDrawable(pRenderer, fAlpha);
    EndPlacement(pRenderer, pRect);
    return ok;
}

bool CGMoviePlaybackLayer::Render(CGERenderer* pRenderer)
{
    return DrawPlaced(pRenderer, nullptr);
}

bool CGMoviePlaybackLayer::RenderInRect(CGERenderer* pRenderer, const CGRect& rect)
{
    return DrawPlaced(pRenderer, &rect);
}

bool CGMoviePlaybackLayer::IsControllableParam(LPCWSTR pszName)
{
    return IsCommand(pszName) || CGMovieTransformLayer::IsControllableParam(pszName);
}

int CGMoviePlaybackLayer::GetEnumCount(LPCWSTR pszName)
{
    return IsCommand(pszName) ? GEMOVIE_CMD_COUNT : CGMovieTransformLayer::GetEnumCount(pszName);
}

int CGMoviePlaybackLayer::GetEnumValueType(LPCWSTR pszName)
{
    return IsCommand(pszName) ? EGParamType_Int : CGMovieTransformLayer::GetEnumValueType(pszName);
}

const LPCWSTR* CGMoviePlaybackLayer::GetEnumNames(LPCWSTR pszName)
{
    return IsCommand(pszName) ? g_szMovieCmdNames : CGMovieTransformLayer::GetEnumNames(pszName);
}

const int* CGMoviePlaybackLayer::GetEnumValues(LPCWSTR pszName)
{
    return IsCommand(pszName) ? g_nMovieCmdValues : CGMovieTransformLayer::GetEnumValues(pszName);
}

bool CGMoviePlaybackLayer::SetPlaybackParam(LPCWSTR pszName, const CEditParamValue& value, bool& blResult)
{
    if (!IsCommand(pszName))
        return SetTransformParam(pszName, value, blResult);
    // The value is stored before ApplyCommand sees it; a value SetInt rejects skips the command,
    // and the true below still reports that the name was the command row.
    blResult = GEMovieParam_SetInt(value, m_nCmdCtrlInput) && ApplyCommand(m_nCmdCtrlInput);
    return true;
}

bool CGMoviePlaybackLayer::GetPlaybackParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsCommand(pszName))
        return GetTransformParam(pszName, value);
    value.SetInt(m_nCmdCtrlInput);
    return true;
}

void CGMoviePlaybackLayer::CopyPlaybackTo(CGMoviePlaybackLayer& clone) const
{
    CopyTransformTo(clone);
    clone.m_nCmdCtrlInput = m_nCmdCtrlInput;
}

} // namespace GE20
