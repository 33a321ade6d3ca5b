// Entry point of every test program: headless SDL drivers unless the caller chose others, so a test
// binary run by hand behaves as under ctest.
#include <cstdlib>

#include <gtest/gtest.h>

// Sanitizer defaults of the test programs (ASAN_OPTIONS still adds to them). The leak checker keeps
// no record of the dynamic TLS blocks it sees handed out: the GL driver, loaded at run time, makes
// such blocks, and now and then one is recorded with a bogus address that crashes the checker's
// scan at exit, after every test has passed.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
