/*
 * Stores one hook and its pointer in globals; each presented frame calls the hook while it is set.
 */
#include "platform/TestPresent.h"

namespace
{

TestPresentHook g_hook = nullptr;
void* g_pContext = nullptr;

} // namespace

void TestPresent_SetHook(TestPresentHook hook, void* pContext)
{
    g_hook = hook;
    g_pContext = pContext;
}

void TestPresent_OnPresented()
{
    if (g_hook)
        g_hook(g_pContext);
}
