#pragma once
// Letters: the names a predicate is made of. While a predicate is tested or executed each letter is
// bound to a level object of its name whose logic flags fit the test, or to a logic variable of its
// name with the right value; a NOT letter holds for an object without the logic bits asked for, or for
// a false variable. Letters are owned by their predicate and not reference counted; a binding holds
// one reference and is dropped again after every test or execution.
//
// Three kinds: the simple letter (one name, this file), the set letter (one of a sorted set of
// candidate names) and the I-spy letter (a set drawn from a larger item set by I-spy events), both in
// level/SetLetter.h.
//
// Record: int32 kind (read by GELevel_ReadLetter); int32 version (3); int32 flag; int32 NOT (v > 1);
// int32 hint (v > 2); then the kind's block. Simple block: int32 version (1, read and ignored), the
// name.

#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGBasicLogicVariable;
class CGEvent;
class CGFile;
class CGLevelFrame;
class CGLevelObject;
class CGLogicVM;

enum EGLetterKind : int
{
    EGLetterKind_Simple = 1,
    EGLetterKind_Set = 2,
    EGLetterKind_ISpy = 3,
};

class CGLetter
{
public:
    static constexpr int VERSION = 3;
    // The fewest bytes of a letter record: kind, version, flag, the block version and an empty name.
    static constexpr int MIN_RECORD_BYTES = 20;

    // Releases the bindings.
    virtual ~CGLetter();
    CGLetter(const CGLetter&) = delete;
    CGLetter& operator=(const CGLetter&) = delete;

    // A new letter of the same kind that has copied this one; null for the base.
    virtual CGLetter* Clone() { return nullptr; }
    // The record, kind first; false for a closed file or a failed write.
    virtual bool SaveBinary(CGFile& file);
    // The record after the kind; false for a closed file and for a record cut short.
    virtual bool LoadBinary(CGFile& file);
    // Binds the letter in the frame or, failing that, in its parents, outward: an object of the name
    // whose flags hold every bit of the mask (for a NOT letter: the bits of the mask but none of the
    // logic bits 0xC1 it asks for), else, unless strict, any variable of the name, or, when strict, a
    // true one (a false one for a NOT letter). True when bound.
    virtual bool Resolve(CGLevelFrame* pFrame, DWORD dwMask, bool blStrict) = 0;
    virtual void Unbind();
    // The name; null when empty.
    virtual LPCWSTR GetName() = 0;
    // Whether the letter can stand for an object of that name.
    virtual bool Matches(LPCWSTR pszName) = 0;
    // How the letter reads in logs.
    virtual void ToText(CGString& strOut) = 0;
    // What an I-spy event does to the letter; only I-spy letters act on it.
    virtual bool OnISpyEvent(CGLogicVM*, CGEvent*) { return false; }
    // The flag, NOT and hint; each kind adds what it shares with the source's kind.
    virtual void CopyFrom(CGLetter* pSource);

    bool IsBound() const { return m_pObject || m_pVariable; }
    bool IsObjectBound() const { return m_pObject != nullptr; }
    // The binding, without a reference added; null when not bound that way.
    CGLevelObject* GetBoundObject() const { return m_pObject; }
    CGBasicLogicVariable* GetBoundVariable() const { return m_pVariable; }
    // Unbind, then hold the one given (a reference each).
    void BindObject(CGLevelObject* pObject);
    void BindVariable(CGBasicLogicVariable* pVariable);

    int GetKind() const { return m_nKind; }

    // Kept, saved and copied; nothing reads it.
    bool m_blFlag = true;
    bool m_blNot = false;
    // The letter's object takes part in hints.
    bool m_blHint = false;

protected:
    explicit CGLetter(int nKind) : m_nKind(nKind) {}

    // Step one frame of Resolve: the object of the name, else the variable. True when bound.
    bool BindInFrame(CGLevelFrame* pFrame, LPCWSTR pszName, DWORD dwMask, bool blStrict);
    // " NOT " for a NOT letter.
    void AppendNot(CGString& strOut) const;

private:
    int m_nKind;
    CGLevelObject* m_pObject = nullptr;
    CGBasicLogicVariable* m_pVariable = nullptr;
};

class CGSimpleLetter : public CGLetter
{
public:
    CGSimpleLetter() : CGLetter(EGLetterKind_Simple) {}

    CGLetter* Clone() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    bool Resolve(CGLevelFrame* pFrame, DWORD dwMask, bool blStrict) override;
    LPCWSTR GetName() override;
    // True when either name is null, else when they are equal.
    bool Matches(LPCWSTR pszName) override;
    void ToText(CGString& strOut) override;
    void CopyFrom(CGLetter* pSource) override;

    CGString m_strName;
};

// A new letter of kind 1, 2 or 3; null for any other kind.
CGLetter* GELevel_CreateLetter(int nKind);
// Reads a letter record: the kind, then the new letter's LoadBinary. The letter is answered whatever
// LoadBinary answered; pblLoaded, when given, receives that answer (false also when no letter is
// answered). Null for a closed file, a kind that cannot be read and an unknown kind (only the kind
// word read).
CGLetter* GELevel_ReadLetter(CGFile& file, bool* pblLoaded = nullptr);

} // namespace GE20
