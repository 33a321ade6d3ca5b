// The colouring page: picking paints (not consumed), colouring elements and the wrong-element count in
// both directions, paints that share an identity, the solved bits at once while the fade still runs,
// the tinted effect clone, the skip taking the first paint of an identity; its record written, read and
// written again byte for byte, element and paint counts that cannot fit refused, the stored count
// standing for an element without a true paint (and a click on it leaving the count), the hovered paint
// kept when an editor removes it, and Clear letting go of the looks of elements and paints held
// elsewhere.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MiniGameFixture.h"
#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "minigames/GamePaintingLevelObject.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

constexpr DWORD RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, GREEN = 0xFF00FF00u, GREY = 0xFF808080u;

// Two elements (true paints 1 and 2) over three paints: red 1, blue 2, green 1 again. The game's
// space starts at (10, 20).
class PaintingTest : public MiniGameTest::MiniGameFixture
{
protected:
    CGGamePaintingLevelObject* MakeGame()
    {
        auto* p = MiniGameFixture::Make<CGGamePaintingLevelObject>(EGLevObjClass_GamePainting);
        p->m_vPos.Set(10, 20, 0);
        p->m_rcGame = CGRect(0, 0, 400, 300);
        p->m_dwDefaultColor = GREY;
        for (const SElement& e : ELEMENTS)
        {
            Held<CGExpSimpleGeometryR> shape(
                Quad(QuadGeometry::Desc(u"elem").Size(40, 40).Offset(e.x, 50, 0)));
            p->AddElement(shape.get(), e.nPaint);
        }
        for (const SPaint& c : PAINTS)
        {
            CGPaintData* pPaint = p->AddPaint(c.nIndex, c.dwColor);
            pPaint->m_pPaintNormalGeometry =
                Quad(QuadGeometry::Desc(u"paint").Size(40, 40).Offset(c.x, 250, 0));
        }
        p->Init();
        return p;
    }
    // The game with an effect template set by property, as an editor sets it.
    CGGamePaintingLevelObject* MakeGameWithEffect()
    {
        CGGamePaintingLevelObject* p = MakeGame();
        CParticleSystem* pTemplate = GEParticle_CreateByClassID(1, m_renderer);
        CEditParamValue value;
        value.SetObject(pTemplate);
        pTemplate->Release();
        EXPECT_TRUE(p->SetParam(u"m_pPSEffect", value));
        return p;
    }
    // A press on a point of the game's space.
    static bool At(CGLevelObject* pGame, float lx, float ly) { return Click(pGame, lx + 10, ly + 20); }

    struct SElement
    {
        float x;
        int nPaint;
    };
    struct SPaint
    {
        float x;
        int nIndex;
        DWORD dwColor;
    };
    static constexpr SElement ELEMENTS[] = {{50, 1}, {150, 2}};
    static constexpr SPaint PAINTS[] = {{50, 1, RED}, {150, 2, BLUE}, {250, 1, GREEN}};
};

TEST_F(PaintingTest, PaintsArePickedAndElementsCounted)
{
    HeldObject<CGGamePaintingLevelObject> game(MakeGameWithEffect());
    EXPECT_EQ(game->GetWrongElementsCount(), 2);
    EXPECT_EQ(game->GetSelectedPaintIndex(), 1) << "Init picks the first paint";

    struct SStep
    {
        float x, y;
        bool blAnswer;
        int nWrong;
        int nSelected;
    };
    const SStep steps[] = {
        {50, 50, true, 1, 1},    // element 1 with its true paint
        {50, 50, true, 1, 1},    // again with the paint it carries: nothing, but consumed
        {150, 250, false, 1, 2}, // picking a paint is not consumed
        {50, 50, true, 2, 2},    // a right element made wrong
        {150, 50, true, 1, 2},   // element 2 made right
        {250, 250, false, 1, 1}, // the green paint shares the red one's identity
    };
    for (const SStep& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        EXPECT_EQ(At(game.get(), s.x, s.y), s.blAnswer);
        game->OnMouseLBtnUp(s.x + 10, s.y + 20, 0);
        EXPECT_EQ(game->GetWrongElementsCount(), s.nWrong);
        EXPECT_EQ(game->GetSelectedPaintIndex(), s.nSelected);
        EXPECT_FALSE(game->IsSolvedFlagRaised());
    }
    EXPECT_EQ(game->GetSelectedColor(), GREEN);
    EXPECT_EQ(game->GetSelectedPaintSlot(), 2);
    // The last colouring solves the game at once, while the element still fades to its colour.
    EXPECT_TRUE(At(game.get(), 50, 50));
    EXPECT_EQ(game->GetWrongElementsCount(), 0);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, static_cast<DWORD>(EGLevObjFlag_AutoLogic));
    CGPaintingElement* pFirst = game->m_arrElements.GetAt(0);
    EXPECT_NE(pFirst->m_dwShownColor, GREEN);
    game->OnTimeUpdate(1, 0.25f);
    EXPECT_NE(pFirst->m_dwShownColor, GREEN);
    game->OnTimeUpdate(2, 0.25f);
    EXPECT_EQ(pFirst->m_dwShownColor, GREEN);
    // Each colouring threw a clone of the effect, tinted with its paint.
    ASSERT_GT(game->GetEffects().GetCount(), 0);
    Held<CParticleSystem> last(game->GetEffects().GetPS(game->GetEffects().GetCount() - 1));
    EXPECT_EQ(last->GetColor().ToARGB(), GREEN);

    // Solved: presses answer false and are not consumed; hovering still lights a paint.
    EXPECT_FALSE(At(game.get(), 150, 50));
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_EQ(game->GetHoveredPaint(), nullptr);
    game->OnMouseMove(150 + 10, 250 + 20, 0);
    EXPECT_EQ(game->GetHoveredPaint(), game->m_arrPaints.GetAt(1));
    EXPECT_EQ(game->m_arrPaints.GetAt(1)->m_nState, EGPaintState_Hovered);
}

// The skip colours each element with the first paint of its identity and leaves the applied paints as
// they were; no paints leave the selection.
TEST_F(PaintingTest, SkipTakesTheFirstPaintOfAnIdentity)
{
    HeldObject<CGGamePaintingLevelObject> game(MakeGame());
    game->Skip();
    EXPECT_EQ(game->GetWrongElementsCount(), 0);
    EXPECT_EQ(game->m_arrElements.GetAt(0)->m_dwTargetColor, RED);
    EXPECT_EQ(game->m_arrElements.GetAt(1)->m_dwTargetColor, BLUE);
    EXPECT_EQ(game->m_arrElements.GetAt(0)->m_nAppliedPaint, -1);
    EXPECT_EQ(game->m_arrElements.GetAt(1)->m_nAppliedPaint, -1);
    EXPECT_TRUE(game->IsSolvedFlagRaised());

    HeldObject<CGGamePaintingLevelObject> bare(
        MiniGameFixture::Make<CGGamePaintingLevelObject>(EGLevObjClass_GamePainting));
    EXPECT_EQ(bare->AddArrayElement(u"m_arrPaints"), 0);
    EXPECT_EQ(bare->m_arrPaints.GetAt(0)->m_nPaintIndex, -1);
    EXPECT_EQ(bare->m_arrPaints.GetAt(0)->m_dwColor, 0xFFFFFFFFu);
    bare->ClearArray(u"m_arrPaints");
    bare->Init();
    EXPECT_EQ(bare->GetSelectedPaintIndex(), -1);
    EXPECT_EQ(bare->GetSelectedColor(), 0xFFFFFFFFu);
}

// The picked paint is no carried thing: neither the colouring that finishes the page nor the skip
// puts its brush down, and presses on a finished page change nothing and throw no effect.
TEST_F(PaintingTest, AFinishedPageKeepsThePickedPaint)
{
    const struct
    {
        const char* what;
        bool blSkip;
    } cases[] = {{"finished by play", false}, {"finished by the skip", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGamePaintingLevelObject> game(MakeGameWithEffect());
        if (!c.blSkip)
        {
            ASSERT_TRUE(At(game.get(), 50, 50)) << "the red paint, picked by the deal";
        }
        ASSERT_FALSE(At(game.get(), 150, 250)) << "the blue paint picked";
        if (c.blSkip)
        {
            game->Skip();
        }
        else
        {
            ASSERT_TRUE(At(game.get(), 150, 50));
        }
        ASSERT_EQ(game->GetWrongElementsCount(), 0);
        EXPECT_TRUE(game->IsSolvedFlagRaised());
        EXPECT_EQ(game->GetSelectedPaintSlot(), 1) << "the brush stays in the hand";
        EXPECT_EQ(game->GetSelectedPaintIndex(), 2);
        const int nEffects = game->GetEffects().GetCount();
        const int nApplied = game->m_arrElements.GetAt(0)->m_nAppliedPaint;
        EXPECT_FALSE(At(game.get(), 50, 50));
        EXPECT_EQ(game->GetWrongElementsCount(), 0);
        EXPECT_EQ(game->m_arrElements.GetAt(0)->m_nAppliedPaint, nApplied);
        EXPECT_EQ(game->GetEffects().GetCount(), nEffects) << "no effect thrown";
    }
}

TEST_F(PaintingTest, RecordsCarryTheColouringAndRefuseCountsPastTheFile)
{
    HeldObject<CGGamePaintingLevelObject> game(MakeGame());
    game->m_strSndFilename.Assign(u"brush");
    game->m_arrPaints.GetAt(1)->m_strCursorFilename.Assign(u"brush_blue.png");
    game->m_arrPaints.GetAt(1)->m_vCursorHotPoint.Set(2, 30, 0);
    ASSERT_FALSE(At(game.get(), 150, 250));
    ASSERT_TRUE(At(game.get(), 150, 50));
    const std::string bytes = Save(game.get());
    HeldObject<CGGamePaintingLevelObject> back(Reload<CGGamePaintingLevelObject>(bytes));
    EXPECT_EQ(Save(back.get()), bytes);
    EXPECT_EQ(back->GetWrongElementsCount(), 1);
    ASSERT_EQ(back->m_arrElements.GetCount(), 2);
    EXPECT_EQ(back->m_arrElements.GetAt(1)->m_nAppliedPaint, 2);
    EXPECT_EQ(back->m_arrElements.GetAt(1)->m_dwShownColor, BLUE) << "no fade after a load";
    EXPECT_EQ(back->m_arrPaints.GetAt(1)->m_vCursorHotPoint.y, 30.0f);
    // The help row reads its text; the count row is read only.
    CEditParamValue value;
    ASSERT_TRUE(back->GetParam(u"str_object_help", value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    value.SetInt(0);
    EXPECT_FALSE(back->SetParam(u"m_nWrongElementsCount", value));

    // The element count sits after the sound name; a count past the file fails the record.
    const std::size_t nAt = bytes.find(std::string("b\0r\0u\0s\0h\0", 10)) + 10;
    std::string huge = bytes;
    huge.replace(nAt, 4, std::string("\xff\xff\xff\x0f", 4));
    bool blLoaded = true;
    HeldObject<CGLevelObject> refused(Load(huge, &blLoaded));
    EXPECT_FALSE(blLoaded);
    EXPECT_TRUE(LogHas("CGGamePaintingLevelObject::LoadBinary() error"));
}

// A stored count of 0 is a finished page (the skip leaves the applied paints as they were): it reads
// back finished and takes no click. Any other count is checked against the elements: one without a
// true paint reads the same unpainted and finished, so the stored count decides for it, within what it
// allows; the element with a true paint counts itself.
TEST_F(PaintingTest, AnElementWithoutATruePaintLeavesItsPartToTheStoredCount)
{
    const std::function<void(CGGamePaintingLevelObject*)> skip = [](CGGamePaintingLevelObject* p)
    { p->Skip(); };
    const std::function<void(CGGamePaintingLevelObject*)> none = [](CGGamePaintingLevelObject*) {};
    const std::function<void(CGGamePaintingLevelObject*)> paint = [](CGGamePaintingLevelObject* p)
    { EXPECT_TRUE(At(p, 50, 50)); };
    const struct
    {
        const char* what;
        std::function<void(CGGamePaintingLevelObject*)> play;
        std::optional<std::int32_t> stored; // the count written over the game's own
        int nWrong;
    } cases[] = {
        {"finished by the skip", skip, std::nullopt, 0},
        {"nothing painted", none, std::nullopt, 2},
        {"the other element painted right", paint, std::nullopt, 1},
        {"finished by the skip, a count past both", skip, 9, 2},
        {"nothing painted, a count of 0", none, 0, 0},
        {"nothing painted, a count below 0", none, -1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGamePaintingLevelObject> game(MakeGame());
        game->m_arrElements.GetAt(1)->m_nPaintIndex = -1;
        game->Init();
        c.play(game.get());
        std::string bytes = Save(game.get());
        if (c.stored)
            bytes.replace(bytes.find(Bytes().Int(static_cast<std::int32_t>(GREY)).s) + 4, 4,
                          Bytes().Int(*c.stored).s);
        HeldObject<CGGamePaintingLevelObject> back(Reload<CGGamePaintingLevelObject>(bytes));
        EXPECT_EQ(back->GetWrongElementsCount(), c.nWrong);
        EXPECT_EQ(back->IsClickConsumed(), c.nWrong != 0);
        EXPECT_EQ(At(back.get(), 150, 50), c.nWrong != 0);
    }
}

// An element without a true paint (-1) counts as wrong from the deal on, and a paint of another
// identity leaves it wrong: a click on it while unpainted leaves the count as it stands (counted once,
// not again), so that the rest of the page can still be finished.
TEST_F(PaintingTest, AClickOnAnUnpaintedElementWithoutATruePaintLeavesTheCount)
{
    HeldObject<CGGamePaintingLevelObject> game(MakeGame());
    game->m_arrElements.GetAt(1)->m_nPaintIndex = -1;
    game->Init();
    ASSERT_EQ(game->GetWrongElementsCount(), 2);
    EXPECT_TRUE(At(game.get(), 150, 50)) << "painted red: consumed";
    EXPECT_EQ(game->m_arrElements.GetAt(1)->m_nAppliedPaint, 1);
    EXPECT_EQ(game->GetWrongElementsCount(), 2);
    EXPECT_TRUE(At(game.get(), 50, 50));
    EXPECT_EQ(game->GetWrongElementsCount(), 1);
}

// The hovered paint is held by the game: an editor that removes it from the paints, or clears them,
// leaves it hovered until the pointer moves on.
TEST_F(PaintingTest, RemovingTheHoveredPaintKeepsTheHover)
{
    for (const bool blClear : {false, true})
    {
        SCOPED_TRACE(blClear ? "the paints cleared" : "the paint removed");
        HeldObject<CGGamePaintingLevelObject> game(MakeGame());
        game->OnMouseMove(150 + 10, 250 + 20, 0);
        CGPaintData* pHovered = game->GetHoveredPaint();
        ASSERT_EQ(pHovered, game->m_arrPaints.GetAt(1));
        EXPECT_TRUE(blClear ? game->ClearArray(u"m_arrPaints") : game->RemoveArrayElement(u"m_arrPaints", 1));
        EXPECT_EQ(game->GetArraySize(u"m_arrPaints"), blClear ? 0 : 2);
        EXPECT_EQ(game->GetHoveredPaint(), pHovered);
        EXPECT_EQ(pHovered->m_nState, EGPaintState_Hovered);
        EXPECT_TRUE(game->Render(m_renderer));
        game->OnMouseMove(0, 0, 0);
        EXPECT_EQ(game->GetHoveredPaint(), nullptr);
    }
}

// Clear lets go of the looks of every element and paint, even of those an editor still holds through
// the array properties.
TEST_F(PaintingTest, ClearLetsGoOfTheLooksOfElementsAndPaintsHeldElsewhere)
{
    HeldObject<CGGamePaintingLevelObject> game(MakeGame());
    CGPaintData* pPaint = game->m_arrPaints.GetAt(0);
    pPaint->m_pPaintOverGeometry = Quad(QuadGeometry::Desc(u"over").Size(40, 40));
    pPaint->m_pPaintSelectGeometry = Quad(QuadGeometry::Desc(u"select").Size(40, 40));
    CEditParamValue element, paint;
    ASSERT_TRUE(game->GetArrayElement(u"m_arrElements", 0, element));
    ASSERT_TRUE(game->GetArrayElement(u"m_arrPaints", 0, paint));
    CGExpSimpleGeometryR* pShape = game->m_arrElements.GetAt(0)->m_pGeometry;
    pShape->AddRef();
    const Held<CGExpSimpleGeometryR> shape(pShape);
    const int nShapeRefs = shape->GetRefCount();
    game->Clear();
    EXPECT_EQ(game->GetArraySize(u"m_arrElements"), 0);
    EXPECT_EQ(shape->GetRefCount(), nShapeRefs - 1) << "the element's hold let go";
    EXPECT_EQ(static_cast<CGPaintingElement*>(element.m_pObject)->m_pGeometry, nullptr);
    ASSERT_EQ(paint.m_pObject, pPaint) << "held by the value alone";
    EXPECT_EQ(pPaint->m_pPaintNormalGeometry, nullptr);
    EXPECT_EQ(pPaint->m_pPaintOverGeometry, nullptr);
    EXPECT_EQ(pPaint->m_pPaintSelectGeometry, nullptr);
}

} // namespace
