#pragma once
// CGSecondSetGameLevelObject: what the second set of mini-games shares beyond the kit of every game
// (CGMiniGameLevelObject). A game is made from its row of the class table (SecondSetClasses.h): its
// class id, default name and two flag words come from there, its property interface answers the
// row's type id, and its record block opens with the row's version. It answers QueryInterface for the
// property interface and the controllable interface (ids 0 and 1).
//
// Most games keep a playing rectangle m_rcGame relative to their position. With the shared bodies, a
// point hits the game when it lies in the rectangle moved by the position, edges included; the depth
// reported there, and the depth GetDepth answers, are the z of the position or that z plus the
// rectangle's, as the row says; GetRect is the rectangle moved by the world position or the position.
// GetWorldPos adds the holder's world position to the position unless the row keeps the position alone.
// Games with a shape of their own override these.
//
// Property rows every game lists in its own table and the frame serves: the buttons, which read as
// Bool true and run their action whatever value is set (FindButton names them: Init runs Init, Skip
// runs Skip, the game's own from EGGameButton_Own on go to PressButton), and the help row
// "str_object_help", a read-only help text (GetHelpText).

#include "minigames/MiniGame.h"
#include "minigames/SecondSetClasses.h"

namespace GE20
{

class CGRecordReader;
class CGRecordWriter;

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
    // A new game of the class (a second-set class id; its row must exist) at the position. Log lines
    // name it by its class name (by its default name when none is given).
    explicit CGSecondSetGameLevelObject(int nClassID, const CGVector3& vPos = CGVector3(0.0f, 0.0f, 0.0f),
                                        LPCWSTR pszClassName = nullptr)
        : CGSecondSetGameLevelObject(*GEMiniGame_FindSecondSetClass(nClassID), vPos, pszClassName)
    {
    }

    const SGSecondSetClass& GetClassRow() const { return *m_pClass; }

    int GetCLSID() override { return m_pClass->nTypeID; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Buttons and the help row, then the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    void GetWorldPos(CGVector3& vOut) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Deals a new game.
    virtual void Init() {}

    CGRect m_rcGame;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    // The button a property name stands for; EGGameButton_None for any other name.
    virtual int FindButton(LPCWSTR) { return EGGameButton_None; }
    // Runs a button: Init, Skip, or the game's own.
    virtual void PressButton(int nButton);
    // The editor help text of the help row; null for a game without one.
    virtual LPCWSTR GetHelpText() const { return nullptr; }

    // The record block opens with the row's version.
    std::int32_t GetRecordVersion() const override { return m_pClass->nVersion; }

private:
    CGSecondSetGameLevelObject(const SGSecondSetClass& row, const CGVector3& vPos, LPCWSTR pszClassName);

    const SGSecondSetClass* m_pClass;
};

} // namespace GE20
