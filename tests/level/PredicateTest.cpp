// Letters and predicates: their records (old versions included), what letters match and bind to, and
// what running a predicate consumes, produces and sends.

#include <gtest/gtest.h>

#include "LevelLogicFixture.h"
#include "level/SetLetter.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// Helpers that turn letters and predicates into byte strings and back, so a test can compare a
// saved record with what saving its read or cloned copy gives.
class PredicateTest : public LevelLogicTest
{
protected:
    // The letter's binary record as a string; equal strings are how the tests show that two
    // letters hold the same fields.
    std::string SaveLetter(CGLetter* pLetter)
    {
        return WriteWith([pLetter](CGFile& f) { return pLetter->SaveBinary(f); });
    }
    // The letter's kind comes from the record itself, so unlike ReadPredicate no letter is created
    // first; pblLoaded may be left out by callers that only check what comes back.
    CGLetter* ReadLetter(const std::string& bytes, bool* pblLoaded = nullptr)
    {
        CGFile file;
        OpenBytes(file, bytes, "letter.bin");
        return GELevel_ReadLetter(file, pblLoaded);
    }
    std::string SavePredicate(CGPredicate* pPredicate)
    {
        return WriteWith([pPredicate](CGFile& f) { return pPredicate->SaveBinary(f); });
    }
    // A predicate read from the bytes; its answer to LoadBinary goes to pblLoaded.
    CGPredicate* ReadPredicate(const std::string& bytes, bool* pblLoaded)
    {
        CGFile file;
        OpenBytes(file, bytes, "predicate.bin");
        // A predicate has one class, so it is made here and filled by LoadBinary; it is returned
        // even when loading fails, and the caller owns it.
        auto* pPredicate = new CGPredicate();
        *pblLoaded = pPredicate->LoadBinary(file);
        return pPredicate;
    }
    // The letter's ToText form in UTF-8, to compare with the expected strings of the test table.
    static std::string TextOf(CGLetter* pLetter)
    {
        CGString str;
        pLetter->ToText(str);
        return Utf16ToUtf8(str.GetText());
    }
};

// One letter of each kind with its fields set.
CGLetter* MakeLetter(int nKind)
{
    CGLetter* pLetter = GELevel_CreateLetter(nKind);
    // Two flags true and m_blFlag false give the fields distinct values, so a round trip that lost
    // or swapped one would change the bytes.
    pLetter->m_blNot = true;
    pLetter->m_blHint = true;
    pLetter->m_blFlag = false;
    if (nKind == EGLetterKind_Simple)
        static_cast<CGSimpleLetter*>(pLetter)->m_strName.Assign(u"key");
    else
    {
        auto* pSet = static_cast<CGSetLetter*>(pLetter);
        pSet->m_strName.Assign(u"fruit");
        // Candidates go in out of order and with apple twice; the expected text lists apple, pear,
        // plum once each, so the set's text is sorted and without the duplicate.
        for (const char16_t* psz : {u"pear", u"apple", u"plum", u"apple"})
            pSet->AddCandidate(psz);
        // Only the ISpy kind has items, and its expected text lists them sorted too, as a_1, b_2,
        // c.
        if (nKind == EGLetterKind_ISpy)
            for (const char16_t* psz : {u"b_2", u"a_1", u"c"})
                static_cast<CGISpyLetter*>(pLetter)->AddItem(psz);
    }
    return pLetter;
}

} // namespace

TEST_F(PredicateTest, LettersOfEveryKindRoundTripAndRead)
{
    const struct
    {
        int kind;
        const char* text;
    } cases[] = {
        {EGLetterKind_Simple, " NOT key"},
        {EGLetterKind_Set, " NOT <fruit> one of { apple, pear, plum }"},
        {EGLetterKind_ISpy, " NOT <fruit> one of { apple, pear, plum }; full set is [ a_1, b_2, c ]"},
    };
    for (const auto& c : cases)
    {
        // Labels any failure below with the kind of the current case.
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CGLetter> letter(MakeLetter(c.kind));
        EXPECT_EQ(TextOf(letter.get()), c.text);
        const std::string bytes = SaveLetter(letter.get());
        bool blLoaded = false;
        std::unique_ptr<CGLetter> back(ReadLetter(bytes, &blLoaded));
        // ASSERT ends the whole test, not just this case, since nothing more can be checked on a
        // null letter.
        ASSERT_TRUE(back && blLoaded);
        EXPECT_EQ(back->GetKind(), c.kind);
        // Saving the read letter again must give the very same bytes, which covers every field the
        // record holds without naming each.
        EXPECT_EQ(SaveLetter(back.get()), bytes);
        // A clone is checked the same way against the original's bytes.
        std::unique_ptr<CGLetter> clone(letter->Clone());
        EXPECT_EQ(SaveLetter(clone.get()), bytes);
    }
}

TEST_F(PredicateTest, OldLetterRecordsReadTheirDefaults)
{
    // Version 1: no NOT, no hint.
    std::unique_ptr<CGLetter> v1(ReadLetter(Bytes().Int(1).Int(1).Int(0).Int(1).Str(u"door").s));
    ASSERT_TRUE(v1);
    EXPECT_FALSE(v1->m_blFlag);
    EXPECT_FALSE(v1->m_blNot);
    EXPECT_FALSE(v1->m_blHint);
    EXPECT_EQ(Text(v1->GetName()), "door");
    // Version 2: NOT, no hint.
    std::unique_ptr<CGLetter> v2(ReadLetter(Bytes().Int(1).Int(2).Int(1).Int(1).Int(1).Str(u"door").s));
    ASSERT_TRUE(v2);
    EXPECT_TRUE(v2->m_blNot);
    EXPECT_FALSE(v2->m_blHint);

    // A kind without a letter, and a set whose count passes the end of the file.
    EXPECT_EQ(ReadLetter(Bytes().Int(7).Int(3).s), nullptr);
    // blLoaded starts true so the check below shows that ReadLetter wrote false rather than left
    // it alone.
    bool blLoaded = true;
    std::unique_ptr<CGLetter> cut(
        ReadLetter(Bytes().Int(2).Int(3).Int(1).Int(0).Int(0).Int(1).Str(u"s").Int(1000000).s, &blLoaded));
    // The cut record still yields a letter; only blLoaded tells the caller it is incomplete.
    ASSERT_TRUE(cut);
    EXPECT_FALSE(blLoaded);
    // A count below 0 holds no name: the set reads whole and empty.
    std::unique_ptr<CGLetter> none(
        ReadLetter(Bytes().Int(2).Int(3).Int(1).Int(0).Int(0).Int(1).Str(u"s").Int(-2).s, &blLoaded));
    ASSERT_TRUE(none);
    EXPECT_TRUE(blLoaded);
    // A set matches by its candidates, not its name, so with none it matches nothing, not even its
    // own name s.
    EXPECT_FALSE(none->Matches(u"s"));
}

TEST_F(PredicateTest, WhatLettersMatch)
{
    CGSimpleLetter nameless;
    // A simple letter with no name matches any name.
    EXPECT_TRUE(nameless.Matches(u"anything"));
    std::unique_ptr<CGSimpleLetter> key(NewLetter(u"key"));
    EXPECT_TRUE(key->Matches(u"key"));
    // Matching is case-sensitive.
    EXPECT_FALSE(key->Matches(u"Key"));
    // A null name matches even a named letter.
    EXPECT_TRUE(key->Matches(nullptr));
    std::unique_ptr<CGLetter> fruit(MakeLetter(EGLetterKind_Set));
    EXPECT_TRUE(fruit->Matches(u"plum"));
    EXPECT_FALSE(fruit->Matches(u"fruit"));
}

TEST_F(PredicateTest, PredicateRecordsRoundTripAndOldVersionsAreEnabled)
{
    // Left letters on both sides of NOT, a right letter, two flags, an ISpy letter and an event,
    // so the round trip below covers each part of the record.
    CGPredicate* pPredicate = AddPredicate(m_scene, u"open", {u"key", u"!locked"}, {u"open"},
                                           EGPredicateFlag_Enabled | EGPredicateFlag_Hint);
    pPredicate->AddLeftLetter(MakeLetter(EGLetterKind_ISpy));
    AddEvent(pPredicate, EGEventID_LogicVar, u"set", EGEventFrameAddr_ToCurrent, EGEventHandler_ToFrame,
             u"open");
    const std::string bytes = SavePredicate(pPredicate);
    bool blLoaded = false;
    std::unique_ptr<CGPredicate> back(ReadPredicate(bytes, &blLoaded));
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(SavePredicate(back.get()), bytes);

    // Versions before 3 have Enabled added: version 1 stores no flags and reads as Enabled alone,
    // version 2 keeps its stored Once and gains Enabled, version 3 reads exactly what it stores.
    const struct
    {
        int version;
        int stored;
        int flags;
    } versions[] = {{1, 0, EGPredicateFlag_Enabled},
                    {2, EGPredicateFlag_Once, EGPredicateFlag_Once | EGPredicateFlag_Enabled},
                    {3, EGPredicateFlag_Once, EGPredicateFlag_Once}};
    for (const auto& v : versions)
    {
        Bytes record;
        record.Int(v.version).Str(u"p");
        if (v.version >= 2)
            record.Int(v.stored);
        record.Int(0).Int(0).Int(0);
        std::unique_ptr<CGPredicate> old(ReadPredicate(record.s, &blLoaded));
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(old->m_nFlags, v.flags) << "version " << v.version;
    }

    // A letter of an unknown kind: nothing after it can be read.
    std::unique_ptr<CGPredicate> bad(ReadPredicate(
        Bytes().Int(3).Str(u"p").Int(2).Int(1).Int(9).Int(3).Int(0).Int(0).Int(0).Int(0).s, &blLoaded));
    EXPECT_FALSE(blLoaded);
    // The log names the letter's index and the count of left letters.
    EXPECT_TRUE(LogHas("left-hand letter 0 of 1 could not be read"));
}

TEST_F(PredicateTest, RunConsumesLeftAndProducesRight)
{
    RecordingObject* pKey =
        AddRecorder(m_scene, u"key", EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_AutoLogic);
    CGLogicVariable* pReady = AddVariable(m_root, u"ready", true);
    RecordingObject* pDoor = AddRecorder(m_scene, u"door", EGLevObjFlag_Enable);
    CGPredicate* pPredicate =
        AddPredicate(m_scene, u"use key", {u"key", u"ready"}, {u"door", u"done", u"!ghost"});

    // The run consumes ready (now false) and key, and produces door.
    ASSERT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_FALSE(pReady->m_blValue);
    // Consumed, the key keeps only Enable of its three starting flags.
    EXPECT_EQ(pKey->m_nFlags, DWORD(EGLevObjFlag_Enable));
    // Produced, the door gains GELEVOBJ_ACTUAL_FLAGS on top of its Enable.
    EXPECT_EQ(pDoor->m_nFlags, DWORD(EGLevObjFlag_Enable) | GELEVOBJ_ACTUAL_FLAGS);
    // Right-hand letters found nowhere become true variables of the frame, NOT letters too.
    for (const char16_t* psz : {u"done", u"ghost"})
    {
        Held<CGBasicLogicVariable> made(m_scene->FindTrueVariable(psz));
        EXPECT_TRUE(made) << Text(psz);
    }
    // The user handler hears of the predicate once, by name.
    EXPECT_EQ(m_handler.predicates, std::vector<std::string>{"use key"});
    // The run leaves none of its left letters bound.
    for (CGLetter* pLetter : pPredicate->GetLeftLetters())
        EXPECT_FALSE(pLetter->IsBound());
}

TEST_F(PredicateTest, NotLettersHoldForFalseVariablesAndLogicFreeObjects)
{
    CGLogicVariable* pClosed = AddVariable(m_scene, u"closed", false);
    RecordingObject* pIdle = AddRecorder(m_scene, u"idle", EGLevObjFlag_Visible | EGLevObjFlag_Enable);
    AddRecorder(m_scene, u"busy", EGLevObjFlag_Enable | EGLevObjFlag_AutoLogic);
    std::unique_ptr<CGSimpleLetter> notClosed(NewLetter(u"!closed"));
    // A NOT letter binds to a variable that is false, and to an object without AutoLogic; busy has
    // AutoLogic, so !busy finds nothing.
    ASSERT_TRUE(notClosed->Resolve(m_scene, EGLetterMask_Auto, true));
    EXPECT_EQ(notClosed->GetBoundVariable(), pClosed);
    std::unique_ptr<CGSimpleLetter> notIdle(NewLetter(u"!idle"));
    ASSERT_TRUE(notIdle->Resolve(m_scene, EGLetterMask_Auto, true));
    EXPECT_EQ(notIdle->GetBoundObject(), pIdle);
    std::unique_ptr<CGSimpleLetter> notBusy(NewLetter(u"!busy"));
    EXPECT_FALSE(notBusy->Resolve(m_scene, EGLetterMask_Auto, true));

    // Running a predicate with the NOT letter sets the variable false again.
    pClosed->m_blValue = false;
    CGPredicate* pPredicate = AddPredicate(m_scene, u"p", {u"!closed"}, {});
    // Consuming through a NOT letter leaves the variable false.
    EXPECT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_FALSE(pClosed->m_blValue);
}

TEST_F(PredicateTest, SameNameOnBothSidesGivesTheConsumedObjectBack)
{
    RecordingObject* pLamp =
        AddRecorder(m_scene, u"lamp", EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_AutoLogic);
    CGPredicate* pPredicate = AddPredicate(m_scene, u"flicker", {u"lamp"}, {u"lamp"});
    ASSERT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    // Consumed and produced in one run, the lamp ends like a produced object: Enable with
    // GELEVOBJ_ACTUAL_FLAGS, as the door does in the first run test.
    EXPECT_EQ(pLamp->m_nFlags, DWORD(EGLevObjFlag_Enable) | GELEVOBJ_ACTUAL_FLAGS);
}

TEST_F(PredicateTest, APredicateThatCannotRunChangesNothing)
{
    CGLogicVariable* pPresent = AddVariable(m_scene, u"present", true);
    CGPredicate* pPredicate = AddPredicate(m_scene, u"both", {u"present", u"missing"}, {u"after"});
    // missing resolves to nothing, so the run fails whole: present stays true, after is never
    // made, no predicate is reported and the error goes to the VM log.
    EXPECT_FALSE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_TRUE(pPresent->m_blValue);
    Held<CGBasicLogicVariable> after(m_scene->FindLogicVariable(u"after"));
    EXPECT_FALSE(after);
    EXPECT_TRUE(m_handler.predicates.empty());
    EXPECT_TRUE(VMLogHas("\tError: Cant resolve left-part letter <missing>..."));
    for (CGLetter* pLetter : pPredicate->GetLeftLetters())
        EXPECT_FALSE(pLetter->IsBound());
}

TEST_F(PredicateTest, EventsNamedByLetterReachTheBoundObjectUnderItsName)
{
    AddRecorder(m_scene, u"apple", EGLevObjFlag_Enable);
    RecordingObject* pPear = AddRecorder(m_scene, u"pear", EGLevObjFlag_Enable | EGLevObjFlag_AutoLogic);
    CGPredicate* pPredicate = AddPredicate(m_scene, u"eat", {}, {});
    auto* pFruit = new CGSetLetter();
    pFruit->m_strName.Assign(u"fruit");
    // Its only candidate is pear, so the letter binds to pear although apple is present too.
    pFruit->AddCandidate(u"pear");
    pPredicate->AddLeftLetter(pFruit);
    CGEvent* pToFruit = AddEvent(pPredicate, EGEventID_Logic, u"to fruit", EGEventFrameAddr_ToCurrent,
                                 EGEventHandler_ToLOID, u"fruit");
    // With m_blLOIDVariable the LOID names a letter: the event goes to the object that letter is
    // bound to, under that object's name, while m_strLOID itself stays fruit.
    pToFruit->m_blLOIDVariable = true;
    CGEvent* pToNothing = AddEvent(pPredicate, EGEventID_Logic, u"to nothing", EGEventFrameAddr_ToCurrent,
                                   EGEventHandler_ToLOID, u"nope");
    // nope names no letter of the predicate: the run logs it and still succeeds, and the other
    // event is still delivered.
    pToNothing->m_blLOIDVariable = true;

    ASSERT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_EQ(pPear->received, std::vector<std::string>{"to fruit"});
    EXPECT_EQ(pPear->receivedLOIDs, std::vector<std::string>{"pear"});
    EXPECT_EQ(Text(pToFruit->m_strLOID.GetText()), "fruit");
    EXPECT_TRUE(VMLogHas("\tSend events error: Cant resolve letter for event variable <nope>..."));
}

TEST_F(PredicateTest, OncePredicatesAreDisabledAfterTheirRun)
{
    CGPredicate* pPredicate =
        AddPredicate(m_scene, u"once", {}, {}, EGPredicateFlag_Enabled | EGPredicateFlag_Once);
    // The first run succeeds and clears Enabled, so a second run returns false.
    EXPECT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_FALSE(pPredicate->IsEnabled());
    EXPECT_FALSE(m_vm->ExecPredicate(m_scene, pPredicate));
}
