/*
 * Gives each book element its own attribute table, created with the element and released when it
 * is destroyed. Chapters and pages can drop their children and attributes through CleanUp and stay
 * usable, with an empty table.
 */
#include "client/BookElements.h"

using namespace GE20;

CGBookElement::CGBookElement() : m_pAttributes(new CStrLocTable) {}

CGBookElement::~CGBookElement()
{
    m_pAttributes->Release();
}

const WCHAR* CGBookElement::GetAttribute(const WCHAR* pszName) const
{
    return m_pAttributes->GetString(pszName);
}

int CGBookElement::GetAttributeInt(const WCHAR* pszName, int nDefault) const
{
    return m_pAttributes->GetInt(pszName, nDefault);
}

void CGBookElement::ClearAttributes()
{
    m_pAttributes->Clear();
}

void CGBookChapterPage::CleanUp()
{
    m_arrTexts.ReleaseAll();
    ClearAttributes();
}

void CGBookChapter::CleanUp()
{
    m_arrPages.ReleaseAll();
    ClearAttributes();
}
