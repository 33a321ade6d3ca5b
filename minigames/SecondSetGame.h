#pragma once
// CGSecondSetGameLevelObject: what the second set of mini-games shares beyond the kit of every game
// (CGMiniGameLevelObject). A game is made from its row of the class table (SecondSetClasses.h): its
// class id, default name and two flag words come from there, its property interface answers the
// row's type id, and its record block opens with the row's version. It answers QueryInterface for the
// property interface and the controllable interface (ids 0 and 1).
//
// Most games keep a playing rectangle m_rcGame relative to their position. With the shared bodies,
// GetRect is the rectangle moved by the world position or the position, and a point hits the game when
// it lies in what GetRect answers without the world position, edges included (a game with a rectangle
// of its own overrides GetRect alone; HitTestOwnRect serves one that hit-tests its rectangle with the
// world position); the depth reported there, and the depth GetDepth answers, are the z of the position
// or that z plus the playing rectangle's, as the row says. GetWorldPos adds the holder's world position to
// the position unless the row keeps the position alone. Games with a shape of their own override these.
//
// Property rows every game lists in its own table and the frame serves: the buttons that deal and
// skip, whatever their names (FindButton tells which row is which; the base reads every button row as
// Bool true and presses it whatever value is set), and the help row "str_object_help", a read-only
// help text (GetHelpText).

#include "minigames/MiniGame.h"
#include "minigames/SecondSetClasses.h"

namespace GE20
{

// The help row's name.
inline constexpr WCHAR GEMINIGAME_HELP_PARAM[] = u"str_object_help";

enum EGGameButton : int
{
    EGGameButton_None = 0,
    EGGameButton_Init,
    EGGameButton_Skip,
    // The game's own buttons: EGGameButton_Own, EGGameButton_Own + 1, ...
    EGGameButton_Own,
};

class CGSecondSetGameLevelObject : public CGMiniGameLevelObject
{
public:
    // A new game of the class (a second-set class id; its row must exist) at the position;
    // pszClassName names it in log lines.
    CGSecondSetGameLevelObject(int nClassID, LPCWSTR pszClassName,
                               const CGVector3& vPos = CGVector3(0.0f, 0.0f, 0.0f))
        : CGSecondSetGameLevelObject(*GEMiniGame_FindSecondSetClass(nClassID), pszClassName, vPos)
    {
    }

    const SGSecondSetClass& GetClassRow() const { return *m_pClass; }

    int GetCLSID() override { return m_pClass->nTypeID; }
    // A button row FindButton names is pressed whatever value is set (PressButton); every other row
    // goes to the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;

    void GetWorldPos(CGVector3& vOut) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Deals a new game.
    virtual void Init() {}

    CGRect m_rcGame;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return m_pClass->nVersion; }
    // The button a property name stands for; EGGameButton_None for any other name.
    virtual int FindButton(LPCWSTR) { return EGGameButton_None; }
    // Presses a button FindButton named: Init runs Init, Skip runs Skip; a game's own buttons are its own.
    virtual void PressButton(int nButton);
    // The editor help text of the help row; null for a game without one.
    virtual LPCWSTR GetHelpText() const { return nullptr; }
    // Whether the point lies in GetRect (with the world position when blWorld), edges included; the
    // depth there is the row's.
    bool HitTestOwnRect(float x, float y, float* pDepth, bool blWorld);

private:
    CGSecondSetGameLevelObject(const SGSecondSetClass& row, LPCWSTR pszClassName, const CGVector3& vPos);

    const SGSecondSetClass* m_pClass;
};

} // namespace GE20
