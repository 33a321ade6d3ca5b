#pragma once
// CGMovieTransformLayer: a movie layer with the transform block: position, scale, angle about z,
// visibility and alpha. The drawable layers and the container layers carry it; controllers drive its
// five values through pointers to them.
//
// Local matrix (row vectors): scale, then rotation by the angle, then translation by the position
// plus the static position. A layer draws under its local matrix applied before its parent's; in
// viewport space it is placed by its local matrix alone, relative to the centre of the target.
//
// Block (inside the kind's block, after its version): position and scale as 3 x float32 each, angle in
// radians (float32), visible (int32), alpha (float32).

#include <array>

#include "movie/MovieLayer.h"

namespace GE20
{

class CGMovieTransformLayer : public CGMovieLayer
{
public:
    // The five property entries of the block, which the kinds list inside their own group
    // (GEParams_JoinEntries).
    static constexpr std::array<SEditParamEntry, 5> TRANSFORM_ENTRIES = {{
        {u"m_vPos", EGParamType_Vector3, u"Position"},
        {u"m_vScale", EGParamType_Vector3, u"Scale"},
        {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
        {u"m_nVisible", EGParamType_Int, u"Visible"},
        {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    }};

    // The transform of the layer's children: the local matrix applied first, then the parent's
    // transform, as the layer is drawn.
    void GetParentTransform(CGMatrix4& mtx) override;
    void SetPos(float x, float y, float z) override;
    // The parent layer's world position plus the static position and the position.
    CGVector3 GetWorldPos() override;
    void SetAngleZ(float fRadians) override { m_fAngleZ = fRadians; }
    float GetAngleZ() override { return m_fAngleZ; }
    // The parent layer's world alpha times the alpha (the alpha alone at the top).
    float GetWorldAlpha() override;

    // The five values of the block are controllable, each through a pointer to its stored value (the
    // visibility's addresses its int32).
    bool IsControllableParam(LPCWSTR pszName) override;
    float* GetParamPtr(LPCWSTR pszName) override;

    void BuildLocalMatrix(CGMatrix4& mtx) const;
    // Where the movie draws the layer: its local matrix, then the transform its parent layer draws
    // its children under; a layer drawn in viewport space is placed by its local matrix alone,
    // relative to the centre of the target.
    void GetDrawnTransform(CGMatrix4& mtx) override;
    // The transform a hit test places the layer by: the drawn transform for x and y, its depth
    // column taken from mtxDepth, so that every kind is hit where it is drawn, at the depth its kind
    // gives.
    void GetHitTransform(const CGMatrix4& mtxDepth, CGMatrix4& mtx);
    // Whether the point lies in the rectangle where the layer draws it, edges included. On a hit *pZ,
    // when asked for, gets the rectangle's depth moved by the position alone.
    bool HitTestDrawnRect(const CGRect& rcLocal, float x, float y, float* pZ);

    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    int m_nVisible = 1;
    float m_fAlpha = 1.0f;

protected:
    explicit CGMovieTransformLayer(int nKind) : CGMovieLayer(nKind) {}

    // Whether the movie draws the layer in viewport space: by its flag.
    virtual bool IsDrawnInViewportSpace() { return m_blViewportSpace; }

    bool SaveTransform(CGFile& file);
    bool LoadTransform(CGFile& file);
    void CopyTransformTo(CGMovieTransformLayer& clone) const;
    // The block back to its defaults.
    void ResetTransform();

    // The property rows of the block. SetTransformParam answers whether the name is one of them, with
    // the set's own answer (false for a value of another type) in blResult; GetTransformParam answers
    // whether it wrote the value. The angle is shown in degrees.
    bool SetTransformParam(LPCWSTR pszName, const CEditParamValue& value, bool& blResult);
    bool GetTransformParam(LPCWSTR pszName, CEditParamValue& value);

    // Pushes the world matrix (and, with a target rectangle, the projection matrix) and places the
    // layer by the local matrix: in viewport space the world matrix becomes the local matrix (and, in
    // a rectangle, the projection an orthographic one over the rectangle's size centred on it),
    // otherwise the local matrix is applied before the world matrix. EndPlacement pops what
    // BeginPlacement pushed.
    static void BeginPlacement(CGERenderer* pRenderer, const CGMatrix4& mtxLocal, const CGRect* pRect,
                               bool blViewportSpace);
    static void EndPlacement(CGERenderer* pRenderer, const CGRect* pRect);
};

} // namespace GE20
