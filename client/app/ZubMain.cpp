// The game executable: registers its resources and runs the entry point.

#include "client/ClientResources.h"
#include "client/GameWindow.h"

int main()
{
    RegisterClientResources();
    return WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
}
