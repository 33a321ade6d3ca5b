#pragma once
// Small boards of the games whose pieces are carried (the jigsaw, the construct, the logic puzzle) or
// coloured (the painting), shared by the tests that treat them alike: 40 x 40 pieces in a row at y 50,
// at x 50, 150, 250..., in a game whose space is the frame's, each throwing a general particle effect.
// Pieces that do not start home start 150 lower; the construct's slots lie 50 right of and at y 200.

#include "MiniGameFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"
#include "minigames/PuzzleLevelObject.h"

namespace MiniGameTest
{

class PieceGamesFixture : public MiniGameFixture
{
protected:
    // The x of piece i of the row.
    static float PieceX(int i) { return 50.0f + 100.0f * static_cast<float>(i); }

    GE20::CParticleSystem* Effect()
    {
        return GE20::GEParticle_CreateByClassID(GE20::EGParticleClass_General, m_renderer);
    }
    // A 40 x 40 square centred at (x, y).
    GE20::CGExpSimpleGeometryR* Square(float x, float y)
    {
        return Quad(QuadGeometry::Desc(u"piece").Size(40, 40).Offset(x, y, 0));
    }

    // A jigsaw of nPieces, the first nHome of them starting home, dealt without scatter.
    GE20::CGPuzzleLevelObject* NewJigsaw(int nPieces, int nHome)
    {
        auto* p = Make<GE20::CGPuzzleLevelObject>(GE20::EGLevObjClass_Puzzle);
        p->m_rcGame = GE20::CGRect(0, 0, 400, 300);
        p->m_blRandomPos = false;
        p->m_pPSEffect = Effect();
        for (int i = 0; i < nPieces; ++i)
        {
            Held<GE20::CGExpSimpleGeometryR> quad(Square(PieceX(i), 50));
            p->AddPiece(quad.get())->m_vDefaultPos.Set(0, i < nHome ? 0.0f : 150.0f, 0);
        }
        p->InitGame();
        return p;
    }
    // Two construct parts, their slots and destinations.
    GE20::CGGameConstructLevelObject* NewConstruct()
    {
        auto* p = Make<GE20::CGGameConstructLevelObject>(GE20::EGLevObjClass_GameConstruct);
        p->m_rcGame = GE20::CGRect(0, 0, 300, 300);
        p->m_pPSEffect = Effect();
        for (int i = 0; i < 2; ++i)
        {
            const float x = PieceX(i);
            GE20::CGConstructElement* pPart = p->AddPart();
            pPart->m_pSourceGeometry = Square(x, 50);
            pPart->m_pCollisSourceGeometry = Square(x, 50);
            pPart->m_pCursorGeometry = Square(0, 0);
            pPart->m_pSlotGeometry = Square(x + 50, 200);
            pPart->m_pDestGeometry = Square(x + 50, 200);
        }
        p->Init();
        return p;
    }
    // Two logic-puzzle pieces with their places.
    GE20::CGLogicPuzzleLevelObject* NewLogicPuzzle()
    {
        auto* p = Make<GE20::CGLogicPuzzleLevelObject>(GE20::EGLevObjClass_LogicPuzzle);
        p->m_rcGame = GE20::CGRect(0, 0, 400, 300);
        p->m_pPSEffect = Effect();
        for (int i = 0; i < 2; ++i)
        {
            Held<GE20::CGExpSimpleGeometryR> quad(Square(PieceX(i), 50));
            p->AddPiece(quad.get(), GE20::CGVector3(0, 150, 0), true);
        }
        p->Init();
        return p;
    }
    // Two painting elements whose true paints are 0 and 1, and the two paints 200 below them.
    GE20::CGGamePaintingLevelObject* NewPainting(DWORD dwDefaultColor)
    {
        auto* p = Make<GE20::CGGamePaintingLevelObject>(GE20::EGLevObjClass_GamePainting);
        p->m_rcGame = GE20::CGRect(0, 0, 400, 300);
        p->m_dwDefaultColor = dwDefaultColor;
        p->m_pPSEffect = Effect();
        for (int i = 0; i < 2; ++i)
        {
            Held<GE20::CGExpSimpleGeometryR> shape(Square(PieceX(i), 50));
            p->AddElement(shape.get(), i);
            p->AddPaint(i, 0xFF00FF00u)->m_pPaintNormalGeometry = Square(PieceX(i), 250);
        }
        p->Init();
        return p;
    }
};

} // namespace MiniGameTest
