/*
 * Runs a gear-chain puzzle: a list of gears, each either fixed on its own axle or draggable, must
 * end up with every axle holding a gear that meshes with the gear on the axle before it. Init
 * builds one axle per gear, seats the gears, and checks the chain. The mouse handlers then let the
 * player pick up draggable gears and drop them onto free axles, with the chain rechecked each time
 * a gear is seated. DriveTrain turns gear 0 every tick and makes each meshed gear follow it by
 * tooth ratio. The editing modes reuse the same handlers to turn gears (which re-lays the axles
 * through RecalcPositions), move default positions or set rest angles. WriteRecord and ReadRecord
 * must keep the same field order, and the later play-state blocks are read only for newer record
 * versions.
 */
#include "minigames/GameGearWheelLevelObject.h"

#include <cmath>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr float PI = 3.1415927f;
// Pointer travel that turns a gear by one radian in the editing modes.
constexpr float TRAVEL_PER_RADIAN = 50.0f;
// The class id a drawable geometry property answers.
constexpr int GEOMETRY_CLASS_ID = 0x300;
// The fewest bytes of a gear record (its presence word) and of an axis record.
constexpr int WHEEL_MIN_BYTES = 4;
// Matches the three fields WriteRecord stores for each axle: a position vector, a gear index and a
// rest angle.
constexpr int AXIS_BYTES = 20;

// ---- The gear's properties ----

enum EWheelParam
{
    // Values are positions in s_WheelEntries, as returned by IndexOf, so the order here must
    // follow the table's order.
    EWheelParam_Tooth = 0,
    EWheelParam_AxisPos,
    EWheelParam_DefPos,
    EWheelParam_Drag,
    EWheelParam_Geometry,
};

// The Geometry entry is an object that FindField does not return; SetParam and GetParam handle it
// themselves.
const SEditParamEntry s_WheelEntries[] = {
    {u"m_nTooth", EGParamType_Int, u"Amount of Tooth"},
    {u"m_vAxisPos", EGParamType_Vector3, u"Axis Position"},
    {u"m_vDefPos", EGParamType_Vector3, u"Default Position"},
    {u"m_blDrag", EGParamType_Bool, u"Drag"},
    {u"m_pGeometry", EGParamType_Object, u"Geometry"},
};
const CEditParamTable s_WheelTable(s_WheelEntries);

// ---- The game's properties ----

enum EParam
{
    // Starts at 1 because entry 0 of s_Entries is the group opener, so IndexOf gives "m_nMode" the
    // value 1.
    EParam_Mode = 1,
    EParam_Pos,
    EParam_GameRect,
    EParam_Module,
    EParam_AxisTex,
    EParam_AxisRect,
    EParam_Wheels,
    EParam_PosEpsilon,
    EParam_HookEpsilon,
    EParam_Snd,
    EParam_RecalcPos,
    EParam_Init,
    EParam_Skip,
};

// The order of entries must match EParam; the group markers at each end take indices 0 and 14.
const SEditParamEntry s_Entries[] = {
    {u"GearWheel Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_nMode", EGParamType_Enum, u"Editing Mode"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_fModule", EGParamType_Float, u"Module"},
    {u"m_strAxisTexFilename", EGParamType_FileName, u"Axis Texture Filename"},
    {u"m_rcAxis", EGParamType_Rect, u"Game Axis"},
    {u"m_arrWheels", EGParamType_Array, u"Gear Wheels"},
    {u"m_fPosEpsilon", EGParamType_Float, u"Pos Epsilon"},
    {u"m_fHookEpsilon", EGParamType_Float, u"Hook Epsilon"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_btnRecalcPos", EGParamType_Button, u"Recalc Positions"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip Game"},
    {u"__GearWheel Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Paired with s_ModeValues by position: the first name shows EGGearMode_Play, and so on.
const LPCWSTR s_ModeNames[] = {u"Plaing", u"Set Axis Pos", u"Set Default Pos", u"Set Default Angle"};
const int s_ModeValues[] = {EGGearMode_Play, EGGearMode_SetAxisPos, EGGearMode_SetDefaultPos,
                            EGGearMode_SetDefaultAngle};
const SEditParamEnum s_Modes = GEParams_MakeEnum(s_ModeNames, s_ModeValues);

// Passed to the base class and to the record helpers as this object's label.
constexpr LPCWSTR WHO = u"CGGameGearWheelLevelObject";

// A flag stored as four bytes: the first is the flag, the other three are written as 0.
bool ReadFlagWord(CGRecordReader& in)
{
    // Starts at zero, so the flag reads as false if the read leaves the word untouched.
    std::int32_t nWord = 0;
    in.Int(nWord);
    // Only the low byte counts; for example, a word of 0x100 reads as false.
    return (nWord & 0xFF) != 0;
}

// The extra half tooth of a gear on an odd axis, so that its teeth fall between its neighbour's; none
// for a gear without teeth.
float HalfToothTurn(int nAxis, int nTooth)
{
    // Example: on axle 1 with 12 teeth the extra turn is PI/12, half of the 2*PI/12 tooth pitch. A
    // negative axle index such as -1 also counts as odd, because -1 % 2 is -1.
    return nAxis % 2 != 0 && nTooth != 0 ? PI / static_cast<float>(nTooth) : 0.0f;
}

// Whether the local point lies on the gear's round body: within its tip circle, the pitch radius
// (module x teeth / 2) and one module beyond it; the depth there is the gear's. A gear without a
// drawable is never hit.
bool IsOnWheelBody(const CGGearWheel& wheel, float x, float y, float fModule, float* pZ)
{
    if (!wheel.m_pGeometry)
        return false;
    // fabs keeps the radius positive for a negative tooth count or module. Example: 20 teeth with
    // module 2 give a pitch radius of 20 and a tip radius of 22.
    const float fTip = std::fabs(static_cast<float>(wheel.m_nTooth) * fModule * 0.5f) + std::fabs(fModule);
    const float dx = x - wheel.m_vCurPos.x, dy = y - wheel.m_vCurPos.y;
    // Written as a negated <=, so a NaN distance counts as a miss. Only x and y are tested.
    if (!(dx * dx + dy * dy <= fTip * fTip))
        return false;
    *pZ = wheel.m_vCurPos.z;
    return true;
}

// The distance between the centres of two meshing gears: the module times the sum of their teeth over
// two. The teeth are added as floats: two counts a record holds need not fit an int together.
float MeshDistance(const CGGearWheel& a, const CGGearWheel& b, float fModule)
{
    // Example: 10 and 20 teeth with module 2 give (10 + 20) * 2 * 0.5 = 30.
    return (static_cast<float>(a.m_nTooth) + static_cast<float>(b.m_nTooth)) * fModule * 0.5f;
}

} // namespace

// ---- CGGearWheel --------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGearWheel, TGEditParamFields<CEditParams>, s_WheelTable);

CGGearWheel::~CGGearWheel()
{
    // Drops the geometry reference the gear holds.
    GERef_Reset(m_pGeometry);
}

void CGGearWheel::SetGeometry(CGExpSimpleGeometryR* pGeometry)
{
    // Replaces the held geometry through the shared reference helper, the same one the destructor
    // resets with.
    GERef_Set(m_pGeometry, pGeometry);
}

int CGGearWheel::GetParamClassID(LPCWSTR pszName)
{
    // Only the Geometry property answers a class id; every other name gives 0.
    return s_WheelTable.IndexOf(pszName) == EWheelParam_Geometry ? GEOMETRY_CLASS_ID : 0;
}

SEditParamField CGGearWheel::FindField(LPCWSTR pszName)
{
    // Geometry has no plain field here (it falls to the empty default), so the base's field-driven
    // code cannot write it directly.
    switch (s_WheelTable.IndexOf(pszName))
    {
    case EWheelParam_Tooth:
        return SEditParamField::Int(m_nTooth);
    case EWheelParam_AxisPos:
        return SEditParamField::Vector3(m_vAxisPos);
    case EWheelParam_DefPos:
        return SEditParamField::Vector3(m_vDefPos);
    case EWheelParam_Drag:
        return SEditParamField::Bool(m_blDrag);
    default:
        // Unknown names give an empty field.
        return {};
    }
}

bool CGGearWheel::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Every name except Geometry goes through the base's field handling, which relies on
    // FindField.
    if (s_WheelTable.IndexOf(pszName) != EWheelParam_Geometry)
        return TGEditParamFields<CEditParams>::SetParam(pszName, value);
    // Geometry is accepted only from an object-typed value; any other type is refused.
    return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pGeometry);
}

bool CGGearWheel::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_WheelTable.IndexOf(pszName) != EWheelParam_Geometry)
        return TGEditParamFields<CEditParams>::GetParam(pszName, value);
    // Always succeeds, even when the gear has no geometry.
    value.SetObject(m_pGeometry);
    return true;
}

// ---- CGGameGearWheelLevelObject: making and editing ------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameGearWheelLevelObject, TGElementArrayParams, s_Table);

CGGameGearWheelLevelObject::CGGameGearWheelLevelObject()
    : TGElementArrayParams(EGLevObjClass_GameGearWheel, WHO)
{
    // Registers the file name with the texture slot and the sound slot; they are loaded later by
    // LoadTextures and CreateSounds in ReadRecord.
    AddTexture(m_strAxisTexFilename, m_pAxisTexture);
    AddSound(m_strSndFilename, m_pHookSound);
}

CGGameGearWheelLevelObject::~CGGameGearWheelLevelObject()
{
    // The qualified call runs this class's Clear during destruction.
    CGGameGearWheelLevelObject::Clear();
}

void CGGameGearWheelLevelObject::Clear()
{
    // The hold is released before the gears are freed, so m_nHeld never refers to a released gear.
    // Axles are cleared last, so no axle keeps an index into the emptied array.
    ReleaseHeld();
    ReleaseTextures();
    ReleaseSounds();
    ReleaseResourceHolders();
    m_arrWheels.ReleaseAll();
    m_axes.clear();
}

TGElementArray<CGGearWheel>* CGGameGearWheelLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Only the gears property is an element array.
    return s_Table.IndexOf(pszName) == EParam_Wheels ? &m_arrWheels : nullptr;
}

int CGGameGearWheelLevelObject::AddArrayElement(LPCWSTR pszName)
{
    const int nIndex = TGElementArrayParams::AddArrayElement(pszName);
    // After a gear is added, the axles are re-laid so that the new gear's axle is placed at mesh
    // distance from the previous one.
    if (nIndex >= 0 && FindElementArray(pszName))
        RecalcPositions();
    return nIndex;
}

bool CGGameGearWheelLevelObject::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    const bool blRemoved = TGElementArrayParams::RemoveArrayElement(pszName, nIndex);
    if (blRemoved && FindElementArray(pszName))
    {
        // Removal shifts the indices, so a held index could now name another gear or lie past the
        // end.
        ReleaseHeld();
        RecalcPositions();
    }
    return blRemoved;
}

bool CGGameGearWheelLevelObject::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    const bool blSwapped = TGElementArrayParams::SwapArrayElements(pszName, nIndex1, nIndex2);
    // Swapping changes chain order, and every axle position depends on the gear before it.
    if (blSwapped && FindElementArray(pszName))
        RecalcPositions();
    return blSwapped;
}

void CGGameGearWheelLevelObject::OnTexturesLoaded()
{
    if (m_pAxisTexture)
        m_vAxisUV = m_pAxisTexture->GetUVScale();
}

// ---- The chain ----------------------------------------------------------------------------------

void CGGameGearWheelLevelObject::Init()
{
    // Builds one axle per gear at the same index. A fixed gear is placed on its own axle; a
    // draggable gear leaves its axle free (-1). m_nAxis mirrors the axle's gear so each side can
    // find the other.
    m_axes.clear();
    m_axes.reserve(static_cast<std::size_t>(m_arrWheels.GetCount()));
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        SGGearAxis axis;
        axis.vPos = pWheel->m_vAxisPos;
        axis.nWheel = pWheel->m_blDrag ? -1 : i;
        axis.fRestAngle = pWheel->m_fRestAngle;
        m_axes.push_back(axis);
        pWheel->m_nAxis = axis.nWheel;
        pWheel->m_fAngle = 0.0f;
    }
    // Gears are placed for the mode first, and hooking then overrides the position of any
    // draggable gear that starts on its axle.
    PlaceWheels();
    HookOnAxes();
    CheckChain();
}

void CGGameGearWheelLevelObject::PlaceWheels()
{
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        // Play resets every turn. SetDefaultAngle shows gears at their rest angle. The other
        // editing modes keep the current angle.
        switch (m_nMode)
        {
        case EGGearMode_Play:
            pWheel->m_vCurPos = pWheel->m_blDrag ? pWheel->m_vDefPos : pWheel->m_vAxisPos;
            pWheel->m_fAngle = 0.0f;
            break;
        case EGGearMode_SetAxisPos:
            pWheel->m_vCurPos = pWheel->m_vAxisPos;
            break;
        case EGGearMode_SetDefaultPos:
            pWheel->m_vCurPos = pWheel->m_blDrag ? pWheel->m_vDefPos : pWheel->m_vAxisPos;
            break;
        case EGGearMode_SetDefaultAngle:
            pWheel->m_vCurPos = pWheel->m_vAxisPos;
            pWheel->m_fAngle = pWheel->m_fRestAngle;
            break;
        default:
            break;
        }
    }
}

void CGGameGearWheelLevelObject::HookOnAxes()
{
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        // A draggable gear is seated at start only if its default position lies strictly within
        // m_fPosEpsilon of its own axle in both x and y. An epsilon of 0 or NaN never seats one.
        if (!pWheel->m_blDrag || !IsAxis(i) ||
            !(std::fabs(pWheel->m_vAxisPos.x - pWheel->m_vDefPos.x) < m_fPosEpsilon) ||
            !(std::fabs(pWheel->m_vAxisPos.y - pWheel->m_vDefPos.y) < m_fPosEpsilon))
            continue;
        m_axes[static_cast<std::size_t>(i)].nWheel = i;
        pWheel->m_nAxis = i;
        pWheel->m_vCurPos = pWheel->m_vAxisPos;
    }
    // Seating gears can complete the chain, so the chain is rechecked.
    CheckChain();
}

bool CGGameGearWheelLevelObject::Meshes(const CGGearWheel& a, const CGGearWheel& b) const
{
    // The distance includes z, so gears on different depths must account for that gap.
    const float dx = a.m_vCurPos.x - b.m_vCurPos.x, dy = a.m_vCurPos.y - b.m_vCurPos.y;
    const float dz = a.m_vCurPos.z - b.m_vCurPos.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Example: 10 and 20 teeth with module 2 need a 30 spacing; centres 30.4 apart with a hook
    // epsilon of 0.5 mesh.
    return std::fabs(MeshDistance(a, b, m_fModule) - d) < m_fHookEpsilon;
}

void CGGameGearWheelLevelObject::CheckChain()
{
    // Starts as complete and is cleared by the first gap. From then on every later gear is marked
    // unmeshed, because the mesh test requires m_blComplete.
    m_blComplete = true;
    CGGearWheel* pPrevious = nullptr;
    // The first axle must hold a gear; that gear counts as meshed, since it is the start of the
    // chain.
    if (!m_axes.empty() && IsWheel(m_axes.front().nWheel))
    {
        pPrevious = Wheel(m_axes.front().nWheel);
        pPrevious->m_blMeshed = true;
    }
    else
        m_blComplete = false;
    for (int i = 1; i < m_arrWheels.GetCount(); ++i)
    {
        // An axle with no gear (nWheel of -1) gives no gear here and breaks the chain.
        CGGearWheel* pWheel = IsAxis(i) ? Wheel(m_axes[static_cast<std::size_t>(i)].nWheel) : nullptr;
        if (!pWheel)
        {
            m_blComplete = false;
            continue;
        }
        if (m_blComplete && pPrevious && Meshes(*pPrevious, *pWheel))
            pWheel->m_blMeshed = true;
        else
        {
            pWheel->m_blMeshed = false;
            m_blComplete = false;
        }
        // Each axle's gear is compared with the gear on the axle before it. After a gap, pPrevious
        // stays on the last seated gear, but the chain is already incomplete.
        pPrevious = pWheel;
    }
    if (m_blComplete)
        RaiseSolvedFlags();
}

bool CGGameGearWheelLevelObject::TryHook(int nWheel)
{
    // Returns false for an index that names no gear, including -1 when nothing is held.
    CGGearWheel* pWheel = Wheel(nWheel);
    if (!pWheel)
        return false;
    for (std::size_t a = 0; a < m_axes.size(); ++a)
    {
        SGGearAxis& axis = m_axes[a];
        // Takes the first free axle whose position lies within m_fPosEpsilon of the gear in x and
        // y; depth is ignored here.
        if (axis.nWheel != -1 || !(std::fabs(axis.vPos.x - pWheel->m_vCurPos.x) < m_fPosEpsilon) ||
            !(std::fabs(axis.vPos.y - pWheel->m_vCurPos.y) < m_fPosEpsilon))
            continue;
        // Snaps the gear fully onto the axle, including z, and starts it unturned.
        pWheel->m_vCurPos = axis.vPos;
        pWheel->m_nAxis = static_cast<int>(a);
        pWheel->m_fAngle = 0.0f;
        axis.nWheel = nWheel;
        CheckChain();
        return true;
    }
    // No axle matched, so the gear's position is left as it was.
    return false;
}

void CGGameGearWheelLevelObject::PickWheel(int nWheel)
{
    // Any previous hold is let go first, so only one gear is held at a time.
    ReleaseHeld();
    CGGearWheel* pWheel = Wheel(nWheel);
    if (!pWheel)
        return;
    pWheel->m_fAngle = 0.0f;
    m_nHeld = nWheel;
    // Editing modes only mark the gear as held. In play, a seated gear is lifted off its axle,
    // which frees that axle for TryHook.
    if (m_nMode != EGGearMode_Play || pWheel->m_nAxis == -1)
        return;
    if (IsAxis(pWheel->m_nAxis))
        m_axes[static_cast<std::size_t>(pWheel->m_nAxis)].nWheel = -1;
    pWheel->m_nAxis = -1;
    pWheel->m_blMeshed = false;
}

int CGGameGearWheelLevelObject::FindWheelAt(float x, float y) const
{
    const int nCount = m_arrWheels.GetCount();
    // The first pass hit-tests each gear's drawn geometry, turned by m_fAngle and moved to its
    // current position; the pick helper chooses among hits using the depth each test reports.
    const int nOnArt =
        GEMiniGame_PickNearest(nCount,
                               [&](int i, float* pZ)
                               {
                                   const CGGearWheel* pWheel = Wheel(i);
                                   CGMatrix4 mtxTurn, mtxAt;
                                   mtxTurn.SetRotationZ(pWheel->m_fAngle);
                                   mtxAt.SetTranslationVec(pWheel->m_vCurPos);
                                   mtxTurn.MultiplyInPlace(mtxAt);
                                   return GEMiniGame_HitGeometry(pWheel->m_pGeometry, x, y, mtxTurn, pZ);
                               });
    if (nOnArt >= 0)
        return nOnArt;
    // Between the art's triangles (a hole at the hub, the seam of two triangles): a press anywhere on
    // the gear takes it.
    return GEMiniGame_PickNearest(nCount, [&](int i, float* pZ)
                                  { return IsOnWheelBody(*Wheel(i), x, y, m_fModule, pZ); });
}

void CGGameGearWheelLevelObject::DriveTrain(float fDt)
{
    // Gear 0 drives the train; an empty array does nothing.
    CGGearWheel* pDriver = Wheel(0);
    if (!pDriver)
        return;
    CGWorkMeter::Count(m_arrWheels.GetCount());
    // The driver turns by the elapsed time every tick, whether or not the chain is complete.
    pDriver->m_fAngle += fDt;
    for (int i = 1; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        // Only meshed gears follow the driver; the others keep their angle.
        if (!pWheel->m_blMeshed)
            continue;
        // Gears on odd axles turn against the driver.
        const float fSign = pWheel->m_nAxis % 2 != 0 ? -1.0f : 1.0f;
        // Example: a 10-tooth driver at 1 radian turns a 20-tooth gear on axle 1 to -0.5 radians.
        // A gear with zero teeth stays at 0.
        pWheel->m_fAngle = pWheel->m_nTooth != 0
                               ? fSign * pDriver->m_fAngle * static_cast<float>(pDriver->m_nTooth) /
                                     static_cast<float>(pWheel->m_nTooth)
                               : 0.0f;
    }
}

void CGGameGearWheelLevelObject::TurnWheel(int nWheel, float fDelta)
{
    CGGearWheel* pWheel = Wheel(nWheel);
    if (!pWheel)
        return;
    pWheel->m_fAngle += fDelta;
    // While axle positions are being set, the turn of this gear aims the axle after it, so the
    // positions are re-laid.
    if (m_nMode == EGGearMode_SetAxisPos)
        RecalcPositions();
}

void CGGameGearWheelLevelObject::RecalcPositions()
{
    // Each axle is placed at mesh distance from the previous gear's axle, in the direction of that
    // gear's angle. Example: previous axle at (0,0) with angle 0, teeth 10 and 20, module 2 gives
    // (30,0); an angle of PI/2 gives (0,30). Gear 0 never moves, and the changes carry forward
    // along the chain.
    for (int i = 1; i < m_arrWheels.GetCount(); ++i)
    {
        const CGGearWheel* pPrevious = Wheel(i - 1);
        CGGearWheel* pWheel = Wheel(i);
        const float d = MeshDistance(*pPrevious, *pWheel, m_fModule);
        pWheel->m_vAxisPos =
            CGVector3(pPrevious->m_vAxisPos.x + d * std::cos(pPrevious->m_fAngle),
                      pPrevious->m_vAxisPos.y + d * std::sin(pPrevious->m_fAngle), pPrevious->m_vAxisPos.z);
        pWheel->m_vCurPos = pWheel->m_vAxisPos;
    }
}

void CGGameGearWheelLevelObject::Skip()
{
    // Forces the solved state. Every gear that has an axle at its own index is seated there, and
    // every gear is marked meshed, with no mesh test.
    m_blComplete = true;
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        if (IsAxis(i))
        {
            pWheel->m_vCurPos = pWheel->m_vAxisPos;
            pWheel->m_nAxis = i;
        }
        pWheel->m_blMeshed = true;
    }
    RaiseSolvedFlags();
}

// ---- Mouse and time -----------------------------------------------------------------------------

bool CGGameGearWheelLevelObject::DropHeld(const CGVector2* pAt)
{
    CGGearWheel* pWheel = Wheel(m_nHeld);
    bool blHooked = false;
    // Dropped by a click: onto the free axle the player clicked, whatever point of the gear was taken.
    if (pWheel && pAt)
    {
        const CGVector3 vCarried = pWheel->m_vCurPos;
        pWheel->m_vCurPos = CGVector3(pAt->x, pAt->y, vCarried.z);
        blHooked = TryHook(m_nHeld);
        // The carried position is put back before the second attempt, so a failed click still lets
        // a gear that was carried onto an axle seat itself there.
        if (!blHooked)
            pWheel->m_vCurPos = vCarried;
    }
    if (!blHooked)
        blHooked = TryHook(m_nHeld);
    // A gear that finds no axle returns to its default position.
    if (!blHooked && pWheel)
        pWheel->m_vCurPos = pWheel->m_vDefPos;
    // The hold is always released, whether or not the gear was seated.
    ReleaseHeld();
    return blHooked;
}

CGVector2 CGGameGearWheelLevelObject::ToLocal(float x, float y) const
{
    // The inverse of the origin that Render passes to BeginDrawAt, so hit tests use the same
    // coordinates as drawing.
    return CGVector2(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top);
}

bool CGGameGearWheelLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // Once the chain is complete, play ignores presses.
    if (m_nMode == EGGearMode_Play && m_blComplete)
        return false;
    if (!IsWheel(m_nHeld))
    {
        // Recorded before the hit test, so that OnMouseMove measures its first delta from this
        // press.
        m_vLast = CGVector3(x, y, 0.0f);
        const CGVector2 vAt = ToLocal(x, y);
        const int nWheel = FindWheelAt(vAt.x, vAt.y);
        if (nWheel < 0)
            return false;
        // In play only draggable gears can be taken. A press on a fixed gear is still consumed,
        // but picks nothing.
        if (m_nMode != EGGearMode_Play || Wheel(nWheel)->m_blDrag)
        {
            PickWheel(nWheel);
            // Lifting a seated gear may break the chain, so it is rechecked.
            CheckChain();
        }
        return true;
    }
    // In play, a press while holding drops the gear; in the editing modes the hold ends on button
    // up instead.
    if (m_nMode != EGGearMode_Play)
        return false;
    const CGVector2 vAt = ToLocal(x, y);
    if (DropHeld(&vAt))
        GEMiniGame_PlaySound(m_pHookSound);
    return true;
}

bool CGGameGearWheelLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // m_vLast is updated even when nothing is held, so a later pick does not jump.
    const CGVector3 vDelta(x - m_vLast.x, y - m_vLast.y, 0.0f);
    m_vLast = CGVector3(x, y, 0.0f);
    CGGearWheel* pWheel = Wheel(m_nHeld);
    if (!pWheel)
        return true;
    switch (m_nMode)
    {
    case EGGearMode_Play:
        pWheel->m_vCurPos += vDelta;
        break;
    case EGGearMode_SetAxisPos:
    case EGGearMode_SetDefaultAngle:
    {
        // Example: a move of (30,40) travels 50 units, which is one radian; the turn is positive
        // because x grew.
        const float fTurn = std::sqrt(vDelta.x * vDelta.x + vDelta.y * vDelta.y) / TRAVEL_PER_RADIAN;
        TurnWheel(m_nHeld, vDelta.x > 0.0f ? fTurn : -fTurn);
        // Whatever the turn gives is kept as the rest angle, in both turning modes.
        pWheel->m_fRestAngle = pWheel->m_fAngle;
        break;
    }
    case EGGearMode_SetDefaultPos:
        pWheel->m_vDefPos += vDelta;
        pWheel->m_vCurPos = pWheel->m_vDefPos;
        break;
    default:
        break;
    }
    return true;
}

bool CGGameGearWheelLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    // Editing uses press, drag and release. Play keeps the gear held until the next press drops
    // it.
    if (m_nMode != EGGearMode_Play)
        ReleaseHeld();
    return true;
}

bool CGGameGearWheelLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Leaving with a gear in play drops it where it was carried; if no axle is there, it goes back
    // to its default position.
    if (m_nMode == EGGearMode_Play && IsWheel(m_nHeld))
        DropHeld(nullptr);
    ReleaseHeld();
    return true;
}

int CGGameGearWheelLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // The base update runs first, and its result is what this returns; the gear train advances
    // afterwards.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    DriveTrain(fDt);
    return nDone;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CGGameGearWheelLevelObject::DrawAxisImage(CGERenderer* pRenderer, const SGGearAxis& axis, DWORD dwColor)
{
    // Without a texture no axle is drawn.
    if (!m_pAxisTexture)
        return;
    CGRect rc = m_rcAxis;
    // The axle rectangle is defined around the origin and moved to the axle position.
    rc.OffsetVec3(axis.vPos);
    pRenderer->DrawTexturedQuad(rc, m_pAxisTexture, dwColor, 0.0f, 0.0f, m_vAxisUV.x, m_vAxisUV.y);
}

void CGGameGearWheelLevelObject::DrawWheel(CGERenderer* pRenderer, CGGearWheel& wheel, const CGVector3& vAt,
                                           float fAngle, float fAlpha)
{
    if (!wheel.m_pGeometry)
        return;
    // The same turn-then-move matrix that FindWheelAt hit-tests against, so the art and its hit
    // area agree.
    CGMatrix4 mtxTurn, mtxAt;
    mtxTurn.SetRotationZ(fAngle);
    mtxAt.SetTranslationVec(vAt);
    mtxTurn.MultiplyInPlace(mtxAt);
    // The world matrix is pushed and popped around the gear, and the transforms are applied after
    // each change, so later draws see the restored matrix.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxTurn);
    pRenderer->ApplyTransforms();
    wheel.m_pGeometry->SetAlpha(fAlpha);
    wheel.m_pGeometry->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
}

bool CGGameGearWheelLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const float fAlpha = GetAlpha();
    const DWORD dwColor = DrawColor();
    // Draws from the object position plus the game rect's top-left, which is the origin ToLocal
    // subtracts.
    BeginDrawAt(pRenderer, CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z));
    // In play, every axle image is drawn first, so axles show beneath free gears.
    if (m_nMode == EGGearMode_Play)
        for (const SGGearAxis& axis : m_axes)
            DrawAxisImage(pRenderer, axis, dwColor);
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        CGGearWheel& wheel = *Wheel(i);
        switch (m_nMode)
        {
        case EGGearMode_Play:
            // A gear off every axle is drawn unturned at its carried or default position.
            if (!IsAxis(wheel.m_nAxis))
            {
                DrawWheel(pRenderer, wheel, wheel.m_vCurPos, 0.0f, fAlpha);
                break;
            }
            // A seated gear shows its driven turn, plus its axle's rest angle and the half-tooth
            // offset of odd axles. Its axle image is then drawn again over it.
            DrawWheel(pRenderer, wheel, wheel.m_vCurPos,
                      wheel.m_fAngle + m_axes[static_cast<std::size_t>(wheel.m_nAxis)].fRestAngle +
                          HalfToothTurn(wheel.m_nAxis, wheel.m_nTooth),
                      fAlpha);
            DrawAxisImage(pRenderer, m_axes[static_cast<std::size_t>(wheel.m_nAxis)], dwColor);
            break;
        case EGGearMode_SetAxisPos:
        case EGGearMode_SetDefaultAngle:
            // In these modes each gear sits on its own axle, so its index sets the half-tooth
            // offset.
            DrawWheel(pRenderer, wheel, wheel.m_vAxisPos, wheel.m_fAngle + HalfToothTurn(i, wheel.m_nTooth),
                      fAlpha);
            break;
        case EGGearMode_SetDefaultPos:
            DrawWheel(pRenderer, wheel, wheel.m_vDefPos, 0.0f, fAlpha);
            break;
        default:
            break;
        }
    }
    EndDraw(pRenderer);
    return true;
}

void CGGameGearWheelLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The base restores its own resources first; each gear's geometry is then recreated.
    TGElementArrayParams::OnRecreateResources(pRenderer, nKind);
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = Wheel(i)->m_pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGameGearWheelLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base releases its own resources first; each gear's geometry is then released.
    TGElementArrayParams::OnFreeResources(pRenderer, nKind);
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = Wheel(i)->m_pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameGearWheelLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The game rect is written twice; ReadRecord reads it twice, so the two must change together.
    out.Rect(m_rcGame).Float(m_fModule).Rect(m_rcGame);
    out.Rect(m_rcAxis)
        .String(m_strAxisTexFilename)
        .Float(m_fPosEpsilon)
        .Float(m_fHookEpsilon)
        .String(m_strSndFilename);
    // Gear setup comes first: geometry, then teeth, axle and default positions, rest angle, and
    // the drag flag as a 1 or 0 word.
    GEMiniGame_WriteElements(
        out, m_arrWheels,
        [](CGRecordWriter& w, CGGearWheel* pWheel)
        {
            GEExp_WriteRenderGeometry(w, pWheel->m_pGeometry);
            w.Int(pWheel->m_nTooth).Vector3(pWheel->m_vAxisPos).Vector3(pWheel->m_vDefPos);
            w.Float(pWheel->m_fRestAngle).Int(pWheel->m_blDrag ? 1 : 0);
        });
    // Play state follows for each gear, in the same order as the setup block, because ReadRecord
    // pairs the two by position.
    for (int i = 0; i < m_arrWheels.GetCount(); ++i)
    {
        const CGGearWheel* pWheel = Wheel(i);
        out.Float(pWheel->m_fAngle)
            .Int(pWheel->m_blMeshed ? 1 : 0)
            .Int(pWheel->m_nAxis)
            .Vector3(pWheel->m_vCurPos);
    }
    // The axle count is stored so that ReadRecord from version 3 on knows how many axles follow.
    out.Int(static_cast<std::int32_t>(m_axes.size()));
    for (const SGGearAxis& axis : m_axes)
        out.Vector3(axis.vPos).Int(axis.nWheel).Float(axis.fRestAngle);
    out.IntBool(m_blComplete);
}

void CGGameGearWheelLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                            CGSndManager* pSndManager)
{
    in.Rect(m_rcGame).Float(m_fModule).Rect(m_rcGame);
    in.Rect(m_rcAxis)
        .String(m_strAxisTexFilename)
        .Float(m_fPosEpsilon)
        .Float(m_fHookEpsilon)
        .String(m_strSndFilename);
    // Read gears are appended after any already held, so the play state below starts at this
    // index.
    const int nFirstWheel = m_arrWheels.GetCount();
    if (!in.Ok() || !GEMiniGame_ReadElements(
                        in, WHEEL_MIN_BYTES, WHO,
                        [&](CGRecordReader& r)
                        {
                            // The local reference is dropped once the gear is appended, leaving
                            // the array's reference in place. If reading or appending fails, that
                            // reference is dropped all the same.
                            auto* pWheel = new CGGearWheel();
                            GEExp_ReadRenderGeometry(r, pRenderer, pWheel->m_pGeometry, WHO);
                            r.Int(pWheel->m_nTooth).Vector3(pWheel->m_vAxisPos).Vector3(pWheel->m_vDefPos);
                            r.Float(pWheel->m_fRestAngle);
                            pWheel->m_blDrag = ReadFlagWord(r);
                            const bool blRead = r.Ok() && m_arrWheels.AppendRef(pWheel);
                            pWheel->Release();
                            return blRead;
                        }))
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    CreateSounds();
    // Version 1 records end after the gear setup.
    if (nVersion < 2)
        return;
    // One play state was written for each gear read: the gears held before have none here.
    for (int i = nFirstWheel; i < m_arrWheels.GetCount() && in.Ok(); ++i)
    {
        CGGearWheel* pWheel = Wheel(i);
        in.Float(pWheel->m_fAngle);
        pWheel->m_blMeshed = ReadFlagWord(in);
        in.Int(pWheel->m_nAxis).Vector3(pWheel->m_vCurPos);
    }
    // Version 2 records hold no count, so the number of axles already held is used.
    std::int32_t nAxes = static_cast<std::int32_t>(m_axes.size());
    if (nVersion >= 3)
        in.Int(nAxes);
    // The count is checked against the record at AXIS_BYTES per axle before any axle is read.
    if (!in.Ok() || !GEMiniGame_CheckElementCount(in, nAxes, AXIS_BYTES, WHO))
        return;
    for (std::int32_t i = 0; i < nAxes && in.Ok(); ++i)
    {
        SGGearAxis axis;
        in.Vector3(axis.vPos).Int(axis.nWheel).Float(axis.fRestAngle);
        // Axles are appended to those already held, not put in their place.
        m_axes.push_back(axis);
    }
    in.IntBool(m_blComplete);
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameGearWheelLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Mode:
        // The mode is shown with the names and values paired in s_Modes.
        return SEditParamField::Enum(m_nMode, s_Modes);
    case EParam_Module:
        return SEditParamField::Float(m_fModule);
    case EParam_AxisTex:
        return SEditParamField::FileName(m_strAxisTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_PosEpsilon:
        return SEditParamField::Float(m_fPosEpsilon);
    case EParam_HookEpsilon:
        return SEditParamField::Float(m_fHookEpsilon);
    case EParam_Snd:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        // Position, the rects, the gears array and the buttons are not plain fields here; they are
        // left to the base and to FindRect and FindButton.
        return TGElementArrayParams::FindField(pszName);
    }
}

CGRect* CGGameGearWheelLevelObject::FindRect(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_GameRect:
        return &m_rcGame;
    case EParam_AxisRect:
        return &m_rcAxis;
    default:
        return nullptr;
    }
}

int CGGameGearWheelLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    case EParam_RecalcPos:
        // Recalc Positions is this object's own button, and PressButton handles it; Init and Skip
        // go to the base.
        return EGGameButton_Own;
    default:
        return EGGameButton_None;
    }
}

void CGGameGearWheelLevelObject::PressButton(int nButton)
{
    if (nButton == EGGameButton_Own)
        RecalcPositions();
    else
        TGElementArrayParams::PressButton(nButton);
}

void CGGameGearWheelLevelObject::OnParamSet(LPCWSTR pszName)
{
    // A change of mode moves the gears to the positions that mode shows; other properties do
    // nothing here.
    if (s_Table.IndexOf(pszName) == EParam_Mode)
        PlaceWheels();
}

} // namespace GE20
