#pragma once
// The letters that stand for one of several names. A set letter binds to the first candidate name
// that resolves; it matches any object named like one of its candidates. An I-spy letter is a set
// letter whose candidates are drawn, by I-spy events, from a larger item set; it builds the I-spy list
// of the inventory as it draws.
//
// Candidate and item sets are kept sorted by the UTF-16 units of the names (a name without text
// compares equal to any other).
//
// Set block: int32 version (1, read and ignored), the name, int32 count, the candidate names. I-spy
// block: the set block, then int32 version (1, read and ignored), int32 count, the item names.

#include "core/GArray.h"
#include "level/Letter.h"

namespace GE20
{

class CGContainerLevelObject;
class CGISpyEvent;

using CGSortedStringArray = TGSortedOwnArray<CGString>;

class CGSetLetter : public CGLetter
{
public:
    CGSetLetter() : CGSetLetter(EGLetterKind_Set) {}

    CGLetter* Clone() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    // The candidates in their sorted order, frame by frame outward.
    bool Resolve(CGLevelFrame* pFrame, DWORD dwMask, bool blStrict) override;
    LPCWSTR GetName() override;
    // The name is one of the candidates.
    bool Matches(LPCWSTR pszName) override;
    void ToText(CGString& strOut) override;
    // From a set or I-spy letter also the name and the candidates (the old ones dropped first).
    void CopyFrom(CGLetter* pSource) override;

    // Inserts a candidate in its sorted place unless an equal one is there; false for null.
    bool AddCandidate(LPCWSTR pszName);
    void ClearCandidates();
    int GetCandidateCount() const { return m_arrCandidates.GetCount(); }
    // Null out of range.
    const CGString* GetCandidate(int nIndex) const { return m_arrCandidates.GetAt(nIndex); }

    CGString m_strName;

protected:
    explicit CGSetLetter(int nKind);

    // ToText up to the candidates: " NOT ", "<name> one of { " and the candidates.
    void AppendHead(CGString& strOut);
    // Names as ToText lists them.
    static void AppendList(CGString& strOut, const CGSortedStringArray& arrNames);

    CGSortedStringArray m_arrCandidates;
};

class CGISpyLetter : public CGSetLetter
{
public:
    CGISpyLetter();

    CGLetter* Clone() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void ToText(CGString& strOut) override;
    // Takes down the previous list (in the root frame's I-spy container, the objects named like the
    // candidates and the entries "<group key>_i" of their groups) and empties the candidates. Then,
    // when the event names a container and a text-string template: up to m_nSubSetElementsCount groups
    // of items sharing the name before their last "_" are drawn at random, their items become the
    // candidates, and each gets an entry "<group key>_i" cloned from the template into the container
    // (made under its name when the root frame has none) counting its items; the event's number
    // object is given the total as its target. Other events change nothing. False only without VM or
    // event.
    bool OnISpyEvent(CGLogicVM* pVM, CGEvent* pEvent) override;
    // From an I-spy letter also the items.
    void CopyFrom(CGLetter* pSource) override;

    // Inserts an item in its sorted place unless an equal one is there; false for null.
    bool AddItem(LPCWSTR pszName);
    int GetItemCount() const { return m_arrItems.GetCount(); }
    const CGString* GetItem(int nIndex) const { return m_arrItems.GetAt(nIndex); }

private:
    // The draw of a new list from the items into the container.
    void DrawList(CGLevelFrame& root, CGContainerLevelObject& container, CGLevelObject& stringTemplate,
                  const CGISpyEvent& spy);

    CGSortedStringArray m_arrItems;
};

} // namespace GE20
