#include "wmfobj.h"
#include <limits.h>
#include <string.h>
#include "bsfile.h"

static uint16_t word(const BYTE* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

// The high half is widened before the shift, because as a promoted int a value of 0x8000 or more
// would shift into the sign bit.
static uint32_t dword(const BYTE* p)
{
    return word(p) | (uint32_t)word(p + 2) << 16;
}

// The 18-byte metafile header at p: a memory or disk metafile of header size
// 9 words whose stated size (in words) fits in the n bytes there are.
static int goodheader(const BYTE* p, int64_t n)
{
    if (n < 18)
        return 0;
    uint16_t type = word(p), hsize = word(p + 2);
    long long size = 2LL * dword(p + 6);
    return (type == 1 || type == 2) && hsize == 9 && size >= 18 && size <= n;
}

void wmfobj::unload()
{
    if (handle)
        DeleteMetaFile(handle);
    handle = 0;
    isplaceable = 0;
    memset(&bounds, 0, sizeof bounds);
}

int wmfobj::load(const abspath& path)
{
    unload();
    ibsFILE f(path.get());
    BYTE head[22];
    if (!f.open())
        return 0;
    int64_t size = f.length();
    if (size < (int64_t)sizeof head || !f.readraw(head, sizeof head))
        return 0;
    if (dword(head) != (uint32_t)placeablekey) {
        // A plain metafile: its header starts the file.
        if (!goodheader(head, size))
            return 0;
        f.close();
        handle = GetMetaFileA(path.get());
        return handle != 0;
    }
    // The records are read into one block of memory.
    int64_t rest = size - (int64_t)sizeof head;
    BYTE mh[18];
    if (rest < (int64_t)sizeof mh || rest > INT_MAX || !f.readraw(mh, sizeof mh)
        || !goodheader(mh, rest))
        return 0;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, rest);
    BYTE* data = g ? (BYTE*)GlobalLock(g) : 0;
    if (!data) {
        if (g)
            GlobalFree(g);
        return 0;
    }
    memcpy(data, mh, sizeof mh);
    int ok = f.readblock(data + sizeof mh, (int)(rest - sizeof mh));
    if (ok)
        handle = SetMetaFileBitsEx((UINT)rest, data);
    GlobalUnlock(g);
    GlobalFree(g);
    if (!handle)
        return 0;
    isplaceable = 1;
    bounds.left = (int16_t)word(head + 6);
    bounds.top = (int16_t)word(head + 8);
    bounds.right = (int16_t)word(head + 10);
    bounds.bottom = (int16_t)word(head + 12);
    return 1;
}

int wmfobj::play(HDC dc, int x, int y, int w, int h)
{
    if (!handle)
        return 0;
    SaveDC(dc);
    // The viewport extents set below count only in a scalable mapping mode such as this one.
    int mode = SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, x, y, 0);
    SetViewportExtEx(dc, w, h, 0);
    int done = PlayMetaFile(dc, handle);
    SetMapMode(dc, mode);
    RestoreDC(dc, -1);
    return done;
}
