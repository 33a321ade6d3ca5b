// Logic variables: constants, the timed kind's delay and ticks, records of both kinds and their
// property lists.

#include "LevelTestFixture.h"
#include "core/EditParamValue.h"
#include "level/TimeredLogicVariable.h"
#include "platform/WinText.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

TEST(LogicVariable, ConstantsRefuseEveryChange)
{
    // Both kinds must ignore every change once marked constant; kinds the factory does not know
    // give null.
    for (int kind : {EGLogicVarKind_Plain, EGLogicVarKind_Timered})
    {
        SCOPED_TRACE(kind);
        Held<CGBasicLogicVariable> variable(GELevel_CreateLogicVariable(kind));
        ASSERT_TRUE(variable);
        if (kind == EGLogicVarKind_Timered)
        {
            auto* pTimed = static_cast<CGTimeredLogicVariable*>(variable.get());
            // With a zero delay the timed kind reads true as soon as it is set, so both kinds
            // start from a true value.
            pTimed->m_fDelayMin = pTimed->m_fDelayMax = 0.0f;
        }
        variable->SetValue(true);
        ASSERT_TRUE(variable->GetValue());
        // Once the Constant flag is set, SetValue(false) is ignored and And, Xor and Toggle each
        // answer the unchanged true.
        variable->m_nFlags |= EGLogicVarFlag_Constant;
        variable->SetValue(false);
        EXPECT_TRUE(variable->And(false));
        EXPECT_TRUE(variable->Xor(true));
        EXPECT_TRUE(variable->Toggle());
        EXPECT_TRUE(variable->GetValue());
    }
    // Only the two known kinds are built; 2 and -1 give null.
    EXPECT_EQ(GELevel_CreateLogicVariable(2), nullptr);
    EXPECT_EQ(GELevel_CreateLogicVariable(-1), nullptr);
}

TEST(LogicVariable, PlainOperations)
{
    CGLogicVariable variable;
    const struct
    {
        bool before;
        // Each operation answers the variable's new value, so the answer and GetValue must agree;
        // Toggle ignores the argument.
        int op; // 0 Or, 1 And, 2 Xor, 3 Toggle
        bool argument;
        bool after;
    } cases[] = {
        {false, 0, true, true}, {true, 1, false, false}, {true, 2, true, false},
        {false, 2, true, true}, {false, 3, false, true}, {true, 3, true, false},
    };
    for (const auto& c : cases)
    {
        variable.SetValue(c.before);
        // The same variable carries on from case to case, but each case first sets its own
        // starting value, so no case depends on the one before.
        const bool answer = c.op == 0   ? variable.Or(c.argument)
                            : c.op == 1 ? variable.And(c.argument)
                            : c.op == 2 ? variable.Xor(c.argument)
                                        : variable.Toggle();
        EXPECT_EQ(answer, c.after);
        EXPECT_EQ(variable.GetValue(), c.after);
    }
}

TEST(LogicVariable, TimedVariableCountsDistinctStampsUpToItsDelay)
{
    CGTimeredLogicVariable variable;
    variable.m_fDelayMin = variable.m_fDelayMax = 2.0f;
    variable.SetValue(true);
    EXPECT_FLOAT_EQ(variable.GetDelay(), 2.0f);
    int nStamp = 0;
    // Three distinct stamps of 0.5 s make 1.5 s, short of the 2 s delay, so the value stays false.
    for (int i = 0; i < 3; ++i)
    {
        variable.OnTimeUpdate(++nStamp, 0.5f);
        variable.OnTimeUpdate(nStamp, 0.5f); // the same stamp counts once
        EXPECT_FALSE(variable.GetValue());
    }
    // The fourth stamp reaches 2.0 s and the value turns true; counting goes on after that, so one
    // more stamp gives 2.5 s.
    variable.OnTimeUpdate(++nStamp, 0.5f);
    EXPECT_TRUE(variable.GetValue());
    variable.OnTimeUpdate(++nStamp, 0.5f);
    EXPECT_FLOAT_EQ(variable.GetElapsed(), 2.5f);

    // Setting false disarms; the count stays where it was.
    variable.SetValue(false);
    EXPECT_FALSE(variable.GetValue());
    variable.OnTimeUpdate(++nStamp, 0.5f);
    EXPECT_FLOAT_EQ(variable.GetElapsed(), 2.5f);
}

TEST(LogicVariable, TimedCombinationsReArmThroughSetValue)
{
    CGTimeredLogicVariable variable;
    variable.m_fDelayMin = variable.m_fDelayMax = 1.0f;
    variable.SetValue(true);
    // 0.6 s has passed of a 1 s delay when Xor is applied.
    variable.OnTimeUpdate(1, 0.6f);
    // Xor(true) on an armed variable that is not due yet sets it true again: the delay restarts.
    EXPECT_FALSE(variable.Xor(true));
    EXPECT_FLOAT_EQ(variable.GetElapsed(), 0.0f);
    // A full 1 s after the restart the delay has passed and the value reads true.
    variable.OnTimeUpdate(2, 1.0f);
    ASSERT_TRUE(variable.GetValue());
    // Or(true) on a variable that is true makes it false again until a new delay has passed.
    EXPECT_FALSE(variable.Or(true));
    // m_blValue stays true, meaning armed, while GetValue answers false until the new delay has
    // passed.
    EXPECT_TRUE(variable.m_blValue);
    // No delay: true as soon as set.
    variable.m_fDelayMin = variable.m_fDelayMax = 0.0f;
    EXPECT_TRUE(variable.Or(true));
}

TEST(LogicVariable, TimedDelaysAreDrawnBetweenTheBounds)
{
    // A fixed seed makes the fifty draws repeatable; each delay lies between the minimum,
    // included, and the maximum, excluded.
    WinSrand(5);
    CGTimeredLogicVariable variable;
    variable.m_fDelayMin = 1.0f;
    variable.m_fDelayMax = 3.0f;
    for (int i = 0; i < 50; ++i)
    {
        variable.SetValue(true);
        EXPECT_GE(variable.GetDelay(), 1.0f);
        EXPECT_LT(variable.GetDelay(), 3.0f);
    }
}

TEST(LogicVariable, PropertyLists)
{
    CGLogicVariable plain;
    CGTimeredLogicVariable timed;
    // The timed kind lists two properties more than the plain kind, and its delay bounds are among
    // them.
    EXPECT_EQ(plain.GetParamCount(), 8);
    EXPECT_EQ(timed.GetParamCount(), 10);
    EXPECT_EQ(std::u16string(timed.GetParamName(8)), u"m_fDelayMax");
    EXPECT_EQ(std::u16string(timed.GetParamDisplayName(u"m_fDelayMin")), u"Delay min (s)");
    EXPECT_EQ(plain.GetFlagCount(u"m_nFlags"), 2);
    EXPECT_EQ(std::u16string(plain.GetFlagNames(u"m_nFlags")[0]), u"WantTU");

    CEditParamValue value;
    ASSERT_TRUE(timed.GetParam(u"m_nCLSID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"GTimeredLogicVariable");
    ASSERT_TRUE(plain.GetParam(u"m_nCLSID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"GLogicVariable");
    // The class id reads as the class name but cannot be set.
    EXPECT_FALSE(plain.SetParam(u"m_nCLSID", value));

    // Flags without "WantTU" keep it on the timed kind.
    value.SetInt(EGLogicVarFlag_Constant);
    // Setting the flags to an int without WantTU still leaves WantTU set on the timed kind.
    ASSERT_TRUE(timed.SetParam(u"m_nFlags", value));
    EXPECT_EQ(timed.m_nFlags, EGLogicVarFlag_Constant | EGLogicVarFlag_WantTU);
    value.SetBool(true);
    // A bool value is refused for the flags and leaves WantTU in place.
    EXPECT_FALSE(timed.SetParam(u"m_nFlags", value));
    EXPECT_TRUE(timed.m_nFlags & EGLogicVarFlag_WantTU);

    // A new bound draws a new delay but leaves the variable disarmed.
    CGTimeredLogicVariable disarmed;
    value.SetFloat(4.0f);
    // With both bounds at 4 the drawn delay can only be 4.
    ASSERT_TRUE(disarmed.SetParam(u"m_fDelayMin", value));
    ASSERT_TRUE(disarmed.SetParam(u"m_fDelayMax", value));
    EXPECT_FLOAT_EQ(disarmed.GetDelay(), 4.0f);
    EXPECT_FALSE(disarmed.m_blValue);
    // The value sets the armed state alone: no delay drawn, no count restarted.
    value.SetBool(true);
    // Setting m_blValue arms the variable, yet GetValue stays false because no time has been
    // counted.
    ASSERT_TRUE(disarmed.SetParam(u"m_blValue", value));
    EXPECT_TRUE(disarmed.m_blValue);
    EXPECT_FALSE(disarmed.GetValue());

    value.SetString(u"door_open");
    // Setting m_strName through the property list changes what GetName answers.
    ASSERT_TRUE(plain.SetParam(u"m_strName", value));
    EXPECT_EQ(std::u16string(plain.GetName()), u"door_open");
}

TEST_F(LevelObjectTest, VariableRecordsRoundTripAndOldTimedRecordsKeepTheirBounds)
{
    CGLogicVariable plain;
    plain.m_strName.Assign(u"door");
    // The extra 0x100 bit must survive the round trip along with the Constant flag.
    plain.m_nFlags = EGLogicVarFlag_Constant | 0x100;
    plain.SetValue(true);
    CGTimeredLogicVariable timed;
    timed.m_strName.Assign(u"later");
    timed.m_fDelayMin = 0.5f;
    timed.m_fDelayMax = 0.5f;
    timed.SetValue(true);
    for (CGBasicLogicVariable* pVariable :
         {static_cast<CGBasicLogicVariable*>(&plain), static_cast<CGBasicLogicVariable*>(&timed)})
    {
        const std::string bytes = Save(pVariable);
        bool blLoaded = false;
        Held<CGBasicLogicVariable> back(LoadVariable(bytes, &blLoaded));
        ASSERT_TRUE(back);
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(back->m_nCLSID, pVariable->m_nCLSID);
        EXPECT_EQ(std::u16string(back->GetName()), std::u16string(pVariable->GetName()));
        // Saving the loaded copy must give the very same bytes.
        EXPECT_EQ(Save(back.get()), bytes);
    }

    // Version 1 of the timed block: the stored delay and armed state, default bounds.
    Bytes v1;
    v1.Int(1).Int(1).Str(u"t").Int(0).Int(1).Float(0.25f).Int(1);
    Held<CGBasicLogicVariable> old(LoadVariable(v1.s));
    ASSERT_TRUE(old);
    auto* pOld = static_cast<CGTimeredLogicVariable*>(old.get());
    EXPECT_FLOAT_EQ(pOld->GetDelay(), 0.25f);
    EXPECT_TRUE(pOld->m_blValue);
    EXPECT_FLOAT_EQ(pOld->m_fDelayMin, 1.0f);
    EXPECT_FLOAT_EQ(pOld->m_fDelayMax, 1.0f);
    // The delay and armed state are read from the old record while the bounds keep their defaults
    // of 1 s.
    EXPECT_EQ(pOld->m_nFlags, 0); // the stored flags replace "WantTU"

    // An unknown kind gives nothing; a record cut short still gives the variable.
    Bytes unknown;
    unknown.Int(2).Int(1);
    // A record of unknown kind gives null, as the factory does for that kind.
    EXPECT_EQ(LoadVariable(unknown.s), nullptr);
    // blLoaded starts true so the test shows the reader writes false for the record cut to its
    // first 12 bytes, even though a variable is still returned.
    bool blLoaded = true;
    Held<CGBasicLogicVariable> cut(LoadVariable(v1.s.substr(0, 12), &blLoaded));
    ASSERT_TRUE(cut);
    EXPECT_FALSE(blLoaded);
}

TEST_F(LevelObjectTest, VariablesLogTheirValue)
{
    CGLogicVariable plain;
    plain.m_strName.Assign(u"door");
    // Each variable writes one line to the test's log; the timed kind is labelled "timevar", and a
    // new variable reads FALSE.
    plain.LogText(nullptr);
    CGTimeredLogicVariable timed;
    timed.m_strName.Assign(u"later");
    timed.LogText(nullptr);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " [var <door> = FALSE]");
    EXPECT_EQ(lines[1], " [timevar <later> = FALSE]");
}
