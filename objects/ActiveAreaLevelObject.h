#pragma once
// CGActiveAreaLevelObject: what the two invisible click regions share, the active rect and the active
// mesh. Each takes clicks, drags and drops for whatever the scene shows beneath it, is placed by a
// position only (no scale, no rotation) and draws its outline when drawing is on.
//
// Record block after the base record: int32 version (1), the name, the position, the region (the
// class's own), int32 drawing flag.

#include "level/LevelObject.h"

namespace GE20
{

class CGRecordReader;
class CGRecordWriter;

class CGActiveAreaLevelObject : public CGLevelObject
{
public:
    static constexpr int VERSION = 1;

    ~CGActiveAreaLevelObject() override = default;

    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    void GetWorldPos(CGVector3& vOut) override;
    // Pushes the world matrix moved by the position, draws the outline, pops. False without renderer
    // or with drawing off.
    bool Render(CGERenderer* pRenderer) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    CGString m_strID;
    CGVector3 m_vPos;
    bool m_blEnableDrawing = true;

protected:
    // Flags Visible, Enable, UILogicClick and UILogicDrag, set and available.
    CGActiveAreaLevelObject(int nClassID, LPCWSTR pszDefaultName);

    // Position and drawing flag; the region is the class's.
    SEditParamField FindField(LPCWSTR pszName) override;

    // Gives a new copy of the class the name "<name>_clone", the position and the drawing flag; the
    // class copies its region, then calls CopyFrom.
    void CopyAreaTo(CGActiveAreaLevelObject* pCopy);
    // The region under the world matrix already moved by the position.
    virtual void DrawOutline(CGERenderer* pRenderer) = 0;
    virtual void WriteRegion(CGRecordWriter& out) = 0;
    virtual void ReadRegion(CGRecordReader& in, CGERenderer* pRenderer) = 0;
};

} // namespace GE20
