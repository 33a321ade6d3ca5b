/*
 * Stores a matrix stack in nodes carved from 32-node blocks. AllocNode takes nodes from a free
 * list, refilling it a whole block at a time, and Push and Pop move nodes between that list and
 * the top. Only FreeAll deletes blocks, and after it no node pointer handed out by Push stays
 * valid.
 */
#include "render/GERMatrixStack.h"

#include <new>

namespace GE20
{

CGERMatrixStack::SNode* CGERMatrixStack::AllocNode()
{
    if (!m_pFree)
    {
        SBlock* block = new (std::nothrow) SBlock;
        if (!block)
            return nullptr;
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        // Each new node is set to identity and pushed on the free list, so the block's last node
        // ends up at the list's head.
        for (SNode& node : block->nodes)
        {
            node.mtx.SetIdentity();
            node.pNext = m_pFree;
            m_pFree = &node;
        }
    }
    SNode* node = m_pFree;
    m_pFree = node->pNext;
    node->pNext = nullptr;
    return node;
}

CGERMatrixStack::SNode* CGERMatrixStack::Push(const CGMatrix4& mtx)
{
    SNode* node = AllocNode();
    if (!node)
        return nullptr;
    node->mtx = mtx;
    node->pNext = m_pTop;
    m_pTop = node;
    ++m_nDepth;
    return node;
}

bool CGERMatrixStack::Pop(CGMatrix4& out)
{
    SNode* node = m_pTop;
    if (!node)
        return false;
    out = node->mtx;
    m_pTop = node->pNext;
    node->pNext = m_pFree;
    m_pFree = node;
    // Depth and top are pulled back to 0 and null together, so neither can drift from the other.
    if (--m_nDepth <= 0 || !m_pTop)
    {
        m_nDepth = 0;
        m_pTop = nullptr;
    }
    return true;
}

void CGERMatrixStack::Empty()
{
    while (m_pTop)
    {
        SNode* node = m_pTop;
        m_pTop = node->pNext;
        node->pNext = m_pFree;
        m_pFree = node;
    }
    m_nDepth = 0;
}

void CGERMatrixStack::FreeAll()
{
    while (m_pBlocks)
    {
        SBlock* block = m_pBlocks;
        m_pBlocks = block->pNext;
        delete block;
    }
    m_pFree = nullptr;
    m_pTop = nullptr;
    m_nDepth = 0;
}

int CGERMatrixStack::GetBlockCount() const
{
    int count = 0;
    for (const SBlock* block = m_pBlocks; block; block = block->pNext)
        ++count;
    return count;
}

int CGERMatrixStack::GetFreeCount() const
{
    int count = 0;
    for (const SNode* node = m_pFree; node; node = node->pNext)
        ++count;
    return count;
}

} // namespace GE20
