/*
 * Compares a dialog's child windows by their screen rectangles and returns the faults as text, so
 * an empty list means a sound layout, and saves pictures of windows.
 */
#include "layout.h"
#include "pictures.h"
#include "wintest.h"

#include <algorithm>
#include <string.h>

std::vector<std::string> clipped(HWND dlg, HWND frame, const std::vector<int>& skip)
{
    std::vector<std::string> out;
    RECT area;
    if (frame) {
        GetWindowRect(frame, &area);
    } else {
        GetClientRect(dlg, &area);
        // The two corners go to screen coordinates, the ones GetWindowRect gives for each control.
        MapWindowPoints(dlg, 0, (POINT*)&area, 2);
    }
    std::vector<std::pair<int, RECT>> shown;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (!IsWindowVisible(c) || c == frame || std::find(skip.begin(), skip.end(), id) != skip.end())
            continue;
        RECT r;
        GetWindowRect(c, &r);
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof cls);
        std::string name = std::string(cls) + " " + std::to_string(id) + " \"" + wt::text(c) + "\"";
        if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom)
            out.push_back("outside: " + name);
        // A group box is tested against the area but never joins shown, so controls inside it
        // report no overlap.
        if (!strcmp(cls, "Button") && (GetWindowLongA(c, GWL_STYLE) & 0xF) == BS_GROUPBOX)
            continue;
        for (auto& s : shown) {
            RECT i;
            // Touching edges pass: right 100 beside left 100 is no intersection. Only earlier
            // siblings are in shown, so a pair is reported once.
            if (IntersectRect(&i, &r, &s.second))
                out.push_back("overlap: " + name + " / " + std::to_string(s.first));
        }
        shown.push_back({ id, r });
    }
    return out;
}

void shoot(HWND h, const char* name)
{
    // RDW_UPDATENOW paints before the call returns, so the grab doesn't catch pending paint.
    RedrawWindow(h, 0, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wt::image img;
    if (wt::grabwindow(h, &img))
        wt::writebmp(img, wt::shotpath(name).c_str());
}
