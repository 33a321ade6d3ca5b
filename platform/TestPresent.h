#pragma once
// A hook for tests and benchmarks: a function called on the presenting thread after every frame an
// OpenGL device has handed to its window, with that device's context still current. Off unless set.

using TestPresentHook = void (*)(void* pContext);

// The function and the pointer it is given, set on the thread that presents; a null function turns
// the hook off.
void TestPresent_SetHook(TestPresentHook hook, void* pContext);
// The device calls this after each frame it presented.
void TestPresent_OnPresented();
