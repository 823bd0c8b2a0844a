// holder FILE READY RELEASE: opens FILE with no sharing, sets the event READY
// and keeps the file open until the event RELEASE is set (at most 2 minutes).
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    HANDLE f = CreateFileA(argv[1], GENERIC_READ, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (!ready || !release)
        return 3;
    SetEvent(ready);
    WaitForSingleObject(release, 120000);
    CloseHandle(f);
    return 0;
}
