#pragma once
// CGPredicate: one production rule of a frame's logic. Its left-hand letters must all hold (be bound)
// for it to run; running it consumes them (their variables become false, their objects leave the
// scene logic), produces its right-hand letters (variables become true, objects enter the scene logic)
// and sends its events. The logic VM runs it (CGLogicVM::ExecPredicate); frames own their predicates.
//
// Record: int32 version (3); the name; int32 flags (v >= 2; older records read as enabled); int32
// count and the left-hand letter records; the same for the right-hand letters; int32 count and the
// event records.

#include "core/GArray.h"
#include "core/GString.h"
#include "level/EventList.h"
#include "level/Letter.h"

namespace GE20
{

class CGLevelFrame;
class CGLogicVM;

enum EGPredicateFlag : int
{
    // The predicate may be shown as a hint.
    EGPredicateFlag_Hint = 0x1,
    EGPredicateFlag_Enabled = 0x2,
    // Disabled after its first run.
    EGPredicateFlag_Once = 0x4,
};

// The logic-flag masks with which letters are resolved.
enum EGLetterMask : DWORD
{
    // Automatic predicates and the left-hand side of a run: AutoLogic and Enable.
    EGLetterMask_Auto = 0x5,
    // Clicks: Enable and UILogicClick.
    EGLetterMask_Click = 0x44,
    // Drag pairs: Enable and UILogicDrag.
    EGLetterMask_Drag = 0x84,
    // Hints, tried in this order.
    EGLetterMask_HintAll = 0xC6,
    EGLetterMask_HintClick = 0x46,
    EGLetterMask_HintDrag = 0x86,
    // Right-hand letters: any object.
    EGLetterMask_Any = 0,
};

using CGLetterArray = TGOwnArray<CGLetter>;

class CGPredicate
{
public:
    static constexpr int VERSION = 3;
    // The fewest bytes of a record: a version-1 record with an empty name and three empty lists.
    static constexpr int MIN_RECORD_BYTES = 20;

    CGPredicate() = default;
    CGPredicate(const CGPredicate&) = delete;
    CGPredicate& operator=(const CGPredicate&) = delete;

    // False for a closed file or a failed write.
    bool SaveBinary(CGFile& file);
    // False for a closed file and for a record that does not load whole: cut short, a count beyond the
    // file, a letter or an event that cannot be read (records carry no length, so nothing after it
    // could be read in step; logged).
    bool LoadBinary(CGFile& file);

    // Unbind on every left-hand, then every right-hand letter.
    void UnbindAll();
    // The first left-hand letter that Matches the name; null for a null name.
    CGLetter* FindLeftLetterMatching(LPCWSTR pszName);
    // The first letter of that side whose name is exactly the given one.
    CGLetter* FindLeftLetterByName(LPCWSTR pszName);
    CGLetter* FindRightLetterByName(LPCWSTR pszName);
    // Left-hand letters with the hint flag that are bound to an object.
    int CountHintObjects();
    // flags = (flags | dwSet) & ~dwClear.
    void ChangeFlags(int nClear, int nSet);
    void SetEnabled(bool blEnabled);
    void SetHintable(bool blHintable);
    bool IsEnabled() const { return (m_nFlags & EGPredicateFlag_Enabled) != 0; }
    bool IsHintable() const { return (m_nFlags & EGPredicateFlag_Hint) != 0; }
    // Every left-hand, then every right-hand letter gets the I-spy event.
    void OnISpyEvent(CGLogicVM* pVM, CGEvent* pEvent);

    // Enabled, and every left-hand letter resolves in the frame with the automatic mask and holding
    // variables; the letters stay bound then, else all are unbound.
    bool TryBindForAuto(CGLevelFrame* pFrame);
    // Enabled and hintable, and every left-hand letter resolves with one of the hint masks (tried in
    // order, all letters with one mask); the letters stay bound then, else all are unbound.
    bool TryBindForHint(CGLevelFrame* pFrame);
    // Enabled, and every left-hand letter resolves with the mask: those already bound stay as they
    // are, the others are resolved in the frame with holding variables. False, all letters unbound,
    // otherwise.
    bool TryBindRest(CGLevelFrame* pFrame, DWORD dwMask);

    // Takes ownership; false for null.
    bool AddLeftLetter(CGLetter* pLetter) { return m_arrLeft.Append(pLetter); }
    bool AddRightLetter(CGLetter* pLetter) { return m_arrRight.Append(pLetter); }
    const CGLetterArray& GetLeftLetters() const { return m_arrLeft; }
    const CGLetterArray& GetRightLetters() const { return m_arrRight; }

    int m_nFlags = 0;
    CGString m_strName;
    // Sent in order when the predicate runs.
    CGEventList m_arrEvents;

private:
    CGLetterArray m_arrLeft;
    CGLetterArray m_arrRight;
};

// The predicates of a frame, owned.
using CGPredicateArray = TGOwnArray<CGPredicate>;

} // namespace GE20
