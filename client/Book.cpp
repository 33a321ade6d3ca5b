/*
 * Reads the story text, plain or scrambled, and hands it to ParseStoryText to fill the chapters,
 * then walks a bookmark of chapter and page through them. The bookmark's m_nChapters limits how
 * many loaded chapters can be reached. Each accessor reads the current page found through the
 * bookmark and falls back to null, -1 or 0 when there is none. Load and Parse clear the book
 * first, so a failed load leaves it empty.
 */
#include "client/Book.h"

#include <algorithm>
#include <vector>

#include "client/BookParser.h"
#include "core/GBuffer.h"
#include "core/GData.h"
#include "core/GFile.h"
#include "core/GLog.h"

using namespace GE20;

namespace
{

constexpr const WCHAR* kStoryFile = u"story.xml";
constexpr const WCHAR* kScrambledStoryFile = u"story.cxml";

} // namespace

bool CGBook::Load()
{
    CleanUp();
    // story.xml is tried first. Only when it fails to open is story.cxml opened, and its bytes are
    // unscrambled in place after reading.
    bool blScrambled = false;
    CGFile file(0);
    if (!file.Open(kStoryFile, GENERIC_READ))
    {
        if (!file.Open(kScrambledStoryFile, GENERIC_READ))
        {
            GELog_Print(nullptr, u"Story book: neither \"story.xml\" nor \"story.cxml\" could be opened");
            return false;
        }
        blScrambled = true;
    }
    CGBuffer buffer;
    if (!buffer.LoadFile(file))
    {
        GELog_Print(nullptr, u"Story book: the story file could not be read");
        return false;
    }
    if (blScrambled)
        GEData_Scramble(buffer.GetData(), buffer.GetSize());
    // The units are copied out of the byte block so that they are read with their own alignment,
    // followed by zeros: a last odd byte is the low half of a unit.
    const int nUnits = (buffer.GetSize() + 1) / 2;
    std::vector<WCHAR> units(static_cast<std::size_t>(nUnits) + 2, 0);
    std::copy_n(buffer.GetData(), static_cast<std::size_t>(buffer.GetSize()),
                reinterpret_cast<BYTE*>(units.data()));
    ParseStoryText(*this, units.data(), nUnits);
    return true;
}

void CGBook::Parse(const WCHAR* pUnits, int nUnits)
{
    CleanUp();
    ParseStoryText(*this, pUnits, nUnits);
}

void CGBook::CleanUp()
{
    m_arrChapters.ReleaseAll();
    ClearAttributes();
}

void CGBook::SetBookMark(const CGBookMark& bookMark)
{
    m_bookMark = bookMark;
    // The chapter is clamped to m_nChapters and the page to the current chapter's pages. Page 9 of
    // a 4-page chapter becomes 3, page -2 becomes 0, and a chapter with no pages gives 0.
    if (m_bookMark.m_nChapter > m_bookMark.m_nChapters)
        m_bookMark.m_nChapter = m_bookMark.m_nChapters;
    if (const CGBookChapter* pChapter = GetCurrentChapter())
        m_bookMark.m_nPage = std::max(0, std::min(m_bookMark.m_nPage, pChapter->m_arrPages.GetCount() - 1));
}

int CGBook::GetReachableChapterCount() const
{
    // The bookmark may allow more chapters than were loaded, or fewer; the smaller count wins.
    return std::min(GetChapterCount(), m_bookMark.m_nChapters);
}

bool CGBook::CanGoBack() const
{
    // False only on the first page of the first chapter.
    return m_bookMark.m_nPage >= 1 || m_bookMark.m_nChapter >= 1;
}

bool CGBook::CanGoForward() const
{
    const CGBookChapter* pChapter = GetCurrentChapter();
    if (!pChapter)
        return false;
    return m_bookMark.m_nPage + 1 < pChapter->m_arrPages.GetCount() ||
           m_bookMark.m_nChapter + 1 < GetReachableChapterCount();
}

void CGBook::NextPage()
{
    const CGBookChapter* pChapter = GetCurrentChapter();
    if (!pChapter)
        return;
    ++m_bookMark.m_nPage;
    // Past the chapter's last page, the next reachable chapter opens at page 0. For example, page
    // 1 of a 2-page chapter 1, with 3 chapters reachable, moves to chapter 2 page 0. Past the last
    // reachable chapter, the chapter is pulled back to that last one.
    if (m_bookMark.m_nPage < pChapter->m_arrPages.GetCount())
        return;
    ++m_bookMark.m_nChapter;
    if (m_bookMark.m_nChapter < GetReachableChapterCount())
        m_bookMark.m_nPage = 0;
    else
        m_bookMark.m_nChapter = GetReachableChapterCount() - 1;
}

void CGBook::PrevPage()
{
    // Stepping back from page 0 of chapter 2 lands on the last page of chapter 1.
    --m_bookMark.m_nPage;
    if (m_bookMark.m_nPage >= 0)
        return;
    --m_bookMark.m_nChapter;
    if (m_bookMark.m_nChapter < 0)
        m_bookMark.m_nChapter = 0;
    else if (const CGBookChapter* pChapter = GetCurrentChapter())
        m_bookMark.m_nPage = pChapter->m_arrPages.GetCount() - 1;
}

CGBookChapterPage* CGBook::GetCurrentPage() const
{
    const CGBookChapter* pChapter = GetCurrentChapter();
    return pChapter ? pChapter->m_arrPages.GetAt(m_bookMark.m_nPage) : nullptr;
}

CGBookChapterPageText* CGBook::GetCurrentText(int nIndex) const
{
    const CGBookChapterPage* pPage = GetCurrentPage();
    return pPage ? pPage->m_arrTexts.GetAt(nIndex) : nullptr;
}

const WCHAR* CGBook::GetPageTitle() const
{
    const CGBookChapterPage* pPage = GetCurrentPage();
    return pPage ? pPage->GetAttribute(u"title") : nullptr;
}

int CGBook::GetPageImage() const
{
    const CGBookChapterPage* pPage = GetCurrentPage();
    // Returns -1 both when there is no current page and when the page lacks an "image" attribute.
    return pPage ? pPage->GetAttributeInt(u"image", -1) : -1;
}

int CGBook::GetPageNumber() const
{
    const CGBookChapterPage* pPage = GetCurrentPage();
    return pPage ? pPage->m_nPageNumber : 0;
}

int CGBook::GetTextCount() const
{
    const CGBookChapterPage* pPage = GetCurrentPage();
    return pPage ? pPage->m_arrTexts.GetCount() : 0;
}

const WCHAR* CGBook::GetTextControlID(int nIndex) const
{
    const CGBookChapterPageText* pText = GetCurrentText(nIndex);
    return pText ? pText->GetAttribute(u"ctrl_id") : nullptr;
}

const WCHAR* CGBook::GetText(int nIndex) const
{
    const CGBookChapterPageText* pText = GetCurrentText(nIndex);
    return pText ? pText->m_strText.GetText() : nullptr;
}

int CGBook::GetImageCount() const
{
    // Read from the book's own attributes, which CleanUp clears, so the count is 0 after a failed
    // load.
    return GetAttributeInt(u"img_count", 0);
}
