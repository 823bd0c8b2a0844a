// The placeholder of the mover program that a package carries for its
// uninstaller: it moves nothing and ends at once with exit code 0.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
