/*
 * Keeps a list of sprite animations placed at points in the scene, each with a count of passes
 * left to play. Add takes one reference on the animation per entry, and RemoveAt and Clear give it
 * back, so every path that drops an entry releases exactly what Add took. UpdateAll advances each
 * entry and removes it once its passes run out, while RenderAll draws each animation translated to
 * its point.
 */
#include "anim/PosAnimList.h"

#include <cstdint>
#include <new>

#include "anim/SpriteAnimation.h"
#include "core/GMatrix.h"
#include "render/GERenderer.h"

namespace GE20
{

bool CGPosAnimList::Add(CGSpriteAnimation* pAnimation, const CGVector3& vPos, std::int32_t nRepeat)
{
    if (!pAnimation)
        return false;
    auto* pEntry = new (std::nothrow) SEntry{vPos, pAnimation, nRepeat};
    if (!pEntry)
        return false;
    // The reference is taken only after the append succeeds, so a failed Add leaves the
    // animation's count unchanged.
    if (!m_arrEntries.Append(pEntry))
    {
        delete pEntry;
        return false;
    }
    pAnimation->AddRef();
    return true;
}

void CGPosAnimList::UpdateAll(float fDt)
{
    // Walking backwards lets RemoveAt close the gap without skipping the entry that moves into
    // index i.
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        SEntry* pEntry = m_arrEntries.GetAt(i);
        if (pEntry->nRepeat == 0)
        {
            RemoveAt(i);
            continue;
        }
        pEntry->pAnimation->Update(fDt, nullptr, nullptr);
        if (!(pEntry->pAnimation->m_dwFlags & GESPRITEANIM_ENDED))
            continue;
        // A negative count goes on down and never reaches removal (held at the lowest int, where one
        // more pass would overflow it).
        if (pEntry->nRepeat == 1)
            RemoveAt(i);
        else if (pEntry->nRepeat != INT32_MIN)
            --pEntry->nRepeat;
    }
}

void CGPosAnimList::RenderAll(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return;
    for (SEntry* pEntry : m_arrEntries)
    {
        // Without a pushed matrix the translation could not be undone, so drawing stops for the
        // remaining entries.
        if (!pRenderer->PushWorldMatrix())
            return;
        CGMatrix4 mtxAt;
        mtxAt.SetTranslationVec(pEntry->vPos);
        pRenderer->MultiplyWorldMatrix(mtxAt);
        pEntry->pAnimation->Render(pRenderer);
        // Popping restores the world matrix, so each entry is translated from the same base.
        pRenderer->PopWorldMatrix();
    }
}

void CGPosAnimList::CreateResources(CGERenderer* pRenderer, int nType)
{
    for (SEntry* pEntry : m_arrEntries)
        pEntry->pAnimation->CreateResources(pRenderer, nType);
}

void CGPosAnimList::ReleaseResources(CGERenderer* pRenderer, int nType)
{
    for (SEntry* pEntry : m_arrEntries)
        pEntry->pAnimation->ReleaseResources(pRenderer, nType);
}

bool CGPosAnimList::RemoveAt(int nIndex)
{
    SEntry* pEntry = m_arrEntries.GetAt(nIndex);
    // Out of range, GetAt gives null and nothing is released.
    if (!pEntry || !m_arrEntries.RemoveAt(nIndex))
        return false;
    pEntry->pAnimation->Release();
    delete pEntry;
    return true;
}

void CGPosAnimList::Clear()
{
    for (SEntry* pEntry : m_arrEntries)
    {
        pEntry->pAnimation->Release();
        delete pEntry;
    }
    // Every entry is released and deleted before the storage goes, so no animation reference is
    // left behind.
    m_arrEntries.Free();
}

} // namespace GE20
