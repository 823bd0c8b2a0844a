// The logical palette that makes an 8-bit bitmap show its own colours on a
// palette device; selected for one paint and unselected after it.
#pragma once

#include <windows.h>

class palobj {
public:
    palobj() : dc(0), background(0), previous(0), created(0), entries(0) {}
    ~palobj() { clear(); }
    palobj(const palobj&) = delete;
    palobj& operator=(const palobj&) = delete;

    void clear();
    int size(int n);                    // n entries of 0; 1 / 0
    void setentry(int i, const RGBQUAD* q);
    int empty() const { return entries == 0; }
    void setbackground(int flag) { background = flag; }
    // 1 with no entries; 0 on a device without palettes.
    int select(HDC d);
    void unselect();
    int count() const { return entries ? entries->palNumEntries : 0; }
    const PALETTEENTRY* entry(int i) const { return &entries->palPalEntry[i]; }

    HDC dc;
    int background;
    HPALETTE previous;
    HPALETTE created;
    LOGPALETTE* entries;
};
