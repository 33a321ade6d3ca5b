#pragma once
// CGERMatrixStack: a stack of 4x4 matrices whose nodes come from a free list filled in blocks of 32,
// so that pushes inside a frame do not allocate once the first frames have run. Popped nodes return to
// the free list; memory is given back only by FreeAll (and the destructor).

#include "core/GMatrix.h"

namespace GE20
{

class CGERMatrixStack
{
public:
    static constexpr int NODES_PER_BLOCK = 32;

    struct SNode
    {
        CGMatrix4 mtx;
        SNode* pNext;
    };

    CGERMatrixStack() = default;
    ~CGERMatrixStack() { FreeAll(); }
    CGERMatrixStack(const CGERMatrixStack&) = delete;
    CGERMatrixStack& operator=(const CGERMatrixStack&) = delete;

    // A node from the free list; a new block of 32 identity nodes is made when the list is empty. Null
    // only when memory ran out.
    SNode* AllocNode();
    // Copies the matrix into a new top node; answers the node (null when memory ran out).
    SNode* Push(const CGMatrix4& mtx);
    // With nodes on the stack: out = the top matrix, the node returns to the free list, true. An empty
    // stack answers false and leaves out alone.
    bool Pop(CGMatrix4& out);
    // Every node on the stack returns to the free list; the blocks are kept.
    void Empty();
    // Frees every block; all pointers cleared, depth 0.
    void FreeAll();

    int GetDepth() const { return m_nDepth; }
    int GetBlockCount() const;
    int GetFreeCount() const;

private:
    struct SBlock
    {
        SBlock* pNext;
        SNode nodes[NODES_PER_BLOCK];
    };

    SBlock* m_pBlocks = nullptr;
    SNode* m_pFree = nullptr;
    SNode* m_pTop = nullptr;
    int m_nDepth = 0;
};

} // namespace GE20
