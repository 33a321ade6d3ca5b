#pragma once
// CGBook: the story book, its chapters read from the story file and the bookmark that says which page
// is shown. The book pages through the unlocked chapters only: with L chapters unlocked, n chapters in
// the file and m(c) pages in chapter c, the current chapter c runs over 0 .. min(n, L) - 1 and the
// page p over 0 .. m(c) - 1. A chapter or page outside those ranges selects nothing, and every query
// then answers its default.
//
// The story file is "story.xml" in the current folder, or its scrambled twin "story.cxml" when the
// plain file is missing: UTF-16LE text read by the tag scanner of BookParser.h.

#include "client/BookElements.h"
#include "client/BookMark.h"

class CGBook : public CGBookElement
{
public:
    CGBook() { m_arrChapters.SetGrowBy(8); }
    ~CGBook() override { CleanUp(); }

    // Empties the book, then reads "story.xml" or, when that cannot be opened, "story.cxml"
    // (unscrambled). False, the book empty, when neither file can be read; true otherwise, even when
    // the file held no story.
    bool Load();
    // Empties the book, then reads the story from nUnits UTF-16 units in memory.
    void Parse(const WCHAR* pUnits, int nUnits);
    // Releases every chapter and drops the book's own attributes.
    void CleanUp();

    // Takes the bookmark: the chapter is capped at the chapter limit and, when that chapter exists,
    // the page clamped into its pages.
    void SetBookMark(const CGBookMark& bookMark);
    const CGBookMark& GetBookMark() const { return m_bookMark; }

    bool CanGoBack() const;
    bool CanGoForward() const;
    // The next page, on into the next unlocked chapter; never past the last unlocked chapter.
    void NextPage();
    // The previous page, back into the previous chapter's last page. Before the first page of the
    // book the page becomes -1, which selects nothing.
    void PrevPage();

    // Queries about the current page, each with its default when there is none.
    const WCHAR* GetPageTitle() const;               // "title", null
    int GetPageImage() const;                        // "image", -1
    int GetPageNumber() const;                       // 0
    int GetTextCount() const;                        // 0
    const WCHAR* GetTextControlID(int nIndex) const; // "ctrl_id", null
    const WCHAR* GetText(int nIndex) const;          // null
    // The number of picture controls of the book window ("img_count" of the STORY tag, 0).
    int GetImageCount() const;

    int GetChapterCount() const { return m_arrChapters.GetCount(); }
    CGBookChapter* GetChapter(int nIndex) const { return m_arrChapters.GetAt(nIndex); }
    // Appends a chapter (the book takes a reference).
    void AddChapter(CGBookChapter* pChapter) { m_arrChapters.AppendRef(pChapter); }

private:
    // The chapters the bookmark may reach: min(n, L).
    int GetReachableChapterCount() const;
    CGBookChapter* GetCurrentChapter() const { return GetChapter(m_bookMark.m_nChapter); }
    CGBookChapterPage* GetCurrentPage() const;
    CGBookChapterPageText* GetCurrentText(int nIndex) const;

    CGBookMark m_bookMark;
    GE20::TGRefArray<CGBookChapter> m_arrChapters;
};
