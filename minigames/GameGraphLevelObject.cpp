/*
 * Implements the graph sliding-tile game and the editable node it is built from. Nodes hold a true
 * and a current tile and a neighbour list, all edited through name-keyed property tables. The game
 * lays the nodes on a circle and scrambles them by walking the empty place, with every pass over
 * the nodes paid from one work budget. It keeps a running count of misplaced tiles, which each
 * click adjusts by its own change rather than by recounting; when the count reaches zero the
 * solved bits are raised and clicks stop. Clicks reach nodes through the inverse of the world
 * matrix, and the record is written and read in one fixed field order.
 */
#include "minigames/GameGraphLevelObject.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectMatrix.h"
#include "platform/WinText.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// A full turn in radians, which Layout divides evenly among the nodes.
constexpr float TWO_PI = 6.2831855f;
// The fewest bytes a node record takes: version, two tiles, the square and the neighbour count.
constexpr int NODE_MIN_BYTES = 4 * 4 + 5 * 4;

// ---- The node's properties ----

enum ENodeParam
{
    // The values match each entry's position in s_NodeEntries, so they can be compared directly
    // with what s_NodeTable.IndexOf returns.
    ENodeParam_TrueID = 0,
    ENodeParam_Neighbours,
};

const SEditParamEntry s_NodeEntries[] = {
    {u"m_nTrueID", EGParamType_Int, u"True ID"},
    {u"m_arrNeighbours", EGParamType_Array, u"Neighbours"},
};
const CEditParamTable s_NodeTable(s_NodeEntries);

// ---- The game's properties ----

enum EParam
{
    // Starts at 1 because entry 0 of s_Entries is the group-begin marker, so each value matches
    // its entry's position.
    EParam_Pos = 1,
    EParam_Scale,
    EParam_Angle,
    EParam_TexFilename,
    EParam_TexTileSize,
    EParam_RealTileSize,
    EParam_Radius,
    EParam_SndFilename,
    EParam_GenerateShift,
    EParam_Nodes,
    EParam_EditingMode,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameGraph Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"Angel"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture Filename"},
    {u"m_vTexTileSize", EGParamType_Vector2, u"Tex Tile Size"},
    {u"m_vRealTileSize", EGParamType_Vector2, u"Real Tile Size"},
    {u"m_fRadius", EGParamType_Float, u"Radius"},
    {u"m_strSndEffectFilename", EGParamType_FileName, nullptr},
    {u"m_nGenerateShift", EGParamType_Int, u"Generate Shift"},
    {u"m_arrNodes", EGParamType_Array, u"Nodes"},
    {u"m_blEditingMode", EGParamType_Bool, u"Editing Mode"},
    {u"m_btnInit", EGParamType_Button, u"Init"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__GameGraph Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Class name passed to the base constructor.
constexpr LPCWSTR WHO = u"CGGameGraphLevelObject";

} // namespace

// ---- CGGraphNode --------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGraphNode, CEditParams, s_NodeTable);

// Rebuilds the caption into a member on every call, so the returned text stays valid only until
// the next call. Neighbours {1, 3} give " -> 1 3 ".
LPCWSTR CGGraphNode::GetCaption()
{
    m_strCaption.Assign(u" -> ");
    for (std::int32_t nNeighbour : m_arrNeighbours)
    {
        m_strCaption.AppendInt(nNeighbour);
        m_strCaption.AppendChar(u' ');
    }
    return m_strCaption.GetText();
}

// Only the true tile is settable here; the neighbours go through the array interface. Setting it
// also sets the current tile, so an edited node shows its own tile and counts as in place.
bool CGGraphNode::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (s_NodeTable.IndexOf(pszName) != ENodeParam_TrueID || value.m_nType != EGParamType_Int)
        return false;
    m_nTrueID = m_nCurID = value.m_nValue;
    return true;
}

bool CGGraphNode::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_NodeTable.IndexOf(pszName) != ENodeParam_TrueID)
        return false;
    value.SetInt(m_nTrueID);
    return true;
}

// True only for the neighbour array's name and an index inside it; the array accessors below use
// it as their bounds check.
bool CGGraphNode::IsNeighbour(LPCWSTR pszName, int nIndex) const
{
    return s_NodeTable.IndexOf(pszName) == ENodeParam_Neighbours && nIndex >= 0 &&
           static_cast<std::size_t>(nIndex) < m_arrNeighbours.size();
}

EGParamType CGGraphNode::GetArrayElementType(LPCWSTR pszName)
{
    return s_NodeTable.IndexOf(pszName) == ENodeParam_Neighbours ? EGParamType_Int : EGParamType_None;
}

int CGGraphNode::GetArraySize(LPCWSTR pszName)
{
    return s_NodeTable.IndexOf(pszName) == ENodeParam_Neighbours ? static_cast<int>(m_arrNeighbours.size())
                                                                 : 0;
}

// The stored value is not range-checked against the node count; WalkStep and the click handler
// test GetAt's result before using a neighbour.
bool CGGraphNode::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    if (!IsNeighbour(pszName, nIndex) || value.m_nType != EGParamType_Int)
        return false;
    m_arrNeighbours[static_cast<std::size_t>(nIndex)] = value.m_nValue;
    return true;
}

bool CGGraphNode::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsNeighbour(pszName, nIndex))
        return false;
    value.SetInt(m_arrNeighbours[static_cast<std::size_t>(nIndex)]);
    return true;
}

// Appends a 0 and answers 1 rather than the new index; any other name answers -1.
int CGGraphNode::AddArrayElement(LPCWSTR pszName)
{
    if (s_NodeTable.IndexOf(pszName) != ENodeParam_Neighbours)
        return -1;
    m_arrNeighbours.push_back(0);
    return 1;
}

// Besides the in-range indexes, the index one past the end is accepted and appends: with two
// neighbours, index 2 adds a third.
bool CGGraphNode::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsNeighbour(pszName, nIndex) && !(s_NodeTable.IndexOf(pszName) == ENodeParam_Neighbours &&
                                           static_cast<std::size_t>(nIndex) == m_arrNeighbours.size()))
        return false;
    m_arrNeighbours.insert(m_arrNeighbours.begin() + nIndex, 0);
    return true;
}

bool CGGraphNode::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsNeighbour(pszName, nIndex))
        return false;
    m_arrNeighbours.erase(m_arrNeighbours.begin() + nIndex);
    return true;
}

bool CGGraphNode::ClearArray(LPCWSTR pszName)
{
    if (s_NodeTable.IndexOf(pszName) != ENodeParam_Neighbours)
        return false;
    m_arrNeighbours.clear();
    return true;
}

bool CGGraphNode::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsNeighbour(pszName, nIndex1) || !IsNeighbour(pszName, nIndex2))
        return false;
    std::swap(m_arrNeighbours[static_cast<std::size_t>(nIndex1)],
              m_arrNeighbours[static_cast<std::size_t>(nIndex2)]);
    return true;
}

// ---- CGGameGraphLevelObject ---------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameGraphLevelObject, TGElementArrayParams, s_Table);

// Pairs the texture and sound file names with m_pTex and m_pSnd, the members that Render and the
// click handler read.
CGGameGraphLevelObject::CGGameGraphLevelObject() : TGElementArrayParams(EGLevObjClass_GameGraph, WHO)
{
    AddTexture(m_strTexFilename, m_pTex);
    AddSound(m_strSndEffectFilename, m_pSnd);
}

// The qualified call runs this class's Clear, and the node references are dropped only here, since
// Clear keeps them.
CGGameGraphLevelObject::~CGGameGraphLevelObject()
{
    CGGameGraphLevelObject::Clear();
    m_arrNodes.ReleaseAll();
}

void CGGameGraphLevelObject::Clear()
{
    ReleaseTextures();
    ReleaseSounds();
    ReleaseResourceHolders();
}

// Only the node array is exposed; any other name gives null, which the add and insert overrides
// use to pass the call on to the base.
TGElementArray<CGGraphNode>* CGGameGraphLevelObject::FindElementArray(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Nodes ? &m_arrNodes : nullptr;
}

// Because Layout recomputes every square, adding a fourth node to three moves the others from 120
// degrees apart to 90.
int CGGameGraphLevelObject::AddArrayElement(LPCWSTR pszName)
{
    if (!FindElementArray(pszName))
        return TGElementArrayParams::AddArrayElement(pszName);
    if (TGElementArrayParams::AddArrayElement(pszName) < 0)
        return 0;
    Layout();
    return 1;
}

bool CGGameGraphLevelObject::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!FindElementArray(pszName))
        return TGElementArrayParams::InsertArrayElement(pszName, nIndex);
    // The local reference is dropped whether or not the insert succeeded; when it did, the array
    // keeps its own reference.
    auto* pNode = new CGGraphNode();
    const bool blInserted = m_arrNodes.InsertAtRef(nIndex, pNode);
    pNode->Release();
    if (blInserted)
        Layout();
    return blInserted;
}

void CGGameGraphLevelObject::OnTexturesLoaded()
{
    // Render turns tile sizes into texture coordinates with this size and draws nothing while
    // either side is zero.
    GEMiniGame_GetTextureSize(m_pTex, m_vTexSize.x, m_vTexSize.y);
}

// ---- Play ---------------------------------------------------------------------------------------

CGMatrix4 CGGameGraphLevelObject::WorldMatrix() const
{
    CGMatrix4 mtx;
    GEMath_BuildObjectWorldMatrix(m_vPos, m_vScale, m_fAngleZ, mtx);
    return mtx;
}

// Node i goes at angle 2*pi*i/n on the circle. With four nodes and radius 50, node 1 is centred
// near (0, 50) and node 2 at (-50, 0). An empty array returns early, before the division by zero.
void CGGameGraphLevelObject::Layout()
{
    const int n = m_arrNodes.GetCount();
    if (n == 0)
        return;
    const float fStep = TWO_PI / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
    {
        const float a = fStep * static_cast<float>(i);
        m_arrNodes.GetAt(i)->m_rcNode.SetFromCenter(
            CGVector2(std::cos(a) * m_fRadius, std::sin(a) * m_fRadius), m_vRealTileSize.x / 2.0f,
            m_vRealTileSize.y / 2.0f, 0.0f);
    }
}

// The node meant to stay empty counts as wrong while it holds a tile, and a tile-holding node
// counts as wrong while it is empty.
int CGGameGraphLevelObject::CountWrong() const
{
    int nWrong = 0;
    for (int i = 0; i < m_arrNodes.GetCount(); ++i)
        nWrong += m_arrNodes.GetAt(i)->m_nCurID != m_arrNodes.GetAt(i)->m_nTrueID;
    return nWrong;
}

// With m_nEmptyNode at -1 the empty-node pointer is null and nothing moves. A neighbour index off
// the array still reports a step, so the step count is used up without moving a tile.
bool CGGameGraphLevelObject::WalkStep()
{
    CGGraphNode* pEmpty = m_arrNodes.GetAt(m_nEmptyNode);
    if (!pEmpty || pEmpty->m_arrNeighbours.empty())
        return false;
    // Example: the empty node 2 has neighbours {1, 3}; a random 5 gives j = 1, so node 2 takes
    // node 3's tile and node 3 becomes the empty node.
    const std::size_t j = static_cast<std::size_t>(WinRand()) % pEmpty->m_arrNeighbours.size();
    const int nNext = pEmpty->m_arrNeighbours[j];
    CGGraphNode* pNext = m_arrNodes.GetAt(nNext);
    if (!pNext)
        return true;
    pEmpty->m_nCurID = pNext->m_nCurID;
    pNext->m_nCurID = -1;
    m_nEmptyNode = nNext;
    return true;
}

// One work budget bounds every walk of Init over the nodes: the layout, setting every tile home, each
// scramble step and each count of the tiles out of place. The nodes are laid out first, so that the game
// stands on its circle whatever the scramble spends. A walk the count depends on takes its whole cost
// before it starts, so that the count kept is always what the tiles give.
void CGGameGraphLevelObject::Init()
{
    CGWorkBudget budget;
    const std::int64_t nNodes = m_arrNodes.GetCount();
    // n units pay for the layout. If they are not available the game skips the scramble and the
    // count and takes the past-budget branch below.
    const bool blLaid = budget.Take(nNodes);
    if (blLaid)
        Layout();
    // A scramble sets every tile home and counts them, then steps, each further step counting them again.
    if (blLaid && m_nGenerateShift > 0 && budget.Take(2 * nNodes))
    {
        // Every tile is set home first, so the scramble always starts from the solved graph,
        // whatever state a previous game left.
        m_nEmptyNode = -1;
        for (int i = 0; i < m_arrNodes.GetCount(); ++i)
        {
            CGGraphNode* pNode = m_arrNodes.GetAt(i);
            pNode->m_nCurID = pNode->m_nTrueID;
            if (pNode->m_nTrueID == -1)
                m_nEmptyNode = i;
        }
        // With no node whose true tile is -1 no tile can move, so the game counts as solved and
        // its bits are raised below.
        if (m_nEmptyNode >= 0)
        {
            GEMiniGame_RunDealSteps(m_nGenerateShift, budget, [this] { WalkStep(); });
            // A walk that came back to the finished graph walks on, so that the game starts unsolved
            // wherever the graph lets the tiles move; an empty node without neighbours ends it. Each step
            // counts the nodes as well.
            const std::int64_t nStepUnits = 1 + nNodes;
            // The condition's order matters: a count that is already wrong stops the loop before
            // any units are taken, and each step is paid for before WalkStep runs. With five nodes
            // each extra step costs six units.
            int nWrong = CountWrong();
            while (nWrong == 0 && budget.Take(nStepUnits) && WalkStep())
                nWrong = CountWrong();
            m_nWrongCount = nWrong;
        }
        else
            m_nWrongCount = 0;
    }
    else if (blLaid && budget.Take(nNodes))
        m_nWrongCount = CountWrong();
    else
    {
        // Nodes past the budget are neither scrambled nor counted, nor can a skip set them home: the game
        // starts solved instead of waiting for ever.
        m_nWrongCount = 0;
        // Reached when the layout was unpaid, or when neither the scramble's 2n units nor a bare
        // count's n units were left.
        StartSolvedPastBudget();
        return;
    }
    // Reached only after the layout and the count were paid for; the past-budget branch returns
    // before this line.
    LowerBudgetSolvedFlags();
    // A graph that cannot be scrambled (no node to stay empty, no steps, no way for a tile to move)
    // starts whole: counted as solved, not left refusing clicks without its bits.
    if (m_nWrongCount == 0)
        RaiseSolvedFlags();
}

void CGGameGraphLevelObject::Skip()
{
    // Every tile home, a unit of the work budget a node; nodes past it stay as they stand, and the game
    // is finished all the same.
    CGWorkBudget budget;
    // The solved bits and the zero count below are set even when the tiles could not all be moved
    // home.
    if (budget.Take(m_arrNodes.GetCount()))
        for (int i = 0; i < m_arrNodes.GetCount(); ++i)
            m_arrNodes.GetAt(i)->m_nCurID = m_arrNodes.GetAt(i)->m_nTrueID;
    RaiseSolvedFlags();
    m_nWrongCount = 0;
}

// A matrix that cannot be inverted, such as one with a zero scale, hits nothing. Overlapping
// squares go to the earliest node in the array.
int CGGameGraphLevelObject::NodeAt(float x, float y) const
{
    CGMatrix4 mtxInverse = WorldMatrix();
    if (!mtxInverse.Invert())
        return -1;
    CGVector3 vLocal(x, y, 0.0f);
    vLocal.TransformCoord(mtxInverse);
    for (int i = 0; i < m_arrNodes.GetCount(); ++i)
        if (m_arrNodes.GetAt(i)->m_rcNode.ContainsPoint(vLocal))
            return i;
    return -1;
}

bool CGGameGraphLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Clears only the highlight; a slide in progress goes on.
    m_nHoverNode = -1;
    return true;
}

bool CGGameGraphLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // A solved game freezes the highlight where it was.
    if (m_nWrongCount == 0)
        return true;
    const int nNode = NodeAt(x, y);
    // Pointing at the node whose tile is still sliding leaves the highlight unchanged, so the
    // arriving tile is never highlighted.
    if (nNode != m_nMoveNode || nNode == -1)
        m_nHoverNode = nNode;
    return true;
}

bool CGGameGraphLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // In editing mode tiles move even in a solved game, and the wrong count is left alone.
    if (m_nWrongCount == 0 && !m_blEditingMode)
        return true;
    const int nClicked = NodeAt(x, y);
    CGGraphNode* pClicked = m_arrNodes.GetAt(nClicked);
    if (!pClicked)
        return true;
    int nTo = -1;
    // The first neighbour whose current tile is -1 receives the tile; a node with no empty
    // neighbour ignores the click.
    for (std::int32_t nNeighbour : pClicked->m_arrNeighbours)
    {
        const CGGraphNode* pNeighbour = m_arrNodes.GetAt(nNeighbour);
        if (pNeighbour && pNeighbour->m_nCurID == -1)
        {
            nTo = nNeighbour;
            break;
        }
    }
    CGGraphNode* pTo = m_arrNodes.GetAt(nTo);
    if (!pTo)
        return true;
    const std::int32_t nTile = pClicked->m_nCurID;
    if (!m_blEditingMode)
    {
        // The count changes by this move alone. The first pair handles the nodes whose true tile
        // is -1, the second the tile's own home. Example: the clicked node's true tile is 4 and it
        // holds 4, the empty node's true tile is 2. The clicked node becomes wrong and the other
        // stays wrong, so the count gains 1.
        if (pTo->m_nTrueID == -1)
            ++m_nWrongCount;
        else if (pClicked->m_nTrueID == -1)
            --m_nWrongCount;
        if (nTile == pClicked->m_nTrueID)
            ++m_nWrongCount;
        else if (nTile == pTo->m_nTrueID)
            --m_nWrongCount;
        if (m_nWrongCount == 0)
            RaiseSolvedFlags();
    }
    pTo->m_nCurID = nTile;
    pClicked->m_nCurID = -1;
    m_nEmptyNode = nClicked;
    m_nMoveNode = nTo;
    m_fMoveTime = SLIDE_TIME;
    const CGVector2 vFrom = pClicked->Centre(), vTo = pTo->Centre();
    // Render shifts the arriving tile by 2*t times this offset while t falls from 0.5. At t = 0.5
    // the tile is drawn at the node it left, and at t = 0.25 it is halfway.
    m_vMoveOffset = CGVector2(vFrom.x - vTo.x, vFrom.y - vTo.y);
    if (m_pSnd)
        m_pSnd->Play(true);
    return true;
}

int CGGameGraphLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A nonzero result from the base is returned before the slide timer advances.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    if (m_fMoveTime > 0.0f)
    {
        m_fMoveTime -= fDt;
        if (m_fMoveTime <= 0.0f)
        {
            m_fMoveTime = 0.0f;
            // Once the slide ends the arrived node can take the hover highlight again.
            m_nMoveNode = -1;
        }
    }
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameGraphLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    // With no nodes the box stays a zero rectangle at the origin before the world matrix is
    // applied.
    CGRect rc(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < m_arrNodes.GetCount(); ++i)
    {
        if (i == 0)
            rc = m_arrNodes.GetAt(i)->m_rcNode;
        else
            rc.Widen(m_arrNodes.GetAt(i)->m_rcNode);
    }
    rc.TransformBounds(WorldMatrix());
    if (blWorld && GetParentObject())
    {
        CGVector3 vParent;
        GetParentObject()->GetWorldPos(vParent);
        rc.OffsetVec3(vParent);
    }
    *pRect = rc;
    return true;
}

// Drawn under the game's own matrix (no shake); empty nodes draw nothing.
bool CGGameGraphLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // A missing texture or a zero texture size draws nothing but still reports success.
    if (!m_pTex || !(m_vTexSize.x > 0.0f) || !(m_vTexSize.y > 0.0f))
        return true;
    const DWORD dwColor = DrawColor();
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(WorldMatrix());
    pRenderer->ApplyTransforms();
    const float fTileU = m_vTexTileSize.x / m_vTexSize.x, fTileV = m_vTexTileSize.y / m_vTexSize.y;
    for (int i = 0; i < m_arrNodes.GetCount(); ++i)
    {
        const CGGraphNode* pNode = m_arrNodes.GetAt(i);
        if (pNode->m_nCurID == -1)
            continue;
        CGRect rc = pNode->m_rcNode;
        if (i == m_nMoveNode && m_fMoveTime > 0.0f)
            rc.Offset(2.0f * m_fMoveTime * m_vMoveOffset.x, 2.0f * m_fMoveTime * m_vMoveOffset.y, 0.0f);
        // The column is the current tile, and the hover row sits one tile down. With a texture 256
        // wide and tiles 64 wide, tile 2 spans u 0.5 to 0.75.
        const float u = static_cast<float>(pNode->m_nCurID) * fTileU;
        const float v = i == m_nHoverNode && i != m_nMoveNode ? fTileV : 0.0f;
        pRenderer->DrawTexturedQuad(rc, m_pTex, dwColor, u, v, u + fTileU, v + fTileV);
    }
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameGraphLevelObject::WriteRecord(CGRecordWriter& out)
{
    // These fields follow what the base writes, and ReadRecord must read them in the same order.
    out.Vector3(m_vScale).Float(m_fAngleZ).String(m_strTexFilename).String(m_strSndEffectFilename);
    out.Float(m_vTexTileSize.x).Float(m_vTexTileSize.y).Float(m_vRealTileSize.x).Float(m_vRealTileSize.y);
    out.Float(m_fRadius).Int(m_nGenerateShift).Int(m_nEmptyNode).Int(m_nWrongCount);
    out.Int(m_arrNodes.GetCount());
    for (int i = 0; i < m_arrNodes.GetCount(); ++i)
    {
        CGGraphNode* pNode = m_arrNodes.GetAt(i);
        out.Int(CGGraphNode::VERSION).Int(pNode->m_nCurID).Int(pNode->m_nTrueID).Rect(pNode->m_rcNode);
        out.Int(static_cast<std::int32_t>(pNode->m_arrNeighbours.size()));
        for (std::int32_t nNeighbour : pNode->m_arrNeighbours)
            out.Int(nNeighbour);
    }
}

// The version argument is not consulted, and neither is each node's own version word after it is
// read.
void CGGameGraphLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                        CGSndManager* pSndManager)
{
    in.Vector3(m_vScale).Float(m_fAngleZ).String(m_strTexFilename).String(m_strSndEffectFilename);
    in.Float(m_vTexTileSize.x).Float(m_vTexTileSize.y).Float(m_vRealTileSize.x).Float(m_vRealTileSize.y);
    in.Float(m_fRadius).Int(m_nGenerateShift).Int(m_nEmptyNode).Int(m_nWrongCount);
    std::int32_t nNodes = 0;
    // The node count is checked against the bytes left, at least NODE_MIN_BYTES each, before any
    // node is built.
    if (!in.Int(nNodes).Ok() || !GEMiniGame_CheckElementCount(in, nNodes, NODE_MIN_BYTES, GetClassName()))
        return;
    for (std::int32_t i = 0; i < nNodes && in.Ok(); ++i)
    {
        auto* pNode = new CGGraphNode();
        std::int32_t nNodeVersion = 0, nNeighbours = 0;
        in.Int(nNodeVersion)
            .Int(pNode->m_nCurID)
            .Int(pNode->m_nTrueID)
            .Rect(pNode->m_rcNode)
            .Int(nNeighbours);
        // Neighbours are checked at four bytes each. A node whose read failed is not appended, and
        // the Release below frees it.
        if (in.Ok() && GEMiniGame_CheckElementCount(in, nNeighbours, 4, GetClassName()))
        {
            pNode->m_arrNeighbours.assign(static_cast<std::size_t>(nNeighbours), 0);
            for (std::int32_t& nNeighbour : pNode->m_arrNeighbours)
                in.Int(nNeighbour);
        }
        if (in.Ok())
            m_arrNodes.AppendRef(pNode);
        pNode->Release();
    }
    // The count follows from the tiles read: a stored count that disagrees would leave a game that
    // never ends (or one that takes clicks once whole).
    m_nWrongCount = CountWrong();
    // A failed stream keeps the nodes read so far and the recount, but loads no texture or sound.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    CreateSounds();
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameGraphLevelObject::FindField(LPCWSTR pszName)
{
    // Fields not listed here, including the position, the tile sizes and the node array, are
    // handled by the base or by SetParam and GetParam below.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_Angle:
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_TexFilename:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Radius:
        return SEditParamField::Float(m_fRadius);
    case EParam_SndFilename:
        return SEditParamField::FileName(m_strSndEffectFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_GenerateShift:
        return SEditParamField::Int(m_nGenerateShift);
    case EParam_EditingMode:
        return SEditParamField::Bool(m_blEditingMode);
    default:
        return TGElementArrayParams::FindField(pszName);
    }
}

bool CGGameGraphLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TexTileSize:
    case EParam_RealTileSize:
        // A value of the wrong type falls through to the base instead of being rejected here.
        if (value.m_nType != EGParamType_Vector2)
            break;
        (s_Table.IndexOf(pszName) == EParam_TexTileSize ? m_vTexTileSize : m_vRealTileSize) =
            value.m_vVector2;
        return true;
    default:
        break;
    }
    return TGElementArrayParams::SetParam(pszName, value);
}

bool CGGameGraphLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TexTileSize:
        value.SetVector2(m_vTexTileSize);
        return true;
    case EParam_RealTileSize:
        value.SetVector2(m_vRealTileSize);
        return true;
    default:
        return TGElementArrayParams::GetParam(pszName, value);
    }
}

int CGGameGraphLevelObject::FindButton(LPCWSTR pszName)
{
    // Maps the two editor buttons to the game's Init and Skip actions.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    default:
        return EGGameButton_None;
    }
}

} // namespace GE20
