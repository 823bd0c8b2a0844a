// Projects made for the tests: the plain new one and a rich one that uses
// every part of the project file.
#pragma once

#include <string>
#include <vector>
#include "zqdoc.h"

// thedoc as File > New makes it, with the test kinds registered.
void newproject(const std::string& path, const char* appname = "My App 2");
// newproject plus events of every test kind, components with events and a
// later sub-component, auxiliary files, user dialogs with a bitmap, a third
// build style, languages and file locations.
void richproject(const std::string& path);
// thedoc saved to its path and read back as bytes.
std::vector<unsigned char> savedbytes();
