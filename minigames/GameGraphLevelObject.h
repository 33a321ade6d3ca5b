#pragma once
// CGGameGraphLevelObject: sliding tiles on a graph. Nodes stand evenly on a circle of m_fRadius about
// the game's origin; each holds one numbered tile or nothing, and lists the nodes it is joined to. A
// click on a node with an empty node among its neighbours slides its tile there (the first empty one
// in its list) in half a second. The game is solved when every node holds its true tile (the node whose
// true tile is -1 stays empty). Init scrambles by walking the empty place m_nGenerateShift steps along
// the lists of the empty node (as many steps as it asks, within the work budget); a walk that happens
// to end with every tile home walks on (within the same budget), so a scrambled game never starts
// solved. Every walk of Init over the nodes takes its units from that budget; nodes past it start
// solved. The game is placed by its position, scale and angle and hit through the inverse of that
// matrix. A level wants symmetric neighbour lists, so that every scramble can be undone by clicks.
//
// Record block after the base record: int32 version (1), name, position, scale (three floats), angle
// (radians), texture and sound names, float texture tile width and height, float tile width and
// height on screen, float radius, int32 scramble steps, int32 empty node, int32 wrong count, int32 node
// count and the nodes: int32 version (1), int32 current tile, int32 true tile, the node's square (five
// floats), int32 neighbour count and the neighbour indexes. The wrong count is counted anew from the
// tiles read.

#include <cstdint>
#include <vector>

#include "core/GMatrix.h"
#include "core/GRect.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;

// A node of the graph: the tile on it (-1 none), the tile that belongs there (-1: the node that is to
// stay empty), its square in the game's space and the nodes it is joined to.
class CGGraphNode : public CEditParams
{
public:
    static constexpr int CLSID = 0x459;
    static constexpr int VERSION = 1;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    // " -> " and each neighbour followed by a space.
    LPCWSTR GetCaption() override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "m_nTrueID" sets the true tile and puts it on the node.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_arrNeighbours": ints; add and insert put a 0.
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    CGVector2 Centre() const { return m_rcNode.GetCenter(); }

    std::int32_t m_nCurID = 0;
    std::int32_t m_nTrueID = 0;
    CGRect m_rcNode;
    std::vector<std::int32_t> m_arrNeighbours;

private:
    bool IsNeighbour(LPCWSTR pszName, int nIndex) const;
    CGString m_strCaption;
};

class CGGameGraphLevelObject : public TGElementArrayParams<CGSecondSetGameLevelObject, CGGraphNode>
{
public:
    using CGGraphNode = GE20::CGGraphNode;
    // Seconds a tile takes to slide to the empty node.
    static constexpr float SLIDE_TIME = 0.5f;

    CGGameGraphLevelObject();
    ~CGGameGraphLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The two tile sizes (2-D vectors), then the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // Adding and inserting a node lay the circle out anew and answer true (1).
    int AddArrayElement(LPCWSTR pszName) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;

    // ---- Level object ----
    // The texture, the sound and the holders released; the nodes stay.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Slides the clicked node's tile to its first empty neighbour; true always.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nWrongCount > 0; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    // The bounding box of the nodes' squares under the game's matrix (a point at the origin without
    // nodes); the world rectangle adds the parent's world position. The frame's hit test takes it.
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Lays the nodes out and scrambles (with m_nGenerateShift above 0), then counts the wrong nodes; a
    // graph left whole raises its solved bits.
    void Init() override;
    // Every tile home, solved.
    void Skip() override;
    // Each node's square on the circle.
    void Layout();
    // Scale, rotation about z, translation.
    CGMatrix4 WorldMatrix() const;
    // The first node whose square holds the point (of the holder's space), edges included; -1 for none.
    int NodeAt(float x, float y) const;

    CGGraphNode* Node(int i) const { return m_arrNodes.GetAt(i); }
    int GetNodeCount() const { return m_arrNodes.GetCount(); }
    int GetWrongCount() const { return m_nWrongCount; }
    int GetEmptyNode() const { return m_nEmptyNode; }
    int GetHoverNode() const { return m_nHoverNode; }
    int GetMoveNode() const { return m_nMoveNode; }
    float GetMoveTime() const { return m_fMoveTime; }

    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    CGString m_strTexFilename;
    CGString m_strSndEffectFilename;
    CGVector2 m_vTexTileSize{64.0f, 64.0f};
    CGVector2 m_vRealTileSize{64.0f, 64.0f};
    TGElementArray<CGGraphNode> m_arrNodes;
    float m_fRadius = 50.0f;
    int m_nGenerateShift = 10;
    bool m_blEditingMode = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    TGElementArray<CGGraphNode>* FindElementArray(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    // The texture's surface size.
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // One step of the scramble: the empty node takes the tile of a random neighbour (one off the array
    // gives nothing). False, drawing nothing, when the empty node has no neighbour.
    bool WalkStep();
    int CountWrong() const;

    int m_nWrongCount = 0;
    int m_nEmptyNode = -1;
    int m_nHoverNode = -1;
    int m_nMoveNode = -1;
    float m_fMoveTime = 0.0f;
    CGVector2 m_vMoveOffset{0.0f, 0.0f};
    CGERTexture* m_pTex = nullptr;
    CGVector2 m_vTexSize{0.0f, 0.0f};
    CGBassSound* m_pSnd = nullptr;
};

} // namespace GE20
