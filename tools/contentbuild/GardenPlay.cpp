#include "GardenPlay.h"

#include <string>
#include <utility>

#include "Canvas.h"
#include "LevelBuilder.h"
#include "LevelRules.h"
#include "SceneObjectContent.h"
#include "StartupData.h"
#include "level/AddToInventoryEvent.h"
#include "level/CounterEvent.h"
#include "level/LogicVariable.h"
#include "level/SetLetter.h"
#include "level/ShowDialogEvent.h"
#include "objects/CounterLevelObject.h"

namespace contentbuild
{

using namespace GE20;
using namespace garden;

namespace
{

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr DWORD SHOWN = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD CLICKABLE = SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick;
constexpr float ITEM_Z = 10.0f;

// ---- Pictures ----

CCanvas Padlock()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 22.0f, 16.0f, 0xFF8C8C96u);
    c.FillCircle(32.0f, 22.0f, 10.0f, CLEAR);
    c.FillRect(12, 26, 40, 32, 0xFFC8A030u);
    c.FillCircle(32.0f, 40.0f, 5.0f, 0xFF3A2A10u);
    return c;
}

// The garden gate in its frame, with the orchard seen between its bars: an orange evening sky over the
// grass, and an apple tree.
CCanvas Gate()
{
    constexpr std::uint32_t WOOD = 0xFF000000u | GATE_WOOD_COLOUR;
    constexpr std::uint32_t DARK = 0xFF3A2412u;
    CCanvas c(128, 128);
    c.VerticalGradient(0xFFF2A65Au, 0xFFF7E0B0u);
    c.FillRect(0, 84, 128, 44, 0xFF6A9A40u);
    c.FillRect(58, 50, 12, 40, 0xFF5A3A20u);
    c.FillCircle(64.0f, 42.0f, 26.0f, 0xFF3F7A30u);
    for (const auto& [x, y] : {std::pair{54.0f, 36.0f}, {72.0f, 46.0f}, {66.0f, 28.0f}})
        c.FillCircle(x, y, 4.0f, 0xFF000000u | APPLE_COLOUR);
    // Posts, the top and bottom rails, the bars, and the lock plate with its keyhole.
    for (int x : {0, 114})
    {
        c.FillRect(x, 0, 14, 128, DARK);
        c.FillRect(x + 2, 0, 10, 128, WOOD);
    }
    for (int y : {6, 104})
    {
        c.FillRect(14, y, 100, 12, DARK);
        c.FillRect(14, y + 2, 100, 8, WOOD);
    }
    for (int x = 26; x < 110; x += 18)
    {
        c.FillRect(x, 18, 8, 86, DARK);
        c.FillRect(x + 1, 18, 6, 86, WOOD);
    }
    c.FillRect(50, 52, 28, 28, DARK);
    c.FillRect(52, 54, 24, 24, 0xFF000000u | GATE_LOCK_COLOUR);
    c.FillCircle(64.0f, 62.0f, 4.0f, DARK);
    c.FillRect(62, 62, 4, 10, DARK);
    return c;
}

// A wooden sign on its post with an arrow pointing back to the garden.
CCanvas BackSign()
{
    CCanvas c(128, 64, CLEAR);
    c.FillRect(58, 36, 12, 26, 0xFF5A3A20u);
    c.FillPolygon({2, 20, 30, 2, 30, 10, 124, 10, 124, 30, 30, 30, 30, 38}, 0xFF3A2412u);
    c.FillPolygon({8, 20, 28, 7, 28, 13, 120, 13, 120, 27, 28, 27, 28, 33}, 0xFFC8944Au);
    return c;
}

// A round close button: a white cross on dark red.
CCanvas CloseButton()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 29.0f, 0xFF3A1410u);
    c.FillCircle(32.0f, 32.0f, 26.0f, 0xFFB83A2Au);
    c.FillPolygon({18, 22, 22, 18, 46, 42, 42, 46}, 0xFFFFF4E8u);
    c.FillPolygon({42, 18, 46, 22, 22, 46, 18, 42}, 0xFFFFF4E8u);
    return c;
}

CCanvas Apple(std::uint32_t argb)
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 36.0f, 24.0f, argb);
    c.FillRect(31, 6, 3, 12, 0xFF5A3A20u);
    return c;
}

CCanvas AppleSilhouette()
{
    return Apple(0x80303030u);
}

CCanvas AppleRed()
{
    return Apple(0xFF000000u | APPLE_COLOUR);
}

CCanvas Flower()
{
    CCanvas c(64, 64, CLEAR);
    for (int i = 0; i < 5; ++i)
        c.FillCircle(32.0f + (i % 2 ? 12.0f : -12.0f) * (i / 2 ? 0.5f : 1.0f), 26.0f + 8.0f * (i % 3), 10.0f,
                     0xFFF07AB0u);
    c.FillCircle(32.0f, 32.0f, 7.0f, 0xFFF8D040u);
    return c;
}

CCanvas Stone()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 38.0f, 20.0f, 0xFF8A8A80u);
    c.FillCircle(26.0f, 32.0f, 6.0f, 0xFFA8A89Cu);
    return c;
}

CCanvas Basket()
{
    CCanvas c(64, 64, CLEAR);
    c.FillRect(10, 30, 44, 28, 0xFF9A6A30u);
    for (float x : {22.0f, 32.0f, 42.0f})
        c.FillCircle(x, 28.0f, 8.0f, 0xFF000000u | APPLE_COLOUR);
    return c;
}

CCanvas InventoryBar()
{
    CCanvas c(512, 64);
    c.VerticalGradient(0xFF4A3A2Au, 0xFF2A2018u);
    c.FrameRect(0, 0, 512, 64, 3, 0xFF1A140Eu);
    return c;
}

// ---- The scenes ----

// The door opens the shed; the key there flies into the inventory; the close button, or a click
// anywhere else, closes the shed.
void AddShedPlay(CLevelBuilder& b, const SGardenFrames& f)
{
    Passage(f.garden, u"rect_shed_door", u"open shed", u"Root\\Garden\\Shed");
    SetHoverCursor(b, f.garden, u"rect_shed_door", startup::USE_CURSOR);
    SetFlags(b, f.shed, u"key", CLICKABLE);
    SetHoverCursor(b, f.shed, u"key", startup::TAKE_CURSOR);
    auto* pTake = Routed(new CGAddToInventoryEvent(), u"key to inventory", EGEventFrameAddr_ToSystem,
                         EGEventHandler_ToSystem);
    pTake->m_strFlyLOID.Assign(u"key");
    pTake->m_strNewLOID.Assign(KEY_ITEM);
    pTake->m_nInvPosType = EGEventInvPos_Last;
    Rule(f.shed, u"take key", {NewLetter(u"key")}, {},
         {pTake, SystemCommand(EGCEC_DelTarget, u"shed done", TARGET_SHED)});
    // The button's rule comes first: a hint once the key is taken marks the button.
    CGLevelObject* pClose = b.Picture(f.shed, u"shed_close", u"close_button.png", 40.0f, 40.0f, SHED_CLOSE_X,
                                      SHED_CLOSE_Y, -30.0f, CLICKABLE);
    SetHoverCursor(b, pClose, startup::USE_CURSOR);
    Passage(f.shed, u"shed_close", u"close shed by its button", u"Root\\Garden");
    Passage(f.shed, u"rect_shed_close", u"close shed", u"Root\\Garden");

    // The key as an inventory item, shown once it has landed; it can be dragged.
    CGLevelObject* pKey =
        b.Picture(f.root, KEY_ITEM, u"shed_key.png", 64.0f, 32.0f, KEY_ITEM_X, KEY_ITEM_Y, ITEM_Z,
                  EGLevObjFlag_Enable | EGLevObjFlag_DragAndDrop | EGLevObjFlag_UILogicDrag);
    b.Check(CPropertySet(*pKey).Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_InventoryItems));
}

// The gate leads to the orchard, locked until the key is used on it.
void AddGatePlay(CLevelBuilder& b, const SGardenFrames& f)
{
    b.Picture(f.garden, u"gate", u"garden_gate.png", GATE_W, GATE_H, GATE_X, GATE_Y, 45.0f);
    SetFlags(b, f.garden, u"rect_orchard_path", CLICKABLE | EGLevObjFlag_DragPair | EGLevObjFlag_UILogicDrag);
    SetHoverCursor(b, f.garden, u"rect_orchard_path", startup::USE_CURSOR);
    b.Variable(f.root, EGLogicVarKind_Plain, u"gate_open");

    auto* pUnlock = Routed(new CGCmdEvent(EGCEC_UnlockFrame), u"unlock orchard", EGEventFrameAddr_ToFramePath,
                           EGEventHandler_ToFrame);
    pUnlock->m_strFrameID.Assign(u"Root\\Orchard");
    auto* pSay =
        Routed(new CGShowDialogEvent(), u"gate opened", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
    pSay->m_strLocID.Assign(u"txt_gate_opened");
    pSay->m_nPosSrc = EGEventPosSrc_LastMouseClick;
    Rule(f.garden, u"unlock gate", {NewLetter(KEY_ITEM), NewLetter(u"rect_orchard_path")},
         {NewLetter(u"rect_orchard_path"), NewLetter(u"gate_open")},
         {pUnlock, pSay, SystemCommand(EGCEC_DelTarget, u"gate done", TARGET_GATE)});
    // Through the gate to the orchard: once open, a hint points at it; before, the click meets the
    // orchard's lock and its message.
    Rule(f.garden, u"go orchard", {NewLetter(u"rect_orchard_path"), NewLetter(u"gate_open")},
         {NewLetter(u"rect_orchard_path"), NewLetter(u"gate_open")}, {GoTo(u"Root\\Orchard")});
    Passage(f.garden, u"rect_orchard_path", u"try the gate", u"Root\\Orchard", false);

    b.Check(CPropertySet(*f.orchard)
                .Int(u"m_nFlags", EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_Locked)
                .String(u"m_strLockedDialogText", u"txt_orchard_locked")
                .String(u"m_strOnCloseSetActiveFramePath", u"Root\\Garden"));
    b.Picture(f.orchard, CGLevelFrame::LOCK_OBJECT, u"padlock.png", 64.0f, 64.0f, 400.0f, 250.0f, -50.0f);
    SetFlags(b, f.orchard, CGLevelFrame::LOCK_OBJECT, 0);
}

// A counter event that adds the value to the number or counter of that name in the sending frame.
CGCounterEvent* CountEvent(const char16_t* pszName, const char16_t* pszTarget, int nValue)
{
    auto* pCount = Routed(new CGCounterEvent(), pszName, EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID);
    pCount->m_strLOID.Assign(pszTarget);
    pCount->m_nValue = nValue;
    return pCount;
}

// The apples fly onto their silhouette counter, each counted by the orchard's counter (and the number
// of apples left); at the last the basket takes the silhouette's place and, once it has landed, the
// level is solved.
void AddOrchardPlay(CLevelBuilder& b, const SGardenFrames& f)
{
    auto* pDone = new CGPredicate();
    for (int i = 0; i < APPLE_COUNT; ++i)
    {
        const std::u16string name = u"apple_" + std::u16string(1, static_cast<char16_t>(u'1' + i));
        const std::u16string picked = u"picked_" + name;
        CGLevelObject* pApple = b.Picture(f.orchard, name.c_str(), u"apple.png", 48.0f, 48.0f, APPLE_X[i],
                                          APPLE_Y, -10.0f, CLICKABLE);
        SetHoverCursor(b, pApple, startup::TAKE_CURSOR);
        b.Variable(f.root, EGLogicVarKind_Plain, picked.c_str());
        auto* pFly = Routed(new CGAutoReplaceLOEvent(), u"apple flies", EGEventFrameAddr_ToSystem,
                            EGEventHandler_ToLOID);
        pFly->m_strLOID.Assign(name.c_str());
        pFly->m_blCutPrefix = false;
        pFly->m_strReplacedLOIDSuff.Assign(u"_sil");
        pFly->m_strNewLOIDSuff.Assign(u"_inv");
        // The counter counts the apple as it is clicked: the apple takes off at once.
        pFly->m_nSysReplaceLOAddr = EGEventTemplateAddr_ByObjectID;
        pFly->m_strSysReplaceLOID.Assign(REPLACE_AT_ONCE);
        Rule(f.orchard, (u"pick " + name).c_str(), {NewLetter(name.c_str()), NewLetter(u"gate_open")},
             {NewLetter(u"gate_open"), NewLetter(picked.c_str())},
             {pFly, CountEvent(u"apple counted", u"counter_apples", 1),
              CountEvent(u"apples left", u"num_apples_left", -1)});
        pDone->AddLeftLetter(NewLetter(picked.c_str()));
    }
    // The ending lives in the root frame, which ticks and takes part in the logic whichever scene is
    // shown: the player may leave the orchard while the basket lands.
    b.Variable(f.root, EGLogicVarKind_Timered, u"apples_done", BASKET_LANDED_S, BASKET_LANDED_S);
    pDone->m_strName.Assign(u"apples picked");
    pDone->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Once;
    pDone->AddRightLetter(NewLetter(u"apples_done"));
    pDone->m_arrEvents.Append(SystemCommand(EGCEC_DelTarget, u"apples done", TARGET_APPLES));
    f.root->AddPredicate(pDone);
    AutoRule(f.root, u"garden solved", {NewLetter(u"apples_done")}, {}, {LevelComplete()});
    SetHoverCursor(b,
                   b.Picture(f.orchard, u"orchard_back", u"orchard_back.png", 96.0f, 64.0f, ORCHARD_BACK_X,
                             ORCHARD_BACK_Y, -20.0f, CLICKABLE),
                   startup::USE_CURSOR);
    Passage(f.orchard, u"orchard_back", u"leave orchard", u"Root\\Garden");

    CGLevelObject* pCounter = GELevel_CreateLevelObject(EGLevObjClass_Counter);
    b.Check(CPropertySet(*pCounter)
                .String(u"m_nOBJID", APPLE_COUNTER)
                .Vector(u"m_vPos", APPLE_SILHOUETTE_X, APPLE_SILHOUETTE_Y, ITEM_Z)
                .String(u"m_strFontName", u"sans16")
                .Int(u"m_nCounterPosType", EGCounterPosType_RightBottom)
                .Int(u"m_nValue", APPLE_COUNT)
                .Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_SilhouetteItems)
                .Int(u"m_nAvailableFlags", static_cast<int>(SHOWN | GELEVOBJ_DEFAULT_AVAILABLE))
                .Int(u"m_nFlags", static_cast<int>(SHOWN)));
    b.Picture(pCounter, u"apple_sil_picture", u"apple_silhouette.png", 48.0f, 48.0f, 0.0f, 0.0f, 0.0f);
    f.root->AddObject(pCounter);
    pCounter->Release();
    CGLevelObject* pBasket = b.Picture(f.root, BASKET_ITEM, u"basket.png", 48.0f, 48.0f, APPLE_SILHOUETTE_X,
                                       APPLE_SILHOUETTE_Y, ITEM_Z, EGLevObjFlag_Enable);
    b.Check(CPropertySet(*pBasket).Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_InventoryItems));
}

// The flowers and the stone only brighten the lawn: the border shows the garden's inventory, so the
// garden keeps no I-spy list (the river has one).
void AddLawn(CLevelBuilder& b, const SGardenFrames& f)
{
    const struct
    {
        const char16_t* name;
        const char16_t* texture;
        float x, y;
    } items[] = {
        {u"flower_1", u"flower.png", 300.0f, 420.0f},
        {u"flower_2", u"flower.png", 520.0f, 440.0f},
        {u"stone_1", u"stone.png", 250.0f, 540.0f},
    };
    for (const auto& item : items)
        b.Picture(f.garden, item.name, item.texture, 40.0f, 40.0f, item.x, item.y, 20.0f);
}

// The welcome shows the three targets; the list shows the newest first, so they come in reverse, the
// first to do at the top.
void AddTargets(CLevelBuilder& b, const SGardenFrames& f)
{
    CGPredicate* pWelcome = f.garden->FindPredicate(u"welcome");
    if (!pWelcome)
    {
        b.Require(false);
        return;
    }
    for (const char16_t* pszTarget : {TARGET_APPLES, TARGET_GATE, TARGET_SHED})
        pWelcome->m_arrEvents.Append(SystemCommand(EGCEC_AddTarget, u"show target", pszTarget));
}

} // namespace

bool WriteGardenPlayPictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
                                          {"garden_gate.png", Gate},
                                          {"close_button.png", CloseButton},
                                          {"orchard_back.png", BackSign},
                                          {"padlock.png", Padlock},
                                          {"apple.png", AppleRed},
                                          {"apple_silhouette.png", AppleSilhouette},
                                          {"flower.png", Flower},
                                          {"stone.png", Stone},
                                          {"basket.png", Basket},
                                          {"inventory_bar.png", InventoryBar},
                                      });
}

void AddGardenPlay(CLevelBuilder& b, const SGardenFrames& f)
{
    // Drawn with the root frame while no HUD inventory shows it; no inventory takes it as an item.
    CGLevelObject* pBar =
        b.Picture(f.root, u"inventory_bar", u"inventory_bar.png", 800.0f, 64.0f, 400.0f, 568.0f, 50.0f);
    b.Check(CPropertySet(*pBar).Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_NoArrangeableItems));
    // The garden's rules in the order a hint weighs them: the gate (once the key is in the inventory,
    // then once it is open) before the shed's door.
    AddGatePlay(b, f);
    AddShedPlay(b, f);
    AddOrchardPlay(b, f);
    AddLawn(b, f);
    AddTargets(b, f);
    // The tree talks when clicked.
    SetFlags(b, f.garden, u"tree", SHOWN | EGLevObjFlag_OnClickShowModalDialog);
    SetHoverCursor(b, f.garden, u"tree", startup::USE_CURSOR);
}

} // namespace contentbuild
