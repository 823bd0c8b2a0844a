// Checks of a dialog's layout as the display shows it.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

// The visible controls of dlg that lie partly outside frame (a control, or
// the dialog's client area for null) or over another visible control; group
// boxes may hold others, and the ids in skip are left out.
std::vector<std::string> clipped(HWND dlg, HWND frame, const std::vector<int>& skip);
// A screenshot of the window as the display shows it, in the build tree's
// "shots" folder.
void shoot(HWND h, const char* name);
