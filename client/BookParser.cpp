#include "client/BookParser.h"

#include <string_view>

#include "client/Book.h"
#include "core/GString.h"
#include "core/StrLocTable.h"

using namespace GE20;

namespace
{

constexpr std::u16string_view kStoryOpen = u"<STORY";
constexpr std::u16string_view kStoryClose = u"</STORY>";
constexpr std::u16string_view kChapterOpen = u"<CHAPTER";
constexpr std::u16string_view kChapterClose = u"</CHAPTER>";
constexpr std::u16string_view kPageOpen = u"<PAGE";
constexpr std::u16string_view kPageClose = u"</PAGE>";
constexpr std::u16string_view kTextOpen = u"<TEXT";
constexpr std::u16string_view kTextClose = u"</TEXT>";

// The units from nFirst up to (not including) nEnd as a string.
CGString Range(const WCHAR* pUnits, int nFirst, int nEnd)
{
    CGString str;
    str.AssignLeft(pUnits + nFirst, nEnd - nFirst);
    return str;
}

bool IsBlank(WCHAR ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

// The story's units up to the first zero unit (the text is zero-terminated: nothing after a zero is
// searched), with searches that never reach past a limit.
class CStoryText
{
public:
    CStoryText(const WCHAR* pUnits, int nUnits) : m_text(pUnits, static_cast<std::size_t>(nUnits))
    {
        m_text = m_text.substr(0, m_text.find(u'\0'));
    }

    // The first position at or after nFrom where the tag lies whole before nLimit; -1 when none.
    int Find(std::u16string_view tag, int nFrom, int nLimit) const
    {
        if (nFrom < 0 || nLimit > static_cast<int>(m_text.size()) || nFrom >= nLimit)
            return -1;
        const std::u16string_view range =
            m_text.substr(static_cast<std::size_t>(nFrom), static_cast<std::size_t>(nLimit - nFrom));
        const std::size_t found = range.find(tag);
        return found == std::u16string_view::npos ? -1 : nFrom + static_cast<int>(found);
    }

    // Reads the attributes of the tag whose name ends at nFrom, never past nLimit, into the element;
    // answers the position just after the tag's ">" (nLimit when none came).
    int ReadAttributes(int nFrom, int nLimit, CGBookElement& element) const
    {
        return nFrom + ReadBookTagAttributes(m_text.data() + nFrom, nLimit - nFrom, *element.GetAttributes());
    }

    const WCHAR* Units() const { return m_text.data(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }

private:
    std::u16string_view m_text;
};

// The texts of one page: each "<TEXT" between nPos (after the page's tag) and nPageEnd (its "</PAGE>"),
// the text running to the next "</TEXT>" wherever it lies, also past the page's end. The next text is
// searched from the start of the one read; answers the position the search stopped at.
int ParseTexts(const CStoryText& text, CGBookChapterPage& page, int nPos, int nPageEnd)
{
    for (;;)
    {
        const int nOpen = text.Find(kTextOpen, nPos, nPageEnd);
        if (nOpen < 0)
            return nPos;
        nPos = nOpen + static_cast<int>(kTextOpen.size());
        const int nClose = text.Find(kTextClose, nPos, text.GetLength());
        if (nClose < 0)
            return nPos;
        CGBookChapterPageText* pText = new CGBookChapterPageText;
        page.m_arrTexts.Append(pText);
        nPos = text.ReadAttributes(nPos, nClose, *pText);
        pText->m_strText = Range(text.Units(), nPos, nClose);
    }
}

// The pages of one chapter: each "<PAGE" between nPos (after the chapter's tag) and nChapterEnd (its
// "</CHAPTER>"), the page ending at the next "</PAGE>" wherever it lies, numbered on from nPageNumber.
// The next page is searched from where the texts of the last one stopped; answers the position the
// search stopped at.
int ParsePages(const CStoryText& text, CGBookChapter& chapter, int nPos, int nChapterEnd, int& nPageNumber)
{
    for (;;)
    {
        const int nOpen = text.Find(kPageOpen, nPos, nChapterEnd);
        if (nOpen < 0)
            return nPos;
        nPos = nOpen + static_cast<int>(kPageOpen.size());
        const int nClose = text.Find(kPageClose, nPos, text.GetLength());
        if (nClose < 0)
            return nPos;
        CGBookChapterPage* pPage = new CGBookChapterPage;
        pPage->m_nPageNumber = nPageNumber++;
        chapter.m_arrPages.Append(pPage);
        nPos = text.ReadAttributes(nPos, nClose, *pPage);
        nPos = ParseTexts(text, *pPage, nPos, nClose);
    }
}

} // namespace

int ReadBookTagAttributes(const WCHAR* pUnits, int nLimit, CStrLocTable& table)
{
    enum class EState
    {
        Between,
        Name,
        AfterName,
        ExpectValue,
        Value
    };
    // A name and a value are each one run of units: they are kept as ranges and copied once.
    EState state = EState::Between;
    int nNameStart = 0;
    int nNameEnd = 0;
    int nValueStart = 0;
    for (int i = 0; i < nLimit; ++i)
    {
        const WCHAR ch = pUnits[i];
        if (state == EState::Value)
        {
            if (ch == u'"')
            {
                const CGString strName = Range(pUnits, nNameStart, nNameEnd);
                const CGString strValue = Range(pUnits, nValueStart, i);
                table.SetString(strName.GetText(), strValue.GetText());
                state = EState::Between;
            }
            continue;
        }
        if (ch == u'>')
            return i + 1;
        switch (state)
        {
        case EState::Between:
            if (!IsBlank(ch) && ch != u'=')
            {
                nNameStart = i;
                state = EState::Name;
            }
            break;
        case EState::Name:
            if (IsBlank(ch) || ch == u'=')
            {
                nNameEnd = i;
                state = ch == u'=' ? EState::ExpectValue : EState::AfterName;
            }
            break;
        case EState::AfterName:
            if (ch == u'=')
                state = EState::ExpectValue;
            break;
        case EState::ExpectValue:
            if (ch == u'"')
            {
                nValueStart = i + 1;
                state = EState::Value;
            }
            break;
        case EState::Value:
            break;
        }
    }
    return nLimit;
}

void ParseStoryText(CGBook& book, const WCHAR* pUnits, int nUnits)
{
    if (!pUnits || nUnits <= 0)
        return;
    const CStoryText text(pUnits, nUnits);
    const int nStory = text.Find(kStoryOpen, 0, text.GetLength());
    if (nStory < 0)
        return;
    int nPos = nStory + static_cast<int>(kStoryOpen.size());
    const int nStoryEnd = text.Find(kStoryClose, nPos, text.GetLength());
    if (nStoryEnd < 0)
        return;
    nPos = text.ReadAttributes(nPos, nStoryEnd, book);

    int nPageNumber = 0;
    for (;;)
    {
        const int nOpen = text.Find(kChapterOpen, nPos, text.GetLength());
        if (nOpen < 0)
            return;
        nPos = nOpen + static_cast<int>(kChapterOpen.size());
        const int nClose = text.Find(kChapterClose, nPos, text.GetLength());
        if (nClose < 0)
            return;
        CGBookChapter* pChapter = new CGBookChapter;
        book.AddChapter(pChapter);
        pChapter->Release();
        nPos = text.ReadAttributes(nPos, nClose, *pChapter);
        nPos = ParsePages(text, *pChapter, nPos, nClose, nPageNumber);
    }
}
