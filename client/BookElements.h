#pragma once
// The elements of the story book as its file lays them out: chapters hold pages, pages hold texts.
// Every element keeps the attributes of its tag as key=value strings in a table of its own and holds
// its children through one reference each.

#include "core/GArray.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "core/StrLocTable.h"

// What every element of the book has: the attributes of its tag.
class CGBookElement : public GE20::CRefCounter
{
public:
    CGBookElement();
    ~CGBookElement() override;
    CGBookElement(const CGBookElement&) = delete;
    CGBookElement& operator=(const CGBookElement&) = delete;

    GE20::CStrLocTable* GetAttributes() const { return m_pAttributes; }
    // The attribute's value, or null when the tag did not set it.
    const WCHAR* GetAttribute(const WCHAR* pszName) const;
    // The attribute read as a number; the default when it is missing or not a number.
    int GetAttributeInt(const WCHAR* pszName, int nDefault) const;

protected:
    // Drops the attributes (the table stays, empty).
    void ClearAttributes();

private:
    GE20::CStrLocTable* m_pAttributes;
};

// A TEXT tag: the control it goes into ("ctrl_id") and the text, verbatim.
class CGBookChapterPageText : public CGBookElement
{
public:
    GE20::CGString m_strText;
};

// A PAGE tag: its title key ("title"), its picture ("image") and its texts; the page number counts
// the pages over the whole book from 0.
class CGBookChapterPage : public CGBookElement
{
public:
    CGBookChapterPage() { m_arrTexts.SetGrowBy(8); }
    ~CGBookChapterPage() override { CleanUp(); }
    void CleanUp();

    GE20::TGRefArray<CGBookChapterPageText> m_arrTexts;
    int m_nPageNumber = 0;
};

// A CHAPTER tag: its pages in file order.
class CGBookChapter : public CGBookElement
{
public:
    CGBookChapter() { m_arrPages.SetGrowBy(16); }
    ~CGBookChapter() override { CleanUp(); }
    void CleanUp();

    GE20::TGRefArray<CGBookChapterPage> m_arrPages;
};
