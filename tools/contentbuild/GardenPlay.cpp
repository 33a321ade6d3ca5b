#include "GardenPlay.h"

#include "Canvas.h"
#include "LevelBuilder.h"
#include "LevelRules.h"
#include "level/AddToInventoryEvent.h"
#include "level/ISpyEvent.h"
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

// The door opens the shed; the key there flies into the inventory; a click elsewhere closes the shed.
void AddShedPlay(CLevelBuilder& b, const SGardenFrames& f)
{
    Passage(f.garden, u"rect_shed_door", u"open shed", u"Root\\Garden\\Shed");
    SetFlags(b, f.shed, u"key", CLICKABLE);
    auto* pTake = Routed(new CGAddToInventoryEvent(), u"key to inventory", EGEventFrameAddr_ToSystem,
                         EGEventHandler_ToSystem);
    pTake->m_strFlyLOID.Assign(u"key");
    pTake->m_strNewLOID.Assign(u"key_inv");
    pTake->m_nInvPosType = EGEventInvPos_Last;
    Rule(f.shed, u"take key", {NewLetter(u"key")}, {}, {pTake});
    Passage(f.shed, u"rect_shed_close", u"close shed", u"Root\\Garden");

    // The key as an inventory item, shown once it has landed; it can be dragged.
    CGLevelObject* pKey =
        b.Picture(f.root, u"key_inv", u"shed_key.png", 64.0f, 32.0f, KEY_ITEM_X, KEY_ITEM_Y, ITEM_Z,
                  EGLevObjFlag_Enable | EGLevObjFlag_DragAndDrop | EGLevObjFlag_UILogicDrag);
    b.Check(CPropertySet(*pKey).Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_InventoryItems));
}

// The gate leads to the orchard, locked until the key is dropped on it.
void AddGatePlay(CLevelBuilder& b, const SGardenFrames& f)
{
    SetFlags(b, f.garden, u"rect_orchard_path", CLICKABLE | EGLevObjFlag_DragPair | EGLevObjFlag_UILogicDrag);
    Passage(f.garden, u"rect_orchard_path", u"go orchard", u"Root\\Orchard");
    b.Variable(f.root, EGLogicVarKind_Plain, u"gate_open");

    auto* pUnlock = Routed(new CGCmdEvent(EGCEC_UnlockFrame), u"unlock orchard", EGEventFrameAddr_ToFramePath,
                           EGEventHandler_ToFrame);
    pUnlock->m_strFrameID.Assign(u"Root\\Orchard");
    auto* pSay =
        Routed(new CGShowDialogEvent(), u"gate opened", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
    pSay->m_strLocID.Assign(u"txt_gate_opened");
    pSay->m_nPosSrc = EGEventPosSrc_LastMouseClick;
    Rule(f.garden, u"unlock gate", {NewLetter(u"key_inv"), NewLetter(u"rect_orchard_path")},
         {NewLetter(u"rect_orchard_path"), NewLetter(u"gate_open")}, {pUnlock, pSay});

    b.Check(CPropertySet(*f.orchard)
                .Int(u"m_nFlags", EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_Locked)
                .String(u"m_strLockedDialogText", u"txt_orchard_locked")
                .String(u"m_strOnCloseSetActiveFramePath", u"Root\\Garden"));
    b.Picture(f.orchard, CGLevelFrame::LOCK_OBJECT, u"padlock.png", 64.0f, 64.0f, 400.0f, 250.0f, -50.0f);
    SetFlags(b, f.orchard, CGLevelFrame::LOCK_OBJECT, 0);
}

// Three apples fly onto their silhouette counter; at the last the basket takes its place and, once it
// has landed, the level is solved.
void AddOrchardPlay(CLevelBuilder& b, const SGardenFrames& f)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::u16string name = u"apple_" + std::u16string(1, static_cast<char16_t>(u'1' + i));
        const std::u16string picked = u"picked_" + name;
        b.Picture(f.orchard, name.c_str(), u"apple.png", 48.0f, 48.0f, APPLE_X[i], APPLE_Y, -10.0f,
                  CLICKABLE);
        b.Variable(f.root, EGLogicVarKind_Plain, picked.c_str());
        auto* pFly = Routed(new CGAutoReplaceLOEvent(), u"apple flies", EGEventFrameAddr_ToSystem,
                            EGEventHandler_ToLOID);
        pFly->m_strLOID.Assign(name.c_str());
        pFly->m_blCutPrefix = false;
        pFly->m_strReplacedLOIDSuff.Assign(u"_sil");
        pFly->m_strNewLOIDSuff.Assign(u"_inv");
        Rule(f.orchard, (u"pick " + name).c_str(), {NewLetter(name.c_str()), NewLetter(u"gate_open")},
             {NewLetter(u"gate_open"), NewLetter(picked.c_str())}, {pFly});
    }
    // The ending lives in the root frame, which ticks and takes part in the logic whichever scene is
    // shown: the player may leave the orchard while the basket lands.
    b.Variable(f.root, EGLogicVarKind_Timered, u"apples_done", BASKET_LANDED_S, BASKET_LANDED_S);
    AutoRule(f.root, u"apples picked",
             {NewLetter(u"picked_apple_1"), NewLetter(u"picked_apple_2"), NewLetter(u"picked_apple_3")},
             {NewLetter(u"apples_done")}, {});
    AutoRule(f.root, u"garden solved", {NewLetter(u"apples_done")}, {}, {LevelComplete()});
    b.Area(f.orchard, u"rect_orchard_back", CGRect(-400.0f, -30.0f, 400.0f, 30.0f, 0.0f), ORCHARD_BACK_X,
           ORCHARD_BACK_Y, CLICKABLE);
    Passage(f.orchard, u"rect_orchard_back", u"leave orchard", u"Root\\Garden");

    CGLevelObject* pCounter = GELevel_CreateLevelObject(EGLevObjClass_Counter);
    b.Check(CPropertySet(*pCounter)
                .String(u"m_nOBJID", u"apple_sil")
                .Vector(u"m_vPos", APPLE_SILHOUETTE_X, APPLE_SILHOUETTE_Y, ITEM_Z)
                .String(u"m_strFontName", u"sans16")
                .Int(u"m_nCounterPosType", EGCounterPosType_RightBottom)
                .Int(u"m_nValue", 3)
                .Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_SilhouetteItems)
                .Int(u"m_nAvailableFlags", static_cast<int>(SHOWN | GELEVOBJ_DEFAULT_AVAILABLE))
                .Int(u"m_nFlags", static_cast<int>(SHOWN)));
    b.Picture(pCounter, u"apple_sil_picture", u"apple_silhouette.png", 48.0f, 48.0f, 0.0f, 0.0f, 0.0f);
    f.root->AddObject(pCounter);
    pCounter->Release();
    CGLevelObject* pBasket = b.Picture(f.root, u"apple_inv", u"basket.png", 48.0f, 48.0f, APPLE_SILHOUETTE_X,
                                       APPLE_SILHOUETTE_Y, ITEM_Z, EGLevObjFlag_Enable);
    b.Check(CPropertySet(*pBasket).Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_InventoryItems));
}

// The flowers and the stone are the I-spy items; the welcome draws two of their groups into the list.
void AddISpyPlay(CLevelBuilder& b, const SGardenFrames& f)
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
    auto* pSpy = new CGISpyLetter();
    pSpy->m_strName.Assign(u"spy_item");
    for (const auto& item : items)
    {
        b.Picture(f.garden, item.name, item.texture, 40.0f, 40.0f, item.x, item.y, 20.0f, CLICKABLE);
        pSpy->AddItem(item.name);
    }
    Rule(f.garden, u"spy", {pSpy}, {}, {ISpyFlight(u"spy_item", u"ispy_list", true)});

    b.ISpyList(f.root, u"ispy_list", u"ispy_number");

    // The welcome draws the list.
    if (CGPredicate* pWelcome = f.garden->FindPredicate(u"welcome"))
    {
        auto* pDraw =
            Routed(new CGISpyEvent(), u"draw spy list", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
        pDraw->m_strLOID.Assign(u"spy");
        pDraw->m_nSubSetElementsCount = 2;
        pDraw->m_strISpyContainerID.Assign(u"ispy_list");
        pDraw->m_strTemplateStringName.Assign(u"str_ispy_default");
        pDraw->m_strNumberObjectID.Assign(u"ispy_number");
        pWelcome->m_arrEvents.Append(pDraw);
    }
    else
        b.Require(false);
}

} // namespace

bool WriteGardenPlayPictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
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
    AddShedPlay(b, f);
    AddGatePlay(b, f);
    AddOrchardPlay(b, f);
    AddISpyPlay(b, f);
    // The tree talks when clicked.
    SetFlags(b, f.garden, u"tree", SHOWN | EGLevObjFlag_OnClickShowModalDialog);
}

} // namespace contentbuild
